#include <gtest/gtest.h>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppSession/QorAppSessionInfo.h"
#include "Framework/QorAppSession/tests/SessTesting.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"

namespace qor {
namespace {

using test::ErrorOf;

std::shared_ptr<QorWebMessage> SessionMessage() {
  auto m = std::make_shared<QorWebMessage>();
  m->SetName("SessionInfo");
  m->SetVersion("1");
  auto v = m->Values();
  v->SetValue("LoginID", "joe");
  v->SetValue("UserUID", "42");
  v->SetValue("FirstName", "Jo");
  v->SetValue("BUIDUnionList", "10|20|30");
  v->SetValue("PrivilegeList", "");
  v->SetValue("AppID", "FromMessage");
  return m;
}

TEST(SessionInfoTest, ARecordReadsItsValuesFromTheMessage) {
  QorAppSessionInfo info;
  EXPECT_FALSE(info.IsInitialized());
  EXPECT_EQ(ErrorOf([&] { info.LoginID(); }), err::ObjectRequired);

  auto message = SessionMessage();
  info.InitSession(message, "S-1", "", nullptr);
  EXPECT_TRUE(info.IsInitialized());
  EXPECT_EQ(info.LoginID(), "joe");
  EXPECT_EQ(info.UserUID(), 42);
  EXPECT_EQ(info.SessionID(), "S-1");
  EXPECT_EQ(info.AppID(), "FromMessage");  // an empty argument leaves the message's value
  EXPECT_EQ(info.TZ(), "");
  EXPECT_EQ(info.BUIDList(), (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_TRUE(info.PrivilegeList().empty());
  EXPECT_EQ(info.Export(), message);
  message->Values()->SetValue("LoginID", "ann");
  EXPECT_EQ(info.LoginID(), "ann");

  message->Values()->SetValue("BUIDUnionList", "10|");
  EXPECT_EQ(info.BUIDList(), (std::vector<std::string>{"10", ""}));
  message->Values()->SetValue("UserUID", "x");
  EXPECT_EQ(ErrorOf([&] { info.UserUID(); }), err::TypeMismatch);
  message->Values()->SetValue("UserUID", "");
  EXPECT_EQ(ErrorOf([&] { info.UserUID(); }), err::TypeMismatch);
}

TEST(SessionInfoTest, InitSessionKeepsAnEarlierClientAndNeverStoresAPassword) {
  EventLoop loop;
  QorAppSessionInfo info;
  auto client = std::make_shared<QorAppProtClient>(loop);
  info.SetClient(client);
  info.InitSession(SessionMessage(), "", "App", nullptr);
  EXPECT_EQ(info.Client(), client);
  EXPECT_EQ(info.AppID(), "App");
  EXPECT_EQ(info.Password(), "");
  EXPECT_EQ(info.Export()->XML().find("Password"), std::string::npos);
}

}  // namespace
}  // namespace qor
