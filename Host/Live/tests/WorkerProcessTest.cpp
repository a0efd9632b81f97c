#include "Host/Live/Internal/WorkerProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Runtime/ErrorTable.h"
#include "testing/QorTesting.h"

namespace qor::live::detail {
namespace {

// Everything the child writes to its status pipe until it closes it, read with a bound.
std::string ReadAll(int fd) {
  std::string text;
  char buf[256];
  for (int turns = 0; turns < 200; ++turns) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

int Reap(WorkerProcess& w) {
  int status = 0;
  EXPECT_EQ(::waitpid(w.Pid(), &status, 0), w.Pid());
  w.Reaped();
  return status;
}

// A child shell that reports on its status pipe (descriptor 3).
std::vector<std::string> Shell(const std::string& script) { return {"/bin/sh", "-c", script}; }

TEST(WorkerProcessTest, TheChildGetsTheFrontsEnvironmentWithTheGivenNamesReplacedOrJoined) {
  ::setenv("QOR_WORKER_KEPT", "front", 1);
  ::setenv("QOR_WORKER_REPLACED", "front", 1);
  ::unsetenv("QOR_WORKER_JOINED");
  WorkerProcess w;
  const int fd = w.Start({.Argv = Shell("echo \"$QOR_WORKER_KEPT,$QOR_WORKER_REPLACED,$QOR_WORKER_JOINED\" >&3"),
                          .Env = {{"QOR_WORKER_REPLACED", "worker"}, {"QOR_WORKER_JOINED", "a=b"}}});
  EXPECT_EQ(ReadAll(fd), "front,worker,a=b\n");
  const int status = Reap(w);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(w.Pid(), 0);
  ::unsetenv("QOR_WORKER_KEPT");
  ::unsetenv("QOR_WORKER_REPLACED");
}

TEST(WorkerProcessTest, TheChildHoldsOnlyItsStatusPipeOfTheFrontsDescriptors) {
  // A descriptor of the front without close-on-exec (as a socket made by a library may be) and
  // one with it: neither reaches the worker. Both lie above 3, which the child's status pipe
  // takes.
  const int inherited = ::fcntl(STDERR_FILENO, F_DUPFD, 20);
  const int cloexec = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 20);
  ASSERT_GT(inherited, 3);
  ASSERT_GT(cloexec, 3);
  std::string script;
  for (int fd : {inherited, cloexec})
    script += "[ -e /proc/self/fd/" + std::to_string(fd) + " ] && echo " + std::to_string(fd) + " >&3; ";
  script += "echo end >&3";
  WorkerProcess w;
  const int fd = w.Start({.Argv = Shell(script)});
  EXPECT_EQ(ReadAll(fd), "end\n");
  Reap(w);
  ::close(inherited);
  ::close(cloexec);
}

// What the worker is handed comes on descriptor 4, read to its end, and nowhere in what
// another process of the user may read of it (its environment, its command line).
TEST(WorkerProcessTest, TheChildReadsWhatItIsHandedOnDescriptor4AndNowhereElse) {
  const std::string secret = "0123456789abcdef0123456789abcdef";
  WorkerProcess w;
  const int fd = w.Start({.Argv = Shell("read t <&4; read e <&4; echo \"$t $e\" >&3; "
                                        "for f in environ cmdline; do tr '\\0' '\\n' </proc/$$/$f | grep -qF \"$t\" && echo $f >&3; done; "
                                        "echo end >&3"),
                          .Handed = secret + "\n/?token=fedcba9876543210fedcba9876543210\n"});
  EXPECT_EQ(ReadAll(fd), secret + " /?token=fedcba9876543210fedcba9876543210\nend\n");
  Reap(w);
  EXPECT_EQ(qor::test::ErrorOf([&] { WorkerProcess big; big.Start({.Argv = Shell("true"), .Handed = std::string(4097, 'x')}); }),
            err::InvalidProcedureCall);
}

// A ceiling of its address space holds from the child's start: a program that asks for more
// memory than it allows is refused it.
TEST(WorkerProcessTest, TheChildsAddressSpaceIsBoundedFromItsStart) {
  WorkerProcess w;
  const int fd = w.Start({.Argv = Shell("ulimit -v >&3; echo end >&3"), .MemoryBytes = 512ull << 20});
  EXPECT_EQ(ReadAll(fd), std::to_string(512 << 10) + "\nend\n");
  Reap(w);
  WorkerProcess unbounded;
  const int other = unbounded.Start({.Argv = Shell("ulimit -v >&3")});
  EXPECT_EQ(ReadAll(other), "unlimited\n");
  Reap(unbounded);
}

TEST(WorkerProcessTest, AProgramThatCannotRunEndsWithStatus127AndClosesItsPipe) {
  WorkerProcess w;
  const int fd = w.Start({.Argv = {"/nonexistent/qor-worker"}});
  EXPECT_EQ(ReadAll(fd), "");
  const int status = Reap(w);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 127);
  EXPECT_EQ(WorkerProcess::Describe(status), "its worker stopped (exit status 127)");
}

TEST(WorkerProcessTest, ASignalReachesTheChildUntilItIsReaped) {
  WorkerProcess w;
  const int fd = w.Start({.Argv = Shell("echo up >&3; exec sleep 30")});
  pollfd p{fd, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 10000), 1);
  char buf[8];
  ASSERT_EQ(::read(fd, buf, sizeof buf), 3);
  w.Signal(SIGKILL);
  const pid_t pid = w.Pid();
  const int status = Reap(w);
  ::close(fd);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WorkerProcess::Describe(status), "its worker was killed (signal 9 SIGKILL)");
  // Reaped: nothing is sent to the id, which another process may hold by now.
  w.Signal(SIGKILL);
  EXPECT_EQ(w.Pid(), 0);
  EXPECT_NE(pid, 0);
}

TEST(WorkerProcessTest, AWorkerStillRunningIsEndedWithItsRecord) {
  pid_t pid = 0;
  int fd = -1;
  {
    WorkerProcess w;
    fd = w.Start({.Argv = Shell("exec sleep 30")});
    pid = w.Pid();
    ASSERT_GT(pid, 0);
  }
  // The record reaped it: the id is gone, and the pipe's write end with it.
  errno = 0;
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  EXPECT_EQ(ReadAll(fd), "");
}

TEST(WorkerProcessTest, DescribesHowAWorkerEnded) {
  struct Case {
    int status;
    const char* text;
  };
  // waitpid's encoding: exit status in the second byte, a signal in the low seven bits.
  const Case cases[] = {
      {0, "its worker stopped (exit status 0)"},
      {3 << 8, "its worker stopped (exit status 3)"},
      {SIGTERM, "its worker was killed (signal 15 SIGTERM)"},
      {SIGSEGV | 0x80, "its worker was killed (signal 11 SIGSEGV)"},  // with a core dump
      {0x137f, "its worker stopped"},                                   // stopped by SIGSTOP, not ended
  };
  for (const Case& c : cases) EXPECT_EQ(WorkerProcess::Describe(c.status), c.text) << c.status;
}

}  // namespace
}  // namespace qor::live::detail
