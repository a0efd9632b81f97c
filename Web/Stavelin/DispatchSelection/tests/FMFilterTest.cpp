#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Web/Stavelin/DispatchSelection/FMFilter.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"

namespace qor::stavelin::test {
namespace {

class FMFilterTest : public NeighbourTest {
 protected:
  void SetUp() override {
    NeighbourTest::SetUp();
    pool = MakeTech(0, "UNA", "Pool", "");
    for (int i = 1; i <= 3; ++i)
      pool->InsertTime(MakeOrder({{"WorkOrderUID", std::to_string(i)}, {"WorkOrderID", "WO-" + std::to_string(i)},
                                  {"JobStatus", "UN"}, {"ScheduleDate", "2025-03-18"}}),
                       480 + 60 * i);
    fsrs->Add(MakeTech(1, "amara", "Amara", "Okafor"));
    fsrs->Add(MakeTech(2, "jonas", "Jonas", "Feld"));
    filter.FilterChanged.Connect([this](bool& reloading) { raised.push_back(reloading); });
  }
  void Load(bool full, bool reloading) {
    std::shared_ptr<QorWebData> profile = std::make_shared<QorWebData>(), master;
    std::shared_ptr<Translate> xlat;
    filter.Initialize(pool, fsrs, full, profile, master, xlat, reloading);
  }

  std::shared_ptr<FSR> pool;
  std::shared_ptr<FSRList> fsrs = std::make_shared<FSRList>();
  FMFilter filter;
  std::vector<bool> raised;
};

TEST_F(FMFilterTest, AFullLoadPassesEverythingAndRaisesNothing) {
  pool->SortClear();
  Load(true, true);
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(filter.LastFilteredFsrs(), fsrs);
  EXPECT_EQ(filter.AllFsrs(), fsrs);
  EXPECT_EQ(filter.Pool(), pool);
  EXPECT_FALSE(filter.TechFiltering());
  EXPECT_FALSE(filter.PoolFiltering());
  EXPECT_EQ(pool->SortCount(), 0);  // the pool rows are left as they are
}

TEST_F(FMFilterTest, AReloadRebuildsThePoolRowsAndPassesTheCallersFlag) {
  pool->SortClear();
  Load(false, true);
  EXPECT_EQ(raised, std::vector<bool>{true});
  EXPECT_EQ(pool->SortCount(), 3);
  EXPECT_EQ(pool->SortFirst(), pool->First());
  // The switches raise the event (with no) only when they change.
  filter.SetTechFiltering(true);
  filter.SetTechFiltering(true);
  filter.SetPoolFiltering(true);
  filter.ForceRefilter();
  EXPECT_EQ(raised, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(filter.LastFilteredFsrs()->Count(), 2);
}

}  // namespace
}  // namespace qor::stavelin::test
