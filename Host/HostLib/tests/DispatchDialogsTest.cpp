// The board's selection, filter and settings dialogs driven as a person would, through the input
// routing, on the board the host stand-in starts against the sample day; what they chose is
// read back from the profiles the host receives when the dispatcher clicks Profile.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Host/HostLib/Controls/Board.h"
#include "Host/HostLib/Controls/StavelinHost.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Platform/Com/Module.h"
#include "Platform/Forms/UserControl.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"

namespace qor::host {
namespace {

const std::string kDialogsDay = std::string(QOR_SAMPLES) + "/day";

// The day as the sample selects it, the reload and the first mail poll run.
const std::string kStartedDay = "clock 2025-03-18 10:30\nwhen frmSelect\n  click cmdOK\nwait 5000\n";

class DispatchDialogsTest : public qor::test::HeadlessUiTest {
 protected:
  DispatchDialogsTest() : HeadlessUiTest(qor::test::HeadlessUi::SystemClock{}) {}
  void SetUp() override {
    saved_ = com::Module::SearchPath();
    com::Module::SetSearchPath({QOR_PLUGINS});
  }
  void TearDown() override { com::Module::SetSearchPath(saved_); }

  // Runs the script on a board started against the sample day; every step must succeed.
  void Run(const std::string& script) {
    const ScriptedActions actions = ScriptedActions::Parse(script);
    actions.Apply();
    host_ = std::make_unique<StavelinHost>(kDialogsDay);
    host_->Board().Window().Move(0, 0, kBoardWidthPx * 15, kBoardHeightPx * 15);
    host_->Board().ResetControl();
    ASSERT_TRUE(host_->Board().IsStarted());
    actions.PressKeys(host_->Board().Window());
    EXPECT_TRUE(actions.Failures().empty()) << actions.Failures().front();
  }
  // The first row of a table of the settings profile the last "PutProfiles" carried, column by
  // column.
  std::map<std::string, std::string> Sent(const std::string& table, int32_t row = 1) {
    std::string xml;
    for (const auto& entry : host_->Log().Entries())
      if (entry.Event == "PutProfiles") xml = FieldValue(entry.Fields, "ProfilesXML");
    EXPECT_FALSE(xml.empty()) << "no PutProfiles";
    std::map<std::string, std::string> fields;
    if (xml.empty()) return fields;
    QorWebProfiles profiles;
    profiles.LoadXMLString(xml);
    auto data = profiles.Profile(Variant(1))->WebData();
    if (!data->Exists(table)) return fields;
    auto t = data->Table(Variant(table));
    auto r = t->Row(row);
    for (int32_t i = 1; i <= t->ColumnCount(); ++i) fields[t->ColumnName(i)] = r->Field(Variant(i));
    return fields;
  }

  std::unique_ptr<StavelinHost> host_;
  std::vector<std::string> saved_;
};

// Every tab by click and by key, pick lists, date pickers and option buttons; an unscheduled
// list with no count asks first: No keeps the window open with nothing written, Yes saves.
TEST_F(DispatchDialogsTest, TheSelectionDialogWritesWhatWasChosen) {
  Run(R"(clock 2025-03-18 10:30
msgbox 7
msgbox 6
when frmSelect
  option optTechs(2)
  date dpWorkDate 2025-03-19
  pick listTechs(0) PVN PVS
  tab SelectTabs 2
  key 39
  option optUnassigned(1)
  date dpUnassignedDateRange 2025-03-18 2025-03-20
  pick listUnassigned(0) REP
  tab SelectTabs 4
  option optUnscheduled(1)
  click UnscheduledCount/txtTextBox
  retype 0
  click cmdOK
  date dpUnscheduledDate 2025-03-17
  click cmdOK
wait 5000
click button Profile
)");
  const auto row = Sent("FMSelect");
  ASSERT_FALSE(row.empty());
  const std::map<std::string, std::string> expected = {
      {"ScheduledTechs", "2"}, {"WorkDate", "1"},       {"Buid", "1|PVN|PVS"},     {"Role", "0"},
      {"UnassignedJobs", "1"}, {"UnassignedDateStart", "0"}, {"UnassignedDateEnd", "2"}, {"UnJobType", "1|REP"},
      {"UnKey1", "0"},         {"UnscheduledJobs", "1"}, {"UnscheduledDate", "-1"}, {"UnscheduledLimit", "0"},
      {"AssignedJobs", "0"},   {"DueDateJobs", "0"},    {"DuBuid", "0"},           {"DueLimit", "200"},
  };
  for (const auto& [column, value] : expected) EXPECT_EQ(row.at(column), value) << column;
  // The selection reached the technicians' request.
  bool asked = false;
  for (const auto& entry : host_->Log().Entries())
    if (entry.Event == "GetUsers") asked = FieldValue(entry.Fields, "FilterBUID") == "1|PVN|PVS";
  EXPECT_TRUE(asked);
}

// Cancel leaves the defaults the settings window wrote on opening.
TEST_F(DispatchDialogsTest, CancelKeepsTheDefaultsWrittenOnOpening) {
  Run(kStartedDay + R"(click button Config
when frmConfiguration
  click txtRefreshPeriod
  retype 45
  click cmdCancel
click button Profile
)");
  auto opened = Sent("FMConfiguration");
  EXPECT_EQ(opened.at("AudibleAlarm"), "0");  // only the window reads it
  EXPECT_EQ(opened.at("TipDelay"), "-1");
  EXPECT_EQ(opened.at("Confirm"), "0");  // the sample's stored value
  EXPECT_EQ(opened.at("RefreshPeriod"), "10");
}

// The settings' OK: typed numbers within their ranges, the tip lists, the rules; the filters:
// the technicians' business unit and the pool's job types.
TEST_F(DispatchDialogsTest, OkWritesEveryColumnOfBothDialogs) {
  Run(kStartedDay + R"(click button Config
when frmConfiguration
  click txtJeopThresh
  retype 2000
  click txtScrollScroll
  retype 0
  key 9
  click optTipDelay(1)
  click txtTipDelay
  retype 750
  click chkCapacitySupport
  click txtNumberOfDays
  retype 7
  tab ConfigTabs 2
  pick listTips(3) B2 B3
  tab ConfigTabs 3
  click cchkRule(5)
  click txtOptSpeed
  retype 0
  click cmdOK
click button Filter
when frmFilter
  click chkTechs
  pick listTechs(0) PVN
  tab FilterTabs 2
  click chkUna
  pick listJobs(0) INS REP
  click cmdOK
click button Profile
)");
  const auto config = Sent("FMConfiguration");
  const std::map<std::string, std::string> expected = {
      {"JeopThreshold", "1440"}, {"ScrollScroll", "1"},  {"TipDelay", "750"},    {"CapacitySupport", "0"},
      {"NumberOfDays", "7"},     {"BreakTips", "1|B2|B3"}, {"RuleMaxJobs", "1"}, {"OptSpeed", "1"},
      {"RefreshPeriod", "10"},   {"ComplianceType", "0"}, {"AudibleAlarm", "0"}, {"RuleInsert", "0"},
  };
  for (const auto& [column, value] : expected) EXPECT_EQ(config.at(column), value) << column;
  const auto applied = Sent("FilterConfig", 1);
  EXPECT_EQ(applied.at("buids"), "1|PVN");
  EXPECT_EQ(applied.at("jobtype"), "1|INS|REP");
  EXPECT_EQ(applied.at("role"), "0");
}

}  // namespace
}  // namespace qor::host
