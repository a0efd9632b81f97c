#pragma once
// Starting programs, with the arguments given as they are (no shell reads them): on their own
// as the platform's shell does for "open in a normal window" (detached: this process neither
// waits for them nor leaves a zombie), or run to their end with their output collected.

#include <string>
#include <vector>

namespace qor::sys {

// Starts the program file with the arguments; raises 53 when the file is missing and 75 when
// it cannot be run.
void StartProgram(const std::string& program, const std::vector<std::string>& arguments = {});

// What a program run to its end left behind.
struct ProgramRun {
  bool started = false;  // false when it could not be run; output then says why
  int status = 0;        // its exit status, or 128 + the signal's number when a signal ended it
  std::string output;    // what it wrote to its output and its error output, as it came
};

// Runs command[0] (looked up on PATH when the name holds no "/") with the rest of command as
// its arguments, its input empty, and waits for it to end.
ProgramRun RunProgram(const std::vector<std::string>& command);

}  // namespace qor::sys
