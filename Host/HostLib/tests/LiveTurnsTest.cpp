// A page settles on its turn, so a turn must come for every input, and only once the windows
// that input opens are there: behind the work the input posted, never from a handling that
// lets events run, from inside a loop that waits for the person (a modal window the input
// opened), after an error that cut a handling short, and even on a loop that never empties.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Host/HostLib/LiveSession/LiveTurns.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::host {
namespace {

class LiveTurnsTest : public ::testing::Test {
 protected:
  // Passes of the loop until another turn was sent, at most passes of them; answers whether one was.
  bool PassUntilTurned(int passes) {
    const int before = turnsSent;
    for (int i = 0; i < passes && turnsSent == before; ++i) loop.DoEvents();
    return turnsSent > before;
  }

  EventLoop loop;
  std::vector<std::string> seen;  // the works run and the turns sent, in their order
  int turnsSent = 0;
  int personWaits = 0;  // the loops waiting for the person
  LiveTurns turns{[this] {
                    ++turnsSent;
                    seen.push_back("turn " + std::to_string(turns.Input()));
                  },
                  [] { return size_t{0}; }, [this] { return personWaits; }};
};

TEST_F(LiveTurnsTest, TheTurnWaitsBehindTheWorkItsInputPosted) {
  {
    const LiveTurns::Handling handling(turns);
    // A window that closes a post later.
    loop.Post([this] {
      seen.push_back("first");
      loop.Post([this] { seen.push_back("second"); });
    });
  }
  ASSERT_TRUE(PassUntilTurned(10));
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "turn 1"}));
  loop.DoEvents();
  EXPECT_EQ(turnsSent, 1);
}

TEST_F(LiveTurnsTest, AHandlingThatLetsEventsRunSendsNoTurnFromInside) {
  {
    const LiveTurns::Handling handling(turns);
    // Its first window is shown and the loop runs (a control's DoEvents) before its second.
    EXPECT_FALSE(turns.Changed());
    for (int i = 0; i < 3; ++i) loop.DoEvents();
    EXPECT_EQ(turnsSent, 0) << "a turn before the second window";
    seen.push_back("the second window");
  }
  ASSERT_TRUE(PassUntilTurned(10));
  EXPECT_EQ(seen, (std::vector<std::string>{"the second window", "turn 1"}));
}

TEST_F(LiveTurnsTest, AModalWindowsTurnComesFromItsLoopOnceTheWindowsWorkIsDone) {
  // The input opens a modal window, whose loop waits for the person inside the input's
  // handling until the window closes; other work waits when its screen changes.
  {
    const LiveTurns::Handling opening(turns);
    ++personWaits;
    loop.Post([this] { seen.push_back("the window's work"); });
    EXPECT_FALSE(turns.Changed()) << "the turn waits behind the work";
    ASSERT_TRUE(PassUntilTurned(10)) << "no turn while the modal window is open: the page never settles";
    EXPECT_EQ(seen, (std::vector<std::string>{"the window's work", "turn 1"}));
    // A click in it is handled and answered in its loop too.
    { const LiveTurns::Handling click(turns); }
    ASSERT_TRUE(PassUntilTurned(10));
    EXPECT_EQ(seen.back(), "turn 2");
    --personWaits;  // the click closed it
  }
  // The opening's handling returns: nothing new to tell.
  for (int i = 0; i < 3; ++i) loop.DoEvents();
  EXPECT_EQ(turnsSent, 2);
}

TEST_F(LiveTurnsTest, AHandlingAnErrorCutShortIsAnsweredAfterTheError) {
  EXPECT_THROW(
      {
        const LiveTurns::Handling handling(turns);
        throw std::runtime_error("a handler's error");
      },
      std::runtime_error);
  turns.AfterError();
  ASSERT_TRUE(PassUntilTurned(10));
  // And the next input is answered as ever: the error left no handling standing.
  { const LiveTurns::Handling next(turns); }
  ASSERT_TRUE(PassUntilTurned(10));
  EXPECT_EQ(seen, (std::vector<std::string>{"turn 1", "turn 2"}));
}

TEST_F(LiveTurnsTest, AChangeWithNoInputWaitingGoesWithItsTurnAtOnce) {
  // A timer's change: no input waits, whatever else does.
  loop.Post([] {});
  EXPECT_TRUE(turns.Changed());
  EXPECT_EQ(turnsSent, 1);
  loop.DoEvents();
}

TEST_F(LiveTurnsTest, ALoopThatNeverEmptiesStillGetsItsTurn) {
  std::function<void()> again = [&] { loop.Post(again); };
  loop.Post(again);
  { const LiveTurns::Handling handling(turns); }
  EXPECT_TRUE(PassUntilTurned(4 * LiveTurns::kMostWaits));
  again = [] {};
  loop.DoEvents();
}

}  // namespace
}  // namespace qor::host
