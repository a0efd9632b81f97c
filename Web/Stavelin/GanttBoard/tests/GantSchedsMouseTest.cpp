#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Forms/ToolTipWindow.h"
#include "Web/ControlKit/ToolTip.h"
#include "Web/Stavelin/GanttBoard/tests/GanttTesting.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin::test {
namespace {

using forms::InputRouter;
using forms::UserInput;
using Lane = GanttGeometry::Lane;

std::string IdOf(const RouteEntityRef& e) {
  auto wo = std::dynamic_pointer_cast<Workorder>(e);
  return wo ? wo->WorkOrderID() : e ? "other" : "";
}

std::string Ids(const std::shared_ptr<WorkOrders>& orders) {
  std::string s;
  for (const auto& wo : *orders) s += (s.empty() ? "" : " ") + wo->WorkOrderID();
  return s;
}

// The fixture day with a third technician, Kai: WO-7 done (JC, 10:00 for an hour, on the
// second lane), WO-8 (10:00 for 30) and WO-9 (10:15 for 30) overlapping on the first.
class GantSchedsMouseTest : public GanttDayTest {
 protected:
  void SetUp() override {
    GanttDayTest::SetUp();
    auto k = MakeTech(3, "kai", "Kai", "Berg", 41.7f, -70.3f);
    BuildRoute(*k, {Job("7", "INS", 600, 60, "JC"), Job("8", "REP", 600, 30), Job("9", "UPG", 615, 30)});
    fsrs->Add(k);
    FillBoards();
    board.SetTwipsPerMinute(15);  // a pixel a minute: the chart shows 08:00 to past 15:00
    for (GantScheds* b : {&board, &pool_board}) b->SetPrivilegeList("AS|UN|");
    host.Show();
  }
  // Board twips of a minute on a lane of a row, in the lane's middle.
  float X(int32_t minute) const { return static_cast<float>(board.Geometry().MinuteX(minute) * 15); }
  float Y(int row, Lane lane = Lane::First) const {
    const gfx::Rect r = board.Geometry().LaneRect(row, lane);
    return static_cast<float>((r.Top + r.Bottom) / 2 * 15);
  }
  void Click(int32_t minute, int row, int shift = 0) { UserInput::ClickAt(board, X(minute), Y(row), shift); }
  // A double click as a person's: press, release, second press, release.
  void DoubleClick(forms::Control& b, float x, float y) {
    const int px = InputRouter::OriginX(b) + static_cast<int>(x / 15), py = InputRouter::OriginY(b) + static_cast<int>(y / 15);
    InputRouter::MouseDown(host, forms::vbLeftButton, 0, px, py);
    InputRouter::MouseUp(host, forms::vbLeftButton, 0, px, py);
    InputRouter::DoubleClick(host, forms::vbLeftButton, 0, px, py);
    InputRouter::MouseUp(host, forms::vbLeftButton, 0, px, py);
  }
};

TEST_F(GantSchedsMouseTest, HitTestsFindWhatIsDrawnOnTopWhereItIsDrawn) {
  struct Case {
    const char* what;
    int row;
    int32_t minute;
    Lane lane;
    const char* order;
  };
  const Case cases[] = {
      {"an open job on the first lane", 0, 585, Lane::First, "WO-1"},
      {"its first minute after its travel", 0, 541, Lane::First, "WO-1"},
      {"its end minute counts too", 0, 630, Lane::First, "WO-1"},
      {"past it", 0, 631, Lane::First, ""},
      {"an open job is not on the second lane", 0, 585, Lane::Second, ""},
      {"a done job on the second lane", 2, 630, Lane::Second, "WO-7"},
      {"the first lane there holds the open one", 2, 605, Lane::First, "WO-8"},
      {"where two overlap the later one is on top", 2, 620, Lane::First, "WO-9"},
      {"the status band holds no bar", 0, 585, Lane::Status, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IdOf(board.EntityAtPoint(X(c.minute), Y(c.row, c.lane))), c.order);
    EXPECT_EQ(board.FSRAtY(Y(c.row, c.lane)), board.Rows()[c.row].Tech);
  }
  // Below the last row, above the rows: no technician.
  const GanttGeometry g = board.Geometry();
  EXPECT_EQ(board.FSRAtY(static_cast<float>((g.RowTop(3) + 2) * 15)), nullptr);
  EXPECT_EQ(board.FSRAtY(static_cast<float>((g.ChartTop() - 1) * 15)), nullptr);
  // A bar cut at the chart's left edge is hit on the part shown, not left of it.
  board.SetStartMinute(560);
  const float left = static_cast<float>(board.Geometry().ChartLeft() * 15);
  EXPECT_EQ(IdOf(board.EntityAtPoint(left, Y(0))), "WO-1");
  EXPECT_EQ(IdOf(board.EntityAtPoint(left - 30, Y(0))), "");
  board.SetStartMinute(480);
  // With the status band only no bar is hit.
  board.SetFSRDisplay(2);
  EXPECT_EQ(board.EntityAtPoint(X(585), Y(0)), nullptr);
  board.SetFSRDisplay(0);
  // The pool board's rows are its orders; the minutes of an x clamp to the day.
  const GanttGeometry pg = pool_board.Geometry();
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(pool_board.PoolEntityAtY(static_cast<float>((pg.RowTop(row) + 3) * 15)), pool_board.Rows()[row].Entity);
  EXPECT_EQ(pool_board.PoolEntityAtY(static_cast<float>((pg.RowTop(3) + 3) * 15)), nullptr);
  EXPECT_EQ(board.DropMinute(0), 480);
  EXPECT_EQ(board.DropMinute(60 * board.TwipsPerMinute()), 540);
  EXPECT_EQ(board.DropMinute(2000 * board.TwipsPerMinute()), 1439);
  board.SetStartMinute(0);
  EXPECT_EQ(board.DropMinute(-90), 0);
}

TEST_F(GantSchedsMouseTest, ClicksSelectShiftAndCtrlToggleRightClicksKeepASelectionTheyHit) {
  struct Step {
    const char* what;
    int32_t minute;
    int row;
    int shift;
    const char* selected;
  };
  const Step steps[] = {
      {"a click selects the order", 585, 0, 0, "WO-1"},
      {"another click selects only that one", 680, 0, 0, "WO-2"},
      {"shift adds", 585, 0, forms::vbShiftMask, "WO-2 WO-1"},
      {"ctrl takes one out", 680, 0, forms::vbCtrlMask, "WO-1"},
      {"a done job is an order too", 630, 2, 0, "WO-7"},
      {"a click on empty chart empties", 800, 0, 0, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.row == 2) UserInput::ClickAt(board, X(s.minute), Y(2, Lane::Second), s.shift);
    else Click(s.minute, s.row, s.shift);
    EXPECT_EQ(Ids(board.SelectedWOs()), s.selected);
  }
  Click(800, 0);
  EXPECT_EQ(Ids(board.SelectedWOs()), "");
  // A right click on an order outside the selection takes it alone; inside, the selection stays.
  Click(585, 0);
  UserInput::MouseDown(board, forms::vbRightButton, 0, X(680), Y(0));
  UserInput::MouseUp(board, forms::vbRightButton, 0, X(680), Y(0));
  EXPECT_EQ(Ids(board.SelectedWOs()), "WO-2");
  EXPECT_EQ(IdOf(board.ClickedEntity()), "WO-2");
  EXPECT_EQ(board.ClickedFSR(), board.Rows()[0].Tech);
  Click(585, 0, forms::vbShiftMask);
  UserInput::MouseDown(board, forms::vbRightButton, 0, X(585), Y(0));
  UserInput::MouseUp(board, forms::vbRightButton, 0, X(585), Y(0));
  EXPECT_EQ(Ids(board.SelectedWOs()), "WO-2 WO-1");
  // On the pool board a click selects the row's order and its list row.
  const GanttGeometry pg = pool_board.Geometry();
  UserInput::ClickAt(pool_board, static_cast<float>((pg.ChartLeft() + 40) * 15), static_cast<float>((pg.RowTop(1) + 5) * 15));
  EXPECT_EQ(Ids(pool_board.SelectedWOs()), "WO-5");
  EXPECT_TRUE(pool_board.grFSR.CellSelected(2, 1));
  EXPECT_FALSE(pool_board.grFSR.CellSelected(1, 1));
}

TEST_F(GantSchedsMouseTest, ADoubleClickSendsTheEntityBeneathTheOthers) {
  EXPECT_EQ(IdOf(board.EntityAtPoint(X(620), Y(2))), "WO-9");
  DoubleClick(board, X(620), Y(2));
  EXPECT_EQ(IdOf(board.EntityAtPoint(X(620), Y(2))), "WO-8");
}

TEST_F(GantSchedsMouseTest, TheDragStartsOnlyPastTenTwipsWithTheAssignPrivilege) {
  auto& loop = EventLoop::Current();
  int starts = 0;
  std::vector<bool> completes;
  board.WODragStart.Connect([&](std::shared_ptr<WorkOrders>&) { ++starts; });
  board.WODragComplete.Connect([&](std::shared_ptr<WorkOrders>&, bool dropped) { completes.push_back(dropped); });
  struct Case {
    const char* privileges;
    float dx, dy;
    int starts;
  };
  const Case cases[] = {{"AS|", 10, 0, 0}, {"AS|", 0, 10, 0}, {"AS|", 10.5F, 0, 1},
                        {"AS|", 0, -10.5F, 1}, {"UN|BAS|", 30, 0, 0}, {"AS", 30, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.privileges) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
    starts = 0;
    board.SetPrivilegeList(c.privileges);
    board.MouseDown.Raise(forms::vbLeftButton, 0, X(585), Y(0));
    board.MouseMove.Raise(forms::vbLeftButton, 0, X(585) + c.dx, Y(0) + c.dy);
    loop.AdvanceTime(50);
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(board.DragTim.Enabled(), c.starts == 0 && std::string(c.privileges).find("AS|") == 0);
    board.MouseUp.Raise(forms::vbLeftButton, 0, X(585), Y(0));
    EXPECT_FALSE(board.DragTim.Enabled());
  }
  // Outside a person's drag the session ends at once: nothing dropped, the selection emptied.
  EXPECT_EQ(completes, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(board.SelectedWOs()->Count(), 0);
  EXPECT_EQ(board.GrabX(), -1);
}

TEST_F(GantSchedsMouseTest, TheSplitterMovesWithinItsBoundsAndAlwaysTellsTheHost) {
  int stretches = 0;
  board.Stretch.Connect([&] { ++stretches; });
  const GanttGeometry g = board.Geometry();
  const float at = static_cast<float>(g.ListWidth() * 15), width = static_cast<float>(g.Width() * 15);
  const float ratio = board.StretchRatio();
  UserInput::MouseDown(board, forms::vbLeftButton, 0, at, Y(0));
  UserInput::MouseMove(board, forms::vbLeftButton, 0, 0, Y(0));  // refused
  EXPECT_FLOAT_EQ(board.StretchRatio(), ratio);
  UserInput::MouseMove(board, forms::vbLeftButton, 0, width - 15, Y(0));  // on the scroll bar: refused
  EXPECT_FLOAT_EQ(board.StretchRatio(), ratio);
  UserInput::MouseMove(board, forms::vbLeftButton, 0, width / 2, Y(0));
  EXPECT_FLOAT_EQ(board.StretchRatio(), 0.5F);
  UserInput::MouseUp(board, forms::vbLeftButton, 0, width / 2, Y(0));
  EXPECT_EQ(stretches, 3);
  EXPECT_EQ(board.Geometry().ListWidth(), g.Width() / 2);
  UserInput::MouseMove(board, 0, 0, width / 3, Y(0));  // released: no more
  EXPECT_EQ(stretches, 3);
}

// The list takes StretchRatio of the board's width, never less than MinWidth; the 80-twip
// splitter (75 twips: whole pixels) follows, then the chart. A person takes the splitter by
// its middle and drags it: the list grows by what the pointer moved, the point taken stays
// under the pointer, and the pointer shows the sideways move over the splitter.
TEST_F(GantSchedsMouseTest, TheSplitterStandsBetweenListAndChartAndAPersonDragsIt) {
  board.Move(0, 0, 10050, board.Height());  // 670 pixels
  struct Case {
    float minWidth, list;
  };
  for (const Case c : {Case{0, 2010}, Case{3000, 3000}}) {
    SCOPED_TRACE(c.minWidth);
    board.SetMinWidth(c.minWidth);
    board.SetStretchRatio(0.2F);
    EXPECT_FLOAT_EQ(board.grFSR.Width(), c.list);
    EXPECT_FLOAT_EQ(board.SchedListWidth(), c.list + 75);
    EXPECT_FLOAT_EQ(board.GanttLeft(), c.list + 75);
    EXPECT_FLOAT_EQ(board.SchedItemWidth(), 10050 - c.list - 75);
  }
  board.SetMinWidth(0);
  board.SetStretchRatio(0.2F);
  ASSERT_EQ(board.Geometry().ListWidth(), 134);
  int stretches = 0;
  ScopedConnection told = board.Stretch.Connect([&] { ++stretches; });
  const int x0 = InputRouter::OriginX(board), y = InputRouter::OriginY(board) + static_cast<int>(Y(0) / 15);
  InputRouter::MouseMove(host, 0, 0, x0 + 136, y);
  EXPECT_EQ(board.MousePointer(), forms::vbSizeWE);
  InputRouter::MouseDown(host, forms::vbLeftButton, 0, x0 + 136, y);
  for (int to = 146; to <= 236; to += 10) InputRouter::MouseMove(host, forms::vbLeftButton, 0, x0 + to, y);
  InputRouter::MouseUp(host, forms::vbLeftButton, 0, x0 + 236, y);
  EXPECT_EQ(stretches, 10);
  EXPECT_NEAR(board.Geometry().ListWidth(), 234, 1);
  EXPECT_NEAR(board.StretchRatio(), 234.0 / 670, 0.002);
  EXPECT_FLOAT_EQ(board.grFSR.Width(), static_cast<float>(board.Geometry().ListWidth() * 15));
  InputRouter::MouseMove(host, 0, 0, x0 + 400, y);
  EXPECT_EQ(board.MousePointer(), forms::vbDefault);
  EXPECT_EQ(stretches, 10);
}

TEST_F(GantSchedsMouseTest, ADoubleClickOnTheTechnicianListAsksForTheTechniciansDetails) {
  std::vector<std::string> asked;
  for (GantScheds* b : {&board, &pool_board})
    b->FSRInfoRequested.Connect([&](std::shared_ptr<FSR>& fsr) { asked.push_back(fsr ? fsr->UniqueID() : "none"); });
  const GanttGeometry g = board.Geometry();
  DoubleClick(board.grFSR, 300, static_cast<float>((g.RowTop(1) - g.InfoHeight() + 5) * 15));
  const GanttGeometry pg = pool_board.Geometry();
  DoubleClick(pool_board.grFSR, 300, static_cast<float>((pg.RowTop(1) - pg.InfoHeight() + 5) * 15));
  EXPECT_EQ(asked, (std::vector<std::string>{"2"}));
}

// The wheel over the chart scrolls the list a row a notch; the chart follows the list.
class BoardWheelTest : public GanttDayTest {
 protected:
  void SetUp() override {
    GanttDayTest::SetUp();
    board.InitGantSched(day.fsrs);
    board.SetFSRDisplay(0);
    host.Show();
  }
  SampleDay day;
};

TEST_F(BoardWheelTest, EachNotchOverTheChartScrollsOneRow) {
  const GanttGeometry g = board.Geometry();
  const float x = static_cast<float>((g.ChartLeft() + 100) * 15), y = static_cast<float>((g.ChartTop() + 10) * 15);
  struct Step {
    int delta;
    float y;
    int first;  // the row the chart shows first after it
  };
  const Step steps[] = {{120, y, 0},   // at the top nothing moves
                        {-240, y, 2},  // two notches toward the person
                        {60, y, 2},    // less than a notch
                        {120, y, 1},
                        {-120, 15, 1}};  // over the information line: nothing
  for (const Step& s : steps) {
    SCOPED_TRACE(s.delta);
    UserInput::Wheel(board, s.delta, 0, x, s.y);
    EXPECT_EQ(board.FirstDisplayedFSR(), board.Rows()[s.first].Tech);
    EXPECT_EQ(board.fsbV.Value(), s.first);
  }
}

}  // namespace
}  // namespace qor::stavelin::test

namespace qor::stavelin::test {
namespace {

// A button held near an edge of the chart's own area scrolls that way: by the chart's left
// edge (right of the list) the host is asked for earlier minutes, just left of the scroll bar
// for later ones, below the list's header up and at the bottom down; in the middle nothing.
TEST_F(GantSchedsMouseTest, AButtonHeldInEachZoneOfTheChartScrollsThatWay) {
  board.SetPrivilegeList("");  // no drag starts: the button is only held
  std::vector<std::string> log;
  ScopedConnection left = board.ScrollLeft.Connect([&] { log.push_back("Left"); });
  ScopedConnection right = board.ScrollRight.Connect([&] { log.push_back("Right"); });
  ScopedConnection up = board.SchedScroll.ScrollUp.Connect([&] { log.push_back("Up"); });
  ScopedConnection down = board.SchedScroll.ScrollDown.Connect([&] { log.push_back("Down"); });
  const GanttGeometry g = board.Geometry();
  ASSERT_GT(g.GetLayout().ScrollBarWidth, 0);
  const int midX = (g.ChartLeft() + g.ChartRight()) / 2, midY = (g.ChartTop() + g.Height()) / 2;
  struct Case {
    const char* zone;
    int x, y;  // board pixels
    std::vector<std::string> scrolls;
  };
  // 30 pixels are 450 twips: inside the 500-twip zones.
  const Case cases[] = {
      {"by the chart's left edge", g.ChartLeft() + 30, midY, {"Left"}},
      {"just left of the scroll bar", g.ChartRight() - 30, midY, {"Right"}},
      {"below the list's header", midX, g.ChartTop() + 30, {"Up"}},
      {"at the bottom", midX, g.Height() - 30, {"Down"}},
      {"in the middle", midX, midY, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    const int px = InputRouter::OriginX(board) + c.x, py = InputRouter::OriginY(board) + c.y;
    InputRouter::MouseDown(host, forms::vbLeftButton, 0, px, py);
    InputRouter::MouseMove(host, forms::vbLeftButton, 0, px, py + 1);
    log.clear();
    loop.AdvanceTime(1500);
    EXPECT_EQ(log, c.scrolls);
    // Released, the next move stops the scroller.
    InputRouter::MouseUp(host, forms::vbLeftButton, 0, px, py + 1);
    InputRouter::MouseMove(host, 0, 0, px, py + 1);
    EXPECT_FALSE(board.SchedScroll.Running());
  }
}

// The tip of a bar shows once the pointer rested on it for the board's tip delay, the
// dispatcher's or, at -1, the standard one; over empty chart space none shows.
TEST_F(GantSchedsMouseTest, TheChartsTipShowsAfterTheTipDelay) {
  const auto wo1 = std::dynamic_pointer_cast<Workorder>(board.EntityAtPoint(X(585), Y(0)));
  ASSERT_TRUE(wo1);
  wo1->SetTipGenerator(nullptr);  // the order's own text, never empty
  ASSERT_NE(wo1->LongDesc(), "");
  kit::ToolTip& tips = board.ToolTips();
  // The pointer as a person moves it, in pixels of the host form.
  auto move = [&](float x, float y) {
    InputRouter::MouseMove(host, 0, 0, InputRouter::OriginX(board) + static_cast<int>(x / 15),
                           InputRouter::OriginY(board) + static_cast<int>(y / 15));
  };
  struct Case {
    int16_t delay;
    int64_t shows;  // ms after the rest
  };
  for (const Case c : {Case{1200, 1200}, Case{250, 250}, Case{-1, 500}}) {
    SCOPED_TRACE(c.delay);
    board.SetTipDelay(c.delay);
    EXPECT_EQ(board.TipDelay(), c.shows);
    move(X(585), Y(0));
    EXPECT_EQ(tips.ToolTipText(board.hWnd()), wo1->LongDesc());
    loop.AdvanceTime(c.shows - 1);
    EXPECT_FALSE(tips.TipWindow()->Showing());
    loop.AdvanceTime(1);
    EXPECT_TRUE(tips.TipWindow()->Showing());
    EXPECT_EQ(tips.CurrentTool(), board.hWnd());
    // Off the board the tip goes; over empty chart nothing shows.
    InputRouter::MouseMove(host, 0, 0, 1, 1);
    tips.SetVisible(false);
    move(X(800), Y(0));
    EXPECT_EQ(tips.ToolTipText(board.hWnd()), "");
    loop.AdvanceTime(c.shows);
    EXPECT_FALSE(tips.TipWindow()->Showing());
    InputRouter::MouseMove(host, 0, 0, 1, 1);
  }
}

TEST_F(GantSchedsMouseTest, TipsFollowThePointerAndTheListIsStripedAsTheChart) {
  const auto wo1 = std::dynamic_pointer_cast<Workorder>(board.EntityAtPoint(X(585), Y(0)));
  ASSERT_TRUE(wo1);
  UserInput::MouseMove(board, 0, 0, X(585), Y(0));
  EXPECT_EQ(board.ToolTipText(), wo1->LongDesc());
  board.SetToolTipText("stale");
  UserInput::MouseMove(board, 0, 0, X(800), Y(0));
  EXPECT_EQ(board.ToolTipText(), "");  // set on every move, also when empty
  UserInput::MouseMove(board.grFSR, 0, 0, 300, Y(1) - static_cast<float>(board.Geometry().ChartTop() * 15));
  EXPECT_EQ(board.grFSR.ToolTipText(), board.Rows()[1].Tech->LongDesc());
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= board.grFSR.Columns(); c += 3) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      EXPECT_EQ(board.grFSR.CellBackColor(r, c), r == 2 ? board.Colors().GetDisplayColor(25) : gfx::RGB(255, 255, 255));
    }
}

TEST_F(GantSchedsMouseTest, APaintAskedForDuringAPaintFollowsIt) {
  int measures = 0, nested = -1;
  board.SetTextMeasure([&](std::string_view text, const gfx::Font&) {
    if (++measures == 1) {
      board.Repaint();  // as a handler pumping events in the middle of the drawing would
      nested = measures;
    }
    return static_cast<int>(text.size()) * 6;
  });
  board.Redraw();
  forms::Render(board);
  EXPECT_EQ(nested, 1);  // the inner paint drew nothing: no text was measured in it
  EXPECT_GT(measures, 1);
  // The inner paint comes after the outer one: the whole chart again.
  const GanttGeometry g = board.Geometry();
  forms::Render(board);
  EXPECT_EQ(board.LastChartStrips(), (std::vector<gfx::Rect>{{g.ChartLeft(), g.ChartTop(), g.ChartRight(), g.Height()}}));
}

}  // namespace
}  // namespace qor::stavelin::test
