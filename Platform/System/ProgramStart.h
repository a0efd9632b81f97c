#pragma once
// Starting a program as the platform's shell does for "open in a normal window": the program
// runs on its own (detached: this process neither waits for it nor leaves it a zombie), with
// the arguments given as they are (no shell reads them).

#include <string>
#include <vector>

namespace qor::sys {

// Starts the program file with the arguments; raises 53 when the file is missing and 75 when
// it cannot be run.
void StartProgram(const std::string& program, const std::vector<std::string>& arguments = {});

}  // namespace qor::sys
