// The start: the requests in order, the session read, the privileges shaping the toolbar, a
// restart with another session, a host that answers nothing, a cancelled selection.
#include "Web/Marrowby/ControlShell/tests/QuenbyTesting.h"

#include "Platform/Runtime/Conversions.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"

namespace qor::marrowby::test {
namespace {

using ::testing::ElementsAre;

class StartupTest : public CalendarTest {};

TEST_F(StartupTest, AStartAsksSessionPhrasesProfilesAndTheSelectionsData) {
  AnswerStart("SC|SS|SR|PTOV|PTOP");
  AcceptSelection();
  calendar->ResetControl();
  EXPECT_THAT(Requests(), ElementsAre("GetSessionInfo", "GetTranslationTable", "GetProfiles", "GetMasterData",
                                      "GetMasterData"));
  EXPECT_EQ(log[1].record.ApplicationID, "RW");
  EXPECT_EQ(log[1].record.LanguageID, "EN");
  EXPECT_EQ(Statuses().back(), "Done");
  EXPECT_TRUE(calendar->IsStarted());
  EXPECT_EQ(calendar->LoginID(), "mvos");
  EXPECT_EQ(calendar->UserUID(), 2001);
  EXPECT_EQ(calendar->LastActivity(), "03/18/2025 8:30:00 AM");
  EXPECT_EQ(calendar->FilterWhat(), UsrSched);
  EXPECT_EQ(calendar->lblDisplay.Caption(), "MemberUserSched");
  // The grid's load asks for the tables the privileges allow, with their columns.
  const CalParams& load = [&]() -> const CalParams& {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->name == "GetMasterData") return it->record;
    return log.front().record;
  }();
  EXPECT_EQ(load.BUID, "#");
  EXPECT_NE(CStr(load.TableNames).find("RoutingArea"), std::string::npos);
  EXPECT_EQ(load.FieldList.rfind("UserUID:UID,", 0), 0u);
  EXPECT_TRUE(calendar->MasterData()->Exists("Shift_Copy"));
  EXPECT_TRUE(calendar->Controller() != nullptr);
}

// What each session's privileges leave of the toolbar; a second start with other privileges
// rebuilds the selection's set, and removed buttons stay removed.
TEST_F(StartupTest, PrivilegesShapeTheToolbarAndARestartRebuildsThem) {
  AnswerStart("ss|sq");
  AcceptSelection();
  calendar->ResetControl();
  EXPECT_FALSE(HasButton("ViewDetails"));
  EXPECT_FALSE(HasButton("PTO"));
  EXPECT_TRUE(HasButton("Report"));
  EXPECT_TRUE(Menu("MemberBU", "vBUSched").Enabled());
  EXPECT_TRUE(Menu("MemberBU", "vBUQA").Enabled());
  EXPECT_FALSE(Menu("MemberBU", "vBURout").Enabled());
  EXPECT_FALSE(Button("ViewAttributes").Enabled() && Menu("ViewAttributes", "AttRout").Visible());
  EXPECT_TRUE(calendar->Globals().HoldsPrivilege("SQ"));

  // The remembered shifts are no longer allowed: the person takes routing.
  Answer("GetSessionInfo", SessionXml("SC|SR|SR"));
  AcceptSelection([](frmFilter& f) { forms::UserInput::Click(f.Option(UsrRout)); });
  calendar->ResetControl();
  EXPECT_FALSE(calendar->Globals().HoldsPrivilege("SQ"));
  EXPECT_TRUE(calendar->Globals().HoldsPrivilege("SR"));
  EXPECT_EQ(calendar->Globals().PrivilegeSet()->Count(), 2);
  EXPECT_FALSE(HasButton("PTO"));
  EXPECT_TRUE(HasButton("ViewDetails") == false);  // removed for the control's life
  EXPECT_EQ(calendar->FilterWhat(), UsrRout);
}

// A host that answers nothing: the start completes with default texts and a "Default"
// profile and still shows the selection dialog; OK with no privileges is refused.
TEST_F(StartupTest, ASilentHostStillGetsTheSelectionDialog) {
  std::string caption;
  int boxes = 0;
  forms::Driver::OnMsgBox([&](const forms::BoxRecord&) {
    ++boxes;
    return forms::vbOK;
  });
  forms::Driver::OnForm<frmFilter>("frmFilter", [&](frmFilter& f) {
    caption = f.Caption();
    forms::UserInput::Click(f.cmdOK);
    EXPECT_FALSE(f.cmdOK.Enabled());
    forms::UserInput::Click(f.cmdCancel);
  });
  calendar->ResetControl();
  EXPECT_EQ(caption, "Calendar Selection");
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(calendar->Profiles()->Count(), 1);
  EXPECT_EQ(Requests().back(), "UnloadControl");
  EXPECT_FALSE(Button("Filter").Enabled());
  EXPECT_TRUE(Button("Reload").Enabled());
  EXPECT_FALSE(calendar->DatePicker1.Enabled());
}

// A session answer without "TZ" keeps the columns before it, is reported and locks the
// control after the phrases; so does one that is not web data, and a numbered error to the
// phrase table.
TEST_F(StartupTest, BadAnswersAreReportedAndLock) {
  struct Case {
    const char* name;
    std::string session, phrases;
    std::vector<std::string> locations;
    const char* login;
    bool read;  // the whole session was taken
  };
  const Case cases[] = {
      {"a column missing",
       TableXml("SessionInfo", "LoginID,UserUID,EnterpriseID,OperatorID,Language", {"mvos,2001,VELDEN,OP7,EN"}),
       PhrasesXml({}), {"SetSessionInfo"}, "mvos", false},
      {"not web data", "<html>no session</html>", PhrasesXml({}), {"SetSessionInfo"}, "", false},
      {"phrases refused", SessionXml("SS"), ErrorXml("-5", "No phrases"), {"GetLanguage"}, "mvos", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calendar = std::make_unique<Quenby>(form, "Quenby2");
    calendar->HostEvents().ConnectAll([this](int id, CalParams* record, const std::string*) {
      log.push_back({std::string(Quenby::Requests::Events.Name(id)), CalParams{}, ""});
      auto it = answers.find(log.back().name);
      if (record && it != answers.end()) record->ResultXML = it->second(*record);
    });
    log.clear();
    shown.clear();
    AnswerStart("SS");
    Answer("GetSessionInfo", c.session);
    Answer("GetTranslationTable", c.phrases);
    calendar->ResetControl();
    EXPECT_EQ(calendar->LoginID(), c.login);
    EXPECT_EQ(calendar->Language(), c.read ? "EN" : "");
    EXPECT_EQ(calendar->LastActivity().empty(), !c.read);
    std::vector<std::string> locations;
    for (const auto& e : shown) locations.push_back(e.location);
    EXPECT_EQ(locations, c.locations);
    EXPECT_THAT(Requests(), ElementsAre("GetSessionInfo", "GetTranslationTable"));
    EXPECT_FALSE(Button("Reload").Enabled());
    EXPECT_EQ(calendar->LastErrorNumber(), 0);
  }
}

}  // namespace
}  // namespace qor::marrowby::test
