#pragma once
// SessLoginRoad: the login road of QorAppSessClient (its PerformSystemLogin), a state machine
// that runs in one call: find the login server, connect, have the client validated, log in
// (with a password change where the server demands one), and take the translation table,
// the session information and the profile from the login reply. Interactive, it talks to the
// user through the wait window, the login, server, password, profile and download dialogs and
// the message boxes, and offers a retry at each failure; non-interactive, it shows nothing at
// all (not even the password-expiry question, which counts as answered No) and raises the
// library's error at the first failure.
//
// Where this road is stricter than the plain protocol:
// - The password is sent only over a TLS connection (the protocol's TLSAuthority setting),
//   unless the settings key "AllowPlainPassword" names this login server as "address:port";
//   otherwise the login fails with qoraserrLoginNotSecure before any password leaves.
// - A new client is fetched only over TLS and started only once its detached signature
//   verifies (SessClientDownload); otherwise the road says so and goes on without it.
// - Profiles made up because the login reply carried none are not sent to the server, so a
//   reply that lost them cannot overwrite the user's stored profiles.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorAppSessClient;
class QorWebMessage;
struct QorAppInfo;

class SessLoginRoad {
 public:
  static constexpr const char* kAllowPlainPassword = "AllowPlainPassword";

  SessLoginRoad(QorAppSessClient& client, bool Interactive, const std::string& AppID,
                const std::string& InterfaceVersion, const std::string& ClientVersion, const QorAppInfo* AppObj,
                const std::string& CommandStr, const gfx::Picture& AppIcon, std::string& LoginID,
                std::string& Password, std::string& Address, int32_t& Port, int32_t& TimeOut,
                std::optional<bool> UseASServerForLogin);
  // Runs the road; true when it reached lsFinish.
  bool Run();

  // Whether a password may go over the client's login-server connection: it is TLS, or the
  // settings allow this server in the clear.
  static bool PasswordMayGo(QorAppSessClient& client, const std::string& address, int32_t port);

 private:
  void GetLoginInfo();
  void AttemptConnectKGS();
  void ValidateClient();
  void CheckClientDownload();
  void CheckValidKGSInterface();
  void CheckValidInterface();
  void AttemptLogin();
  void ChangePassword();
  void GetTranslation();
  void GetSessionInfo();
  void GetProfile();
  void Finish();
  void Failed();
  // Retry or fail after question id with the values.
  void RetryOrFail(int32_t id, const std::vector<Variant>& values = {});
  // A reply at all, and a web message of the expected name: false (the road moved on, or
  // raised) when not.
  bool Usable(const modASMsg::Exchange& x, int32_t noReplyError, int32_t noReplyQuestion, int32_t failedError,
              int32_t failedQuestion);
  // The restriction values of both requests.
  void AddRestriction(QorWebMessage& request) const;
  std::string Value(const QorWebMessage& message, const std::string& name) const;
  bool ClientAvailable() const;

  QorAppSessClient& c_;
  bool interactive_;
  std::string appID_;
  std::string interfaceVersion_;
  std::string clientVersion_;
  const QorAppInfo* appObj_;
  std::string commandStr_;
  gfx::Picture appIcon_;
  std::string& loginID_;
  std::string& password_;
  std::string& address_;
  int32_t& port_;
  int32_t& timeOut_;
  std::optional<bool> useASArgument_;

  QorAppSessRoadState state_ = lsGetLoginInfo;
  bool result_ = false;
  bool done_ = false;
  bool useAS_ = true;
  std::string newPassword_;
  bool askForProfile_ = false;
  bool profilesChanged_ = false;
  bool profilesMadeUp_ = false;
  std::shared_ptr<QorWebMessage> validation_;
  std::shared_ptr<QorWebMessage> login_;
};

}  // namespace qor
