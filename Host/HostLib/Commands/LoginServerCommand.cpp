#include "Host/HostLib/Commands/LoginServerCommand.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <memory>
#include <ostream>

#include "Framework/QorXMLBusClient/QorSubSystemClient.h"
#include "Framework/QorXMLBusClient/modQorXMLClient.h"
#include "Host/HostLib/Commands/BusTrace.h"
#include "Host/HostLib/Commands/SettingsFolder.h"
#include "Host/HostLib/Common/CommandOptions.h"
#include "Host/HostLib/StandIns/StandInBusLoginServer.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::host {

namespace {

std::atomic<bool> gLoginServerStop{false};
extern "C" void OnLoginServerStop(int) { gLoginServerStop = true; }

}  // namespace

std::string LoginServerUsage() {
  return "usage: qorhost login-server [options]\n"
         "Runs the stand-in login server on the message bus until SIGINT or SIGTERM: it answers\n"
         "the session servers' validations, logins, registrations and password changes.\n"
         "  --bus IMP[;options]  the bus's queue implementation and options, as the setting\n"
         "                       \"QueueImp\" gives them (default: the embedded queue in the\n"
         "                       settings folder)\n"
         "  --enterprise ID      the bus enterprise\n"
         "  --settings DIR       settings folder (default: a private folder removed at the end)\n"
         "  --schemas DIR        folder of the message schemas, KGSSchemas.xml among them (schemas)\n"
         "  --bus-wait S         how long to wait at the start for a bus that is not there (60)\n"
         "  --trace FILE         append a line per request taken off the bus and answer sent\n"
         "  --seconds N          stop after N seconds (0, the default: run until stopped)\n";
}

int RunLoginServer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string bus, enterprise, settings, schemasOption = "schemas", tracePath;
  int32_t seconds = 0, busWait = 60;
  CommandOptions options(args);
  for (std::string a; options.Next(a);) {
    bool ok = true;
    if (a == "--bus") ok = options.Text(bus) && !bus.empty();
    else if (a == "--enterprise") ok = options.Text(enterprise);
    else if (a == "--settings") ok = options.Text(settings);
    else if (a == "--schemas") ok = options.Text(schemasOption);
    else if (a == "--trace") ok = options.Text(tracePath);
    else if (a == "--seconds") ok = options.Number(seconds, 0, 86400 * 365);
    else if (a == "--bus-wait") ok = options.Number(busWait, 0, 3600);
    else ok = false;
    if (!ok) {
      err << "qorhost login-server: bad option '" << a << "'\n" << LoginServerUsage();
      return 2;
    }
  }
  std::error_code ec;
  const std::filesystem::path schemas = std::filesystem::absolute(schemasOption, ec);
  if (!std::filesystem::is_regular_file(schemas / "KGSSchemas.xml", ec)) {
    err << "qorhost login-server: no KGSSchemas.xml in " << schemas.string() << " (see --schemas)\n";
    return 2;
  }
  try {
    EventLoop loop;
    SettingsFolder folder(settings, "loginserver");
    SettingsFolder::Put("QorXMLMessageLib", "SchemaPath", schemas.string() + "/");
    const std::string busText = bus.empty() ? "QorXMLQueueLib.QorFileImp;folder=" + folder.Path() + "/queues" : bus;
    SettingsFolder::Put(modQorXMLClient::kTitle, "QueueImp", busText);
    BusTrace trace(tracePath);
    // Started while its broker is away, it waits for it a bounded time.
    std::unique_ptr<StandInBusLoginServer> made;
    for (int64_t waited = 0;; waited += 1000) {
      try {
        made = std::make_unique<StandInBusLoginServer>(enterprise);
        break;
      } catch (const Error& e) {
        if (waited >= int64_t{busWait} * 1000) throw;
        if (waited == 0) out << "waiting for the bus: " << e.Description() << "\n" << std::flush;
        loop.RunUntil([] { return false; }, 1000);
      }
    }
    StandInBusLoginServer& server = *made;
    server.SetKeepMessages(false);
    server.SetTrace([&](const std::string& kind, const std::string& id) { trace.Line(kind, id); });
    // One line when the bus fails and one when a message comes again, not one per attempt.
    bool away = false;
    server.Bus().ReceivedError.Connect([&](int32_t number, const std::string& description, const std::string&) {
      if (away) return;
      away = true;
      out << "message bus away (" << number << " " << description << ")\n" << std::flush;
      trace.Line("away", "login-server");
    });
    server.Bus().ReceivedMsg.Connect([&](std::shared_ptr<QorMessage>&, bool&) {
      if (!away) return;
      away = false;
      out << "message bus back\n" << std::flush;
      trace.Line("back", "login-server");
    });
    out << "login server on the bus " << busText << "\n" << std::flush;

    gLoginServerStop = false;
    auto oldInt = std::signal(SIGINT, OnLoginServerStop);
    auto oldTerm = std::signal(SIGTERM, OnLoginServerStop);
    const int64_t limit = int64_t{seconds} * 1000;
    for (int64_t ran = 0; !gLoginServerStop && (limit == 0 || ran < limit); ran += 100) {
      // A handler's failure is told and the server goes on.
      try {
        loop.RunUntil([] { return gLoginServerStop.load(); }, 100);
      } catch (const Error& e) {
        out << "error " << e.Number() << ": " << e.Description() << "\n" << std::flush;
      }
    }
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    out << "stopped; answered " << server.Answered() << " requests, " << server.Unanswered()
        << " answers could not be sent\n";
    return 0;
  } catch (const Error& e) {
    err << "qorhost login-server: " << e.Description() << " (" << e.Number() << ")\n";
    return 1;
  }
}

}  // namespace qor::host
