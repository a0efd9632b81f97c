#include <gtest/gtest.h>

#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Forms/HScrollBar.h"
#include "Platform/Forms/VScrollBar.h"

namespace qor::forms::test {
namespace {

class frmScroll : public Form {
 public:
  frmScroll() : Form("frmScroll") {
    SetClientSize(6000, 4000);
    fsbV.Move(0, 0, 255, 3000);
    hsb.Move(500, 0, 3000, 255);
  }
  VScrollBar fsbV{*this, "fsbV"};
  HScrollBar hsb{*this, "hsb"};
};

class ScrollBarTest : public ControlsTest {};

// Logs "Scroll v" and "Change v" with the bar's value as each is raised.
void RecordScrolling(ScrollBar& s, Log& log) {
  s.Scroll.Connect([&] { log.push_back("Scroll " + std::to_string(s.Value())); });
  s.Change.Connect([&] { log.push_back("Change " + std::to_string(s.Value())); });
}

TEST_F(ScrollBarTest, ValueMustLieInTheRangeAndRaisesChangeWhenItMoves) {
  frmScroll f;
  auto& s = f.fsbV;
  s.SetMax(100);
  int changes = 0;
  s.Change.Connect([&] { ++changes; });
  s.SetValue(40);
  s.SetValue(40);
  EXPECT_EQ(changes, 1);
  for (int bad : {-1, 101}) EXPECT_EQ(ErrorOf([&] { s.SetValue(bad); }), 380);
  EXPECT_EQ(ErrorOf([&] { s.SetMax(32768); }), 380);
  EXPECT_EQ(ErrorOf([&] { s.SetSmallChange(0); }), 380);
  s.SetMax(30);  // the value moves into the new range
  EXPECT_EQ(s.Value(), 30);
  EXPECT_EQ(changes, 2);
}

TEST_F(ScrollBarTest, ArrowsAndTrackStepTowardThePressAndStopAtTheEnds) {
  frmScroll f;
  f.Show();  // a person acts on shown windows only
  auto& s = f.hsb;
  s.SetMin(10);
  s.SetMax(0);  // reversed: forward goes down
  s.SetValue(5);
  s.SetSmallChange(2);
  s.SetLargeChange(4);
  struct Step {
    bool track, forward;
    int value;
  };
  for (const Step& st : {Step{false, true, 3}, Step{true, true, 0}, Step{true, true, 0}, Step{false, false, 2},
                         Step{true, false, 6}, Step{true, false, 10}}) {
    if (st.track) s.ClickTrack(st.forward);
    else s.ClickArrow(st.forward);
    EXPECT_EQ(s.Value(), st.value);
  }
}

TEST_F(ScrollBarTest, DraggingTheThumbRaisesScrollThenOneChange) {
  frmScroll f;
  f.Show();
  auto& s = f.fsbV;
  s.SetMax(100);
  Log log;
  RecordScrolling(s, log);
  s.DragThumb({10, 20, 150});
  EXPECT_EQ(log, (Log{"Scroll 10", "Scroll 20", "Scroll 100", "Change 100"}));
  // Presses on the arrows of the vertical bar step by SmallChange.
  log.clear();
  UserInput::ClickAt(s, 100, 2950);
  EXPECT_EQ(log, (Log{}));  // already at Max
  UserInput::ClickAt(s, 100, 50);
  EXPECT_EQ(log, (Log{"Change 99"}));
}

// The vertical bar of frmScroll is 17 x 200 pixels: arrows of 17, the track between them
// with a 17-pixel thumb that has 149 pixels to travel.
TEST_F(ScrollBarTest, TheThumbFollowsTheRoutedMouseWithScrollAtEachNewValueAndChangeAtTheRelease) {
  frmScroll f;
  f.Show();
  auto& s = f.fsbV;
  s.SetMax(100);
  Log log;
  RecordScrolling(s, log);
  auto px = [](int p) { return static_cast<float>(p * Screen::TwipsPerPixelY()); };
  UserInput::MouseDown(s, vbLeftButton, 0, px(8), px(25));  // 8 pixels into the thumb
  for (int y : {55, 55, 900, 100}) UserInput::MouseMove(s, vbLeftButton, 0, px(8), px(y));
  UserInput::MouseMove(s, vbLeftButton, 0, px(300), px(100));  // off the bar the thumb stays put
  UserInput::MouseUp(s, vbLeftButton, 0, px(300), px(100));
  // 30 of 149 pixels is 20; below the bar the end; 75 of 149 is 50.
  EXPECT_EQ(log, (Log{"Scroll 20", "Scroll 100", "Scroll 50", "Change 50"}));
  // A drag that comes back to where it started changes nothing.
  log.clear();
  UserInput::MouseDown(s, vbLeftButton, 0, px(8), px(100));
  UserInput::MouseMove(s, vbLeftButton, 0, px(8), px(40));
  UserInput::MouseMove(s, vbLeftButton, 0, px(8), px(100));
  UserInput::MouseUp(s, vbLeftButton, 0, px(8), px(100));
  EXPECT_EQ(log, (Log{"Scroll 9", "Scroll 50"}));
  // The horizontal bar runs from Min to Max the other way round just as well.
  auto& h = f.hsb;
  h.SetMin(10);
  h.SetMax(0);
  h.SetValue(10);
  UserInput::MouseDown(h, vbLeftButton, 0, px(25), px(8));
  UserInput::MouseMove(h, vbLeftButton, 0, px(2000), px(8));
  UserInput::MouseUp(h, vbLeftButton, 0, px(2000), px(8));
  EXPECT_EQ(h.Value(), 0);
}

TEST_F(ScrollBarTest, AHeldArrowOrTrackRepeatsOnTheTimerUntilTheRelease) {
  frmScroll f;
  f.Show();
  auto& s = f.fsbV;
  s.SetMax(100);
  s.SetLargeChange(10);
  auto px = [](int p) { return static_cast<float>(p * Screen::TwipsPerPixelY()); };
  // The lower arrow: a step at the press, the next after the delay, then one per interval;
  // with the pointer off the arrow the steps pause, back on it they go on.
  UserInput::MouseDown(s, vbLeftButton, 0, px(8), px(195));
  EXPECT_EQ(s.Value(), 1);
  loop.AdvanceTime(ScrollBar::kRepeatDelayMs - 1);
  EXPECT_EQ(s.Value(), 1);
  loop.AdvanceTime(1);
  EXPECT_EQ(s.Value(), 2);
  loop.AdvanceTime(4 * ScrollBar::kRepeatIntervalMs);
  EXPECT_EQ(s.Value(), 6);
  UserInput::MouseMove(s, vbLeftButton, 0, px(8), px(100));
  loop.AdvanceTime(3 * ScrollBar::kRepeatIntervalMs);
  EXPECT_EQ(s.Value(), 6);
  UserInput::MouseMove(s, vbLeftButton, 0, px(8), px(190));
  loop.AdvanceTime(ScrollBar::kRepeatIntervalMs);
  EXPECT_EQ(s.Value(), 7);
  UserInput::MouseUp(s, vbLeftButton, 0, px(8), px(190));
  loop.AdvanceTime(1000);
  EXPECT_EQ(s.Value(), 7);
  // The track below the thumb pages until the thumb reaches the pointer at pixel 150: at
  // 80 the thumb spans 136 to 153.
  s.SetValue(0);
  int changes = 0;
  s.Change.Connect([&] { ++changes; });
  UserInput::MouseDown(s, vbLeftButton, 0, px(8), px(150));
  EXPECT_EQ(s.Value(), 10);
  loop.AdvanceTime(ScrollBar::kRepeatDelayMs + 20 * ScrollBar::kRepeatIntervalMs);
  EXPECT_EQ(s.Value(), 80);
  EXPECT_EQ(changes, 8);
  UserInput::MouseUp(s, vbLeftButton, 0, px(8), px(150));
}

}  // namespace
}  // namespace qor::forms::test
