#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Web/Stavelin/Model/tests/ModelTesting.h"

namespace qor::stavelin::test {
namespace {

// The column names of a table, in order.
std::vector<std::string> ColumnNames(QorWebTable& table) {
  std::vector<std::string> names;
  for (int32_t c = 1; c <= table.ColumnCount(); ++c) names.push_back(table.ColumnName(c));
  return names;
}

// The columns that reads and writes add to an order's copy come after those of its load, in the
// order the reads and writes reached them, for the orders of every load of the same head (each load's table a
// new set of the same names, whose added sets an earlier load found): reads read them empty,
// and a write is exported with the order.
TEST(AddedColumnSetsTest, ColumnsAddedByReadsComeInTheirOrderForEveryLoadOfAHead) {
  struct Case {
    const char* what;
    void (*steps)(Workorder&);
    std::vector<std::string> added;
  };
  const Case cases[] = {
      {"quota group, then quota area", [](Workorder& w) {
         EXPECT_EQ(w.QuotaGroup(), "");
         EXPECT_EQ(w.QuotaArea(), "");
       }, {"QuotaGroup", "QuotaArea"}},
      {"quota area, then quota group", [](Workorder& w) {
         EXPECT_EQ(w.QuotaArea(), "");
         EXPECT_EQ(w.QuotaGroup(), "");
       }, {"QuotaArea", "QuotaGroup"}},
      {"quota area, a write, quota group", [](Workorder& w) {
         EXPECT_EQ(w.QuotaArea(), "");
         w.SetFSRID("F-17");
         EXPECT_EQ(w.QuotaGroup(), "");
       }, {"QuotaArea", "FSRID", "QuotaGroup"}},
      {"quota area alone", [](Workorder& w) { EXPECT_EQ(w.QuotaArea(), ""); }, {"QuotaArea"}},
  };
  for (int load = 1; load <= 3; ++load) {
    auto table = LoadTable("workorders.xml");
    for (const Case& c : cases)
      for (int32_t index = 1; index <= table->Count(); ++index) {
        SCOPED_TRACE(testing::Message() << "load " << load << ", " << c.what << ", row " << index);
        // The columns the load itself reads (an order fixed in time reads its actual times).
        Workorder loaded, order;
        loaded.InitWorkOrderFromWebData(table->Row(index));
        order.InitWorkOrderFromWebData(table->Row(index));
        c.steps(order);
        std::vector<std::string> expected = ColumnNames(*loaded.ExportWorkOrder());
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        auto exported = order.ExportWorkOrder();
        EXPECT_EQ(ColumnNames(*exported), expected);
        const std::string written = std::find(c.added.begin(), c.added.end(), "FSRID") != c.added.end() ? "F-17" : "";
        if (!written.empty()) EXPECT_EQ(exported->Row(1)->Field(Variant("FSRID")), written);
        EXPECT_EQ(exported->Row(1)->Field(Variant("QuotaArea")), "");
        // The order's own fields are untouched.
        EXPECT_EQ(exported->Row(1)->Field(Variant("WorkOrderID")), table->Row(index)->Field(Variant("WorkOrderID")));
      }
  }
}

}  // namespace
}  // namespace qor::stavelin::test
