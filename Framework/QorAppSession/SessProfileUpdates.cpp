#include "Framework/QorAppSession/SessProfileUpdates.h"

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppSession/QorAppSessClient.h"
#include "Framework/QorAppSession/QorAppSessionInfo.h"
#include "Framework/QorAppSession/frmProfiles.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Platform/Runtime/Conversions.h"

namespace qor {

using namespace modASMsg;

SessProfileUpdates::BusyMark::BusyMark(QorAppSessClient& client) : client_(client) { client_.mBusy = true; }
SessProfileUpdates::BusyMark::~BusyMark() { client_.mBusy = false; }

std::shared_ptr<QorWebMessage> SessProfileUpdates::UpdateMessage(const QorAppSessClient& client) {
  const QorAppSessionInfo& info = *client.SessionInfo_;
  auto message = MakeRequest("ASProfilesUpdate", {{"AppID", info.AppID()},
                                                  {"LoginID", info.LoginID()},
                                                  {"UserUID", std::to_string(info.UserUID())},
                                                  {"SessionID", info.SessionID()}});
  if (!client.mProfiles) Raise(err::ObjectVariableNotSet, kAppSessionSource);
  Variant profiles(client.mProfiles);
  message->InsertChild(profiles);
  return message;
}

bool QorAppSessClient::ChooseProfile(const QorAppInfo* AppObj, const gfx::Picture& AppIcon) {
  if (!AppObj) Raise(err::ObjectVariableNotSet, kAppSessionSource);
  return ChooseProfile2(AppObj->ProductName, AppObj->Path, AppObj->EXEName, AppIcon);
}

bool QorAppSessClient::ChooseProfile2(const std::string& AppName, const std::string& AppPath,
                                      const std::string& AppFile, const gfx::Picture& AppIcon) {
  return ChooseProfileInternal(AppName, AppPath, AppFile, AppIcon, true);
}

bool QorAppSessClient::ChooseProfileASP(const gfx::Picture& AppIcon) {
  return ChooseProfileInternal({}, {}, {}, AppIcon, false);
}

void QorAppSessClient::AddReplaceProfile(const std::shared_ptr<QorWebProfile>& ChangedProfile) {
  AddReplaceProfileInternal(ChangedProfile, true);
}

void QorAppSessClient::AddReplaceProfileASP(const std::shared_ptr<QorWebProfile>& ChangedProfile) {
  AddReplaceProfileInternal(ChangedProfile, false);
}

void QorAppSessClient::UpdateProfiles() { UpdateProfilesEx(true); }

bool QorAppSessClient::ChooseProfileInternal(const std::string& AppName, const std::string& AppPath,
                                             const std::string& AppFile, const gfx::Picture& AppIcon,
                                             bool Interactive) {
  if (!UseProfiles_) return false;
  SessProfileUpdates::BusyMark busy(*this);
  if (!APClient || !APClient->IsConnected()) {
    ShowError(410);
    return false;
  }
  if (!mProfiles) SetProfiles(std::make_shared<QorWebProfiles>());
  bool changed = false;
  const bool chosen = frmProfiles::GetProfile(*mProfiles, CurrentProfile_, changed, {}, AppName, AppPath, AppFile, AppIcon);
  if (changed) UpdateProfilesEx(Interactive);
  return chosen;
}

void QorAppSessClient::AddReplaceProfileInternal(const std::shared_ptr<QorWebProfile>& ChangedProfile,
                                                 bool Interactive) {
  if (!ChangedProfile || !mProfiles) Raise(err::ObjectVariableNotSet, kAppSessionSource);
  {
    SessProfileUpdates::BusyMark busy(*this);
    const std::string current = CurrentProfile_ ? CurrentProfile_->ProfileID() : std::string();
    if (mProfiles->Exists(ChangedProfile->ProfileID())) mProfiles->RemoveProfile(Variant(ChangedProfile->ProfileID()));
    auto inserted = mProfiles->InsertProfile(ChangedProfile);
    if (inserted->ProfileID() == current) CurrentProfile_ = inserted;
  }
  UpdateProfilesEx(Interactive);
}

void QorAppSessClient::UpdateProfilesEx(bool Interactive, std::string* Address, int32_t* Port, int32_t* TimeOut) {
  std::string address = Address ? *Address : std::string();
  int32_t port = Port ? *Port : 0;
  int32_t timeOut = TimeOut ? *TimeOut : 0;
  if (mConfig) {
    if (address.empty()) address = mConfig->Property("Address");
    if (port == 0) port = CLng(Val(mConfig->Property("Port")));
    // An empty or non-numeric "TimeOut" fails with the conversion's error.
    if (timeOut == 0) timeOut = CLng(Variant(mConfig->Property("TimeOut")));
    if (Address) *Address = address;
    if (Port) *Port = port;
    if (TimeOut) *TimeOut = timeOut;
  }
  if (address.empty() || port == 0 || timeOut == 0)
    RaiseSessionError(qoraserrLoginBadAddr, {Variant(address), Variant(port), Variant(timeOut)});
  for (;;) {
    if (Interactive) ShowWait(310);
    KGSClient = std::make_shared<QorAppProtClient>(loop_);
    std::string failure;
    bool connected = false;
    try {
      KGSClient->Connect(address, port, "", timeOut);
      connected = KGSClient->IsConnected();
    } catch (const Error& e) {
      failure = e.Description();
    }
    if (connected) {
      const auto message = SessProfileUpdates::UpdateMessage(*this);
      KGSClient->Send(Variant(message->XML()), "");
      KGSClient->Disconnect();
      if (Interactive) HideWait();
      return;
    }
    if (!Interactive) RaiseSessionError(qoraserrLoginNoConnect, {Variant(failure)});
    HideWait();
    if (!AskYesNo(411)) return;
  }
}

void QorAppSessClient::mProfiles_ProfileAdded(const std::shared_ptr<QorWebProfile>&) {
  if (!mBusy) UpdateProfiles();
}

void QorAppSessClient::mProfiles_ProfileRemoved(const std::shared_ptr<QorWebProfile>&) {
  if (!mBusy) UpdateProfiles();
}

}  // namespace qor
