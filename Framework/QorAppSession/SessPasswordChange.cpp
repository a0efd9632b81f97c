#include "Framework/QorAppSession/SessPasswordChange.h"

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtConstants.h"
#include "Framework/QorAppSession/QorAppSessClient.h"
#include "Framework/QorAppSession/QorAppSessionInfo.h"
#include "Framework/QorAppSession/SessLoginRoad.h"
#include "Framework/QorAppSession/SessProfileUpdates.h"
#include "Framework/QorAppSession/frmPassword.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Platform/Runtime/Conversions.h"

namespace qor {

using namespace modASMsg;

bool QorAppSessClient::ChangePassword(const std::string&, const gfx::Picture& AppIcon) {
  return SessPasswordChange(*this, AppIcon).Run();
}

bool SessPasswordChange::Run() {
  SessProfileUpdates::BusyMark busy(c_);
  try {
    if (!c_.APClient || !c_.APClient->IsConnected()) {
      ShowError(425);
      return false;
    }
    while (state_ != lsFinish && state_ != lsFailed) {
      if (state_ == lsChangePassword)
        AskPasswords();
      else
        AttemptConnectKGS();
    }
    if (state_ == lsFinish) {
      ShowInfo(415);
      result_ = true;
    }
    c_.KGSClient = std::make_shared<QorAppProtClient>(c_.loop_);
  } catch (const Error& e) {
    HideWait();
    ShowError(414, {Variant(e.Description())});
    result_ = false;
  }
  return result_;
}

void SessPasswordChange::AskPasswords() {
  state_ = frmPassword::GetPassword(oldPassword_, newPassword_, icon_) ? lsAttemptConnectKGS : lsFailed;
}

void SessPasswordChange::AttemptConnectKGS() {
  if (!c_.EnsureLoginServerSettings(false)) {
    state_ = lsFailed;
    return;
  }
  ShowWait(300);
  c_.KGSClient = std::make_shared<QorAppProtClient>(c_.loop_);
  c_.KGSClient->SetDataReturn(qorapdrString);
  c_.KGSClient->SetCompression(qorapctConfigNone);
  c_.KGSClient->SetEncryption(qorapetConfigNone);
  // No default time-out here: a missing "TimeOut" connects with 0.
  const LoginServerSettings server = c_.mConfig->ReadLoginServer();
  address_ = server.Address;
  port_ = server.Port;
  const int32_t timeOut = server.TimeOut;
  try {
    c_.KGSClient->Connect(address_, port_, "", timeOut);
  } catch (const Error&) {
  }
  if (!c_.KGSClient->IsConnected()) {
    HideWait();
    state_ = AskYesNo(411) ? lsAttemptConnectKGS : lsFailed;
    return;
  }
  Exchange();
  HideWait();
}

void SessPasswordChange::Exchange() {
  if (!SessLoginRoad::PasswordMayGo(c_, address_, port_)) {
    HideWait();
    ShowError(1023);
    state_ = lsFailed;
    return;
  }
  const QorAppSessionInfo& info = *c_.SessionInfo_;
  auto request = MakeRequest("ASPasswordChangeRequest", {{"AppID", info.AppID()},
                                                         {"LoginID", info.LoginID()},
                                                         {"SessionID", info.SessionID()},
                                                         {"OldPassword", oldPassword_},
                                                         {"NewPassword", newPassword_}});
  const modASMsg::Exchange x = ExchangeRequest(*c_.KGSClient, *request, "ASPasswordChangeResponse", c_.loop_);
  if (!x.received) {
    HideWait();
    state_ = AskYesNo(412) ? lsChangePassword : lsFailed;
    return;
  }
  std::string why;
  if (x.reply) {
    const auto values = x.reply->Values();
    if (CLng(Val(values->Value("ErrorNumber"))) == 0) {
      state_ = lsFinish;
      return;
    }
    why = TranslateLoginServerError(values->Value("ErrorDesc"), values->Value("ErrorParam"));
  } else {
    why = MessageText(x.kind == woMessage ? 501 : 500);
  }
  HideWait();
  state_ = AskYesNo(413, {Variant(why)}) ? lsChangePassword : lsFailed;
}

}  // namespace qor
