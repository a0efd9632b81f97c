// The profile chooser and the profile-name dialog, driven as a person uses them.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Framework/QorAppSession/frmNewProfile.h"
#include "Framework/QorAppSession/frmProfiles.h"
#include "Framework/QorAppSession/tests/DialogTesting.h"
#include "Framework/QorAppSession/tests/SessTesting.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Platform/Forms/FileDialogForm.h"
#include "Platform/Forms/ListItem.h"

namespace qor::test {
namespace {

using forms::Driver;
using forms::Form;
using forms::UserInput;

std::string ProfilesXml(const std::vector<std::string>& ids) {
  std::string xml = "<WebProfiles>";
  for (const std::string& id : ids) xml += "<WebProfile><ProfileID>" + id + "</ProfileID><WebData/></WebProfile>";
  return xml + "</WebProfiles>";
}

std::vector<std::string> Ids(const QorWebProfiles& p) {
  std::vector<std::string> ids;
  for (int32_t i = 1; i <= p.Count(); ++i) ids.push_back(p.Profile(Variant(i))->ProfileID());
  return ids;
}

std::vector<std::string> Entries(frmProfiles& d) {
  std::vector<std::string> texts;
  for (const auto& item : d.lvProfiles.ListItems()) texts.push_back(item->Text());
  return texts;
}

// The person clicks the entry with that text.
void Pick(frmProfiles& d, const std::string& text) {
  for (const auto& item : d.lvProfiles.ListItems())
    if (item->Text() == text) {
      d.lvProfiles.SetSelectedItem(item);
      d.lvProfiles.ItemClick.Raise(*item);
      return;
    }
  ADD_FAILURE() << "no entry " << text;
}

class ProfilesDialogTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    profiles->LoadXMLString(ProfilesXml({"Default", "Map view"}));
    // The name dialog: each answer is typed (nullopt: Cancel); what it proposed is kept.
    Driver::OnForm<frmNewProfile>("frmNewProfile", [this](frmNewProfile& d) {
      proposed.push_back(d.Caption() + ": " + d.txtName.Text());
      ASSERT_FALSE(names.empty());
      const std::optional<std::string> name = names.front();
      names.pop_front();
      if (!name) return UserInput::Click(d.cmdCancel), void();
      TypeInto(d.txtName, *name);
      loop.RunUntil([&] { return d.cmdOK.Enabled(); }, 2000);
      UserInput::Click(d.cmdOK);
    });
  }
  bool Choose(const std::string& command = "", const std::string& appFile = "dispatch") {
    return frmProfiles::GetProfile(*profiles, selected, changed, command, "Dispatch", "/opt/qor", appFile);
  }
  // Texts of the message boxes shown.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& b : Driver::Boxes()) texts.push_back(b.prompt);
    return texts;
  }

  std::shared_ptr<QorWebProfiles> profiles = std::make_shared<QorWebProfiles>();
  std::shared_ptr<QorWebProfile> selected;
  bool changed = false;
  std::deque<std::optional<std::string>> names;
  std::vector<std::string> proposed;
};

TEST_F(ProfilesDialogTest, ACommandLineNamesTheProfileWithoutAWindow) {
  profiles->LoadXMLString(ProfilesXml({"Default", "Map view", "Night"}));
  struct Case {
    std::string command;
    std::string chosen;  // "" : the chooser opens
  } cases[] = {
      {"dispatch /Profile \"Map view\"", "Map view"},
      {"/PROFILE \"Night\" /other", "Night"},
      {"x /profile  \"Default\"", "Default"},       // the first quote after the blank
      {"/Profile \"map view\"", ""},               // letter case counts
      {"/Profile\"Map view\"", ""},                // no blank after the option
      {"/Profile Map view", ""},                   // no quotes
      {"/Profile \"Map view", ""},                 // one quote
      {"/Profile \"Evening\"", ""},                // not in the list
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    int shown = 0;
    Driver::OnForm<frmProfiles>("frmProfiles", [&](frmProfiles& d) {
      ++shown;
      UserInput::Click(d.cmdCancel);
    });
    selected = nullptr;
    changed = true;
    EXPECT_EQ(Choose(c.command), !c.chosen.empty());
    EXPECT_EQ(shown, c.chosen.empty() ? 1 : 0);
    EXPECT_TRUE(changed);  // left alone either way
    if (!c.chosen.empty()) {
      ASSERT_TRUE(selected);
      EXPECT_EQ(selected->ProfileID(), c.chosen);
    }
  }
}

TEST_F(ProfilesDialogTest, CopyNamesCountUpWithoutABlank) {
  profiles->LoadXMLString(ProfilesXml({"Default", "Copy of Default", "copy of X", "Copy of Map2"}));
  Driver::OnForm<frmProfiles>("frmProfiles", [](frmProfiles& d) {
    EXPECT_EQ(d.GetCopyName("Default"), "Copy of Default2");
    EXPECT_EQ(d.GetCopyName("Copy of Default"), "Copy of Default2");
    EXPECT_EQ(d.GetCopyName("copy of X"), "Copy of copy of X");
    EXPECT_EQ(d.GetCopyName("Night"), "Copy of Night");
    EXPECT_EQ(d.GetUniqueName("DEFAULT"), "DEFAULT2");  // letter case ignored
    EXPECT_EQ(d.GetUniqueName("Copy of Map"), "Copy of Map");
    UserInput::Click(d.cmdCancel);
  });
  Choose();
  profiles->LoadXMLString(ProfilesXml({"Default", "Copy of Default", "Copy of Default2"}));
  Driver::OnForm<frmProfiles>("frmProfiles", [](frmProfiles& d) {
    EXPECT_EQ(d.GetCopyName("Default"), "Copy of Default3");
    EXPECT_EQ(d.GetCopyName("Copy of Default"), "Copy of Default3");
    UserInput::Click(d.cmdCancel);
  });
  Choose();
}

TEST_F(ProfilesDialogTest, EditsStayInTheCopyUntilChooseAndTheButtonsFollowTheCurrentProfile) {
  selected = profiles->Profile(Variant(std::string("Map view")));
  const std::string before = profiles->XML();
  auto script = [this](bool choose) {
    Driver::OnForm<frmProfiles>("frmProfiles", [choose](frmProfiles& d) {
      EXPECT_EQ(d.SelectedText(), "Map view");  // the current profile
      EXPECT_FALSE(d.cmdRename.Enabled());
      EXPECT_FALSE(d.cmdRemove.Enabled());
      EXPECT_TRUE(d.cmdShortcut.Enabled());
      Pick(d, "Default");
      EXPECT_TRUE(d.cmdRename.Enabled());
      UserInput::Click(d.cmdNew);  // "default": taken, letter case ignored
      UserInput::Click(d.cmdNew);  // "Night" becomes current
      EXPECT_EQ(d.SelectedText(), "Night");
      EXPECT_FALSE(d.cmdRemove.Enabled());
      UserInput::Click(d.cmdCopy);  // proposes "Copy of Night"; taken as it is
      EXPECT_EQ(Entries(d), (std::vector<std::string>{"Default", "Map view", "Night", "Copy of Night"}));
      Pick(d, "Default");
      UserInput::Click(d.cmdRename);  // "DEFAULT": only the letter case, refused
      UserInput::Click(d.cmdRename);  // "Day"
      Pick(d, "Map view");
      UserInput::Click(d.cmdRemove);  // Yes
      EXPECT_EQ(Entries(d), (std::vector<std::string>{"Day", "Night", "Copy of Night"}));
      Pick(d, "Night");
      UserInput::Click(choose ? d.cmdChoose : d.cmdCancel);
    });
    names = {std::string("default"), std::string("Night"), std::string("Copy of Night"), std::string("DEFAULT"),
             std::string("Day")};
    Driver::QueueMsgBox(forms::vbOK);   // 750 for "default"
    Driver::QueueMsgBox(forms::vbOK);   // 750 for "DEFAULT"
    Driver::QueueMsgBox(forms::vbYes);  // remove "Map view"
  };

  script(false);
  EXPECT_FALSE(Choose());
  EXPECT_EQ(profiles->XML(), before);  // Cancel: nothing of it reached the caller
  EXPECT_FALSE(changed);
  EXPECT_EQ(selected->ProfileID(), "Map view");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"A profile named default already exists.",
                                               "A profile named DEFAULT already exists.",
                                               "Are you sure you wish to remove the 'Map view\" profile?"}));
  EXPECT_EQ(Driver::Boxes()[2].title, "Remove Profile Map view");  // both texts take the name
  EXPECT_EQ(proposed, (std::vector<std::string>{"New Profile: ", "New Profile: ", "New Profile: Copy of Night",
                                                "Rename Profile: Default", "Rename Profile: Default"}));

  Driver::Reset();
  SetUp();
  selected = profiles->Profile(Variant(std::string("Map view")));
  script(true);
  int added = 0, removed = 0;
  auto a = profiles->ProfileAdded.Connect([&](const std::shared_ptr<QorWebProfile>&) { ++added; });
  auto r = profiles->ProfileRemoved.Connect([&](const std::shared_ptr<QorWebProfile>&) { ++removed; });
  const auto given = selected;
  EXPECT_TRUE(Choose());
  EXPECT_TRUE(changed);
  EXPECT_EQ(Ids(*profiles), (std::vector<std::string>{"Day", "Night", "Copy of Night"}));
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(added, 3);
  ASSERT_TRUE(selected);
  EXPECT_NE(selected, given);  // the rebuilt profile, not the one given in
  EXPECT_EQ(selected->ProfileID(), "Night");
  EXPECT_EQ(selected->XML(), profiles->Profile(Variant(std::string("Night")))->XML());
}

TEST_F(ProfilesDialogTest, AnEmptyListIsExplainedAndCancelAsksWhetherToGoOn) {
  profiles->LoadXMLString(ProfilesXml({}));
  int shown = 0;
  Driver::OnForm<frmProfiles>("frmProfiles", [&](frmProfiles& d) {
    ++shown;
    EXPECT_FALSE(d.cmdChoose.Enabled());
    EXPECT_FALSE(d.cmdCopy.Enabled());
    EXPECT_TRUE(d.cmdNew.Enabled());
    if (shown == 1) return UserInput::Click(d.cmdCancel), void();
    UserInput::Click(d.cmdNew);
    UserInput::Click(d.cmdChoose);
  });
  names = {std::string("  First  ")};
  Driver::QueueMsgBox(forms::vbOK);   // 423
  Driver::QueueMsgBox(forms::vbYes);  // 424: show the chooser again
  EXPECT_TRUE(Choose());
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(selected->ProfileID(), "First");  // trimmed
  ASSERT_EQ(Driver::Boxes().size(), 2u);
  EXPECT_EQ(Driver::Boxes()[0].prompt.rfind("Profiles are used by the client", 0), 0u);
  EXPECT_EQ(Driver::Boxes()[1].prompt.rfind("A profile has not been created.", 0), 0u);
  EXPECT_EQ(Driver::Boxes()[1].title, "Login Procedure");

  profiles->LoadXMLString(ProfilesXml({}));
  Driver::OnForm<frmProfiles>("frmProfiles", [](frmProfiles& d) { UserInput::Click(d.cmdCancel); });
  Driver::QueueMsgBox(forms::vbOK);  // 423
  Driver::QueueMsgBox(forms::vbNo);  // 424: quit
  selected = nullptr;
  EXPECT_FALSE(Choose());
  EXPECT_FALSE(selected);

  // The close box counts as Cancel.
  profiles->LoadXMLString(ProfilesXml({"Default"}));
  Driver::OnForm("frmProfiles", [](Form& f) { forms::Unload(f); });
  EXPECT_FALSE(Choose());
}

TEST_F(ProfilesDialogTest, AShortcutStartsTheApplicationWithTheProfileAsOneArgument) {
  ScopedEnv desktop("XDG_DESKTOP_DIR", folder / "Desktop");
  sys::Folders::MakeFolders(folder / "Desktop");
  // A name from the server may hold what a typed one cannot.
  profiles->LoadXMLString(ProfilesXml({"Default", "Bob's \"$HOME\" 50% \\ night"}));
  std::string title, proposedFile;
  Driver::OnForm<forms::FileDialogForm>("FileDialogForm", [&](forms::FileDialogForm& d) {
    title = d.Caption();
    proposedFile = d.txtFileName.Text();
    UserInput::Click(d.cmdOK);
  });
  Driver::OnForm<frmProfiles>("frmProfiles", [](frmProfiles& d) {
    Pick(d, "Bob's \"$HOME\" 50% \\ night");
    UserInput::Click(d.cmdShortcut);
    UserInput::Click(d.cmdCancel);
  });
  Choose();
  EXPECT_EQ(title, "Create shortcut for profile Bob's \"$HOME\" 50% \\ night:");
  EXPECT_EQ(proposedFile, "Dispatch - Bob's \"$HOME\" 50% \\ night.desktop");
  std::ifstream in(folder / "Desktop/Dispatch - Bob's \"$HOME\" 50% \\ night.desktop");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Dispatch - Bob's \"$HOME\" 50% \\\\ night\n"
            "Comment=This runs the Dispatch application using the Bob's \"$HOME\" 50% \\\\ night profile.\n"
            "Exec=\"/opt/qor/dispatch\" \"/Profile\" \"Bob's \\\\\"\\\\$HOME\\\\\" 50%% \\\\\\\\ night\"\n"
            "Path=/opt/qor\nTerminal=false\n");

  // Cancelled: no file, no message.
  Driver::OnForm<forms::FileDialogForm>("FileDialogForm", [](forms::FileDialogForm& d) { UserInput::Click(d.cmdCancel); });
  Driver::OnForm<frmProfiles>("frmProfiles", [](frmProfiles& d) {
    Pick(d, "Default");
    UserInput::Click(d.cmdShortcut);
    UserInput::Click(d.cmdCancel);
  });
  Choose();
  EXPECT_FALSE(std::filesystem::exists(folder / "Desktop/Dispatch - Default.desktop"));
  EXPECT_TRUE(Driver::Boxes().empty());

  // Without the program's file there is no shortcut to make.
  Driver::OnForm<frmProfiles>("frmProfiles", [](frmProfiles& d) {
    EXPECT_FALSE(d.cmdShortcut.Enabled());
    UserInput::Click(d.cmdCancel);
  });
  Choose("", "");
}

TEST_F(ProfilesDialogTest, TheNameBoxKeepsOnlyNameCharactersAndOKWaitsForAName) {
  Driver::OnForm("frmNewProfile", [this](Form& f) {
    auto& d = static_cast<frmNewProfile&>(f);
    EXPECT_EQ(d.Caption(), "Rename Profile");
    EXPECT_EQ(d.lblIntro.Caption(), "Please enter a new name for the profile:");
    EXPECT_EQ(d.txtName.Text(), "Night");
    EXPECT_EQ(d.txtName.SelLength(), 5);  // the whole name selected on focus
    EXPECT_FALSE(d.cmdOK.Enabled());      // until the timer looks
    TypeInto(d.txtName, "   ");
    loop.RunUntil([] { return false; }, 450);
    EXPECT_FALSE(d.cmdOK.Enabled());  // blanks are no name
    TypeInto(d.txtName, "a*b|c\\d/e:f\"g<h>i?j'k;l\xC3\xA9mn~");
    EXPECT_EQ(d.txtName.Text(), "abcdefghijklmn~");
    EXPECT_EQ(d.txtName.SelStart(), 15);
    d.txtName.SetText("x\ty");  // a control character too
    EXPECT_EQ(d.txtName.Text(), "xy");
    TypeInto(d.txtName, "abcdefghijklmn~");
    d.txtName.SetSelStart(3);
    UserInput::Type("*");  // a refused character leaves the caret where it was
    EXPECT_EQ(d.txtName.Text(), "abcdefghijklmn~");
    EXPECT_EQ(d.txtName.SelStart(), 4);
    loop.RunUntil([&] { return d.cmdOK.Enabled(); }, 2000);
    UserInput::PressKey(forms::vbKeyReturn);
  });
  std::string name = "Night";
  EXPECT_TRUE(frmNewProfile::RenameProfile(name));
  EXPECT_EQ(name, "abcdefghijklmn~");

  for (int how = 0; how < 3; ++how) {
    Driver::OnForm<frmNewProfile>("frmNewProfile", [how](frmNewProfile& d) {
      EXPECT_EQ(d.Caption(), "New Profile");
      UserInput::Type("Other");
      if (how == 0) UserInput::Click(d.cmdCancel);
      if (how == 1) UserInput::PressKey(forms::vbKeyEscape);
      if (how == 2) forms::Unload(d);
    });
    std::string kept = "kept";
    EXPECT_FALSE(frmNewProfile::GetNewProfile(kept)) << how;
    EXPECT_EQ(kept, "kept");
  }
  EXPECT_EQ(frmNewProfile::FilterName(std::string("x\x7F y\x1F", 5)), "x\x7F y");  // 127 passes, 31 does not
}

TEST_F(ProfilesDialogTest, ANameEmptiedBeforeTheTimerLookedMakesNoProfile) {
  Driver::OnForm<frmNewProfile>("frmNewProfile", [this](frmNewProfile& d) {
    TypeInto(d.txtName, "x");
    loop.RunUntil([&] { return d.cmdOK.Enabled(); }, 2000);
    TypeInto(d.txtName, "   ");
    UserInput::Click(d.cmdOK);  // still enabled for up to 200 ms
  });
  Driver::OnForm<frmProfiles>("frmProfiles", [](frmProfiles& d) {
    UserInput::Click(d.cmdNew);
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"Default", "Map view"}));
    UserInput::Click(d.cmdCancel);
  });
  EXPECT_FALSE(Choose());
}

}  // namespace
}  // namespace qor::test
