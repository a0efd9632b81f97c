/*
 * Runs a session server in the foreground, from its options to an orderly stop. RunSessionServer
 * checks the options, writes the schema and bus settings, connects to the message bus with
 * retries, and hands that bus connection to the QorAppSessServer. From there a single EventLoop
 * drives the server in short turns, and the server's events become lines of output and, for
 * requests and answers, lines of the BusTrace. The order matters: settings before the bus client,
 * event handlers before Initialize, TLS settings before Listen. A signal only sets a flag, which
 * the main loop looks at between its turns.
 */
#include "Host/HostLib/Commands/SessionServerCommand.h"

#include "Host/HostLib/Common/CommandOptions.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "Framework/QorAppProtocol/QorAppProtSettings.h"
#include "Framework/QorAppSession/QorAppSessServer.h"
#include "Framework/QorStatistics/QorStatistics.h"
#include "Framework/QorXMLBusClient/QorSubSystemClient.h"
#include "Framework/QorXMLBusClient/modQorXMLClient.h"
#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Framework/QorXMLMessage/QorMsgElementInfo.h"
#include "Host/HostLib/Commands/BusTrace.h"
#include "Host/HostLib/Commands/SettingsFolder.h"
#include "Host/HostLib/StandIns/StandInBusLoginServer.h"
#include "Host/HostLib/StandIns/StandInCertificates.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/System/Folders.h"
#include "Platform/System/UserName.h"

namespace qor::host {

namespace {

// Shared by the signal handler, which does no more than set it, and the loops that poll it. It is
// atomic because the handler can interrupt the code at any point.
std::atomic<bool> gSessionServerStop{false};
extern "C" void OnStopSignal(int) { gSessionServerStop = true; }

// The parsed command line, with the defaults that hold when an option is left out. The relay
// limits are the exception: their defaults come from SessRelayLimits.
struct SessionServerOptions {
  int32_t port = 0;
  std::string address = "127.0.0.1";
  std::string appId = "Dispatch";
  std::string interfaces = "3.0";
  std::string enterprise;
  std::string settings;
  std::string schemas = "schemas";
  std::string trustedSender;
  std::string bus;    // the "QueueImp" text; empty: the embedded queue in the settings folder
  std::string trace;  // BusTrace file
  int32_t busWait = 60;
  // Both set or both empty; RunSessionServer refuses one without the other.
  std::string certificate, key;
  bool standIn = true;
  bool plain = false;
  int32_t seconds = 0;
  int32_t interval = 120;
  SessRelayLimits relay;
};

// The TransID of a message to or from the login server, with the session server's own bus
// session before it (TransIDs are numbers of one server's life).
std::string TraceId(const std::string& session, QorMessage& m) {
  // Exists is asked first, so a message without a TransID gives the session and a bare "|" instead
  // of a lookup of a missing element. The handler for dropped answers builds the same
  // "session|TransID" form by hand; change both together, or a request and its answer no longer
  // match in the trace.
  const auto root = m.RootElement();
  return session + "|" + (root->Exists("TransID") ? root->ChildElements(Variant("TransID"))->TextValue() : std::string());
}

}  // namespace

// The defaults in brackets are typed by hand, apart from the values in SessionServerOptions and
// SessRelayLimits, so a changed default must be changed here too.
std::string SessionServerUsage() {
  return "usage: qorhost session-server [options]\n"
         "Runs a session server (on loopback unless --address) until SIGINT or SIGTERM; clients\n"
         "register with it and"
         " log in through it, their requests relayed over the message bus to the login server.\n"
         "  --port N             port to listen on (0, the default: any free port; printed)\n"
         "  --address A          local address (127.0.0.1)\n"
         "  --app ID             the application identifier served (Dispatch)\n"
         "  --interfaces LIST    interface versions, \"|\" or \",\" separated (3.0)\n"
         "  --enterprise ID      the bus enterprise of the server and the stand-in\n"
         "  --interval S         broadcast interval in seconds (120)\n"
         "  --settings DIR       settings folder, holding the bus queue (default: a private\n"
         "                       folder removed at the end)\n"
         "  --schemas DIR        folder of the message schemas, KGSSchemas.xml among them (schemas)\n"
         "  --bus IMP[;options]  the bus's queue implementation and options, as the setting\n"
         "                       \"QueueImp\" gives them (default: the embedded queue in the\n"
         "                       settings folder), e.g. QorXMLQueueLib.QorAmqpImp;host=10.0.0.1\n"
         "  --bus-wait S         how long to wait at the start for a bus that is not there (60)\n"
         "  --trace FILE         append a line per request put on the bus and answer taken off it\n"
         "  --no-stand-in        no stand-in login server on the bus (another process answers)\n"
         "  --trusted-sender U   the bus sender whose answers and logouts are obeyed (default:\n"
         "                       this process's user, as the stand-in sends)\n"
         "  --max-in-flight N    login requests of one connection at the login server at once (2)\n"
         "  --login-delay MS     wait after a connection's failed login, doubling with each\n"
         "                       further one up to 30 s (1000)\n"
         "  --cert FILE --key FILE  TLS with this certificate and key\n"
         "  --plain              plain TCP (default: TLS with a fresh stand-in certificate; the\n"
         "                       authority's file is printed for clients to trust)\n"
         "  --seconds N          stop after N seconds (0, the default: run until stopped)\n";
}

// Returns 2 for options or a schema folder it cannot use, before anything is started; 1 when an
// Error ends the start; 0 after a stop by signal or by time, even if errors were told on the way.
int RunSessionServer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SessionServerOptions o;
  CommandOptions options(args);
  for (std::string a; options.Next(a);) {
    const auto value = [&](std::string& into) { return options.Text(into); };
    const auto number = [&](int32_t& into, int32_t low, int32_t high) { return options.Number(into, low, high); };
    bool ok = true;
    // Each branch leaves in ok whether its value was there and in range; a flag without a value
    // leaves it true. The top of --interval, 2147483 seconds, is the largest whole number of
    // seconds whose milliseconds still fit an int32_t.
    if (a == "--port") ok = number(o.port, 0, 65535);
    else if (a == "--address") ok = value(o.address);
    else if (a == "--app") ok = value(o.appId);
    else if (a == "--interfaces") ok = value(o.interfaces);
    else if (a == "--enterprise") ok = value(o.enterprise);
    else if (a == "--interval") ok = number(o.interval, 1, 2147483);
    else if (a == "--settings") ok = value(o.settings);
    else if (a == "--schemas") ok = value(o.schemas);
    else if (a == "--no-stand-in") o.standIn = false;
    else if (a == "--bus") ok = value(o.bus) && !o.bus.empty();
    else if (a == "--trace") ok = value(o.trace);
    else if (a == "--bus-wait") ok = number(o.busWait, 0, 3600);
    else if (a == "--trusted-sender") ok = value(o.trustedSender);
    else if (a == "--cert") ok = value(o.certificate);
    else if (a == "--key") ok = value(o.key);
    else if (a == "--plain") o.plain = true;
    else if (a == "--seconds") ok = number(o.seconds, 0, 86400 * 365);
    else if (a == "--max-in-flight") ok = number(o.relay.MaxInFlight, 1, 1000);
    else if (a == "--login-delay") {
      int32_t ms = 0;
      // The upper bound equals the 30 s at which the usage text says the doubling ends, so a first
      // delay cannot start above that ceiling.
      ok = number(ms, 0, 30000);
      o.relay.LoginRetryDelayMs = ms;
    }
    else ok = false;
    if (!ok) {
      err << "qorhost session-server: bad option '" << a << "'\n" << SessionServerUsage();
      return 2;
    }
  }
  if (o.certificate.empty() != o.key.empty()) {
    err << "qorhost session-server: --cert and --key go together\n";
    return 2;
  }
  std::error_code ec;
  // Made absolute so that the setting does not depend on the current folder. Both calls report
  // through ec and do not throw: a missing folder and a missing file end in the same message
  // below.
  const std::filesystem::path schemas = std::filesystem::absolute(o.schemas, ec);
  if (!std::filesystem::is_regular_file(schemas / "KGSSchemas.xml", ec)) {
    err << "qorhost session-server: no KGSSchemas.xml in " << schemas.string() << " (see --schemas)\n";
    return 2;
  }
  // Runs after the option loop, so an empty --trusted-sender also falls back to this process's
  // user.
  if (o.trustedSender.empty()) o.trustedSender = sys::UserName();

  try {
    EventLoop loop;
    SettingsFolder folder(o.settings, "sessionserver");
    SettingsFolder::Put("QorXMLMessageLib", "SchemaPath", schemas.string() + "/");
    // Without --bus and with a settings folder /tmp/s, this gives
    // "QorXMLQueueLib.QorFileImp;folder=/tmp/s/queues". A text given with --bus is passed on
    // unchanged.
    const std::string busText = o.bus.empty() ? "QorXMLQueueLib.QorFileImp;folder=" + folder.Path() + "/queues" : o.bus;
    SettingsFolder::Put(modQorXMLClient::kTitle, "QueueImp", busText);
    BusTrace trace(o.trace);

    // A server started while its broker is away (restarted with it, or before it) waits for
    // it, a bounded time, rather than failing at once.
    std::shared_ptr<QorSubSystemClient> bus;
    // Counts the pauses between tries, not the time Connect itself takes. With --bus-wait 2, tries
    // are made at waited 0, 1000 and 2000, and the third failure is thrown on to the outer catch;
    // with 0 the first failure is final.
    for (int64_t waited = 0;; waited += 1000) {
      try {
        bus = std::make_shared<QorSubSystemClient>();
        bus->Connect("AppServer_" + o.appId, o.enterprise, "", "", true);
        break;
      } catch (const Error& e) {
        if (waited >= int64_t{o.busWait} * 1000) throw;
        // Said at the first failure only, so a long wait does not fill the output.
        if (waited == 0) out << "waiting for the bus: " << e.Description() << "\n" << std::flush;
        // Lets go of the client that failed before the pause; each try starts with a new one.
        bus.reset();
        loop.RunUntil([] { return gSessionServerStop.load(); }, 1000);
        if (gSessionServerStop) throw;
      }
    }
    std::unique_ptr<StandInBusLoginServer> standIn;
    if (o.standIn) standIn = std::make_unique<StandInBusLoginServer>(o.enterprise);

    QorAppSessServer server(loop);
    server.SetTrustedSender(o.trustedSender);
    server.SetInfoInterval(o.interval);
    server.SetRelayLimits(o.relay);
    auto& e = server.Events;
    // Each event line is flushed, so a script reading the output through a pipe sees it when it
    // happens and not when a buffer fills.
    e.Connected.Connect([&](const QorAppSessServer::SessionRef& s) {
      out << "registered " << s->SessionID() << " (" << s->LoginID() << ")\n" << std::flush;
    });
    e.Disconnected.Connect([&](const QorAppSessServer::SessionRef& s) { out << "ended " << s->SessionID() << "\n" << std::flush; });
    e.Error.Connect([&](int32_t n, const std::string& d) { out << "error " << n << ": " << d << "\n" << std::flush; });
    const std::string session = bus->SubDirectSubType();
    e.Log.Connect([&](const std::string& line) {
      out << line << "\n" << std::flush;
      // An answer dropped as one this server no longer waits for was taken off the bus too.
      if (line.rfind("dropped ", 0) == 0) {
        // Cuts the number out of the log text: "(TransID " is 9 characters, so in "dropped X
        // (TransID 17)" at is 10, end is 21, and the 2 characters from 19 on give "17". Without
        // the marker, end stays npos and nothing is traced. A change to the wording of these log
        // lines would silently end this tracing.
        const size_t at = line.find("(TransID ");
        const size_t end = at == std::string::npos ? at : line.find(')', at);
        if (end != std::string::npos) trace.Line("answer", session + "|" + line.substr(at + 9, end - at - 9));
      } else if (line.rfind("message bus away", 0) == 0) {
        trace.Line("away", session);
      } else if (line.rfind("message bus back", 0) == 0) {
        trace.Line("back", session);
      }
    });
    e.XMLBusSend.Connect([&](QorMessage& m) {
      const std::string name = m.RootElement()->Info()->Name();
      // The periodic broadcasts are neither printed nor traced; they are no client's request and
      // would have no answer to be matched with.
      if (name == "ASBroadcastInfo") return;
      out << "to login server: " << name << "\n" << std::flush;
      trace.Line("sent", TraceId(session, m));
    });
    e.XMLBusReceive.Connect([&](QorMessage& m, int32_t& n, std::string& d) {
      const std::string name = m.RootElement()->Info()->Name();
      out << "from login server: " << name;
      if (n != 0) out << " (" << n << " " << d << ")";
      out << "\n" << std::flush;
      // The length test keeps size() - 8 from wrapping below zero for short names. A name of 15
      // characters is compared from position 7. Answers carrying an error number are traced as
      // well, since they too were taken off the bus.
      if (name.size() > 8 && name.compare(name.size() - 8, 8, "Response") == 0) trace.Line("answer", TraceId(session, m));
    });
    // Declared outside the branch because the authority's path is printed further down, and so
    // that the certificates last as long as the run.
    std::unique_ptr<StandInCertificates> certificates;
    QorAppProtSettings settings = QorAppProtSettings::Load();
    settings.ListenAddress = o.address;
    if (!o.certificate.empty()) {
      settings.TLSCertificate = o.certificate;
      settings.TLSKey = o.key;
    } else if (!o.plain) {
      certificates = std::make_unique<StandInCertificates>();
      const net::TlsConfig tls = certificates->ServerTls();
      settings.TLSCertificate = tls.Certificate;
      settings.TLSKey = tls.Key;
    }
    server.Initialize(o.appId, nullptr, bus, std::make_shared<QorStatistics>(), Variant(o.interfaces));
    server.Listener().SetSettings(settings);
    // The condition never holds, so the loop runs for the whole 100 ms. It comes before Listen, so
    // no client can send a login during this time.
    loop.RunUntil([] { return false; }, 100);  // the bus learns the stand-in's subscription
    server.Listen(o.port, o.address);
    // Prints the listener's own address and port, since with --port 0 the port is known only once
    // it listens.
    out << "session server for " << o.appId << " listening on " << server.Listener().CurrentAddress() << ":"
        << server.Listener().CurrentPort() << (settings.TLSCertificate.empty() ? " (plain TCP)" : " (TLS)") << "\n";
    if (certificates) out << "clients trust the authority " << certificates->Authority() << "\n";
    out << "bus " << (o.bus.empty() ? "queue in " + folder.Path() + "/queues" : busText) << ", session " << session
        << (standIn ? ", stand-in login server on it" : "") << "\n"
        << std::flush;

    // The flag outlives a call, so one left set by an earlier run in the same process would end
    // this one at once.
    gSessionServerStop = false;
    auto oldInt = std::signal(SIGINT, OnStopSignal);
    auto oldTerm = std::signal(SIGTERM, OnStopSignal);
    // Computed in 64 bits: the longest --seconds, 31536000, is 31536000000 ms, far beyond an
    // int32_t.
    const int64_t limit = int64_t{o.seconds} * 1000;
    int64_t ran = 0;
    while (!gSessionServerStop && (limit == 0 || ran < limit)) {
      // A handler's failure (a timer's send while the bus is away) is told and the server
      // goes on; it does not end the server.
      try {
        loop.RunUntil([] { return gSessionServerStop.load(); }, 100);
      } catch (const Error& e) {
        out << "error " << e.Number() << ": " << e.Description() << "\n" << std::flush;
      }
      // Counts turns, not measured time: --seconds 5 is 50 turns of 100 ms. A turn cut short by an
      // error counts in full, and one held up by a slow handler counts no more than 100.
      ran += 100;
    }
    // The earlier handlers come back before the shutdown, so a second signal during it has the
    // effect it had before the run.
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    // A bus that fails while the server stops (its last announcement, its receiving queue's
    // last look) is told; the server stops all the same and says what it leaves.
    try {
      // Connections get up to 2 seconds to close while the loop still runs for them. This has its
      // own try, so that Terminate is reached even when it fails.
      server.StopListening(true);
      loop.RunUntil([&] { return server.Listener().Connections().Count() == 0; }, 2000);
    } catch (const Error& e) {
      out << "error " << e.Number() << ": " << e.Description() << "\n" << std::flush;
    }
    try {
      server.Terminate();
    } catch (const Error& e) {
      out << "error " << e.Number() << ": " << e.Description() << "\n" << std::flush;
    }
    out << "stopped; " << server.Sessions().Count() << " sessions left\n"
        << "bus away " << server.BusAbsences() << " times, " << server.RefusedForBus() << " requests refused for it, "
        << server.DroppedAnswers() << " answers dropped\n";
    return 0;
  } catch (const Error& e) {
    // Reached by errors from the start, such as a bus that stayed away or an address that cannot
    // be listened on; errors of the running and stopping server are caught further in.
    err << "qorhost session-server: " << e.Description() << " (" << e.Number() << ")\n";
    return 1;
  }
}

}  // namespace qor::host
