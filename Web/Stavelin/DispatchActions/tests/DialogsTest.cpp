// The status-change dialog and the two go-to dialogs, answered through the input routing;
// a picture of each is kept in the build tree for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Surface.h"
#include "Web/ControlKit/Translate.h"
#include "Web/ControlKit/tests/TranslateTesting.h"
#include "Web/Stavelin/DispatchActions/frmGotoTech.h"
#include "Web/Stavelin/DispatchActions/frmGotoWO.h"
#include "Web/Stavelin/DispatchActions/frmStatusChange.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "testing/QorFixtures.h"

namespace qor::stavelin::test {
namespace {

using forms::Driver;
using forms::UserInput;

std::shared_ptr<QorWebData> Reasons() {
  auto doc = std::make_shared<QorWebData>();
  auto t = doc->AddTable("Reason", "JOBSTATUS,REASON,REASONDESC");
  for (const char* r : {"ND,N1,Nobody home", "CP,C1,Done as ordered", "CP,C2,Done with extras", "XO,X1,Customer cancelled"})
    t->AddRowQuick(std::string(r));
  return doc;
}

class StatusDialogTest : public NeighbourTest {
 protected:
  // Runs the dialog for three orders; act is what the person does in it.
  bool Run(const std::string& privileges, int initial, std::function<void(frmStatusChange&)> act,
           std::shared_ptr<Translate> translator = nullptr) {
    Driver::OnForm<frmStatusChange>("frmStatusChange", [&](frmStatusChange& d) {
      seenOption = -1;
      for (int i = 0; i <= 4; ++i)
        if (d.optStatus(i).Value()) seenOption = i;
      reasons.clear();
      for (int i = 0; i < d.cmbReason.ListCount(); ++i) reasons.push_back(d.cmbReason.List(i));
      act(d);
    });
    auto master = Reasons();
    dialog.StatusChange.Connect([this](std::shared_ptr<Workorder>& wo, std::string& s, std::string& sub, std::string& r) {
      raised.push_back(wo->WorkOrderID() + " " + s + " " + sub + "|" + r + " " + std::to_string(Year(wo->SchedDate())));
    });
    return dialog.ChangeStatus(master, *orders, privileges, initial, nullptr, translator);
  }
  void SetUp() override {
    NeighbourTest::SetUp();
    for (const char* id : {"WO1", "WO2", "WO3"})
      orders->Add(MakeOrder({{"WorkOrderID", id}, {"WorkOrderUID", std::string(id).substr(2)},
                             {"ScheduleDate", "2025-03-18"}, {"JobStatus", "AS"}}));
  }
  frmStatusChange dialog;
  std::shared_ptr<WorkOrders> orders = std::make_shared<WorkOrders>();
  int seenOption = -1;
  std::vector<std::string> reasons, raised;
};

TEST_F(StatusDialogTest, ChangeRaisesOncePerOrderWithTheChosenReasonsCode) {
  std::vector<std::string> captions;
  const bool ok = Run(
      "AS|CP|ND|XO|UN", 0,
      [&](frmStatusChange& d) {
        UserInput::Click(d.optStatus(2));
        d.cmbReason.SetListIndex(1);
        for (int i = 0; i <= 4; ++i) captions.push_back(d.optStatus(i).Caption());
        forms::Render(d).WriteToPng(std::string(QOR_OUTPUT) + "/stavelin-statuschange.png");
        UserInput::Click(d.cmdOK);
      },
      kit::test::MakeTranslate({{"frmSC-optStatus0", "Not Done"}, {"frmSC-optStatus1", "Cancel"},
                                {"frmSC-optStatus2", "Complete as ordered"}, {"frmSC-optStatus3", "Unassign"}}));
  EXPECT_TRUE(ok);
  // An option without its phrase shows the translator's mark of a missing one.
  EXPECT_EQ(captions[2], "Complete as ordered");
  EXPECT_NE(captions[4].find("frmSC-optStatus4"), std::string::npos);
  EXPECT_EQ(raised, (std::vector<std::string>{"WO1 CP |C2 2025", "WO2 CP |C2 2025", "WO3 CP |C2 2025"}));
}

TEST_F(StatusDialogTest, OptionsFollowWholePrivilegeCodes) {
  struct Case {
    const char* privileges;
    int initial;
    int chosen;
    std::vector<bool> enabled;
  };
  const std::vector<Case> cases = {
      {"CP", 0, 2, {false, false, true, false, false}},
      {"XCP|ND", 3, 0, {true, false, false, false, false}},
      {"AS|UN", 0, 3, {false, false, false, true, true}},
      {"XO|UN", 4, 4, {false, true, false, true, true}},
  };
  for (const auto& c : cases) {
    std::vector<bool> enabled;
    Run(c.privileges, c.initial, [&](frmStatusChange& d) {
      for (int i = 0; i <= 4; ++i) enabled.push_back(d.optStatus(i).Enabled());
      UserInput::Click(d.cmdCancel);
    });
    EXPECT_EQ(seenOption, c.chosen) << c.privileges;
    EXPECT_EQ(enabled, c.enabled) << c.privileges;
  }
  EXPECT_TRUE(raised.empty());
}

TEST_F(StatusDialogTest, WithoutReasonsTheListSaysSoAndUnscheduleMovesTheOrdersToNoDate) {
  Run("UN", 4, [](frmStatusChange& d) {
    EXPECT_FALSE(d.cmbReason.Enabled());
    UserInput::Click(d.cmdOK);
  });
  EXPECT_EQ(reasons, (std::vector<std::string>{"No Reason Codes"}));
  EXPECT_EQ(raised, (std::vector<std::string>{"WO1 UN | 9999", "WO2 UN | 9999", "WO3 UN | 9999"}));
  EXPECT_TRUE(dialog.UnscheduleChosen());
}

TEST_F(StatusDialogTest, TheCloseBoxRaisesNothingAndNoPrivilegeShowsNoDialog) {
  EXPECT_FALSE(Run("ND", 0, [](frmStatusChange& d) { UserInput::CloseForm(d); }));
  Driver::QueueMsgBox(forms::vbOK);
  EXPECT_FALSE(Run("AS|XUN", 0, [](frmStatusChange&) { ADD_FAILURE() << "the dialog opened"; }));
  EXPECT_EQ(Driver::Boxes().size(), 1u);
  EXPECT_TRUE(raised.empty());
}

// --- the go-to dialogs ----------------------------------------------------------------------

class GoToTest : public NeighbourTest {};

TEST_F(GoToTest, TheTechnicianDialogOffersLoginAndNameAndHandsBackTheLogin) {
  auto techs = std::make_shared<FSRList>();
  techs->Add(MakeTech(2, "lsato", "Lena", "Sato"));
  techs->Add(MakeTech(1, "jmoreno", "Jonas", "Moreno"));
  frmGotoTech dialog;
  std::shared_ptr<Translate> none;
  std::vector<std::string> entries;
  int attempts = 0;
  Driver::OnForm<frmGotoTech>("frmGotoTech", [&](frmGotoTech& d) {
    for (int i = 0; i < d.cmbTechs.ListCount(); ++i) entries.push_back(d.cmbTechs.List(i));
    // Blanks only: the dialog asks and stays open.
    d.cmbTechs.SetText("  ");
    Driver::QueueMsgBox(forms::vbOK);
    UserInput::Click(d.cmdOK);
    attempts += d.Visible() ? 1 : 0;
    d.cmbTechs.SetListIndex(1);
    forms::Render(d).WriteToPng(std::string(QOR_OUTPUT) + "/stavelin-gototech.png");
    UserInput::Click(d.cmdOK);
  });
  EXPECT_EQ(dialog.GotoTech(techs, none), "lsato");
  EXPECT_EQ(entries, (std::vector<std::string>{"jmoreno (Jonas Moreno)", "lsato (Lena Sato)"}));
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(Driver::Boxes().back().prompt, "Please select Technician");
  // An empty list shows a box instead of the dialog.
  auto empty = std::make_shared<FSRList>();
  Driver::QueueMsgBox(forms::vbOK);
  EXPECT_EQ(dialog.GotoTech(empty, none), "");
  EXPECT_EQ(Driver::Boxes().back().prompt, "No Techs in List");
}

TEST_F(GoToTest, TheOrderDialogNeedsACriterionAndATelephoneOfThreeBoxes) {
  struct Case {
    const char* name;
    const char *id, *area, *exchange, *line;
    bool accepted;
    const char* telephone;
  };
  const std::vector<Case> cases = {
      {"nothing entered", "", "", "", "", false, ""},
      {"two telephone boxes only", "", "555", "123", "", false, ""},
      {"all three boxes", "", "555", "123", "4567", true, "5551234567"},
      {"an id with two boxes ignores the telephone", "12", "555", "", "4567", true, ""},
  };
  for (const auto& c : cases) {
    frmGotoWO dialog;
    std::string refusal;
    Driver::OnForm<frmGotoWO>("frmGotoWO", [&](frmGotoWO& d) {
      d.txtWOID.SetText(c.id);
      d.txtAreaCode.SetText(c.area);
      d.txtExchange.SetText(c.exchange);
      d.txtLineNumber.SetText(c.line);
      UserInput::Click(d.cmdGoTo);
      refusal = d.Visible() ? d.lblErrorMessage.Caption() : "";
      if (d.Visible()) UserInput::Click(d.cmdCancel);
    });
    std::string message;
    auto filter = std::make_shared<GoToWOFilter>();
    std::shared_ptr<Translate> none;
    bool ok = false;
    dialog.GoToWO(message, filter, none, ok);
    EXPECT_EQ(ok, c.accepted) << c.name;
    EXPECT_EQ(refusal, c.accepted ? "" : "Please enter value to be searched.") << c.name;
    if (ok) EXPECT_EQ(filter->Telephone(), c.telephone) << c.name;
  }
}

TEST_F(GoToTest, TheOrderDialogShowsTheErrorAndTheCriteriaKept) {
  frmGotoWO dialog;
  auto filter = std::make_shared<GoToWOFilter>();
  filter->SetWorkOrderID("12");
  filter->SetCity("velden");
  filter->SetTelephone("(555) 123-4567");
  std::vector<std::string> shown;
  Driver::OnForm<frmGotoWO>("frmGotoWO", [&](frmGotoWO& d) {
    shown = {d.lblErrorMessage.Caption(), d.txtWOID.Text(), d.txtCity.Text(), d.txtAreaCode.Text(),
             d.txtExchange.Text(), d.txtLineNumber.Text(), d.Caption()};
    forms::Render(d).WriteToPng(std::string(QOR_OUTPUT) + "/stavelin-gotowo.png");
    UserInput::Click(d.cmdGoTo);
  });
  std::string message = " ERROR: No workorder matched.";
  std::shared_ptr<Translate> none;
  bool ok = false;
  dialog.GoToWO(message, filter, none, ok);
  EXPECT_EQ(shown, (std::vector<std::string>{" ERROR: No workorder matched.", "12", "velden", "555", "123", "4567",
                                             "Go To WorkOrder"}));
  // The new filter holds the ten digits, which are not split into the boxes again.
  EXPECT_EQ(filter->Telephone(), "5551234567");
  dialog.GoToWO(message, filter, none, ok);
  EXPECT_EQ(shown[3], "");
}

}  // namespace
}  // namespace qor::stavelin::test
