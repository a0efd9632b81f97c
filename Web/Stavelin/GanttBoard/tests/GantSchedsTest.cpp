#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/PropertyBag.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Font.h"
#include "Platform/Gfx/Surface.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/ScrollSide.h"
#include "Web/Stavelin/GanttBoard/TimeLine.h"
#include "Web/Stavelin/GanttBoard/tests/GanttTesting.h"
#include "Web/Stavelin/Model/WorkOrders.h"

namespace qor::stavelin::test {
namespace {

class GantSchedsTest : public GanttDayTest {};

TEST_F(GantSchedsTest, StoredPropertiesKeepTheFontAndSkipBadValues) {
  forms::AmbientProperties ambient;
  ambient.Font = gfx::Font("Tahoma", 9);
  GantScheds saved(host, "saved"), loaded(host, "loaded");
  saved.SetAmbient(ambient);
  loaded.SetAmbient(ambient);
  // A new board: everything 0 and off, the host's font; nothing differs from the defaults.
  saved.InitNew();
  EXPECT_EQ(saved.BackColor(), forms::OleColor{0});
  EXPECT_FALSE(saved.Enabled());
  EXPECT_EQ(saved.Font(), ambient.Font);
  EXPECT_EQ(saved.Save().ToText(), "");
  // The font's setter reports the change, and the font is stored with the others.
  const gfx::Font bold("Arial", 12, true);
  saved.SetFont(bold);
  EXPECT_EQ(saved.ChangedProperties().back(), "Font");
  saved.SetBackColor(0xFF);
  saved.SetEnabled(true);
  saved.SetBackStyle(1);
  loaded.Load(saved.Save());
  EXPECT_EQ(loaded.Font(), bold);
  EXPECT_EQ(loaded.BackColor(), forms::OleColor{0xFF});
  EXPECT_TRUE(loaded.Enabled());
  EXPECT_EQ(loaded.BackStyle(), 1);
  // A stored value that does not read is skipped; the others are still read.
  forms::PropertyBag bad;
  bad.WriteProperty("BackColor", Variant("junk"), 0);
  bad.WriteProperty("Font", Variant("Arial"), 0);
  bad.WriteProperty("BorderStyle", Variant(int16_t{2}), 0);
  loaded.Load(bad);
  EXPECT_EQ(loaded.BackColor(), forms::OleColor{0xFF});
  EXPECT_EQ(loaded.Font(), bold);
  EXPECT_FALSE(loaded.Enabled());
  EXPECT_EQ(loaded.BackStyle(), 0);
  EXPECT_EQ(loaded.BorderStyle(), 2);
}

TEST_F(GantSchedsTest, TechnicianRowsFollowTheListAndPoolRowsTheSortList) {
  auto config = std::make_shared<QorWebData>();
  board.InitGantSched(fsrs, config, 1);
  ASSERT_EQ(board.Rows().size(), 2U);
  EXPECT_TRUE(board.TechBoard());
  EXPECT_EQ(board.Rows()[0].Tech->LoginID(), "amara");
  EXPECT_EQ(board.Rows()[1].Tech->LoginID(), "jonas");
  ASSERT_NE(board.ConfigTable, nullptr);
  EXPECT_EQ(board.ConfigTable->Name(), "GantSchedConfig");
  board.SetSelectedFSR(board.Rows()[1].Tech);
  board.SetFirstDisplayedFSR(board.Rows()[1].Tech);
  EXPECT_EQ(board.FirstDisplayedFSR()->LoginID(), "jonas");

  // The pool rows are the sort list's entities in its order.
  auto last = pool->SortLast();
  pool->SortToFront(last);
  std::shared_ptr<QorWebData> none;
  pool_board.InitGantUNA(pool, none, 2);
  ASSERT_EQ(pool_board.Rows().size(), 3U);
  EXPECT_FALSE(pool_board.TechBoard());
  EXPECT_EQ(pool_board.Rows()[0].Entity, last);
  auto second = std::dynamic_pointer_cast<Workorder>(pool_board.Rows()[1].Entity);
  pool_board.SetFirstDisplayedWO(second);
  EXPECT_EQ(pool_board.FirstDisplayedWO(), second);
  EXPECT_EQ(pool_board.FirstDisplayedFSR(), nullptr);

  // None as the only argument empties the rows; a stretch outside 0..1 is ignored.
  std::shared_ptr<FSRList> noList;
  board.InitGantSched(noList);
  EXPECT_TRUE(board.Rows().empty());
  EXPECT_EQ(board.SelectedFSR(), nullptr);
  EXPECT_EQ(board.SelectedWOs()->Count(), 0);
  board.SetStretchRatio(1.5F);
  EXPECT_FLOAT_EQ(board.StretchRatio(), 0.2F);
}

TEST_F(GantSchedsTest, TheBoardsDrawNamesAndBarsByTime) {
  FillBoards();
  board.WorkDate = "2025-03-18";
  for (GantScheds* b : {&board, &pool_board}) b->SetCurrentMinute(600);
  const gfx::Surface shot = forms::Render(board);
  if (const char* keep = std::getenv("QOR_KEEP_SNAPSHOTS")) forms::Snapshot(host, std::string(keep) + "/GantScheds.png");
  const GanttGeometry g = board.Geometry();
  // Where amara's first bar (09:00 to 10:30) stands: right of the list, on her first lane.
  const gfx::Rect lane = g.LaneRect(0, GanttGeometry::Lane::First);
  const int rowY = (lane.Top + lane.Bottom) / 2;
  const gfx::Color grey = gfx::RGB(192, 192, 192), white = gfx::RGB(255, 255, 255), black = gfx::RGB(0, 0, 0);
  EXPECT_NE(shot.Pixel(g.MinuteX(540 + 45), rowY), white);
  EXPECT_NE(shot.Pixel(g.MinuteX(540 + 45), rowY), grey);
  // Above her lanes the day's past is grey up to the current minute and its future white.
  EXPECT_EQ(shot.Pixel(g.MinuteX(510), g.RowTop(0) + 1), grey);
  EXPECT_EQ(shot.Pixel(g.MinuteX(600) - 1, g.RowTop(0) + 1), grey);
  EXPECT_EQ(shot.Pixel(g.MinuteX(600), g.RowTop(0) + 1), white);
  // At two pixels a minute the morning's bars are all on the chart: each is drawn where the
  // geometry puts it, framed black, and a point in it hits it.
  board.SetCurrentMinute(-1);
  board.SetTwipsPerMinute(30);
  const gfx::Surface wide = forms::Render(board);
  const GanttGeometry all = board.Geometry();
  int bars = 0;
  for (int row = 0; row < static_cast<int>(board.Rows().size()); ++row) {
    all.ForEachBar(row, [&](const RouteEntityRef& e, const gfx::Rect& r) {
      SCOPED_TRACE(e->ShortDesc());
      ++bars;
      ASSERT_FALSE(r.IsEmpty());
      const int x = (r.Left + std::min(r.Right, all.Width())) / 2, y = r.Top + 1;
      EXPECT_EQ(wide.Pixel(r.Left, y), black);  // the bar's frame
      EXPECT_NE(wide.Pixel(r.Left - 1, y), black);
      EXPECT_NE(wide.Pixel(x, y), white);
      EXPECT_NE(wide.Pixel(x, y), wide.Pixel(r.Left - 1, y));
      EXPECT_EQ(all.At(x, y).Entity, e);
    });
  }
  EXPECT_EQ(bars, 3);
}

// A control's repaint is only Repaint: the base has no Refresh that a call through a Control&
// could reach instead of a board's.
template <class C>
concept HasRefresh = requires(C& c) { c.Refresh(); };
static_assert(!HasRefresh<forms::Control> && HasRefresh<GantScheds>);

TEST_F(GantSchedsTest, RefreshRebuildsTheRowsWhereRepaintOnlyPaints) {
  board.InitGantSched(fsrs);
  board.SetFirstDisplayedFSR(board.Rows()[1].Tech);
  fsrs->Add(MakeTech(3, "sofia", "Sofia", "Quist"));
  host.Show();
  const int repaints = board.RepaintCount();
  board.Repaint();
  EXPECT_EQ(board.RepaintCount(), repaints + 1);
  EXPECT_EQ(board.Rows().size(), 2U);
  board.Refresh();
  ASSERT_EQ(board.Rows().size(), 3U);
  EXPECT_EQ(board.Rows()[2].Tech->LoginID(), "sofia");
  EXPECT_EQ(board.FirstDisplayedFSR()->LoginID(), "jonas");  // the first row shown stays
}

}  // namespace
}  // namespace qor::stavelin::test
