#include "Host/HostLib/Controls/Board.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Host/HostLib/Controls/RunControl.h"
#include "Host/HostLib/Controls/StavelinHost.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Platform/Com/Module.h"
#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/Toolbar.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

const std::string kSampleDay = std::string(QOR_SAMPLES) + "/day";

// The day's script sets the clock itself.
class BoardTest : public qor::test::HeadlessUiTest {
 protected:
  BoardTest() : HeadlessUiTest(qor::test::HeadlessUi::SystemClock{}) {}
  void SetUp() override {
    saved_ = com::Module::SearchPath();
    com::Module::SetSearchPath({QOR_PLUGINS});
  }
  void TearDown() override {
    com::Module::SetSearchPath(saved_);
  }
  std::vector<std::string> saved_;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The start-up's master-data list as the board asks for it (46 names, two of them twice).
const char* const kStartTables =
    "SMS,TimeSlot,UserStatus,Reason,RegionalFormats,BusinessUnit,Role,UserKey1,UserKey2,JobType,JobClass,"
    "RoutingArea,WorkOrderKey1,WorkOrderKey2,Fsr,PaymentCategory,PaymentType,EquipmentType,EquipmentLocation,"
    "ProcessingCode,CommentType,Rate,Package,MCADisallowScreen,MCAFieldEdit,MCADataType,MCAOption,MCAParameter,"
    "MCARule,MCAScreen,Campaign,MCARule,MCARuleInvoke,Reason,MCAField,ReturnReason,IVRCallType,IVRCallStatus,"
    "Material,MaterialCategory,SignalMeasure,SignalRequirement,SignalLocation,MaterialClass,MaterialReturnReason,"
    "MessageImportance";

// End to end: the board made through its plug-in, started against the sample day with the
// day's scripted dispatcher; the picture and the log are written and the log begins with the
// start-up's requests, each answered from the day's files.
TEST_F(BoardTest, TheSampleDayStartsTheBoardAndWritesItsPictureAndLog) {
  test::TempFolder out;
  std::ostringstream said, failed;
  ASSERT_EQ(RunBoard(kSampleDay, out.path().string(), said, failed), 0) << failed.str();
  EXPECT_NE(said.str().find("board: started"), std::string::npos) << said.str();

  const std::string png = Read(out / "board.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), uint32_t(kBoardWidthPx));
  EXPECT_EQ(be32(20), uint32_t(kBoardHeightPx));

  const std::string expected = std::string(
      "1 GetSessionInfo (7)\n"
      "    answer: GetSessionInfo.xml, 1 table, 1 row\n"
      "2 GetMasterData (3)\n"
      "    TableNames: ") + kStartTables + "\n"
      "    BUID: #\n"
      "    answer: GetMasterData.xml, 45 tables, 279 rows\n"
      "3 GetTranslationTable (20)\n"
      "    ApplicationID: FM\n"
      "    LanguageID: EN\n"
      "    answer: GetTranslationTable-EN.xml, 1 table, 191 rows\n"
      "4 GetProfiles (17)\n"
      "    ProfileName: Default\n"
      "    answer: GetProfiles.xml, as it stands\n"
      "5 GetMasterData (3)\n"
      "    TableNames: FMConfig\n"
      "    BUID: PV\n"
      "    answer: GetMasterData.xml, 1 table, 3 rows\n";
  const std::string log = Read(out / "requests.log");
  EXPECT_EQ(log.substr(0, expected.size()), expected);
  // The day's full reload runs through every list of the selection to its end.
  for (const char* list : {"FilterJobStatus: 1|UN|AS", "FilterJobStatus: 1|XO"})
    EXPECT_NE(log.find(list), std::string::npos) << list;
  EXPECT_NE(log.find("Status: All Done!"), std::string::npos);
  // The script's wait lets the first mail poll run after the reload: the dispatcher's mail,
  // then the delivery confirmations.
  const size_t done = log.find("Status: All Done!");
  const size_t poll = log.find("GetMessages (10)\n    answer: GetMessages.xml, 1 table, 4 rows");
  EXPECT_NE(poll, std::string::npos);
  EXPECT_GT(poll, done);
  EXPECT_NE(log.find("GetMGWConfirmation (29)\n    answer: GetMGWConfirmation.xml", poll), std::string::npos);
  // The script's drag drops tomorrow's pool order WO-0383 on Jonas Moreno at 11:29: the time
  // slot dialog asks first (its picture written), the reasons of the order's unit are asked
  // for it, and Commit sends the assignment of today's date and the slot confirmed.
  EXPECT_TRUE(std::filesystem::exists(out / "timeslot.png"));
  const size_t reasons = log.find("GetMasterData (3)\n    TableNames: Reason\n", poll);
  EXPECT_NE(reasons, std::string::npos);
  const size_t dropped = log.find("Just dropped WO WO-0383 onto Tech Jonas Moreno at 11:29 (Queue = 1)", reasons);
  EXPECT_NE(dropped, std::string::npos);
  const size_t put = log.find("PutAssignment (6)\n    FsrUserUID: 10408\n", dropped);
  ASSERT_NE(put, std::string::npos);
  const std::string sent = log.substr(put, log.find("Confirm:", put) - put);
  // EstENDateTime is the en-route time: the start less the travel before it.
  for (const char* field : {"SchedDate: 2025-03-18\n", "TimeSlotCode: AM\n", "EstSTDateTime: 2025-03-18 11:29\n",
                            "EstENDateTime: 2025-03-18 11:04\n", "EstTravelDuration: 25\n", "WorkOrderID: WO-0383\n"})
    EXPECT_NE(sent.find(field), std::string::npos) << field;
  const size_t cleared = log.find("Status: All pending assignments have been cleared.", put);
  EXPECT_NE(cleared, std::string::npos);
  // Then the menus, by right clicks: the committed order's box hit, Jonas Moreno's detail,
  // and the unassignment of his next order, confirmed; each in its turn.
  const size_t hit = log.find("BoxHit (19)\n    SMSID: VCN\n    WorkOrderID: WO-0383\n", cleared);
  EXPECT_NE(hit, std::string::npos);
  const size_t info = log.find("FSRInfo (15)\n    WorkDate: 3/18/2025\n    UniqueID: 10408\n", hit);
  EXPECT_NE(info, std::string::npos);
  const size_t unassigned = log.find("PutAssignment (6)\n    FsrUserUID: 0\n", info);
  EXPECT_NE(unassigned, std::string::npos);
  EXPECT_NE(log.find("WorkOrderID: WO-0042\n", unassigned), std::string::npos);
  for (const char* picture : {"menu-order.png", "menu-tech.png", "goto-tech.png", "goto-wo.png"})
    EXPECT_TRUE(std::filesystem::is_regular_file(out / picture)) << picture;
  // Last the close-out of WO-0003 from its bar's menu: its tables, then its unit's close-out
  // master data; the walk's equipment and reason dialogs, the equipment list's add dialog and the
  // list after it, the move dialog, Submit's finding and the survey question's dialog are pictured.
  // The second Submit sends the completion with the reason picked, the moved modem with the
  // location its dialog took, the set-top box added with its own and the answer; its payment's
  // card number and holder stand masked.
  const size_t information = log.find("GetAllInformation (28)\n    FilterWorkOrder: 1|700003\n", unassigned);
  ASSERT_NE(information, std::string::npos);
  const size_t closeOutMaster = log.find("GetMasterData (3)\n    TableNames: MCAOption,", information);
  EXPECT_NE(closeOutMaster, std::string::npos);
  EXPECT_NE(log.find("    BUID: PVN\n", closeOutMaster), std::string::npos);
  const size_t complete = log.find("PutJobComplete (27)\n", closeOutMaster);
  ASSERT_NE(complete, std::string::npos);
  const std::string completion = log.substr(complete);
  for (const char* field : {"    JOBSTATUS: CP\n", "    ReasonCode: INOK\n", "    WorkOrderID: WO-0003\n",
                            "<Row>700003,MDM-51230,MDM,3,2,,,1,Velcom,M31,1,HSD|VOI,1,+,#,BR</Row>",
                            "<Row>,STB-77001,STB,1,1,,,1,Velcom,V200,1,VID,1,+,N,OF</Row>",
                            ",Q3,Signal tested with the customer?,N,",
                            "<Row>700003,4,4.5,0,,XXXXXXXXXXXXXXXX,XXXXXXXXXXXXX</Row>"})
    EXPECT_NE(completion.find(field), std::string::npos) << field;
  EXPECT_EQ(log.find("4111222233334444"), std::string::npos);
  for (const char* update : {"PutStatusChange", "PutBookRequest"})
    EXPECT_EQ(log.find(update), std::string::npos) << update;
  for (const char* picture : {"menu-closeout.png", "closeout-main.png", "closeout-walked.png", "closeout-dialog.png",
                              "closeout-add.png", "closeout-added.png", "closeout-move.png", "closeout-reason.png",
                              "closeout-finding.png", "closeout-survey.png"})
    EXPECT_TRUE(std::filesystem::is_regular_file(out / picture)) << picture;
}

// A second reset asks again only for the session, the translations and the close-out's SMS
// table; after a stop the next reset asks for everything again.
TEST_F(BoardTest, ResetsAgainAndAfterAStopAskForWhatTheBoardLacks) {
  test::TempFolder out;  // the script's pictures
  ScriptedActions::Load(kSampleDay + "/actions.txt").Apply(out.path().string());
  StavelinHost host(kSampleDay);
  auto requests = [&] {
    std::vector<std::string> names = host.Log().Events();
    host.Log().Clear();
    return names;
  };
  const std::vector<std::string> first = {"GetSessionInfo", "GetMasterData", "GetTranslationTable", "GetProfiles",
                                          "GetMasterData"};
  host.Board().ResetControl();
  EXPECT_TRUE(host.Board().IsStarted());
  std::vector<std::string> got = requests();
  ASSERT_GE(got.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + first.size()), first);

  host.Board().ResetControl();
  got = requests();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0], "GetSessionInfo");
  EXPECT_EQ(got[1], "GetTranslationTable");
  EXPECT_EQ(std::count(got.begin(), got.end(), "GetMasterData"), 1);
  EXPECT_EQ(got[2], "GetMasterData");
  EXPECT_EQ(std::count(got.begin(), got.end(), "GetProfiles"), 0);

  host.Board().StopControl();
  EXPECT_FALSE(host.Board().IsStarted());
  requests();
  host.Board().ResetControl();
  got = requests();
  ASSERT_GE(got.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + first.size()), first);
}


// The requests of a log, each with the played step that caused it (0: the start-up's).
struct PlayedRequest {
  std::string event;
  int step = 0;
  std::string text;  // the entry's lines
};
std::vector<PlayedRequest> PlayedRequests(const std::string& log) {
  std::vector<PlayedRequest> entries;
  const std::regex head(R"(^\d+ (\w+) \(\d+\)(?: step (\d+))?$)");
  std::istringstream lines(log);
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, m, head))
      entries.push_back({m[1], m[2].matched ? std::stoi(m[2]) : 0, {}});
    else if (!entries.empty())
      entries.back().text += line + "\n";
  }
  return entries;
}

// The sample's dispatcher script played on the real board after the start, step by step.
TEST_F(BoardTest, TheDispatchersDayIsPlayedStepByStepWithAPicturePerStep) {
  test::TempFolder out;
  std::ostringstream said, failed;
  ASSERT_EQ(PlayControl(StavelinHost::Kind(), kSampleDay, out.path().string(), kSampleDay + "/dispatcher-day.txt",
                        said, failed),
            0)
      << failed.str();
  EXPECT_NE(said.str().find("played 17 steps of 17"), std::string::npos) << said.str();
  for (int step = 1; step <= 18; ++step) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d-step.png", step);
    EXPECT_EQ(std::filesystem::is_regular_file(out / name), step <= 17) << name;
  }
  // What each step sent, requests and status texts apart.
  std::map<int, std::vector<const PlayedRequest*>> sent, status;
  const std::vector<PlayedRequest> log = PlayedRequests(Read(out / "requests.log"));
  for (const PlayedRequest& r : log) (r.event == "Status" ? status : sent)[r.step].push_back(&r);
  // The drop on a past minute is refused with the rule's text and sends nothing.
  EXPECT_EQ(sent.count(2), 0u);
  ASSERT_FALSE(status[2].empty());
  EXPECT_NE(status[2][0]->text.find("Cannot assign to the past"), std::string::npos);
  // The drop of tomorrow's order asks for its unit's reasons; the first commit sends its
  // assignment with those of the orders the drop re-timed on his route.
  ASSERT_EQ(sent[7].size(), 1u);
  EXPECT_EQ(sent[7][0]->event, "GetMasterData");
  ASSERT_GE(sent[9].size(), 2u);
  int dropped = 0;
  for (const PlayedRequest* r : sent[9]) {
    EXPECT_EQ(r->event, "PutAssignment");
    EXPECT_NE(r->text.find("FsrUserUID: 10408\n"), std::string::npos) << r->text;
    dropped += r->text.find("WorkOrderID: WO-0383\n") != std::string::npos;
  }
  EXPECT_EQ(dropped, 1);
  // The map asks for its picture; the second commit sends the optimised route's changes, one
  // assignment per order of Ren Kowalski's that moved; nothing else sends a request.
  ASSERT_EQ(sent[11].size(), 1u);
  EXPECT_EQ(sent[11][0]->event, "RetrieveMap");
  ASSERT_GE(sent[14].size(), 1u);
  for (const PlayedRequest* r : sent[14]) {
    EXPECT_EQ(r->event, "PutAssignment");
    EXPECT_NE(r->text.find("FsrUserUID: 10402\n"), std::string::npos) << r->text;
  }
  // The Refresh asks for the changed technicians and orders, which come from the host's copy
  // of the day the commits changed: 275 orders of today, the sample's 274 and WO-0383.
  std::vector<std::string> refreshed;
  for (const PlayedRequest* r : sent[17]) refreshed.push_back(r->event);
  EXPECT_EQ(refreshed, (std::vector<std::string>{"GetUsers", "GetSMISignalResponse", "GetWorkOrders", "GetWOMResponses"}));
  ASSERT_EQ(refreshed.size(), 4u);
  EXPECT_NE(sent[17][0]->text.find("answer: GetUsers.xml as kept, 1 table, 40 rows"), std::string::npos);
  EXPECT_NE(sent[17][2]->text.find("answer: GetWorkOrders.xml as kept, 1 table, 275 rows"), std::string::npos)
      << sent[17][2]->text;
  for (const auto& [step, requests] : sent)
    EXPECT_TRUE(step == 0 || step == 7 || step == 9 || step == 11 || step == 14 || step == 17) << step;
}

// A step whose target is not shown stops the play at its line; a line the script does not
// know is refused before the board starts.
TEST_F(BoardTest, APlayStopsAtAMissingTargetAndRefusesAnUnknownLine) {
  struct Case {
    const char* script;
    const char* failure;
    int pictures;
  };
  const Case cases[] = {
      {"click tech jmoreno\n# the pool holds no such order\nclick order WO-9999\nclick tech rkowalski\n",
       "play: line 3: nothing shows order WO-9999", 1},
      {"click button Map\nclick control frmTimeSlotPriority cmdOK\n",
       "play: line 2: nothing shows control frmTimeSlotPriority cmdOK", 1},
      {"click tech jmoreno\nclick the board\n", "error 5: Line 2 is not a step: click the board", 0},
      {"click button Config\nwhen frmConfiguration\n  click cmdOK\n", "a play takes no when, msgbox, clock or other lines of the host", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    test::TempFolder out;
    const std::string play = out / "play.txt";
    std::ofstream(play) << c.script;
    std::ostringstream said, failed;
    EXPECT_EQ(PlayControl(StavelinHost::Kind(), kSampleDay, out.path().string(), play, said, failed), 1);
    EXPECT_NE(failed.str().find(c.failure), std::string::npos) << failed.str();
    EXPECT_EQ(std::filesystem::is_regular_file(out / "01-step.png"), c.pictures >= 1);
    EXPECT_FALSE(std::filesystem::exists(out / "02-step.png"));
  }
}

// Every text the shown windows hold, gathered each turn of the loop: captions, texts, list
// entries, grid headers and cells, tabs, toolbar buttons and tool tips, each with the window
// and control it stands in.
class ShownTexts : public forms::LiveScreen::Listener {
 public:
  ShownTexts() { forms::LiveScreen::Attach(this); }
  ~ShownTexts() override { forms::LiveScreen::Attach(nullptr); }
  ShownTexts(const ShownTexts&) = delete;
  ShownTexts& operator=(const ShownTexts&) = delete;

  void ScreenChanged(const forms::LiveScreen::Notice& notice) override {
    for (const forms::LiveWindow& w : notice.Windows) {
      if (!w.Window) continue;
      const std::string where = w.Window->Name();
      windows.insert(where);
      Note(where, w.Caption);
      std::vector<forms::Control*> controls = w.Window->AllControls();
      controls.push_back(w.Window);
      for (forms::Control* c : controls) Gather(where + "." + c->Name(), *c);
    }
  }
  // The texts holding the phrase table's marker for a phrase it lacks, with where they stood.
  std::set<std::string> unknown;
  std::set<std::string> windows;

 private:
  void Note(const std::string& where, const std::string& text) {
    if (text.find("###UNKNOWN") != std::string::npos) unknown.insert(where + ": " + text);
  }
  void Gather(const std::string& where, forms::Control& c) {
    Note(where, c.ToolTipText());
    if (auto* x = dynamic_cast<forms::Form*>(&c)) Note(where, x->Caption());
    if (auto* x = dynamic_cast<forms::Label*>(&c)) Note(where, x->Caption());
    if (auto* x = dynamic_cast<forms::CommandButton*>(&c)) Note(where, x->Caption());
    if (auto* x = dynamic_cast<forms::CheckBox*>(&c)) Note(where, x->Caption());
    if (auto* x = dynamic_cast<forms::OptionButton*>(&c)) Note(where, x->Caption());
    if (auto* x = dynamic_cast<forms::Frame*>(&c)) Note(where, x->Caption());
    if (auto* x = dynamic_cast<forms::Menu*>(&c)) Note(where, x->Caption());
    if (auto* x = dynamic_cast<forms::TextBox*>(&c)) Note(where, x->Text());
    if (auto* x = dynamic_cast<forms::ListItems*>(&c))
      for (int i = 0; i < x->ListCount(); ++i) Note(where, x->List(i));
    if (auto* x = dynamic_cast<forms::ListGrid*>(&c)) {
      for (int k = 1; k <= x->Columns(); ++k) Note(where, x->ColumnHeader(k));
      for (int r = 1; r <= x->Rows(); ++r)
        for (int k = 1; k <= x->Columns(); ++k) Note(where, x->CellText(r, k));
    }
    if (auto* x = dynamic_cast<forms::TabStrip*>(&c))
      for (int i = 1; i <= x->Tabs().Count(); ++i) Note(where, x->Tabs().Item(i)->Caption());
    if (auto* x = dynamic_cast<forms::Toolbar*>(&c))
      for (int i = 1; i <= x->Buttons().Count(); ++i) {
        Note(where, x->Buttons().Item(i)->Caption());
        Note(where, x->Buttons().Item(i)->ToolTipText());
      }
  }
};

// The start-up's dialogs and every window the dispatcher's day opens show the sample's own
// phrases: none of them shows the marker of a phrase the sample's table lacks.
TEST_F(BoardTest, EveryWindowOfTheSampleDayShowsTheSamplesPhrases) {
  ShownTexts shown;
  {
    // The start with the folder's script (its dialogs are answered by the modal driver; the
    // board and its views as they stand after them).
    test::TempFolder out;
    std::ostringstream said, failed;
    ASSERT_EQ(RunControl(StavelinHost::Kind(), kSampleDay, out.path().string(), said, failed), 0) << failed.str();
  }
  {
    // The dispatcher's day after the start: the settings, the time slot dialog, the map and
    // its menu.
    test::TempFolder out;
    std::ostringstream said, failed;
    ASSERT_EQ(PlayControl(StavelinHost::Kind(), kSampleDay, out.path().string(), kSampleDay + "/dispatcher-day.txt",
                          said, failed),
              0)
        << failed.str();
  }
  std::string all;
  for (const std::string& w : shown.windows) all += w + " ";
  for (const char* w : {"frmConfiguration", "frmTimeSlotPriority", "PopupMenuForm"})
    EXPECT_TRUE(shown.windows.count(w)) << w << " not among " << all;
  std::string found;
  for (const std::string& u : shown.unknown) found += u + "\n";
  EXPECT_TRUE(shown.unknown.empty()) << found;
}

}  // namespace
}  // namespace qor::host
