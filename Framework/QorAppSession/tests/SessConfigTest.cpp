/*
 * Checks how login settings travel between typed structs, text properties and an ini file below
 * the user's documents folder. Initialize turns the application ID into a path and makes the
 * folder; the file itself appears with the first write. From then on the Read and Write calls
 * convert between structs and text, and objects opened with the same ID see each other's writes
 * through the file. The dialogs are passed in as callbacks that edit a struct and return whether
 * to keep it, so they are tested without any window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Framework/QorAppSession/IniFile.h"
#include "Framework/QorAppSession/SessConfig.h"
#include "Framework/QorAppSession/tests/SessTesting.h"
#include "Platform/System/Folders.h"

namespace qor {
namespace {

namespace fs = std::filesystem;
using test::SessionFixture;

class SessConfigTest : public SessionFixture {};

TEST_F(SessConfigTest, AFreshUserGetsTheFolderAndDefaultsUntilTheFirstWrite) {
  SessConfig config;
  config.Initialize("Dispatch");
  EXPECT_EQ(config.AppID(), "Dispatch");
  EXPECT_EQ(config.Path(), Documents() + "/BKHApps/AppSess_Dispatch.ini");
  EXPECT_TRUE(fs::is_directory(Documents() + "/BKHApps"));
  // Reading must cope with a missing file, because Initialize makes only the folder.
  EXPECT_FALSE(fs::exists(config.Path()));

  // The default time-out is passed as text, like a stored value, and converted to the number 10000
  // on the way out.
  const LoginServerSettings s = config.ReadLoginServer("10000");
  EXPECT_EQ(s.Address, "");
  EXPECT_EQ(s.Port, 0);
  EXPECT_EQ(s.TimeOut, 10000);
  // With no stored value this flag reads as true, unlike the two flags of the login dialog, which
  // start as false.
  EXPECT_TRUE(s.UseASServerForLogin);
  const LoginDialogChoices c = config.ReadLoginChoices();
  EXPECT_EQ(c.LoginID, "");
  EXPECT_FALSE(c.ShowDetails);
  EXPECT_FALSE(c.AskForProfile);

  config.SetProperty("LoginID", "joe");
  EXPECT_TRUE(fs::exists(config.Path()));
}

TEST_F(SessConfigTest, SettingsRoundTripThroughTheFile) {
  SessConfig config;
  config.Initialize("Dispatch");
  // The values are the address, port, time-out and the UseASServerForLogin flag, in that order.
  config.WriteLoginServer({"login.example", 4100, 15000, false});
  config.WriteLoginChoices({"joe", true, true});

  SessConfig again;  // a second client of the same application shares the file
  again.Initialize("Dispatch");
  const LoginServerSettings s = again.ReadLoginServer("10000");
  EXPECT_EQ(s.Address, "login.example");
  EXPECT_EQ(s.Port, 4100);
  EXPECT_EQ(s.TimeOut, 15000);
  EXPECT_FALSE(s.UseASServerForLogin);
  const LoginDialogChoices c = again.ReadLoginChoices();
  EXPECT_EQ(c.LoginID, "joe");
  EXPECT_TRUE(c.ShowDetails);
  EXPECT_TRUE(c.AskForProfile);
  // Flags are written in two spellings: the login dialog's as "True" or "False",
  // UseASServerForLogin as "1" or "0". Code that reads the properties as text depends on which one
  // is used.
  EXPECT_EQ(again.Property("ShowDetails"), "True");
  EXPECT_EQ(again.Property("UseASServerForLogin"), "0");
  EXPECT_EQ(again.Property("Port"), "4100");

  // Without the flag the "UseASServerForLogin" key is left as it was.
  config.WriteLoginServer({"other", 1, 2, true}, false);
  // The last write carried true but was told to leave the key alone, so the "0" of the first write
  // is still there.
  EXPECT_EQ(again.Property("UseASServerForLogin"), "0");
}

TEST_F(SessConfigTest, EmptyValuesReadAsTheDefaultAndFlagsAndNumbersReadLeniently) {
  SessConfig config;
  config.Initialize("App");
  config.SetProperty("Address", "");
  // A stored empty value counts as missing, so a setting cannot be kept deliberately blank when
  // the reader passes a default.
  EXPECT_EQ(config.Property("Address", "fallback"), "fallback");

  // Only "0" and "false", whatever the case of its letters here, turn the flag off. Unknown text
  // such as "maybe" counts as true.
  struct Case {
    const char* text;
    bool flag;
  } flags[] = {{"1", true}, {"0", false}, {"True", true}, {"False", false}, {"false", false}, {"TRUE", true},
               {"-1", true}, {"maybe", true}};
  for (const Case& c : flags) {
    config.SetProperty("UseASServerForLogin", c.text);
    EXPECT_EQ(config.ReadLoginServer().UseASServerForLogin, c.flag) << c.text;
  }
  // A number is read from the leading digits after blanks: "41x" gives 41 and " 80 " gives 80.
  // Text without leading digits gives 0 instead of an error.
  const std::pair<const char*, int32_t> ports[] = {{"4100", 4100}, {"41x", 41}, {"abc", 0}, {" 80 ", 80}, {"", 0}};
  for (const auto& [text, port] : ports) {
    config.SetProperty("Port", text);
    EXPECT_EQ(config.ReadLoginServer().Port, port) << text;
  }
}

TEST_F(SessConfigTest, OnlyAPlainAppIDEntersTheFileName) {
  // Letters, digits, dot, hyphen and underscore pass, but an ID of dots alone does not. A refused
  // ID is dropped whole, not repaired, so "a/b" and "has space" end up with the same file name as
  // an empty ID.
  const std::pair<const char*, const char*> cases[] = {
      {"Dispatch", "AppSess_Dispatch.ini"},
      {"Qor.Dispatch-2_x", "AppSess_Qor.Dispatch-2_x.ini"},
      {"", "AppSess_.ini"},
      {"../../etc/evil", "AppSess_.ini"},
      {"a/b", "AppSess_.ini"},
      {"a\\b", "AppSess_.ini"},
      {"..", "AppSess_.ini"},
      {".", "AppSess_.ini"},
      {"has space", "AppSess_.ini"},
      {"Dispatch\n", "AppSess_.ini"},
  };
  for (const auto& [id, name] : cases) EXPECT_EQ(SessConfig::FileNameFor(id), name) << id;

  SessConfig evil;
  evil.Initialize("../escape");
  EXPECT_EQ(evil.Path(), Documents() + "/BKHApps/AppSess_.ini");
  // The write makes the file exist, so the next check looks for a stray file after a real save and
  // not merely after Initialize.
  evil.SetProperty("Address", "x");
  EXPECT_FALSE(fs::exists(Documents() + "/escape.ini"));
}

TEST_F(SessConfigTest, TwoApplicationsKeepSeparateFiles) {
  SessConfig a, b;
  a.Initialize("A");
  b.Initialize("B");
  a.SetProperty("Address", "host-a");
  // The value written under "A" must not be visible under "B".
  EXPECT_EQ(b.Property("Address"), "");
  EXPECT_NE(a.Path(), b.Path());
}

TEST_F(SessConfigTest, IniFilePathsJoinFolderSubfolderAndName) {
  // Folder 5 puts the subfolder below Documents(), while 255 takes the second argument as the
  // whole path. A leading backslash or a trailing slash must not produce a doubled separator.
  struct Case {
    int32_t folder;
    std::string sub;
    std::string expected;
  } cases[] = {
      {5, "BKHApps", Documents() + "/BKHApps/f.ini"},
      {5, "\\BKHApps", Documents() + "/BKHApps/f.ini"},
      {5, "", Documents() + "/f.ini"},
      {255, folder / "own/", folder / "own/f.ini"},
      {255, folder / "own", folder / "own/f.ini"},
  };
  for (const Case& c : cases) {
    IniFile ini;
    ini.Initialize(c.folder, c.sub, "f.ini");
    EXPECT_EQ(ini.Path(), c.expected) << c.sub;
    // Initialize has to create the folder, since "own" does not come from this test.
    EXPECT_TRUE(fs::is_directory(fs::path(c.expected).parent_path())) << c.sub;
  }

  IniFile ini;
  ini.Initialize(255, folder / "own", "f.ini");
  ini.SetProperty("Key", "", "value");
  // Write and read pass different second arguments here, and the value is still found.
  EXPECT_EQ(ini.Property("Key", "Default", "d"), "value");
  EXPECT_EQ(ini.Property("Missing", "", "d"), "d");
  // Values are cut to 1023 characters.
  ini.SetProperty("Long", "", std::string(2000, 'x'));
  // Of the 2000 characters written 1023 come back, and the cut raises no error.
  EXPECT_EQ(ini.Property("Long", "", "").size(), 1023u);
}

}  // namespace
}  // namespace qor

namespace qor {
namespace {

// Runs the dialog calls of SessConfig with callbacks in place of windows. The list of shown
// settings tells both whether a dialog was asked and what it was given.
class SessConfigDialogTest : public test::SessionFixture {
 protected:
  // The base class goes first because Initialize already works on the disk when it makes the
  // settings folder.
  void SetUp() override {
    SessionFixture::SetUp();
    config.Initialize("Dispatch");
  }
  // A server dialog that records what it was shown and answers ok with the values given.
  SessConfig::ServerDialog Dialog(bool ok, LoginServerSettings answer = {"login.example", 4100, 30000, false}) {
    // The settings are recorded before the answer overwrites them, so the list holds what
    // SessConfig supplied. The callback keeps a pointer to the fixture and must not outlive it.
    return [this, ok, answer](LoginServerSettings& s) {
      shown.push_back(s);
      if (ok) s = answer;
      return ok;
    };
  }
  SessConfig config;
  std::vector<LoginServerSettings> shown;
};

TEST_F(SessConfigDialogTest, TheServerDialogEditsTheSettingsOnlyWhenConfirmed) {
  EXPECT_FALSE(config.EditLoginServer(Dialog(false)));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Address, "");
  EXPECT_EQ(shown[0].Port, 0);
  EXPECT_EQ(shown[0].TimeOut, 10000);  // a fresh user sees 10 seconds
  EXPECT_TRUE(shown[0].UseASServerForLogin);
  EXPECT_FALSE(std::filesystem::exists(config.Path()));  // cancelled: nothing written

  // The same dialog, now confirmed, writes all four values of the answer.
  EXPECT_TRUE(config.EditLoginServer(Dialog(true)));
  EXPECT_EQ(config.Property("Address"), "login.example");
  EXPECT_EQ(config.Property("Port"), "4100");
  EXPECT_EQ(config.Property("TimeOut"), "30000");
  EXPECT_EQ(config.Property("UseASServerForLogin"), "0");
}

TEST_F(SessConfigDialogTest, EnsureAsksOnlyWhenAddressOrPortIsMissingOrWhenForced) {
  // A port of "0" counts as missing, just like an empty address. Complete settings lead to a
  // question only when it is forced.
  struct Case {
    const char* address;
    const char* port;
    bool force;
    bool asked;
  } cases[] = {
      {"login.example", "4100", false, false},
      {"login.example", "4100", true, true},
      {"login.example", "0", false, true},
      {"", "4100", false, true},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so the record of the previous round has to go before the count
    // is checked.
    shown.clear();
    config.SetProperty("Address", c.address);
    config.SetProperty("Port", c.port);
    // The dialog cancels each time, so the result is true only where nothing had to be asked;
    // hence the comparison with the negated flag.
    EXPECT_EQ(config.EnsureLoginServer(c.force, Dialog(false)), !c.asked) << c.address << c.port;
    EXPECT_EQ(shown.size(), c.asked ? 1u : 0u);
  }
}

TEST_F(SessConfigDialogTest, TheLoginDialogGetsAndKeepsItsChoices) {
  config.WriteLoginChoices({"joe", true, false});
  LoginDialogChoices seen;
  EXPECT_FALSE(config.EditLoginChoices([&](LoginDialogChoices& c) {
    seen = c;
    // The struct is changed and then refused, which proves that a cancel discards edits already
    // made to it.
    c.LoginID = "changed";
    return false;
  }));
  EXPECT_EQ(seen.LoginID, "joe");
  EXPECT_TRUE(seen.ShowDetails);
  EXPECT_FALSE(seen.AskForProfile);
  EXPECT_EQ(config.Property("LoginID"), "joe");

  EXPECT_TRUE(config.EditLoginChoices([](LoginDialogChoices& c) {
    // All three values differ from the stored ones, so a value that was not written would show.
    c = {"ann", false, true};
    return true;
  }));
  EXPECT_EQ(config.Property("LoginID"), "ann");
  EXPECT_EQ(config.Property("ShowDetails"), "False");
  EXPECT_EQ(config.Property("AskForProfile"), "True");
}

}  // namespace
}  // namespace qor
