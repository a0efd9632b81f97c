// The session client's members that belong beside the server and login dialogs
// (ChangeConfiguration, EnsureLoginServerSettings, ShowLoginDialog): the settings file's
// edits with the dialogs. Defined here so that the login road and the password change run
// with a user; this file goes when the dialogs' side defines them.
#include "Framework/QorAppSession/QorAppSessClient.h"
#include "Framework/QorAppSession/frmLogin.h"
#include "Framework/QorAppSession/frmServer.h"

namespace qor {

namespace {

bool AskServer(LoginServerSettings& s) {
  frmServer dialog;
  return dialog.GetServerInfo(s.Address, s.Port, s.TimeOut, s.UseASServerForLogin);
}

}  // namespace

bool QorAppSessClient::ChangeConfiguration() { return RequireConfig().EditLoginServer(AskServer); }

bool QorAppSessClient::EnsureLoginServerSettings(bool Force) { return RequireConfig().EnsureLoginServer(Force, AskServer); }

bool QorAppSessClient::ShowLoginDialog(std::string& LoginID, std::string& Password, std::string& NewPassword,
                                       bool& AskForProfile, const gfx::Picture& AppIcon) {
  return RequireConfig().EditLoginChoices([&](LoginDialogChoices& choices) {
    mLogin = std::make_shared<frmLogin>();
    ScopedConnection get = mLogin->GetAddressPort.Connect(
        [this](std::string& a, int32_t& p, int32_t& t, bool& u) { OnGetAddressPort(a, p, t, u); });
    ScopedConnection save = mLogin->SaveAddressPort.Connect(
        [this](std::string& a, int32_t& p, int32_t& t, bool& u) { OnSaveAddressPort(a, p, t, u); });
    LoginID = choices.LoginID;
    AskForProfile = choices.AskForProfile;
    bool showDetails = choices.ShowDetails;
    const bool ok = mLogin->Login(LoginID, Password, UseProfiles_, NewPassword, AskForProfile, showDetails, AppIcon);
    mLogin = nullptr;
    if (ok) choices = {LoginID, showDetails, AskForProfile};
    return ok;
  });
}

}  // namespace qor
