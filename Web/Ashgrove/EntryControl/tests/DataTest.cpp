// cData: the code-type routing, the duplicate rule, the store rule's fallback to the work
// order, and the resets.
#include "Framework/QorWebData/QorWebRow.h"
#include "Web/Ashgrove/EntryControl/cData.h"
#include "Web/Ashgrove/EntryControl/cConfigFiles.h"
#include "Web/Ashgrove/EntryControl/tests/EntryTesting.h"

namespace qor::ashgrove::test {
namespace {

// The set covers the routing's cases: a work order table without rows, two comments, code types in
// lower case (t) and upper case (S, P), and Q, which belongs to no table.
constexpr const char* kSet =
    "<WebData><WebTable><Name>WorkOrder</Name><Head>WorkOrderID,Priority,Key1</Head><Rows></Rows></WebTable>"
    "<WebTable><Name>WorkComment</Name><Head>CommentDateTime,CommentText</Head><Rows><Row>2026-12-01 10:00,First"
    "</Row><Row>2026-12-02 11:00,Second</Row></Rows></WebTable>"
    "<WebTable><Name>ProcessingCodes</Name><Head>Code,CodeType,Action</Head><Rows><Row>T1,t,C</Row>"
    "<Row>S1,S,</Row><Row>Q1,Q,</Row><Row>P1,P,</Row></Rows></WebTable></WebData>";

// Each value is added under its own name as the key, so the data class can look it up by field
// name.
NameValueRecord Record(std::initializer_list<std::pair<const char*, const char*>> entries) {
  NameValueRecord r;
  for (auto& [name, value] : entries) r.Add(cNameValue{name, value}, std::string_view(name));
  return r;
}

class DataTest : public ::testing::Test {
 protected:
  DataTest() {
    data.Initialize(kSet, std::make_shared<QorWebData>());
    bool ok = false;
    config.Initialize(Sample("ScreenConfig.xml"), ok);
  }
  dom::Node Keys(const char* screen) {
    return ScreenConfig::Child(config.Screens().FindScreen(screen), "KeyFields");
  }
  cData data;
  cConfigFiles config{AshgroveDataFolder()};
};

TEST_F(DataTest, ProcessingCodesGoToTheirTablesAndTheTemplateGetsARow) {
  // T1 goes to Tasks, S1 to Fixes and P1 to Problems. Q1 lands in none of them, which leaves
  // Faults and Findings empty. WorkOrder has one row although the set gave it none: the template's
  // row.
  const std::pair<const char*, int32_t> counts[] = {{"Tasks", 1}, {"Fixes", 1}, {"Faults", 0}, {"Findings", 0},
                                                     {"Problems", 1}, {"WorkOrder", 1}, {"WorkComment", 2}};
  for (auto& [table, rows] : counts) EXPECT_EQ(data.GetTable(table)->Count(), rows) << table;
  EXPECT_EQ(data.GetTable("Tasks")->Row(1)->Field(Variant("Code")), "T1");
  // Lower case is accepted here as well, and an unknown type gives an empty name instead of an
  // error.
  EXPECT_EQ(cData::TableOfCodeType("x"), "Faults");
  EXPECT_EQ(cData::TableOfCodeType("Q"), "");
  std::string source;
  EXPECT_NE(qor::test::ErrorOf([&] { data.GetTable("Nothing"); }, nullptr, &source), 0);
  // The error's source names the method that failed, so both the error and its origin are checked.
  EXPECT_EQ(source, "cData.FindRightTable()");
  EXPECT_NE(qor::test::ErrorOf([&] { data.Initialize("<WebData/>", nullptr); }, nullptr, &source), 0);
  EXPECT_EQ(source, "cData.Initialize()");
}

TEST_F(DataTest, TheKeyRefusesADuplicateButNotTheRowItself) {
  bool accepted = false;
  const dom::Node keys = Keys("CommentAdd");
  // Row 1 already has this date and time, which the screen's key fields make the key, so the new
  // row is refused. The change below repeats the same key for row 1 and passes, because a row is
  // not compared with itself.
  data.UpdateTransaction("WorkComment", Record({{"CommentDateTime", "2026-12-01 10:00"}, {"CommentText", "x"}}),
                         cData::Add, 0, keys, accepted);
  EXPECT_FALSE(accepted);
  data.UpdateTransaction("WorkComment", Record({{"CommentDateTime", "2026-12-01 10:00"}, {"CommentText", "Edited"}}),
                         cData::Change, 1, keys, accepted);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(data.GetTable("WorkComment")->Row(1)->Field(Variant("CommentText")), "Edited");
  // Without key fields nothing is a duplicate; a field the table lacks goes to the order.
  data.UpdateTransaction("WorkComment",
                         Record({{"CommentDateTime", "2026-12-01 10:00"}, {"CommentText", "again"}, {"Priority", "2"}}),
                         cData::Add, 0, dom::Node(), accepted);
  EXPECT_TRUE(accepted);
  // Two rows from the set and the one just accepted; the refused one left nothing behind.
  EXPECT_EQ(data.GetTable("WorkComment")->Count(), 3);
  EXPECT_EQ(data.GetTable("WorkOrder")->Row(1)->Field(Variant("Priority")), "2");
}

TEST_F(DataTest, TasksAreMarkedOnChangeAndAddsGetTheirCodeType) {
  bool accepted = false;
  // The first pass turns the set's action C into Y; the second shows that changing a row already
  // marked leaves it at Y.
  for (int i = 0; i < 2; ++i) {
    data.UpdateTransaction("Tasks", Record({{"Code", "T1"}}), cData::Change, 1, dom::Node(), accepted);
    EXPECT_EQ(data.GetTable("Tasks")->Row(1)->Field(Variant("Action")), "Y");
  }
  // The record holds only Code; the type P is filled in from the table it is added to.
  data.UpdateTransaction("Problems", Record({{"Code", "P2"}}), cData::Add, 0, dom::Node(), accepted);
  EXPECT_EQ(data.GetTable("Problems")->Row(2)->Field(Variant("CodeType")), "P");
  // Rows count from 1 and close up after a deletion: with P1 gone, P2 moves from row 2 to row 1.
  data.UpdateTransaction("Problems", Record({}), cData::Delete, 1, dom::Node(), accepted);
  EXPECT_EQ(data.GetTable("Problems")->Row(1)->Field(Variant("Code")), "P2");
}

TEST_F(DataTest, ResetTableRevertsAListOrTheTabsFieldsOfTheOrder) {
  bool accepted = false;
  data.UpdateTransaction("WorkComment", Record({{"CommentText", "new"}}), cData::Add, 0, dom::Node(), accepted);
  data.UpdateWO("Priority", "3");
  data.UpdateWO("WorkOrderID", "WO-1");
  data.ResetTable("WorkComment", config.Screens().FindScreen("CommentList"));
  EXPECT_EQ(data.GetTable("WorkComment")->Count(), 2);
  // For the work order only the fields shown on the given screen are reverted: Priority goes from
  // "3" back to empty, while WorkOrderID keeps "WO-1".
  data.ResetTable("WorkOrder", config.Screens().FindScreen("WorkOrderGrid"));
  auto row = data.GetTable("WorkOrder")->Row(1);
  EXPECT_EQ(row->Field(Variant("Priority")), "");
  EXPECT_EQ(row->Field(Variant("WorkOrderID")), "WO-1");  // not a field of the tab
  std::shared_ptr<QorWebRow> base, work;
  // Resets the whole order, including the WorkOrderID that the tab's reset left alone, and hands
  // back its rows through the first two arguments.
  data.ResetWorkOrder(base, work, "WorkOrder");
  EXPECT_EQ(work->Field(Variant("WorkOrderID")), "");
}

}  // namespace
}  // namespace qor::ashgrove::test
