// The model's code lists, short (searched in order) and long (indexed): letter case ignored
// in finding, a second code refused, removal, insertion order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Web/Pellory/Model/JobClasses.h"
#include "testing/QorTesting.h"

namespace qor::pellory {
namespace {

TEST(ModelCodeList, FindsCodesWithoutRegardToCaseShortOrLong) {
  // The extra code makes the lists 4 and 41 long, so the same checks run on both forms.
  for (const int size : {3, 40}) {
    JobClasses list;
    std::vector<std::string> codes;
    for (int i = 0; i < size; ++i) codes.push_back("Cl" + std::to_string(i));
    codes.push_back("Ärger");  // folded beyond ASCII
    for (const std::string& code : codes) list.AddTotalClass(code);
    ASSERT_EQ(list.Count(), size + 1) << size;
    struct Case {
      std::string code;
      int place;  // -1: none
    };
    // The last four are near misses that must find nothing: a prefix, a longer code, the empty
    // code and the umlaut's plain letter.
    const Case cases[] = {{"Cl0", 0}, {"cl0", 0}, {"CL1", 1}, {"cL2", 2}, {"ärger", size}, {"ÄRGER", size},
                          {"Cl", -1},  {"Cl00", -1}, {"", -1},  {"Arger", -1}};
    for (const Case& c : cases) {
      EXPECT_EQ(list.IndexOf(c.code), c.place) << size << " " << c.code;
      EXPECT_EQ(list.Item(c.code) == nullptr, c.place < 0) << size << " " << c.code;
      if (c.place >= 0) EXPECT_EQ(list.Item(c.code)->Code(), codes[static_cast<size_t>(c.place)]);
    }
    // Refusal folds case as finding does, and the order check below shows that the refused codes
    // left nothing behind.
    EXPECT_EQ(test::ErrorOf([&] { list.AddTotalClass("CL0"); }), 457) << size;
    EXPECT_EQ(test::ErrorOf([&] { list.AddTotalClass("äRGER"); }), 457) << size;
    // Later members move up one: CL2 goes from place 2 to 1 and the last code from size to size -
    // 1, so places found earlier no longer hold.
    list.Remove("cl1");
    EXPECT_EQ(test::ErrorOf([&] { list.Remove("Cl1"); }), 5) << size;
    EXPECT_EQ(list.IndexOf("CL2"), 1) << size;
    EXPECT_EQ(list.IndexOf("ärger"), size - 1) << size;
    std::vector<std::string> order;
    for (const auto& member : list) order.push_back(member->Code());
    codes.erase(codes.begin() + 1);
    // The comparison is exact, so members must keep the spelling they were added with.
    EXPECT_EQ(order, codes) << size;
  }
}

}  // namespace
}  // namespace qor::pellory
