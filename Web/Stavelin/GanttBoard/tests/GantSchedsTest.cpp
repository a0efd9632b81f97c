#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Surface.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/ScrollSide.h"
#include "Web/Stavelin/GanttBoard/TimeLine.h"
#include "Web/Stavelin/Model/WorkOrders.h"

namespace qor::stavelin::test {
namespace {

std::shared_ptr<Workorder> Job(const std::string& id, const std::string& type, int32_t start, int32_t duration,
                               const std::string& status = "AS") {
  return MakeOrder({{"WorkOrderUID", id},
                    {"WorkOrderID", "WO-" + id},
                    {"JobType", type},
                    {"JobStatus", status},
                    {"ScheduleDate", "2025-03-18"},
                    {"EstSTDateTime", std::to_string(start)},
                    {"EstJobDuration", std::to_string(duration)}});
}

class GantSchedsTest : public NeighbourTest {
 protected:
  void SetUp() override {
    NeighbourTest::SetUp();
    host.Move(0, 0, 9000, 6000);
    board.Move(0, 0, 9000, 3600);
    pool_board.Move(0, 3600, 9000, 2400);
    auto a = MakeTech(1, "amara", "Amara", "Okafor", 41.5f, -70.5f);
    BuildRoute(*a, {Job("1", "INS", 540, 90), Job("2", "UPG", 660, 45)});
    auto j = MakeTech(2, "jonas", "Jonas", "Feld", 41.6f, -70.4f);
    BuildRoute(*j, {Job("3", "DROP", 600, 60)});
    fsrs->Add(a);
    fsrs->Add(j);
    pool = MakeTech(0, "UNA", "Pool", "");
    for (int i = 4; i <= 6; ++i) pool->InsertTime(Job(std::to_string(i), "REP", 480, 30, "UN"), 480);
  }

  forms::Form host{"frmHost", "Form"};
  GantScheds board{host, "GantScheds1"};
  GantScheds pool_board{host, "PoolScheds1"};
  std::shared_ptr<FSRList> fsrs = std::make_shared<FSRList>();
  std::shared_ptr<FSR> pool;
};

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
  EXPECT_FLOAT_EQ(board.StretchRatio(), 0.25F);
}

TEST_F(GantSchedsTest, TheBoardsDrawNamesAndBarsByTime) {
  board.InitGantSched(fsrs);
  std::shared_ptr<QorWebData> none;
  pool_board.InitGantUNA(pool, none, 2);
  board.WorkDate = "2025-03-18";
  for (GantScheds* b : {&board, &pool_board}) {
    b->SetStartMinute(480);
    b->SetCurrentMinute(600);
  }
  const gfx::Surface shot = forms::Render(board);
  if (const char* keep = std::getenv("QOR_KEEP_SNAPSHOTS")) forms::Snapshot(host, std::string(keep) + "/GantScheds.png");
  // Where amara's first bar (09:00 to 10:30) stands: right of the list, in her row.
  const int listWidth = 600 / 4 + 1;
  const float pxPerMinute = board.TwipsPerMinute() / 15;
  const int barX = listWidth + static_cast<int>((540 - 480 + 45) * pxPerMinute);
  const int rowY = 18 + 13;
  EXPECT_NE(shot.Pixel(barX, rowY), gfx::RGB(255, 255, 255));
  // Before 09:00 in her row the chart is empty; the current minute is marked in red.
  EXPECT_EQ(shot.Pixel(listWidth + static_cast<int>(30 * pxPerMinute), rowY), gfx::RGB(255, 255, 255));
  EXPECT_EQ(shot.Pixel(listWidth + static_cast<int>(120 * pxPerMinute), rowY + 30), gfx::RGB(255, 0, 0));
}

TEST_F(GantSchedsTest, TimeLineAndScrollStrips) {
  TimeLine line(host, "TimeLine1");
  line.Move(0, 0, 9000, 375);
  std::vector<int16_t> starts;
  line.StartChanged.Connect([&](int16_t& old) { starts.push_back(old); });
  line.SetZoomLevel(12);
  EXPECT_EQ(line.ZoomLevel(), 9);
  line.SetZoomLevel(0);
  EXPECT_EQ(line.ZoomLevel(), 1);
  line.SetZoomLevel(5);
  EXPECT_FLOAT_EQ(line.TwipPerMinute(), 5 * 15000.0F / 1440);
  line.SetStartMinute(480);
  EXPECT_EQ(line.WidthMinute(), 9000 / 52);
  float x = 5200;
  EXPECT_EQ(line.GetTime(x), 480 + 100);
  Date noon = TimeSerial(12, 0, 0);
  line.CenterToTime(noon);
  EXPECT_EQ(line.StartMinute(), 720 - line.WidthMinute() / 2);
  EXPECT_EQ(starts, (std::vector<int16_t>{0, 480}));

  ScrollSide left(host, "ScrollSide1");
  left.Move(0, 0, 240, 375);
  int clicks = 0;
  left.ArrowClick.Connect([&] { ++clicks; });
  host.Show();
  forms::UserInput::Click(left);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qor::stavelin::test
