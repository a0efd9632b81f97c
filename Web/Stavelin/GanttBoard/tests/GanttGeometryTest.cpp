#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/Snapshot.h"
#include "Platform/Gfx/Surface.h"
#include "Web/Stavelin/GanttBoard/GanttGeometry.h"
#include "Web/Stavelin/GanttBoard/tests/GanttTesting.h"

namespace qor::stavelin::test {
namespace {

using Part = GanttGeometry::BarPart;

class GanttGeometryTest : public GanttDayTest {
 protected:
  // At two pixels a minute the charts show 08:00 to 11:44, WO-2 running past the right.
  void SetUp() override {
    GanttDayTest::SetUp();
    FillBoards();
    for (GantScheds* b : {&board, &pool_board}) b->SetTwipsPerMinute(30);
  }
  // The middle of a technician row's first lane, where its planned bars stand.
  int Middle(const GanttGeometry& g, int row) const {
    const gfx::Rect lane = g.LaneRect(row, GanttGeometry::Lane::First);
    return (lane.Top + lane.Bottom) / 2;
  }
  // The work order id of a hit's entity ("" for none).
  static std::string IdOf(const GanttGeometry::Hit& hit) {
    auto wo = std::dynamic_pointer_cast<Workorder>(hit.Entity);
    return wo ? wo->WorkOrderID() : std::string();
  }
};

TEST_F(GanttGeometryTest, MinutesAndXGoBothWays) {
  // Two pixels a minute, the board's first scale (about 3.5) and five: every minute the chart
  // shows has an x of its own that reads back as that minute.
  for (float twips : {30.0F, 5000.0F / 96.0F, 75.0F}) {
    SCOPED_TRACE(twips);
    board.SetTwipsPerMinute(twips);
    const GanttGeometry g = board.Geometry();
    EXPECT_EQ(g.MinuteX(480), g.ChartLeft());
    EXPECT_EQ(g.MinuteX(540) - g.ChartLeft(), static_cast<int>(60 * twips / 15));
    EXPECT_LT(g.MinuteX(g.LastMinute()), g.ChartRight());
    EXPECT_GE(g.MinuteX(g.LastMinute() + 1), g.ChartRight());
    int last = g.MinuteX(479);
    for (int32_t m = 480; m <= g.LastMinute(); ++m) {
      ASSERT_GT(g.MinuteX(m), last) << m;
      last = g.MinuteX(m);
      ASSERT_EQ(g.MinuteAt(g.MinuteX(m)), m);
    }
  }
  const GanttGeometry g = board.Geometry();
  EXPECT_EQ(g.ChartLeft(), g.ListWidth() + GanttGeometry::SplitterWidth);
  EXPECT_EQ(g.ListWidth(), static_cast<int>(board.PixelWidth() * board.StretchRatio()));

  // The geometry follows the board: a later start, a wider list.
  board.SetStartMinute(540);
  board.SetStretchRatio(0.5F);
  const GanttGeometry later = board.Geometry();
  EXPECT_EQ(later.MinuteX(540), later.ChartLeft());
  EXPECT_EQ(later.ListWidth(), board.PixelWidth() / 2);
  // The list is its share of the width or MinWidth, whichever is wider, a narrow MinWidth too.
  const int share = static_cast<int>(board.PixelWidth() * 0.05F);
  const struct {
    float ratio, minWidth;
    int list;  // pixels
  } widths[] = {
      {0, 0, 0},        {0, 15, 1},     {0, 450, 30},  {0, 885, 59}, {0, 900, 60},
      {0.05F, 0, share}, {0.05F, static_cast<float>(share + 10) * 15, share + 10},
  };
  for (const auto& w : widths) {
    board.SetMinWidth(w.minWidth);  // stored; the ratio's setting lays the board out
    board.SetStretchRatio(w.ratio);
    const GanttGeometry g = board.Geometry();
    EXPECT_EQ(g.ListWidth(), w.list) << w.ratio << " " << w.minWidth;
    EXPECT_EQ(g.ChartLeft(), w.list + GanttGeometry::SplitterWidth);
    EXPECT_FLOAT_EQ(board.grFSR.Width(), static_cast<float>(w.list * 15)) << w.ratio << " " << w.minWidth;
  }  // A list of no width: the board still draws, the splitter at its left edge.
  board.SetMinWidth(0);
  board.SetStretchRatio(0);
  const gfx::Surface drawn = forms::Render(board);
  EXPECT_EQ(drawn.Width(), board.PixelWidth());
  EXPECT_EQ(board.Geometry().ChartLeft(), GanttGeometry::SplitterWidth);
}

TEST_F(GanttGeometryTest, RowsStackBelowTheInformationLine) {
  const GanttGeometry g = board.Geometry();
  EXPECT_EQ(g.RowTop(0), g.ChartTop());
  EXPECT_EQ(g.RowTop(1), g.ChartTop() + g.RowHeight());
  EXPECT_EQ(g.RowAt(g.ChartTop() - 1), -1);  // the information line
  EXPECT_EQ(g.RowAt(g.RowTop(1) - 1), 0);
  EXPECT_EQ(g.RowAt(g.RowTop(1)), 1);
  EXPECT_EQ(g.RowAt(g.RowTop(2)), -1);  // below the last row
  EXPECT_LT(pool_board.Geometry().RowHeight(), g.RowHeight());
  // Scrolled to the second technician, the first row lies above the chart.
  board.SetFirstDisplayedFSR(board.Rows()[1].Tech);
  const GanttGeometry scrolled = board.Geometry();
  EXPECT_EQ(scrolled.RowAt(scrolled.ChartTop()), 1);
  EXPECT_EQ(scrolled.RowTop(0), scrolled.ChartTop() - scrolled.RowHeight());
}

TEST_F(GanttGeometryTest, BarsStandOverTheirMinutes) {
  const RouteEntityRef first = Order(0, "WO-1"), second = Order(0, "WO-2");
  ASSERT_TRUE(first && second);
  GanttGeometry g = board.Geometry();
  const gfx::Rect bar = g.BarRect(0, *first);
  EXPECT_EQ(bar.Left, g.MinuteX(540));
  EXPECT_EQ(bar.Right, g.MinuteX(630));
  EXPECT_GT(bar.Top, g.RowTop(0));
  EXPECT_LT(bar.Bottom, g.RowTop(1));
  EXPECT_TRUE(bar.Contains(bar.Left, Middle(g, 0)));
  // A pool order stands over its slot (08:00 to 12:00), longer than its 30 minutes.
  const GanttGeometry pg = pool_board.Geometry();
  const gfx::Rect slot = pg.BarRect(0, *pool_board.Rows()[0].Entity);
  EXPECT_EQ(slot.Left, pg.MinuteX(480));
  EXPECT_EQ(slot.Right, std::min(pg.MinuteX(720), pg.ChartRight()));  // cut where the scroll bar stands

  // A short job is drawn at least MinDispJobDuration long.
  board.SetMinDispJobDuration(120);
  EXPECT_EQ(board.Geometry().BarRect(0, *second).Right, std::min(g.MinuteX(660 + 120), g.ChartRight()));
  board.SetMinDispJobDuration(0);

  // Travel is a band before the bar on its lane, and no part of it: it ends a minute past the
  // start, where the bar begins.
  second->SetTravelMin(30);
  g = board.Geometry();
  const gfx::Rect travel = g.TravelRect(0, *second), lane = g.LaneRect(0, GanttGeometry::Lane::First);
  EXPECT_EQ(travel, (gfx::Rect{g.MinuteX(631), lane.Top, g.MinuteX(661), lane.Bottom}));
  EXPECT_EQ(g.BarRect(0, *second).Left, g.MinuteX(661));
  EXPECT_EQ(g.At(g.MinuteX(645), Middle(g, 0)).Entity, nullptr);
  EXPECT_TRUE(g.TravelRect(0, *first).IsEmpty());

  // From 10:00 the first bar is cut at the chart's edge and has no left end; from 12:00 it is
  // off the chart.
  board.SetStartMinute(600);
  g = board.Geometry();
  EXPECT_EQ(g.BarRect(0, *first).Left, g.ChartLeft());
  EXPECT_EQ(g.At(g.ChartLeft(), Middle(g, 0)).Part, Part::Body);
  board.SetStartMinute(720);
  EXPECT_TRUE(board.Geometry().BarRect(0, *first).IsEmpty());
}

TEST_F(GanttGeometryTest, PointsAgainstTheBarsOfTheDay) {
  const GanttGeometry g = board.Geometry();
  enum class Height { Middle, AboveTheBar };
  struct Case {
    int row;
    int32_t minute;
    Height height;
    const char* order;
    Part part;
  };
  const Case cases[] = {
      {0, 540, Height::Middle, "WO-1", Part::LeftEdge},
      {0, 541, Height::Middle, "WO-1", Part::LeftEdge},
      {0, 542, Height::Middle, "WO-1", Part::Body},
      {0, 585, Height::Middle, "WO-1", Part::Body},
      {0, 629, Height::Middle, "WO-1", Part::RightEdge},
      {0, 630, Height::Middle, "WO-1", Part::RightEdge},  // both ends count: its end minute's pixel
      {0, 631, Height::Middle, "", Part::None},
      {0, 645, Height::Middle, "", Part::None},
      {0, 660, Height::Middle, "WO-2", Part::LeftEdge},
      {0, 700, Height::Middle, "WO-2", Part::Body},
      {0, 704, Height::Middle, "WO-2", Part::RightEdge},  // its end lies a pixel past the board
      {0, 585, Height::AboveTheBar, "", Part::None},
      {1, 585, Height::Middle, "", Part::None},  // Jonas starts at 10:00
      {1, 630, Height::Middle, "WO-3", Part::Body},
      {1, 659, Height::Middle, "WO-3", Part::RightEdge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " at " + std::to_string(c.minute));
    const int y = c.height == Height::Middle ? Middle(g, c.row) : g.RowTop(c.row) + 1;
    const GanttGeometry::Hit hit = g.At(g.MinuteX(c.minute), y);
    EXPECT_EQ(hit.Row, c.row);
    EXPECT_EQ(hit.Minute, c.minute);
    EXPECT_EQ(IdOf(hit), c.order);
    EXPECT_EQ(hit.Part, c.part);
  }
  // The list has rows but no minutes; the information line minutes but no row.
  const GanttGeometry::Hit list = g.At(g.ListWidth() / 2, Middle(g, 1));
  EXPECT_EQ(list.Row, 1);
  EXPECT_FALSE(list.Minute.has_value());
  EXPECT_EQ(list.Entity, nullptr);
  const GanttGeometry::Hit info = g.At(g.MinuteX(540), g.ChartTop() - 1);
  EXPECT_EQ(info.Row, -1);
  EXPECT_EQ(info.Minute, 540);
  EXPECT_EQ(info.Entity, nullptr);
  EXPECT_EQ(g.At(-1, Middle(g, 0)).Row, -1);
  EXPECT_EQ(g.At(g.Width(), Middle(g, 0)).Minute, std::nullopt);

  // The pool board: each row one bar over the slot.
  const GanttGeometry pg = pool_board.Geometry();
  for (int row = 0; row < 3; ++row) {
    const GanttGeometry::Hit hit = pg.At(pg.MinuteX(600), pg.RowTop(row) + pg.RowHeight() / 2);
    EXPECT_EQ(hit.Row, row);
    EXPECT_EQ(hit.Entity, pool_board.Rows()[row].Entity);
    EXPECT_EQ(hit.Part, Part::Body);
  }
}

TEST_F(GanttGeometryTest, TheBarDrawnLastIsTheOneHit) {
  // WO-2 moved onto WO-1 (10:00): the later bar in route order lies on top where they overlap.
  const RouteEntityRef first = Order(0, "WO-1"), second = Order(0, "WO-2");
  second->SetStartMin(600);
  const GanttGeometry g = board.Geometry();
  std::vector<RouteEntityRef> order;
  g.ForEachBar(0, [&](const RouteEntityRef& e, const gfx::Rect&) { order.push_back(e); });
  ASSERT_EQ(order, (std::vector<RouteEntityRef>{first, second}));
  EXPECT_EQ(g.At(g.MinuteX(620), Middle(g, 0)).Entity, second);
  EXPECT_EQ(g.At(g.MinuteX(580), Middle(g, 0)).Entity, first);
}

}  // namespace
}  // namespace qor::stavelin::test
