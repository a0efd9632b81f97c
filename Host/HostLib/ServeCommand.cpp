/*
 * Runs one control as a live web session until a signal or a time limit ends it. The arguments are
 * checked first, so a usage mistake returns 2 before any folder or server is made. The rest runs
 * inside RunCommand: the clock is set, the control is hosted and sized, and a session is opened on
 * it. The event loop then does the work, with a repeating timer on it watching for the stop.
 * Signal handlers and the default printer's callback are process-wide state, so both are put back
 * before the locals they rely on go away.
 */
#include "Host/HostLib/ServeCommand.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "Host/HostLib/CommandOptions.h"
#include "Host/HostLib/ControlHost.h"
#include "Host/HostLib/ControlKind.h"
#include "Host/HostLib/LiveSession.h"
#include "Host/HostLib/RunControl.h"
#include "Host/HostLib/ScriptedActions.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Gfx/Printer.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::host {
namespace {

// The signal handler only sets this flag, since little else is permitted inside one; the timer in
// RunServe acts on it at its next tick.
std::atomic<bool> gServeStop{false};
extern "C" void OnServeStop(int) { gServeStop = true; }

struct ServeOptions {
  std::string control, data, out = ".";
  std::string address = "127.0.0.1", cert, key;
  int32_t port = 0;
  int32_t seconds = 0;
};

// Reads the options; false (with why in err) when they are not the command's.
bool ReadServeOptions(const std::vector<std::string>& args, ServeOptions& o, std::ostream& err) {
  if (args.size() < 2) {
    err << "qorhost serve: a control and a data folder are needed\n";
    return false;
  }
  o.control = args[0];
  o.data = args[1];
  CommandOptions options(args, 2);
  for (std::string a; options.Next(a);) {
    bool ok = true;
    // The range matters later: RunServe narrows the port to uint16_t, which loses nothing up to
    // 65535.
    if (a == "--port") ok = options.Number(o.port, 0, 65535);
    else if (a == "--address") ok = options.Text(o.address) && !o.address.empty();
    else if (a == "--cert") ok = options.Text(o.cert);
    else if (a == "--key") ok = options.Text(o.key);
    else if (a == "--out") ok = options.Text(o.out) && !o.out.empty();
    else if (a == "--seconds") ok = options.Number(o.seconds, 0, 86400 * 365);
    else ok = false;
    if (!ok) {
      err << "qorhost serve: bad option '" << a << "'\n";
      return false;
    }
  }
  // Both empty or both given passes; one without the other is refused.
  if (o.cert.empty() != o.key.empty()) {
    err << "qorhost serve: --cert and --key go together\n";
    return false;
  }
  return true;
}

// The next printout's file: printout-N.pdf in the output folder.
std::string PrintoutFile(const std::string& out, int n) {
  return (std::filesystem::path(out) / ("printout-" + std::to_string(n) + ".pdf")).string();
}

}  // namespace

std::string ServeUsage() {
  return "usage: qorhost serve CONTROL DATA-FOLDER [options]\n"
         "Starts CONTROL against the answers of DATA-FOLDER for a person, on a web page whose\n"
         "address (with its token) is printed; runs until SIGINT or SIGTERM.\n"
         "  --port N        the port (0, the default: a free one)\n"
         "  --address A     the address to listen on (127.0.0.1); another needs --cert and --key\n"
         "  --cert FILE     the server's certificate (PEM) for https\n"
         "  --key FILE      its private key (PEM)\n"
         "  --out FOLDER    where requests.log and the printouts go (the current folder)\n"
         "  --seconds N     stop after N seconds (0, the default: run until stopped)\n";
}

int RunServe(const std::vector<std::string>& args, const std::vector<const ControlKind*>& kinds, std::ostream& out,
             std::ostream& err) {
  ServeOptions o;
  if (!ReadServeOptions(args, o, err)) {
    err << ServeUsage();
    return 2;
  }
  // The loop does not break, so if two kinds shared a command the last would be taken.
  const ControlKind* kind = nullptr;
  for (const ControlKind* k : kinds)
    if (k->Command == o.control) kind = k;
  if (!kind) {
    err << "qorhost serve: '" << o.control << "' is not a control it serves\n" << ServeUsage();
    return 2;
  }
  return RunCommand(*kind, err, [&] {
    std::filesystem::create_directories(o.out);
    // The folder's day starts at its clock line and runs on in real time from there.
    const std::string actions = (std::filesystem::path(o.data) / "actions.txt").string();
    // With the error code given, a folder that cannot be examined counts as having no script
    // instead of throwing, so actions.txt stays optional.
    std::error_code ec;
    if (std::filesystem::is_regular_file(actions, ec)) {
      // Only the clock line is used here. Apply and PressKeys are not called, so the script
      // answers no dialogs and the person does.
      const ScriptedActions script = ScriptedActions::Load(actions);
      if (!script.Clock().empty()) Clock::UseSystemFrom(CDate(Variant(script.Clock())));
    }
    forms::Driver::SetInteractive(true);
    EventLoop& loop = EventLoop::Current();

    ControlHost host(*kind, o.data);
    forms::UserControl& window = host.Control().Window();
    window.Move(0, 0, kind->WidthPx * forms::Screen::TwipsPerPixelX(), kind->HeightPx * forms::Screen::TwipsPerPixelY());

    live::LiveServer::Options so;
    so.Address = o.address;
    so.Port = static_cast<uint16_t>(o.port);
    so.CertFile = o.cert;
    so.KeyFile = o.key;
    so.Control = kind->Command;
    so.Title = "qorhost " + kind->Command;
    LiveSession session(host, *kind, so, (std::filesystem::path(o.out) / "requests.log").string(), 640, 480);

    int printouts = 1;
    gfx::Printer::Default().SetFile(PrintoutFile(o.out, printouts));
    // Runs when a printout is finished: with printout-1.pdf written, that file is offered and the
    // printer is pointed at printout-2.pdf, so the next one does not overwrite it.
    gfx::Printer::Default().SetWritten([&](const std::string& file) {
      session.OfferDownload(file);
      gfx::Printer::Default().SetFile(PrintoutFile(o.out, ++printouts));
    });

    out << "serving " << kind->Command << " on " << session.Url() << "\n" << std::flush;

    // Cleared before the handlers are installed: a flag left from an earlier run would stop this
    // one at once, and clearing it afterwards could lose a new signal.
    gServeStop = false;
    auto oldInt = std::signal(SIGINT, OnServeStop);
    auto oldTerm = std::signal(SIGTERM, OnServeStop);
    // Widened before multiplying, because a year of seconds in milliseconds, 31,536,000,000,
    // overflows 32 bits.
    const int64_t started = Clock::TickMs(), limit = int64_t{o.seconds} * 1000;
    bool stopping = false;
    // The stop is looked for on the loop itself, so a modal window waiting for the person
    // ends too.
    const EventLoop::TimerId watch = loop.CreateTimer(
        100,
        [&] {
          if (gServeStop || (limit > 0 && Clock::TickMs() - started >= limit)) {
            // Set before Quit, so errors raised while open windows unwind are dropped by guarded
            // and the outer loop does not start again.
            stopping = true;
            loop.Quit();
          }
        },
        true);
    // An error a handler lets through is shown and the control goes on, as the platform's
    // message loop goes on after an error dialog.
    auto guarded = [&](const std::function<void()>& step) {
      try {
        step();
      } catch (const Error& e) {
        if (stopping) return;
        const std::string text = "error " + std::to_string(e.Number()) + ": " + e.Description();
        err << "qorhost serve: " << text << '\n';
        session.ReportError(text);
      } catch (const std::exception& e) {
        if (stopping) return;
        err << "qorhost serve: " << e.what() << '\n';
        session.ReportError(e.what());
      }
    };
    // Starting is guarded too: a failed start is reported on the session and the loop still runs,
    // leaving the page up to show it.
    guarded([&] {
      if (kind->Start) kind->Start(host);
      else host.Control().ResetControl();
    });
    while (!stopping) guarded([&] { loop.RunUntil([&] { return stopping; }); });
    loop.DestroyTimer(watch);
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    // The callback holds references to session and printouts, locals of this block, while the
    // default printer outlives them.
    gfx::Printer::Default().SetWritten(nullptr);
    session.End("the host stopped");
    out << kind->Command << ": stopped; " << host.Log().Events().size() << " requests\n";
    return 0;
  });
}

}  // namespace qor::host
