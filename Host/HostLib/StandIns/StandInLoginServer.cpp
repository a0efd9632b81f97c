#include "Host/HostLib/StandIns/StandInLoginServer.h"

#include <memory>

#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Framework/QorWebData/QorWebValues.h"

namespace qor::host {

namespace {

constexpr const char* kTranslationTable =
    "<WebTable><Name>TranslationTable</Name><Head>PhraseCode,PhraseText</Head><Rows>"
    "<Row>frmSelect-WorkDate,Work Date</Row><Row>Depot-Short,DPT</Row></Rows></WebTable>";

constexpr const char* kProfiles =
    "<WebProfiles>"
    "<WebProfile><ProfileID>Default</ProfileID><WebData><WebTable><Name>SVConfig</Name>"
    "<Head>UnaRatio,ZoomLevel</Head><Rows><Row>25,3</Row></Rows></WebTable></WebData></WebProfile>"
    "<WebProfile><ProfileID>Map view</ProfileID><WebData><WebTable><Name>SVConfig</Name>"
    "<Head>UnaRatio,ZoomLevel</Head><Rows><Row>20,4</Row></Rows></WebTable></WebData></WebProfile>"
    "</WebProfiles>";

QorWebMessage NewReply(const std::string& name, const std::string& version = "1") {
  QorWebMessage m;
  m.SetName(name);
  m.SetVersion(version);
  return m;
}

void Set(QorWebMessage& m, const std::string& name, const std::string& value) { m.Values()->SetValue(name, value); }

StandInReply Failure(const std::string& name, int32_t number, const std::string& desc) {
  QorWebMessage m = NewReply(name);
  Set(m, "ErrorNumber", std::to_string(number));
  Set(m, "ErrorDesc", desc);
  Set(m, "ErrorParam", "");
  return StandInReply::Text(m.XML());
}

}  // namespace

StandInLoginServer::StandInLoginServer() { users_["kbrandt"] = User{"secret", false, 0, 20017, kProfiles}; }

void StandInLoginServer::SetUser(const std::string& loginID, User user) {
  std::lock_guard lock(mutex_);
  users_[loginID] = std::move(user);
}

StandInLoginServer::User StandInLoginServer::GetUser(const std::string& loginID) const {
  std::lock_guard lock(mutex_);
  auto u = users_.find(loginID);
  return u == users_.end() ? User{} : u->second;
}

void StandInLoginServer::SetValidationVersion(std::string version) {
  std::lock_guard lock(mutex_);
  version_ = std::move(version);
}

void StandInLoginServer::SetClientAvailable(bool available) {
  std::lock_guard lock(mutex_);
  clientAvailable_ = available;
}

void StandInLoginServer::SetInterfaceAvailable(bool available) {
  std::lock_guard lock(mutex_);
  interfaceAvailable_ = available;
}

void StandInLoginServer::SetAppServerPort(int32_t port) {
  std::lock_guard lock(mutex_);
  appServerPort_ = port;
}

void StandInLoginServer::SetInstaller(std::string bytes, std::string signature) {
  std::lock_guard lock(mutex_);
  installer_ = std::move(bytes);
  signature_ = std::move(signature);
}

StandInReply StandInLoginServer::Answer(const StandInRequest& request, const QorWebMessage& message) {
  if (request.Name == "ASValidateClientRequest") {
    QorWebMessage m = NewReply("ASValidateClientResponse", version_);
    Set(m, "ErrorNumber", "0");
    Set(m, "ErrorDesc", "");
    Set(m, "ErrorParam", "");
    Set(m, "ClientAvailable", clientAvailable_ ? "True" : "False");
    Set(m, "InterfaceAvailable", interfaceAvailable_ ? "True" : "False");
    return StandInReply::Text(m.XML());
  }
  if (request.Name == "ASLoginRequest") return Login(request);
  if (request.Name == "ASPasswordChangeRequest") return ChangePassword(request);
  if (request.Name == "ASProfilesUpdate") {
    UpdateProfiles(request, message);
    return StandInReply::Nothing();
  }
  if (request.Name == "ASDownloadClientRequest") {
    if (installer_.empty()) return Failure("ASDownloadClientResponse", 1, "No client is available");
    StandInReply r;
    r.Sent.push_back({true, installer_, {}});
    r.Sent.push_back({true, signature_, "Signature"});
    return r;
  }
  return Failure(request.Name.empty() ? "Error" : request.Name, 1, "Unknown request");
}

StandInReply StandInLoginServer::Login(const StandInRequest& request) {
  auto u = users_.find(request.Value("LoginID"));
  if (u == users_.end() || u->second.Password != request.Value("Password"))
    return Failure("ASLoginResponse", 7721, "KGSError-132");
  User& user = u->second;
  const std::string newPassword = request.Value("NewPassword");
  if (!newPassword.empty()) {
    if (newPassword == user.Password) return Failure("ASLoginResponse", 7730, "KGSError-130");
    user.Password = newPassword;
    user.MustChange = false;
  }
  if (user.MustChange) return Failure("ASLoginResponse", 7722, "KGSError-133");

  const std::string sessionID = "S-" + std::to_string(nextSession_++);
  sessions_[sessionID] = u->first;
  QorWebMessage m = NewReply("ASLoginResponse");
  Set(m, "ErrorNumber", "0");
  Set(m, "ErrorDesc", "");
  Set(m, "ErrorParam", "");
  Set(m, "DaysToExpirePassword", std::to_string(user.DaysToExpire));
  Set(m, "SessionID", sessionID);
  Set(m, "Port", std::to_string(appServerPort_));
  auto table = std::make_shared<QorWebTable>();
  table->LoadXMLString(kTranslationTable);
  Variant t(table);
  m.InsertChild(t);
  auto info = std::make_shared<QorWebMessage>();
  info->SetName("SessionInfo");
  info->SetVersion("1");
  Set(*info, "LoginID", u->first);
  Set(*info, "UserUID", std::to_string(user.UserUID));
  Set(*info, "Language", "EN");
  Variant i(info);
  m.InsertChild(i);
  if (!user.ProfilesXML.empty()) {
    auto profiles = std::make_shared<QorWebProfiles>();
    profiles->LoadXMLString(user.ProfilesXML);
    Variant p(profiles);
    m.InsertChild(p);
  }
  return StandInReply::Text(m.XML());
}

StandInReply StandInLoginServer::ChangePassword(const StandInRequest& request) {
  auto s = sessions_.find(request.Value("SessionID"));
  auto u = users_.find(request.Value("LoginID"));
  if (s == sessions_.end() || u == users_.end() || s->second != u->first ||
      u->second.Password != request.Value("OldPassword"))
    return Failure("ASPasswordChangeResponse", 7721, "KGSError-132");
  if (request.Value("NewPassword") == u->second.Password) return Failure("ASPasswordChangeResponse", 7730, "KGSError-130");
  u->second.Password = request.Value("NewPassword");
  u->second.MustChange = false;
  QorWebMessage m = NewReply("ASPasswordChangeResponse");
  Set(m, "ErrorNumber", "0");
  Set(m, "ErrorDesc", "");
  Set(m, "ErrorParam", "");
  return StandInReply::Text(m.XML());
}

void StandInLoginServer::UpdateProfiles(const StandInRequest& request, const QorWebMessage& message) {
  auto u = users_.find(request.Value("LoginID"));
  if (u == users_.end() || message.ChildCount(qorwmctProfiles) == 0) return;
  const Variant child = message.Children(1, qorwmctProfiles);
  if (auto p = child.AsObjectOf<QorWebProfiles>()) u->second.ProfilesXML = p->XML();
}

}  // namespace qor::host
