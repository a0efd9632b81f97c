// Stand-ins for the session client's members that belong beside the server and login
// dialogs (EnsureLoginServerSettings, ShowLoginDialog), so that the login road and the
// password change run with a user until the dialogs' own definitions come; this file goes
// when they do.
#include "Framework/QorAppSession/QorAppSessClient.h"
#include "Framework/QorAppSession/frmLogin.h"
#include "Framework/QorAppSession/frmServer.h"

namespace qor {

bool QorAppSessClient::EnsureLoginServerSettings(bool Force) {
  return RequireConfig().EnsureLoginServer(Force, [](LoginServerSettings& s) {
    frmServer dialog;
    return dialog.GetServerInfo(s.Address, s.Port, s.TimeOut, s.UseASServerForLogin);
  });
}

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
