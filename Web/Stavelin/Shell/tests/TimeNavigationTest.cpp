#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/UserInput.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/ScrollSide.h"
#include "Web/Stavelin/GanttBoard/TimeLine.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

// The strips' arrow and zoom buttons, the boards' scroll requests, the time line's tool tip,
// the board's time and CenterToNow, on a started board.
class TimeNavigationTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    board->ResetControl();
  }
  void SetScrollUnit(const std::string& unit) {
    board->Config()->ConfigRow()->SetField(Variant("ScrollScroll"), unit);
  }
  TimeLine& Line() { return board->TimeLine1(); }
};

TEST_F(TimeNavigationTest, ArrowStepsByScrollUnitAndZoom) {
  struct Case {
    const char* unit;
    int zoom;
    int step;
  };
  // A unit of 0 or less still steps one minute the right way.
  for (const Case& c : {Case{"1", 1, 9}, Case{"1", 9, 1}, Case{"3", 4, 26}, Case{"0", 5, 1}, Case{"-2", 3, 1}}) {
    SCOPED_TRACE(std::string(c.unit) + " at " + std::to_string(c.zoom));
    SetScrollUnit(c.unit);
    Line().SetZoomLevel(static_cast<int16_t>(c.zoom));
    Line().SetStartMinute(200);  // inside the day at every zoom
    EXPECT_EQ(board->ScrollStep(), c.step);
    ASSERT_TRUE(forms::UserInput::Click(board->ScrollSide1().picArrow));  // earlier
    EXPECT_EQ(Line().StartMinute(), 200 - c.step);
    // Both boards follow the time line at once.
    EXPECT_EQ(board->GantScheds1().StartMinute(), 200 - c.step);
    EXPECT_EQ(board->PoolScheds1().StartMinute(), 200 - c.step);
    board->PoolScheds1().ScrollRight.Raise();  // a drag near the right edge: later
    EXPECT_EQ(Line().StartMinute(), 200);
    board->GantScheds1().ScrollLeft.Raise();
    EXPECT_EQ(board->GantScheds1().StartMinute(), 200 - c.step);
  }
}

TEST_F(TimeNavigationTest, HeldArrowRepeatsAndTheBoardsFollow) {
  SetScrollUnit("1");
  Line().SetZoomLevel(9);  // one minute a step
  Line().SetStartMinute(700);
  forms::PictureBox& arrow = board->ScrollSide1().picArrow;
  forms::UserInput::MouseDown(arrow, 1, 0, 30, 30);
  loop.AdvanceTime(800 + 40 * 5);  // the delay, then five repeats
  forms::UserInput::MouseUp(arrow, 1, 0, 30, 30);  // and the release's own step
  EXPECT_EQ(Line().StartMinute(), 700 - 6);
  EXPECT_EQ(board->GantScheds1().StartMinute(), 694);
}

TEST_F(TimeNavigationTest, ZoomButtonsOfTheLeftStripKeepTheBoardsOnTheScale) {
  struct Case {
    int from;
    bool in;
    int to;
  };
  for (const Case& c : {Case{5, true, 6}, Case{9, true, 9}, Case{2, false, 1}, Case{1, false, 1}}) {
    SCOPED_TRACE(c.from);
    Line().SetZoomLevel(static_cast<int16_t>(c.from));
    ScrollSide& strip = board->ScrollSide2();
    ASSERT_TRUE(forms::UserInput::Click(c.in ? strip.picPlus : strip.picMinus));
    EXPECT_EQ(Line().ZoomLevel(), c.to);
    EXPECT_EQ(board->GantScheds1().TwipsPerMinute(), Line().TwipPerMinute());
    EXPECT_EQ(board->PoolScheds1().TwipsPerMinute(), Line().TwipPerMinute());
  }
}

TEST_F(TimeNavigationTest, ToolTipNamesTheTimeUnderThePointer) {
  Line().SetZoomLevel(2);  // 20.833 twips a minute, 21 for the division
  Line().SetStartMinute(480);
  ASSERT_EQ(Line().StartMinute(), 480);
  forms::UserInput::MouseMove(Line(), 0, 0, 2100, 30);
  EXPECT_EQ(Line().ToolTipText(), board->Context().Phrase("SV-TLMouseMove", "Time") + ": 09:40");
}

TEST_F(TimeNavigationTest, BoardTimeBeforeOnAndAfterTheWorkDate) {
  // The board's now: 10:30 on 2026-03-09 (the host's current time).
  struct Case {
    const char* workDate;
    int minute;  // of the current-time marker
    double seconds;
  };
  for (const Case& c : {Case{"2026-03-10", 0, 0}, Case{"2026-03-08", 1439, 86399},
                        Case{"2026-03-09", 630, 630 * 60}}) {
    SCOPED_TRACE(c.workDate);
    board->Selector()->WorkDate = c.workDate;
    EXPECT_NEAR(board->GetBoardTime().serial * 86400, c.seconds, 1e-3);
    Date any{};
    board->CenterToNow(any);
    EXPECT_EQ(board->GantScheds1().CurrentMinute(), c.minute);
    EXPECT_EQ(board->PoolScheds1().CurrentMinute(), c.minute);
    EXPECT_EQ(board->FSRs()->CurrentTime(), c.minute);
    EXPECT_EQ(board->ShownFSRs()->CurrentTime(), c.minute);
    // Centred: the marker's minute stands in the middle of the time line.
    const int middle = Line().StartMinute() + Line().WidthMinute() / 2;
    if (c.minute == 630) {
      EXPECT_NEAR(middle, 630, 1);
    }
    EXPECT_EQ(board->GantScheds1().StartMinute(), Line().StartMinute());
  }
}

TEST_F(TimeNavigationTest, CenterToNowWithoutCentringStillPassesTheMinute) {
  board->Selector()->WorkDate = "2026-03-09";
  Line().SetStartMinute(120);
  Date any{};
  bool dontCenter = true;
  board->CenterToNow(any, dontCenter);
  EXPECT_EQ(Line().StartMinute(), 120);
  EXPECT_EQ(board->GantScheds1().CurrentMinute(), 630);
  EXPECT_EQ(board->FSRs()->CurrentTime(), 630);
}

}  // namespace
}  // namespace qor::stavelin::test
