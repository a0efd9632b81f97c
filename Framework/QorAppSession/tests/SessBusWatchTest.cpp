// The session server's watch on its message bus, on the manual clock: away once however
// often the bus fails, back only once both the receiving side answers and a send through the
// sending side is confirmed in the same tick (either side returns on its own, the sending
// one often later), with one log line each way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/QorAppSession/SessBusWatch.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "testing/HeadlessUi.h"

namespace qor::test {
namespace {

TEST(SessBusWatchTest, BackOnlyWhenReceivingAndSendingBothWork) {
  struct Case {
    const char* name;
    int receiveFailsTicks;  // probes of the receiving side that fail first
    int sendFailsTicks;     // sends through the sending side that fail once receiving works
    bool sendProbe;         // a send probe is set
    int backAfterTicks;     // the tick that finds it back
  };
  const Case cases[] = {
      {"both back at once", 0, 0, true, 1},
      {"receiving back first, sending two ticks later", 0, 2, true, 3},
      {"receiving back after two ticks, sending after one more", 2, 1, true, 4},
      {"no send probe: receiving is enough", 1, 5, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessUi ui;
    EventLoop& loop = ui.Loop();
    std::vector<std::string> lines;
    int receives = 0, sends = 0;
    SessBusWatch watch(
        loop,
        [&] {
          if (++receives <= c.receiveFailsTicks) Raise(err::DeviceIOError);
        },
        [&](const std::string& line) { lines.push_back(line); });
    if (c.sendProbe)
      watch.SetSendProbe([&] {
        if (++sends <= c.sendFailsTicks) Raise(err::DeviceIOError);
      });
    watch.Failed("AMQP broker away: Connection refused");
    watch.Failed("AMQP publish not confirmed: timed out");  // one absence, one line
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("message bus away (AMQP broker away: Connection refused)", 0), 0u) << lines[0];
    for (int tick = 1; tick < c.backAfterTicks; ++tick) {
      loop.AdvanceTime(SessBusWatch::ProbeIntervalMs);
      EXPECT_TRUE(watch.IsAway()) << "back at tick " << tick;
    }
    EXPECT_EQ(lines.size(), 1u);
    loop.AdvanceTime(SessBusWatch::ProbeIntervalMs);
    EXPECT_FALSE(watch.IsAway());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("message bus back after ", 0), 0u) << lines[1];
    // Back, the watch asks nothing more.
    const int asked = receives + sends;
    loop.AdvanceTime(5 * SessBusWatch::ProbeIntervalMs);
    EXPECT_EQ(receives + sends, asked);
    EXPECT_EQ(watch.Absences(), 1u);
  }
}

}  // namespace
}  // namespace qor::test
