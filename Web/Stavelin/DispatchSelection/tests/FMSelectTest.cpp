#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Strings.h"
#include "testing/QorTesting.h"
#include "Web/Stavelin/Common/ConfigUtil.h"
#include "Web/ControlKit/tests/TranslateTesting.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/DispatchSelection/frmSelect.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"

namespace qor::stavelin::test {
using kit::test::MakeTranslate;
using kit::test::TranslationDocument;
namespace {

using forms::Driver;
using forms::UserInput;

// The master tables the selection dialog lists, two codes each ("PV", "PVN" for the business
// units).
std::shared_ptr<QorWebData> MasterTables() {
  auto md = std::make_shared<QorWebData>();
  for (const char* name : {"BusinessUnit", "Role", "UserKey1", "UserKey2", "JobType", "JobClass", "RoutingArea",
                           "WorkOrderKey1", "WorkOrderKey2"}) {
    auto table = md->AddTable(name, "Code,Desc");
    const bool units = std::string(name) == "BusinessUnit";
    table->AddRowQuick(std::string(units ? "PV,Pine Valley" : "A,First"));
    table->AddRowQuick(std::string(units ? "PVN,Pine Valley North" : "B,Second"));
    // A code holding "|" could not stand in a criterion text: the lists leave it out.
    table->AddRowQuick(std::string("\"P|Q\",Joined"));
  }
  return md;
}

// A person's click on tab n of the strip.
void ClickTab(forms::TabStrip& tabs, int n) {
  const auto tab = tabs.Tabs()(n);
  UserInput::ClickAt(tabs, static_cast<float>(tab->Left() + tab->Width() / 2),
                     static_cast<float>(tab->Top() + tab->Height() / 2));
}

class FMSelectTest : public NeighbourTest {
 protected:
  void SetUp() override {
    NeighbourTest::SetUp();
    select.GetMasterData.Connect(
        [this](std::string& buid, std::string& tables, std::shared_ptr<QorWebData>& md, std::string& uid) {
          log.push_back("GetMasterData " + buid + " " + tables);
          md = MasterTables();
          uid = "77";
        });
    select.GetTranslation.Connect([this](std::shared_ptr<Translate>& t) {
      log.push_back("GetTranslation");
      t = MakeTranslate();
    });
    select.GetConfig.Connect([this](std::shared_ptr<QorWebData>& d) {
      log.push_back("GetConfig");
      d = profile;
    });
    select.SettingsChanged.Connect([this] { log.push_back("SettingsChanged"); });
  }

  std::shared_ptr<QorWebData> profile = std::make_shared<QorWebData>();
  FMSelect select;
  std::vector<std::string> log;
};

TEST_F(FMSelectTest, OkStoresTheSelectionAsDayOffsetsAndRaisesSettingsChangedBeforeReturningYes) {
  // Another user's row is never touched.
  auto table = profile->AddTable("FMSelect", "UserUID,WorkDate");
  table->AddRowQuick(std::string("12,5"));
  Driver::OnForm<frmSelect>("frmSelect", [](frmSelect& d) {
    EXPECT_EQ(d.dpWorkDate.Value(), "2025-03-18");
    EXPECT_TRUE(d.optUnassigned(1).Value());
    d.dpWorkDate.SetValue("2025-03-21");
    UserInput::Click(d.optTechs(2));
    ClickTab(d.SelectTabs, 5);
    UserInput::Click(d.optDue(1));
    d.dpDueDate.SetValue("2025-03-17");
    UserInput::Click(d.cmdOK);
  });
  EXPECT_TRUE(select.Show(nullptr));
  EXPECT_TRUE(select.Accepted);
  const std::vector<std::string> expected = {
      "GetMasterData # BusinessUnit,Role,UserKey1,UserKey2,JobType,JobClass,RoutingArea,WorkOrderKey1,WorkOrderKey2",
      "GetTranslation", "GetConfig", "SettingsChanged"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(select.WorkDate, "2025-03-21");
  EXPECT_EQ(select.ScheduledTechs, 2);
  EXPECT_EQ(select.DueDateJobs, 1);
  table = profile->Table(Variant("FMSelect"));
  ASSERT_EQ(table->Count(), 2);
  EXPECT_EQ(table->Row(1)->Field(Variant("WorkDate")), "5");
  auto rowRef = table->Row(2);
  auto& row = *rowRef;
  EXPECT_EQ(row.Field(Variant("UserUID")), "77");
  EXPECT_EQ(row.Field(Variant("WorkDate")), "3");
  EXPECT_EQ(row.Field(Variant("DueDate")), "-1");
  EXPECT_EQ(row.Field(Variant("ScheduledTechs")), "2");
  EXPECT_EQ(row.Field(Variant("UnassignedJobs")), "1");

  // The next day the selection keeps its distance from today; master data and translator
  // are not asked for again, and a cancel raises nothing.
  Clock::SetNow(Date{DateSerial(2025, 3, 19).serial + 0.5});
  log.clear();
  Driver::OnForm<frmSelect>("frmSelect", [](frmSelect& d) {
    EXPECT_EQ(d.dpWorkDate.Value(), "2025-03-22");
    UserInput::Click(d.cmdCancel);
  });
  EXPECT_FALSE(select.Show(nullptr));
  EXPECT_EQ(log, std::vector<std::string>{"GetConfig"});
  EXPECT_EQ(select.WorkDate, "2025-03-22");
  EXPECT_EQ(row.Field(Variant("WorkDate")), "3");
}

TEST_F(FMSelectTest, ADateThatIsNoDateKeepsTheDialogOpen) {
  Driver::OnForm<frmSelect>("frmSelect", [](frmSelect& d) {
    try {
      d.dpWorkDate.SetValue("someday");
      ADD_FAILURE() << "a text that is no date was taken";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), err::TypeMismatch);
    }
    EXPECT_EQ(d.dpWorkDate.Value(), "2025-03-18");
    EXPECT_TRUE(d.Visible());
    UserInput::Click(d.cmdCancel);
  });
  EXPECT_FALSE(select.Show(nullptr));
  EXPECT_EQ(log.back(), "GetConfig");
}

// The user's row as the dialog left it, column by column.
std::string Column(QorWebData& profile, const char* column) {
  return profile.Table(Variant("FMSelect"))->Row(1)->Field(Variant(column));
}

TEST_F(FMSelectTest, OpeningFillsEmptyCriteriaAndCountsAndShowsTheStoredOnes) {
  auto table = profile->AddTable("FMSelect", "UserUID,Buid,UnJobType,AsKey1,UnscheduledLimit");
  table->AddRowQuick(std::string("77,1|pv|XX,0,,"));
  Driver::OnForm<frmSelect>("frmSelect", [](frmSelect& d) {
    EXPECT_EQ(d.listTechs(0).chkPicker.Value(), forms::vbChecked);
    EXPECT_EQ(d.listTechs(0).selected(), "1|PV");  // the list's letter case, unknown codes left out
    EXPECT_EQ(d.listUnassigned(0).selected(), "0");
    EXPECT_EQ(d.listUnassigned(0).chkPicker.Value(), forms::vbUnchecked);
    EXPECT_EQ(d.listTechs(0).cmdClear.Caption(), "Clear");
    EXPECT_EQ(d.listTechs(0).PickList.ListItems().Count(), 2);
    UserInput::Click(d.cmdCancel);
  });
  EXPECT_FALSE(select.Show(nullptr));
  EXPECT_EQ(log.back(), "GetConfig");
  for (const char* column : {"Role", "Key2", "AsJobType", "UnBuid", "UsKey2", "DuBuid", "UnscheduledLimit", "DueLimit"})
    EXPECT_EQ(Column(*profile, column), "0") << column;
  EXPECT_EQ(Column(*profile, "Buid"), "1|pv|XX");  // Cancel writes nothing else
}

TEST_F(FMSelectTest, NoneSwitchesATabsControlsOffAndAnEmptyUnscheduledCountAsksFirst) {
  int asked = 0;
  Driver::QueueMsgBox(forms::vbNo);
  Driver::QueueMsgBox(forms::vbYes);
  Driver::OnForm<frmSelect>("frmSelect", [&](frmSelect& d) {
    ClickTab(d.SelectTabs, 2);
    EXPECT_TRUE(d.optAssigned(0).Value());
    EXPECT_FALSE(d.dpAssignedDateRange.Enabled());
    EXPECT_FALSE(d.listAssigned(3).Enabled());
    UserInput::Click(d.optAssigned(1));
    EXPECT_TRUE(d.dpAssignedDateRange.Enabled() && d.listAssigned(3).Enabled());
    ASSERT_TRUE(d.dpAssignedDateRange.mvDatepick.ClickDate(Variant(DateSerial(2025, 3, 20))));
    UserInput::Click(d.listAssigned(0).chkPicker);
    UserInput::Click(d.optAssigned(0));
    ClickTab(d.SelectTabs, 5);
    UserInput::Click(d.optDue(1));
    d.DueCount.SetText("");
    ClickTab(d.SelectTabs, 4);
    UserInput::Click(d.optUnscheduled(1));
    d.UnscheduledCount.SetText("");
    UserInput::Click(d.cmdOK);  // asks; No
    asked = 1;
    EXPECT_TRUE(d.Visible());
    EXPECT_FALSE(select.Accepted);
    UserInput::Click(d.cmdOK);  // asks again; Yes
  });
  EXPECT_TRUE(select.Show(nullptr));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Driver::PendingCount(), 0u);
  ASSERT_EQ(Driver::Boxes().size(), 2u);
  EXPECT_EQ(Driver::Boxes()[0].buttons, 4148);  // Yes and No, exclamation, system-modal
  EXPECT_EQ(select.AssignedJobs, 0);
  // A tab switched off still writes its controls.
  EXPECT_EQ(select.AssignedDateStart, "2025-03-20");
  EXPECT_EQ(Column(*profile, "AsJobType"), "1");
  EXPECT_EQ(Column(*profile, "UnscheduledLimit"), "");
  EXPECT_EQ(Column(*profile, "DueLimit"), "");
  EXPECT_EQ(select.UnscheduledJobs, 1);
  EXPECT_EQ(select.DueDateJobs, 1);
}

// A person's Tab presses (Shift+Tab with shift) until the focus is on target or the window
// has closed.
void TabTo(frmSelect& d, forms::Control& target, int shift = 0) {
  for (int i = 0; i < 80 && d.Visible() && d.ActiveControl() != &target; ++i)
    UserInput::PressKey(forms::vbKeyTab, shift, &d);
}

TEST_F(FMSelectTest, APickedDateRunsTheButtonThatNextGetsTheFocusOrARelease) {
  enum Then { TabOntoOK, TabBackOntoCancel, RightClickOK, ClickOK };
  struct Case {
    const char* what;
    int tab;            // the picker's tab
    int option;         // the tab's option that enables the picker (0: none to click)
    DatePicker frmSelect::*picker;
    Then then;
    bool closed, accepted;
  } cases[] = {
      {"the work date, then Tab onto OK", 1, 0, &frmSelect::dpWorkDate, TabOntoOK, true, true},
      {"the work date, then one click on OK", 1, 0, &frmSelect::dpWorkDate, ClickOK, true, true},
      {"the assigned range, then Shift+Tab onto Cancel", 2, 1, &frmSelect::dpAssignedDateRange, TabBackOntoCancel,
       true, false},
      {"the unassigned range, then a right button released over OK", 3, 0, &frmSelect::dpUnassignedDateRange,
       RightClickOK, true, true},
      {"the unscheduled date, then Tab onto OK", 4, 1, &frmSelect::dpUnscheduledDate, TabOntoOK, true, true},
      // The due date's calendar hands nothing over; nor does a release without a pick.
      {"the due date, then Tab onto OK", 5, 1, &frmSelect::dpDueDate, TabOntoOK, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    select.Accepted = false;
    bool closed = false;
    Driver::OnForm<frmSelect>("frmSelect", [&](frmSelect& d) {
      // A right button released over OK before any pick runs nothing.
      const float x = static_cast<float>(d.cmdOK.Width() / 2), y = static_cast<float>(d.cmdOK.Height() / 2);
      UserInput::MouseDown(d.cmdOK, forms::vbRightButton, 0, x, y);
      UserInput::MouseUp(d.cmdOK, forms::vbRightButton, 0, x, y);
      EXPECT_TRUE(d.Visible());
      ClickTab(d.SelectTabs, c.tab);
      forms::ControlArray<forms::OptionButton>* const options[] = {nullptr, nullptr, &d.optAssigned, &d.optUnassigned,
                                                                   &d.optUnscheduled, &d.optDue};
      if (c.option) UserInput::Click((*options[c.tab])(c.option));
      if (c.tab == 4) d.UnscheduledCount.SetText("5");
      DatePicker& picker = d.*c.picker;
      EXPECT_TRUE(picker.mvDatepick.ClickDate(Variant(DateSerial(2025, 3, 20))));
      EXPECT_TRUE(d.Visible());
      switch (c.then) {
        case TabOntoOK: TabTo(d, d.cmdOK); break;
        case TabBackOntoCancel: TabTo(d, d.cmdCancel, forms::vbShiftMask); break;
        case RightClickOK:
          UserInput::MouseDown(d.cmdOK, forms::vbRightButton, 0, x, y);
          UserInput::MouseUp(d.cmdOK, forms::vbRightButton, 0, x, y);
          break;
        case ClickOK: UserInput::Click(d.cmdOK); break;
      }
      closed = !d.Visible();
      if (!closed) UserInput::Click(d.cmdCancel);
    });
    EXPECT_EQ(select.Show(nullptr), c.accepted);
    EXPECT_EQ(closed, c.closed);
    EXPECT_EQ(select.Accepted, c.accepted);
  }
  EXPECT_EQ(select.UnscheduledDate, "2025-03-20");
  EXPECT_TRUE(Driver::Boxes().empty());
}

TEST_F(FMSelectTest, APickedDateAndAClickOnOkAskOnceAndThePickIsTakenOnce) {
  Driver::QueueMsgBox(forms::vbNo);
  Driver::QueueMsgBox(forms::vbYes);
  Driver::OnForm<frmSelect>("frmSelect", [&](frmSelect& d) {
    ClickTab(d.SelectTabs, 4);
    UserInput::Click(d.optUnscheduled(1));
    d.UnscheduledCount.SetText("");
    ASSERT_TRUE(d.dpUnscheduledDate.mvDatepick.ClickDate(Variant(DateSerial(2025, 3, 12))));
    UserInput::Click(d.cmdOK);  // the focus runs OK: it asks once; No
    EXPECT_EQ(Driver::Boxes().size(), 1u);
    EXPECT_TRUE(d.Visible());
    // The pick was taken: OK's focus coming back runs nothing.
    TabTo(d, d.cmdCancel);
    TabTo(d, d.cmdOK);
    EXPECT_EQ(Driver::Boxes().size(), 1u);
    UserInput::Click(d.cmdOK);  // asks again; Yes
  });
  EXPECT_TRUE(select.Show(nullptr));
  EXPECT_EQ(Driver::Boxes().size(), 2u);
  EXPECT_EQ(Driver::PendingCount(), 0u);
  EXPECT_EQ(select.UnscheduledDate, "2025-03-12");
}

TEST_F(FMSelectTest, AStoredFlagThatNamesNoOptionFailsTheOpening) {
  for (const char* flags : {"ScheduledTechs,0", "ScheduledTechs,3", "DueDateJobs,2"}) {
    SCOPED_TRACE(flags);
    profile = std::make_shared<QorWebData>();
    const std::string head = std::string("UserUID,") + Split(flags, ",")[0];
    profile->AddTable("FMSelect", head)->AddRowQuick("77," + Split(flags, ",")[1]);
    Driver::OnForm<frmSelect>("frmSelect", [](frmSelect& d) { UserInput::Click(d.cmdCancel); });
    EXPECT_EQ(qor::test::ErrorOf([&] { select.Show(nullptr); }), 340);
    Driver::Reset();
  }
}

// The orders' fields: status, sub-status, schedule date, order and due day, business unit.
std::shared_ptr<Workorder> Order(const std::string& status, const std::string& sched,
                                 const std::string& sub = "CF", const std::string& buid = "PVN",
                                 const std::string& ordered = "2025-03-10 09:00:00",
                                 const std::string& due = "2025-03-18 12:00:00") {
  return MakeOrder({{"WorkOrderUID", "1"},
                    {"JobStatus", status},
                    {"SubStatus", sub},
                    {"ScheduleDate", sched},
                    {"BUID", buid},
                    {"JobType", "INS"},
                    {"OrderDateTime", ordered},
                    {"DueDateTime", due}});
}

TEST_F(FMSelectTest, ValidateWOTriesTheListsInOrderAndFallsBackOnTheStatusRules) {
  struct Case {
    const char* name;
    int un, us, du, as;
    std::shared_ptr<Workorder> order;
    bool expected;
  };
  const Case cases[] = {
      {"unassigned in range", 1, 0, 0, 0, Order("UN", "2025-03-18"), true},
      {"cancel error counts as unassigned", 1, 0, 0, 0, Order("XO", "2025-03-18", "ER"), true},
      {"unassigned outside the range, nothing else loaded", 1, 0, 0, 0, Order("UN", "2025-03-20"), false},
      {"all lists off", 0, 0, 0, 0, Order("UN", "2025-03-18"), false},
      {"unscheduled", 0, 1, 0, 0, Order("UN", "9999-01-01"), true},
      {"unscheduled with a time of day", 0, 1, 0, 0, Order("UN", "9999-01-01 10:00:00"), false},
      {"unscheduled ordered after the limit", 0, 1, 0, 0,
       Order("UN", "9999-01-01", "CF", "PVN", "2025-03-19 09:00:00"), false},
      {"due", 0, 0, 1, 0, Order("AS", "8888-01-01"), true},
      {"due too late", 0, 0, 1, 0, Order("AS", "8888-01-01", "CF", "PVN", "2025-03-10 09:00:00", "2025-03-20 12:00:00"),
       false},
      {"assigned in range", 0, 0, 0, 1, Order("AS", "2025-03-18"), true},
      {"UN outside every range, assigned list off", 1, 1, 1, 0, Order("UN", "2025-03-25"), true},
      {"UN outside every range, all four lists on", 1, 1, 1, 1, Order("UN", "2025-03-25"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FMSelect s;
    s.UnassignedJobs = c.un;
    s.UnscheduledJobs = c.us;
    s.DueDateJobs = c.du;
    s.AssignedJobs = c.as;
    s.UnscheduledDate = "2025-03-18";
    s.DueDate = "2025-03-18";
    EXPECT_EQ(s.ValidateWO(*c.order), c.expected);
  }
}

// One selection judging orders of different days in turn (its day text is kept from one order
// to the next) answers as a fresh selection does for each.
TEST_F(FMSelectTest, ValidateWOJudgesEachOrderByItsOwnDayInTurn) {
  const std::shared_ptr<Workorder> orders[] = {
      Order("UN", "2025-03-18"), Order("UN", "2025-03-20"), Order("UN", "2025-03-18"), Order("UN", "9999-01-01"),
      Order("AS", "8888-01-01"), Order("UN", "9999-01-01"), Order("AS", "2025-03-18"), Order("UN", "2025-03-25")};
  auto configure = [](FMSelect& s, int lists) {
    s.UnassignedJobs = lists & 1;
    s.UnscheduledJobs = (lists >> 1) & 1;
    s.DueDateJobs = (lists >> 2) & 1;
    s.AssignedJobs = (lists >> 3) & 1;
    s.UnscheduledDate = s.DueDate = "2025-03-18";
  };
  for (int lists = 0; lists < 16; ++lists) {
    FMSelect kept;
    configure(kept, lists);
    for (int pass = 0; pass < 2; ++pass) {
      for (const auto& order : orders) {
        SCOPED_TRACE(std::to_string(lists) + " " + order->JOBSTATUS() + " " + ConfigUtil::FormatIsoDate(order->SchedDate()));
        FMSelect fresh;
        configure(fresh, lists);
        EXPECT_EQ(kept.ValidateWO(*order), fresh.ValidateWO(*order));
      }
    }
  }
}

TEST_F(FMSelectTest, ValidateWOAppliesTheListsCriteriaExactly) {
  Driver::OnForm<frmSelect>("frmSelect", [](frmSelect& d) { UserInput::Click(d.cmdCancel); });
  select.Show(nullptr);
  auto& row = *select.SelectRow;
  const auto pvn = Order("UN", "2025-03-18");
  const auto other = Order("UN", "2025-03-18", "CF", "pvn");
  row.SetField(Variant("UnBuid"), "0|XYZ");  // switched off: restricts nothing
  EXPECT_TRUE(select.ValidateWO(*other));
  row.SetField(Variant("UnBuid"), "1|PVN|PVS");
  EXPECT_TRUE(select.ValidateWO(*pvn));
  EXPECT_FALSE(select.ValidateWO(*other));
  row.SetField(Variant("UnBuid"), "1");
  row.SetField(Variant("UnJobType"), "1|UPG");
  EXPECT_FALSE(select.ValidateWO(*pvn));
  // Reading the criteria added the missing columns.
  EXPECT_TRUE(select.SelectTable->Exists("UnKey2"));
}

// Each of the six criteria is judged by its own field of the order; the fields the host left
// out are added to the order as it reads them, in the criteria's order.
TEST_F(FMSelectTest, ValidateWOJudgesEachCriterionByItsOwnField) {
  Driver::OnForm<frmSelect>("frmSelect", [](frmSelect& d) { UserInput::Click(d.cmdCancel); });
  select.Show(nullptr);
  auto& row = *select.SelectRow;
  const char* const suffixes[] = {"Buid", "JobType", "JobClass", "RoutingArea", "Key1", "Key2"};
  const char* const values[] = {"B1", "T1", "C1", "R1", "K1", "K2"};
  const auto order = MakeOrder({{"WorkOrderUID", "1"}, {"JobStatus", "UN"}, {"SubStatus", "CF"},
                                {"ScheduleDate", "2025-03-18"}, {"BUID", "B1"}, {"JobType", "T1"},
                                {"JobClass", "C1"}, {"RoutingAreaCode", "R1"}, {"Key1", "K1"}, {"Key2", "K2"}});
  for (int i = 0; i < 6; ++i) {
    for (const char* suffix : suffixes) row.SetField(Variant(std::string("Un") + suffix), "0");
    const Variant column(std::string("Un") + suffixes[i]);
    row.SetField(column, std::string("1|") + values[i]);
    EXPECT_TRUE(select.ValidateWO(*order)) << suffixes[i];
    row.SetField(column, std::string("1|") + values[(i + 1) % 6]);
    EXPECT_FALSE(select.ValidateWO(*order)) << suffixes[i];
  }
  for (const char* suffix : suffixes) row.SetField(Variant(std::string("Un") + suffix), "0");
  const auto bare = Order("UN", "2025-03-18");
  EXPECT_TRUE(select.ValidateWO(*bare));
  const std::string head = bare->WOTable()->RawHead();
  EXPECT_NE(head.find("JobClass,RoutingAreaCode,Key1,Key2"), std::string::npos) << head;
}

// The criteria read once serve the next orders only while the selection row is the same:
// its text replaced, a column added through the table, or another row in its place is read
// anew.
TEST_F(FMSelectTest, ValidateWOReadsTheCriteriaAgainOnceTheSelectionRowChanged) {
  Driver::OnForm<frmSelect>("frmSelect", [](frmSelect& d) { UserInput::Click(d.cmdCancel); });
  select.Show(nullptr);
  const auto pvn = Order("UN", "2025-03-18");
  const auto other = Order("UN", "2025-03-18", "CF", "PVS");
  auto row = select.SelectRow;
  row->SetField(Variant("UnBuid"), "1|PVN");
  EXPECT_TRUE(select.ValidateWO(*pvn));
  EXPECT_FALSE(select.ValidateWO(*other));
  // The row's text replaced as it stands, the one criterion changed.
  std::string text = row->RawText();
  const size_t at = text.find("1|PVN");
  ASSERT_NE(at, std::string::npos);
  row->ReplaceText(text.replace(at, 5, "1|PVS"));
  EXPECT_FALSE(select.ValidateWO(*pvn));
  EXPECT_TRUE(select.ValidateWO(*other));
  // A column added through another row of the table.
  auto second = select.SelectTable->AddRow();
  second->SetField(Variant("Extra"), "x");
  EXPECT_FALSE(select.ValidateWO(*pvn));
  EXPECT_TRUE(select.ValidateWO(*other));
  // Another row in the selection's place.
  second->SetField(Variant("UnBuid"), "1|PVN");
  select.SelectRow = second;
  EXPECT_TRUE(select.ValidateWO(*pvn));
  EXPECT_FALSE(select.ValidateWO(*other));
  select.SelectRow = row;
  EXPECT_TRUE(select.ValidateWO(*other));
}

}  // namespace
}  // namespace qor::stavelin::test
