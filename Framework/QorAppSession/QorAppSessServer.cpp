/*
 * Stands between client connections and the message bus. Client requests arrive in OnReceive: a
 * registration is checked, noted as pending and sent on the bus, while validation, login, password
 * and profile requests go through relay_. The answers return in OnBusMessage, are matched by
 * TransID and go to the connection that asked, if it is still live. A good registration answer
 * puts the session in three maps that must change together. Initialize has to come before Listen,
 * and Terminate undoes both. Sending can run other events, so state is written before a send and
 * checked again after it.
 */
#include "Framework/QorAppSession/QorAppSessServer.h"

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Framework/QorAppSession/QorAppSessMessages.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorStatistics/QorStatistics.h"
#include "Framework/QorUtility/QorUtility.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Framework/QorXMLBusClient/QorBusEnums.h"
#include "Framework/QorXMLBusClient/QorSubSystemClient.h"
#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Framework/QorXMLMessage/QorMsgElementInfo.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/FreeMemory.h"

namespace qor {

namespace {

constexpr int32_t kMaxInfoInterval = 2147483;  // seconds whose milliseconds fit 32 bits

// The child along a path of names ("a/b"), each made when the schema allows and missing.
std::shared_ptr<QorMsgElement> Child(std::shared_ptr<QorMsgElement> e, const std::string& path) {
  // Walks the path one name at a time. For "SessionInfo/LoginID" the first slash is at 11, so
  // "SessionInfo" is taken and start becomes 12; no further slash is found, and the rest,
  // "LoginID", is the last step. With no slash the length passed to substr is huge, and substr
  // cuts it at the end of the string.
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    e = e->ChildElements(Variant(path.substr(start, slash - start)));
    if (slash == std::string::npos) return e;
    start = slash + 1;
  }
}

std::shared_ptr<QorMsgElement> Child(QorMessage& msg, const std::string& path) { return Child(msg.RootElement(), path); }

// Reading a path can create the elements on it, so code that must know whether an element was sent
// asks Exists first.
std::string Text(QorMessage& msg, const std::string& path) { return Child(msg, path)->TextValue(); }

// A request's "LocaleID" as a whole number. One that is no plain number in range counts as
// 1033 (English), so that the refusal it is read for still goes out.
int32_t LocaleOf(const QorWebMessage& request) {
  double value = 0;
  // The range is tested on the double, before the conversion, because CLng cannot hold a value
  // such as 2147483648 and would raise an error in the middle of a refusal. "1046" passes and
  // gives 1046; an empty or wordy value gives 1033.
  if (!TryPlainDecimal(request.Values()->Value("LocaleID"), value) || value < -2147483648.0 || value > 2147483647.0)
    return 1033;
  return CLng(Variant(value));
}

// A registration's version is 1 only when it reads as the number 1 ("1", "1.0").
bool IsVersionOne(const std::string& version) {
  double value = 0;
  return TryPlainDecimal(version, value) && value == 1;
}

// Message 1018 ("Registration failed:  %0%.") in the language of the client's locale.
std::string RegistrationFailedText(int32_t locale, const std::string& sessionId) {
  // Goes from error number to message id, then to the text in the client's language, then fills in
  // the session. For session "S1" and a Portuguese locale the result is "O registro falhou:  S1."
  return modASMsg::SubstituteText(AppSessMessages::Text(SessionErrorMessageId(qoraserrLoginRegisterFailed),
                                                        sys::TableLanguageOf(static_cast<uint32_t>(locale))),
                                  {Variant(sessionId)});
}

}  // namespace

// Wires the parts together; nothing listens yet and there is no bus until Initialize, which is why
// the bus callbacks test bus_ first. The callbacks hold a bare this, so the object must stay where
// it is while they are connected.
QorAppSessServer::QorAppSessServer(EventLoop& loop)
    : loop_(loop),
      listener_(std::make_unique<QorAppProtServer>(loop)),
      relay_(loop, [this](const ClientRef& c, QorWebMessage& r, const std::string& t) { return SendRelayed(c, r, t); }),
      busWatch_(
          loop, [this] { if (bus_) bus_->WaitingMessages(); }, [this](const std::string& line) { Events.Log.Raise(line); }) {
  listener_->SetDataReturn(qorapdrWebData);
  listener_->SetManage(true);
  auto& e = listener_->Events;
  e.Receive.Connect([this](const ClientRef& c, const Variant& d, int32_t t, const std::string& tag) { OnReceive(c, d, t, tag); });
  e.Disconnected.Connect([this](const ClientRef& c) { OnDisconnected(c); });
  e.ClientError.Connect([this](const ClientRef& c, int32_t n, const std::string& d) { OnClientError(c, n, d); });
  e.Error.Connect([this](int32_t n, const std::string& d) { Events.Error.Raise(n, d); });
  infoTimer_.Tick.Connect([this] {
    // The tick comes from the event loop, where no caller could handle an exception, so a failed
    // announcement is turned into an Error event.
    try {
      BroadcastSessions();
    } catch (const Error& e) {
      Events.Error.Raise(e.Number(), e.Description());
    }
  });
  SetInfoInterval(120);
  commitTimer_ = loop_.CreateTimer(kConfirmPollMs, [this] { PollBusBatch(); });
  // A burst (a broker that stopped confirming, links that made every login slow) leaves the
  // memory it took with the allocator once it is over; a server runs for weeks, so what lies
  // freed past a few megabytes goes back to the system.
  memoryTimer_ = loop_.CreateTimer(kMemorySweepMs, [] { ReturnFreeMemory(kFreeMemoryKept); }, true);
  // The bus is back once an announcement of this server goes out on it again (the one the
  // timer sends), not only when its receiving side answers.
  busWatch_.SetSendProbe([this] {
    if (broadcast_ && bus_) BroadcastSessions(true);
  });
}

QorAppSessServer::~QorAppSessServer() {
  loop_.DestroyTimer(commitTimer_);
  loop_.DestroyTimer(memoryTimer_);
  // The timers are stopped before this because their callbacks use the object. The bus connections
  // are cut afterwards, since the bus is shared and may live on and would otherwise call a
  // destroyed server.
  batched_.clear();  // no client is answered from here on; the batch settles on its own
  busConnection_.Disconnect();
  busErrorConnection_.Disconnect();
}

void QorAppSessServer::SetInfoInterval(int32_t seconds) {
  // 2147483 seconds make 2147483000 ms, just below the 32-bit limit of 2147483647; one second more
  // would make 2147484000. Both checks come before the assignment, so a refused value leaves the
  // running interval alone.
  if (seconds > kMaxInfoInterval) Raise(err::Overflow);
  if (seconds < 1) Raise(err::InvalidProcedureCall);
  infoInterval_ = seconds;
  // A running timer counts the new interval from now.
  infoTimer_.SetInterval(int64_t{seconds} * 1000);
}

QorAppProtServer& QorAppSessServer::Listener() {
  EnsureInitialized();
  return *listener_;
}

// Guards the calls that need the bus and the statistics. It raises instead of returning a flag, so
// the callers need no test of their own.
void QorAppSessServer::EnsureInitialized() const {
  if (!initialized_) modASMsg::RaiseSessionError(qoraserrNotInitialized);
}

// May be called again with another bus: the old handlers are cut and the watch is reset before
// bus_ is replaced, so the former bus cannot deliver into the new setup. AppObj is copied, so the
// caller need not keep it alive, and null means no application info.
void QorAppSessServer::Initialize(const std::string& AppID, const QorAppInfo* AppObj,
                                  std::shared_ptr<QorSubSystemClient> Client, std::shared_ptr<QorStatistics> Statistics,
                                  const Variant& InterfacesVersions) {
  appId_ = AppID;
  appObj_.reset();
  if (AppObj) appObj_ = *AppObj;
  busConnection_.Disconnect();
  busErrorConnection_.Disconnect();
  busWatch_.Reset();
  bus_ = std::move(Client);
  if (bus_) {
    busConnection_ = bus_->ReceivedMsg.Connect([this](std::shared_ptr<QorMessage>& m, bool& r) { OnBusMessage(m, r); });
    busErrorConnection_ = bus_->ReceivedError.Connect(
        [this](int32_t, const std::string& description, const std::string&) { busWatch_.Failed(description); });
  }
  statistics_ = std::move(Statistics);
  installExeFile_ = AppID == "FM2" ? "Fenmark2.msi" : "Setup.exe";
  // A missing bus or missing statistics is not reported here. The object simply counts as not
  // initialized, and the next guarded call raises the error.
  initialized_ = statistics_ && bus_;
  ResetConnectionMaps();
  SetInterfaceVersions(InterfacesVersions);
}

// Accepts text or a one-dimensional array, and turns any failure on the way, such as an item that
// cannot become a string, into the one invalid-interfaces error. The list is built aside and moved
// in last, so a failure keeps the previous versions.
void QorAppSessServer::SetInterfaceVersions(const Variant& versions) {
  std::vector<std::string> list;
  try {
    if (versions.IsString()) {
      const std::string& text = versions.AsString();
      // One bar anywhere makes the bar the separator, and commas then belong to the items:
      // "A,1|B,2" gives "A,1" and "B,2", while "A,B" gives "A" and "B".
      list = Split(text, text.find('|') != std::string::npos ? "|" : ",");
    } else if (versions.IsArray()) {
      VariantArray items = versions.AsArray();
      // An array without bounds or with more than one dimension adds nothing, and the list of
      // versions becomes empty without an error.
      if (items.IsSized() && items.Dimensions() == 1)
        for (int32_t i = items.LBound(); i <= items.UBound(); ++i) list.push_back(CStr(items[i]));
    } else {
      modASMsg::RaiseSessionError(qoraserrInvalidInterfaces);
    }
  } catch (const Error&) {
    modASMsg::RaiseSessionError(qoraserrInvalidInterfaces);
  }
  interfaceVersions_ = std::move(list);
}

void QorAppSessServer::Terminate() {
  if (!initialized_) return;
  // Has to happen while initialized_ is still true and the bus is still held, because
  // StopListening checks the first. Clearing the flag comes last, and a second Terminate returns
  // at the top.
  if (listener_->IsListening()) StopListening(false);
  busConnection_.Disconnect();
  busErrorConnection_.Disconnect();
  busWatch_.Reset();
  // What this turn sent is settled (and its failures answered) while the bus is still here.
  CommitBusBatch();
  bus_.reset();
  relay_.Clear();
  statistics_.reset();
  interfaceVersions_.clear();
  initialized_ = false;
}

void QorAppSessServer::Listen(int32_t ListenPort, const std::string& LocalAddress) {
  // The port is asked for before the initialization check, so a second Listen reports the port
  // already in use by this listener. Announcing starts after the listener is open; if opening
  // fails, the error leaves here and nothing is broadcast.
  if (listener_->IsListening()) modASMsg::RaiseSessionError(qoraserrAlreadyConnected, {Variant(listener_->CurrentPort())});
  EnsureInitialized();
  listener_->Listen(ListenPort, LocalAddress, 0);
  SubscribeBroadcastRequests();
  StartBroadcasting();
}

void QorAppSessServer::StopListening(bool DisconnectAll) {
  EnsureInitialized();
  listener_->StopListening(DisconnectAll);
  StopBroadcasting();
  UnsubscribeBroadcastRequests();
}

// True for three message kinds whose schema path contains KGSSCHEMAS in any mix of case. Answers
// to relayed requests, such as ASLoginResponse, are not among the three and give false.
bool QorAppSessServer::CheckMessage(const QorMessage* Msg) const {
  if (!Msg) return false;
  const std::string name = Msg->RootElement()->Info()->Name();
  if (name != "RequestBroadcastAS" && name != "ASRegistrationResponse" && name != "ASLogoutUser") return false;
  return UCase(Msg->SchemaFile()).find("KGSSCHEMAS") != std::string::npos;
}

// --- the session table ------------------------------------------------------------

QorAppSessServer::SessionRef QorAppSessServer::SessionForClient(const ClientRef& client) const {
  if (!client || !sessionsByClient_.Exists(client->ID())) return nullptr;
  const SessionRef& session = sessionsByClient_.Item(client->ID());
  // A connection ID is the connection's handle, which a later connection may carry again.
  return session->Client() == client ? session : nullptr;
}

QorAppSessServer::ClientRef QorAppSessServer::ClientForSession(const std::string& sessionId) const {
  return clientsBySession_.Exists(sessionId) ? clientsBySession_.Item(sessionId) : nullptr;
}

// Null unless the connection is still up and the listener still holds this same object under its
// ID. Comparing the objects matters because an ID can be taken over by a later connection, which
// must not get the earlier one's answer.
QorAppSessServer::ClientRef QorAppSessServer::LiveConnection(const ClientRef& client) const {
  if (!client || !client->IsConnected()) return nullptr;
  const QorAppProtConnections& connections = listener_->Connections();
  const std::string id = client->ID();
  return connections.Exists(id) && connections.Item(Variant(id)) == client ? client : nullptr;
}

void QorAppSessServer::AddSession(const SessionRef& session) {
  // The callers checked that neither key is held, so the three maps change together.
  const ClientRef client = session->Client();
  // A registered client sends nothing while its user is idle: the idle time-out is for
  // connections that never register.
  client->SetIdleExempt(true);
  sessionsByClient_.Add(session, client->ID());
  clientsBySession_.Add(client, session->SessionID());
  sessions_.Add(session);
  // The session is already in the maps and stays valid if the announcement fails. The error is
  // dropped because the info timer announces the sessions again later.
  try {
    BroadcastSessions();
  } catch (const Error&) {
  }
  Events.Count.Raise();
}

// Does nothing for a connection without a session, so a repeated call is harmless. The local
// reference keeps the session object alive while the maps let go of it.
void QorAppSessServer::RemoveSession(const ClientRef& client) {
  const SessionRef session = SessionForClient(client);
  if (!session) return;
  const std::string sessionId = session->SessionID();
  sessionsByClient_.Remove(client->ID());
  // The entries under the session ID are removed only if they still belong to this connection, so
  // the session of another client under the same ID is left in place.
  if (clientsBySession_.Exists(sessionId) && clientsBySession_.Item(sessionId) == client) clientsBySession_.Remove(sessionId);
  if (sessions_.Exists(sessionId) && sessions_.Session(Variant(sessionId)) == session) sessions_.Remove(sessionId);
  try {
    BroadcastEndedSession(sessionId);
  } catch (const Error&) {
  }
  Events.Count.Raise();
}

void QorAppSessServer::ResetConnectionMaps() {
  sessionsByClient_.Clear();
  clientsBySession_.Clear();
  pendingByTrans_.clear();
  pendingByClient_.clear();
  relay_.Clear();
}

// Takes a registration out of both pending maps; an unknown TransID is ignored. The entry by
// connection goes only if it still names this TransID.
void QorAppSessServer::DropPending(const std::string& transId) {
  const auto it = pendingByTrans_.find(transId);
  if (it == pendingByTrans_.end()) return;
  const auto byClient = pendingByClient_.find(it->second.clientId);
  if (byClient != pendingByClient_.end() && byClient->second == transId) pendingByClient_.erase(byClient);
  // Erased through the iterator, not by transId: OnDisconnected passes the very string stored in
  // the pendingByClient_ entry that was just erased, so the reference may be dead by now.
  pendingByTrans_.erase(it);
}

// --- listener events -----------------------------------------------------------------

void QorAppSessServer::OnClientError(const ClientRef& client, int32_t number, const std::string& description) {
  if (const SessionRef session = SessionForClient(client)) Events.SessionError.Raise(session, client, number, description);
}

// Clears what the connection left behind in the relay, the pending registrations and the session
// maps. The Disconnected event comes after the removal, so its handlers already see the table
// without this session.
void QorAppSessServer::OnDisconnected(const ClientRef& client) {
  try {
    relay_.Forget(client);
    if (const auto it = pendingByClient_.find(client->ID()); it != pendingByClient_.end()) {
      const Pending& p = pendingByTrans_[it->second];
      // The pending entry was found by connection ID, which may be in use by a newer connection.
      // It is dropped only if it belongs to this client or its owner no longer exists.
      if (p.client.lock() == client || p.client.expired()) DropPending(it->second);
    }
    if (const SessionRef session = SessionForClient(client)) {
      RemoveSession(client);
      Events.Disconnected.Raise(session);
    }
  } catch (const Error& e) {
    Events.Error.Raise(e.Number(), e.Description());
  }
}

// Sorts requests by name. Registration and the relayed kinds are taken before a session is looked
// for; any other name is passed to the application if the connection has a session, and is
// otherwise refused and disconnected.
void QorAppSessServer::OnReceive(const ClientRef& client, const Variant& data, int32_t dataType, const std::string& tag) {
  try {
    if (dataType != qoraprdWebMessage) return;
    const std::shared_ptr<QorWebMessage> request = data.AsObjectOf<QorWebMessage>();
    if (!request) return;
    const std::string name = request->Name();
    if (name == "ASRegisterRequest") {
      HandleRegisterRequest(client, *request);
    } else if (name == "ASValidateClientRequest" || name == "ASLoginRequest" || name == "ASPasswordChangeRequest" ||
               name == "ASProfilesUpdate") {
      RelayRequest(client, request);
    } else if (const SessionRef session = SessionForClient(client)) {
      Variant passed = data;
      Events.ReceivedData.Raise(session, passed, int32_t{qoraprdWebMessage}, tag);
    } else {
      Refuse(client, "ASUnknownResponse", "1", qoraserrLoginNoLogin,
             errors_.ASLocaleError(qoraserrLoginNoLogin, LocaleOf(*request)));
    }
  } catch (const Error& e) {
    Events.Error.Raise(e.Number(), e.Description());
  }
}

// --- client requests -------------------------------------------------------------------

void QorAppSessServer::Answer(const ClientRef& client, const std::string& name, const std::string& version,
                              const std::string& errorNum, const std::string& errorDesc) {
  QorWebMessage answer;
  answer.SetName(name);
  answer.SetVersion(version);
  answer.Values()->SetValue("ErrorNum", errorNum);
  // The description is left out only for a plain success, with "0" and no text. An error with an
  // empty text still carries the field, so the client finds it whenever ErrorNum is not 0.
  if (!errorDesc.empty() || errorNum != "0") answer.Values()->SetValue("ErrorDesc", errorDesc);
  client->Send(Variant(answer.XML()), "");
}

void QorAppSessServer::Refuse(const ClientRef& client, const std::string& name, const std::string& version,
                              int32_t number, const std::string& text) {
  // The answer must go first, as after Disconnect there is no connection left to carry it.
  Answer(client, name, version, std::to_string(number), text);
  client->Disconnect();
}

// Checks in order the version, the application, the session ID and the state of the bus, and
// answers at the first failure, so nothing is stored for a refused request. An unsupported version
// is echoed back; later answers carry "1".
void QorAppSessServer::HandleRegisterRequest(const ClientRef& client, QorWebMessage& request) {
  const std::string version = request.Version();
  const auto values = request.Values();
  const int32_t locale = LocaleOf(request);
  if (!IsVersionOne(version)) {
    Refuse(client, "ASRegisterResponse", version, qoraserrLoginLoginFailed,
           errors_.ASLocaleError(qoraserrLoginLoginFailed, locale, {Variant(version)}));
    return;
  }
  const std::string appId = values->Value("AppID");
  if (appId != appId_) {
    Refuse(client, "ASRegisterResponse", "1", qoraserrLoginInvalidIntfVersion,
           errors_.ASLocaleError(qoraserrLoginInvalidIntfVersion, locale, {Variant(appId)}));
    return;
  }
  // A registration that would make the session maps disagree is refused; nothing changes.
  const std::string sessionId = values->Value("SessionID");
  const bool registered = SessionForClient(client) != nullptr;
  // The bar is forbidden because it separates the two parts of the TransID. "S|1" with issue
  // number 42 would give "S|1|42", three parts, and the answer would be dropped. The last test
  // keeps a connection to one open registration at a time.
  if (sessionId.empty() || sessionId.find('|') != std::string::npos || sessions_.Exists(sessionId) || registered ||
      pendingByClient_.count(client->ID())) {
    const std::string text = RegistrationFailedText(locale, sessionId);
    // A connection that already has a session gets the refusal but stays connected, so a stray
    // second registration does not end the session in progress.
    if (registered) {
      Answer(client, "ASRegisterResponse", "1", std::to_string(qoraserrLoginRegisterFailed), text);
    } else {
      Refuse(client, "ASRegisterResponse", "1", qoraserrLoginRegisterFailed, text);
    }
    return;
  }
  if (busWatch_.IsAway()) return RefuseForBus(client, "ASRegisterRequest", "1", locale);
  try {
    ForwardRegisterRequest(request, client, locale);
  } catch (const Error& e) {
    Events.Error.Raise(e.Number(), e.Description());
    RefuseForBus(client, "ASRegisterRequest", "1", locale);
  }
}

void QorAppSessServer::SetReturnAddress(QorMessage& msg, const std::string& transId) {
  Child(msg, "ReturnMsgType")->SetValue(Variant(bus_->SubDirectMsgType()));
  Child(msg, "ReturnSubType")->SetValue(Variant(bus_->SubDirectSubType()));
  Child(msg, "TransID")->SetValue(Variant(transId));
}

void QorAppSessServer::ForwardRegisterRequest(QorWebMessage& request, const ClientRef& client, int32_t locale) {
  EnsureInitialized();
  QorMessage msg;
  msg.InitMessage(kSchema, "RequestASRegistration");
  const std::string sessionId = request.Values()->Value("SessionID");
  // Session "S1" with issue ID "42" gives "S1|42". The issue ID tells two attempts for the same
  // session apart, so a late answer to the first does not settle the second.
  const std::string transId = sessionId + "|" + relay_.IssueId();
  SetReturnAddress(msg, transId);
  Child(msg, "AppID")->SetValue(Variant(request.Values()->Value("AppID")));
  Child(msg, "SessionID")->SetValue(Variant(sessionId));
  // Known as pending before it is sent: sending lets pending events run, and the answer may
  // arrive among them.
  pendingByTrans_[transId] = Pending{client, client->ID(), locale};
  pendingByClient_[client->ID()] = transId;
  auto sent = std::make_shared<QorMessage>(std::move(msg));
  try {
    // The callback holds the TransID and not the client. It looks the entry up again when it runs,
    // as an answer or a disconnect may have removed it by then.
    SendOnBusBatched(sent, MustDeliver, [this, transId, locale](const std::string&) {
      // Not confirmed: the registration is refused now rather than left waiting.
      const auto it = pendingByTrans_.find(transId);
      if (it == pendingByTrans_.end()) return;  // answered meanwhile
      const ClientRef asked = it->second.client.lock();
      DropPending(transId);
      if (asked && LiveConnection(asked)) RefuseForBus(asked, "ASRegisterRequest", "1", locale);
    });
  } catch (const Error&) {
    // Without this a failed send would leave the entry behind, and the client's next attempt would
    // be refused as one still pending.
    DropPending(transId);
    throw;
  }
}

void QorAppSessServer::RelayRequest(const ClientRef& client, const std::shared_ptr<QorWebMessage>& request) {
  EnsureInitialized();
  const std::string name = request->Name();
  if (name == "ASPasswordChangeRequest" || name == "ASProfilesUpdate") {
    // Only for the connection's own session and user.
    const SessionRef session = SessionForClient(client);
    if (!session) {
      Refuse(client, "ASUnknownResponse", "1", qoraserrLoginNoLogin,
             errors_.ASLocaleError(qoraserrLoginNoLogin, LocaleOf(*request)));
      return;
    }
    // Whatever the client wrote in these two fields is replaced by its session's values, so a
    // request naming another user still goes out for this one.
    request->Values()->SetValue("LoginID", session->LoginID());
    request->Values()->SetValue("SessionID", session->SessionID());
  }
  if (busWatch_.IsAway()) return RefuseForBus(client, name, request->Version(), LocaleOf(*request));
  relay_.Add(client, request);
}

// Sends one relayed request for the relay, which may call from its timer: failures are
// reported here.
bool QorAppSessServer::SendRelayed(const ClientRef& client, QorWebMessage& request, const std::string& transId) {
  // Returns true once the message has been handed over for sending, which does not yet mean it was
  // confirmed. On an error the client is told and the result is false.
  try {
    EnsureInitialized();
    QorUtility util;
    const std::shared_ptr<QorMessage> msg = util.CreateQorMessageFromWebMessage(request, kSchema);
    SetReturnAddress(*msg, transId);
    const std::shared_ptr<QorMsgElement> root = msg->RootElement();
    // Exists comes first because merely reading the child could create it. A filled RestrictIP is
    // replaced by the listener's current address; an empty or absent one stays as it is.
    if (root->Exists("RestrictIP") && !root->ChildElements(Variant("RestrictIP"))->TextValue().empty())
      root->ChildElements(Variant("RestrictIP"))->SetValue(Variant(listener_->CurrentAddress()));
    // Name, version and locale are copied into the callback, because it runs later, when the
    // request object may be gone.
    SendOnBusBatched(msg, NeedNotDeliver,
                     [this, transId, name = request.Name(), version = request.Version(),
                      locale = LocaleOf(request)](const std::string&) {
                       // Not confirmed: no longer in flight, and the client hears so now.
                       const ClientRef asked = relay_.TakeAnswer(transId, false, false);
                       if (asked && LiveConnection(asked)) RefuseForBus(asked, name, version, locale);
                     });
    return true;
  } catch (const Error& e) {
    Events.Error.Raise(e.Number(), e.Description());
  }
  // Not sent: the client hears so now rather than waiting for an answer that cannot come.
  try {
    if (LiveConnection(client)) RefuseForBus(client, request.Name(), request.Version(), LocaleOf(request));
  } catch (const Error& e) {
    Events.Error.Raise(e.Number(), e.Description());
  }
  return false;
}

// --- bus messages ------------------------------------------------------------------------

bool QorAppSessServer::FromTrustedSender() const {
  // With no bus or an empty trustedSender_ this is false, so nothing is accepted by default. It
  // reads the sender of the bus's current message, so it has to be asked while that message is
  // being handled.
  return bus_ && !trustedSender_.empty() && bus_->CurrentSender() == trustedSender_;
}

void QorAppSessServer::RaiseBusReceive(QorMessage& msg, int32_t number, const std::string& description) {
  int32_t n = number;
  std::string d = description;
  Events.XMLBusReceive.Raise(msg, n, d);
}

void QorAppSessServer::DropAnswer(QorMessage& msg, const std::string& why) {
  ++droppedAnswers_;
  Events.Log.Raise("dropped " + msg.RootElement()->Info()->Name() + " (TransID " + Text(msg, "TransID") + "): " + why);
}

void QorAppSessServer::OnBusMessage(std::shared_ptr<QorMessage>& msg, bool& remove) {
  if (!msg) return;
  // Whatever comes of it, the message was handled: left on the queue it would be offered
  // again and again (a failed send to a client that hung up, a kind nobody here reads).
  remove = true;
  try {
    HandleBusMessage(*msg);
  } catch (const Error& e) {
    Events.Error.Raise(e.Number(), e.Description());
    RaiseBusReceive(*msg, e.Number(), e.Description());
  }
}

void QorAppSessServer::HandleBusMessage(QorMessage& msg) {
  const std::string name = msg.RootElement()->Info()->Name();
  if (name == "RequestBroadcastAS") {
    if (initialized_) BroadcastSessions();
    RaiseBusReceive(msg, 0, {});
  } else if (name == "ASRegistrationResponse") {
    OnRegistrationResponse(msg);
  } else if (name == "ASLogoutUser") {
    OnLogoutUser(msg);
  } else if (name == "ASValidateClientResponse" || name == "ASLoginResponse" || name == "ASPasswordChangeResponse") {
    OnRelayedAnswer(msg);
  } else {
    Events.Log.Raise("took off the bus unread: " + name + " (message type " + msg.MsgType() + ")");
  }
}

void QorAppSessServer::OnRegistrationResponse(QorMessage& msg) {
  const std::string transId = Text(msg, "TransID");
  // "S1|42" splits into "S1" and "42"; the first part is the session ID used below. Anything but
  // two parts cannot have come from ForwardRegisterRequest.
  const std::vector<std::string> parts = Split(transId, "|");
  // Answers from another sender, or for no registration of ours, are ignored.
  if (!FromTrustedSender()) return DropAnswer(msg, "not from the trusted sender");
  const auto pending = pendingByTrans_.find(transId);
  if (parts.size() != 2 || pending == pendingByTrans_.end()) return DropAnswer(msg, "no registration of this server's");
  const ClientRef client = LiveConnection(pending->second.client.lock());
  const int32_t locale = pending->second.locale;
  // Client and locale are copied out beforehand, since this call invalidates the iterator.
  // Dropping the entry now also means a second answer with the same TransID finds nothing.
  DropPending(transId);
  const std::string& sessionId = parts[0];
  // There is no return here: the message is still read to the end so that XMLBusReceive is raised,
  // and the later steps test client before using it.
  if (!client) DropAnswer(msg, "the connection is gone");
  const std::shared_ptr<QorMsgElement> root = msg.RootElement();
  if (!root->Exists("ErrorResponse")) {
    // Tested again although the request passed the same checks, because other events ran between
    // the request and this answer.
    if (client && !sessions_.Exists(sessionId) && !SessionForClient(client)) {
      auto info = std::make_shared<QorWebMessage>();
      info->SetName("SessionInfo");
      info->SetVersion("1");
      auto values = info->Values();
      values->SetValue("LoginID", Text(msg, "SessionInfo/LoginID"));
      values->SetValue("UserUID", Text(msg, "SessionInfo/UserUID"));
      values->SetValue("EnterpriseID", bus_->EnterpriseID());
      values->SetValue("OperatorID", Text(msg, "SessionInfo/UserUID"));
      for (const char* field : {"Language", "FirstName", "LastName", "TZ", "DST", "BUID", "BUIDUnionList", "PrivilegeList"})
        values->SetValue(field, Text(msg, std::string("SessionInfo/") + field));
      auto session = std::make_shared<QorAppSessionInfo>();
      session->InitSession(info, sessionId, appId_, client);
      // The maps are filled before the client is told, so a request it sends right after the
      // answer already finds its session. The Connected event comes last.
      AddSession(session);
      Answer(client, "ASRegisterResponse", "1", "0", {});
      Events.Connected.Raise(session);
    } else if (client) {
      // The SessionID was taken meanwhile by another connection.
      Refuse(client, "ASRegisterResponse", "1", qoraserrLoginRegisterFailed,
             RegistrationFailedText(locale, sessionId));
    }
    RaiseBusReceive(msg, 0, {});
    return;
  }
  const std::string code = Text(msg, "ErrorResponse/ErrorCode");
  const std::string description = Text(msg, "ErrorResponse/ErrorDescription");
  if (client) {
    Answer(client, "ASRegisterResponse", "1", code, description);
    client->Disconnect();
  }
  // The client got the code as text; the event needs a 32-bit number. "2578" becomes 2578, while
  // "3000000000" is out of range and becomes 0, with the description still passed on.
  const double number = Val(code);
  RaiseBusReceive(msg, number >= -2147483648.0 && number <= 2147483647.0 ? CLng(Variant(number)) : 0, description);
}

void QorAppSessServer::OnLogoutUser(QorMessage& msg) {
  if (!FromTrustedSender()) {
    Events.Log.Raise("ignored ASLogoutUser: not from the trusted sender");
    return;
  }
  const std::shared_ptr<QorMsgElement> root = msg.RootElement();
  if (root->Exists("SessionIDs")) {
    for (const auto& child : root->ChildElements(Variant("SessionIDs"))->NewEnum()) {
      if (const ClientRef client = ClientForSession(child->TextValue())) {
        client->Disconnect();
        // Lets waiting events run before the next connection is closed, so a long list of sessions
        // does not hold up the loop. IDs without a client here are skipped.
        loop_.DoEvents();
      }
    }
  }
  RaiseBusReceive(msg, 0, {});
}

void QorAppSessServer::OnRelayedAnswer(QorMessage& msg) {
  const std::string name = msg.RootElement()->Info()->Name();
  if (!FromTrustedSender()) return DropAnswer(msg, "not from the trusted sender");
  const std::shared_ptr<QorMsgElement> root = msg.RootElement();
  bool failedLogin = false;
  // A refused login as the client reads it: an ErrorNumber that is not 0.
  if (name == "ASLoginResponse" && root->Exists("ErrorNumber")) failedLogin = Val(Text(msg, "ErrorNumber")) != 0;
  // Taken from the relay before the connection is tested, so the request no longer counts as open
  // even if its client has gone. The two flags tell a failed login from a good one; for the other
  // kinds both are false.
  const ClientRef asked = relay_.TakeAnswer(Text(msg, "TransID"), failedLogin, name == "ASLoginResponse" && !failedLogin);
  const ClientRef client = LiveConnection(asked);
  if (!client) {
    DropAnswer(msg, asked ? "the connection is gone" : "no request of this server's");
  } else {
    QorUtility util;
    const std::shared_ptr<QorWebMessage> web = util.CreateWebMessageFromQorMessage(msg);
    // The bus routing stays on the bus.
    for (const char* routing : {"TransID", "ReturnMsgType", "ReturnSubType"}) web->Values()->RemoveValue(routing);
    if (name == "ASLoginResponse" && root->Exists("SessionInfo")) {
      QorMessage info;
      // The session block becomes a web message of its own and is inserted as a child of the
      // answer.
      info.LoadMessageFromElement(*root->ChildElements(Variant("SessionInfo")));
      Variant child(std::static_pointer_cast<Object>(util.CreateWebMessageFromQorMessage(info)));
      web->InsertChild(child);
    }
    try {
      client->Send(Variant(web->XML()), "");
    } catch (const Error&) {
      // Counted here because DropAnswer is not called for a failed send. The error goes on to
      // OnBusMessage, which raises XMLBusReceive with its number; the call below is skipped, so
      // the event is not raised twice.
      ++droppedAnswers_;
      throw;
    }
  }
  RaiseBusReceive(msg, 0, {});
}

}  // namespace qor
