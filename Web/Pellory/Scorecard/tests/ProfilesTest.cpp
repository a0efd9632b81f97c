// The scorecard's profiles: scripted answer sequences against the events raised, the name
// lists, later answers, PutProfiles, Save As, and "PLYSelect" written and applied.
#include <gtest/gtest.h>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Pellory/Scorecard/frmNewProfile.h"
#include "Web/Pellory/Scorecard/frmProfiles.h"
#include "Web/Pellory/Scorecard/tests/ScorecardTesting.h"

namespace qor::pellory::test {
namespace {

const std::string kStored = ProfilesXml(
    {{"Default", "N2,True,True", std::vector<std::string>{"JobTypes,", "BUWorkOrders,", "BUPoints,"}}});

std::string Field(QorWebProfiles& profiles, const std::string& table, int row, const std::string& column) {
  return profiles.Profile(Variant(int32_t{1}))->WebData()->Table(Variant(table))->Row(row)->Field(column);
}

TEST_F(ScorecardTest, StartUpReachesClientReadyWhateverTheFirstAnswer) {
  const std::string error =
      "<WebData>" + TableXml("Error", "ErrorNumber,ErrorDescription", {"7,Server busy"}) + "</WebData>";
  const std::string quietError = TableXml("Error", "ErrorNumber,ErrorDescription", {"0,nothing"});
  struct Case {
    const char* what;
    std::string answer;
    std::vector<int> events;  // after GetProfileList and GetProfiles
    std::string error;        // the end of the one error shown ("": none)
    bool onlyDefault = false;  // the name list replaced by "Default" alone
  } cases[] = {
      {"stored profile", kStored, {1}, ""},
      {"no profile at all: the new Default is sent", "", {5, 1}, "", true},
      {"empty profile list", "<WebProfiles></WebProfiles>", {5, 1}, "", true},
      {"a profile without tables: they are added and sent", ProfilesXml({{"Default", {}, {}}}), {5, 1}, ""},
      {"server error: a local Default, not sent", error, {1}, "7|Server busy|GetProfiles", true},
      {"error number 0: nothing shown, still not used", quietError, {1}, "", true},
      {"an answer that does not load", "<WebProfiles><WebProfile>", {1}, "|Pellory.ReceiveProfileResponse", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make();
    raised.clear();
    errors.clear();
    StartWith(c.answer, {"Default", "Regions"});
    std::vector<int> expected{4, 3};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(Ids(), expected);
    ASSERT_EQ(errors.size(), c.error.empty() ? 0u : 1u);
    if (!c.error.empty()) {
      EXPECT_TRUE(errors[0].ends_with(c.error)) << errors[0];
    }
    EXPECT_TRUE(sc->ClientReadyPosted());
    EXPECT_EQ(sc->CurrentProfile()->ProfileID(), "Default");
    EXPECT_EQ(sc->lblCurrentProfile.Caption(), "Default");
    EXPECT_TRUE(sc->lblCurrentProfile.Visible());
    // The current profile holds both tables in every case.
    std::shared_ptr<QorWebData> data = sc->CurrentProfile()->WebData();
    EXPECT_TRUE(data->Exists("PLYSelect") && data->Exists("CollapsedNodes"));
    EXPECT_EQ(data->Table(Variant(std::string("CollapsedNodes")))->Count(), 3);
    if (c.events.size() == 2) {
      // The list sent is the one profile with the tables added.
      QorWebProfiles sent;
      sent.LoadXMLString(raised[2].params.ProfilesXML);
      EXPECT_EQ(sent.Count(), 1);
      EXPECT_TRUE(sent.Profile(Variant(int32_t{1}))->WebData()->Exists("CollapsedNodes"));
    }
    const std::vector<std::string> names =
        c.onlyDefault ? std::vector<std::string>{"Default"} : std::vector<std::string>{"Default", "Regions"};
    EXPECT_EQ(sc->ProfileNames().Keys(), names);
  }
}

TEST_F(ScorecardTest, ProfileIdListsAreReadAsText) {
  struct Case {
    const char* what;
    std::string answer;
    std::vector<std::string> names;
  } cases[] = {
      {"two names", IdsXml({"Default", "Regions"}), {"Default", "Regions"}},
      {"blanks around names and the answer", "  <ProfileIDs a=\"1\">\n <ProfileID>  North </ProfileID>"
                                             "<ProfileID>  South</ProfileID>\n</ProfileIDs>  ",
       {"North", "South"}},
      {"letter case: one name", IdsXml({"Morning", "MORNING", "Noon"}), {"Morning", "Noon"}},
      {"entities kept as written", IdsXml({"A&amp;B"}), {"A&amp;B"}},
      {"no closing list tag: unchanged", "<ProfileIDs><ProfileID>X</ProfileID>", {"Before"}},
      {"no name tags: unchanged", "<ProfileIDs></ProfileIDs>", {"Before"}},
      {"empty: unchanged", "   ", {"Before"}},
  };
  StartWith(kStored, {"Before"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answer("GetProfileList", IdsXml({"Before"}));
    Answer("GetProfileList", c.answer);
    EXPECT_EQ(sc->ProfileNames().Keys(), c.names);
  }
  // Names compare without letter case once the host's list came; the answer is trimmed in place.
  EXPECT_TRUE(sc->ProfileNames().Exists("before"));
  std::string xml = "  " + IdsXml({"A"}) + "  ";
  std::string function = "GetProfileList";
  sc->ReceiveProfileResponse(xml, function);
  EXPECT_EQ(xml, IdsXml({"A"}));
  // Ready: a list answer asks for nothing more; a function name in other letter case is ignored.
  const size_t before = raised.size();
  Answer("getprofilelist", IdsXml({"Other"}));
  EXPECT_EQ(sc->ProfileNames().Keys(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(raised.size(), before);
  // Add and remove answers change the names one by one.
  Answer("AddProfiles", IdsXml({"a", "B"}));
  Answer("RemoveProfiles", IdsXml({"A", "Gone"}));
  EXPECT_EQ(sc->ProfileNames().Keys(), (std::vector<std::string>{"B"}));
}

TEST_F(ScorecardTest, AListAnswerBeforeReadyAlwaysAsksForDefault) {
  answerInside = false;
  Start();
  Answer("GetProfileList", "<ProfileIDs>");  // ignored, still asks
  Answer("GetProfileList", TableXml("Error", "ErrorNumber,ErrorDescription", {"5,Down"}));
  EXPECT_EQ(Ids(), (std::vector<int>{4, 3, 3}));
  EXPECT_EQ(raised[2].params.ProfileName, "Default");
  EXPECT_EQ(errors, (std::vector<std::string>{"5|Down|GetProfileList"}));
  EXPECT_FALSE(sc->ClientReadyPosted());
}

TEST_F(ScorecardTest, ALaterAnswerBecomesCurrentOnlyForTheNameRequested) {
  StartWith(kStored, {"Default", "Regions"});
  Push(Sample());
  std::string name = "Regions";
  sc->ChooseNewProfile(name);
  ASSERT_EQ(raised.back().id, 3);
  EXPECT_EQ(raised.back().params.ProfileName, "Regions");
  const std::string regions = ProfilesXml(
      {{"Regions", "S|N2,False,False", std::vector<std::string>{"JobTypes,", "BUWorkOrders,", "BUPoints,"}}});
  // An answer for another name, an error and an empty answer are dropped.
  Answer("GetProfiles", ProfilesXml({{"Other", "S,True,True", {}}}));
  Answer("GetProfiles", "<WebProfile><ProfileID>Regions</ProfileID><WebData>" +
                            TableXml("Error", "ErrorNumber,ErrorDescription", {"9,No"}) + "</WebData></WebProfile>");
  Answer("GetProfiles", "");
  EXPECT_EQ(sc->CurrentProfile()->ProfileID(), "Default");
  EXPECT_EQ(errors, (std::vector<std::string>{"9|No|GetProfiles"}));
  // The requested one is applied at once: selection and options, the summary refilled.
  Answer("GetProfiles", regions);
  EXPECT_EQ(sc->CurrentProfile()->ProfileID(), "Regions");
  EXPECT_EQ(sc->lblCurrentProfile.Caption(), "Regions");
  EXPECT_TRUE(sc->optBU(1).Value());
  EXPECT_TRUE(sc->optDisplay(1).Value());
  EXPECT_TRUE(sc->vsFlex(2).Visible());
  EXPECT_FALSE(sc->vsFlex(1).Visible());
  std::vector<std::string> chosen;
  for (const auto& item : sc->lvBU.ListItems())
    if (item->Selected()) chosen.push_back(item->Key());
  EXPECT_EQ(chosen, (std::vector<std::string>{"_N2", "_S"}));  // in the list's order
  EXPECT_EQ(sc->SummaryBUs().Keys(), (std::vector<std::string>{"N2", "N2a", "S"}));  // each with its descendants
}

TEST_F(ScorecardTest, StoredSelectionsApplyOrFallBack) {
  struct Case {
    const char* what;
    std::optional<std::string> select;
    bool singleBU, byOrders;
    std::vector<std::string> chosen;
    size_t errors;
  } cases[] = {
      {"no PLYSelect: defaults, first unit", std::nullopt, true, true, {"_N"}, 0},
      {"empty fields: first options, units as they were", ",,", true, true, {"_N"}, 0},
      {"letter case and numbers", "S,false,0", false, false, {"_S"}, 0},
      {"no listed unit: the first", "Q|R,TRUE,1", true, true, {"_N"}, 0},
      {"a unit twice: reported", "S|S,True,True", true, true, {"_N"}, 1},
      {"not a Boolean: reported", "S,perhaps,True", true, true, {"_N"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make();
    errors.clear();
    std::optional<std::vector<std::string>> nodes = std::vector<std::string>{"JobTypes,", "BUWorkOrders,", "BUPoints,"};
    StartWith(ProfilesXml({{"Default", c.select, nodes}}));
    Push(Sample());
    EXPECT_EQ(errors.size(), c.errors);
    for (const std::string& e : errors) EXPECT_NE(e.find("Pellory.LoadProfileSettings"), std::string::npos) << e;
    EXPECT_EQ(sc->optBU(0).Value(), c.singleBU);
    EXPECT_EQ(sc->optDisplay(0).Value(), c.byOrders);
    std::vector<std::string> chosen;
    for (const auto& item : sc->lvBU.ListItems())
      if (item->Selected()) chosen.push_back(item->Key());
    EXPECT_EQ(chosen, c.chosen);
  }
}

TEST_F(ScorecardTest, SaveCurrentProfileWritesTheViewAndPutProfilesRefreshes) {
  StartWith(kStored);
  Push(Sample());
  SelectUnits({"N", "S"});
  sc->optBU(1).SetValue(true);
  sc->optDisplay(1).SetValue(true);
  forms::PopupMenuDriver::QueueChoice(sc->mnuSaveProfile);
  ClickTool(4);
  ASSERT_EQ(raised.back().id, 5);
  QorWebProfiles sent;
  sent.LoadXMLString(raised.back().params.ProfilesXML);
  EXPECT_EQ(Field(sent, "PLYSelect", 1, "BUList"), "N|S");
  EXPECT_EQ(Field(sent, "PLYSelect", 1, "SummaryOption"), "False");
  EXPECT_EQ(Field(sent, "PLYSelect", 1, "DisplayByWorkOrders"), "False");
  EXPECT_EQ(Field(sent, "CollapsedNodes", 2, "ID"), "BUWorkOrders");
  // The answer without error runs View: the changed selection refills the summary.
  Answer("PutProfiles", "<ProfileIDs></ProfileIDs>");
  EXPECT_EQ(sc->SummaryBUs().Keys(), (std::vector<std::string>{"N", "N1", "N2", "N2a", "S"}));
}

TEST_F(ScorecardTest, SaveAsSendsOnlyTheNewProfileOrSavesTheCurrentOne) {
  struct Case {
    const char* what;
    std::string typed;
    int answer;            // the overwrite question's answer (0: not asked)
    int event;             // raised (0: none)
    std::string sentName;  // the profile sent
  } cases[] = {
      {"a new name", "Evening", 0, 8, "Evening"},
      {"a known name, Yes", "Regions", forms::vbYes, 8, "Regions"},
      {"a known name in other case, Yes: as typed", "REGIONS", forms::vbYes, 8, "REGIONS"},
      {"a known name, No", "Regions", forms::vbNo, 0, ""},
      {"the current name, Yes: the current profile saved", "Default", forms::vbYes, 5, "Default"},
  };
  StartWith(kStored, {"Default", "Regions"});
  Push(Sample());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forms::Driver::OnForm<frmNewProfile>("frmNewProfile", [&](frmNewProfile& d) {
      EXPECT_EQ(d.Caption(), "SaveCurrentProfileAs");
      EXPECT_EQ(d.lblIntro.Caption(), "EnterProfileNameSaveAs");
      d.txtName.SetText(" " + c.typed + " ");
      loop.AdvanceTime(200);  // the timer enables OK
      forms::UserInput::Click(d.cmdOK);
    });
    if (c.answer) forms::Driver::QueueMsgBox(c.answer);
    const size_t before = raised.size();
    sc->mnuSaveProfileAs_Click();
    if (!c.event) {
      EXPECT_EQ(raised.size(), before);
      continue;
    }
    ASSERT_EQ(raised.size(), before + 1);
    EXPECT_EQ(raised.back().id, c.event);
    QorWebProfiles sent;
    sent.LoadXMLString(raised.back().params.ProfilesXML);
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent.Profile(Variant(int32_t{1}))->ProfileID(), c.sentName);
    if (c.event == 8) EXPECT_EQ(sent.Profile(Variant(int32_t{1}))->WebData()->Count(), 2);  // exactly the two tables
  }
  const forms::BoxRecord& box = forms::Driver::Boxes().back();
  EXPECT_EQ(box.prompt, "ProfileOverwrite");
  EXPECT_EQ(box.title, "Profile : Default");
  EXPECT_EQ(box.buttons, forms::vbYesNo | forms::vbDefaultButton2);
  // The answer naming the new profile adds it and asks for it; it becomes current then.
  // Only the name last sent counts, compared exactly.
  const size_t before = raised.size();
  Answer("SaveProfileAs", IdsXml({"Default", "Regions", "REGIONS"}));
  ASSERT_EQ(raised.size(), before + 1);
  EXPECT_EQ(raised.back().id, 3);
  EXPECT_EQ(raised.back().params.ProfileName, "REGIONS");
}

// The Use Profile list as the person sees it when the menu pops up: caption and "*" when checked.
std::vector<std::string> UseList(Pellory& sc) {
  std::vector<std::string> items;
  for (forms::Menu* m : sc.mnuUse.Items())
    if (m->Visible()) items.push_back(m->Caption() + (m->Checked() ? "*" : ""));
  return items;
}

TEST_F(ScorecardTest, TheProfileMenuListsTheNamesSortedWithTheCurrentChecked) {
  StartWith(kStored, {"beta", "Default", "alpha", "Alpha2"});
  Push(Sample());
  std::vector<std::string> shown, arrowShown;
  forms::PopupMenuDriver::Queue([&](forms::Menu&) -> forms::Menu* {
    shown = UseList(*sc);
    return nullptr;
  });
  ClickTool(4);
  forms::PopupMenuDriver::Queue([&](forms::Menu&) -> forms::Menu* {
    arrowShown = UseList(*sc);
    return nullptr;
  });
  ClickTool(4, true);
  EXPECT_EQ(shown, (std::vector<std::string>{"alpha", "Alpha2", "beta", "Default*"}));
  EXPECT_EQ(arrowShown, shown);
  ASSERT_EQ(forms::PopupMenuDriver::Records().size(), 2u);
  EXPECT_EQ(forms::PopupMenuDriver::Records()[1].menu, "mnuProfileSection");
  // Choosing an entry moves the check and asks for it; the current one is asked for again.
  const size_t before = raised.size();
  // (by caption, the phrase code without a table: the entries are made again each time)
  forms::PopupMenuDriver::QueueChoice("UseProfile|Alpha2");
  ClickTool(4);
  EXPECT_EQ(UseList(*sc), (std::vector<std::string>{"alpha", "Alpha2*", "beta", "Default"}));
  forms::PopupMenuDriver::QueueChoice("UseProfile|Default");
  ClickTool(4);
  ASSERT_EQ(raised.size(), before + 2);
  EXPECT_EQ(raised[before].params.ProfileName, "Alpha2");
  EXPECT_EQ(raised[before + 1].params.ProfileName, "Default");
  // With no name left only the first entry stays, as it was.
  Answer("RemoveProfiles", IdsXml({"alpha", "Alpha2", "beta", "Default"}));
  sc->ConfigureProfileMenu();
  EXPECT_EQ(UseList(*sc), (std::vector<std::string>{"alpha"}));
  // Manage Profiles opens the dialog over the names.
  Answer("AddProfiles", IdsXml({"Default", "Noon"}));
  std::vector<std::string> listed;
  forms::Driver::OnForm<frmProfiles>("frmProfiles", [&](frmProfiles& d) {
    EXPECT_FALSE(sc->fraPLY.Enabled());
    for (int i = 0; i < d.lstProfiles.ListCount(); ++i) listed.push_back(d.lstProfiles.List(i));
    forms::UserInput::Click(d.cmdNew);
  });
  forms::Driver::OnForm<frmNewProfile>("frmNewProfile", [&](frmNewProfile& d) {
    d.txtName.SetText("Late");
    loop.AdvanceTime(200);
    forms::UserInput::Click(d.cmdOK);
  });
  forms::PopupMenuDriver::QueueChoice(sc->mnuManage);
  ClickTool(4);
  EXPECT_EQ(listed, (std::vector<std::string>{"Default", "Noon"}));
  EXPECT_TRUE(sc->fraPLY.Enabled());
  EXPECT_EQ(raised.back().id, 6);
  EXPECT_EQ(raised.back().params.ProfileName, "Late");
  EXPECT_FALSE(sc->ProfileNames().Exists("Late"));  // the host's answer adds it
}

}  // namespace
}  // namespace qor::pellory::test
