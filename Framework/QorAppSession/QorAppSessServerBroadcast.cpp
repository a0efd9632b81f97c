// QorAppSessServer's announcements on the bus: the "ASBroadcastInfo" it keeps (the server's
// address, interface versions and client installer), sent with its sessions at start, on the
// timer, on a "RequestBroadcastAS" and as sessions come and go, and the subscription to those
// requests.
#include "Framework/QorAppSession/QorAppSessServer.h"

#include <filesystem>
#include <system_error>

#include "Framework/QorAppSession/VersionInfo.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorXMLBusClient/QorBusEnums.h"
#include "Framework/QorXMLBusClient/QorSubSystemClient.h"
#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor {

std::string QorAppSessServer::ClientInstallPath() const {
  if (!appObj_) return {};
  const std::string folder = appObj_->Path + "/Install";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(folder + "/" + installExeFile_, ec)) return {};
  try {
    return modASMsg::ShareInstallFolder(folder, "ClientInstall_" + appId_) + installExeFile_;
  } catch (const Error&) {
    // A folder that cannot be shared is not offered.
    return {};
  }
}

// The installer's file version through the host's reader when one is set, otherwise from the
// version block stamped beside the installer in the shared folder (the network path names the
// same file, but this machine reads it locally); a file without one fails as the reader does.
std::string QorAppSessServer::ReadClientVersion(const std::string& path) const {
  if (versionReader_) return versionReader_(path);
  VersionInfo version;
  version.Initialize(appObj_->Path + "/Install/" + installExeFile_);
  return version.FileVersion(1);
}

void QorAppSessServer::BuildBroadcastInfo() {
  auto msg = std::make_shared<QorMessage>();
  msg->InitMessage(kSchema, "ASBroadcastInfo");
  msg->SetMsgType(kMsgType);
  const std::shared_ptr<QorMsgElement> root = msg->RootElement();
  const std::shared_ptr<QorMsgElement> requestInfo = root->ChildElements(Variant("ASRequestInfo"));
  requestInfo->ChildElements(Variant("ReturnMsgType"))->SetValue(Variant(bus_->SubDirectMsgType()));
  requestInfo->ChildElements(Variant("ReturnSubType"))->SetValue(Variant(bus_->SubDirectSubType()));
  const std::shared_ptr<QorMsgElement> info = root->ChildElements(Variant("ApplicationInfos"))->AddChild("ApplicationInfo");
  info->ChildElements(Variant("AppID"))->SetValue(Variant(appId_));
  info->ChildElements(Variant("Port"))->SetValue(Variant(listener_->CurrentPort()));
  info->ChildElements(Variant("Address"))->SetValue(Variant(listener_->CurrentAddress()));
  info->ChildElements(Variant("BroadcastInterval"))->SetValue(Variant(infoInterval_));
  const std::string path = ClientInstallPath();
  if (!path.empty()) {
    info->ChildElements(Variant("ClientPath"))->SetValue(Variant(path));
    if (UCase(path).find(".MSI") == std::string::npos)
      info->ChildElements(Variant("ClientVersion"))->SetValue(Variant(ReadClientVersion(path)));
  }
  const std::shared_ptr<QorMsgElement> versions = info->ChildElements(Variant("InterfaceVersions"));
  for (const std::string& v : interfaceVersions_) versions->AddChild("")->SetValue(Variant(v));
  broadcast_ = msg;
}

void QorAppSessServer::StartBroadcasting() {
  BuildBroadcastInfo();
  BroadcastSessions();
  infoTimer_.SetEnabled(true);
}

void QorAppSessServer::StopBroadcasting() {
  infoTimer_.SetEnabled(false);
  SendBroadcast("D", {});
}

void QorAppSessServer::BroadcastSessions(bool confirmNow) {
  std::vector<std::string> ids;
  for (const SessionRef& session : sessionsByClient_) ids.push_back(session->SessionID());
  SendBroadcast("C", ids, confirmNow);
}

void QorAppSessServer::BroadcastEndedSession(const std::string& sessionId) { SendBroadcast("E", {sessionId}); }

void QorAppSessServer::SendBroadcast(const std::string& infoState, const std::vector<std::string>& sessionIds,
                                     bool confirmNow) {
  if (!broadcast_ || !bus_) return;
  // Each sending fills a copy, so the kept message never holds Sessions (and elements added
  // and taken out again do not pile up in its document).
  const std::shared_ptr<QorMessage> msg = broadcast_->CloneMessage();
  if (infoState != "D" && !sessionIds.empty()) {
    const std::shared_ptr<QorMsgElement> sessions = msg->RootElement()
                                                        ->ChildElements(Variant("ApplicationInfos"))
                                                        ->ChildElements(Variant("ApplicationInfo"))
                                                        ->ChildElements(Variant("Sessions"));
    for (const std::string& id : sessionIds) sessions->AddChild("")->ChildElements(Variant("SessionID"))->SetValue(Variant(id));
  }
  msg->RootElement()->ChildElements(Variant("InfoState"))->SetValue(Variant(infoState));
  if (!confirmNow) {
    // An announcement the broker did not confirm is told as an error; the next one (the
    // timer's at the latest) says it all again.
    return SendOnBusBatched(msg, NeedNotDeliver, [](const std::string&) {});
  }
  bus_->Send(*msg, NeedNotDeliver);
  Events.XMLBusSend.Raise(*msg);
}

// Each step may fail on its own (the bus may not be receiving or subscribed); the rest run.
void QorAppSessServer::SubscribeBroadcastRequests() {
  TryStep([&] { wasReceiving_ = bus_->IsReceiving(); });
  TryStep([&] { bus_->StopReceive(); });
  TryStep([&] { bus_->UnsubscribeMessage("AS", "Broadcast"); });
  TryStep([&] { bus_->SubscribeMessage("AS", Notification, "Broadcast"); });
  TryStep([&] { bus_->StartReceive(); });
}

void QorAppSessServer::UnsubscribeBroadcastRequests() {
  TryStep([&] { bus_->StopReceive(); });
  TryStep([&] { bus_->UnsubscribeMessage("AS", "Broadcast"); });
  if (wasReceiving_) TryStep([&] { bus_->StartReceive(); });
}

}  // namespace qor
