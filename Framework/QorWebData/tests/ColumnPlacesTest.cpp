#include "Framework/QorWebData/ColumnPlaces.h"

#include <gtest/gtest.h>

namespace qor {
namespace {

constexpr const char* kFirst[] = {"B", "Missing", "a"};
constexpr const char* kSecond[] = {"a", "c", "b"};

// Places are found letter case ignored (-1 for a missing name), made once per set and list of
// names, and made afresh for a set with a column added; two lists of one length never share
// their places.
TEST(ColumnPlacesTest, PlacesPerSetAndListOfNames) {
  const auto set = TableWrapper::ColumnsOf("a,b,c");
  const auto first = ColumnPlaces<3>::Of<2>(set, kFirst);
  EXPECT_EQ((std::array<int32_t, 3>{1, -1, 0}), first->pos);
  EXPECT_EQ(first, (ColumnPlaces<3>::Of<2>(set, kFirst)));

  const auto second = ColumnPlaces<3>::Of<2>(set, kSecond);
  EXPECT_EQ((std::array<int32_t, 3>{0, 2, 1}), second->pos);
  EXPECT_EQ((std::array<int32_t, 3>{1, -1, 0}), (ColumnPlaces<3>::Of<2>(set, kFirst)->pos));

  const auto wider = TableWrapper::ColumnsWith(set, "Missing");
  const auto added = ColumnPlaces<3>::Of<2>(wider, kFirst);
  EXPECT_EQ(wider, added->set);
  EXPECT_EQ((std::array<int32_t, 3>{1, 3, 0}), added->pos);
  // A set pushed out of the kept ones is found again, with the same places.
  ColumnPlaces<3>::Of<2>(TableWrapper::ColumnsOf("x"), kSecond);
  ColumnPlaces<3>::Of<2>(TableWrapper::ColumnsOf("y"), kSecond);
  EXPECT_EQ((std::array<int32_t, 3>{1, -1, 0}), (ColumnPlaces<3>::Of<2>(set, kFirst)->pos));
}

}  // namespace
}  // namespace qor
