#pragma once
// SessPasswordChange: QorAppSessClient::ChangePassword. A user registered with an
// application server changes the password: the password dialog asks for the old and the
// new one, a short connection to the login server of the settings file carries one
// "ASPasswordChangeRequest" (version 1: "AppID", "LoginID", "SessionID" of the session,
// "OldPassword", "NewPassword" as typed), one "ASPasswordChangeResponse" comes back, and a
// box tells the outcome. Every failure ends in a box and false; nothing is raised to the
// caller. As for the login, the passwords go only over TLS unless the settings key
// "AllowPlainPassword" names the login server as "address:port".

#include <string>

#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Platform/Gfx/Picture.h"

namespace qor {

class QorAppSessClient;

class SessPasswordChange {
 public:
  SessPasswordChange(QorAppSessClient& client, const gfx::Picture& AppIcon) : c_(client), icon_(AppIcon) {}
  bool Run();

 private:
  void AskPasswords();
  void AttemptConnectKGS();
  void Exchange();

  QorAppSessClient& c_;
  gfx::Picture icon_;
  QorAppSessRoadState state_ = lsChangePassword;
  bool result_ = false;
  std::string oldPassword_;
  std::string newPassword_;
  std::string address_;
  int32_t port_ = 0;
};

}  // namespace qor
