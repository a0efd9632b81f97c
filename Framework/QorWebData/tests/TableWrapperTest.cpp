#include "Framework/QorWebData/TableWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Runtime/Strings.h"

namespace qor {
namespace {

// Heads on both sides of the length up to which a head is scanned, with names that share
// their length and both ends, short names, and a name that differs only in case from a
// search: every name is found at its place, as written and in other cases, in any order and
// again; names not in the head are not.
TEST(TableWrapperColumnsTest, FindsEveryNameOfShortAndLongHeads) {
  for (size_t count : {3, 16, 17, 60, 200}) {
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) {
      switch (i % 4) {
        case 0: names.push_back("Est" + std::to_string(i) + "DateTimeOfTheJob"); break;  // same ends
        case 1: names.push_back("c" + std::to_string(i)); break;                         // short
        case 2: names.push_back("Field_" + std::to_string(i)); break;
        default: names.push_back(std::string(i % 7 + 1, static_cast<char>('A' + i % 26)) + std::to_string(i)); break;
      }
    }
    std::string head;
    for (const std::string& n : names) head += (head.empty() ? "" : ",") + n;
    const auto set = TableWrapper::ColumnsOf(head);
    ASSERT_EQ(set->head.size(), count);
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = (i * 7919) % count;
    for (int pass = 0; pass < 3; ++pass) {
      for (size_t i : order) {
        EXPECT_EQ(set->Find(names[i]), static_cast<int32_t>(i)) << names[i];
        EXPECT_EQ(set->Find(UCase(names[i])), static_cast<int32_t>(i)) << names[i];
      }
      std::reverse(order.begin(), order.end());
    }
    for (const char* absent : {"", "c", "Est0DateTimeOfTheJoB_", "Est9999DateTimeOfTheJob", "Field_", "zz"})
      EXPECT_EQ(set->Find(absent), -1) << count << " " << absent;
  }
}

}  // namespace
}  // namespace qor
