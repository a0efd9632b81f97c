#include "Host/HostLib/StandIns/StandInBusLoginServer.h"

#include <algorithm>

#include "Framework/QorXMLBusClient/QorBusEnums.h"
#include "Framework/QorXMLBusClient/QorSubSystemClient.h"
#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Framework/QorXMLMessage/QorMsgElementInfo.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::host {

namespace {

constexpr const char* kSchema = "KGSSchemas.xml";

std::string Text(QorMessage& msg, const std::string& name) {
  const auto root = msg.RootElement();
  return root->Exists(name) ? root->ChildElements(Variant(name))->TextValue() : std::string();
}

// Sets the child along a path of names ("a/b"), making each step.
void Set(QorMsgElement& element, const std::string& path, const std::string& value) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) {
    element.ChildElements(Variant(path))->SetValue(Variant(value));
    return;
  }
  Set(*element.ChildElements(Variant(path.substr(0, slash))), path.substr(slash + 1), value);
}

void FillSessionInfo(QorMsgElement& info, const std::string& loginId, const std::string& sessionId) {
  Set(info, "LoginID", loginId);
  Set(info, "UserUID", "20017");
  Set(info, "Language", "EN");
  Set(info, "FirstName", "Kai");
  Set(info, "LastName", "Brandt");
  Set(info, "TZ", "CET");
  Set(info, "DST", "1");
  Set(info, "BUID", "PV");
  Set(info, "BUIDUnionList", "PV|NO");
  Set(info, "PrivilegeList", "FMP|MCA");
  if (!sessionId.empty()) Set(info, "SessionID", sessionId);
}

}  // namespace

StandInBusLoginServer::StandInBusLoginServer(const std::string& enterpriseID)
    : bus_(std::make_shared<QorSubSystemClient>()), loop_(EventLoop::Current()) {
  commitTimer_ = loop_.CreateTimer(5, [this] { PollAnswers(); });
  bus_->Connect("KGS", enterpriseID, "", "", true);
  bus_->SubscribeMessage("KGS", Notification);
  bus_->ReceivedMsg.Connect([this](std::shared_ptr<QorMessage>& m, bool& r) { OnMessage(m, r); });
  bus_->StartReceive();
}

StandInBusLoginServer::~StandInBusLoginServer() {
  answers_.Commit();  // bounded: what is still on its way is settled before the bus goes
  PollAnswers();
  loop_.DestroyTimer(commitTimer_);
  try {
    bus_->Disconnect();
  } catch (const Error&) {
  }
}

void StandInBusLoginServer::SendTo(QorMessage& msg, const std::string& returnMsgType, const std::string& returnSubType) {
  msg.SetMsgType(returnMsgType);
  msg.SetSubType(returnSubType);
  bus_->Send(msg, MustDeliver);
}

void StandInBusLoginServer::AddSession(const std::string& sessionID, const std::string& loginID) {
  if (sessions_.insert_or_assign(sessionID, loginID).second) sessionOrder_.push_back(sessionID);
  SetMaxSessions(maxSessions_);
}

void StandInBusLoginServer::SetMaxSessions(size_t max) {
  maxSessions_ = std::max<size_t>(max, 1);
  while (sessionOrder_.size() > maxSessions_) {
    sessions_.erase(sessionOrder_.front());
    sessionOrder_.pop_front();
  }
  // Ended sessions stay listed until the bound passes them: drop them when they are most.
  if (sessionOrder_.size() > 2 * sessions_.size() + 64) {
    std::deque<std::string> live;
    for (std::string& id : sessionOrder_)
      if (sessions_.count(id)) live.push_back(std::move(id));
    sessionOrder_.swap(live);
  }
}

void StandInBusLoginServer::EndSessions(QorMessage& broadcast) {
  const auto root = broadcast.RootElement();
  if (!root->Exists("InfoState") || root->ChildElements(Variant("InfoState"))->TextValue() != "E") return;
  if (!root->Exists("ApplicationInfos")) return;
  for (const auto& info : root->ChildElements(Variant("ApplicationInfos"))->NewEnum()) {
    if (!info->Exists("Sessions")) continue;
    for (const auto& session : info->ChildElements(Variant("Sessions"))->NewEnum())
      if (session->Exists("SessionID")) sessions_.erase(session->ChildElements(Variant("SessionID"))->TextValue());
  }
}

int32_t StandInBusLoginServer::CountOf(const std::string& name) const {
  int32_t n = 0;
  for (const Received& r : received_) n += r.Name == name;
  return n;
}

std::shared_ptr<QorMessage> StandInBusLoginServer::Last(const std::string& name) const {
  for (auto it = received_.rbegin(); it != received_.rend(); ++it)
    if (it->Name == name) return it->Msg;
  return nullptr;
}

void StandInBusLoginServer::OnMessage(std::shared_ptr<QorMessage>& msg, bool& remove) {
  remove = true;
  if (!msg) return;
  const std::string name = msg->RootElement()->Info()->Name();
  if (keep_) received_.push_back({name, msg});
  QorMessage answer;
  const std::string transId = Text(*msg, "TransID");
  const std::string traceId = Text(*msg, "ReturnSubType") + "|" + transId;
  if (trace_ && !transId.empty()) trace_("request", traceId);
  if (name == "RequestASRegistration") {
    answer.InitMessage(kSchema, "ASRegistrationResponse");
    const std::string sessionId = Text(*msg, "SessionID");
    const auto known = sessions_.find(sessionId);
    if (known == sessions_.end()) {
      Set(*answer.RootElement(), "ErrorResponse/ErrorCode", "7740");
      Set(*answer.RootElement(), "ErrorResponse/ErrorDescription", "KGSError-140");
    } else {
      FillSessionInfo(*answer.RootElement()->ChildElements(Variant("SessionInfo")), known->second, {});
    }
  } else if (name == "ASLoginRequest") {
    answer.InitMessage(kSchema, "ASLoginResponse");
    const std::string loginId = Text(*msg, "LoginID");
    if (loginId.empty()) {
      Set(*answer.RootElement(), "ErrorNumber", "7721");
      Set(*answer.RootElement(), "ErrorDesc", "KGSError-132");
    } else {
      std::string sessionId = nextSessionId_.empty() ? "S" + std::to_string(++counter_) : nextSessionId_;
      nextSessionId_.clear();
      AddSession(sessionId, loginId);
      Set(*answer.RootElement(), "ErrorNumber", "0");
      Set(*answer.RootElement(), "SessionID", sessionId);
      FillSessionInfo(*answer.RootElement()->ChildElements(Variant("SessionInfo")), loginId, sessionId);
    }
  } else if (name == "ASValidateClientRequest") {
    answer.InitMessage(kSchema, "ASValidateClientResponse");
    Set(*answer.RootElement(), "ErrorNumber", "0");
    Set(*answer.RootElement(), "InterfaceAvailable", "True");
  } else if (name == "ASPasswordChangeRequest") {
    answer.InitMessage(kSchema, "ASPasswordChangeResponse");
    Set(*answer.RootElement(), "ErrorNumber", "0");
  } else {
    if (name == "ASBroadcastInfo") EndSessions(*msg);
    return;
  }
  answer.SetVersion("1");
  Set(*answer.RootElement(), "TransID", transId);
  std::shared_ptr<queue::PendingSend> pending;
  try {
    queue::SendBatch::Joiner join(answers_);
    SendTo(answer, Text(*msg, "ReturnMsgType"), Text(*msg, "ReturnSubType"));
    pending = join.Sent();
  } catch (const Error& e) {
    // The request is taken off all the same (its asker times out or is refused meanwhile);
    // the failure is told, not swallowed by the bus client's handler.
    Unanswered(traceId, e.Description());
    return;
  }
  if (!pending) {  // sent and confirmed on its own
    ++answered_;
    if (trace_) trace_("answered", traceId);
    return;
  }
  unconfirmed_.push_back({traceId, pending});
  if (pending->state != queue::PendingSend::State::Waiting) return PollAnswers();  // a queue that commits on Send
  loop_.SetTimerEnabled(commitTimer_, true);
}

void StandInBusLoginServer::PollAnswers() {
  answers_.Poll();
  const std::vector<Answer> settled = queue::TakeSettled(unconfirmed_);
  if (unconfirmed_.empty()) loop_.SetTimerEnabled(commitTimer_, false);
  for (const Answer& a : settled) {
    if (a.pending->state == queue::PendingSend::State::Sent) {
      ++answered_;
      if (trace_) trace_("answered", a.traceId);
    } else {
      Unanswered(a.traceId, a.pending->why);
    }
  }
}

void StandInBusLoginServer::Unanswered(const std::string& traceId, const std::string& why) {
  ++unanswered_;
  if (trace_) trace_("unanswered", traceId + " " + why);
}

}  // namespace qor::host
