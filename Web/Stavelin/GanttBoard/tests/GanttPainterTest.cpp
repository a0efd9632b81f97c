#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TextFile.h"
#include "Web/ControlKit/TraceLog.h"
#include "Web/Stavelin/GanttBoard/GanttPainter.h"
#include "Web/Stavelin/GanttBoard/tests/GanttTesting.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/SmartGaps.h"
#include "Web/Stavelin/Model/UserStatuses.h"
#include "Web/Stavelin/Model/WorkOrders.h"

namespace qor::stavelin::test {
namespace {

using Lane = GanttGeometry::Lane;

const gfx::Color kBlack = gfx::RGB(0, 0, 0), kWhite = gfx::RGB(255, 255, 255), kRed = gfx::RGB(255, 0, 0);
const gfx::Color kPast = gfx::RGB(192, 192, 192);

int Count(const gfx::Surface& s, const gfx::Rect& r, gfx::Color c) {
  int n = 0;
  for (int y = std::max(0, r.Top); y < std::min(s.Height(), r.Bottom); ++y)
    for (int x = std::max(0, r.Left); x < std::min(s.Width(), r.Right); ++x) n += s.Pixel(x, y) == c;
  return n;
}

// Pixels of a text drawn dark (each component below 100): small antialiased letters have few
// pixels of the pure colour.
int CountDark(const gfx::Surface& s, const gfx::Rect& r) {
  int n = 0;
  for (int y = std::max(0, r.Top); y < std::min(s.Height(), r.Bottom); ++y)
    for (int x = std::max(0, r.Left); x < std::min(s.Width(), r.Right); ++x) {
      const gfx::Color c = s.Pixel(x, y);
      n += (c & 0xFF) < 100 && (c >> 8 & 0xFF) < 100 && (c >> 16 & 0xFF) < 100;
    }
  return n;
}

// The day's boards at two pixels a minute from 08:00 (the chart shows 08:00 to 11:59), every
// text six pixels a character wide, so what fits does not depend on the fonts installed.
class GanttPainterTest : public GanttDayTest {
 protected:
  void SetUp() override {
    GanttDayTest::SetUp();
    FillBoards();
    for (GantScheds* b : {&board, &pool_board}) {
      b->SetTwipsPerMinute(30);
      b->SetTextMeasure([this](std::string_view text, const gfx::Font&) {
        measured.emplace_back(text);
        return wide.count(std::string(text)) ? 400 : 6 * static_cast<int>(text.size());
      });
    }
  }
  std::shared_ptr<Workorder> Wo(int row, const std::string& id) const {
    return std::dynamic_pointer_cast<Workorder>(Order(row, id));
  }
  gfx::Rect Lane0(const GanttGeometry& g, int row) const { return g.LaneRect(row, Lane::First); }

  std::vector<std::string> measured;
  std::set<std::string> wide;  // texts measured far too wide for any bar
  const EntityColors colors;
};

TEST_F(GanttPainterTest, LanesOfTheRowsByDisplayMode) {
  struct Case {
    int32_t mode;
    Lane lane;
    int top, bottom;  // below the row's top
  };
  const Case cases[] = {
      {0, Lane::First, 5, 23},  {0, Lane::Second, 25, 43}, {0, Lane::Gaps, 7, 21},  {0, Lane::Status, 45, 58},
      {1, Lane::First, 5, 23},  {1, Lane::Second, 25, 43}, {1, Lane::Status, 5, 18}, {2, Lane::First, 5, 23},
      {2, Lane::Status, 8, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " lane " + std::to_string(static_cast<int>(c.lane)));
    board.SetFSRDisplay(c.mode);
    const GanttGeometry g = board.Geometry();
    for (int row : {0, 1}) {
      const gfx::Rect r = g.LaneRect(row, c.lane);
      EXPECT_EQ(r.Top - g.RowTop(row), c.top);
      EXPECT_EQ(r.Bottom - g.RowTop(row), c.bottom);
      EXPECT_EQ(r.Left, g.ChartLeft());
      EXPECT_EQ(r.Right, g.ChartRight());  // left of the scroll bar
    }
  }
  EXPECT_EQ(board.Geometry().RowHeight(), 30);
  const GanttGeometry pg = pool_board.Geometry();
  EXPECT_EQ(pg.LaneRect(1, Lane::PoolBox).Top - pg.RowTop(1), 3);
  EXPECT_EQ(pg.LaneRect(1, Lane::PoolBox).Bottom - pg.RowTop(1), 23);
  EXPECT_EQ(pg.LaneRect(1, Lane::PoolSlot).Top - pg.RowTop(1), 7);
  EXPECT_EQ(pg.LaneRect(1, Lane::PoolSlot).Bottom - pg.RowTop(1), 19);
}

TEST_F(GanttPainterTest, TheHostLinesItsControlsUpWithTheChart) {
  const GanttGeometry g = board.Geometry();
  const float px = 15;
  EXPECT_FLOAT_EQ(board.GanttLeft(), g.ChartLeft() * px);
  EXPECT_FLOAT_EQ(board.SchedListWidth(), g.ChartLeft() * px);
  EXPECT_FLOAT_EQ(board.GanttWidth(), (g.Width() - g.ChartLeft()) * px);
  EXPECT_FLOAT_EQ(board.SchedItemWidth(), board.GanttWidth());
  EXPECT_FLOAT_EQ(board.GanttTop(), g.ChartTop() * px);
  EXPECT_FLOAT_EQ(board.GanttTop() - board.ListHeaderHeight(), g.InfoHeight() * px);
  EXPECT_FLOAT_EQ(board.GanttHeight(), (g.Height() - g.ChartTop()) * px);
  EXPECT_GT(board.ListHeaderHeight(), 0);
  // A technician not on the list scrolls nothing; the pool board has no technician rows.
  board.SetFirstDisplayedFSR(board.Rows()[1].Tech);
  board.SetFirstDisplayedFSR(MakeTech(9, "nobody", "No", "Body"));
  EXPECT_EQ(board.FirstDisplayedFSR(), board.Rows()[1].Tech);
  pool_board.MakeVisibleSched(board.Rows()[0].Tech);
  EXPECT_EQ(pool_board.FirstDisplayedWO(), pool_board.Rows()[0].Entity);
  std::shared_ptr<FSRList> none;
  board.InitGantSched(none);
  EXPECT_EQ(board.FirstDisplayedFSR(), nullptr);
}

TEST_F(GanttPainterTest, ThePastIsGreyTheFutureWhiteAndEverySecondRowStriped) {
  board.SetCurrentMinute(540);
  gfx::Surface shot = forms::Render(board);
  GanttGeometry g = board.Geometry();
  const int above = g.RowTop(0) + 1;  // above the lanes
  EXPECT_EQ(shot.Pixel(g.ChartLeft(), above), kPast);
  EXPECT_EQ(shot.Pixel(g.MinuteX(540) - 1, above), kPast);
  EXPECT_EQ(shot.Pixel(g.MinuteX(540), above), kWhite);
  EXPECT_EQ(shot.Pixel(g.MinuteX(540), g.RowTop(1) + 1), colors.GetDisplayColor(25));  // the second row
  EXPECT_EQ(shot.Pixel(g.ChartLeft(), g.RowTop(1) + 1), colors.GetDisplayColor(25));
  // Below the last row the background alone; the list's side keeps the list.
  EXPECT_EQ(shot.Pixel(g.MinuteX(500), g.RowTop(2) + 2), kPast);
  EXPECT_EQ(shot.Pixel(g.MinuteX(700), g.RowTop(2) + 2), kWhite);
  // At or before the chart's first minute there is no past.
  board.SetCurrentMinute(480);
  shot = forms::Render(board);
  EXPECT_EQ(shot.Pixel(g.ChartLeft(), above), kWhite);
}

TEST_F(GanttPainterTest, ShiftAreasAndTheNotScheduledText) {
  // From 07:00 amara's shift (08:00 to 17:00) leaves an hour off duty at the left: class 17,
  // framed black, with its text in white (the class colour is dark).
  board.SetStartMinute(420);
  gfx::Surface shot = forms::Render(board);
  GanttGeometry g = board.Geometry();
  gfx::Rect lane = Lane0(g, 0);
  const gfx::Rect left{g.ChartLeft(), lane.Top, g.MinuteX(480), lane.Bottom};
  EXPECT_EQ(shot.Pixel(left.Left + 60, left.Top + 1), colors.GetDisplayColor(17));
  EXPECT_EQ(shot.Pixel(left.Right - 1, left.Top + 5), kBlack);
  EXPECT_EQ(shot.Pixel(left.Right, left.Top + 5), kWhite);  // the shift begins
  EXPECT_GT(Count(shot, {left.Left, left.Top, left.Left + 53, left.Bottom}, kWhite), 10);
  // Twenty minutes (40 pixels) are too few for "OFF DUTY" (48 + 5): no text.
  board.SetStartMinute(460);
  shot = forms::Render(board);
  g = board.Geometry();
  lane = Lane0(g, 0);
  EXPECT_EQ(Count(shot, {g.ChartLeft() + 1, lane.Top + 1, g.MinuteX(480) - 1, lane.Bottom - 1}, kWhite), 0);
  EXPECT_EQ(shot.Pixel(g.ChartLeft() + 5, lane.Top + 1), colors.GetDisplayColor(17));

  // From 15:00 the end of the shift: the area from 17:00 on, unframed, its text flush right.
  board.SetStartMinute(900);
  shot = forms::Render(board);
  g = board.Geometry();
  lane = Lane0(g, 0);
  EXPECT_EQ(shot.Pixel(g.MinuteX(1020), lane.Top + 1), colors.GetDisplayColor(17));
  EXPECT_EQ(shot.Pixel(g.MinuteX(1020) - 1, lane.Top + 1), kWhite);
  EXPECT_EQ(shot.Pixel(g.MinuteX(1020), lane.Top), colors.GetDisplayColor(17));  // no frame
  EXPECT_GT(Count(shot, {g.ChartRight() - 53, lane.Top, g.ChartRight(), lane.Bottom}, kWhite), 10);
  EXPECT_EQ(Count(shot, {g.MinuteX(1020), lane.Top, g.ChartRight() - 54, lane.Bottom}, kWhite), 0);

  // A technician without a shift: the not-scheduled fill across the lane, its text (black on
  // the light class 18) in the middle, and the route still drawn over it.
  auto sofia = MakeTech(3, "sofia", "Sofia", "Quist");
  sofia->InitRoute(0, 0, DateSerial(2025, 3, 18));
  BuildRoute(*sofia, {Job("7", "INS", 500, 20)});
  fsrs->Add(sofia);
  board.InitGantSched(fsrs);
  board.SetStartMinute(480);
  shot = forms::Render(board);
  g = board.Geometry();
  lane = Lane0(g, 2);
  const int middle = g.ChartLeft() + (g.Width() - g.ChartLeft()) / 2;
  const int textWidth = 6 * 13 + 5;  // "NOT SCHEDULED"
  // The chart's last column left of the scroll bar beside it.
  const int lastColumn = g.Width() - forms::Screen::VScrollBarPixels() - 1;
  EXPECT_EQ(shot.Pixel(lastColumn, lane.Top + 1), colors.GetDisplayColor(18));
  EXPECT_GT(Count(shot, {middle - textWidth / 2, lane.Top, middle + textWidth / 2, lane.Bottom}, kBlack), 10);
  EXPECT_EQ(Count(shot, {middle + 60, lane.Top + 1, g.Width(), lane.Bottom - 1}, kBlack), 0);
  EXPECT_EQ(shot.Pixel(g.MinuteX(510), lane.Top + 2), colors.GetDisplayColor(4));  // the order over it
}

TEST_F(GanttPainterTest, BarsTheirTravelAndTheSelection) {
  const auto wo1 = Wo(0, "WO-1"), wo2 = Wo(0, "WO-2");
  wo2->SetTravelMin(15);  // 10:46 to 11:01 travel, the bar from 11:01
  gfx::Surface shot = forms::Render(board);
  GanttGeometry g = board.Geometry();
  const gfx::Rect lane = Lane0(g, 0);
  // A planned order fills its class on the first lane, framed black.
  const gfx::Rect bar1 = g.BarBox(0, *wo1);
  EXPECT_EQ(bar1, (gfx::Rect{g.MinuteX(540), lane.Top, g.MinuteX(630), lane.Bottom}));
  EXPECT_EQ(shot.Pixel(bar1.Left + 2, bar1.Top + 2), colors.GetDisplayColor(wo1->DisplayClass()));
  EXPECT_EQ(shot.Pixel(bar1.Left, bar1.Top + 2), kBlack);
  EXPECT_EQ(shot.Pixel(bar1.Right - 1, bar1.Bottom - 1), kBlack);
  EXPECT_EQ(shot.Pixel(bar1.Right, bar1.Top + 2), kWhite);
  // Its travel: the hatched band (black lines on the row's white), framed black.
  const gfx::Rect band = g.TravelBox(0, *wo2);
  EXPECT_EQ(band, (gfx::Rect{g.MinuteX(646), lane.Top, g.MinuteX(661), lane.Bottom}));
  EXPECT_EQ(g.BarBox(0, *wo2).Left, band.Right);
  const gfx::Rect inside{band.Left + 1, band.Top + 1, band.Right - 1, band.Bottom - 1};
  EXPECT_GT(Count(shot, inside, kBlack), 10);
  EXPECT_GT(Count(shot, inside, kWhite), 10);
  EXPECT_EQ(Count(shot, {band.Left, band.Top, band.Right, band.Top + 1}, kBlack), band.Width());
  // Late by the last route computation: the red hatch.
  wo2->SetLastTardyMin(5);
  shot = forms::Render(board);
  EXPECT_GT(Count(shot, inside, kRed), 10);
  EXPECT_EQ(Count(shot, inside, kBlack), 0);

  // Selected: the bar and its band framed red; while a drag of orders is under way the bar's
  // frame is black again, the band's stays red.
  auto selected = std::make_shared<WorkOrders>();
  selected->Add(wo2);
  board.SetSelectedWOs(selected);
  shot = forms::Render(board);
  const gfx::Rect bar2 = g.BarBox(0, *wo2);
  EXPECT_EQ(shot.Pixel(bar2.Left, bar2.Top + 3), kRed);
  EXPECT_EQ(shot.Pixel(band.Left, band.Top + 3), kRed);
  EXPECT_EQ(shot.Pixel(bar1.Left, bar1.Top + 3), kBlack);
  board.SetDraggingWOs(true);
  board.Invalidate();
  shot = forms::Render(board);
  EXPECT_EQ(shot.Pixel(bar2.Left, bar2.Top + 3), kBlack);
  EXPECT_EQ(shot.Pixel(band.Left, band.Top + 3), kRed);
  board.SetDraggingWOs(false);

  // An order fixed by its status lies on the second lane, travel and all.
  wo1->SetJOBSTATUS("JC");
  wo1->SetTravelMin(10);
  g = board.Geometry();
  EXPECT_EQ(g.BarBox(0, *wo1).Top, lane.Top + 20);
  EXPECT_EQ(g.TravelBox(0, *wo1).Top, lane.Top + 20);
  EXPECT_EQ(g.BarBox(0, *wo2).Top, lane.Top);
  shot = forms::Render(board);
  const gfx::Rect fixed = g.BarBox(0, *wo1);
  EXPECT_EQ(shot.Pixel(fixed.Left + 2, fixed.Top + 2), colors.GetDisplayColor(wo1->DisplayClass()));
  EXPECT_EQ(shot.Pixel(fixed.Left + 2, lane.Top + 2), kWhite);
}

TEST_F(GanttPainterTest, ErrorAndTheOrderWorkedOnNowTakeTheirFills) {
  const auto wo1 = Wo(0, "WO-1");
  const GanttGeometry g = board.Geometry();
  const gfx::Rect bar = g.BarBox(0, *wo1);
  wo1->SetError(true);
  gfx::Surface shot = forms::Render(board);
  EXPECT_EQ(shot.Pixel(bar.Left + 2, bar.Top + 2), kRed);
  // The technician's last status names the order: class 13, also over the error.
  auto status = std::make_shared<UserStatus>();
  status->SetStatusCode("ONS");
  status->SetStartTime("09:00");
  status->SetReference(wo1->SMSID() + "-" + wo1->WorkOrderID());
  board.Rows()[0].Tech->UserStatuses()->Add(status);
  board.Invalidate();
  shot = forms::Render(board);
  EXPECT_EQ(shot.Pixel(bar.Left + 2, bar.Top + 2), colors.GetDisplayColor(13));
  // Not for an order already completed.
  wo1->SetJOBSTATUS("CP");
  board.Invalidate();
  shot = forms::Render(board);
  EXPECT_NE(shot.Pixel(bar.Left + 2, bar.Top + 2), colors.GetDisplayColor(13));
}

TEST_F(GanttPainterTest, ABarOnTopOfOthersShowsHowManyItCovers) {
  // WO-2 moved onto WO-1 (10:00, both on the first lane): it is later in the sort order, so
  // it lies on top, framed twice, and counts the one bar it covers at its left.
  const auto wo1 = Wo(0, "WO-1"), wo2 = Wo(0, "WO-2");
  wo2->SetStartMin(600);
  gfx::Surface shot = forms::Render(board);
  const GanttGeometry g = board.Geometry();
  const gfx::Rect top = g.BarBox(0, *wo2), under = g.BarBox(0, *wo1);
  EXPECT_EQ(shot.Pixel(top.Left + 1, top.Top + 5), kBlack);  // the inner frame
  EXPECT_NE(shot.Pixel(under.Left + 1, under.Top + 5), kBlack);
  const gfx::Color text = colors.GetDisplayColor(wo2->DisplayClass()) == kBlack ? kWhite : kBlack;
  const gfx::Rect countArea{top.Left + 3, top.Top + 2, top.Left + 9, top.Bottom - 2};
  EXPECT_GT(Count(shot, countArea, text), 3);
  EXPECT_NE(std::find(measured.begin(), measured.end(), "1"), measured.end());
  // A label that does not fit leaves the count its place in the bar's own span.
  wide.insert("UPG");
  measured.clear();
  board.Invalidate();
  shot = forms::Render(board);
  EXPECT_GT(Count(shot, countArea, text), 3);
  EXPECT_EQ(Count(shot, {top.Left + 12, top.Top + 2, top.Right - 2, top.Bottom - 2}, text), 0);  // no label
  EXPECT_NE(std::find(measured.begin(), measured.end(), "1"), measured.end());
}

TEST_F(GanttPainterTest, SmartGapsAndTheStatusBand) {
  std::shared_ptr<QorWebData> none;
  board.InitGantSched(fsrs, none, 1, true);
  board.SetFSRDisplay(0);
  board.SetStartMinute(480);
  board.SetCurrentMinute(660);
  auto amara = board.Rows()[0].Tech;
  amara->SmartGaps()->Add(630, 660, 12.5, 20.1, 30, nullptr, nullptr);  // between WO-1 and WO-2: 60 pixels
  amara->SmartGaps()->Add(700, 715, 3, 0, 15, nullptr, nullptr); // under WO-2's end: covered there
  for (auto [code, start, available] : {std::tuple{"AVL", "08:00", true}, std::tuple{"ENR", "09:00", true},
                                        std::tuple{"OF", "10:00", true}, std::tuple{"ONS", "10:30", false},
                                        std::tuple{"ENR", "11:30", true}}) {
    auto s = std::make_shared<UserStatus>();
    s->SetStatusCode(code);
    s->SetStartTime(start);
    s->SetAvailableFlag(available);
    amara->UserStatuses()->Add(s);
  }
  measured.clear();
  const gfx::Surface shot = forms::Render(board);
  const GanttGeometry g = board.Geometry();
  // The gap on its lane, class 8 framed black; its long label is too wide, the short fits.
  const gfx::Rect gaps = g.LaneRect(0, Lane::Gaps);
  EXPECT_EQ(shot.Pixel(g.MinuteX(632), gaps.Top + 2), colors.GetDisplayColor(8));
  EXPECT_EQ(shot.Pixel(g.MinuteX(632), gaps.Top), kBlack);
  EXPECT_NE(shot.Pixel(g.MinuteX(632), gaps.Top - 1), colors.GetDisplayColor(8));
  EXPECT_GT(CountDark(shot, {g.MinuteX(630) + 1, gaps.Top + 1, g.MinuteX(660) - 1, gaps.Bottom - 1}), 10);
  auto at = [&](const std::string& t) { return std::find(measured.begin(), measured.end(), t) - measured.begin(); };
  EXPECT_LT(at("12.5 mi (20.1 km)"), at("12.5 mi"));
  EXPECT_LT(at("12.5 mi"), static_cast<long>(measured.size()));
  EXPECT_LT(at("N/A"), static_cast<long>(measured.size()));  // no kilometres
  // The band: each status up to a minute past the next one's start, "OF" drawing nothing,
  // the last one started up to now; a status after now is passed over.
  const gfx::Rect band = g.LaneRect(0, Lane::Status);
  const int y = band.Top + 2;
  EXPECT_EQ(shot.Pixel(g.MinuteX(500), y), colors.GetDisplayColor(1));  // AVL
  EXPECT_EQ(shot.Pixel(g.MinuteX(540) + 1, y), colors.GetDisplayColor(1));  // AVL to 09:01
  EXPECT_EQ(shot.Pixel(g.MinuteX(590), y), colors.GetDisplayColor(1));  // ENR
  EXPECT_EQ(shot.Pixel(g.MinuteX(615), y), kPast);  // off
  EXPECT_EQ(shot.Pixel(g.MinuteX(645), y), colors.GetDisplayColor(9));  // ONS
  EXPECT_EQ(shot.Pixel(g.MinuteX(660) - 1, y), kBlack);  // its frame at the current minute
  EXPECT_EQ(shot.Pixel(g.MinuteX(665), y), kWhite);

  // In mode 2 the band lies across the middle of the 30-pixel row; no gaps or bars.
  board.SetFSRDisplay(2);
  const gfx::Surface two = forms::Render(board);
  const GanttGeometry g2 = board.Geometry();
  EXPECT_EQ(two.Pixel(g2.MinuteX(500), g2.RowTop(0) + 7), kPast);
  EXPECT_EQ(two.Pixel(g2.MinuteX(500), g2.RowTop(0) + 8), kBlack);  // its frame, 8 to 20
  EXPECT_EQ(two.Pixel(g2.MinuteX(500), g2.RowTop(0) + 10), colors.GetDisplayColor(1));
  EXPECT_EQ(two.Pixel(g2.MinuteX(500), g2.RowTop(0) + 19), kBlack);
  EXPECT_EQ(two.Pixel(g2.MinuteX(500), g2.RowTop(0) + 20), kPast);
  EXPECT_EQ(two.Pixel(g2.MinuteX(585), g2.RowTop(0) + 6), kPast);  // no WO-1 bar
  EXPECT_EQ(two.Pixel(g2.MinuteX(645), g2.RowTop(0) + 6), kPast);  // no gap
}

TEST_F(GanttPainterTest, PoolRowsShowTheSlotAndTheDurationBox) {
  const RouteEntityRef order = pool_board.Rows()[1].Entity;
  pool_board.SetMinDispJobDuration(45);  // the 30-minute order's box is 45 minutes wide
  pool_board.SetStartMinute(500);        // the slot (08:00 to 12:00) ends on the chart
  auto selected = std::make_shared<WorkOrders>();
  selected->Add(std::dynamic_pointer_cast<Workorder>(order));
  pool_board.SetSelectedWOs(selected);
  const gfx::Surface shot = forms::Render(pool_board);
  const GanttGeometry g = pool_board.Geometry();
  const gfx::Rect slot = g.BarBox(1, *order), box = g.PoolBox(1, *order);
  EXPECT_EQ(slot, (gfx::Rect{g.MinuteX(480), g.RowTop(1) + 7, g.MinuteX(720), g.RowTop(1) + 19}));
  EXPECT_EQ(box, (gfx::Rect{g.ChartLeft() + 10, g.RowTop(1) + 3, g.ChartLeft() + 100, g.RowTop(1) + 23}));
  const gfx::Color fill = colors.GetDisplayColor(order->DisplayClass());
  EXPECT_EQ(shot.Pixel(box.Left + 2, box.Top + 2), fill);
  EXPECT_EQ(shot.Pixel(box.Left, box.Top + 2), kRed);  // selected
  EXPECT_EQ(shot.Pixel(slot.Right - 1, slot.Top + 2), kBlack);  // the slot keeps black
  EXPECT_EQ(shot.Pixel(slot.Right - 3, slot.Top + 2), fill);
  EXPECT_EQ(shot.Pixel(g.ChartLeft() + 2, box.Top + 2), kWhite);
  EXPECT_EQ(shot.Pixel(box.Left + 2, g.RowTop(0) + 2), kWhite);  // between the rows
  // The label is the display codes, in the box when it fits, left out when not.
  EXPECT_NE(std::find(measured.begin(), measured.end(), "REP "), measured.end());
  const gfx::Color text = fill == kBlack ? kWhite : kBlack;
  EXPECT_GT(Count(shot, {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, text), 5);
  wide.insert("REP ");
  pool_board.Invalidate();
  const gfx::Surface none = forms::Render(pool_board);
  EXPECT_EQ(Count(none, {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, text), 0);
}

TEST_F(GanttPainterTest, TraceLinesGoOnlyToAnOpenTraceLog) {
  const auto file = std::filesystem::path(testing::TempDir()) / ("gantt-trace-" + std::to_string(getpid()) + ".log");
  std::filesystem::remove(file);
  kit::TraceLog log("unused");
  log.SetPath(file.string());
  board.SetTrace(&log);
  forms::Render(board);
  EXPECT_FALSE(std::filesystem::exists(file));  // the log is off
  log.SetEnabled(true);
  board.Invalidate();
  forms::Render(board);
  const std::string text = TextFile::ReadAllText(file.string());
  EXPECT_NE(text.find("GantScheds|DrawGant - Starting"), std::string::npos);
  EXPECT_NE(text.find("DrawGant|Starting Gantt Entity display for Okafor Amara, LoginID = amara"), std::string::npos);
  EXPECT_NE(text.find("DrawGant| Skip Depot and going to end"), std::string::npos);
  EXPECT_NE(text.find("GantScheds|DrawGant - Ending Gant Entity Display for jonas"), std::string::npos);
  board.SetTrace(nullptr);
  std::filesystem::remove(file);
}

TEST_F(GanttPainterTest, BadInputIsDrawnClippedAndThePaintGoesOn) {
  // An order ending before it starts, one far outside the day: the rows still draw through
  // to the next technician's bar.
  const auto wo1 = Wo(0, "WO-1"), wo2 = Wo(0, "WO-2");
  wo1->SetStartMin(-5000);
  wo2->SetStartMin(1 << 30);
  wo2->SetTravelMin(1 << 30);
  const gfx::Surface shot = forms::Render(board);
  const GanttGeometry g = board.Geometry();
  const auto wo3 = Wo(1, "WO-3");
  const gfx::Rect bar3 = g.BarBox(1, *wo3);
  EXPECT_EQ(shot.Pixel(bar3.Left + 2, bar3.Top + 2), colors.GetDisplayColor(wo3->DisplayClass()));
  EXPECT_TRUE(g.BarRect(0, *wo1).IsEmpty());
  EXPECT_TRUE(g.BarRect(0, *wo2).IsEmpty());
  // Hidden, the chart is left empty.
  board.SetHideGantt(true);
  const gfx::Surface hidden = forms::Render(board);
  EXPECT_EQ(hidden.Pixel(bar3.Left + 2, bar3.Top + 2), gfx::TranslateColor(board.BackColor()));
}

// Pixels of the chart that differ between two pictures of the board.
int Differences(const gfx::Surface& a, const gfx::Surface& b, const GanttGeometry& g) {
  int n = 0;
  for (int y = g.ChartTop(); y < g.Height(); ++y)
    for (int x = g.ChartLeft(); x < g.Width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  return n;
}

TEST_F(GanttPainterTest, AMovePaintsOnlyWhatCameIntoViewAndAChangeOnlyItsRows) {
  for (int i = 3; i <= 6; ++i) {
    auto t = MakeTech(i, "t" + std::to_string(i), "T", std::to_string(i));
    BuildRoute(*t, {Job(std::to_string(10 + i), "REP", 480 + 20 * i, 40)});
    fsrs->Add(t);
  }
  board.InitGantSched(fsrs);
  board.SetCurrentMinute(500);
  board.SetStartMinute(420);
  forms::Render(board);
  GanttGeometry g = board.Geometry();
  const gfx::Rect chart{g.ChartLeft(), g.ChartTop(), g.ChartRight(), g.Height()};
  ASSERT_EQ(board.LastChartStrips(), std::vector<gfx::Rect>{chart});
  // Each move paints the strip that came in (and the parts against the chart's edges: the
  // off-duty lanes, the bars cut at an edge), and looks as a whole paint does. From 08:50
  // WO-1 is cut at the left edge, from 09:10 too, its label in the part shown.
  struct Move {
    int32_t start;
    gfx::Rect strip;
  };
  const Move moves[] = {{450, {chart.Right - 60, chart.Top, chart.Right, chart.Bottom}},
                        {440, {chart.Left, chart.Top, chart.Left + 20, chart.Bottom}},
                        {530, {chart.Right - 180, chart.Top, chart.Right, chart.Bottom}},
                        {550, {chart.Right - 40, chart.Top, chart.Right, chart.Bottom}},
                        {570, {chart.Right - 40, chart.Top, chart.Right, chart.Bottom}}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.start);
    board.SetStartMinute(m.start);
    const gfx::Surface moved = forms::Render(board);
    ASSERT_FALSE(board.LastChartStrips().empty());
    EXPECT_EQ(board.LastChartStrips()[0], m.strip);
    for (const gfx::Rect& r : board.LastChartStrips()) EXPECT_LT(r.Width() * r.Height(), chart.Width() * chart.Height());
    board.Redraw();
    const gfx::Surface whole = forms::Render(board);
    EXPECT_EQ(board.LastChartStrips(), std::vector<gfx::Rect>{chart});
    EXPECT_EQ(Differences(moved, whole, board.Geometry()), 0);
  }
  // The pool board moves too: its slot bars with the day, its duration boxes drawn again.
  pool_board.SetCurrentMinute(500);
  forms::Render(pool_board);
  for (int32_t start : {500, 470}) {
    SCOPED_TRACE(start);
    pool_board.SetStartMinute(start);
    const gfx::Surface moved = forms::Render(pool_board);
    const GanttGeometry pg = pool_board.Geometry();
    ASSERT_FALSE(pool_board.LastChartStrips().empty());
    EXPECT_LT(pool_board.LastChartStrips()[0].Width(), pg.Width() - pg.ChartLeft());
    pool_board.Redraw();
    EXPECT_EQ(Differences(moved, forms::Render(pool_board), pg), 0);
  }
  // Scrolled down by a row: the row that came in at the bottom only.
  board.SetFirstDisplayedFSR(board.Rows()[1].Tech);
  const gfx::Surface scrolled = forms::Render(board);
  g = board.Geometry();
  const gfx::Rect bottom{chart.Left, chart.Bottom - g.RowHeight(), chart.Right, chart.Bottom};
  EXPECT_EQ(board.LastChartStrips(), std::vector<gfx::Rect>{bottom});
  board.Redraw();
  EXPECT_EQ(Differences(scrolled, forms::Render(board), g), 0);

  // A change of one technician's route repaints that row alone, where the host repaints.
  host.Show();
  gfx::Surface part = forms::Render(host);
  host.TakeDamage();
  const auto wo3 = Wo(1, "WO-3");
  wo3->SetError(true);
  board.RedrawFSR(board.Rows()[1].Tech);
  const gfx::Rect damage = host.TakeDamage();
  const gfx::Rect row{chart.Left, g.RowTop(1), chart.Right, g.RowTop(1) + g.RowHeight()};
  EXPECT_EQ(damage, row.Offset(forms::InputRouter::OriginX(board), forms::InputRouter::OriginY(board))
                        .Intersect({0, 0, host.PixelWidth(), host.PixelHeight()}));
  gfx::DeviceContext dc(part);
  forms::Render(host, dc, damage);
  EXPECT_EQ(board.LastChartStrips(), std::vector<gfx::Rect>{row});
  const gfx::Rect bar = g.BarBox(1, *wo3);
  EXPECT_EQ(part.Pixel(forms::InputRouter::OriginX(board) + bar.Left + 2, forms::InputRouter::OriginY(board) + bar.Top + 2), kRed);
}

TEST_F(GanttPainterTest, TheContrastColourFollowsTheMeanOfTheComponents) {
  gfx::Surface s(4, 4, kWhite);
  gfx::DeviceContext dc(s);
  struct Case {
    gfx::Color fill, text;
  };
  const Case cases[] = {{gfx::RGB(128, 128, 128), kBlack}, {gfx::RGB(1, 254, 128), kWhite},
                        {gfx::RGB(0, 0, 0), kWhite},       {gfx::RGB(255, 255, 0), kBlack},
                        {gfx::vbButtonFace, kBlack},        {gfx::vbButtonText, kWhite}};
  for (const Case& c : cases) {
    GanttPainter::SetContrastTextColor(c.fill, dc);
    EXPECT_EQ(dc.SetTextColor(0), c.text) << std::hex << c.fill;
  }
}

// The sample day at two zoom levels, as a dispatcher sees it, kept under the build tree:
// every bar on the chart is framed where the geometry puts it.
TEST_F(GanttPainterTest, SnapshotsOfTheSampleDayAtTwoZoomLevels) {
  SampleDay day;
  host.Move(0, 0, 1280 * 15, 720 * 15);
  board.Move(0, 0, 1280 * 15, 720 * 15);
  board.SetTextMeasure({});
  board.SetXlat(day.xlat);
  board.InitGantSched(day.fsrs);
  board.InitGantSched(day.fsrs);
  board.WorkDate = "2025-03-18";
  board.SetCurrentMinute(630);
  for (int zoom : {3, 8}) {
    SCOPED_TRACE(zoom);
    board.SetTwipsPerMinute(zoom * 15000.0F / 1440);
    board.SetStartMinute(zoom == 3 ? 420 : 540);
    host.Show();
    const gfx::Surface shot = forms::Render(board);
    const std::string dir = std::getenv("QOR_KEEP_SNAPSHOTS") ? std::getenv("QOR_KEEP_SNAPSHOTS") : QOR_OUTPUT;
    forms::Snapshot(board, dir + "/GanttDay-zoom" + std::to_string(zoom) + ".png");
    const GanttGeometry g = board.Geometry();
    int framed = 0;
    for (int row = g.FirstShownRow(); row <= g.LastShownRow(); ++row)
      g.ForEachBar(row, [&](const RouteEntityRef&, const gfx::Rect& r) {
        if (r.IsEmpty() || r.Left == g.ChartLeft() || r.Bottom > g.Height()) return;
        const gfx::Color c = shot.Pixel(r.Left, r.Bottom - 1);
        ++framed;
        EXPECT_TRUE(c == kBlack || c == kRed) << row << " at " << r.Left;
      });
    EXPECT_GT(framed, 20);
  }
}

}  // namespace
}  // namespace qor::stavelin::test
