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
// Answers go to the sender's ReturnMsgType and ReturnSubType. Every message it receives
// (broadcasts included) is kept in Received.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
  void AddSession(const std::string& sessionID, const std::string& loginID) { sessions_[sessionID] = loginID; }
  // Whether received messages are kept (a load test turns it off).
  void SetKeepMessages(bool keep) { keep_ = keep; }
  // Called with "request" and "<ReturnSubType>|<TransID>" for each request taken off the bus,
  // and with "answered" once its answer's Send returned (the network test's BusTrace).
  void SetTrace(std::function<void(const std::string& kind, const std::string& id)> trace) { trace_ = std::move(trace); }
  // Answers whose Send returned, and answers whose Send raised (with "unanswered", the id and
  // the error's text to the trace).
  int64_t Answered() const { return answered_; }
  int64_t Unanswered() const { return unanswered_; }

 private:
  void OnMessage(std::shared_ptr<QorMessage>& msg, bool& remove);

  std::shared_ptr<QorSubSystemClient> bus_;
  std::vector<Received> received_;
  std::map<std::string, std::string> sessions_;  // SessionID -> LoginID
  std::string nextSessionId_;
  int32_t counter_ = 0;
  bool keep_ = true;
  int64_t answered_ = 0;
  int64_t unanswered_ = 0;
  std::function<void(const std::string&, const std::string&)> trace_;
};

}  // namespace qor::host
