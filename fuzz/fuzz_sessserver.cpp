// The session server's reading of what arrives from outside: a client's web message and an
// answer of the login server on the bus. The server listens on loopback and keeps one
// connected client; the web message is converted as the listener converts a packet and handed
// to the server as the listener hands it (from a client that is not connected, so that a
// refusal cannot end the kept connection), the answer is read as the bus client reads a
// queued message and handed to the server as the bus client hands it.
//
// Input: the client's web message, a NUL byte, then the bus answer, in which "{conn}" stands
// for the kept connection's identifier (an answer naming it must still not reach it).
//
// Checks: every failure the server reports carries a number; every bus message the server is
// handed is taken off the queue; and a relayed answer, for which the server relayed no
// request, reaches no client: it is dropped and counted.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtServer.h"
#include "Framework/QorAppSession/QorAppSessServer.h"
#include "Framework/QorRegistry/QorRegistry.h"
#include "Framework/QorStatistics/QorStatistics.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Framework/QorXMLBusClient/QorSubSystemClient.h"
#include "Framework/QorXMLBusClient/modQorXMLClient.h"
#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Framework/QorXMLMessage/QorMsgElementInfo.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/System/Folders.h"
#include "fuzz/FuzzFiles.h"
#include "testing/QorFixtures.h"

namespace {

using namespace qor;

void Check(bool ok) {
  if (!ok) std::abort();
}

struct World {
  EventLoop& loop = EventLoop::Current();
  std::shared_ptr<QorSubSystemClient> bus;
  std::unique_ptr<QorAppSessServer> server;
  std::shared_ptr<QorAppProtClient> peer;  // the kept client's own end
  std::shared_ptr<QorWebMessage> reply;    // what the kept client received last
  int32_t replyType = 0;
  int errors = 0;
  bool unnumbered = false;
};

// The kept connection as the server knows it; connects the client again when it is gone.
QorAppProtServer::ClientRef Kept(World& w) {
  QorAppProtServer& listener = w.server->Listener();
  if (listener.Connections().Count() == 1 && w.peer && w.peer->IsConnected())
    return listener.Connections().Item(Variant(int32_t{1}));
  w.peer = std::make_shared<QorAppProtClient>(w.loop);
  w.peer->SetDataReturn(qoraprdAutomatic);
  w.peer->Events.Receive.Connect([&w](const Variant& data, int32_t type, const std::string&) {
    w.replyType = type;
    w.reply = type == qoraprdWebMessage ? data.AsObjectOf<QorWebMessage>() : std::make_shared<QorWebMessage>();
  });
  w.peer->Connect("127.0.0.1", listener.CurrentPort());
  Check(w.loop.RunUntil([&] { return w.peer->IsConnected() && listener.Connections().Count() >= 1; }, 5000));
  // A connection left over from before goes first.
  while (listener.Connections().Count() > 1) {
    listener.Connections().Item(Variant(int32_t{1}))->Disconnect();
    w.loop.RunUntil([&] { return listener.Connections().Count() == 1; }, 2000);
  }
  return listener.Connections().Item(Variant(int32_t{1}));
}

World& Setup() {
  static World* world = [] {
    auto* w = new World;
    sys::Folders::SetSettingsFolder(fuzz::Folder("fuzz_sessserver") + "/settings");
    QorRegistry reg;
    reg.SetApplicationID("QorXMLMessageLib");
    reg.PutSetting("", "SchemaPath", Variant(std::string(QOR_SCHEMAS)));
    w->bus = std::make_shared<QorSubSystemClient>();
    w->server = std::make_unique<QorAppSessServer>(w->loop);
    w->server->Initialize("Dispatch", nullptr, w->bus, std::make_shared<QorStatistics>(), Variant("3.0|3.1"));
    w->server->Events.Error.Connect([w](int32_t number, const std::string&) {
      ++w->errors;
      if (number == 0) w->unnumbered = true;
    });
    // A relayed request stays in flight until its answer or its time-out: each input relays
    // from a stranger, and with the default time-out of 30 s its request, held that long, made
    // every input end holding more than it started with, so that libFuzzer's leak check (a
    // scan of the whole heap) followed nearly every input. Timed out after a millisecond, an
    // input's requests go at the next input's relay, so no input sees those of an earlier one
    // and the answer to one of them is dropped as any answer for a stranger is (its connection
    // object is gone once the input ends either way).
    SessRelayLimits limits = w->server->RelayLimits();
    limits.AnswerTimeOutMs = 1;
    w->server->SetRelayLimits(limits);
    // The listener alone: the broadcast would need a bus that is connected.
    w->server->Listener().Listen(0, "127.0.0.1");
    return w;
  }();
  return *world;
}

std::string Replaced(std::string text, const std::string& id) {
  for (size_t at = text.find("{conn}"); at != std::string::npos; at = text.find("{conn}", at + id.size()))
    text.replace(at, 6, id);
  return text;
}

void FromClient(World& w, const std::string& text) {
  Variant value;
  int32_t type = 0;
  if (!QorAppProtClient::ToWebObject(text, value, type)) return;
  const auto stranger = std::make_shared<QorAppProtClient>(w.loop);
  w.server->Listener().Events.Receive.Raise(stranger, value, type, "");
  // Its connection ends as every connection does, with the listener's notice, and the server
  // forgets what it held back for it. Without it the requests of a run's many strangers pile
  // up, and the leak check that follows every input which keeps memory takes most of the time.
  w.server->Listener().Events.Disconnected.Raise(stranger);
}

void FromBus(World& w, const std::string& text, const QorAppProtServer::ClientRef& kept) {
  std::shared_ptr<QorMessage> msg;
  std::string name;
  try {
    msg = modQorXMLClient::ReadMessage(Replaced(text, kept->ID()));
    name = msg->RootElement()->Info()->Name();
  } catch (const Error&) {
    return;
  }
  const bool relayed = name == "ASValidateClientResponse" || name == "ASLoginResponse" || name == "ASPasswordChangeResponse";
  w.reply = nullptr;
  const int errors = w.errors;
  const uint64_t dropped = w.server->DroppedAnswers();
  bool remove = false;
  w.bus->ReceivedMsg.Raise(msg, remove);
  Check(remove);
  if (w.errors != errors) return;
  // No request was relayed here, so no answer may reach a client, whatever TransID it names.
  if (relayed) Check(w.server->DroppedAnswers() == dropped + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = Setup();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\0');
  const QorAppProtServer::ClientRef kept = Kept(w);
  FromClient(w, input.substr(0, cut));
  if (cut != std::string::npos) FromBus(w, input.substr(cut + 1), kept);
  Check(!w.unnumbered);
  // What the kept client received goes with this input: the fuzzer checks for a leak after
  // every input that ends holding more than it started with.
  w.reply = nullptr;
  return 0;
}
