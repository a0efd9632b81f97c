#include "Framework/QorAppSession/SessLoginRoad.h"

#include <filesystem>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtConstants.h"
#include "Framework/QorAppSession/QorAppSessClient.h"
#include "Framework/QorAppSession/QorAppSessionInfo.h"
#include "Framework/QorAppSession/SessClientDownload.h"
#include "Framework/QorAppSession/frmDownload.h"
#include "Framework/QorAppSession/frmPassword.h"
#include "Framework/QorAppSession/frmProfiles.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/System/ProgramStart.h"

namespace qor {

using namespace modASMsg;

namespace {

// The numeric value of a text (its leading number, 0 when none) as a whole number.
int32_t Number(const std::string& text) {
  try {
    return CLng(Val(text));
  } catch (const Error&) {
    return 0;
  }
}

}  // namespace

bool QorAppSessClient::PerformSystemLogin(bool Interactive, const std::string& AppID,
                                          const std::string& InterfaceVersion, const std::string& ClientVersion,
                                          const QorAppInfo* AppObj, const std::string& CommandStr,
                                          const gfx::Picture& AppIcon, std::string& LoginID, std::string& Password,
                                          std::string& Address, int32_t& Port, int32_t& TimeOut,
                                          std::optional<bool> UseASServerForLogin) {
  SessLoginRoad road(*this, Interactive, AppID, InterfaceVersion, ClientVersion, AppObj, CommandStr, AppIcon, LoginID,
                     Password, Address, Port, TimeOut, UseASServerForLogin);
  return road.Run();
}

bool QorAppSessClient::SystemLogin(bool Interactive, const std::string& AppID, const std::string& InterfaceVersion,
                                   const std::string& ClientVersion, const QorAppInfo* AppObj,
                                   const std::string& CommandStr, const gfx::Picture& AppIcon, std::string& LoginID,
                                   std::string& Password, std::string& Address, int32_t& Port, int32_t& TimeOut) {
  return PerformSystemLogin(Interactive, AppID, InterfaceVersion, ClientVersion, AppObj, CommandStr, AppIcon, LoginID,
                            Password, Address, Port, TimeOut, std::nullopt);
}

bool QorAppSessClient::SystemLogin2(bool Interactive, const std::string& AppID, const std::string& InterfaceVersion,
                                    const std::string& ClientVersion, const QorAppInfo* AppObj,
                                    const std::string& CommandStr, const gfx::Picture& AppIcon, std::string& LoginID,
                                    std::string& Password, std::string& Address, int32_t& Port, int32_t& TimeOut,
                                    std::optional<bool> UseASServerForLogin) {
  return PerformSystemLogin(Interactive, AppID, InterfaceVersion, ClientVersion, AppObj, CommandStr, AppIcon, LoginID,
                            Password, Address, Port, TimeOut, UseASServerForLogin);
}

SessLoginRoad::SessLoginRoad(QorAppSessClient& client, bool Interactive, const std::string& AppID,
                             const std::string& InterfaceVersion, const std::string& ClientVersion,
                             const QorAppInfo* AppObj, const std::string& CommandStr, const gfx::Picture& AppIcon,
                             std::string& LoginID, std::string& Password, std::string& Address, int32_t& Port,
                             int32_t& TimeOut, std::optional<bool> UseASServerForLogin)
    : c_(client),
      interactive_(Interactive),
      appID_(AppID),
      interfaceVersion_(InterfaceVersion),
      clientVersion_(ClientVersion),
      appObj_(AppObj),
      commandStr_(CommandStr),
      appIcon_(AppIcon),
      loginID_(LoginID),
      password_(Password),
      address_(Address),
      port_(Port),
      timeOut_(TimeOut),
      useASArgument_(UseASServerForLogin) {}

bool SessLoginRoad::PasswordMayGo(QorAppSessClient& client, const std::string& address, int32_t port) {
  if (client.KGSClient && client.KGSClient->Settings().ClientTls()) return true;
  const std::string allowed = client.mConfig ? client.mConfig->Property(kAllowPlainPassword) : std::string();
  return !allowed.empty() && allowed == address + ":" + std::to_string(port);
}

bool SessLoginRoad::Run() {
  SessConfig& config = c_.NewConfig(appID_);
  SessClientDownload(config).DeleteRecorded();
  if (c_.APClient && c_.APClient->IsConnected()) {
    try {
      c_.APClient->Disconnect();
    } catch (const Error&) {
    }
    c_.DropAPClient();
  }
  c_.LoginState_ = qoraslsNotLoggedIn;
  c_.mBusy = true;
  state_ = lsGetLoginInfo;
  try {
    while (!done_) {
      switch (state_) {
        case lsGetLoginInfo: GetLoginInfo(); break;
        case lsAttemptConnectKGS: AttemptConnectKGS(); break;
        case lsValidateClient: ValidateClient(); break;
        case lsCheckClientDownload: CheckClientDownload(); break;
        case lsCheckValidKGSInterface: CheckValidKGSInterface(); break;
        case lsCheckValidInterface: CheckValidInterface(); break;
        case lsAttemptLogin: AttemptLogin(); break;
        case lsChangePassword: ChangePassword(); break;
        case lsGetTranslation: GetTranslation(); break;
        case lsGetSessionInfo: GetSessionInfo(); break;
        case lsGetProfile: GetProfile(); break;
        case lsFinish: Finish(); break;
        default: Failed(); break;
      }
    }
  } catch (const Error& e) {
    const int32_t number = e.Number();
    const std::string description = e.Description();
    c_.DropSession();
    c_.mBusy = false;
    if (!interactive_) throw Error(number, description, kAppSessionSource);
    HideWait();
    ShowError(409, {Variant(description)});
    return false;
  }
  c_.mBusy = false;
  return result_;
}

void SessLoginRoad::RetryOrFail(int32_t id, const std::vector<Variant>& values) {
  HideWait();
  state_ = AskYesNo(id, values) ? lsGetLoginInfo : lsFailed;
}

bool SessLoginRoad::Usable(const modASMsg::Exchange& x, int32_t noReplyError, int32_t noReplyQuestion,
                           int32_t failedError, int32_t failedQuestion) {
  if (!x.received) {
    if (!interactive_) RaiseSessionError(noReplyError, {Variant(x.errorDescription)});
    RetryOrFail(noReplyQuestion);
    return false;
  }
  if (!x.reply) {
    const std::string why = MessageText(x.kind == woMessage ? 501 : 500);
    if (!interactive_) RaiseSessionError(failedError, {Variant(why)});
    RetryOrFail(failedQuestion, {Variant(why)});
    return false;
  }
  return true;
}

std::string SessLoginRoad::Value(const QorWebMessage& message, const std::string& name) const {
  return message.Values()->Value(name);
}

bool SessLoginRoad::ClientAvailable() const { return validation_ && Value(*validation_, "ClientAvailable") == "True"; }

void SessLoginRoad::AddRestriction(QorWebMessage& request) const {
  auto values = request.Values();
  if (c_.RestrictIP_.empty() && c_.RestrictPort_ == 0) {
    if (!useAS_) return;
    values->SetValue("RestrictIP", address_);
    values->SetValue("RestrictPort", std::to_string(port_));
    return;
  }
  if (!c_.RestrictIP_.empty()) values->SetValue("RestrictIP", c_.RestrictIP_);
  if (c_.RestrictPort_ != 0) values->SetValue("RestrictPort", std::to_string(c_.RestrictPort_));
}

void SessLoginRoad::GetLoginInfo() {
  SessConfig& config = *c_.mConfig;
  if (interactive_) {
    if (!c_.EnsureLoginServerSettings(false)) {
      state_ = lsFailed;
      return;
    }
    if (!c_.ShowLoginDialog(loginID_, password_, newPassword_, askForProfile_, {})) {
      state_ = lsFailed;
      return;
    }
    const LoginServerSettings server = config.ReadLoginServer();
    address_ = server.Address;
    port_ = server.Port;
    timeOut_ = server.TimeOut;
    useAS_ = server.UseASServerForLogin;
    state_ = lsAttemptConnectKGS;
    return;
  }
  if (address_.empty()) address_ = config.Property("Address");
  if (port_ == 0) port_ = Number(config.Property("Port"));
  // A missing or non-numeric setting fails the road with the conversion's error.
  if (timeOut_ == 0) timeOut_ = CLng(Variant(config.Property("TimeOut")));
  useAS_ = useASArgument_ ? *useASArgument_ : SessConfig::ReadFlag(config.Property("UseASServerForLogin", "1"), true);
  if (timeOut_ == 0 || address_.empty() || port_ == 0)
    RaiseSessionError(qoraserrLoginBadAddr, {Variant(address_), Variant(port_), Variant(timeOut_)});
  // The password never enters the text.
  if (loginID_.empty() || password_.empty()) RaiseSessionError(qoraserrLoginBadLogin, {Variant(loginID_), Variant("")});
  state_ = lsAttemptConnectKGS;
}

void SessLoginRoad::AttemptConnectKGS() {
  if (interactive_) ShowWait(300);
  c_.KGSClient = std::make_shared<QorAppProtClient>(c_.loop_);
  c_.KGSClient->SetDataReturn(qorapdrString);
  c_.KGSClient->SetCompression(qorapctConfigNone);
  c_.KGSClient->SetEncryption(qorapetConfigNone);
  std::string failure;
  bool connected = false;
  try {
    c_.KGSClient->Connect(address_, port_, "", timeOut_);
    connected = c_.KGSClient->IsConnected();
  } catch (const Error& e) {
    failure = e.Description();
  }
  if (connected) {
    state_ = lsValidateClient;
  } else if (interactive_) {
    RetryOrFail(411);
  } else {
    RaiseSessionError(qoraserrLoginNoConnect, {Variant(failure)});
  }
  if (interactive_) HideWait();
}

void SessLoginRoad::ValidateClient() {
  if (interactive_) ShowWait(312);
  auto request = MakeRequest("ASValidateClientRequest", {{"AppID", appID_},
                                                         {"InterfaceVersion", interfaceVersion_},
                                                         {"ClientVersion", QorAppSessClient::GetVersionText(appObj_, clientVersion_)}});
  AddRestriction(*request);
  const Exchange x = ExchangeRequest(*c_.KGSClient, *request, "ASValidateClientResponse", c_.loop_);
  if (!Usable(x, qoraserrLoginNoValidate, 416, qoraserrLoginValidationFailed, 417)) return;
  validation_ = x.reply;
  if (Number(Value(*x.reply, "ErrorNumber")) != 0) {
    const std::string why = TranslateLoginServerError(Value(*x.reply, "ErrorDesc"), Value(*x.reply, "ErrorParam"));
    if (!interactive_) RaiseSessionError(qoraserrLoginValidationFailed, {Variant(why)});
    RetryOrFail(417, {Variant(why)});
    return;
  }
  if (interactive_ && ClientAvailable()) {
    HideWait();
    state_ = AskYesNo(418) ? lsCheckClientDownload : lsCheckValidKGSInterface;
    return;
  }
  state_ = lsCheckValidKGSInterface;
}

void SessLoginRoad::CheckClientDownload() {
  if (!ClientAvailable()) {
    state_ = lsCheckValidKGSInterface;
    return;
  }
  HideWait();
  SessClientDownload target(*c_.mConfig);
  const bool secure = static_cast<bool>(c_.KGSClient->Settings().ClientTls());
  if (!secure) {
    // Fetched only over TLS: the user hears of the newer client, the login goes on.
    ShowError(1024, {Variant(target.Refusal({}, {}, false))});
    state_ = lsCheckValidKGSInterface;
    return;
  }
  std::string path, signature;
  bool tryAgain = false;
  if (!frmDownload::DownloadClient(*c_.KGSClient, path, signature, tryAgain, target)) {
    state_ = tryAgain ? lsGetLoginInfo : lsFailed;
    return;
  }
  const std::string refusal = target.Refusal(path, signature, secure);
  if (!refusal.empty()) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    ShowError(1024, {Variant(refusal)});
    state_ = lsCheckValidKGSInterface;
    return;
  }
  target.Record(path);
  sys::StartProgram(path);
  state_ = lsFailed;
}

void SessLoginRoad::CheckValidKGSInterface() {
  if (Val(validation_->Version()) == 1) {
    state_ = lsCheckValidInterface;
    return;
  }
  if (!interactive_) RaiseSessionError(qoraserrLoginInvalidLoginVersion);
  HideWait();
  if (ClientAvailable()) {
    state_ = AskYesNo(420) ? lsCheckClientDownload : lsFailed;
    return;
  }
  ShowError(419);
  state_ = lsFailed;
}

void SessLoginRoad::CheckValidInterface() {
  if (Value(*validation_, "InterfaceAvailable") == "True") {
    state_ = lsAttemptLogin;
    return;
  }
  if (!interactive_) RaiseSessionError(qoraserrLoginInvalidIntfVersion);
  HideWait();
  if (ClientAvailable()) {
    state_ = AskYesNo(422) ? lsCheckClientDownload : lsFailed;
    return;
  }
  ShowError(421);
  state_ = lsFailed;
}

void SessLoginRoad::AttemptLogin() {
  if (!PasswordMayGo(c_, address_, port_)) {
    if (!interactive_) RaiseSessionError(qoraserrLoginNotSecure);
    HideWait();
    ShowError(1023);
    state_ = lsFailed;
    return;
  }
  if (interactive_) ShowWait(302);
  auto request = MakeRequest("ASLoginRequest", {{"AppID", appID_},
                                                {"LoginID", loginID_},
                                                {"Password", password_},
                                                {"NewPassword", newPassword_},
                                                {"Request", "T,P"}});
  AddRestriction(*request);
  const Exchange x = ExchangeRequest(*c_.KGSClient, *request, "ASLoginResponse", c_.loop_);
  if (!Usable(x, qoraserrLoginNoLogin, 401, qoraserrLoginLoginFailed, 403)) return;
  login_ = x.reply;
  const QorWebMessage& reply = *x.reply;
  const std::string desc = Value(reply, "ErrorDesc");
  const std::string param = Value(reply, "ErrorParam");
  switch (Number(Value(reply, "ErrorNumber"))) {
    case 0:
      state_ = lsGetTranslation;
      break;
    case 7721:
      if (!interactive_) RaiseSessionError(qoraserrLoginLoginFailed, {Variant(desc)});
      RetryOrFail(403, {Variant(TranslateLoginServerError("KGSError-132"))});
      break;
    case 7722:
      if (!interactive_) RaiseSessionError(qoraserrLoginBadPassword);
      state_ = lsChangePassword;
      break;
    case 7790:
      if (!interactive_) RaiseSessionError(qoraserrLoginTooManyUsers, {Variant(param)});
      RetryOrFail(417, {Variant(SessionErrorText(qoraserrLoginTooManyUsers, {Variant(param)}))});
      break;
    default:
      if (!interactive_) RaiseSessionError(qoraserrLoginLoginFailed, {Variant(desc)});
      RetryOrFail(403, {Variant(TranslateLoginServerError(desc, param))});
      break;
  }
  // The expiry question is a window: a road without a user answers it No.
  const std::string days = Value(reply, "DaysToExpirePassword");
  if (interactive_ && Val(days) > 0) {
    HideWait();
    if (AskYesNo(426, {Variant(days)})) state_ = lsChangePassword;
  }
}

void SessLoginRoad::ChangePassword() {
  HideWait();
  std::string oldPassword, newPassword;
  if (!frmPassword::GetPassword(oldPassword, newPassword, {})) {
    state_ = lsFailed;
    return;
  }
  password_ = oldPassword;
  newPassword_ = newPassword;
  state_ = lsAttemptLogin;
}

void SessLoginRoad::GetTranslation() {
  bool found = false;
  try {
    c_.TranslationTable_ = login_->FindTableChild("TranslationTable", false);
    found = static_cast<bool>(c_.TranslationTable_);
  } catch (const Error&) {
    c_.TranslationTable_ = nullptr;
  }
  if (found) {
    state_ = lsGetSessionInfo;
    return;
  }
  if (!interactive_) RaiseSessionError(qoraserrLoginNoTranslate);
  RetryOrFail(405);
}

void SessLoginRoad::GetSessionInfo() {
  std::shared_ptr<QorWebMessage> info;
  try {
    info = login_->FindMessageChild("SessionInfo", false);
  } catch (const Error&) {
    info = nullptr;
  }
  if (!info) {
    c_.SessionInfo_ = std::make_shared<QorAppSessionInfo>();
    if (!interactive_) RaiseSessionError(qoraserrLoginNoSessionInfo);
    RetryOrFail(407);
    return;
  }
  auto session = std::make_shared<QorAppSessionInfo>();
  // The password stays out of the session record.
  session->InitSession(info, Value(*login_, "SessionID"), appID_);
  c_.SessionInfo_ = session;
  state_ = lsGetProfile;
}

void SessLoginRoad::GetProfile() {
  std::shared_ptr<QorWebProfiles> profiles;
  try {
    if (login_->ChildCount(qorwmctProfiles) > 0) profiles = login_->Children(1, qorwmctProfiles).AsObjectOf<QorWebProfiles>();
  } catch (const Error&) {
    profiles = nullptr;
  }
  if (!profiles) {
    profiles = std::make_shared<QorWebProfiles>();
    profilesChanged_ = true;
    profilesMadeUp_ = true;
  }
  c_.SetProfiles(profiles);
  if (interactive_ && c_.UseProfiles_) {
    if (profiles->Count() != 1 || askForProfile_) {
      HideWait();
      const QorAppInfo none;
      const QorAppInfo& app = appObj_ ? *appObj_ : none;
      std::shared_ptr<QorWebProfile> chosen = c_.CurrentProfile_;
      const bool ok = frmProfiles::GetProfile(*profiles, chosen, profilesChanged_, commandStr_, app.ProductName,
                                              app.Path, app.EXEName, appIcon_);
      if (!ok) {
        state_ = lsFailed;
        return;
      }
      c_.CurrentProfile_ = chosen;
    } else {
      c_.CurrentProfile_ = profiles->Profile(Variant(int32_t{1}));
    }
  } else {
    if (!profiles->Exists("Default")) {
      profiles->AddProfile("Default");
      profilesChanged_ = true;
    }
    c_.CurrentProfile_ = profiles->Profile(Variant(std::string("Default")));
  }
  state_ = lsFinish;
  // A collection made up after the reply carried none must not replace the stored one.
  if (profilesChanged_ && !profilesMadeUp_) c_.UpdateProfilesEx(interactive_, &address_, &port_, &timeOut_);
}

void SessLoginRoad::Finish() {
  if (c_.KGSClient) {
    try {
      c_.KGSClient->Disconnect();
    } catch (const Error&) {
    }
  }
  c_.KGSClient = nullptr;
  if (interactive_) HideWait();
  c_.AppServerPort_ = Number(Value(*login_, "Port"));
  c_.AppServerAddress_ = address_.empty() ? c_.mConfig->Property("Address") : address_;
  c_.UseASServerForLogin_ = useAS_;
  c_.AppServerTimeOut_ = timeOut_;
  result_ = true;
  done_ = true;
  c_.LoginState_ = qoraslsSystemLogin;
}

void SessLoginRoad::Failed() {
  c_.DropSession();
  result_ = false;
  done_ = true;
}

}  // namespace qor
