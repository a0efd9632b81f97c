#include "Framework/QorAppSession/QorAppSessClient.h"

#include <cmath>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtConstants.h"
#include "Framework/QorAppSession/QorAppSessionInfo.h"
#include "Framework/QorAppSession/ResolveDomain.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/System/Locale.h"

namespace qor {

namespace {

// Runs a step whose failure is of no interest (a disconnect of a connection going away).
template <class F>
void IgnoringFailure(F&& step) {
  try {
    step();
  } catch (const Error&) {
  }
}

// A text or an object of class T: text is loaded into a new T.
template <class T>
std::shared_ptr<T> TextOrObject(const Variant& value) {
  if (value.IsString()) {
    auto object = std::make_shared<T>();
    object->LoadXMLString(value.AsString());
    return object;
  }
  if (!value.IsObject()) Raise(err::TypeMismatch);
  auto object = value.AsObjectOf<T>();
  if (!object) Raise(value.IsNothing() ? err::ObjectVariableNotSet : err::TypeMismatch);
  return object;
}

// "Port" and "TimeOut" as the login dialog reads them: the value's number, rounded.
int32_t RoundedNumber(const std::string& text) {
  try {
    return CLng(Val(text));
  } catch (const Error&) {
    return 0;
  }
}

}  // namespace

QorAppSessClient::QorAppSessClient(EventLoop& loop)
    : loop_(loop), SessionInfo_(std::make_shared<QorAppSessionInfo>()) {}

QorAppSessClient::~QorAppSessClient() { TerminateClient(); }

void QorAppSessClient::SetCurrentProfile(const std::shared_ptr<QorWebProfile>& profile) {
  if (!profile || !mProfiles || !mProfiles->Exists(profile->ProfileID())) return;
  CurrentProfile_ = profile;
}

SessConfig& QorAppSessClient::NewConfig(const std::string& AppID) {
  auto config = std::make_unique<SessConfig>();
  config->Initialize(AppID);
  mConfig = std::move(config);
  return *mConfig;
}

SessConfig& QorAppSessClient::RequireConfig() const {
  if (!mConfig) Raise(err::ObjectVariableNotSet);
  return *mConfig;
}

std::string QorAppSessClient::GetVersionText(const QorAppInfo* version, const std::string& defaultText) {
  if (!version) return defaultText;
  return std::to_string(version->Major) + "." + std::to_string(version->Minor) + "." +
         std::to_string(version->Revision);
}

void QorAppSessClient::Wait(float seconds) { modASMsg::Wait(seconds, loop_); }

std::string QorAppSessClient::IPAddressFromHostName(const std::string& HostName) const {
  return ResolveDomain().IPFromDomain(HostName);
}

void QorAppSessClient::OnGetAddressPort(std::string& Address, int32_t& Port, int32_t& TimeOut,
                                        bool& UseASServerForLogin) const {
  const SessConfig& config = RequireConfig();
  Address = config.Property("Address");
  Port = RoundedNumber(config.Property("Port"));
  TimeOut = RoundedNumber(config.Property("TimeOut"));
  UseASServerForLogin = SessConfig::ReadFlag(config.Property("UseASServerForLogin", "1"), true);
}

void QorAppSessClient::OnSaveAddressPort(const std::string& Address, int32_t Port, int32_t TimeOut,
                                         bool UseASServerForLogin) {
  RequireConfig().WriteLoginServer({Address, Port, TimeOut, UseASServerForLogin}, true);
}

void QorAppSessClient::SetSystemConnectState(const std::string& SystemAddress, int32_t SystemPort,
                                             int32_t SystemTimeOut) {
  if (!SessionInfo_ || !SessionInfo_->IsInitialized()) modASMsg::RaiseSessionError(qoraserrLoginSessionRequired);
  SessConfig& config = NewConfig(SessionInfo_->AppID());
  if (!SystemAddress.empty()) config.WriteLoginServer({SystemAddress, SystemPort, SystemTimeOut, true}, false);
}

void QorAppSessClient::SetSystemConnectState2(const std::string& SystemAddress, int32_t SystemPort,
                                              int32_t SystemTimeOut, bool UseASServerForLogin) {
  if (!SessionInfo_ || !SessionInfo_->IsInitialized()) modASMsg::RaiseSessionError(qoraserrLoginSessionRequired);
  SessConfig& config = NewConfig(SessionInfo_->AppID());
  if (!SystemAddress.empty())
    config.WriteLoginServer({SystemAddress, SystemPort, SystemTimeOut, UseASServerForLogin}, true);
}

void QorAppSessClient::SetProfiles(std::shared_ptr<QorWebProfiles> profiles) {
  profileAdded_ = {};
  profileRemoved_ = {};
  mProfiles = std::move(profiles);
  if (!mProfiles) return;
  profileAdded_ = mProfiles->ProfileAdded.Connect(
      [this](const std::shared_ptr<QorWebProfile>& p) { mProfiles_ProfileAdded(p); });
  profileRemoved_ = mProfiles->ProfileRemoved.Connect(
      [this](const std::shared_ptr<QorWebProfile>& p) { mProfiles_ProfileRemoved(p); });
}

void QorAppSessClient::SetSystemLoginState(const Variant& SessionMsg, const Variant& TranslationTable,
                                           const Variant& Profiles, const std::string& CurrentProfileName,
                                           const std::string& AppServerAddress, int32_t AppServerPort,
                                           int32_t AppServerTimeOut) {
  auto message = TextOrObject<QorWebMessage>(SessionMsg);
  auto profiles = TextOrObject<QorWebProfiles>(Profiles);
  TranslationTable_ = TextOrObject<QorWebTable>(TranslationTable);
  SessionInfo_ = std::make_shared<QorAppSessionInfo>();
  SessionInfo_->InitSession(message);
  SetProfiles(profiles);
  CurrentProfile_ = nullptr;
  if (!CurrentProfileName.empty()) {
    if (mProfiles->Exists(CurrentProfileName)) CurrentProfile_ = mProfiles->Profile(Variant(CurrentProfileName));
  } else if (mProfiles->Count() > 0) {
    CurrentProfile_ = mProfiles->Profile(Variant(int32_t{1}));
  }
  NewConfig(SessionInfo_->AppID());
  AppServerAddress_ = AppServerAddress;
  AppServerPort_ = AppServerPort;
  AppServerTimeOut_ = AppServerTimeOut;
  if (AppServerTimeOut_ == 0) AppServerTimeOut_ = CLng(Variant(mConfig->Property("TimeOut")));
  if (!AppServerAddress_.empty() && AppServerPort_ != 0) LoginState_ = qoraslsSystemLogin;
}

bool QorAppSessClient::Login(const std::string& AppID, const std::string& InterfaceVersion, const QorAppInfo* AppObj,
                             const std::string& CommandStr, const gfx::Picture& AppIcon) {
  for (;;) {
    std::string loginID, password, address;
    int32_t port = 0, timeOut = 0;
    if (!SystemLogin(true, AppID, InterfaceVersion, {}, AppObj, CommandStr, AppIcon, loginID, password, address, port,
                     timeOut))
      return false;
    const bool registered = ServerLogin(true);
    if (LoginState_ != qoraslsNotLoggedIn) return registered;
  }
}

// --- connections -----------------------------------------------------------------------

void QorAppSessClient::NewAPClient() {
  DropAPClient();
  APClient = std::make_shared<QorAppProtClient>(loop_);
  apDisconnected_ = APClient->Events.Disconnected.Connect([this] { LoginState_ = qoraslsSystemLogin; });
}

void QorAppSessClient::DropAPClient() {
  apDisconnected_ = {};
  APClient = nullptr;
}

void QorAppSessClient::DropSession() {
  SessionInfo_ = std::make_shared<QorAppSessionInfo>();
  DropAPClient();
  KGSClient = nullptr;
  SetProfiles(nullptr);
  CurrentProfile_ = nullptr;
}

void QorAppSessClient::TerminateClient() {
  if (KGSClient) IgnoringFailure([&] { KGSClient->Disconnect(); });
  if (APClient) {
    // Our own disconnect is not the server going away: the state stays.
    apDisconnected_ = {};
    IgnoringFailure([&] { APClient->Disconnect(); });
  }
  KGSClient = nullptr;
  DropAPClient();
}

// --- registration with the application server ------------------------------------------

bool QorAppSessClient::ServerLogin(bool Interactive) {
  using namespace modASMsg;
  if (LoginState_ == qoraslsNotLoggedIn) RaiseSessionError(qoraserrLoginNoSystem);
  NewConfig(SessionInfo_->AppID());
  if (APClient && APClient->IsConnected()) {
    apDisconnected_ = {};
    IgnoringFailure([&] { APClient->Disconnect(); });
  }
  if (LoginState_ == qoraslsServerLogin) LoginState_ = qoraslsSystemLogin;

  bool result = false;
  int32_t reconnects = 0;
  QorAppSessRoadState state = lsAttemptConnectServer;
  mBusy = true;
  auto showWait = [&](int32_t captionId) {
    if (Interactive) ShowWait(captionId);
  };
  auto hideWait = [&] {
    if (Interactive) HideWait();
  };
  // A failed registration: prompt 408 with the reason, or error 1018 with it.
  auto registrationFailed = [&](const std::string& reason) {
    if (!Interactive) RaiseSessionError(qoraserrLoginRegisterFailed, {Variant(reason)});
    hideWait();
    state = AskYesNo(408, {Variant(reason)}) ? lsGetLoginInfo : lsFailed;
  };
  try {
    for (bool done = false; !done;) {
      switch (state) {
        case lsAttemptConnectServer: {
          showWait(306);
          KGSClient = std::make_shared<QorAppProtClient>(loop_);
          NewAPClient();
          APClient->SetDataReturn(qorapdrString);
          APClient->SetCompression(qorapctConfigNone);
          APClient->SetEncryption(qorapetConfigNone);
          bool made = false;
          try {
            APClient->Connect(AppServerAddress_, AppServerPort_, "", AppServerTimeOut_);
            made = APClient->IsConnected();
          } catch (const Error&) {
            made = false;
          }
          hideWait();
          if (made) {
            state = lsAttemptRegister;
          } else if (Interactive) {
            const int answer = AskYesNoCancel(402);
            state = answer == forms::vbYes ? lsAttemptConnectServer : answer == forms::vbNo ? lsGetLoginInfo : lsFailed;
          } else {
            RaiseSessionError(qoraserrLoginNoConnectAS);
          }
          break;
        }
        case lsAttemptRegister: {
          showWait(304);
          auto request = MakeRequest("ASRegisterRequest", {{"AppID", SessionInfo_->AppID()},
                                                           {"SessionID", SessionInfo_->SessionID()},
                                                           {"LocaleID", std::to_string(sys::GetUserDefaultLCID())}});
          int32_t failure = 0;
          std::string reply;
          Wait(0.25f);
          try {
            APClient->Send(Variant(request->XML()), "");
          } catch (const Error& e) {
            failure = e.Number();
          }
          Wait(0.25f);
          try {
            const Variant data = APClient->Receive();
            if (data.IsString()) reply = data.AsString();
          } catch (const Error& e) {
            failure = e.Number();
          }
          if (failure == err::SocketNotConnected && reconnects < 5) {
            ++reconnects;
            state = lsAttemptConnectServer;
            break;
          }
          if (failure != 0) {
            if (!Interactive) RaiseSessionError(qoraserrLoginNoRegister);
            hideWait();
            const int answer = AskYesNoCancel(404);
            if (answer == forms::vbYes) {
              state = APClient->IsConnected() ? lsAttemptRegister : lsGetLoginInfo;
            } else {
              IgnoringFailure([&] { APClient->Disconnect(); });
              state = answer == forms::vbNo ? lsGetLoginInfo : lsFailed;
            }
            break;
          }
          int32_t kind = woNone;
          const ObjectRef object = ParseWebObject(reply, kind);
          if (kind != woMessage) {
            IgnoringFailure([&] { APClient->Disconnect(); });
            registrationFailed(MessageText(500));
            break;
          }
          auto message = std::static_pointer_cast<QorWebMessage>(object);
          if (message->Name() != "ASRegisterResponse") {
            registrationFailed(MessageText(501));
            break;
          }
          if (Val(message->Values()->Value("ErrorNum")) == 0) {
            state = lsFinish;
          } else {
            registrationFailed(message->Values()->Value("ErrorDesc"));
          }
          break;
        }
        case lsFinish:
          IgnoringFailure([&] { KGSClient->Disconnect(); });
          hideWait();
          APClient->SetTimeOut(0);
          APClient->SetDataReturn(qoraprdAutomatic);
          SessionInfo_->SetClient(APClient);
          result = true;
          LoginState_ = qoraslsServerLogin;
          done = true;
          break;
        case lsGetLoginInfo:
          DropSession();
          LoginState_ = qoraslsNotLoggedIn;
          result = false;
          done = true;
          break;
        default:  // lsFailed
          DropAPClient();
          result = false;
          done = true;
          break;
      }
    }
  } catch (const Error& e) {
    DropAPClient();
    mBusy = false;
    hideWait();
    if (!Interactive) throw Error(e.Number(), e.Description(), kAppSessionSource);
    ShowError(409, {Variant(e.Description())});
    return false;
  }
  mBusy = false;
  return result;
}

}  // namespace qor
