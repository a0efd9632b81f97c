#include "Platform/System/ProgramStart.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Platform/Runtime/Error.h"

extern char** environ;

namespace qor::sys {

void StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  struct stat st {};
  if (::stat(program.c_str(), &st) != 0) Raise(err::FileNotFound, "StartProgram", "File not found: " + program);
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A middle child starts the program and ends at once, so the program is adopted by init
  // and nobody has to wait for it.
  const pid_t middle = ::fork();
  if (middle < 0) Raise(err::PathFileAccessError, "StartProgram", std::strerror(errno));
  if (middle == 0) {
    ::setsid();
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    ::_exit(rc == 0 ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Raise(err::PathFileAccessError, "StartProgram", "The program cannot be started: " + program);
}

}  // namespace qor::sys
