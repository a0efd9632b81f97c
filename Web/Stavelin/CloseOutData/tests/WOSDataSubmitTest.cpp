// Resetting activities, keeping a close-out and the status-update record, on WO-0003 (700003).

#include "Web/Stavelin/CloseOutData/tests/CloseOutTesting.h"
#include "Web/Stavelin/Common/SVParams.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

// A list screen as the configuration gives it: its kind and its fields' work-order columns.
class TestScreen : public IWOSListScreen {
 public:
  TestScreen(int32_t type, std::vector<std::string> columns) : type_(type), columns_(std::move(columns)) {}
  int32_t ScreenType() const override { return type_; }
  std::vector<std::string> DBFields() const override { return columns_; }

 private:
  int32_t type_;
  std::vector<std::string> columns_;
};

// An activity as ResetAll walks it.
struct Activity {
  std::string table;
  std::shared_ptr<TestScreen> screen;
  const std::string& tableName() const { return table; }
  const std::shared_ptr<TestScreen>& ListScreen() const { return screen; }
};

class WOSDataSubmitTest : public CloseOutTest {
 protected:
  std::string Work(const char* column) { return Changed("WO")->Row(1)->Field(Variant(column)); }
};

TEST_F(WOSDataSubmitTest, ResetPutsBackOnlyWhatTheActivityChanged) {
  Load("700003");
  const std::string measures = Current("SignalMeasure")->XML();
  const std::string received = Loaded("WO")->Row(1)->Field(Variant("CustLastName"));
  ASSERT_TRUE(data->MoveEquipment("1", "2"));
  data->UpdateTransaction("Comments", {{"CommentType", "GEN"}, {"CommentText", "New"}}, WOSAdd, 0, {"CommentText"});
  data->UpdateWO("CustLastName", "Quist");
  data->UpdateWO("ActSTDateTime", "2025-03-18 08:30:00");

  // A table never changed: nothing happens.
  data->ResetTable("Payments", nullptr);
  EXPECT_EQ(Changed("Payments"), nullptr);

  // A work-order screen: only its columns go back.
  const TestScreen job(1, {"CustLastName"});
  data->ResetTable("WO", &job);
  EXPECT_EQ(Work("CustLastName"), received);
  EXPECT_EQ(Work("ActSTDateTime"), "2025-03-18 08:30:00");

  // The equipment goes back to its outlets and the measures follow; the comments stay changed.
  const TestScreen list(2, {});
  data->ResetTable("Equipment", &list);
  EXPECT_EQ(Column(*Current("Equipment"), "OutletNum"), "1,2,2,1");
  EXPECT_EQ(Current("SignalMeasure")->XML(), measures);
  EXPECT_NE(Changed("Comments"), nullptr);

  // Every activity: two on one table reset it once; the working order is never dropped.
  const auto screen = std::make_shared<TestScreen>(2, std::vector<std::string>{});
  const std::vector<std::shared_ptr<Activity>> activities = {std::make_shared<Activity>(Activity{"Comments", screen}),
                                                            std::make_shared<Activity>(Activity{"Comments", screen}),
                                                            std::make_shared<Activity>(Activity{"WO", screen})};
  data->ResetAll(activities);
  EXPECT_EQ(Changed("Comments"), nullptr);
  EXPECT_NE(Changed("WO"), nullptr);
}

TEST_F(WOSDataSubmitTest, SaveRefusesAnOrderWithoutIdentifier) {
  Load("700003");
  data->UpdateTransaction("WO", {{"Priority", "9"}}, WOSChange, 1, {});
  EXPECT_EQ(data->SaveData(), "");
  EXPECT_EQ(WOSDataPeer::Saved(*data).Count(), 1);
  // Later changes: the saved tables are copies, the changed-field list is shared; a reset of
  // the screen puts the column back but the list keeps the name.
  data->UpdateTransaction("WO", {{"CustLastName", "Quist"}}, WOSChange, 1, {});
  const auto saved = WOSDataPeer::Saved(*data).item(Variant(700003));
  EXPECT_EQ(saved->woColl()->Item("WO")->Row(1)->Field(Variant("CustLastName")),
            Loaded("WO")->Row(1)->Field(Variant("CustLastName")));
  EXPECT_TRUE(saved->woFldsChanged()->Exists("CUSTLASTNAME"));
  const TestScreen job(1, {"CustLastName"});
  data->ResetTable("WO", &job);
  EXPECT_EQ(Work("CustLastName"), Loaded("WO")->Row(1)->Field(Variant("CustLastName")));
  EXPECT_TRUE(data->ChangedFields().Exists("CUSTLASTNAME"));
  Load("700002");
  data->UpdateWO("WorkorderUID", "");
  EXPECT_EQ(data->SaveData(), "Type mismatch");
  data->UpdateWO("WorkorderUID", "x17");
  EXPECT_EQ(data->SaveData(), "Type mismatch");
  EXPECT_EQ(WOSDataPeer::Saved(*data).Count(), 1);
  EXPECT_FALSE(WOSDataPeer::Saved(*data).Exists(Variant(0)));
}

TEST_F(WOSDataSubmitTest, TheStatusUpdateCarriesTheOrderAndItsTables) {
  Load("700003");
  SVParams params;
  params.Priority = 7;
  params.ExpectedMaterialXML = "kept";
  data->UpdateWO("Priority", "high");  // no number: the record keeps its own
  data->UpdateWO("SubStatus", "WAIT");
  data->UpdateTransaction("Comments", {{"CommentType", "GEN"}, {"CommentText", "New"}}, WOSAdd, 0, {"CommentText"});
  // Every comment removed in the close-out: sent with no rows.
  auto comments = WOSDataPeer::Working(*data, "Comments");
  while (comments->Count() > 0) comments->RemoveRow(1);
  EXPECT_EQ(data->SendStatusUpdate("XO", params), "");

  const auto row = Changed("WO")->Row(1);
  EXPECT_EQ(params.JOBSTATUS, "XO");  // the order's own "JobStatus" never stays
  EXPECT_EQ(params.SubStatus, "");
  EXPECT_EQ(params.WorkOrderID, row->Field(Variant("WorkOrderID")));
  EXPECT_EQ(params.JobType, row->Field(Variant("JobType")));
  EXPECT_EQ(params.Priority, 7);
  EXPECT_EQ(params.ExpectedMaterialXML, "kept");
  EXPECT_EQ(params.PaymentsXML, "");

  struct Case {
    const char* table;
    const std::string& field;
  };
  const Case sent[] = {{"Equipment", params.EquipmentXML},      {"Payments", params.PayXML},
                       {"Services", params.ServiceXML},         {"Survey", params.SurveyXML},
                       {"SignalMeasure", params.SignalMeasureXML}, {"Task", params.JobTaskXML},
                       {"Comments", params.CommXML}};
  for (const Case& c : sent) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(c.field, Current(c.table)->XML());
  }
  EXPECT_NE(params.CommXML.find("Comments"), std::string::npos);
  // Material came without rows (the expected material stands in) and is a working copy only
  // when changed; a code table of the order that came empty is not sent.
  EXPECT_EQ(params.MaterialXML, Current("Material")->XML());
  for (const char* code : {"Faults", "Fixes", "Findings", "Problems", "Tasks"}) {
    SCOPED_TRACE(code);
    const auto table = Current(code);
    const std::string& field = code == std::string("Faults")     ? params.FaultXML
                               : code == std::string("Fixes")    ? params.FixXML
                               : code == std::string("Findings") ? params.FindingXML
                               : code == std::string("Problems") ? params.ProblemXML
                                                                 : params.TaskXML;
    EXPECT_EQ(field, table && table->Count() > 0 ? table->XML() : std::string());
  }
}

TEST_F(WOSDataSubmitTest, WithoutAWorkingOrderOnlyStatusAndTablesGo) {
  Load("700003");
  WOSDataPeer::ChangedTables(*data)->Remove("WO");
  SVParams params;
  EXPECT_EQ(data->SendStatusUpdate("CP", params), "");
  EXPECT_EQ(params.JOBSTATUS, "CP");
  EXPECT_EQ(params.WorkOrderID, "");
  EXPECT_EQ(params.EquipmentXML, Current("Equipment")->XML());
}

}  // namespace
}  // namespace qor::stavelin::test
