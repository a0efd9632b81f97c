#include "Host/Live/Internal/WorkerProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/ErrorTable.h"

extern char** environ;

namespace qor::live::detail {

namespace {

constexpr const char* kSource = "SessionFront";
// What a pipe holds at least before its writer waits (POSIX: PIPE_BUF).
constexpr size_t kHandedMost = 4096;

[[noreturn]] void Failed(const char* what) {
  const int e = errno;
  RaiseWithDetail(e == EMFILE || e == ENFILE ? err::SocketTooManyOpen : err::OutOfMemory, kSource,
                  std::string("no worker: ") + what + " (" + std::strerror(e) + ")");
}

}  // namespace

WorkerProcess::~WorkerProcess() {
  // A worker still running when its record goes is ended, not left behind.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

int WorkerProcess::Start(const Launch& launch) {
  if (launch.Handed.size() > kHandedMost)
    RaiseWithDetail(err::InvalidProcedureCall, kSource, "more than 4 KiB to hand to a worker");
  // Everything the child needs is made before the fork: after it only async-signal-safe calls.
  std::map<std::string, std::string> vars;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry(*e);
    const size_t eq = entry.find('=');
    if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [name, value] : launch.Env) vars[name] = value;
  std::vector<std::string> envText;
  for (const auto& [name, value] : vars) envText.push_back(name + "=" + value);
  std::vector<char*> envp, args;
  for (std::string& s : envText) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText(launch.Argv);
  for (std::string& s : argText) args.push_back(s.data());
  args.push_back(nullptr);

  // The status pipe, and the pipe of what is handed: filled and its writing end closed before
  // the child runs (a pipe holds 4 KiB at least), so the child reads it to its end.
  int status[2] = {-1, -1}, handed[2] = {-1, -1};
  const auto closeAll = [&] {
    const int e = errno;
    for (int fd : {status[0], status[1], handed[0], handed[1]})
      if (fd >= 0) ::close(fd);
    errno = e;
  };
  if (::pipe2(status, O_CLOEXEC) != 0) Failed("pipe");
  if (::pipe2(handed, O_CLOEXEC) != 0) {
    closeAll();
    Failed("pipe");
  }
  if (::write(handed[1], launch.Handed.data(), launch.Handed.size()) != static_cast<ssize_t>(launch.Handed.size())) {
    closeAll();
    Failed("pipe");
  }
  ::close(handed[1]);
  handed[1] = -1;
  // The child's ends are moved past 4, so that putting one on 3 or 4 never covers the other.
  for (int* fd : {&status[1], &handed[0]}) {
    const int moved = ::fcntl(*fd, F_DUPFD_CLOEXEC, 5);
    if (moved < 0) {
      closeAll();
      Failed("pipe");
    }
    ::close(*fd);
    *fd = moved;
  }
  const rlimit memory{launch.MemoryBytes, launch.MemoryBytes};
  const pid_t parent = ::getpid();
  const long maxFd = ::sysconf(_SC_OPEN_MAX);
  const pid_t pid = ::fork();
  if (pid < 0) {
    closeAll();
    Failed("fork");
  }
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(126);  // the front died before the line above
    // dup2 clears the close-on-exec flag of the copy.
    if (::dup2(status[1], 3) < 0 || ::dup2(handed[0], 4) < 0) ::_exit(126);
    // Kernels before 5.9 have no close_range: each descriptor is closed in turn there.
    if (::syscall(SYS_close_range, 5u, ~0u, 0u) != 0)
      for (long fd = 5; fd < maxFd; ++fd) ::close(static_cast<int>(fd));
    if (launch.MemoryBytes > 0 && ::setrlimit(RLIMIT_AS, &memory) != 0) ::_exit(126);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  ::close(status[1]);
  ::close(handed[0]);
  pid_ = pid;
  return status[0];
}

void WorkerProcess::Signal(int sig) const {
  if (pid_ > 0) ::kill(pid_, sig);
}

std::string WorkerProcess::Describe(int status) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    const char* name = sigabbrev_np(sig);
    return "its worker was killed (signal " + std::to_string(sig) + (name ? std::string(" SIG") + name : "") + ")";
  }
  if (WIFEXITED(status)) return "its worker stopped (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
  return "its worker stopped";
}

}  // namespace qor::live::detail
