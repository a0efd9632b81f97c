// The calendar in its host stand-in: the sample folder's start through the plug-in, the
// master data delivered under the calendar's column names, updates kept, and refused ones.
#include "Host/HostLib/Controls/CalendarHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Platform/Com/Module.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/UserControl.h"
#include "Web/ControlKit/RecordOf.h"
#include "Web/Marrowby/ControlShell/CalendarRequests.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

const std::string kSample = std::string(QOR_SAMPLES) + "/calendar";

// Sends the stand-in a master-data update as the calendar's commit does and answers what it
// answered.
std::string Update(CalendarHost& host, const std::string& tables, const std::string& resultXml,
                   const std::string& action) {
  marrowby::CalParams params;
  params.TableNames = Variant(tables);
  params.ResultXML = resultXml;
  kit::RecordOf<marrowby::CalParams> record(params, marrowby::CalendarRequests::Fields);
  LoggedRequest request;
  request.Event = "PutMasterData";
  request.Fields = {{"ResultXML", resultXml}, {"TableNames", tables}, {"BUID", "#"}};
  if (!action.empty()) request.Fields.push_back({"Action", action});
  EXPECT_TRUE(host.Host().Intercept(request, record));
  return params.ResultXML;
}

std::string Table(const std::string& name, const std::string& head, const std::vector<std::string>& rows) {
  std::string xml = "<WebTable><Name>" + name + "</Name><Head>" + head + "</Head><Rows>";
  for (const std::string& row : rows) xml += "<Row>" + row + "</Row>";
  return xml + "</Rows></WebTable>";
}

// The rows of one table in an answer, sorted (a host's store keeps no order).
std::vector<std::string> RowsOf(const std::string& answer, const std::string& table) {
  QorWebData doc;
  doc.LoadXMLString(answer);
  auto rows = doc.Table(Variant(table));
  std::vector<std::string> texts;
  for (int32_t i = 1; i <= rows->Count(); ++i) texts.push_back(rows->Row(i)->RawText());
  std::sort(texts.begin(), texts.end());
  return texts;
}

class CalendarHostTest : public qor::test::HeadlessUiTest {
 protected:
  CalendarHostTest() : HeadlessUiTest(qor::test::HeadlessUi::SystemClock{}) {}
  void SetUp() override {
    saved_ = com::Module::SearchPath();
    com::Module::SetSearchPath({QOR_PLUGINS});
  }
  void TearDown() override {
    host_.reset();
    com::Module::SetSearchPath(saved_);
  }
  // Starts the calendar on the sample and plays the whole script, its files written into out.
  CalendarHost& PlaySample(const ScriptedActions& script, const std::string& out) {
    script.Apply(out);
    host_ = std::make_unique<CalendarHost>(kSample);
    host_->Calendar().Window().Move(0, 0, 1280 * 15, 800 * 15);
    ScriptedActions::Hooks hooks;
    hooks.start = [this] { host_->Calendar().ResetControl(); };
    script.PressKeys(host_->Calendar().Window(), hooks);
    return *host_;
  }
  std::vector<std::string> saved_;
  std::unique_ptr<CalendarHost> host_;
};

TEST_F(CalendarHostTest, TheSampleStartsWithTheSelectionDialogPictured) {
  qor::test::TempFolder out;
  ScriptedActions::Load(kSample + "/actions.txt").Apply(out.path().string());
  CalendarHost host(kSample);
  host.Calendar().Window().Move(0, 0, 1280 * 15, 800 * 15);
  host.Calendar().ResetControl();
  EXPECT_TRUE(host.Calendar().IsStarted());
  EXPECT_TRUE(std::filesystem::exists(out.path().string() + "/selection.png"));
  EXPECT_EQ(host.Log().Events(), (std::vector<std::string>{"GetSessionInfo", "GetTranslationTable", "GetProfiles", "GetMasterData",
                                              "GetMasterData"}));
  const LoggedRequest* load = nullptr;
  for (const LoggedRequest& r : host.Log().Entries())
    if (r.Event == "GetMasterData") load = &r;
  ASSERT_TRUE(load);
  EXPECT_GT(load->AnswerTables, 60);
  EXPECT_GT(load->AnswerRows, 300);
  // The routing view the script chose.
  EXPECT_EQ(host.Calendar().FilterWhat(), 2);
}

// The rest of the script: the technicians' shift view, then the shift definitions, every tab
// pictured, the save question answered No; then the assignment editor of a day, twice.
TEST_F(CalendarHostTest, TheSampleScriptPicturesTheShiftDefinitions) {
  qor::test::TempFolder out;
  const ScriptedActions script = ScriptedActions::Load(kSample + "/actions.txt");
  CalendarHost& host = PlaySample(script, out.path().string());
  EXPECT_TRUE(script.Failures().empty());
  for (const char* tab : {"break-types", "breaks", "shifts", "weekly-shifts", "shift-patterns", "routing-models",
                          "routing-model-applied", "plant-areas", "quota-models"})
    EXPECT_TRUE(std::filesystem::exists(out.path().string() + "/definitions-" + tab + ".png")) << tab;
  // Then the assignment editor, opened by a double click on a day in two views.
  for (const char* view : {"shifts", "quota"})
    EXPECT_TRUE(std::filesystem::exists(out.path().string() + "/editor-" + view + ".png")) << view;
  EXPECT_EQ(host.Calendar().FilterWhat(), 0);
  EXPECT_EQ(forms::Driver::PendingCount(), 0u);
}

// The schedule item dialog from the editor of two technicians: their shared two-week pattern
// stepped round to its first week, a shift exception and a break from 23:00 cut at midnight,
// each written for both and committed together.
TEST_F(CalendarHostTest, TheSampleAddsItemsForTwoTechniciansAndCommitsThem) {
  qor::test::TempFolder out;
  const ScriptedActions script = ScriptedActions::Load(kSample + "/actions.txt");
  CalendarHost& host = PlaySample(script, out.path().string());
  EXPECT_EQ(script.Failures(), std::vector<std::string>{});
  std::string committed;
  for (const LoggedRequest& r : host.Log().Entries()) {
    const std::string& rows = FieldValue(r.Fields, "ResultXML");
    if (r.Event == "PutMasterData" && rows.find("2025-03-24,2025-03-25,E1") != std::string::npos) committed = rows;
  }
  for (const char* row : {"<Row>1001,2025-04-07,PNGT,0</Row>", "<Row>1002,2025-04-07,PNGT,0</Row>",
                          "<Row>1001,2025-03-24,2025-03-25,E1</Row>", "<Row>1002,2025-03-24,2025-03-25,E1</Row>",
                          "<Row>1001,2025-03-26,23:00,60,,0,,TRN</Row>", "<Row>1002,2025-03-26,23:00,60,,0,,TRN</Row>"})
    EXPECT_NE(committed.find(row), std::string::npos) << row << " in " << committed;
  for (const char* file : {"item-pattern.png", "item-exception.png", "item-break.png"})
    EXPECT_TRUE(std::filesystem::exists(out.path() / file)) << file;
}

// The toolbar's capacity report: chosen, shown as text and graph, printed and copied.
TEST_F(CalendarHostTest, TheSampleRunsTheCapacityReport) {
  qor::test::TempFolder out;
  const ScriptedActions script = ScriptedActions::Load(kSample + "/actions.txt");
  PlaySample(script, out.path().string());
  EXPECT_EQ(script.Failures(), std::vector<std::string>{});
  for (const char* file : {"report-selection.png", "report-text.png", "report-graph.png", "report.pdf"})
    EXPECT_TRUE(std::filesystem::exists(out.path().string() + "/" + file)) << file;
  std::ifstream copied(out.path().string() + "/report-copy.txt");
  const std::string text((std::istreambuf_iterator<char>(copied)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Capacity Code"), std::string::npos);
  EXPECT_NE(text.find("08:00-12:00\t\t\tMorning\t\t\t318"), std::string::npos) << text;
}

// "Host:Local" columns come under their local names; an empty entry gives the table as it
// is stored.
TEST_F(CalendarHostTest, TheFolderDeliversTheColumnsAsked) {
  const AnswerFolder folder(kSample);
  const Answer answer = folder.Find("GetMasterData", {{"TableNames", "User,Role,UserShift"},
                                                      {"FieldList", "UserUID:UID,LastName||UserUID:UID,ShiftPattern:Pattern|"}});
  QorWebData doc;
  doc.LoadXMLString(answer.Xml);
  EXPECT_EQ(doc.Table(Variant("User"))->RawHead(), "UID,LastName");
  EXPECT_EQ(doc.Table(Variant("Role"))->RawHead(), "Code,Desc,RoleCode");
  EXPECT_EQ(doc.Table(Variant("UserShift"))->RawHead(), "UID,Pattern");
  EXPECT_EQ(doc.Table(Variant("User"))->Count(), 30);
}

TEST_F(CalendarHostTest, RefusedUpdatesThenTheMasterData) {
  qor::test::TempFolder folder;
  std::filesystem::copy_file(kSample + "/GetMasterData.xml", folder.path().string() + "/GetMasterData.xml");
  std::ofstream(folder.path().string() + "/calendar.txt") << "# the first update is refused\nrefuse-update 7001 Locked, by ann\n";
  CalendarHost host(folder.path().string());
  host.RefuseNextUpdate(-2, "Stale");
  auto put = [&] { return Update(host, "Shift", "<WebData></WebData>", ""); };
  EXPECT_NE(put().find("<Row>7001,\"Locked, by ann\"</Row>"), std::string::npos);
  EXPECT_NE(put().find("<Row>-2,Stale</Row>"), std::string::npos);
  EXPECT_NE(put().find("<Name>Shift</Name>"), std::string::npos);

  for (const char* bad : {"refuse-everything\n", "session Missing.xml\n", "session\n", "session a.xml b.xml\n"}) {
    std::ofstream(folder.path().string() + "/calendar.txt") << bad;
    EXPECT_EQ(qor::test::ErrorOf([&] { CalendarHost again(folder.path().string()); }), 5) << bad;
  }
}

// A commit's stored and deleted rows are kept: the next load and the update's own answer show
// them, a stored row takes the place of the row of its key, and an update that is refused or
// cannot be applied changes nothing.
TEST_F(CalendarHostTest, UpdatesAreKeptForTheLoadsAfterThem) {
  qor::test::TempFolder folder;
  const std::string exceptionHead = "UserUID,ScheduleDateStart,ScheduleDateEnd,ShiftCode";
  std::ofstream(folder.path() / "GetMasterData.xml")
      << "<WebData>" + Table("Shift", "Code,Desc", {"D8,Day", "E1,Evening"}) +
             Table("UserShiftException", exceptionHead,
                   {"1001,2025-03-31,2025-04-01,E1", "1002,2025-03-31,2025-04-01,E1"}) +
             "</WebData>";
  CalendarHost host(folder.path().string());
  const std::string names = "Shift,UserShiftException";
  auto load = [&](const std::string& table) {
    return RowsOf(host.Host().Answers().Find("GetMasterData", {{"TableNames", names}, {"BUID", "#"}}).Xml, table);
  };
  using Rows = std::vector<std::string>;

  // One row added, one deleted.
  std::string answer =
      Update(host, names,
             "<WebData>" + Table("Shift", "Code,Desc", {"L9,Late"}) +
                 Table("UserShiftException", exceptionHead, {"1001,2025-03-31,2025-04-01,E1"}) + "</WebData>",
             "#,-");
  EXPECT_EQ(RowsOf(answer, "Shift"), (Rows{"D8,Day", "E1,Evening", "L9,Late"}));
  EXPECT_EQ(load("Shift"), (Rows{"D8,Day", "E1,Evening", "L9,Late"}));
  EXPECT_EQ(load("UserShiftException"), (Rows{"1002,2025-03-31,2025-04-01,E1"}));

  // A stored key is replaced; the same technician on another day is another row.
  Update(host, names,
         "<WebData>" + Table("Shift", "Code,Desc", {"E1,Evening 14-22"}) +
             Table("UserShiftException", exceptionHead,
                   {"1002,2025-03-31,2025-04-02,N1", "1002,2025-04-07,2025-04-08,D8"}) +
             "</WebData>",
         "#,#");
  const Rows shifts{"D8,Day", "E1,Evening 14-22", "L9,Late"};
  const Rows exceptions{"1002,2025-03-31,2025-04-02,N1", "1002,2025-04-07,2025-04-08,D8"};
  EXPECT_EQ(load("Shift"), shifts);
  EXPECT_EQ(load("UserShiftException"), exceptions);

  // Refused, or failing part-way (a table the host does not have, markers missing): no change.
  host.RefuseNextUpdate(7001, "Locked");
  const std::string deleteDay = "<WebData>" + Table("Shift", "Code,Desc", {"D8,Day"}) + "</WebData>";
  EXPECT_NE(Update(host, names, deleteDay, "-").find("<Row>7001,Locked</Row>"), std::string::npos);
  EXPECT_NE(Update(host, names, deleteDay, "-,-").find("<Name>Error</Name>"), std::string::npos);
  EXPECT_NE(
      Update(host, names,
             "<WebData>" + Table("Shift", "Code,Desc", {"D8,Day"}) + Table("Nope", "Code", {"X"}) + "</WebData>", "-,#")
          .find("<Name>Error</Name>"),
      std::string::npos);
  EXPECT_EQ(load("Shift"), shifts);
  EXPECT_EQ(load("UserShiftException"), exceptions);
}

// A stored row replaces the row with the same values in its table's key columns and is added
// beside a row that differs in one of them.
TEST_F(CalendarHostTest, AnUpdateFindsTheRowOfItsKey) {
  struct Case {
    const char* table;
    const char* head;
    const char* stored;
    const char* change;
    bool replaces;
  };
  const Case cases[] = {
      {"Shift", "Code,Desc", "D8,Day", "D8,Day shift", true},
      {"UserShift", "UserUID,EffectiveDate,ShiftPattern,RotationOffset", "1001,2025-03-03,P1,0", "1001,2025-04-07,P1,0",
       false},
      {"BUShiftException", "BUID,ScheduleDateStart,ScheduleDateEnd,ShiftCode", "NHB,2025-03-31,2025-04-01,E1",
       "NHB,2025-03-31,2025-04-04,D8", true},
      {"UserBreakException", "UserUID,ScheduleDate,StartTime,Duration", "1001,2025-03-26,23:00,60",
       "1001,2025-03-26,08:00,60", false},
      {"RAMList", "RoutingAreaModel,RoutingArea,Priority", "RM2,RHB,1", "RM2,RHB,3", true},
      {"QAMList", "QuotaAreaModel,QuotaArea,Proportion", "QM1,QA1,50", "QM1,QA2,50", false},
      {"UserSkill", "UserUID,SkillCode,SkillLevel", "1001,FIB,3", "1001,COAX,3", false},
      {"UserSkillException", "UserUID,StartDate,EndDate,AddSkillList", "1001,2025-03-24,2025-03-25,FIB",
       "1001,2025-03-24,2025-03-28,FIB", false},
      {"PTOPolicy", "BUID,ValidationPercentage", "NOR,25", "NOR,30", true},
  };
  qor::test::TempFolder folder;
  std::string master;
  for (const Case& c : cases) master += Table(c.table, c.head, {c.stored});
  std::ofstream(folder.path() / "GetMasterData.xml") << "<WebData>" + master + "</WebData>";
  CalendarHost host(folder.path().string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string answer =
        Update(host, c.table, "<WebData>" + Table(c.table, c.head, {c.change}) + "</WebData>", "#");
    std::vector<std::string> expected{c.change};
    if (!c.replaces) expected.push_back(c.stored);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(RowsOf(answer, c.table), expected);
  }
}

// The assignment editor of a day under the sample scheduler's edit codes, and under only the
// view codes: it opens, and its changes are refused with the message.
TEST_F(CalendarHostTest, TheAssignmentEditorFollowsTheSessionsPrivileges) {
  const std::string viewOnly = "Please contact System Administrator for privileges to Add/Edit/Delete schedule.";
  struct Case {
    const char* session;  // the calendar.txt line, or none
    int refusals;         // view-only messages shown
  };
  const Case cases[] = {{nullptr, 0}, {"session GetSessionInfo-ViewOnly.xml", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.session ? c.session : "edit codes");
    qor::test::TempFolder folder, out;
    for (const auto& entry : std::filesystem::directory_iterator(kSample))
      if (entry.path().filename() != "actions.txt") std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
    if (c.session) std::ofstream(folder.path() / "calendar.txt") << c.session << "\n";
    // The first technician's Tuesday in the shift view, then the centre's in the units'
    // routing view; each opening presses Add and Delete and closes.
    const ScriptedActions script = ScriptedActions::Parse(
        "clock 2025-03-18 08:30\n"
        "when frmFilter\n  click cmdOK\n"
        "menu MemberUser vUserSched\n"
        "dblclick pixel picSched 360 15\n"
        "when FrmShift\n  picture first\n  click cmdAdd(1)\n  click cmdDelete(1)\n  click cmdClose(1)\n"
        "menu MemberBU vBURout\n"
        "dblclick pixel picSched 360 15\n"
        "when FrmShift\n  picture second\n  click cmdAdd(1)\n  click cmdDelete(1)\n  click cmdClose(1)\n");
    script.Apply(out.path().string());
    CalendarHost host(folder.path().string());
    host.Calendar().Window().Move(0, 0, 1280 * 15, 800 * 15);
    host.Calendar().ResetControl();
    forms::Driver::OnMsgBox([](const forms::BoxRecord&) { return forms::vbOK; });
    const size_t mark = forms::Driver::Boxes().size();
    script.PressKeys(host.Calendar().Window());
    EXPECT_TRUE(script.Failures().empty());
    int refusals = 0;
    for (size_t i = mark; i < forms::Driver::Boxes().size(); ++i)
      if (forms::Driver::Boxes()[i].prompt == viewOnly) ++refusals;
    EXPECT_EQ(refusals, c.refusals);
    EXPECT_TRUE(std::filesystem::exists(out.path() / "first.png"));
    EXPECT_TRUE(std::filesystem::exists(out.path() / "second.png"));
  }
}

}  // namespace
}  // namespace qor::host
