#pragma once
// WorkerProcess: one session's worker, a child process of the front. Start runs the program
// with the environment given on top of the front's own; the child gets the write end of a
// status pipe as descriptor 3, the read end of a pipe that holds what it is handed (its
// secrets, which its environment would show to anyone who may read /proc/PID/environ) as
// descriptor 4, and no other descriptor of the front (its sockets, the other workers' pipes);
// it is sent SIGTERM should the front itself die, and its address space is bounded from its
// first instruction when a ceiling is given. Not a thread's: the front calls it from its one
// thread.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qor::live::detail {

class WorkerProcess {
 public:
  WorkerProcess() = default;
  ~WorkerProcess();
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  struct Launch {
    std::vector<std::string> Argv{};                           // argv[0] is the program
    std::vector<std::pair<std::string, std::string>> Env{};   // NAME=VALUE pairs that replace or join the front's
    std::string Handed{};                                      // on descriptor 4, then its end (at most 4 KiB)
    uint64_t MemoryBytes = 0;                                  // RLIMIT_AS of the child; 0: the front's
  };
  // Starts the program. Answers the read end of the status pipe (the caller owns it). Raises
  // error 7 (out of memory) or 10024 (too many open) when no process or pipe can be made, 5
  // when more than 4 KiB are to be handed; a program that cannot be run ends at once with exit
  // status 127.
  int Start(const Launch& launch);
  // The child's process id; 0 before Start and once reaped.
  pid_t Pid() const { return pid_; }
  // Sends sig (nothing once reaped).
  void Signal(int sig) const;
  // Reaped: the child ended with status (from waitpid); Pid is 0 from now on.
  void Reaped() { pid_ = 0; }
  // The end of a child in words: "it was killed (signal 9)", "it stopped (exit status 3)".
  static std::string Describe(int status);

 private:
  pid_t pid_ = 0;
};

}  // namespace qor::live::detail
