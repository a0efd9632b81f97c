#pragma once
// StandInBusLoginServer: the login server as the session server meets it on the message bus.
// It subscribes to the message type "KGS" and answers what a session server sends there:
//   "RequestASRegistration"   -> "ASRegistrationResponse" with the TransID it came with and a
//                                SessionInfo of the user that logged in under the SessionID,
//                                or an ErrorResponse (7740 "KGSError-140") for a SessionID no
//                                login gave out
//   "ASLoginRequest"          -> "ASLoginResponse": a new "SessionID" and the SessionInfo of
//                                the user; 7721 "KGSError-132" for an empty LoginID
//   "ASValidateClientRequest" -> "ASValidateClientResponse", "ErrorNumber" 0,
//                                "InterfaceAvailable" "True"
//   "ASPasswordChangeRequest" -> "ASPasswordChangeResponse", "ErrorNumber" 0
// Answers go to the sender's ReturnMsgType and ReturnSubType, each published at once, the
// broker's confirmations taken as they come by a timer of the loop (never waited for, so a
// slow link to the broker does not hold up the next requests). Every message it receives
// (broadcasts included) is kept in Received. A session server's "ASBroadcastInfo" with
// InfoState "E" ends the sessions it lists; at most MaxSessions are known, the oldest
// forgotten first (a login server
// that missed the end of a session must not keep it for ever).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Queue/SendBatch.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor {
class QorMessage;
class QorSubSystemClient;
}  // namespace qor

namespace qor::host {

class StandInBusLoginServer {
 public:
  // Connects a bus client of its own as "KGS" in the enterprise and starts receiving.
  explicit StandInBusLoginServer(const std::string& enterpriseID = {});
  ~StandInBusLoginServer();
  StandInBusLoginServer(const StandInBusLoginServer&) = delete;
  StandInBusLoginServer& operator=(const StandInBusLoginServer&) = delete;

  // The bus client (for sending a message of the test's own, such as "ASLogoutUser").
  QorSubSystemClient& Bus() { return *bus_; }
  // Sends msg of the schema "KGSSchemas" to a session server's direct address.
  void SendTo(QorMessage& msg, const std::string& returnMsgType, const std::string& returnSubType);
  // The messages received, in order (the root element's name and the message).
  struct Received {
    std::string Name;
    std::shared_ptr<QorMessage> Msg;
  };
  const std::vector<Received>& Messages() const { return received_; }
  void ClearMessages() { received_.clear(); }
  // How many of the received messages have the root element name.
  int32_t CountOf(const std::string& name) const;
  // The last received message with that root element name (nullptr for none).
  std::shared_ptr<QorMessage> Last(const std::string& name) const;
  // Gives out this SessionID for the next login (instead of a numbered one).
  void SetNextSessionID(std::string sessionID) { nextSessionId_ = std::move(sessionID); }
  // Knows sessionID as a login of loginID (as if it had logged in here).
  void AddSession(const std::string& sessionID, const std::string& loginID);
  // Whether it knows sessionID, and how many sessions it knows.
  bool HasSession(const std::string& sessionID) const { return sessions_.count(sessionID) != 0; }
  size_t SessionCount() const { return sessions_.size(); }
  // The most sessions it knows (100,000 at first); a lower bound forgets the oldest at once.
  size_t MaxSessions() const { return maxSessions_; }
  void SetMaxSessions(size_t max);
  // Whether received messages are kept (a load test turns it off).
  void SetKeepMessages(bool keep) { keep_ = keep; }
  // Called with "request" and "<ReturnSubType>|<TransID>" for each request taken off the bus,
  // and with "answered" once the broker confirmed its answer (the network test's BusTrace).
  void SetTrace(std::function<void(const std::string& kind, const std::string& id)> trace) { trace_ = std::move(trace); }
  // Answers the broker confirmed, and answers it did not (with "unanswered", the id and the
  // error's text to the trace).
  int64_t Answered() const { return answered_; }
  int64_t Unanswered() const { return unanswered_; }

 private:
  void OnMessage(std::shared_ptr<QorMessage>& msg, bool& remove);
  void EndSessions(QorMessage& broadcast);
  void PollAnswers();
  void Unanswered(const std::string& traceId, const std::string& why);

  std::shared_ptr<QorSubSystemClient> bus_;
  std::vector<Received> received_;
  std::map<std::string, std::string> sessions_;  // SessionID -> LoginID
  std::deque<std::string> sessionOrder_;         // as they came, for the bound
  size_t maxSessions_ = 100000;
  queue::SendBatch answers_;
  struct Answer {
    std::string traceId;
    std::shared_ptr<queue::PendingSend> pending;
  };
  std::vector<Answer> unconfirmed_;
  EventLoop& loop_;
  EventLoop::TimerId commitTimer_ = 0;
  std::string nextSessionId_;
  int32_t counter_ = 0;
  bool keep_ = true;
  int64_t answered_ = 0;
  int64_t unanswered_ = 0;
  std::function<void(const std::string&, const std::string&)> trace_;
};

}  // namespace qor::host
