#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Framework/QorAppSession/QorAppSessMessages.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorAppSession/tests/SessTesting.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"

namespace qor {
namespace {

using namespace modASMsg;
using test::SessionFixture;

class MessagesTest : public SessionFixture {};

TEST_F(MessagesTest, ErrorNumbersTheirDecimalsIdsAndTexts) {
  struct Case {
    int32_t number;
    int32_t decimal;
    int32_t id;
    const char* text;
  };
  const Case cases[] = {
      {qoraserrNotInitialized, -2147218943, 1001, "Must initialize before using this object."},
      {qoraserrAlreadyConnected, -2147218942, 1002,
       "Listener is already connected on port %0%.  Please disconnect before attempting to connect again."},
      {qoraserrInvalidInterfaces, -2147218941, 1003,
       "Invalid interfaces were specified.  Must be a collection, comma- or pipe-separated string, string or variant "
       "array, or collection."},
      {qoraserrLoginBadAddr, -2147218940, 1004, "Invalid address (%0%), port (%1%), or timeout value (%2%) was specified."},
      {qoraserrLoginBadLogin, -2147218939, 1005, "Invalid login ID (%0%) or password (%1%) was specified."},
      {qoraserrLoginNoConnect, -2147218938, 1006, "Could not connect to login server: %0%."},
      {qoraserrLoginNoValidate, -2147218937, 1007, "Did not receive a validation reply from the login server: %0%."},
      {qoraserrLoginValidationFailed, -2147218936, 1008, "Validation failed: %0%."},
      {qoraserrLoginBadPassword, -2147218935, 1009, "Password must be changed before login may be completed."},
      {qoraserrLoginInvalidLoginVersion, -2147218934, 1010,
       "The login server does not support this client.  A new client version is required."},
      {qoraserrLoginInvalidIntfVersion, -2147218933, 1011, "No servers available for this client."},
      {qoraserrLoginNoLogin, -2147218932, 1012, "Did not receive a reply from the login server: %0%."},
      {qoraserrLoginLoginFailed, -2147218931, 1013, "Login failed: %0%."},
      {qoraserrLoginNoTranslate, -2147218930, 1014,
       "The translation table was not found in the response from the Login Server."},
      {qoraserrLoginNoSessionInfo, -2147218929, 1015, "Session information was not returned properly by the login."},
      {qoraserrLoginNoConnectAS, -2147218928, 1016, "Could not connect to the application server."},
      {qoraserrLoginNoRegister, -2147218927, 1017, "Could not register with the application server."},
      {qoraserrLoginRegisterFailed, -2147218926, 1018, "Registration failed:  %0%."},
      {qoraserrLoginSessionRequired, -2147218925, 1019,
       "No session info is present.  Either perform a system login or call SetSystemLoginState before calling this "
       "method."},
      {qoraserrLoginTooManyUsers, -2147218924, 1020,
       "Too many concurrent sessions for user %0%.  Please close any unneeded sessions."},
      {qoraserrPasswordChangeFailed, -2147218923, 1021, "Password Change Failure:  %0%"},
      {qoraserrLoginNoSystem, -2147218845, 1099,
       "A system login must be performed before a server login, or the proper state must first be set."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.number, c.decimal);
    EXPECT_EQ(SessionErrorMessageId(c.number), c.id);
    EXPECT_EQ(AppSessMessages::Text(c.id), c.text);
    EXPECT_EQ(SessionErrorText(c.number), c.text);
  }
  EXPECT_EQ(SessionErrorMessageId(ObjectErrorBase + 0xA40), 1000);
  EXPECT_EQ(SessionErrorText(12345), "Unknown error 12345");
}

TEST_F(MessagesTest, RaisedErrorsCarryNumberTextAndSource) {
  try {
    RaiseSessionError(static_cast<int32_t>(0x80040A13u));
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), -2147218925);
    EXPECT_EQ(e.Description(), AppSessMessages::Text(1019));
    EXPECT_EQ(e.Source(), "QorAppSessionLib");
  }
  try {
    RaiseSessionError(qoraserrLoginLoginFailed, {Variant("KGSError-999")});
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Description(), "Login failed: KGSError-999.");
  }
}

TEST_F(MessagesTest, SubstituteTextFillsPlaceholdersAndAppendsTheRest) {
  struct Case {
    std::string text;
    std::vector<Variant> values;
    std::string expected;
  } cases[] = {
      {"Login failed: %0%.", {Variant("x")}, "Login failed: x."},
      {"No placeholder", {Variant("v")}, "No placeholder v"},
      {"%0% and %0%", {Variant("a")}, "a and a"},
      {"A %0%", {Variant("a"), Variant("b"), Variant(int32_t{3})}, "A a b 3"},
      {"Unchanged %0%", {}, "Unchanged %0%"},
      {"%1% then %0%", {Variant("zero"), Variant("one")}, "one then zero"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstituteText(c.text, c.values), c.expected) << c.text;
}

TEST_F(MessagesTest, EveryIdHasAllThreeLanguagesWithTheSamePlaceholders) {
  // The "%n%" placeholders of a text.
  auto placeholders = [](const std::string& text) {
    std::multiset<std::string> found;
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
      size_t end = at + 1;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      if (end > at + 1 && end < text.size() && text[end] == '%') found.insert(text.substr(at, end - at + 1));
    }
    return found;
  };
  const auto ids = AppSessMessages::Ids();
  ASSERT_GT(ids.size(), 120u);
  for (int32_t id : ids) {
    SCOPED_TRACE(id);
    const std::string en = AppSessMessages::Text(id, sys::TableLanguage::English);
    const std::string pt = AppSessMessages::Text(id, sys::TableLanguage::Portuguese);
    const std::string es = AppSessMessages::Text(id, sys::TableLanguage::Spanish);
    EXPECT_FALSE(en.empty());
    EXPECT_FALSE(pt.empty());
    EXPECT_FALSE(es.empty());
    EXPECT_EQ(placeholders(en), placeholders(pt));
    EXPECT_EQ(placeholders(en), placeholders(es));
  }
  EXPECT_EQ(AppSessMessages::Text(1013, sys::TableLanguage::Portuguese), "Logon falhou: %0%.");
  EXPECT_EQ(AppSessMessages::Text(1013, sys::TableLanguage::Spanish), "Inicio de Sesión falló: %0%. ");
  EXPECT_EQ(AppSessMessages::Text(999), "");
}

TEST_F(MessagesTest, TheUsersLocalePicksTheLanguage) {
  // Which locale picks which table is the platform's (LocaleTest); the texts follow it.
  const std::pair<const char*, const char*> cases[] = {
      {"pt_BR.UTF-8", "Logon falhou: %0%."},  {"es_MX.UTF-8", "Inicio de Sesión falló: %0%. "},
      {"es_PY", "Inicio de Sesión falló: %0%. "}, {"es_ES.UTF-8", "Login failed: %0%."},
      {"pt_PT.UTF-8", "Login failed: %0%."},  {"C", "Login failed: %0%."},
  };
  for (const auto& [locale, text] : cases) {
    test::ScopedEnv pinned("LC_ALL", locale);
    EXPECT_EQ(AppSessMessages::Text(1013), text) << locale;
  }
  test::ScopedEnv locale("LC_ALL", "es_MX.UTF-8");
  EXPECT_EQ(SessionErrorText(qoraserrLoginLoginFailed, {Variant("x")}), "Inicio de Sesión falló: x. ");
}

TEST_F(MessagesTest, LoginServerCodesBecomeTextsOnlyOnAnExactMatch) {
  const std::pair<const char*, const char*> cases[] = {
      {"KGSError-130", "New Password must be Different from Old Password"},
      {"KGSError-131", "Malformed Password"},
      {"KGSError-132", "Unknown User/Password"},
      {"KGSError-301", "Invalid Length for Password"},
      {"KGSError-302", "Illegal Character in Password"},
      {"KGSError-303", "Too Many Repeating Characters in Password"},
      {"KGSError-304", "Insufficient Mix of Character Types in Password"},
      {"KGSError-305", "Password Must Differ from Login ID"},
      {"KGSError-306", "Password cannot be Reused"},
      {"kgserror-131", "kgserror-131"},
      {"KGSError-999", "KGSError-999"},
      {"", ""},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(TranslateLoginServerError(code, "ignored"), text) << code;
}

TEST_F(MessagesTest, ParseWebObjectTakesTheFirstClassThatLoads) {
  QorWebTable table;
  table.InitializeNew("T", "A,B");
  struct Case {
    std::string text;
    int32_t kind;
    const char* typeName;
  } cases[] = {
      {"<WebMessage wmName=\"A\" wmVersion=\"1\"/>", woMessage, "QorWebMessage"},
      {"<WebProfiles/>", woProfiles, "QorWebProfiles"},
      {"<WebData/>", woData, "QorWebData"},
      {table.XML(), woTable, "QorWebTable"},
      {"not xml at all", woNone, nullptr},
      {"<Other/>", woNone, nullptr},
      {"", woNone, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t kind = -1;
    ObjectRef object = ParseWebObject(c.text, kind);
    EXPECT_EQ(kind, c.kind);
    if (c.typeName) {
      ASSERT_TRUE(object);
      EXPECT_EQ(object->TypeName(), c.typeName);
    } else {
      EXPECT_FALSE(object);
    }
  }
}

TEST_F(MessagesTest, MessageBoxesHaveTheirButtonsIconsAndTitle) {
  using namespace forms;
  Driver::QueueMsgBox(vbYes);
  EXPECT_TRUE(AskYesNo(403, {Variant("why")}));
  Driver::QueueMsgBox(vbNo);
  EXPECT_FALSE(AskYesNo(411));
  Driver::QueueMsgBox(vbCancel);
  EXPECT_EQ(AskYesNoCancel(402), vbCancel);
  Driver::QueueMsgBox(vbOK);
  ShowError(409, {Variant("boom")});
  Driver::QueueMsgBox(vbOK);
  ShowWarning(250);
  Driver::QueueMsgBox(vbOK);
  ShowInfo(415);
  Driver::QueueMsgBox(vbYes);
  EXPECT_TRUE(AskYesNoTitled(712, 711, {Variant("Night")}));

  const auto& boxes = Driver::Boxes();
  ASSERT_EQ(boxes.size(), 7u);
  struct Expected {
    int buttons;
    const char* prompt;
    const char* title;
  } expected[] = {
      {vbYesNo + vbExclamation, "Login failed: why.  Would you like to try again?", "Login Procedure"},
      {vbYesNo + vbExclamation, "Could not connect to login server.  Would you like to try again?", "Login Procedure"},
      {vbYesNoCancel + vbExclamation, nullptr, "Login Procedure"},
      {vbOKOnly + vbCritical, "An error occurred while performing the login:  boom.  Login will be terminated.",
       "Login Procedure"},
      {vbOKOnly + vbExclamation, "A login ID must be specified.", "Login Procedure"},
      {vbOKOnly + vbInformation, "Password has been changed.", "Login Procedure"},
      {vbYesNo + vbExclamation, "Are you sure you wish to remove the 'Night\" profile?", "Remove Profile Night"},
  };
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(boxes[i].buttons, expected[i].buttons);
    if (expected[i].prompt) {
      EXPECT_EQ(boxes[i].prompt, expected[i].prompt);
    }
    EXPECT_EQ(boxes[i].title, expected[i].title);
  }
}

TEST_F(MessagesTest, RequestsAreNamedVersionOneWithTheirValuesInOrder) {
  auto request = MakeRequest("ASRegisterRequest", {{"AppID", "App"}, {"SessionID", "S1"}, {"LocaleID", "1033"}});
  EXPECT_EQ(request->Name(), "ASRegisterRequest");
  EXPECT_EQ(request->Version(), "1");
  const std::string xml = request->XML();
  const auto app = xml.find("AppID=\"App\"");
  const auto session = xml.find("SessionID=\"S1\"");
  const auto locale = xml.find("LocaleID=\"1033\"");
  ASSERT_NE(app, std::string::npos);
  EXPECT_LT(app, session);
  EXPECT_LT(session, locale);
}

}  // namespace
}  // namespace qor
