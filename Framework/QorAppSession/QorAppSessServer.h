#pragma once
// QorAppSessServer: the session server of an application server. Session clients connect over
// the application protocol and register; the server relays their login requests to the login
// server over the message bus (schema "KGSSchemas", message type "KGS") and routes the answers
// back by connection, keeps one QorAppSessionInfo per registered client, and announces itself
// and its sessions on the bus ("ASBroadcastInfo"). Everything runs on the host's event loop.
//
// Calling order: create; Initialize; Listen; (events); StopListening; Terminate.
//
// Where it is stricter than a plain relay (docs/AppSession.md, "Session server"):
// - a registration is refused (answer "ASRegisterResponse" with qoraserrLoginRegisterFailed)
//   when its SessionID is empty or holds "|", when the SessionID is already held, or when the
//   connection already has a session or a registration waiting; nothing changes then;
// - "ASRegistrationResponse" and "ASLogoutUser" are obeyed only when the queue's transport
//   names TrustedSender as their sender, and a registration answer only for a registration
//   this server sent for a connection that is still the same one;
// - "ASPasswordChangeRequest" and "ASProfilesUpdate" are relayed only from a connection with
//   a session, with the session's LoginID and SessionID written into them;
// - InfoInterval is checked before it is stored; session records never hold a password.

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

  struct EventSet {
    Event<const SessionRef&> Connected;
    Event<const SessionRef&, Variant&, int32_t, const std::string&> ReceivedData;
    Event<const SessionRef&> Disconnected;
    Event<int32_t, const std::string&> Error;
    Event<const SessionRef&, const ClientRef&, int32_t, const std::string&> SessionError;
    Event<QorMessage&> XMLBusSend;
    Event<QorMessage&, int32_t&, std::string&> XMLBusReceive;
    Event<> Count;
  } Events;

 private:
  struct Pending {
    std::weak_ptr<QorAppProtClient> client;
    int32_t locale = 0;
  };

  void EnsureInitialized() const;
  void SetInterfaceVersions(const Variant& versions);
  SessionRef SessionForClient(const ClientRef& client) const;
  ClientRef ClientForSession(const std::string& sessionId) const;
  ClientRef LiveConnection(const std::string& id) const;
  void AddSession(const SessionRef& session);
  void RemoveSession(const ClientRef& client);
  void ResetConnectionMaps();
  void DropPending(const std::string& clientId);

  // Listener and bus events.
  void OnReceive(const ClientRef& client, const Variant& data, int32_t dataType, const std::string& tag);
  void OnDisconnected(const ClientRef& client);
  void OnClientError(const ClientRef& client, int32_t number, const std::string& description);
  void OnBusMessage(std::shared_ptr<QorMessage>& msg, bool& remove);
  void HandleBusMessage(QorMessage& msg, bool& remove);
  void OnRegistrationResponse(QorMessage& msg, bool& remove);
  void OnLogoutUser(QorMessage& msg, bool& remove);
  void OnRelayedAnswer(QorMessage& msg, bool& remove);
  bool FromTrustedSender() const;
  void RaiseBusReceive(QorMessage& msg, int32_t number, const std::string& description);

  // Client requests.
  void HandleRegisterRequest(const ClientRef& client, QorWebMessage& request);
  void ForwardRegisterRequest(QorWebMessage& request, const ClientRef& client);
  void RelayRequest(const ClientRef& client, QorWebMessage& request);
  void Answer(const ClientRef& client, const std::string& name, const std::string& version,
              const std::string& errorNum, const std::string& errorDesc);
  void Refuse(const ClientRef& client, const std::string& name, const std::string& version, int32_t number,
              const std::string& text);
  void SetReturnAddress(QorMessage& msg, const std::string& transId);
  void SendOnBus(QorMessage& msg, int32_t options);

  // Broadcast.
  void BuildBroadcastInfo();
  void StartBroadcasting();
  void StopBroadcasting();
  void BroadcastSessions();
  void BroadcastEndedSession(const std::string& sessionId);
  void SendBroadcast(const std::string& infoState, const std::vector<std::string>& sessionIds);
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
  std::string ReadClientVersion(const std::string& path) const;
  std::function<std::string(const std::string&)> versionReader_;
};

}  // namespace qor
