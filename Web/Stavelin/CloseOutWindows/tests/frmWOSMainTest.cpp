// The close-out main window as the dispatcher works in it, through the input routing: the trees
// and the first frame, Exit's question, Submit held back by a rule or a finding until the
// close-out passes, the rule walk, the buttons a selected row allows, confirming rows by their
// check boxes, the frame updates that end the close-out, the splitter and the event-time grid.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Node.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/CloseOutWindows/tests/MainTesting.h"
#include "Web/Stavelin/Common/frmError.h"

namespace qor::stavelin::test {
namespace {

using forms::Driver;
using forms::UserInput;

class frmWOSMainTest : public MainTest {
 protected:
  frmWOSMainTest() {
    // Questions are answered Yes, messages OK.
    Driver::OnMsgBox([](const forms::BoxRecord& b) { return (b.buttons & 7) == forms::vbYesNo ? forms::vbYes : forms::vbOK; });
  }
  // The dialog's drop-down of the tag set to its entry at index.
  static void Pick(frmWOSDialog& d, const std::string& tag, int index) {
    for (forms::ComboBox* c : d.cmbComboBox().Elements())
      if (c->Tag() == tag) c->SetListIndex(index);
  }
  static std::function<void(frmWOSDialog&)> Leave(forms::CommandButton frmWOSDialog::*button, bool located = true) {
    return [button, located](frmWOSDialog& d) {
      if (located) Pick(d, "Location", 1);
      UserInput::Click(d.*button);
    };
  }
  static std::string States(frmWOSMain& w) {
    return std::string(w.cmdFrameModify.Enabled() ? "M" : "-") + (w.cmdFrameDelete.Enabled() ? "D" : "-") +
           (w.cmdFrameUpdate.Enabled() ? "U" : "-") + (w.cmdFrameMove.Enabled() ? "V" : "-");
  }
  static std::string Pictures(frmWOSMain& w) {
    std::string out;
    for (const auto& node : w.tvRule().Nodes()) out += std::to_string(node->Image().Position());
    return out;
  }
  std::vector<std::string> EquipmentShown;
};

TEST_F(frmWOSMainTest, StartShowsTheTreesAndTheFirstActivityAndExitAsksFirst) {
  std::vector<std::string> rules, activitiesShown;
  std::string caption, frame, pictures, afterNo;
  bool submit = true;
  Driver::QueueMsgBox(forms::vbNo);
  Driver::QueueMsgBox(forms::vbYes);
  const auto kinds = Session("CP", [&](frmWOSMain& w) {
    for (const auto& node : w.tvRule().Nodes()) rules.push_back(node->Text());
    for (const auto& node : w.tvActivity().Nodes()) activitiesShown.push_back(node->Text());
    caption = w.Caption();
    frame = w.fraFrame.Tag();
    pictures = Pictures(w);
    submit = w.cmdSubmit().Enabled();
    forms::Render(w).WriteToPng(std::string(QOR_OUTPUT) + "/closeout-main.png");
    UserInput::Click(w.cmdCancel);
    afterNo = w.Visible() ? "open" : "closed";
    UserInput::Click(w.cmdCancel);
  });
  EXPECT_EQ(rules.size(), 15u);
  EXPECT_EQ(rules.front() + "|" + rules[11], "Account|Equipment");
  EXPECT_EQ(activitiesShown, (std::vector<std::string>{"PaymentsList", "JobDetail", "JobSubscriber", "EventTimes",
                                                       "Equipment", "MaterialList", "CommentsList", "TasksList",
                                                       "WorkOrderStatus", "Survey"}));
  EXPECT_EQ(caption, "CP");
  EXPECT_EQ(frame, "PaymentsList");
  // Met 2, not applicable 3; the planned modem waits and no reason is picked, so the equipment and
  // reason rules are open and Submit off.
  EXPECT_EQ(pictures, "233222223231122");
  EXPECT_FALSE(submit);
  EXPECT_EQ(afterNo, "open");
  EXPECT_TRUE(kinds.empty());
  EXPECT_EQ(Boxes(), "Do you really want to Exit?|Do you really want to Exit?");

  // A configuration without activities shows the message alone and raises nothing.
  Driver::Reset();
  WOSConfig empty(context);
  window = std::make_unique<frmWOSMain>(context);
  int submits = 0;
  window->EventSubmit.Connect([&](SVParams&, std::string&) { ++submits; });
  int32_t reasons = 0;
  std::string kind = "CP";
  std::shared_ptr<kit::Translate> xlat = translator;
  Driver::QueueMsgBox(forms::vbOK);
  window->StartForm(reasons, kind, empty, xlat, nullptr);
  EXPECT_EQ(Boxes(), "Invalid Configuration. Please contact System Administrator");
  EXPECT_EQ(submits, 0);
  EXPECT_FALSE(window->Loaded());
}

TEST_F(frmWOSMainTest, SubmitSendsTheCloseOutOnlyOnceEveryCheckPasses) {
  ASSERT_TRUE(Run("XO"));
  data = config->data();
  data->UpdateWO("ReasonCode", "C1");
  data->UpdateWO("ReasonCodeDesc", "Customer away");
  OnDialog({Leave(&frmWOSDialog::cmdOK)});
  std::vector<std::string> seen;
  const auto kinds = Session("XO", [&](frmWOSMain& w) {
    seen.push_back(std::string("submit ") + (w.cmdSubmit().Enabled() ? "on" : "off"));
    // The planned modem: its check box opens the device (another waits: itself), then confirms it.
    ClickNode(w.tvActivity(), "Equipment");
    ClickItem(w.lvFrame, 1, true);
    seen.push_back(Items()[0]);
    ClickItem(w.lvFrame, 1, true);
    seen.push_back(Items()[0]);
    seen.push_back(std::string("submit ") + (w.cmdSubmit().Enabled() ? "on" : "off") + " " + Pictures(w));
    // The survey is not answered: the finding keeps the window open on the survey.
    UserInput::Click(w.cmdSubmit());
    seen.push_back(Boxes() + " / " + w.fraFrame.Tag() + (w.Visible() ? " open" : " closed"));
    auto survey = data->GetWorkingTable("Survey");
    for (int i = 1; i <= survey->Count(); ++i) survey->Row(i)->SetField(Variant("SurveyValue"), "Yes");
    UserInput::Click(w.cmdSubmit());
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"submit off", "Confirm|MDM-51230|MDM||LR * #2",
                                            "Confirmed|MDM-51230|MDM||LR [x] #2",
                                            "submit on 22322",
                                            "Required Survey to Complete/Cancel / Survey open"}));
  EXPECT_EQ(dialogs, (std::vector<std::string>{"EquipmentEdit"}));
  EXPECT_EQ(kinds, (std::vector<std::string>{"XO"}));
  EXPECT_EQ(lastRequest.JOBSTATUS, "XO");
  EXPECT_NE(lastRequest.EquipmentXML.find("MDM-51230"), std::string::npos);
}

TEST_F(frmWOSMainTest, TheRuleWalkOpensTheOpenRulesInTurn) {
  // With the reason picked only the equipment rule is open at first; "open" opens another: a
  // second planned device, the general comment (its rule comes before the equipment's in the
  // ring), or the reason (its rule comes after the equipment's).
  struct Case {
    const char* name;
    const char* rule;  // the rule clicked
    const char* open;
    std::vector<std::function<void(frmWOSDialog&)>> answers;
    std::vector<std::string> shown;  // each dialog's title and device
    const char* frame;               // the activity shown after the walk
  };
  const std::vector<Case> cases = {
      {"a met rule shows its frame", "Account", "", {}, {}, "JobDetail"},
      {"a rule that does not apply shows nothing", "Not a field: Nope", "", {}, {}, "PaymentsList"},
      {"cancel ends", "Equipment", "", {Leave(&frmWOSDialog::cmdCancel, false)}, {"EquipmentEdit MDM-51230"},
       "EquipmentList"},
      {"next with nothing left open ends", "Equipment", "", {Leave(&frmWOSDialog::cmdNext)}, {"EquipmentEdit MDM-51230"},
       "EquipmentList"},
      {"next goes on to the open reason", "Equipment", "reason",
       {Leave(&frmWOSDialog::cmdNext), Leave(&frmWOSDialog::cmdCancel, false)},
       {"EquipmentEdit MDM-51230", "WorkOrderStatus "}, "WorkOrderStatus"},
      {"next stays while a device waits", "Equipment", "device",
       {Leave(&frmWOSDialog::cmdNext), Leave(&frmWOSDialog::cmdCancel, false)},
       {"EquipmentEdit STB-40017", "EquipmentEdit MDM-51230"}, "EquipmentList"},
      {"back goes to the open rule before", "Equipment", "comment",
       {Leave(&frmWOSDialog::cmdBack, false), Leave(&frmWOSDialog::cmdCancel, false)},
       {"EquipmentEdit MDM-51230", "CommentsAdd "}, "CommentsList"},
      {"skip goes on round the ring", "Equipment", "comment",
       {Leave(&frmWOSDialog::cmdSkip, false), Leave(&frmWOSDialog::cmdCancel, false)},
       {"EquipmentEdit MDM-51230", "CommentsAdd "}, "CommentsList"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Run("CP"));
    data = config->data();
    if (std::string(c.open) != "reason")
      data->GetWorkingTable("WO")->Row(1)->SetField(Variant("ReasonCodeDesc"), "Installed");
    if (std::string(c.open) == "device") {
      auto equipment = data->GetWorkingTable("Equipment");
      equipment->Row(1)->SetField(Variant("OriginalState"), "#");
      equipment->Row(1)->SetField(Variant("Action"), "");
    } else if (std::string(c.open) == "comment") {
      Rows("Comments", {});
    }
    std::vector<std::string> shown;
    auto answers = c.answers;
    for (auto& answer : answers)
      answer = [answer, &shown](frmWOSDialog& d) {
        std::string device;
        for (forms::TextBox* t : d.txtText().Elements())
          if (t->Tag() == "EquipmentID") device = t->Text();
        shown.push_back(d.Caption() + " " + device);
        answer(d);
      };
    if (answers.empty()) answers.push_back([](frmWOSDialog& d) { UserInput::Click(d.cmdCancel); });
    OnDialog(answers);
    std::string frame;
    Session("CP", [&](frmWOSMain& w) {
      ClickNode(w.tvRule(), c.rule);
      frame = w.fraFrame.Tag();
      UserInput::CloseForm(w);
    });
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(frame, c.frame) << c.name;
  }
}

TEST_F(frmWOSMainTest, TheSelectedRowDecidesWhatItsButtonsAllow) {
  auto md = data->MasterData();
  md->RemoveTable(Variant("CommentType"));
  auto types = md->AddTable("CommentType", "CommentType,CommentDesc,CommentEdit");
  for (const char* row : {"GEN,General,FE", "ACC,Access,MO", "NEG,Negative,NO"}) types->AddRow(Variant(row));
  Rows("Comments", {"CommentType=GEN|CommentText=a|Action=", "CommentType=ACC|CommentText=b|Action=",
                    "CommentType=NEG|CommentText=c|Action="});
  struct Case {
    const char* activity;
    int item;  // 0: a click on the list's empty part
    const char* states;  // Modify, Delete, Update, moVe
  };
  const std::vector<Case> cases = {
      // Sorted by type: ACC may change only, GEN change and go, NEG neither.
      {"CommentsList", 1, "M---"}, {"CommentsList", 2, "MD--"}, {"CommentsList", 3, "----"},
      {"PaymentsList", 1, "----"},  // a payment taken may not change
      {"MaterialList", 1, "MD--"}, {"TasksList", 1, "-D--"}, {"Equipment", 1, "MDUV"},
  };
  Rows("Tasks", {"Code=T1|Description=Mount|Action=C"});
  std::vector<std::string> seen;
  Session("CP", [&](frmWOSMain& w) {
    for (const Case& c : cases) {
      ClickNode(w.tvActivity(), c.activity);
      ClickItem(w.lvFrame, c.item);
      seen.push_back(std::string(c.activity) + " " + std::to_string(c.item) + " " + States(w));
    }
    // An empty list allows none.
    ClickNode(w.tvActivity(), "CommentsList");
    Rows("Comments", {});
    ClickNode(w.tvActivity(), "CommentsList");
    UserInput::Click(w.lvFrame);
    seen.push_back("empty " + States(w));
    UserInput::CloseForm(w);
  });
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(std::string(c.activity) + " " + std::to_string(c.item) + " " + c.states);
  expected.push_back("empty ----");
  EXPECT_EQ(seen, expected);
}

TEST_F(frmWOSMainTest, CheckBoxesConfirmRowsAndCannotBeCleared) {
  OnDialog({Leave(&frmWOSDialog::cmdCancel, false)});
  std::vector<std::string> seen;
  Session("CP", [&](frmWOSMain& w) {
    Rows("Tasks", {"Code=T1|Description=Mount|Action=C", "Code=T2|Description=Drill|Action=Y"});
    ClickNode(w.tvActivity(), "TasksList");
    ClickItem(w.lvFrame, 1, true);  // confirms
    ClickItem(w.lvFrame, 2, true);  // a confirmed task is ticked again
    for (const auto& item : w.lvFrame.ListItems())
      seen.push_back(item->Text() + (item->Checked() ? " [x]" : "") +
                     (item->ForeColor() == gfx::RGB(128, 0, 128) ? " *" : ""));
    seen.push_back(data->GetTable("Tasks")->Row(1)->Field(Variant("Action")));
    // The planned modem waits itself: the check box opens it instead and stays clear.
    ClickNode(w.tvActivity(), "Equipment");
    ClickItem(w.lvFrame, 1, true);
    seen.push_back(Items()[0]);
    UserInput::CloseForm(w);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"Confirmed [x]", "Confirmed [x]", "Y", "Add|MDM-51230|MDM|| * #2"}));
  EXPECT_EQ(dialogs, (std::vector<std::string>{"EquipmentEdit"}));
}

TEST_F(frmWOSMainTest, DeleteTakesTheSelectedRowAndColumnsSortTheList) {
  Rows("Comments", {"CommentType=GEN|CommentText=b|Action=", "CommentType=ACC|CommentText=c|Action=",
                    "CommentType=GEN|CommentText=a|Action="});
  auto equipment = data->GetWorkingTable("Equipment");
  equipment->Row(1)->SetField(Variant("OriginalState"), "=");
  equipment->Row(1)->SetField(Variant("Action"), "*");  // the host asks to take it out
  OnDialog({Leave(&frmWOSDialog::cmdCancel, false)});
  std::vector<std::string> seen;
  auto texts = [&](frmWOSMain& w) {
    std::string out;
    for (const auto& item : w.lvFrame.ListItems()) out += item->SubItems(1) + (item->Selected() ? "!" : "") + " ";
    return out;
  };
  Session("CP", [&](frmWOSMain& w) {
    ClickNode(w.tvActivity(), "CommentsList");
    seen.push_back(texts(w));
    // By the text column (the type's has no width): ascending, then descending.
    ClickHeader(w.lvFrame, 2);
    seen.push_back(texts(w));
    ClickHeader(w.lvFrame, 2);
    seen.push_back(texts(w));
    // The middle row (the order's first) goes; the row now at its place is selected.
    ClickItem(w.lvFrame, 2);
    UserInput::Click(w.cmdFrameDelete);
    seen.push_back(data->GetTable("Comments")->Row(1)->Field(Variant("Action")));
    seen.push_back(texts(w) + (w.cmdFrameDelete.Enabled() ? "delete on" : "delete off"));
    // Equipment the host takes out, with return reasons: the delete dialog opens instead.
    ClickNode(w.tvActivity(), "Equipment");
    const size_t before = w.lvFrame.ListItems().Count();
    ClickItem(w.lvFrame, 1);
    UserInput::Click(w.cmdFrameDelete);
    seen.push_back(std::to_string(before) + " " + std::to_string(w.lvFrame.ListItems().Count()));
    // The survey keeps its order.
    ClickNode(w.tvActivity(), "Survey");
    const std::string survey = w.lvFrame.ListItems().Item(1)->Text();
    ClickHeader(w.lvFrame, 2);
    seen.push_back(std::string(w.lvFrame.Sorted() ? "sorted" : "unsorted") +
                   (w.lvFrame.ListItems().Item(1)->Text() == survey ? " kept" : " moved"));
    // Reset all brings every table back as the order came: its two comments.
    UserInput::Click(w.cmdReset);
    ClickNode(w.tvActivity(), "CommentsList");
    seen.push_back(std::to_string(w.lvFrame.ListItems().Count()) + " comments");
    UserInput::CloseForm(w);
  }, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"c b a ", "a b c ", "c b a ", "-", "c a! delete off", "2 2", "unsorted kept",
                                            "2 comments"}));
  EXPECT_EQ(dialogs, (std::vector<std::string>{"EquipmentDelete"}));
}

TEST_F(frmWOSMainTest, AFrameUpdateAsksRaisesItsKindAndEndsTheCloseOut) {
  // The equipment list's button, answered No and then Yes.
  Driver::QueueMsgBox(forms::vbNo);
  Driver::QueueMsgBox(forms::vbYes);
  std::string afterNo;
  auto kinds = Session("CP", [&](frmWOSMain& w) {
    ClickNode(w.tvActivity(), "Equipment");
    UserInput::Click(w.cmdFrameUpdate);
    afterNo = w.Visible() ? "open" : "closed";
    UserInput::Click(w.cmdFrameUpdate);
  });
  EXPECT_EQ(afterNo, "open");
  EXPECT_EQ(kinds, (std::vector<std::string>{"EquipmentUpdate"}));
  EXPECT_EQ(lastRequest.JOBSTATUS, "CP");  // the request is the close-out's own kind
  // No exit question after the update.
  EXPECT_EQ(Boxes(), "Do you really want to Update Equipments and Exit?|Do you really want to Update Equipments and Exit?");

  // The other updates, by the Tag the frame gives the button; any other Tag does nothing.
  struct Case {
    const char* tag;
    std::vector<std::string> kinds;
    const char* question;
  };
  const std::vector<Case> cases = {
      {"HouseCheck", {"HouseCheck"}, "Do you want to House Check and Exit?"},
      {"UpdateJobTaskList", {"UpdateJobTaskList"}, "Do you really want to Update Tasks and Exit?"},
      {"update", {}, ""},
  };
  for (const Case& c : cases) {
    Driver::Reset();
    Driver::OnMsgBox([](const forms::BoxRecord&) { return forms::vbYes; });
    std::string state;
    kinds = Session("XO", [&](frmWOSMain& w) {
      w.cmdFrameUpdate.SetTag(c.tag);
      w.cmdFrameUpdate.SetEnabled(true);
      UserInput::Click(w.cmdFrameUpdate);
      state = w.Visible() ? "open" : "closed";
      if (w.Visible()) UserInput::CloseForm(w);
    });
    EXPECT_EQ(kinds, c.kinds) << c.tag;
    EXPECT_EQ(state, c.kinds.empty() ? "open" : "closed") << c.tag;
    EXPECT_EQ(Boxes(), c.kinds.empty() ? std::string("Do you really want to Exit?") : std::string(c.question)) << c.tag;
    if (!c.kinds.empty()) EXPECT_EQ(lastRequest.JOBSTATUS, "XO") << c.tag;
  }
}

// The sample's own configuration: the tasks list shows each code with its description, and a
// device added through the equipment list's dialog keeps its type and the location picked, which
// the list shows in a column of its own.
TEST_F(frmWOSMainTest, TheSamplesTasksListShowsAndAnAddedDeviceListsItsLocation) {
  std::vector<std::string> fields;
  OnDialog({[&](frmWOSDialog& d) {
    for (forms::TextBox* t : d.txtText().Elements())
      if (t->Visible()) fields.push_back(t->Tag());
    for (forms::ComboBox* c : d.cmbComboBox().Elements())
      if (c->Visible()) fields.push_back(c->Tag());
    for (forms::TextBox* t : d.txtText().Elements())
      if (t->Tag() == "EquipmentID") t->SetText("STB-77001");
    for (forms::ComboBox* c : d.cmbComboBox().Elements()) {
      if (c->Tag() == "EquipmentType") c->SetText("STB - Set-top box");
      if (c->Tag() == "OutletList") c->SetText("3");
      if (c->Tag() == "Location") c->SetText("OF - Office");
    }
    UserInput::Click(d.cmdOK);
  }});
  std::vector<std::string> tasks, equipment;
  std::string locationWidth;
  Session("CP", [&](frmWOSMain& w) {
    ClickNode(w.tvActivity(), "TasksList");
    tasks = Items();
    ClickNode(w.tvActivity(), "Equipment");
    UserInput::Click(w.cmdFrameAdd);
    equipment = Items();
    const auto& location = *w.lvFrame.ColumnHeaders().Item(w.lvFrame.ColumnHeaders().Count());
    locationWidth = location.Text() + (location.Width() > 0 ? " shown" : " hidden");
    UserInput::CloseForm(w);
  });
  EXPECT_EQ(tasks, (std::vector<std::string>{"Confirmed||100-Drop run [x] #1", "Confirmed||110-Ground block [x] #2",
                                             "Confirmed||120-Wall plate [x] #3"}));
  EXPECT_EQ(dialogs, (std::vector<std::string>{"EquipmentAdd"}));
  EXPECT_EQ(fields, (std::vector<std::string>{"EquipmentID", "EquipmentType", "OutletList", "Location"}));
  EXPECT_EQ(equipment, (std::vector<std::string>{"Add|MDM-51230|MDM|| * #2", "Confirm|STB-77001|STB||OF * #5"}));
  EXPECT_EQ(locationWidth, "Location shown");
}

// A frame that stops part-way reaches the error dialog with its place: here the signal measures
// of a unit whose master data lacks the "RemoteSignalMeasure" option, which the house check
// needs. The frame is then emptied, names no activity and its buttons are off, so nothing left
// of it can send a house check or open another activity's rows; the next activity shows as usual.
TEST_F(frmWOSMainTest, AFrameThatFailsIsReportedWithItsPlaceAndLeavesNothingToActOn) {
  Prepare("700003");
  master->Table(Variant("MCAScreen"))
      ->AddRow(Variant("SignalMeasureList,SignalMeasureList,Application=FM|Type=List|JobStatus=CP|Order=4,PVN"));
  master->Table(Variant("MCAScreenSetup"))->AddRow(Variant("SignalMeasureList,,,,0,EquipmentID,,PVN"));
  auto options = master->Table(Variant("MCAOption"));
  for (int32_t i = options->Count(); i >= 1; --i)
    if (options->Row(i)->Field(Variant("Code")) == "RemoteSignalMeasure") options->RemoveRow(i);
  ASSERT_TRUE(Run("CP", "PVN without remote readings"));
  data = config->data();
  std::vector<std::string> reports;
  Driver::OnForm<frmError>("frmError", [&](frmError& d) {
    reports.push_back(d.lblErrNum.Caption() + " " + d.lblErrLoc.Caption());
    forms::Render(d).WriteToPng(std::string(QOR_OUTPUT) + "/closeout-frame-error.png");
    UserInput::Click(d.cmdCont);
  });
  auto buttons = [](frmWOSMain& w) {
    std::string out;
    for (forms::CommandButton* b : {&w.cmdFrameAdd, &w.cmdFrameModify, &w.cmdFrameDelete, &w.cmdFrameReset,
                                    &w.cmdFrameMove, &w.cmdFrameUpdate})
      out += b->Enabled() ? "1" : "0";
    return out;
  };
  std::vector<std::string> seen;
  Session("CP", [&](frmWOSMain& w) {
    std::string measures;
    for (const auto& node : w.tvActivity().Nodes())
      if (node->Key() == "SignalMeasureList") measures = node->Text();
    ClickNode(w.tvActivity(), measures);
    seen.push_back(w.fraFrame.Tag() + "|" + buttons(w) + "|" + std::to_string(w.lvFrame.ListItems().Count()) + "|" +
                   w.lblFrameName.Caption() + "|" + (w.lblTotalAmount.Visible() ? "total" : ""));
    forms::Render(w).WriteToPng(std::string(QOR_OUTPUT) + "/closeout-frame-failed.png");
    UserInput::Click(w.lvFrame);
    UserInput::Click(w.cmdFrameModify);
    seen.push_back(w.fraFrame.Tag() + "|" + buttons(w));
    ClickNode(w.tvActivity(), "CommentsList");
    seen.push_back(w.fraFrame.Tag() + "|" + buttons(w));
    UserInput::CloseForm(w);
  });
  EXPECT_EQ(reports, (std::vector<std::string>{"9 frmWOSMain.DisplayFrame"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"|000000|0||", "|000000", "CommentsList|100100"}));
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(frmWOSMainTest, TheSplitterSharesTheTreeFrameBetweenTheTrees) {
  std::vector<std::string> seen;
  Session("CP", [&](frmWOSMain& w) {
    // A drag of the splitter by the mouse: 1500 twips up.
    UserInput::MouseDown(w.picStretch, 1, 0, 3000, 100);
    UserInput::MouseMove(w.picStretch, 1, 0, 3000, -1400);
    UserInput::MouseUp(w.picStretch, 1, 0, 3000, -1400);
    seen.push_back(std::to_string(w.SplitRatio()).substr(0, 4) + " " + std::to_string(int(w.tvRule().Height())) + " " +
                   std::to_string(int(w.picStretch.Top())) + " " + std::to_string(int(w.tvActivity().Top())) + " " +
                   std::to_string(int(w.tvActivity().Height())));
    // A move without the button held does nothing.
    UserInput::MouseMove(w.picStretch, 0, 0, 3000, 500);
    seen.push_back(std::to_string(int(w.picStretch.Top())));
    // Positions below 0 and into the last 200 twips above the splitter's height are ignored.
    for (float at : {-1.0F, 8340.0F - 300 - 200, 8340.0F - 300 - 201}) {
      w.SetSplit(at);
      seen.push_back(std::to_string(w.SplitRatio()).substr(0, 4));
    }
    UserInput::CloseForm(w);
  });
  // 3930 - 1400 of 8340 is 0.30: the rule tree 8340 * 0.30 - 500 high, the splitter under it, the
  // activity tree under that with the rest less both labels and 500.
  EXPECT_EQ(seen, (std::vector<std::string>{"0.30 2002 2332 2632 5042", "2332", "0.30", "0.30", "0.94"}));
}

TEST_F(frmWOSMainTest, TheGridOpensTheFieldOfABoldRow) {
  std::vector<std::string> seen;
  OnDialog({[&](frmWOSDialog& d) {
    for (forms::TextBox* t : d.txtText().Elements())
      if (t->Visible()) seen.push_back(t->Tag() + "=" + t->Text());
    for (forms::TextBox* t : d.txtText().Elements())
      if (t->Tag() == "AccountID") t->SetText("99999");
    UserInput::Click(d.cmdOK);
  }});
  Session("CP", [&](frmWOSMain& w) {
    ClickNode(w.tvActivity(), "JobDetail");
    ClickCell(w.fgWO, 1, 0);  // the label of AccountID, asked by a rule
    seen.push_back(std::to_string(dialogs.size()) + " " + w.fgWO.TextMatrix(1, 1));
    ClickCell(w.fgWO, 2, 1);  // a value: not bold
    seen.push_back(std::to_string(dialogs.size()));
    UserInput::CloseForm(w);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"AccountID=8812-75394", "1 99999", "1"}));
}

}  // namespace
}  // namespace qor::stavelin::test
