// The activity frame of the close-out main window: the rows a list shows and how (statuses,
// check boxes, colours, cells of each field kind), the event-time grid's rows and marks, the
// labels above the list and the frame's buttons per screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/CloseOutWindows/tests/MainTesting.h"

namespace qor::stavelin::test {
namespace {

class WOSFrameTest : public MainTest {
 protected:
  std::string Headers() const {
    std::string out;
    for (const auto& c : window->lvFrame.ColumnHeaders())
      out += (out.empty() ? "" : ",") + c->Text() + ":" + std::to_string(static_cast<int>(c->Width()));
    return out;
  }
};

TEST_F(WOSFrameTest, EquipmentAndTaskRowsShowTheirStateAndCheckBox) {
  // OriginalState and Action of each device: "#" new, "=" planned, "*" to take out, "-" removed.
  Rows("Equipment", {"EquipmentID=A1|OriginalState=#|Action=",  "EquipmentID=A2|OriginalState=|Action=",
                     "EquipmentID=A3|OriginalState==|Action=*", "EquipmentID=A4|OriginalState=|Action=*",
                     "EquipmentID=A5|OriginalState==|Action=+", "EquipmentID=A6|OriginalState=#|Action=-",
                     "EquipmentID=A7|OriginalState==|Action="});
  auto equipment = Activity("EquipmentList", "Equipment", "EquipmentList", 2,
                            {{"EquipmentID", 8}, {"Confirmed", 4}, {"OutletNum", 3}});
  Show(equipment);
  EXPECT_EQ(Headers(), "Status:1200,EquipmentID:990");  // 8 characters of 8.25 points, 15 twips a pixel
  EXPECT_TRUE(window->lvFrame.Checkboxes());
  EXPECT_EQ(Items(), (std::vector<std::string>{"Add|A1 * #1", "Delete|A3 * #3", "Confirmed|A4 [x] #4",
                                               "Confirm|A5 * #5"}));

  Rows("Tasks", {"TaskCode=T1|Action=C", "TaskCode=T2|Action=#", "TaskCode=T3|Action=Y", "TaskCode=T4|Action=-"});
  Show(Activity("TasksList", "Tasks", "TasksList", 2, {{"TaskCode", 6}, {"OutletNum", 3}}, false, true));
  EXPECT_EQ(Headers(), "Status:1200,TaskCode:742,OutletNum:371");
  EXPECT_EQ(Items(), (std::vector<std::string>{"Pending|T1| * #1", "Pending|T2| * #2", "Confirmed|T3| [x] #3"}));

  // Any other list: the first cell is the item's text, no check boxes.
  Rows("Comments", {"CommentType=GEN|CommentText=Dog|Action=", "CommentType=ACC|CommentText=Gate|Action=-"});
  Show(Activity("CommentsList", "Comments", "CommentsList", 2, {{"CommentType", 4}, {"CommentText", 20}}));
  EXPECT_FALSE(window->lvFrame.Checkboxes());
  EXPECT_EQ(Items(), (std::vector<std::string>{"GEN|Dog #1"}));
}

TEST_F(WOSFrameTest, EachFieldKindGivesItsCell) {
  data->MasterData()->RemoveTable(Variant("MaterialClass"));
  auto units = data->MasterData()->AddTable("MaterialClass", "Code,Units");
  units->AddRow(Variant("CBL,m"));
  Rows("Material", {"MaterialClass=CBL|ReturnReasonDesc=Damaged|Extra=1|Action=", "MaterialClass=|Action="});
  auto material = Activity("MaterialList", "Material", "MaterialList", 2,
                           {{"MaterialUnits"}, {"MaterialClass"}, {"MaterialReturnDesc"}, {"Missing"}});
  Show(material);
  EXPECT_EQ(Items(), (std::vector<std::string>{"m|CBL|Damaged| #1", "||| #2"}));
  // The view shows the return reason; the field keeps its name.
  EXPECT_TRUE(material->ListScreen()->fields()->Exists("MaterialReturnDesc"));

  Rows("Payments", {"PaymentAmount=1234.5|PaymentCardNumber=4111111111111111|Action="});
  Show(Activity("PaymentsList", "Payments", "PaymentsList", 2, {{"PaymentAmount"}, {"PaymentCardNumber", 19, "X"}}));
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_EQ(Items()[0].substr(0, Items()[0].find('|')), "EUR 1.234,50");
  EXPECT_EQ(Items()[0].substr(Items()[0].find('|') + 1), "XXXXXXXXXXXX1111 #1");  // never in clear
  EXPECT_TRUE(window->lblTotalAmount.Visible());
  EXPECT_EQ(window->lblTotalAmount.Caption(), "MoneyReceived EUR 1.234,50");

  // A measure with an empty bound has it set to 0 in its row; the bounds themselves pass.
  auto measures = Rows("SignalMeasure", {"MeasuredValue=5|MinValue=1|MaxValue=|Action=",
                                         "MeasuredValue=5|MinValue=5|MaxValue=9|Action=",
                                         "MeasuredValue=9|MinValue=5|MaxValue=9|Action=",
                                         "MeasuredValue=n/a|MinValue=1|MaxValue=9|Action="});
  Show(Activity("SignalMeasureList", "SignalMeasure", "SignalMeasureList", 2, {{"MeasureStatus"}}));
  EXPECT_EQ(Items(), (std::vector<std::string>{"SignalMeasureFail #1", "SignalMeasurePass #2", "SignalMeasurePass #3",
                                               "SignalMeasureUnknown #4"}));
  EXPECT_EQ(std::string(measures->Row(1)->Field(Variant("MaxValue"))), "0");

  // Summaries join their columns in the order named; a survey answer from the customer is left out.
  Rows("Task", {"Code=J1|Desc=Mount|Action=", "Code=J2|Desc=Drill|Action="});
  Show(Activity("JobTaskList", "Task", "JobTaskList", 2, {{"TASK_SUMMARY", 10, "", "Desc:Code"}, {"Code", 4}}));
  EXPECT_EQ(Items(), (std::vector<std::string>{"Mount-J1|J1 #1", "Drill-J2|J2 #2"}));
  Rows("Survey", {"SurveyText=Q1|CustomerResponse=1|Action=", "SurveyText=Q2|CustomerResponse=0|Action="});
  Show(Activity("Survey", "Survey", "Survey", 2, {{"SurveyText", 10}}));
  EXPECT_EQ(Items(), (std::vector<std::string>{"Q2 #2"}));
  EXPECT_EQ(Headers(), "SurveyText:5568");
  EXPECT_FALSE(window->lblTotalAmount.Visible());
}

TEST_F(WOSFrameTest, TheGridMarksTheFieldsThatCanBeEdited) {
  // A column the order lacks (auto-creation off) gives no row.
  Rows("WO", {"ActSTDateTime=2025-03-18 10:30:00|ActCPDateTime=2025-03-18 11:45:00|ScheduleDate=2025-03-18|"
              "SMSError=Timeout|AccountID=75394|Card=4111111111111111|Note=x"})
      ->SetAutoCreate(false);
  const std::vector<MainField> fields = {{"ActSTDateTime", 10, "E"}, {"ActCPDateTime", 10, "R"}, {"ScheduleDate"},
                                         {"SMSError"},               {"AccountID"},             {"Absent"},
                                         {"Card", 10, "EX"},          {"Note", 10, "E"}};
  // The close-out's rules ask for AccountID and both times: bold and magenta, also on a read-only
  // screen; an editable field is blue, a required one magenta (on NDXOEventTimes only the end).
  struct Case {
    const char* screen;
    const char* kind;
    const char* add;  // "" an add screen, "RO" a read-only one
    std::vector<std::string> rows;  // label, value, then b(old) and the colour: k, B(lue), M(agenta), R(ed)
  };
  const std::vector<Case> cases = {
      {"EventTimes", "CP", "",
       {"ActSTDateTime=18.03.2025 10:30 bM|k", "ActCPDateTime=18.03.2025 11:45 bM|k", "ScheduleDate=18.03.2025 k|k",
        "SMSError=Timeout k|R", "AccountID=75394 bM|k", "Card=XXXXXXXXXXXX1111 bB|k", "Note=x bB|k"}},
      {"EventTimes", "CP", "RO",
       {"ActSTDateTime=18.03.2025 10:30 bM|k", "ActCPDateTime=18.03.2025 11:45 bM|k", "ScheduleDate=18.03.2025 k|k",
        "SMSError=Timeout k|R", "AccountID=75394 bM|k", "Card=XXXXXXXXXXXX1111 k|k", "Note=x k|k"}},
      {"NDXOEventTimes", "ND", "",
       {"ActSTDateTime=18.03.2025 10:30 bB|k", "NDDateTime=18.03.2025 11:45 bM|k", "ScheduleDate=18.03.2025 k|k",
        "SMSError=Timeout k|R", "AccountID=75394 bB|k", "Card=XXXXXXXXXXXX1111 bB|k", "Note=x bB|k"}},
      {"NDXOEventTimes", "XO", "", {"ActSTDateTime=18.03.2025 10:30 bB|k", "Cancelled at=18.03.2025 11:45 bM|k"}},
  };
  for (const Case& c : cases) {
    screens = WOSScreenList();
    activities = WOSActivityList();
    auto shown = Activity(c.screen, "WO", c.screen, 1, fields, false, false, c.add);
    Show(shown, c.kind);
    const forms::FlexGrid& g = window->fgWO;
    EXPECT_TRUE(g.Visible());
    EXPECT_FALSE(window->lvFrame.Visible());
    EXPECT_EQ(g.TextMatrix(0, 0) + "/" + g.TextMatrix(0, 1), "Field/Value");
    EXPECT_EQ(g.Tag(), shown->Name());
    std::vector<std::string> seen;
    for (int r = 1; r < g.Rows() && seen.size() < c.rows.size(); ++r) {
      forms::FlexGrid& grid = window->fgWO;
      auto colour = [&] {
        const gfx::Color k = grid.CellForeColor();
        return k == gfx::RGB(0, 0, 255) ? "B" : k == gfx::RGB(128, 0, 128) ? "M" : k == gfx::RGB(255, 0, 0) ? "R" : "k";
      };
      grid.SetRow(r);
      grid.SetCol(0);
      std::string row = grid.Text() + "=" + grid.TextMatrix(r, 1) + " " + (grid.CellFontBold() ? "b" : "") + colour();
      grid.SetCol(1);
      seen.push_back(row + "|" + colour());
    }
    EXPECT_EQ(seen, c.rows) << c.screen << " " << c.kind << " " << c.add;
    // The absent column has no row.
    EXPECT_EQ(g.Rows(), 8) << c.screen;
  }
}

TEST_F(WOSFrameTest, TheButtonsFollowTheScreenAndTheKind) {
  struct Case {
    const char* screen;
    int type;
    bool readOnly;
    const char* kind;
    const char* expected;  // enabled of Add, Update, Modify, Delete, Reset, Move; the update's caption and Tag
  };
  const std::vector<Case> cases = {
      {"CommentsList", 2, false, "CP", "100010 Update/"},
      {"CommentsList", 2, true, "CP", "000000 Update/"},
      {"JobDetail", 1, false, "CP", "000010 Update/"},
      {"EquipmentList", 2, true, "CP", "010001 Update/Update"},
      {"ServicesList", 2, false, "CP", "100011 Update/"},
      {"Survey", 2, false, "CP", "000010 Update/"},
      {"SignalMeasureList", 2, false, "CP", "010010 HouseCheck/HouseCheck"},  // the unit reads remotely
      {"JobTaskList", 2, false, "CP", "110010 Update/UpdateJobTaskList"},
      {"JobTaskList", 2, false, "XO", "100010 Update/"},
  };
  Rows("Comments", {"Name=a|Action="});
  for (const Case& c : cases) {
    screens = WOSScreenList();
    activities = WOSActivityList();
    window = std::make_unique<frmWOSMain>(context);
    auto activity = Activity(c.screen, "Comments", c.screen, c.type, {{"Name"}}, c.readOnly);
    Show(activity, c.kind);
    frmWOSMain& w = *window;
    std::string seen;
    for (forms::CommandButton* b : {&w.cmdFrameAdd, &w.cmdFrameUpdate, &w.cmdFrameModify, &w.cmdFrameDelete,
                                    &w.cmdFrameReset, &w.cmdFrameMove})
      seen += b->Enabled() ? "1" : "0";
    EXPECT_EQ(seen + " " + w.cmdFrameUpdate.Caption() + "/" + w.cmdFrameUpdate.Tag(), c.expected)
        << c.screen << " " << c.kind << " " << c.readOnly;
    EXPECT_EQ(w.fraFrame.Tag(), activity->Name());
    EXPECT_TRUE(w.cmdSave.Enabled());
  }
}

}  // namespace
}  // namespace qor::stavelin::test
