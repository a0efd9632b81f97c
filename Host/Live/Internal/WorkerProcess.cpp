#include "Host/Live/Internal/WorkerProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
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

int WorkerProcess::Start(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& env) {
  // Everything the child needs is made before the fork: after it only async-signal-safe calls.
  std::map<std::string, std::string> vars;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry(*e);
    const size_t eq = entry.find('=');
    if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [name, value] : env) vars[name] = value;
  std::vector<std::string> envText;
  for (const auto& [name, value] : vars) envText.push_back(name + "=" + value);
  std::vector<char*> envp, args;
  for (std::string& s : envText) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText(argv);
  for (std::string& s : argText) args.push_back(s.data());
  args.push_back(nullptr);

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) Failed("pipe");
  const pid_t parent = ::getpid();
  const long maxFd = ::sysconf(_SC_OPEN_MAX);
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int e = errno;
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    errno = e;
    Failed("fork");
  }
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(126);  // the front died before the line above
    // dup2 onto itself would keep the close-on-exec flag.
    if (pipeFds[1] == 3 ? ::fcntl(3, F_SETFD, 0) < 0 : ::dup2(pipeFds[1], 3) < 0) ::_exit(126);
    // Kernels before 5.9 have no close_range: each descriptor is closed in turn there.
    if (::syscall(SYS_close_range, 4u, ~0u, 0u) != 0)
      for (long fd = 4; fd < maxFd; ++fd) ::close(static_cast<int>(fd));
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  pid_ = pid;
  return pipeFds[0];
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
