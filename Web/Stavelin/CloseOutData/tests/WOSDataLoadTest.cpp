// The loading of a close-out from the sample day's order WO-0003 (700003, an installation due
// today at 11:20): its tables and marks, the expected material, the survey questions the
// business unit requires, and a saved close-out restored.

#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/CloseOutData/tests/CloseOutTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

class WOSDataLoadTest : public CloseOutTest {};

TEST_F(WOSDataLoadTest, TheOrderLoadsWithItsMarks) {
  Load("700003");
  // A planned device arrives marked "#" in "Action" and keeps the mark in "OriginalState".
  auto equipment = Loaded("Equipment");
  EXPECT_EQ(Column(*equipment, "EquipmentType"), "STB,MDM,ONT,RMT");
  EXPECT_EQ(Column(*equipment, "Action"), ",,,");
  EXPECT_EQ(Column(*equipment, "OriginalState"), ",#,,=");
  // The processing codes split by type, a lower-case type too; an unknown type is dropped.
  struct Codes {
    const char* table;
    const char* codes;
  };
  for (const Codes& c : {Codes{"Tasks", "100,110,120"}, Codes{"Fixes", "200"}, Codes{"Problems", "300"},
                         Codes{"Findings", "400"}, Codes{"Faults", "500"}}) {
    EXPECT_EQ(Column(*Loaded(c.table), "Code"), c.codes) << c.table;
  }
  EXPECT_EQ(data->OutletList().Count(), 4);
  std::string outlets;
  for (const std::string& o : data->OutletList()) outlets += o + " ";
  EXPECT_EQ(outlets, "0 1 2 3 ");

  // The first close-out of the order: the working order keeps the host's minute counts, the
  // loaded one shows them as times on the day.
  ASSERT_TRUE(Changed("WO"));
  EXPECT_EQ(Changed("WO")->Row(1)->Field(Variant("EstSTDateTime")), "680");
  EXPECT_EQ(Loaded("WO")->Row(1)->Field(Variant("EstSTDateTime")), "2025-03-18 11:20:00");
  EXPECT_TRUE(Changed("SignalMeasure"));
  EXPECT_EQ(data->ChangedFields().Count(), 0);
  EXPECT_EQ(data->MasterData(), master);
}

TEST_F(WOSDataLoadTest, OutletsAreListedInTheOrderTheyFirstAppear) {
  Prepare("700003");
  details[0]->Row(1)->SetField(Variant("OutletNum"), "5");  // equipment on 5, 2, 2, 1; services on 1, 2, 3
  Initialize();
  std::string outlets;
  for (const std::string& o : data->OutletList()) outlets += o + " ";
  EXPECT_EQ(outlets, "0 5 2 1 3 ");
}

TEST_F(WOSDataLoadTest, AMissingTableEndsTheLoading) {
  Prepare("700003");
  details[4] = nullptr;  // no services
  EXPECT_EQ(qor::test::ErrorOf([&] { Initialize(); }), err::ObjectVariableNotSet);
  EXPECT_EQ(Changed("WO"), nullptr);
}

TEST_F(WOSDataLoadTest, ExpectedMaterialBecomesMaterialOnlyWhenThereIsNone) {
  struct Case {
    const char* uid;
    const char* classes;
    const char* quantities;
  };
  // 700003 has no material and two expected; 700002 has material of its own.
  for (const Case& c : {Case{"700003", "RG6,CONN", "0,0"}, Case{"700002", "RG6", "12"}}) {
    SCOPED_TRACE(c.uid);
    Load(c.uid);
    auto material = Loaded("Material");
    EXPECT_EQ(Column(*material, "MaterialClass"), c.classes);
    EXPECT_EQ(Column(*material, "MaterialQuantity"), c.quantities);
  }
  EXPECT_EQ(Column(*Loaded("Material"), "MaterialCategory"), "CBL");
}

TEST_F(WOSDataLoadTest, TheCloseOutWorksOnCopiesOfTheBoardsOrder) {
  struct Case {
    const char* status;
    const char* duration;  // the loaded "ActJobDuration"
    const char* reason;    // the loaded "ReasonCode"
  };
  // The order is assigned ("AS"): a reason kept for another status is not carried over.
  for (const Case& c : {Case{"CP", "", ""}, Case{"AS", "", "OLD"}}) {
    SCOPED_TRACE(c.status);
    Prepare("700003");
    auto board = order->Row(1);
    board->SetField(Variant("ActJobDuration"), "0");
    board->SetField(Variant("ReasonCode"), "OLD");
    board->SetField(Variant("ReasonCodeDesc"), "Old reason");
    Initialize(c.status);
    EXPECT_EQ(Loaded("WO")->Row(1)->Field(Variant("ActJobDuration")), c.duration);
    EXPECT_EQ(Loaded("WO")->Row(1)->Field(Variant("ReasonCode")), c.reason);
    EXPECT_EQ(Changed("WO")->Row(1)->Field(Variant("ReasonCode")), c.reason);
    // An abandoned close-out leaves the board's order as it was.
    EXPECT_EQ(board->Field(Variant("ActJobDuration")), "0");
    EXPECT_EQ(board->Field(Variant("ReasonCode")), "OLD");
  }
}

TEST_F(WOSDataLoadTest, TheSurveyTakesTheQuestionsTheUnitRequires) {
  Load("700003");
  auto survey = Loaded("Survey");
  // Q1 came with the order (the job's rule names it too and leaves it as it is); Q2 from the
  // job rule, Q5 from the video service, Q3 from the data service being added and from the
  // fault code, both flags merged.
  EXPECT_EQ(Column(*survey, "SurveyName"), "Q1,Q2,Q5,Q3");
  EXPECT_EQ(Column(*survey, "RequiredToClose"), "1,1,,1");
  EXPECT_EQ(Column(*survey, "RequiredToCancel"), "0,,1,1");
  EXPECT_EQ(Column(*survey, "SurveyExpectedValues"), "Y|N,1|2|3|4|5,Y|N,Y|N");
  EXPECT_EQ(Column(*survey, "OriginalSurvey"), "1,,,");
  EXPECT_TRUE(data->IsOriginalSurvey(1));
  EXPECT_FALSE(data->IsOriginalSurvey(2));

  // Another unit's rules, and an order in progress, add nothing of the kind.
  Load("700003", "CP", false, "PVS");
  EXPECT_EQ(Column(*Loaded("Survey"), "SurveyName"), "Q1,Q5,Q3");
  Load("700002");  // in progress ("IP")
  EXPECT_EQ(Loaded("Survey")->Count(), 0);
}

TEST_F(WOSDataLoadTest, ASavedCloseOutIsRestored) {
  Load("700003");
  data->UpdateTransaction("WO", {{"ActSTDateTime", "2025-03-18 08:30:00"}, {"Priority", "9"}}, WOSChange, 1, {});
  data->UpdateStatus("Equipment", 2, true);  // the planned modem confirmed
  data->UpdateTransaction("Task", {{"TaskComment", "Outlet moved"}}, WOSChange, 1, {"TaskCode"});
  data->UpdateWO("CloseOutNote", "kept");  // a column the host does not send
  data->SaveData();

  // The host changed the order meanwhile, and the job task's status.
  Prepare("700003");
  order->Row(1)->SetField(Variant("Priority"), "1");
  order->Row(1)->SetField(Variant("CustLastName"), "Quist");
  details[9]->Row(1)->SetField(Variant("TaskStatus"), "DN");
  Initialize();

  auto work = Changed("WO")->Row(1);
  EXPECT_EQ(work->Field(Variant("ActSTDateTime")), "510");  // a changed event time: minutes again
  EXPECT_EQ(work->Field(Variant("Priority")), "9");          // changed: the close-out's value
  EXPECT_EQ(work->Field(Variant("CustLastName")), "Quist");  // not changed: the host's value
  EXPECT_EQ(work->Field(Variant("CloseOutNote")), "kept");   // the host has none: the saved value
  EXPECT_EQ(WOSDataPeer::WorkOrderAtStart(*data)->Row(1)->Field(Variant("ActSTDateTime")), "2025-03-18 08:30:00");
  EXPECT_EQ(data->ChangedFields().Count(), 2);
  EXPECT_TRUE(data->ChangedFields().Exists("PRIORITY"));
  EXPECT_EQ(Column(*Current("Equipment"), "Action"), ",+,,");
  // The saved job task takes the host's marks, status and comment.
  EXPECT_EQ(Fields(*Current("Task")->Row(1), {"TaskStatus", "TaskComment", "Action"}), "DN,,");

  // The restored close-out shares its changed-field list with the saved entry: names recorded
  // now are in it too when the order is opened once more.
  data->UpdateTransaction("WO", {{"ReasonCode", "CUST"}}, WOSChange, 1, {});
  Load("700003");
  EXPECT_EQ(data->ChangedFields().Count(), 3);
}

TEST_F(WOSDataLoadTest, SavingTwiceKeepsOneEntryAndTheLaterCopies) {
  Load("700003");
  data->UpdateTransaction("Comments", {{"CommentType", "GEN"}, {"CommentText", "First"}}, WOSAdd, 0, {"CommentText"});
  data->SaveData();
  data->UpdateTransaction("Comments", {{"CommentType", "GEN"}, {"CommentText", "Second"}}, WOSAdd, 0, {"CommentText"});
  data->SaveData();
  data->UpdateTransaction("Comments", {{"CommentType", "GEN"}, {"CommentText", "Abandoned"}}, WOSAdd, 0,
                          {"CommentText"});
  Load("700003");
  EXPECT_EQ(Column(*Current("Comments"), "CommentText"), "Dog in the yard,Gate code 4411,First,Second");
  Load("700002");  // never saved
  EXPECT_EQ(Column(*Current("Comments"), "CommentText"), "Account checked");
}

}  // namespace
}  // namespace qor::stavelin::test
