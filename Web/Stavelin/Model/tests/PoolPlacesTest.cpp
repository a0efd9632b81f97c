#include "Web/Stavelin/Model/PoolPlaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/tests/ModelTesting.h"

namespace qor::stavelin::test {
namespace {

// A pool loaded as a load fills it: each order at minute 0, the route list newest first, the
// sort list in the order loaded. Dropping an order takes it off; undoing the change makes it
// anew from its row and places it as a load does, then puts it back where it stood.
struct LoadedPool {
  LoadedPool() {
    pool.InitRoute(0, 1440, DateSerial(2025, 3, 18));
    for (int32_t row = 2; row <= 7; ++row) Load(row);
    route = Walk(pool);
    sorted = Walk(pool, true);
  }
  static std::string Id(int32_t row) { return SampleOrder(row)->UniqueID(); }
  void Load(int32_t row) {
    pool.InsertTime(SampleOrder(row), 0);
    places.Entered(Id(row));
  }
  void Drop(int32_t row) {
    places.Leaving(Id(row));
    EXPECT_TRUE(pool.WORemove(Id(row)));
  }
  void Undo(int32_t row) {
    const auto place = places.Take(Id(row));
    Load(row);
    if (place) places.PutBack(pool, Id(row), *place);
  }
  FSR pool;
  PoolPlaces places;
  std::vector<std::string> route, sorted;
};

class PoolPlacesTest : public ModelTest, public LoadedPool {};

TEST_F(PoolPlacesTest, AnUndoneOrderGoesBackWhereItStoodInBothLists) {
  struct Case {
    std::vector<int32_t> dropped, undone;
  };
  const Case cases[] = {
      {{4}, {4}},
      {{2}, {2}},        // the first of the list
      {{7}, {7}},        // the last
      {{4, 5}, {4, 5}},  // neighbours, undone in the order dropped
      {{4, 5}, {5, 4}},  // and the other way round
      {{5, 4, 6}, {4, 6, 5}},
      {{2, 3, 4, 5, 6, 7}, {7, 2, 5, 3, 6, 4}},  // the whole pool
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dropped " << testing::PrintToString(c.dropped) << " undone "
                                    << testing::PrintToString(c.undone));
    LoadedPool fresh;
    for (int32_t row : c.dropped) fresh.Drop(row);
    for (int32_t row : c.undone) fresh.Undo(row);
    EXPECT_EQ(Walk(fresh.pool), route);
    EXPECT_EQ(Walk(fresh.pool, true), sorted);
  }
}

TEST_F(PoolPlacesTest, TheFirstPlaceOfAPendingOrderStaysUntilItIsTakenOrForgotten) {
  // Dropped, dropped back into the pool (at the end) and dropped again: the undo goes back to
  // where it stood before the first drop.
  Drop(4);
  Load(4);
  Drop(4);
  Undo(4);
  EXPECT_EQ(Walk(pool, true), sorted);
  EXPECT_EQ(Walk(pool), route);
  // Taken once: a second undo has no place and leaves the order where the load put it.
  Drop(4);
  EXPECT_TRUE(places.Take(Id(4)));
  EXPECT_FALSE(places.Take(Id(4)));
  Drop(3);
  places.Forget(Id(3));
  EXPECT_FALSE(places.Take(Id(3)));
  Drop(5);
  places.ForgetAll();
  EXPECT_FALSE(places.Take(Id(5)));
}

// After a refresh the pool's sort list is rebuilt from its route list and runs the other way;
// an order put back keeps to that.
TEST_F(PoolPlacesTest, AListRebuiltTheOtherWayTakesTheOrderBackInItsOwnRun) {
  pool.SortInitialize();
  const std::vector<std::string> shown = Walk(pool, true);
  for (int32_t row : {2, 4, 7}) {
    SCOPED_TRACE(row);
    Drop(row);
    Undo(row);
    EXPECT_EQ(Walk(pool, true), shown);
    EXPECT_EQ(Walk(pool), route);
  }
}

TEST_F(PoolPlacesTest, AnOrderOffTheSortListOfAFilteredPoolHasItsPlaceInBoth) {
  pool.SortRemove(pool.GetRouteEntity(2));  // the fourth loaded, row 5, hidden by the filter
  Drop(4);
  Drop(5);
  Undo(5);  // back on the sort list, as a load puts it, in its place
  Undo(4);
  EXPECT_EQ(Walk(pool), route);
  EXPECT_EQ(Walk(pool, true), sorted);
}

}  // namespace
}  // namespace qor::stavelin::test
