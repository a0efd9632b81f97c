#pragma once
// QorAppSessClient: how a host logs its user in, first with the login server (system login,
// the login road), then with the application server (server login, the registration). It
// keeps what the login leaves (session information, translation table, profiles and the
// chosen profile, the application server's address, port and time-out, the login state),
// owns the two protocol connections, and keeps the login server's settings in the session
// settings file of the application (SessConfig). Single-threaded: everything runs on the
// host's event loop; the waits and dialogs let it run.
//
// Errors carry the numbers and texts of QorAppSessErrors.h with the source
// "QorAppSessionLib". Time-outs are milliseconds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Framework/QorAppSession/QorAppInfo.h"
#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Framework/QorAppSession/SessConfig.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorAppProtClient;
class QorAppSessionInfo;
class QorWebProfile;
class QorWebProfiles;
class QorWebTable;
class frmLogin;
namespace forms {
class Form;
}

class QorAppSessClient : public Object {
 public:
  explicit QorAppSessClient(EventLoop& loop = EventLoop::Current());
  // Disconnects and drops both connections, ignoring failures.
  ~QorAppSessClient() override;
  std::string TypeName() const override { return "QorAppSessClient"; }

  // --- state after a login ---------------------------------------------------------
  std::shared_ptr<QorWebTable> TranslationTable() const { return TranslationTable_; }
  std::shared_ptr<QorWebProfiles> Profiles() const { return mProfiles; }
  std::shared_ptr<QorWebProfile> CurrentProfile() const { return CurrentProfile_; }
  // Accepted only when Profiles holds a profile with the same ProfileID; else nothing.
  void SetCurrentProfile(const std::shared_ptr<QorWebProfile>& profile);
  // The application-server connection (none before a server login).
  std::shared_ptr<QorAppProtClient> SessionClient() const { return APClient; }
  std::shared_ptr<QorAppSessionInfo> SessionInfo() const { return SessionInfo_; }
  bool UseProfiles() const { return UseProfiles_; }
  void SetUseProfiles(bool value) { UseProfiles_ = value; }
  QorAppSessLoginState LoginState() const { return LoginState_; }
  const std::string& AppServerAddress() const { return AppServerAddress_; }
  void SetAppServerAddress(std::string value) { AppServerAddress_ = std::move(value); }
  int32_t AppServerPort() const { return AppServerPort_; }
  void SetAppServerPort(int32_t value) { AppServerPort_ = value; }
  int32_t AppServerTimeOut() const { return AppServerTimeOut_; }
  void SetAppServerTimeOut(int32_t value) { AppServerTimeOut_ = value; }
  const std::string& RestrictIP() const { return RestrictIP_; }
  void SetRestrictIP(std::string value) { RestrictIP_ = std::move(value); }
  int32_t RestrictPort() const { return RestrictPort_; }
  void SetRestrictPort(int32_t value) { RestrictPort_ = value; }
  bool UseASServerForLogin() const { return UseASServerForLogin_; }
  void SetUseASServerForLogin(bool value) { UseASServerForLogin_ = value; }

  // --- logging in ------------------------------------------------------------------
  // The whole interactive login: system login, then server login, again from the system
  // login whenever the server login sends the user back to logging in.
  bool Login(const std::string& AppID, const std::string& InterfaceVersion, const QorAppInfo* AppObj,
             const std::string& CommandStr = {}, const gfx::Picture& AppIcon = {});
  // The login road. LoginID, Password, Address, Port and TimeOut are filled with what it used.
  bool SystemLogin(bool Interactive, const std::string& AppID, const std::string& InterfaceVersion,
                   const std::string& ClientVersion, const QorAppInfo* AppObj, const std::string& CommandStr,
                   const gfx::Picture& AppIcon, std::string& LoginID, std::string& Password, std::string& Address,
                   int32_t& Port, int32_t& TimeOut);
  bool SystemLogin2(bool Interactive, const std::string& AppID, const std::string& InterfaceVersion,
                    const std::string& ClientVersion, const QorAppInfo* AppObj, const std::string& CommandStr,
                    const gfx::Picture& AppIcon, std::string& LoginID, std::string& Password, std::string& Address,
                    int32_t& Port, int32_t& TimeOut, std::optional<bool> UseASServerForLogin = std::nullopt);
  // Registers the session with the application server; raises qoraserrLoginNoSystem before a
  // system login.
  bool ServerLogin(bool Interactive);
  // Disconnects and drops both connections, ignoring failures; the state stays.
  void TerminateClient();
  // Restores a system-login state. Each of SessionMsg, TranslationTable and Profiles is text
  // (loaded) or an object of its class.
  void SetSystemLoginState(const Variant& SessionMsg, const Variant& TranslationTable, const Variant& Profiles,
                           const std::string& CurrentProfileName, const std::string& AppServerAddress,
                           int32_t AppServerPort, int32_t AppServerTimeOut);
  // Store the login server's connection data in the settings file (nothing with an empty
  // address); qoraserrLoginSessionRequired without session information.
  void SetSystemConnectState(const std::string& SystemAddress, int32_t SystemPort, int32_t SystemTimeOut);
  void SetSystemConnectState2(const std::string& SystemAddress, int32_t SystemPort, int32_t SystemTimeOut,
                              bool UseASServerForLogin);
  // The host's first IPv4 address in dotted form, "" when it does not resolve.
  std::string IPAddressFromHostName(const std::string& HostName) const;

  // --- settings, password, profiles, window placements --------------------------------
  // Edits the login server's settings in the server dialog; true when confirmed.
  bool ChangeConfiguration();
  bool ChangePassword(const std::string& AppID, const gfx::Picture& AppIcon = {});
  bool ChooseProfile(const QorAppInfo* AppObj, const gfx::Picture& AppIcon = {});
  bool ChooseProfile2(const std::string& AppName, const std::string& AppPath, const std::string& AppFile,
                      const gfx::Picture& AppIcon = {});
  bool ChooseProfileASP(const gfx::Picture& AppIcon = {});
  void AddReplaceProfile(const std::shared_ptr<QorWebProfile>& ChangedProfile);
  void AddReplaceProfileASP(const std::shared_ptr<QorWebProfile>& ChangedProfile);
  void UpdateProfiles();
  void UpdateProfilesEx(bool Interactive, std::string* Address = nullptr, int32_t* Port = nullptr,
                        int32_t* TimeOut = nullptr);
  void SaveFormInfo(forms::Form& FormObj);
  void LoadFormInfo(forms::Form& FormObj);

  // --- for the library's own dialogs and procedures -----------------------------------
  // The login dialog's GetAddressPort and SaveAddressPort: the four values from and to the
  // settings file ("Port" and "TimeOut" rounded whole numbers, "UseASServerForLogin" default
  // "1").
  void OnGetAddressPort(std::string& Address, int32_t& Port, int32_t& TimeOut, bool& UseASServerForLogin) const;
  void OnSaveAddressPort(const std::string& Address, int32_t Port, int32_t TimeOut, bool UseASServerForLogin);
  // The settings object (none before a login or a state-setting call).
  SessConfig* Config() const { return mConfig.get(); }
  // Makes a new settings object bound to AppID.
  SessConfig& NewConfig(const std::string& AppID);
  // "Major.Minor.Revision" of the version object, else defaultText.
  static std::string GetVersionText(const QorAppInfo* version, const std::string& defaultText);
  // Pauses seconds on the client's loop while it runs.
  void Wait(float seconds);
  EventLoop& Loop() const { return loop_; }
  bool Busy() const { return mBusy; }

 private:
  // The settings object, raising 91 (object variable not set) when there is none.
  SessConfig& RequireConfig() const;
  // Makes APClient a new connection whose Disconnected sets the state back to system login.
  void NewAPClient();
  // Drops the application-server connection and its event connection.
  void DropAPClient();
  // Releases the session, connections, profiles and current profile (a failed login).
  void DropSession();
  void SetProfiles(std::shared_ptr<QorWebProfiles> profiles);

  // Login road, profile choice and updates, password change: defined with the procedures that
  // own them. EnsureLoginServerSettings and ShowLoginDialog (and the public
  // ChangeConfiguration) are SessConfig's EnsureLoginServer, EditLoginChoices and
  // EditLoginServer with the server and login dialogs, defined beside those dialogs;
  // ShowLoginDialog connects mLogin's GetAddressPort and SaveAddressPort to OnGetAddressPort
  // and OnSaveAddressPort.
  bool PerformSystemLogin(bool Interactive, const std::string& AppID, const std::string& InterfaceVersion,
                          const std::string& ClientVersion, const QorAppInfo* AppObj, const std::string& CommandStr,
                          const gfx::Picture& AppIcon, std::string& LoginID, std::string& Password,
                          std::string& Address, int32_t& Port, int32_t& TimeOut,
                          std::optional<bool> UseASServerForLogin);
  bool EnsureLoginServerSettings(bool Force);
  bool ShowLoginDialog(std::string& LoginID, std::string& Password, std::string& NewPassword, bool& AskForProfile,
                       const gfx::Picture& AppIcon);
  bool ChooseProfileInternal(const std::string& AppName, const std::string& AppPath, const std::string& AppFile,
                             const gfx::Picture& AppIcon, bool Interactive);
  void AddReplaceProfileInternal(const std::shared_ptr<QorWebProfile>& ChangedProfile, bool Interactive);
  void mProfiles_ProfileAdded(const std::shared_ptr<QorWebProfile>& profile);
  void mProfiles_ProfileRemoved(const std::shared_ptr<QorWebProfile>& profile);

  // The procedures of the library's other classes work on the fields directly.
  friend class SessLoginRoad;
  friend class SessPasswordChange;
  friend class SessProfileUpdates;
  friend class SessFormPlacements;

  EventLoop& loop_;
  std::unique_ptr<SessConfig> mConfig;
  bool mBusy = false;
  bool UseProfiles_ = true;
  std::shared_ptr<QorWebTable> TranslationTable_;
  std::shared_ptr<QorWebProfile> CurrentProfile_;
  std::shared_ptr<QorAppSessionInfo> SessionInfo_;
  QorAppSessLoginState LoginState_ = qoraslsNotLoggedIn;
  std::string AppServerAddress_;
  int32_t AppServerPort_ = 0;
  int32_t AppServerTimeOut_ = 0;
  std::string RestrictIP_;
  int32_t RestrictPort_ = 0;
  bool UseASServerForLogin_ = false;
  std::shared_ptr<QorAppProtClient> KGSClient;
  std::shared_ptr<frmLogin> mLogin;
  std::shared_ptr<QorAppProtClient> APClient;
  std::shared_ptr<QorWebProfiles> mProfiles;
  ScopedConnection apDisconnected_;
  ScopedConnection profileAdded_;
  ScopedConnection profileRemoved_;
};

}  // namespace qor
