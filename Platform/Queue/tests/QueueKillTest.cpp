// A process writing to the embedded queue is killed mid-write: every message whose Send had
// returned is there afterwards, whole, and nothing half written is.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "Platform/Queue/Queue.h"
#include "testing/QorTesting.h"

namespace qor::queue {
namespace {

// A message body that tells its number and whether it is whole.
std::string Body(int n) { return "<m n=\"" + std::to_string(n) + "\">" + std::string(2000, 'x') + "</m>"; }

TEST(QueueKill, CommittedMessagesSurviveAKilledWriter) {
  test::TempFolder folder;
  std::string imp = "QorXMLQueueLib.QorFileImp;folder=" + folder.path().string();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    Queue q;
    q.SetImplementation(imp);
    q.SetQueueName("SubMsgQueue");
    for (int n = 1;; ++n) {
      q.Send(Body(n), "&H_reader");
      // Told only after Send returned, i.e. after the commit.
      if (write(fds[1], &n, sizeof n) != sizeof n) _exit(1);
    }
  }
  close(fds[1]);
  int committed = 0, n = 0;
  while (committed < 300 && read(fds[0], &n, sizeof n) == sizeof n) committed = n;
  kill(child, SIGKILL);
  while (read(fds[0], &n, sizeof n) == sizeof n) committed = n;  // told before the kill landed
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  Queue q;
  q.SetImplementation(imp);
  q.SetQueueName("SubsystemQueue");
  q.SetSubQueueID("reader");
  std::set<int> seen;
  std::string text, sender, cls;
  while (q.GetNextMessageText(text, sender, cls)) {
    int number = std::stoi(text.substr(6));
    EXPECT_EQ(text, Body(number)) << "a half-written message";
    EXPECT_TRUE(seen.insert(number).second);
    q.DisposeLastMessage(true);
  }
  ASSERT_GE(static_cast<int>(seen.size()), committed);
  for (int i = 1; i <= committed; ++i) EXPECT_TRUE(seen.count(i)) << "committed message " << i << " lost";
  // At most the one in flight when the kill came is there beyond the committed ones.
  EXPECT_LE(static_cast<int>(seen.size()), committed + 1);
}

}  // namespace
}  // namespace qor::queue
