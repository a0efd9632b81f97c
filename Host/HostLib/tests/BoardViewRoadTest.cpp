// The dispatcher's view of the board started by the host stand-in on the sample day, driven
// through the input routing by a script: the toolbar's buttons with their dialogs answered,
// the time navigation, the splitter and the reload of another day; each checked against the
// requests the host received and the board's window.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Host/HostLib/Common/RequestField.h"
#include "Host/HostLib/Controls/Board.h"
#include "Host/HostLib/Controls/StavelinHost.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Platform/Com/Module.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Forms/UserInput.h"
#include "testing/HeadlessUi.h"

namespace qor::host {
namespace {

const std::string kStart = "clock 2025-03-18 10:30\nwhen frmSelect\n  click cmdOK\nwait 5000\n";

class BoardViewRoadTest : public qor::test::HeadlessUiTest {
 protected:
  BoardViewRoadTest() : HeadlessUiTest(qor::test::HeadlessUi::SystemClock{}) {}
  void SetUp() override {
    saved_ = com::Module::SearchPath();
    com::Module::SetSearchPath({QOR_PLUGINS});
  }
  void TearDown() override { com::Module::SetSearchPath(saved_); }

  // Starts the board on the sample day, then runs the script's steps; every step must succeed.
  void Run(const std::string& script) {
    actions_ = ScriptedActions::Parse(kStart + script);
    actions_.Apply();
    host_ = std::make_unique<StavelinHost>(std::string(QOR_SAMPLES) + "/day");
    Window().Move(0, 0, kBoardWidthPx * 15, kBoardHeightPx * 15);
    host_->Board().ResetControl();
    ASSERT_TRUE(host_->Board().IsStarted());
    started_ = host_->Log().Entries().size();
    actions_.PressKeys(Window());
    EXPECT_TRUE(actions_.Failures().empty()) << actions_.Failures().front();
  }
  // More steps on the started board.
  void Press(const std::string& script) {
    actions_ = ScriptedActions::Parse(script);
    actions_.Apply();
    actions_.PressKeys(Window());
    EXPECT_TRUE(actions_.Failures().empty()) << actions_.Failures().front();
  }
  forms::Control& Window() { return host_->Board().Window(); }
  forms::Control& Child(const std::string& name) {
    for (forms::Control* c : Window().AllControls())
      if (c->Name() == name) return *c;
    throw std::runtime_error("no " + name);
  }
  // The events the script's steps raised (progress texts and the first mail poll, which the
  // start's wait runs, left out).
  std::vector<std::string> Asked() const {
    std::vector<std::string> names;
    const auto& entries = host_->Log().Entries();
    for (size_t i = started_; i < entries.size(); ++i)
      if (entries[i].Event != "Status" && entries[i].Event != "GetMessages" && entries[i].Event != "GetMGWConfirmation")
        names.push_back(entries[i].Event);
    return names;
  }
  std::vector<std::string> Field(const std::string& event, const std::string& field) const {
    std::vector<std::string> values;
    const auto& entries = host_->Log().Entries();
    for (size_t i = started_; i < entries.size(); ++i)
      if (entries[i].Event == event) values.push_back(FieldValue(entries[i].Fields, field));
    return values;
  }
  // The time line's tool tip with the pointer at its left edge: the first minute shown.
  std::string FirstTimeShown() { return TimeAt(0); }
  std::string LastTimeShown() { return TimeAt(static_cast<float>(Child("TimeLine1").Width() - 15)); }
  std::string TimeAt(float x) {
    forms::Control& line = Child("TimeLine1");
    forms::UserInput::MouseMove(line, 0, 0, x, 30);
    return line.ToolTipText();
  }
  // The settings row the last profiles sent held.
  std::shared_ptr<QorWebRow> SentSettings() {
    const auto xml = Field("PutProfiles", "ProfilesXML");
    if (xml.empty()) return nullptr;
    profiles_.LoadXMLString(xml.back());
    return profiles_.Profile(Variant(1))->WebData()->Table(Variant("SVConfig"))->Row(1);
  }

  ScriptedActions actions_;
  std::unique_ptr<StavelinHost> host_;
  size_t started_ = 0;
  QorWebProfiles profiles_;
  std::vector<std::string> saved_;
};

// The sample's filters, its rescheduling with a prompt and its drop of WO-0383 on Jonas
// Moreno: one pending change.
const std::string kPoolDrop =
    "click button Filter\nwhen frmFilter\n  click chkTechs\n  pick listTechs(0) PVN\n  tab FilterTabs 2\n"
    "  click chkUna\n  pick listJobs(0) INS\n  click cmdOK\nclick button Config\nwhen frmConfiguration\n"
    "  click chkReschedule\n  click cmdOK\nwhen frmTimeSlotPriority\n  click cmdOK\n"
    "drag pixel PoolScheds1 40 45 to pixel GantScheds1 887 382\n";

// Each button, through the routing, with what the host receives.
TEST_F(BoardViewRoadTest, EachToolbarButtonAsksTheHostWhatItNeeds) {
  struct Case {
    std::string script;
    std::vector<std::string> asked;
    const char* status = nullptr;  // a progress text the host must have received
  };
  const std::string& drop = kPoolDrop;
  const Case cases[] = {
      {drop + "click button Reset\n", {}, "All pending assignments have been cleared."},
      {drop + "click button Commit\n", {"PutAssignment"}, "All pending assignments have been cleared."},
      {"click button GoToWO\nwhen frmGotoWO\n  click txtAcctNum\n  retype 75394\n  click cmdGoTo\n", {}},
      {"click button Mail\n", {}},
      {"click button Refresh\nclick button Refresh\n", {"GetUsers", "GetWorkOrders", "GetSMISignalResponse", "GetWOMResponses"}},
      {"click button Profile\n", {"PutProfiles"}},
      {"click button ZoomIn\nclick button ZoomOut\nclick button Center\nclick button Map\nclick button Gantt\n", {}},
      {"click button Filter\nwhen frmFilter\n  click cmdCancel\n", {}},
      {"click button Config\nwhen frmConfiguration\n  click cmdCancel\n", {}},
      {"click button Help\nwhen frmGenAbout\n  click cmdOK\n", {}},
      {"click button GotoTech\nwhen frmGotoTech\n  click cmdCancel\n", {}},
      // The reset asks again for the session, the translations and the close-out's SMS table.
      {"click button Select\nwhen frmSelect\n  click cmdCancel\n",
       {"GetSessionInfo", "GetTranslationTable", "GetMasterData"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Run(c.script);
    std::vector<std::string> asked = Asked();
    // Each kind once, in the order first asked.
    std::vector<std::string> kinds;
    for (const auto& a : asked)
      if (std::find(kinds.begin(), kinds.end(), a) == kinds.end()) kinds.push_back(a);
    std::vector<std::string> expected = c.asked;
    std::sort(kinds.begin(), kinds.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kinds, expected);
    if (c.status) {
      const auto texts = Field("Status", "Status");
      EXPECT_NE(std::find(texts.begin(), texts.end(), c.status), texts.end()) << c.status;
    }
    // The board is usable again after every command.
    EXPECT_TRUE(Window().Enabled());
    EXPECT_TRUE(Child("tbMain").Enabled());
    EXPECT_TRUE(Child("GantScheds1").Enabled());
  }
}

// What the board commits stays committed: the pool order dropped on a route and committed
// comes back from the host on the route with the Refresh (the host's copy of the day, not the
// sample's unassigned order, which would put it back in the pool), and so does a new selection.
TEST_F(BoardViewRoadTest, ACommittedAssignmentStaysOnTheRouteAfterARefresh) {
  Run(kPoolDrop + "click button Commit\n");
  std::string id;
  for (const std::string& text : Field("Status", "Status"))
    if (text.rfind("Just dropped WO ", 0) == 0) id = text.substr(16, text.find(' ', 16) - 16);
  ASSERT_FALSE(id.empty());
  std::string uid;
  const std::vector<std::string> sent = Field("PutAssignment", "WorkOrderID");
  for (size_t i = 0; i < sent.size(); ++i)
    if (sent[i] == id) uid = Field("PutAssignment", "FsrUserUID")[i];
  ASSERT_FALSE(uid.empty());
  // On the technicians' board (below the pool's), at the start of every reload after this.
  const auto onRoute = [&] {
    const auto at = host_->Board().Locate("order", id, 0);
    return at && at->Y >= forms::InputRouter::OriginY(Child("GantScheds1"));
  };
  EXPECT_TRUE(onRoute());
  Press("click button Refresh\n");
  EXPECT_EQ(Asked().back(), "GetWOMResponses");  // the quick reload ran to its end
  EXPECT_TRUE(onRoute());
  Press("click button Select\nwhen frmSelect\n  click cmdOK\n");
  EXPECT_TRUE(onRoute());
  // The host's answers: his route holds it, the pool does not.
  const auto& answers = host_->Host().Answers();
  const std::string route = answers.Find("GetWorkOrders", {{"FsrUserUID", uid}, {"WorkDate", "2025-03-18"}}).Xml;
  EXPECT_NE(route.find("," + id + ","), std::string::npos);
  const std::string pool = answers.Find("GetWorkOrders", {{"FilterJobStatus", "1|UN"}}).Xml;
  EXPECT_EQ(pool.find("," + id + ","), std::string::npos);
}

// The minutes of a "Time: HH:MM" tool tip.
int Minutes(const std::string& tip) {
  EXPECT_EQ(tip.substr(0, 6), "Time: ");
  return std::stoi(tip.substr(6, 2)) * 60 + std::stoi(tip.substr(9, 2));
}

TEST_F(BoardViewRoadTest, TheDispatcherNavigatesTheDayAndComesBack) {
  Run("click button ZoomIn\nclick button ZoomIn\n");  // the profile's 3 to 5
  const int centred = Minutes(FirstTimeShown());
  // The ruler dragged twice 600 pixels to the left brings the afternoon in.
  Press("slide pixel TimeLine1 900 8 -600 0\nslide pixel TimeLine1 900 8 -600 0\n");
  const int afternoon = Minutes(FirstTimeShown());
  EXPECT_GE(afternoon, 12 * 60);
  EXPECT_GT(afternoon, centred);
  // The arrow held past its delay (800 ms): a step at each repeat (840 to 960 ms, every
  // 40) and one at the release, each 1 x 10 - 5 minutes earlier.
  Press("hold pixel ScrollSide1 9 16 960\n");
  EXPECT_EQ(Minutes(FirstTimeShown()), afternoon - 5 * 5);
  // The splitter dragged 40 pixels up from a pixel below its top: its top follows the
  // pointer; the share sent is the one shown.
  forms::Control& pool = Child("PoolScheds1");
  const double poolBefore = pool.Height();
  Press("slide pixel picStretch 600 1 0 -40\nclick button Profile\n");
  EXPECT_NEAR(pool.Height(), poolBefore - 600 + 15, 0.01);
  const auto settings = SentSettings();
  ASSERT_TRUE(settings);
  const double share = std::stod(settings->Field(Variant("UnaRatio"))) / 100;
  EXPECT_NEAR(pool.Height(), (kBoardHeightPx * 15 - 480) * share, 0.01);
  EXPECT_EQ(settings->Field(Variant("ZoomLevel")), "5");
  EXPECT_NEAR(Child("GantScheds1").Top(), pool.Top() + pool.Height() + 60, 0.01);
  // The next day loaded through Select, then the day back, each centred on the board's
  // time; the technician chosen by the go-to dialog.
  Press(R"(click button Select
when frmSelect
  date dpWorkDate 2025-03-19
  click cmdOK
click button Select
when frmSelect
  date dpWorkDate 2025-03-18
  click cmdOK
click button GotoTech
when frmGotoTech
  click cmdOK
)");
  EXPECT_EQ(Field("GetUsers", "WorkDate"), (std::vector<std::string>{"2025-03-19", "2025-03-18"}));
  EXPECT_NEAR((Minutes(FirstTimeShown()) + Minutes(LastTimeShown())) / 2.0, 10 * 60 + 30, 1);
  EXPECT_NEAR(pool.Height(), (kBoardHeightPx * 15 - 480) * share, 0.01);
  EXPECT_TRUE(host_->Board().IsStarted());
  auto& bar = dynamic_cast<forms::Toolbar&>(Child("tbMain"));
  EXPECT_FALSE(bar.Buttons().Item("Gantt")->Enabled());
  EXPECT_TRUE(bar.Buttons().Item("Map")->Enabled());
  EXPECT_FALSE(bar.Buttons().Item("Commit")->Enabled());
}

}  // namespace
}  // namespace qor::host
