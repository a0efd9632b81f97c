// The server's refusal texts by locale, and the session collection.

#include <gtest/gtest.h>

#include "Framework/QorAppSession/ErrorsByLocale.h"
#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Framework/QorAppSession/QorAppSessionInfos.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "testing/QorTesting.h"

namespace qor {
namespace {

using test::ErrorOf;

TEST(ErrorsByLocaleTest, TextsByLocaleWithParameters) {
  const ErrorsByLocale errors;
  struct Case {
    int32_t number, locale;
    std::vector<Variant> params;
    std::string text;
  };
  const std::vector<Case> cases = {
      {qoraserrLoginInvalidIntfVersion, 1033, {Variant("FM2")}, "This application server does not support AppID FM2."},
      {qoraserrLoginInvalidIntfVersion, 2058, {Variant("FM2")}, "Esto servidor de aplicaci\xC3\xB3n no conoce el AppID FM2."},
      {qoraserrLoginInvalidIntfVersion, 58378, {Variant("X")}, "Esto servidor de aplicaci\xC3\xB3n no conoce el AppID X."},
      // Portuguese and unknown locales get English.
      {qoraserrLoginInvalidIntfVersion, 1046, {Variant("X")}, "This application server does not support AppID X."},
      {qoraserrLoginInvalidIntfVersion, 0, {Variant("X")}, "This application server does not support AppID X."},
      {qoraserrLoginNoLogin, 1033, {},
       "Client has not registered.  Incoming messages will be ignored until registration has been completed."},
      // No placeholder: the parameter follows after a blank.
      {qoraserrLoginNoLogin, 1033, {Variant("x")},
       "Client has not registered.  Incoming messages will be ignored until registration has been completed. x"},
      {qoraserrLoginLoginFailed, 1033, {}, "Unknown interface version %0%.  Message cannot be handled."},
      {qoraserrLoginLoginFailed, 3082, {Variant("2")}, "Versi\xC3\xB3n desconocida del interfaz 2.  El mensaje no se puede procesar. "},
  };
  for (const Case& c : cases) EXPECT_EQ(errors.ASLocaleError(c.number, c.locale, c.params), c.text) << c.locale;
  EXPECT_EQ(ErrorOf([&] { errors.ASLocaleError(qoraserrNotInitialized, 1033); }), err::InvalidProcedureCall);
}

std::shared_ptr<QorAppSessionInfo> Record(const std::string& sessionId) {
  auto message = std::make_shared<QorWebMessage>();
  message->SetName("SessionInfo");
  auto info = std::make_shared<QorAppSessionInfo>();
  info->InitSession(message, sessionId, "App");
  return info;
}

TEST(SessionInfosTest, KeyedBySessionIdInOrderAndRefusingDuplicates) {
  QorAppSessionInfos sessions;
  const auto a = Record("S1");
  const auto b = Record("S2");
  EXPECT_EQ(sessions.Add(a), a);
  sessions.Add(b);
  EXPECT_EQ(ErrorOf([&] { sessions.Add(Record("s1")); }), err::KeyAlreadyAssociated);
  EXPECT_EQ(sessions.Count(), 2);
  EXPECT_EQ(sessions.Session(Variant("S1")), a);
  EXPECT_EQ(sessions.Session(Variant(int32_t{2})), b);
  std::vector<std::string> order;
  for (const auto& s : sessions) order.push_back(s->SessionID());
  EXPECT_EQ(order, (std::vector<std::string>{"S1", "S2"}));
  sessions.Remove("S1");
  EXPECT_FALSE(sessions.Exists("S1"));
  EXPECT_EQ(ErrorOf([&] { sessions.Session(Variant("S1")); }), err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { sessions.Remove("S1"); }), err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { sessions.Session(Variant(int32_t{5})); }), err::SubscriptOutOfRange);
}

TEST(SessionInfosTest, InitSessionDropsAPasswordTheMessageHeld) {
  auto message = std::make_shared<QorWebMessage>();
  message->Values()->SetValue("Password", "secret");
  QorAppSessionInfo info;
  info.InitSession(message, "S1");
  EXPECT_EQ(info.Password(), "");
  EXPECT_EQ(info.Export()->XML().find("secret"), std::string::npos);
}

}  // namespace
}  // namespace qor
