#pragma once
// QorAppSessServer: the session server of an application server. Session clients connect over
// the application protocol and register; the server relays their login requests to the login
// server over the message bus (schema "KGSSchemas", message type "KGS") and routes the answers
// back by TransID, keeps one QorAppSessionInfo per registered client, and announces itself
// and its sessions on the bus ("ASBroadcastInfo"). Everything runs on the host's event loop.
//
// Calling order: create; Initialize; Listen; (events); StopListening; Terminate.
//
// Where it is stricter than a plain relay (docs/AppSession.md, "Session server"):
// - a registration is refused (answer "ASRegisterResponse" with qoraserrLoginRegisterFailed)
//   when its SessionID is empty or holds "|", when the SessionID is already held, or when the
//   connection already has a session or a registration waiting; nothing changes then;
// - "ASRegistrationResponse", "ASLogoutUser" and the relayed answers are obeyed only when the
//   queue's transport names TrustedSender as their sender;
// - a TransID is an identifier never issued twice in the server's life, not a connection ID
//   (a socket handle, which comes back): an answer reaches only the connection its request
//   came from, and one whose request is unknown or whose connection is gone is dropped and
//   counted (DroppedAnswers);
// - relayed requests are bounded per connection and the connections served in turn, and a
//   connection's failed logins slow its next requests (SessRequestRelay, RelayLimits);
// - every bus message the handler gets is taken off the queue; one it cannot handle with a
//   Log line;
// - a "LocaleID" or version that is no number does not stop a refusal: the locale counts as
//   1033 (English), the version as not 1;
// - "ASPasswordChangeRequest" and "ASProfilesUpdate" are relayed only from a connection with
//   a session, with the session's LoginID and SessionID written into them;
// - InfoInterval is checked before it is stored; session records never hold a password;
// - a bus that fails (its receiving queue reports it, or a send raises) is away until it
//   answers again (SessBusWatch, with a Log line each way): meanwhile logins, validations,
//   registrations and password changes are answered at once with qoraserrLoginNoLogin, and
//   a request whose send fails is answered so too, never left without an answer.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/QorAppProtocol/QorAppProtServer.h"
#include "Framework/QorAppSession/ErrorsByLocale.h"
#include "Framework/QorAppSession/QorAppInfo.h"
#include "Framework/QorAppSession/QorAppSessionInfos.h"
#include "Framework/QorAppSession/SessBusWatch.h"
#include "Framework/QorAppSession/SessRequestRelay.h"
#include "Platform/Queue/SendBatch.h"
#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/QorTimer.h"

namespace qor {

class QorMessage;
class QorStatistics;
class QorSubSystemClient;
class QorWebMessage;

class QorAppSessServer : public Object {
 public:
  using ClientRef = std::shared_ptr<QorAppProtClient>;
  using SessionRef = std::shared_ptr<QorAppSessionInfo>;

  // The schema of the login server's messages and their message type.
  static constexpr const char* kSchema = "KGSSchemas.xml";
  static constexpr const char* kMsgType = "KGS";

  explicit QorAppSessServer(EventLoop& loop = EventLoop::Current());
  ~QorAppSessServer() override;
  QorAppSessServer(const QorAppSessServer&) = delete;
  QorAppSessServer& operator=(const QorAppSessServer&) = delete;
  std::string TypeName() const override { return "QorAppSessServer"; }

  // Broadcast interval in seconds (120 at first); a write outside 1 to 2147483 raises 6
  // (overflow) or 5 and changes nothing.
  int32_t InfoInterval() const { return infoInterval_; }
  void SetInfoInterval(int32_t seconds);
  // Raises qoraserrNotInitialized before Initialize.
  QorAppProtServer& Listener();
  QorAppSessionInfos& Sessions() { return sessions_; }
  // AppObj is copied (its Path is the host program's folder; nullptr for none). Client and
  // Statistics are required for IsInitialized. InterfacesVersions: a text split on "|" when
  // it holds one, else on ","; or an array of texts; anything else raises
  // qoraserrInvalidInterfaces.
  void Initialize(const std::string& AppID, const QorAppInfo* AppObj, std::shared_ptr<QorSubSystemClient> Client,
                  std::shared_ptr<QorStatistics> Statistics, const Variant& InterfacesVersions);
  void Terminate();
  void Listen(int32_t ListenPort, const std::string& LocalAddress = {});
  void StopListening(bool DisconnectAll = false);
  // True for "RequestBroadcastAS", "ASRegistrationResponse" and "ASLogoutUser" of a schema
  // file whose name holds "KGSSCHEMAS" (any letter case).
  bool CheckMessage(const QorMessage* Msg) const;
  bool IsInitialized() const { return initialized_; }
  void setInstallExeFile(const std::string& InstallExeFile) { installExeFile_ = InstallExeFile; }
  const std::string& InstallExeFile() const { return installExeFile_; }
  const std::vector<std::string>& InterfaceVersionList() const { return interfaceVersions_; }

  // The bus sender (as the queue's transport vouches for it: the broker login, or the
  // operating-system user on the embedded queue) whose "ASRegistrationResponse" and
  // "ASLogoutUser" are obeyed; empty obeys none.
  const std::string& TrustedSender() const { return trustedSender_; }
  void SetTrustedSender(std::string sender) { trustedSender_ = std::move(sender); }
  // Reads the file version of an installer that is not an .msi for the broadcast's
  // ClientVersion in place of the version block stamped beside it. Its failure makes Listen
  // fail.
  void SetVersionReader(std::function<std::string(const std::string& path)> reader) { versionReader_ = std::move(reader); }
  // The broadcast message built by the last Listen (nullptr before).
  std::shared_ptr<QorMessage> BroadcastMessage() const { return broadcast_; }
  // Registrations sent to the login server and not answered yet.
  size_t PendingRegistrations() const { return pendingByTrans_.size(); }
  // The bounds on relayed requests (SessRequestRelay); SetRelayLimits raises 5 for one out of
  // range and changes nothing.
  const SessRelayLimits& RelayLimits() const { return relay_.Limits(); }
  void SetRelayLimits(const SessRelayLimits& limits) { relay_.SetLimits(limits); }
  // Relayed requests waiting for the login server's answer, and held back here.
  size_t RequestsInFlight() const { return relay_.InFlight(); }
  size_t RequestsWaiting() const { return relay_.Waiting(); }
  // Answers from the login server that reached no client: from another sender, for no request
  // of this server's, or for a connection that is gone.
  uint64_t DroppedAnswers() const { return droppedAnswers_; }
  // Whether the bus is away now (requests are refused meanwhile), and how often it went.
  bool BusAway() const { return busWatch_.IsAway(); }
  uint64_t BusAbsences() const { return busWatch_.Absences(); }
  // How often an away bus is asked whether it is back (SessBusWatch::ProbeIntervalMs).
  void SetBusProbeInterval(int64_t ms) { busWatch_.SetProbeInterval(ms); }
  // Requests answered with qoraserrLoginNoLogin because the bus was away or failed them.
  uint64_t RefusedForBus() const { return refusedForBus_; }

  struct EventSet {
    Event<const SessionRef&> Connected;
    Event<const SessionRef&, Variant&, int32_t, const std::string&> ReceivedData;
    Event<const SessionRef&> Disconnected;
    Event<int32_t, const std::string&> Error;
    Event<const SessionRef&, const ClientRef&, int32_t, const std::string&> SessionError;
    Event<QorMessage&> XMLBusSend;
    Event<QorMessage&, int32_t&, std::string&> XMLBusReceive;
    Event<> Count;
    // A line for the host's log: a bus message taken off unread, an answer dropped.
    Event<const std::string&> Log;
  } Events;

 private:
  struct Pending {
    std::weak_ptr<QorAppProtClient> client;
    std::string clientId;
    int32_t locale = 0;
  };

  void EnsureInitialized() const;
  void SetInterfaceVersions(const Variant& versions);
  SessionRef SessionForClient(const ClientRef& client) const;
  ClientRef ClientForSession(const std::string& sessionId) const;
  // The connection when the listener still holds it, open; nullptr otherwise.
  ClientRef LiveConnection(const std::shared_ptr<QorAppProtClient>& client) const;
  void AddSession(const SessionRef& session);
  void RemoveSession(const ClientRef& client);
  void ResetConnectionMaps();
  void DropPending(const std::string& transId);

  // Listener and bus events.
  void OnReceive(const ClientRef& client, const Variant& data, int32_t dataType, const std::string& tag);
  void OnDisconnected(const ClientRef& client);
  void OnClientError(const ClientRef& client, int32_t number, const std::string& description);
  void OnBusMessage(std::shared_ptr<QorMessage>& msg, bool& remove);
  void HandleBusMessage(QorMessage& msg);
  void OnRegistrationResponse(QorMessage& msg);
  void OnLogoutUser(QorMessage& msg);
  void OnRelayedAnswer(QorMessage& msg);
  bool FromTrustedSender() const;
  void DropAnswer(QorMessage& msg, const std::string& why);
  void RaiseBusReceive(QorMessage& msg, int32_t number, const std::string& description);

  // Client requests.
  void HandleRegisterRequest(const ClientRef& client, QorWebMessage& request);
  void ForwardRegisterRequest(QorWebMessage& request, const ClientRef& client, int32_t locale);
  void RelayRequest(const ClientRef& client, const std::shared_ptr<QorWebMessage>& request);
  bool SendRelayed(const ClientRef& client, QorWebMessage& request, const std::string& transId);
  void Answer(const ClientRef& client, const std::string& name, const std::string& version,
              const std::string& errorNum, const std::string& errorDesc);
  void Refuse(const ClientRef& client, const std::string& name, const std::string& version, int32_t number,
              const std::string& text);
  void SetReturnAddress(QorMessage& msg, const std::string& transId);
  // Answers a request the bus cannot carry now with qoraserrLoginNoLogin (the response of its
  // kind; none for a kind without one).
  void RefuseForBus(const ClientRef& client, const std::string& requestName, const std::string& version, int32_t locale);

  // Broadcast (QorAppSessServerBroadcast.cpp).
  void BuildBroadcastInfo();
  void StartBroadcasting();
  void StopBroadcasting();
  // Announcements go with the turn's batch; confirmNow sends on its own and returns once the
  // broker confirmed it (raising when it did not).
  void BroadcastSessions(bool confirmNow = false);
  void BroadcastEndedSession(const std::string& sessionId);
  void SendBroadcast(const std::string& infoState, const std::vector<std::string>& sessionIds, bool confirmNow = false);
  void SubscribeBroadcastRequests();
  void UnsubscribeBroadcastRequests();
  std::string ClientInstallPath() const;

  EventLoop& loop_;
  std::string appId_;
  std::optional<QorAppInfo> appObj_;
  std::shared_ptr<QorSubSystemClient> bus_;
  std::shared_ptr<QorStatistics> statistics_;
  Connection busConnection_;
  bool initialized_ = false;
  std::string installExeFile_;
  std::vector<std::string> interfaceVersions_;
  std::unique_ptr<QorAppProtServer> listener_;
  QorTimer infoTimer_;
  int32_t infoInterval_ = 120;
  std::shared_ptr<QorMessage> broadcast_;
  bool wasReceiving_ = false;
  QorAppSessionInfos sessions_;
  Collection<SessionRef> sessionsByClient_;
  Collection<ClientRef> clientsBySession_;
  std::map<std::string, Pending> pendingByTrans_;
  std::map<std::string, std::string> pendingByClient_;
  ErrorsByLocale errors_;
  std::string trustedSender_;
  SessRequestRelay relay_;
  uint64_t droppedAnswers_ = 0;
  std::string ReadClientVersion(const std::string& path) const;
  std::function<std::string(const std::string&)> versionReader_;
  Connection busErrorConnection_;
  uint64_t refusedForBus_ = 0;
  SessBusWatch busWatch_;
  // The bus messages sent and not yet confirmed (QorAppSessServerBus.cpp): each is published
  // at once, and a timer of the loop takes the broker's confirmations as they come, without
  // waiting for them, so a slow link to the broker holds no turn of the loop.
  struct BatchedSend {
    std::shared_ptr<QorMessage> msg;
    std::function<void(const std::string& why)> failed;
    std::shared_ptr<queue::PendingSend> pending;
  };
  void SendOnBusBatched(const std::shared_ptr<QorMessage>& msg, int32_t options,
                        std::function<void(const std::string& why)> failed);
  // What the broker settled so far, told: confirmed as XMLBusSend, failed to its sender.
  void PollBusBatch();
  // Waits (bounded) for every confirmation still to come, then tells them.
  void CommitBusBatch();
  queue::SendBatch busBatch_;
  std::vector<BatchedSend> batched_;
  EventLoop::TimerId commitTimer_ = 0;
  static constexpr int64_t kConfirmPollMs = 5;
  EventLoop::TimerId memoryTimer_ = 0;
  static constexpr int64_t kMemorySweepMs = 1000;
  static constexpr size_t kFreeMemoryKept = size_t{8} << 20;
};

}  // namespace qor
