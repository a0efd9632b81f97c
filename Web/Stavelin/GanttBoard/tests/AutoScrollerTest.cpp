#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Stavelin/GanttBoard/AutoScroller.h"
#include "Web/Stavelin/GanttBoard/tests/GanttTesting.h"

namespace qor::stavelin::test {
namespace {

using forms::UserInput;
using forms::vbLeftButton;
using Log = std::vector<std::string>;

// A 6000 x 3000 twip picture watched with zones of 500 twips, a first step after 1500 ms and
// steps of 500 ms; another picture right of it.
class AutoScrollerTest : public NeighbourTest {
 protected:
  AutoScrollerTest() {
    frm.SetClientSize(7500, 3000);
    picSched.Move(0, 0, 6000, 3000);
    picOther.Move(6000, 0, 1500, 3000);
    for (forms::PictureBox* p : {&picSched, &picOther}) p->SetBorderStyle(0);
    scroller.Initialize(picSched, 500, 1500, 500);
    scroller.ScrollUp.Connect([this] { log.push_back("Up"); });
    scroller.ScrollDown.Connect([this] { log.push_back("Down"); });
    scroller.ScrollLeft.Connect([this] { log.push_back("Left"); });
    scroller.ScrollRight.Connect([this] { log.push_back("Right"); });
    frm.Show();
  }
  // The log since the last look.
  Log Take() { return std::exchange(log, {}); }

  forms::Form frm{"frmChart", "Form"};
  forms::PictureBox picSched{frm, "picSched"};
  forms::PictureBox picOther{frm, "picOther"};
  AutoScroller scroller;
  Log log;
};

TEST_F(AutoScrollerTest, FactorsGrowFromTheZonesInnerBorderAndFallToNoneAtTheEdge) {
  struct Case {
    float x, y, fx, fy;
  };
  for (const Case& c : {Case{3000, 1500, 0, 0}, Case{0, 0, 0, 0}, Case{-100, -100, 0, 0}, Case{250, 1500, -0.5F, 0},
                        Case{500, 1500, -1, 0}, Case{501, 1500, 0, 0}, Case{5500, 1500, 1, 0},
                        Case{5750, 1500, 0.5F, 0}, Case{6000, 1500, 0, 0}, Case{3000, 100, 0, -0.2F},
                        Case{250, 2750, -0.5F, 0.5F}}) {
    float fx = 9, fy = 9;
    scroller.GetScrollFactors(c.x, c.y, fx, fy);
    EXPECT_FLOAT_EQ(fx, c.fx) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(fy, c.fy) << c.x << "," << c.y;
  }
}

TEST_F(AutoScrollerTest, AHeldButtonScrollsFasterTowardsTheEdgeAndStopsOffThePicture) {
  EXPECT_FALSE(scroller.Running());  // made stopped
  UserInput::MouseDown(picSched, vbLeftButton, 0, 3000, 2700);
  UserInput::MouseMove(picSched, vbLeftButton, 0, 3000, 2700);
  EXPECT_TRUE(scroller.Tracking());
  loop.AdvanceTime(1499);
  EXPECT_EQ(Take(), Log{});
  loop.AdvanceTime(1);
  EXPECT_EQ(Take(), Log{"Down"});
  EXPECT_EQ(scroller.Interval(), 150);  // 0.6 / 2 x 500
  loop.AdvanceTime(150);
  EXPECT_EQ(Take(), Log{"Down"});
  // In a corner both axes scroll in one tick; there the factors cancel, and the wait is
  // the least one, not none.
  UserInput::MouseMove(picSched, vbLeftButton, 0, 255, 2745);
  loop.AdvanceTime(150);
  EXPECT_EQ(Take(), (Log{"Down", "Left"}));
  EXPECT_EQ(scroller.Interval(), AutoScroller::kLeastInterval);
  loop.AdvanceTime(AutoScroller::kLeastInterval);
  EXPECT_EQ(Take(), (Log{"Down", "Left"}));
  // Outside the zones the timer waits the first delay again and raises nothing.
  UserInput::MouseMove(picSched, vbLeftButton, 0, 3000, 1500);
  loop.AdvanceTime(AutoScroller::kLeastInterval);
  EXPECT_EQ(Take(), Log{});
  EXPECT_EQ(scroller.Interval(), 1500);
  // The pointer leaves the picture (the press still holds the mouse): the next tick stops.
  UserInput::MouseMove(picOther, vbLeftButton, 0, 100, 2900);
  loop.AdvanceTime(1500);
  EXPECT_EQ(Take(), Log{});
  EXPECT_FALSE(scroller.Running());
  UserInput::MouseUp(picOther, vbLeftButton, 0, 100, 2900);
  // A move without a button stops tracking and forgets the point.
  UserInput::MouseDown(picSched, vbLeftButton, 0, 3000, 2900);
  UserInput::MouseMove(picSched, vbLeftButton, 0, 3000, 2900);
  UserInput::MouseUp(picSched, vbLeftButton, 0, 3000, 2900);
  UserInput::MouseMove(picSched, 0, 0, 3000, 2900);
  EXPECT_FALSE(scroller.Tracking());
  EXPECT_FALSE(scroller.Running());
  loop.AdvanceTime(5000);
  EXPECT_EQ(Take(), Log{});
}

class BoardAutoScrollTest : public GanttDayTest {};

TEST_F(BoardAutoScrollTest, AButtonHeldNearTheChartsLowerAndRightEdgesScrollsTheRowsAndAsksForLaterTimes) {
  SampleDay day;
  board.InitGantSched(day.fsrs);
  board.SetFSRDisplay(0);
  host.Show();
  int rights = 0;
  board.ScrollRight.Connect([&] { ++rights; });
  const int row = board.grFSR.DefaultRowHeight();
  // 300 twips above the lower edge, in the middle of the chart.
  UserInput::MouseDown(board, vbLeftButton, 0, 6000, 3300);
  UserInput::MouseMove(board, vbLeftButton, 0, 6000, 3300);
  loop.AdvanceTime(1500);
  EXPECT_EQ(board.grFSR.VertScrollValue(), row);
  loop.AdvanceTime(150);  // 0.6 / 2 x 500
  EXPECT_EQ(board.grFSR.VertScrollValue(), 2 * row);
  EXPECT_EQ(board.FirstDisplayedFSR(), board.Rows()[2].Tech);
  UserInput::MouseUp(board, vbLeftButton, 0, 6000, 3300);
  UserInput::MouseMove(board, 0, 0, 6000, 3300);
  // The dispatcher's settings: 1 s first, 400 ms steps, a 20-pixel zone, two rows a step.
  board.SetAutoScroll(1000, 400, 20, 2);
  // 285 twips from the board's right edge (the last 120 lie beyond the form's inner area).
  UserInput::MouseDown(board, vbLeftButton, 0, 8715, 2000);
  UserInput::MouseMove(board, vbLeftButton, 0, 8715, 2000);
  loop.AdvanceTime(1000);
  EXPECT_EQ(rights, 1);
  UserInput::MouseMove(board, vbLeftButton, 0, 6000, 3300);
  loop.AdvanceTime(190);  // 0.95 / 2 x 400
  EXPECT_EQ(board.grFSR.VertScrollValue(), 4 * row);
  UserInput::MouseUp(board, vbLeftButton, 0, 6000, 3300);
}

}  // namespace
}  // namespace qor::stavelin::test
