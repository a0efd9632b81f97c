#include <gtest/gtest.h>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/ICallBack.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Platform/Runtime/Format.h"
#include "Web/Marrowby/MasterData/SchedulerMod.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/tests/MemberTreeTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;

// The schedule tables with two business units and a technician.
std::shared_ptr<QorWebData> CalendarDocument(std::vector<std::string> units = {"ROOT,Root unit,ROOT",
                                                                               "MID,Middle unit,ROOT"}) {
  auto doc = std::make_shared<QorWebData>();
  for (const FixtureTable& t : ScheduleTables()) AddTable(*doc, t.name, t.head, t.rows, false);
  AddTable(*doc, "BusinessUnit", "UID,BusinessUnitDesc,ParentBUID", units, false);
  AddTable(*doc, "User", kUserHead, {"T1,MID,t1,,,,,,,,,,2020-01-01,,MCA,"}, false);
  return doc;
}

struct Shared {
  explicit Shared(const std::string& privileges) {
    if (privileges != "-") globals.SetPrivileges(ConfigGlobals::PrivilegesOf(privileges));
  }
  void Initialize(std::shared_ptr<QorWebData> doc = CalendarDocument()) {
    std::string units = "ROOT,MID", role = "R", key1 = "K1", key2 = "";
    controller.Initialize(std::move(doc), units, role, key1, key2);
  }
  ConfigGlobals globals{PinnedContext()};
  QIMController controller{globals};
};

class Listener : public ICallBack {
 public:
  void Error(int32_t& Number, std::string& Description, std::string&) override {
    reported.push_back(std::to_string(Number - ObjectErrorBase) + " " + Description);
  }
  std::vector<std::string> reported;
};

TEST(QIMControllerTest, RegisterLoadsTheKindsThePrivilegesName) {
  struct Case {
    const char* privileges;  // "-" for none set yet
    const char* kinds;
    bool routing, quota, plant, market;
  };
  const Case cases[] = {
      {"-", "1", false, false, false, false},
      {"", "1", false, false, false, false},
      {"SRV|PTOV", "1|2|6", true, false, false, false},
      {"sq|SMV", "1|3|5", false, true, false, true},
      {"SR|SQ|SP|SM|PTOV", "1|2|3|4|5|6", true, true, true, true},
      {"SPV|SRX", "1|4", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.privileges);
    Shared calendar(c.privileges);
    EXPECT_EQ(calendar.controller.KindsText(), c.kinds);
    calendar.Initialize();
    for (Archetypes* set : {calendar.controller.BUArchetypes.get(), calendar.controller.UserArchetypes.get()}) {
      EXPECT_TRUE(set->ShiftArchetype().ModelTable);
      EXPECT_EQ(set->RoutingAreaArchetype().ModelTable != nullptr, c.routing);
      EXPECT_EQ(set->QuotaGroupArchetype().ModelTable != nullptr, c.quota);
      EXPECT_EQ(set->PlantAreaArchetype().ModelTable != nullptr, c.plant);
      EXPECT_EQ(set->MarketAreaArchetype().ModelTable != nullptr, c.market);
      EXPECT_TRUE(set->TestFlag(2) && set->TestFlag(4) && !set->TestFlag(1));
    }
    EXPECT_EQ(calendar.controller.BUArchetypes->loadType(), 1);
    EXPECT_EQ(calendar.controller.UserArchetypes->loadType(), 0);
  }
}

TEST(QIMControllerTest, InitializeBindsTheDocumentLinksTheUnitsAndHandsOutANewSearch) {
  Shared calendar("SR");
  QIMController& c = calendar.controller;
  EXPECT_EQ(c.chkBUIDs(), 0);
  std::vector<std::shared_ptr<UserSearch>> handed;
  c.SetUserCache.Connect([&](std::shared_ptr<UserSearch>& search) { handed.push_back(search); });
  auto doc = CalendarDocument();
  calendar.Initialize(doc);
  calendar.Initialize(doc);
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_NE(handed[0], handed[1]);
  EXPECT_EQ(handed[1], c.CapacitySearch);
  EXPECT_EQ(handed[1]->Controller(), &c);
  EXPECT_EQ(handed[0]->Controller(), nullptr);  // the earlier search was ended
  EXPECT_EQ(handed[1]->BusinessUnits(), (std::vector<std::string>{"ROOT", "MID"}));

  // One empty "UserSchedule" table of seventeen columns, however often it is renewed.
  int tables = 0;
  for (int i = 1; i <= doc->Count(); ++i) tables += doc->Table(Variant(i))->Name() == "UserSchedule";
  EXPECT_EQ(tables, 1);
  const auto schedule = doc->Table(Variant("UserSchedule"));
  EXPECT_EQ(schedule->Count(), 0);
  ASSERT_EQ(schedule->ColumnCount(), 17);
  EXPECT_EQ(schedule->ColumnName(1), "ScheduleDate");
  EXPECT_EQ(schedule->ColumnName(9), "RoutingAreaList");
  EXPECT_EQ(schedule->ColumnName(17), "IsBURoutingAreaException");
  c.Reinitialize(14);
  EXPECT_EQ(c.ScheduleDays, 14);
  EXPECT_EQ(c.UserScheduleNew()->Count(), 0);

  EXPECT_EQ(c.ScheduleDays, 14);
  EXPECT_EQ(c.FilterRole, "R");
  EXPECT_EQ(&c.Key1Filter(), &c.FilterKey1);
  EXPECT_EQ(c.BUMembers->Count(), 2);
  EXPECT_EQ(c.BUMembers->item("MID")->Parent, c.BUMembers->item("ROOT"));
  EXPECT_EQ(c.UserMembers->Count(), 0);
  EXPECT_EQ(c.BusUnitTree(), c.BUMembers);
  EXPECT_EQ(&c.Enterprise(), c.MasterData.get());
  EXPECT_EQ(c.m_MasterData(), doc);
  EXPECT_TRUE(c.SelectedBUIDs.empty());
  c.BUIDListFilter() = "ROOT|MID";
  EXPECT_EQ(c.SelectedBUIDs, "ROOT|MID");
  c.Terminate();
  EXPECT_EQ(c.BUArchetypes->ShiftArchetype().ModelSet->item("DAY"), nullptr);  // the collections were ended
}

TEST(QIMControllerTest, ReportableFailuresGoToTheListenerElseTheOriginalErrorReachesTheCaller) {
  struct Case {
    int32_t raised;
    bool listener;
    int32_t reaches;  // 0: Register returns
    size_t reports;
  };
  const Case cases[] = {
      {ObjectErrorBase + 7020, true, 0, 1},
      {ObjectErrorBase + 7020, false, ObjectErrorBase + 7020, 0},
      {ObjectErrorBase + 7051, true, ObjectErrorBase + 7051, 0},
      {err::InvalidProcedureCall, true, err::InvalidProcedureCall, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raised - ObjectErrorBase);
    Shared calendar("");
    Listener listener;
    if (c.listener) calendar.controller.SetCallBack(&listener);
    calendar.controller.SetUserCache.Connect([&](std::shared_ptr<UserSearch>&) { throw Error(c.raised, "cache refused"); });
    EXPECT_EQ(ErrorOf([&] { calendar.Initialize(); }), c.reaches);
    EXPECT_EQ(listener.reported.size(), c.reports);
  }
  // The linking's reports reach the listener; Register goes on.
  Shared calendar("");
  Listener listener;
  calendar.controller.SetCallBack(&listener);
  calendar.Initialize(CalendarDocument({"ROOT,Root unit,ROOT", "MID,Middle unit,GONE"}));
  EXPECT_EQ(listener.reported,
            std::vector<std::string>{"7001 The parent business unit GONE of member MID does not exist; the member is a root."});
  EXPECT_TRUE(calendar.controller.CapacitySearch);
}

// An editor that notes which setters ran, in order.
class RecordingEditor : public IShiftEditor {
 public:
  void SetDate(Date Day) override { calls.push_back("SetDate " + Format(Variant(Day), "yyyy-mm-dd")); }
  void SetUser(std::shared_ptr<Scheduler> Member) override { calls.push_back("SetUser " + Member->UID); }
  void SetUsers(std::shared_ptr<Scheduler::Members> Members) override {
    calls.push_back("SetUsers " + std::to_string(Members->Count()));
  }
  void Controller(QIMController*) override { calls.push_back("Controller"); }
  void FormMode(int32_t Mode) override { calls.push_back("FormMode " + std::to_string(Mode)); }
  void FormMember(int32_t Kind) override { calls.push_back("FormMember " + std::to_string(Kind)); }
  void SetTranslate(std::shared_ptr<const kit::Translate> T) override {
    calls.push_back(T ? "SetTranslate" : "SetTranslate none");
  }
  std::vector<std::string> calls;
};

TEST(QIMControllerTest, TheShiftDialogSetUpCallsTheEditorsSettersInOrder) {
  using Calls = std::vector<std::string>;
  Shared calendar("");
  auto member = std::make_shared<Scheduler>();
  member->UID = "T1";
  auto members = std::make_shared<Scheduler::Members>();
  members->Add(member, "T1");
  auto translator = std::make_shared<const kit::Translate>();
  QIMController* shared = &calendar.controller;
  const Date day = DateSerial(2026, 3, 10);
  struct Case {
    const char* what;
    std::function<void(IShiftEditor&)> setUp;
    Calls calls;
  };
  const Case cases[] = {
      {"one member", [&](IShiftEditor& e) { SchedulerMod::SetupShiftForm(6, 1, day, "", e, member, shared, translator); },
       {"SetDate 2026-03-10", "SetUser T1", "Controller", "FormMode 6", "FormMember 1", "SetTranslate"}},
      {"no member, no controller, no translator",
       [&](IShiftEditor& e) { SchedulerMod::SetupShiftForm(0, 0, day, "", e, nullptr, nullptr, nullptr); },
       {"SetDate 2026-03-10", "FormMode 0", "FormMember 0", "SetTranslate none"}},
      {"a business-unit caption sets nothing",
       [&](IShiftEditor& e) { SchedulerMod::SetupShiftForm(6, 1, day, "Business Unit", e, member, shared, translator); },
       {}},
      {"several members from a date text",
       [&](IShiftEditor& e) {
         SchedulerMod::SetupShiftFormMulti(2, 0, "2026-03-11", "", e, members, shared, translator);
       },
       {"SetDate 2026-03-11", "SetUsers 1", "Controller", "FormMode 2", "FormMember 0", "SetTranslate"}},
      {"an unset collection",
       [&](IShiftEditor& e) { SchedulerMod::SetupShiftFormMulti(2, 0, "2026-03-11", "", e, nullptr, shared, nullptr); },
       {"SetDate 2026-03-11", "Controller", "FormMode 2", "FormMember 0", "SetTranslate none"}},
  };
  for (const Case& c : cases) {
    RecordingEditor editor;
    c.setUp(editor);
    EXPECT_EQ(editor.calls, c.calls) << c.what;
  }
  RecordingEditor editor;
  EXPECT_EQ(ErrorOf([&] { SchedulerMod::SetupShiftFormMulti(2, 0, "not a date", "", editor, members, shared, nullptr); }),
            err::TypeMismatch);
  EXPECT_TRUE(editor.calls.empty());
}

}  // namespace
}  // namespace qor::marrowby::test
