// The entry form: its three modes, the combos, the change flags, the tab strip's first
// click, the job-points key filter, a received work order filled in (an empty job points
// among them) and the dates a new work order starts without.
#include <functional>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/Button.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/Tab.h"
#include "Web/Ashgrove/EntryControl/tests/EntryTesting.h"

namespace qor::ashgrove::test {
namespace {

class FormTest : public EntryTest {};

TEST_F(FormTest, TheThreeModesEnableLockAndShowAsTheyShould) {
  Start();
  struct Mode {
    const char* uid;  // "" the new form
    int32_t formMode;
    bool editable, jobTypeEnabled, jobTypeLocked, quickWSVisible, reload;
  };
  // 7005 is ordered by "QRT" (view only), 7002 is not.
  // A new work order starts with the work-site choice (and its finder button) hidden.
  const Mode modes[] = {{"", 0, true, true, false, false, false},
                        {"7002", 1, true, false, false, false, true},
                        {"7005", 2, false, false, true, false, false}};
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.uid);
    if (*m.uid) Deliver(WorkOrderAnswer(m.uid));
    EXPECT_EQ(C().FormMode, m.formMode);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &control->cmdSubmit, &control->fgCommon, &control->lvCommon, &control->cmdReset, &control->dpDueDate,
             &control->dpWhenReported, &control->dpWhenChecked, &control->dpScheduleDate}) {
      EXPECT_EQ(c->Enabled(), m.editable) << c->Name();
    }
    // The list buttons follow the screen drawn: the first tab is the work order's grid.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&control->cmdAdd, &control->cmdEdit,
                                                                    &control->cmdDelete}) {
      EXPECT_FALSE(c->Enabled()) << c->Name();
    }
    EXPECT_EQ(control->tbMain.Buttons().Item("Submit")->Enabled(), m.editable);
    EXPECT_EQ(control->tbMain.Buttons().Item("Reload")->Enabled(), m.reload);
    EXPECT_EQ(control->cmbJobType.Enabled(), m.jobTypeEnabled);
    EXPECT_EQ(control->cmbJobType.Locked(), m.jobTypeLocked);
    EXPECT_EQ(control->cmdQuickWS.Visible(), m.quickWSVisible);
    EXPECT_EQ(control->txtJobPoints.Locked(), !m.editable);
    EXPECT_EQ(control->cmbFoundByTech.Locked(), !m.editable);
  }
  EXPECT_EQ(control->lblStatus.Caption(), "View Outage Work Order WO-267005");
}

TEST_F(FormTest, CombosAreSortedWithAnEmptyFirstEntryAndOnlyTheMarkedJobs) {
  Start();
  auto entries = [](forms::ComboBox& c) {
    std::vector<std::string> e;
    for (int i = 0; i < c.ListCount(); ++i) e.push_back(c.List(i));
    return e;
  };
  // "AUD" is marked "0", "DIS" " 1" and "TST" empty: neither listed nor kept.
  const std::vector<std::string> jobs{"",
                                      "DRP - Drop replacement",
                                      "INS - Installation",
                                      "MNT - Plant maintenance",
                                      "OUT - Outage",
                                      "REP - Repair",
                                      "SRV - Service call",
                                      "UPG - Upgrade"};
  EXPECT_EQ(entries(control->cmbJobType), jobs);
  EXPECT_EQ(C().MasterData()->Table(Variant("JobType"))->Count(), 7);
  EXPECT_EQ(control->cmbJobType.ListIndex(), -1);  // the new form's reset empties the choice
  EXPECT_EQ(control->cmbFoundByTech.List(1), "aokafor - Amara, Okafor");
  EXPECT_EQ(control->cmbPA.ListCount(), 0);
  // Loading again (a second master-data answer) gives the same lists.
  Deliver(SampleMessage("MasterData.xml"));
  EXPECT_EQ(entries(control->cmbJobType), jobs);
  // A plant-area type lists its work sites; one without any clears the site fields.
  control->txtCity.SetText("Somewhere");
  C().LoadComboWS("NODE - Fibre node");
  EXPECT_EQ(control->cmbPA.ListCount(), 5);
  C().LoadComboWS("NONE - No sites");
  EXPECT_EQ(control->cmbPA.ListCount(), 1);
  EXPECT_EQ(control->txtCity.Text(), "");
}

TEST_F(FormTest, EditsCountOnlyAfterTheFillAndNeverViewOnly) {
  EXPECT_TRUE(control->InitialLoad());
  Start();
  EXPECT_FALSE(control->SaveChanges());
  control->txtRelatedWO.SetText("WO-1");
  bool cancel = false;
  control->txtRelatedWO.Validate.Raise(cancel);
  EXPECT_TRUE(control->SaveChanges());
  Deliver(WorkOrderAnswer("7005"));
  EXPECT_FALSE(control->InitialLoad());
  const bool before = control->SaveChanges();
  control->txtRelatedWO.Validate.Raise(cancel);
  EXPECT_EQ(control->SaveChanges(), before);
  // The toolbar's New starts counting afresh.
  control->tbMain.ButtonClick.Raise(*control->tbMain.Buttons().Item("New"));
  EXPECT_TRUE(control->InitialLoad());
  EXPECT_FALSE(control->Changed());
}

TEST_F(FormTest, AReceivedWorkOrderFillsTheForm) {
  Start();
  struct Case {
    const char* uid;
    const char* jobType;
    const char* points;
    bool duration;
    bool scheduled;
    bool checked;
    const char* found;
  };
  const Case cases[] = {
      {"7002", "REP - Repair", "11", false, true, true, "bhalvorsen - Bjorn, Halvorsen"},
      {"7003", "UPG - Upgrade", "60", true, true, true, "cmendes - Carla, Mendes"},
      {"7005", "SRV - Service call", "14", false, true, false, "eobrien - Eileen, O'Brien"},
      {"7007", "OUT - Outage", "11", false, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    Deliver(WorkOrderAnswer(c.uid));
    EXPECT_EQ(control->cmbJobType.Text(), c.jobType);
    EXPECT_EQ(control->txtJobPoints.Text(), c.points);
    EXPECT_EQ(control->optJobDuration.Value(), c.duration);
    EXPECT_EQ(control->dpScheduleDate.Value().IsNull(), !c.scheduled);
    EXPECT_EQ(control->dpWhenChecked.Value().IsNull(), !c.checked);
    EXPECT_EQ(control->cmbFoundByTech.Text(), c.found);
    EXPECT_EQ(C().CurrentWorkOrderID(), "WO-26" + std::string(c.uid));
  }
  // The host's "yyyy-mm-dd HH:MM" texts are read as they stand.
  EXPECT_NEAR(control->dpDueDate.Value().AsDate().serial,
              DateSerial(2026, 12, 24).serial + TimeSerial(17, 0, 0).serial, 1e-6);
  EXPECT_EQ(C().Data().GetTable("WorkComment")->Count(), 1);
}

// An order without job points after one with a duration: the points option is chosen and
// the box keeps its text (the conversion of the empty value is the step that fails).
TEST_F(FormTest, AnEmptyJobPointsSelectsPointsAndKeepsTheBox) {
  Start();
  Deliver(WorkOrderAnswer("7003"));
  ASSERT_TRUE(control->optJobDuration.Value());
  Variant answer = WorkOrderAnswer("7002");
  auto data = answer.AsObjectOf<QorWebMessage>()->Children(1, qorwmctData).AsObjectOf<QorWebData>();
  data->Table(Variant("WorkOrder"))->Row(1)->SetField(Variant("JobPoints"), "");
  Deliver(answer);
  EXPECT_TRUE(control->optJobPoints.Value());
  EXPECT_FALSE(control->optJobDuration.Value());
  EXPECT_EQ(control->txtJobPoints.Text(), "60");
}

// Every road to a new work order empties the dates a received order or the last one left,
// so the next order and the next search do not take them unasked.
TEST_F(FormTest, ANewWorkOrderStartsWithoutTheLastOrdersDates) {
  Start();
  std::vector<forms::DateTimePicker*> pickers{&control->dpWhenChecked, &control->dpWhenReported, &control->dpDueDate,
                                              &control->dpScheduleDate};
  for (forms::DateTimePicker* p : pickers) EXPECT_TRUE(p->Value().IsNull()) << p->Name() << " at start-up";
  const std::vector<std::function<void()>> roads{
      [this] { control->tbMain.ButtonClick.Raise(*control->tbMain.Buttons().Item("New")); },
      [this] {
        forms::Driver::OnMsgBox([](const forms::BoxRecord&) { return forms::vbOK; });
        Deliver(Variant("WO-268001"), Variant("WOId"));
      }};
  for (size_t road = 0; road < roads.size(); ++road) {
    SCOPED_TRACE(road);
    Deliver(WorkOrderAnswer("7002"));
    ASSERT_FALSE(control->dpDueDate.Value().IsNull());
    roads[road]();
    ASSERT_EQ(C().FormMode, 0);
    for (forms::DateTimePicker* p : pickers) EXPECT_TRUE(p->Value().IsNull()) << p->Name();
    control->tbMain.ButtonClick.Raise(*control->tbMain.Buttons().Item("SearchWO"));
    EXPECT_EQ(Last("WorkOrderList").StartDueDate, "");
  }
}

TEST_F(FormTest, TheTabStripsFirstClickIsSkippedAndTheListButtonsFollowTheSelection) {
  EXPECT_FALSE(control->TabClickArmed());
  Start();
  EXPECT_TRUE(control->TabClickArmed());
  // One selected item: Delete, and Edit only on the comment list. A tab click draws its
  // list anew, so the items are put in after it.
  auto selectOne = [this] {
    auto a = control->lvCommon.ListItems().Add(0, "", "a");
    control->lvCommon.ListItems().Add(0, "", "b");
    a->SetSelected(true);
  };
  control->tsCommon.Tabs().Item("TaskList")->SetSelected(true);
  selectOne();
  control->lvCommon.Click.Raise();
  EXPECT_TRUE(control->cmdDelete.Enabled());
  EXPECT_FALSE(control->cmdEdit.Enabled());
  control->tsCommon.Tabs().Item("CommentList")->SetSelected(true);
  selectOne();
  control->lvCommon.Click.Raise();
  EXPECT_TRUE(control->cmdEdit.Enabled());
}

TEST_F(FormTest, JobPointsTakeDigitsAndControlKeysOnly) {
  Start();
  control->txtJobPoints.SetFocus();
  forms::UserInput::Type("1a2 -3.4", control.get());
  EXPECT_EQ(control->txtJobPoints.Text(), "1234");
  forms::UserInput::PressKey(forms::vbKeyBack, 0, control.get());
  EXPECT_EQ(control->txtJobPoints.Text(), "123");
}

}  // namespace
}  // namespace qor::ashgrove::test

namespace qor::ashgrove::test {
namespace {

TEST_F(FormTest, AStoppedControlTakesNoMoreAnswersOrClicks) {
  Start();
  control->StopControl();
  EXPECT_FALSE(control->IsStarted());
  EXPECT_FALSE(control->MasterData());
  Deliver(SampleMessage("MasterData.xml"));
  forms::UserInput::Click(control->cmdSubmit);
  control->tbMain.ButtonClick.Raise(*control->tbMain.Buttons().Item("New"));
  EXPECT_EQ(requests, (std::vector<std::string>{"MasterData", "EmptyWorkOrder"}));
}

}  // namespace
}  // namespace qor::ashgrove::test
