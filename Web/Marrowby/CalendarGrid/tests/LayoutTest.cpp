// The member list's arrangement kept in the profile's "GantSchedConfig" row: written after a
// column command and read back after each fill, field by field, damaged fields skipped.
#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/GridConstants.h"
#include "Web/Marrowby/CalendarGrid/tests/GridTesting.h"

namespace qor::marrowby::test {
namespace {

class LayoutTest : public GridTest {
 protected:
  void SetUp() override {
    Data({{"User", {UserRow("T3", "MID", "t3", "Tia", "Three", "TECH"), UserRow("T4", "MID", "t4", "Al", "Four", "LEAD")}}});
    profile = std::make_shared<QorWebData>();
  }
  std::shared_ptr<QorWebRow> Row(int32_t n = 1) { return profile->Table(Variant("GantSchedConfig"))->Row(n); }
  std::string Field(const char* name, int32_t n = 1) { return Row(n)->Field(Variant(name)); }
  void Put(const std::map<std::string, std::string>& fields, int32_t n = 1) {
    for (const auto& [k, v] : fields) Row(n)->SetField(Variant(k), v);
  }
};

TEST_F(LayoutTest, ANewProfileGetsTheTableAndAColumnCommandWritesTheArrangement) {
  Start();
  ASSERT_TRUE(profile->Exists("GantSchedConfig"));
  EXPECT_EQ(profile->Table(Variant("GantSchedConfig"))->Count(), 1);
  // Sort ascending on the last name, then hide the last two columns.
  grid.grFSR.SetColumnSelected(4, true);
  grid.mnuFSRList(0).Click.Raise();
  grid.grFSR.SetColumnSelected(4, false);
  for (int c : {6, 7}) grid.grFSR.SetColumnSelected(c, true);
  grid.mnuFSRList(2).Click.Raise();
  EXPECT_EQ(Field("ColOrder"), "1|2|3|4|5|6|7");
  EXPECT_EQ(Field("ColVis"), "0|0|0|0|0|-1|-1");
  EXPECT_EQ(Field("SortColumn"), "4");
  EXPECT_EQ(Field("SortOrder"), "1");
  EXPECT_EQ(Field("SortType"), std::to_string(forms::ecgSortString));
  EXPECT_EQ(Field("StretchRatio"), "0.2");
  EXPECT_EQ(Field("VertScroll"), "0");
  EXPECT_EQ(Split(Field("ColWidth"), "|").size(), 7u);
}

TEST_F(LayoutTest, WhatTheRowHoldsIsPutBackFieldByField) {
  struct Case {
    std::map<std::string, std::string> fields;
    std::vector<int> order, width;      // of columns 1.. (empty: not checked)
    std::vector<bool> visible;
    float ratio;
    std::vector<std::string> rows;      // logins after the fill
  };
  const Case cases[] = {
      // Positions, widths and flags; an empty flag hides, a short flag list leaves the rest.
      {{{"ColOrder", "2|1|3|4|5|6|7"}, {"ColWidth", "50|60"}, {"ColVis", "0||0"}},
       {2, 1, 3}, {50, 60}, {true, false, true, true}, 0.2f, {"t1", "t3", "t4"}},
      // A sort type the grid does not know sorts as text; a damaged ratio is left alone.
      {{{"StretchRatio", "wide"}, {"ColOrder", "1|x"}, {"SortColumn", "1"}, {"SortOrder", "2"}, {"SortType", "999"}},
       {1, 2}, {}, {}, 0.2f, {"t4", "t3", "t1"}},
      // A comma decimal reads; descending on the login.
      {{{"StretchRatio", "0,35"}, {"ColOrder", "1"}, {"SortColumn", "1"}, {"SortOrder", "2"}, {"SortType", "101"}},
       {1}, {}, {}, 0.35f, {"t4", "t3", "t1"}},
      // Sort keys without a column list do not sort; a missing ratio keeps the last one.
      {{{"SortColumn", "1"}, {"SortOrder", "2"}, {"SortType", "101"}}, {}, {}, {}, 0.35f, {"t1", "t3", "t4"}},
  };
  // One grid through the cases, as through a day's refills: a ratio not read stays.
  for (const Case& c : cases) {
    profile = std::make_shared<QorWebData>();
    auto table = profile->AddTable("GantSchedConfig", "");
    table->SetAutoCreate(true);
    auto row = table->AddRow();
    for (const auto& [k, v] : c.fields) row->SetField(Variant(k), v);
    controller.reset();
    Start();
    SCOPED_TRACE(c.fields.begin()->second);
    for (size_t i = 0; i < c.order.size(); ++i) EXPECT_EQ(grid.grFSR.ColumnOrder(static_cast<int>(i) + 1), c.order[i]);
    for (size_t i = 0; i < c.width.size(); ++i) EXPECT_EQ(grid.grFSR.ColumnWidth(static_cast<int>(i) + 1), c.width[i]);
    for (size_t i = 0; i < c.visible.size(); ++i)
      EXPECT_EQ(grid.grFSR.ColumnVisible(static_cast<int>(i) + 1), c.visible[i]);
    EXPECT_FLOAT_EQ(grid.StretchRatio(), c.ratio);
    EXPECT_EQ(Listed(), c.rows);
    if (c.fields.count("SortType")) {
      EXPECT_EQ(grid.grFSR.SortObject().SortType(1), forms::ecgSortString);
    }
  }
}

TEST_F(LayoutTest, TheRowNumberGrowsTheTableAndTheUnitListTakesWhatFits) {
  profile->AddTable("GantSchedConfig", "")->AddRow();
  profileRow = 3;
  Start(6, 1);
  EXPECT_EQ(profile->Table(Variant("GantSchedConfig"))->Count(), 3);
  Put({{"ColOrder", "2|1|3|4|5|6|7"}, {"ColVis", "0|-1|0|0|0|0|0"}}, 3);
  grid.RefreshControl(false);
  ASSERT_EQ(grid.grFSR.Columns(), 2);
  EXPECT_EQ(grid.grFSR.ColumnOrder(1), 2);
  EXPECT_FALSE(grid.grFSR.ColumnVisible(2));
  // Saving writes only the two columns the list has.
  grid.SaveLayout();
  EXPECT_EQ(Field("ColOrder", 3), "2|1");
  EXPECT_EQ(Field("ColVis", 3), "0|-1");
  EXPECT_EQ(Field("SortColumn", 3), "");
}

}  // namespace
}  // namespace qor::marrowby::test
