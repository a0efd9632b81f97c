/*
 * Takes QorAppSessClient from its fresh state through the two calls that fill it from outside: one
 * restores the session, translation table and profiles, the other writes the login server's
 * settings to the settings file. The second works only after the first, because the restored
 * session carries the application ID under which Config() is opened. The fixture's helpers fill
 * real web-data objects and export them as XML, so the tests hold almost no hand-written markup.
 * Failures are compared as error numbers through ErrorOf, and several tests then look at what a
 * failed call left behind.
 */
#include <gtest/gtest.h>

#include "Framework/QorAppSession/QorAppSessClient.h"
#include "Framework/QorAppSession/QorAppSessionInfo.h"
#include "Framework/QorAppSession/tests/SessTesting.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Framework/QorWebData/QorWebValues.h"

namespace qor {
namespace {

using test::ErrorOf;
using test::SessionFixture;

class SessClientTest : public SessionFixture {
 protected:
  // The default ID equals the one the tests pass to their own SessConfig, so client and test meet
  // in the same settings file.
  static std::string SessionXML(const std::string& appID = "Dispatch") {
    QorWebMessage m;
    m.SetName("SessionInfo");
    m.SetVersion("1");
    m.Values()->SetValue("AppID", appID);
    m.Values()->SetValue("SessionID", "S-9");
    m.Values()->SetValue("LoginID", "joe");
    return m.XML();
  }
  // The order of the ids matters: with an empty profile name the first of them is expected to
  // become the current one. An empty list gives a collection without profiles.
  static std::string ProfilesXML(std::initializer_list<const char*> ids) {
    QorWebProfiles p;
    for (const char* id : ids) p.AddProfile(id);
    return p.XML();
  }
  // A table with two columns and no rows, which is enough for the client to hold a translation
  // table.
  static std::string TableXML() {
    QorWebTable t;
    t.InitializeNew("TranslationTable", "PhraseCode,PhraseText");
    return t.XML();
  }
};

TEST_F(SessClientTest, ANewClientIsNotLoggedInAndUsesProfiles) {
  QorAppSessClient client(loop);
  EXPECT_EQ(client.LoginState(), qoraslsNotLoggedIn);
  EXPECT_TRUE(client.UseProfiles());
  // The session info object exists from the start, so whether there is a session is told by
  // IsInitialized(), not by a null pointer.
  ASSERT_TRUE(client.SessionInfo());
  EXPECT_FALSE(client.SessionInfo()->IsInitialized());
  EXPECT_FALSE(client.SessionClient());
  EXPECT_FALSE(client.Profiles());
  EXPECT_FALSE(client.CurrentProfile());
  EXPECT_FALSE(client.TranslationTable());
  EXPECT_FALSE(client.Config());
  EXPECT_EQ(client.AppServerPort(), 0);
  EXPECT_FALSE(client.UseASServerForLogin());
  // These three setters work while Config() is still null, so they need neither a session nor the
  // settings file.
  client.SetRestrictIP("10.0.0.1");
  client.SetRestrictPort(81);
  client.SetUseASServerForLogin(true);
  EXPECT_EQ(client.RestrictIP(), "10.0.0.1");
  EXPECT_EQ(client.RestrictPort(), 81);
  EXPECT_TRUE(client.UseASServerForLogin());
}

TEST_F(SessClientTest, SetSystemLoginStateRestoresTheSessionAndChoosesTheProfile) {
  QorAppSessClient client(loop);
  // All three documents go in as XML text here. The port and the time-out are both non-zero, so
  // the state changes to the system login and 5000 is taken as given.
  client.SetSystemLoginState(Variant(SessionXML()), Variant(TableXML()), Variant(ProfilesXML({"Day", "Night"})), "Night",
                             "127.0.0.1", 4200, 5000);
  EXPECT_EQ(client.LoginState(), qoraslsSystemLogin);
  EXPECT_TRUE(client.SessionInfo()->IsInitialized());
  EXPECT_EQ(client.SessionInfo()->SessionID(), "S-9");
  ASSERT_TRUE(client.CurrentProfile());
  EXPECT_EQ(client.CurrentProfile()->ProfileID(), "Night");
  EXPECT_EQ(client.Profiles()->Count(), 2);
  ASSERT_TRUE(client.TranslationTable());
  ASSERT_TRUE(client.Config());
  EXPECT_EQ(client.Config()->AppID(), "Dispatch");
  EXPECT_EQ(client.AppServerAddress(), "127.0.0.1");
  EXPECT_EQ(client.AppServerPort(), 4200);
  EXPECT_EQ(client.AppServerTimeOut(), 5000);

  // The profile set must be one of the collection's.
  auto stranger = std::make_shared<QorWebProfile>();
  // A profile that is not in the collection is ignored without an error, and "Night" stays
  // current. Only the object fetched from Profiles() moves the choice to "Day".
  stranger->InitializeNew("Stranger");
  client.SetCurrentProfile(stranger);
  EXPECT_EQ(client.CurrentProfile()->ProfileID(), "Night");
  client.SetCurrentProfile(client.Profiles()->Profile(Variant("Day")));
  EXPECT_EQ(client.CurrentProfile()->ProfileID(), "Day");
}

// An empty name picks the first profile. An empty collection, or a name that is not in it, leaves
// no current profile, and neither raises an error.
TEST_F(SessClientTest, SetSystemLoginStateProfileChoiceAndStateRules) {
  struct Case {
    std::initializer_list<const char*> profiles;
    const char* name;
    const char* chosen;  // nullptr: none
  } cases[] = {
      {{"Day", "Night"}, "", "Day"},
      {{}, "", nullptr},
      {{"Day"}, "Missing", nullptr},
  };
  for (const Case& c : cases) {
    // A new client for each case, so a profile chosen in one round cannot show up in the next.
    QorAppSessClient client(loop);
    // Port 0 leaves the state as it was; a time-out of 0 comes from the settings file.
    SessConfig config;
    // The setting has to be in the file before the login state is set, since the client opens the
    // file itself by the session's AppID and takes 7000 from there in place of the 0 passed.
    config.Initialize("Dispatch");
    config.SetProperty("TimeOut", "7000");
    client.SetSystemLoginState(Variant(SessionXML()), Variant(TableXML()), Variant(ProfilesXML(c.profiles)), c.name,
                               "127.0.0.1", 0, 0);
    EXPECT_EQ(client.LoginState(), qoraslsNotLoggedIn);
    EXPECT_EQ(client.AppServerTimeOut(), 7000);
    if (c.chosen) {
      ASSERT_TRUE(client.CurrentProfile());
      EXPECT_EQ(client.CurrentProfile()->ProfileID(), c.chosen);
    } else {
      EXPECT_FALSE(client.CurrentProfile());
    }
  }
}

// Ready objects are accepted in place of XML text, and an object of the wrong class is refused.
TEST_F(SessClientTest, SetSystemLoginStateTakesObjectsAndRefusesWrongOnes) {
  QorAppSessClient client(loop);
  auto message = std::make_shared<QorWebMessage>();
  message->LoadXMLString(SessionXML());
  auto profiles = std::make_shared<QorWebProfiles>();
  auto table = std::make_shared<QorWebTable>();
  table->LoadXMLString(TableXML());
  client.SetSystemLoginState(Variant(ObjectRef(message)), Variant(ObjectRef(table)), Variant(ObjectRef(profiles)), "",
                             "h", 1, 1);
  // Pointers are compared, not contents: the client keeps the very objects it was given, so a
  // later change to them by the caller is seen by the client too.
  EXPECT_EQ(client.SessionInfo()->Export(), message);
  EXPECT_EQ(client.Profiles(), profiles);
  EXPECT_EQ(client.TranslationTable(), table);

  QorAppSessClient other(loop);
  // A table stands where the session message belongs.
  EXPECT_EQ(ErrorOf([&] {
              other.SetSystemLoginState(Variant(ObjectRef(table)), Variant(TableXML()), Variant(ProfilesXML({})), "",
                                        "h", 1, 1);
            }),
            err::TypeMismatch);
  // Only the fact of a failure is checked for text that is not XML; the error number is left open.
  EXPECT_NE(ErrorOf([&] {
              other.SetSystemLoginState(Variant("not xml"), Variant(TableXML()), Variant(ProfilesXML({})), "", "h", 1,
                                        1);
            }),
            0);
  // A time-out of 0 with no "TimeOut" setting fails the conversion after the earlier steps.
  EXPECT_EQ(ErrorOf([&] {
              other.SetSystemLoginState(Variant(SessionXML()), Variant(TableXML()), Variant(ProfilesXML({})), "", "h",
                                        1, 0);
            }),
            err::TypeMismatch);
  // The failed call is not rolled back: the session is already restored, but the login state, set
  // later, is unchanged. A caller that catches the error must expect this half-filled client.
  EXPECT_TRUE(other.SessionInfo()->IsInitialized());
  EXPECT_EQ(other.LoginState(), qoraslsNotLoggedIn);
}

TEST_F(SessClientTest, SetSystemConnectStateNeedsASessionAndWritesTheSettings) {
  QorAppSessClient client(loop);
  EXPECT_EQ(ErrorOf([&] { client.SetSystemConnectState("", 0, 0); }), qoraserrLoginSessionRequired);
  EXPECT_EQ(ErrorOf([&] { client.SetSystemConnectState2("h", 1, 1, true); }), qoraserrLoginSessionRequired);
  // The refused calls must not open the settings file on their way out.
  EXPECT_FALSE(client.Config());

  client.SetSystemLoginState(Variant(SessionXML()), Variant(TableXML()), Variant(ProfilesXML({})), "", "h", 1, 1);
  client.SetSystemConnectState("", 10, 20);  // an empty address writes nothing
  // The default "none" comes back only if the key has no value, which proves that port 10 was not
  // written.
  EXPECT_EQ(client.Config()->Property("Port", "none"), "none");
  client.SetSystemConnectState("login.example", 4100, 9000);
  EXPECT_EQ(client.Config()->Property("Address"), "login.example");
  EXPECT_EQ(client.Config()->Property("Port"), "4100");
  EXPECT_EQ(client.Config()->Property("TimeOut"), "9000");
  // The call with three values does not touch this key. SetSystemConnectState2 below is the one
  // that writes it, as "0" or "1".
  EXPECT_EQ(client.Config()->Property("UseASServerForLogin", "unset"), "unset");
  client.SetSystemConnectState2("login.example", 4100, 9000, false);
  EXPECT_EQ(client.Config()->Property("UseASServerForLogin"), "0");

  std::string address;
  // The variables start with values other than the expected ones, so each check proves that the
  // call really filled its argument.
  int32_t port = 0, timeOut = 0;
  bool useAS = true;
  client.OnGetAddressPort(address, port, timeOut, useAS);
  EXPECT_EQ(address, "login.example");
  EXPECT_EQ(port, 4100);
  EXPECT_EQ(timeOut, 9000);
  EXPECT_FALSE(useAS);
  // Saving goes to the same properties, so the next read of address and port sees these values.
  client.OnSaveAddressPort("other", 1, 2500, true);
  EXPECT_EQ(client.Config()->Property("TimeOut"), "2500");
  EXPECT_EQ(client.Config()->Property("UseASServerForLogin"), "1");
}

TEST_F(SessClientTest, HostNamesResolveToTheirFirstIPv4Address) {
  QorAppSessClient client(loop);
  EXPECT_EQ(client.IPAddressFromHostName("127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(client.IPAddressFromHostName("localhost"), "127.0.0.1");
  // The top-level domain "invalid" is reserved and never resolves. Failure is reported as an empty
  // string, not as an error, so callers have to test for it.
  EXPECT_EQ(client.IPAddressFromHostName("no-such-host.invalid"), "");
  EXPECT_EQ(client.IPAddressFromHostName(""), "");
}

TEST_F(SessClientTest, VersionTextJoinsMajorMinorRevision) {
  QorAppInfo app;
  app.Major = 5;
  app.Minor = 1;
  app.Revision = 12;
  // With an app object the numbers are joined without padding, 5, 1 and 12 giving "5.1.12", and
  // the text argument is ignored. Without one the text is returned as it is.
  EXPECT_EQ(QorAppSessClient::GetVersionText(&app, "x"), "5.1.12");
  EXPECT_EQ(QorAppSessClient::GetVersionText(nullptr, "2.0.1"), "2.0.1");
}

}  // namespace
}  // namespace qor
