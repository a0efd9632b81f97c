#include "Host/HostLib/Commands/ServeCommand.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <ostream>

#include "Host/HostLib/Common/CommandOptions.h"
#include "Host/HostLib/Controls/ControlHost.h"
#include "Host/HostLib/Controls/ControlKind.h"
#include "Host/HostLib/Controls/RunControl.h"
#include "Host/HostLib/LiveSession/LiveSession.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Host/Live/SessionFront.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FileDialogRoot.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Gfx/Printer.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/ErrorTable.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::host {
namespace {

std::atomic<bool> gServeStop{false};
extern "C" void OnServeStop(int) { gServeStop = true; }

struct ServeOptions {
  std::string control, data, out = ".";
  std::string address = "127.0.0.1", cert, key;
  int32_t port = 0;
  int32_t seconds = 0;
  int32_t maxSessions = 8;
  int32_t idleMinutes = 30;
  int32_t joinSeconds = 60;
  int32_t workerMemory = 1024;  // MiB
  // A worker of the front (hidden: the front starts it): its private folder, and whether the
  // front speaks TLS; address and port are then the front's.
  std::string worker;
  bool frontTls = false;
};

// The worker's status pipe to the front (SessionFront's descriptor 3), and what the front hands
// it (its token and the entry address, descriptor 4).
constexpr int kStatusPipe = 3;
constexpr int kHanded = 4;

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
    if (a == "--port") ok = options.Number(o.port, 0, 65535);
    else if (a == "--address") ok = options.Text(o.address) && !o.address.empty();
    else if (a == "--cert") ok = options.Text(o.cert);
    else if (a == "--key") ok = options.Text(o.key);
    else if (a == "--out") ok = options.Text(o.out) && !o.out.empty();
    else if (a == "--seconds") ok = options.Number(o.seconds, 0, 86400 * 365);
    else if (a == "--max-sessions") ok = options.Number(o.maxSessions, 1, 1000);
    else if (a == "--idle-minutes") ok = options.Number(o.idleMinutes, 0, 60 * 24 * 365);
    else if (a == "--join-seconds") ok = options.Number(o.joinSeconds, 0, 86400);
    else if (a == "--worker-memory") ok = options.Number(o.workerMemory, 0, 1 << 20) && (o.workerMemory == 0 || o.workerMemory >= 256);
    else if (a == "--worker") ok = options.Text(o.worker) && !o.worker.empty();
    else if (a == "--front-tls") o.frontTls = true;
    else ok = false;
    if (!ok) {
      err << "qorhost serve: bad option '" << a << "'\n";
      return false;
    }
  }
  if (o.cert.empty() != o.key.empty()) {
    err << "qorhost serve: --cert and --key go together\n";
    return false;
  }
  if (!o.worker.empty() && (::fcntl(kStatusPipe, F_GETFD) < 0 || ::fcntl(kHanded, F_GETFD) < 0)) {
    err << "qorhost serve: --worker is for the workers the front starts\n";
    return false;
  }
  return true;
}

// A line to the front: "ready", or "ended REASON".
void TellFront(const std::string& line, std::ostream& err) {
  const std::string text = line + "\n";
  if (::write(kStatusPipe, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    err << "qorhost serve: the front did not hear '" << line << "'\n";
}

// What the front handed the worker on its descriptor, read to its end (the front wrote it all
// before the worker started) and closed: its token and the entry address, a line each.
std::vector<std::string> TakeHanded() {
  std::string text;
  char buf[512];
  for (ssize_t n; (n = ::read(kHanded, buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(kHanded);
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// Why a worker that found its address space used up ends, written into line (at least 96
// bytes) without allocating: "it ran out of memory (its ceiling is N MiB)". Answers its length.
size_t OutOfMemoryReason(char* line) {
  const char* const text = "it ran out of memory";
  size_t n = std::strlen(text);
  std::memcpy(line, text, n);
  rlimit r{};
  if (::getrlimit(RLIMIT_AS, &r) == 0 && r.rlim_cur != RLIM_INFINITY) {
    const char* const said = " (its ceiling is ";
    std::memcpy(line + n, said, std::strlen(said));
    n += std::strlen(said);
    char digits[24];
    size_t d = 0;
    for (uint64_t v = r.rlim_cur >> 20; d == 0 || v > 0; v /= 10) digits[d++] = static_cast<char>('0' + v % 10);
    while (d > 0) line[n++] = digits[--d];
    std::memcpy(line + n, " MiB)", 5);
    n += 5;
  }
  return n;
}

// The worker's last word when an allocation of C++ finds its address space used up: said at
// once, on the thread that asked, with nothing allocated, then the worker ends alone; its page
// asks the front why its socket closed, and shows this.
void OutOfMemory() {
  char line[128] = "ended ";
  size_t n = 6 + OutOfMemoryReason(line + 6);
  line[n++] = '\n';
  [[maybe_unused]] const ssize_t written = ::write(kStatusPipe, line, n);
  ::_exit(3);
}

// Whether an "Out of memory" the platform raised (a picture's allocation that failed, in C)
// came of the worker's ceiling: its address space is within a large picture's reach of it.
// Error 7 also means a picture the platform cannot read, which ends nothing.
bool AtMemoryCeiling() {
  rlimit r{};
  if (::getrlimit(RLIMIT_AS, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return false;
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  if (!(statm >> pages)) return false;
  constexpr uint64_t kReach = 64u << 20;
  return pages * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)) + kReach >= r.rlim_cur;
}

// The next printout's file: printout-N.pdf in the output folder.
std::string PrintoutFile(const std::string& out, int n) {
  return (std::filesystem::path(out) / ("printout-" + std::to_string(n) + ".pdf")).string();
}

}  // namespace

std::string ServeUsage() {
  return "usage: qorhost serve CONTROL DATA-FOLDER [options]\n"
         "Serves CONTROL against the answers of DATA-FOLDER to people in a web page: the printed\n"
         "address (with its entry token) gives each browser a session of its own, with its own\n"
         "control in a worker process; runs until SIGINT or SIGTERM.\n"
         "  --port N          the port (0, the default: a free one)\n"
         "  --address A       the address to listen on (127.0.0.1); another needs --cert and --key\n"
         "  --cert FILE       the server's certificate (PEM) for https\n"
         "  --key FILE        its private key (PEM)\n"
         "  --out FOLDER      where each session's requests.log and printouts go, in session-N\n"
         "                    (the current folder)\n"
         "  --seconds N       stop after N seconds (0, the default: run until stopped)\n"
         "  --max-sessions N  the sessions at once (8); one more is told to try again later\n"
         "  --idle-minutes N  a session without input for N minutes ends (30; 0: never)\n"
         "  --join-seconds N  a session no page joins within N seconds ends (60; 0: never)\n"
         "  --worker-memory M each session's worker takes at most M MiB of address space (1024,\n"
         "                    at least 256; 0: no ceiling of its own); one that needs more ends\n";
}

namespace {

// The front: one port for every person, a worker process per session (SessionFront).
int RunFront(const ServeOptions& o, const ControlKind& kind, std::ostream& out, std::ostream& err) {
  return RunCommand(kind, err, [&] {
    namespace fs = std::filesystem;
    // The workers start in folders of their own: the paths they are given are whole.
    std::error_code ec;
    fs::create_directories(o.out, ec);
    const fs::path outFolder = ec ? fs::path() : fs::absolute(o.out, ec);
    if (ec) RaiseWithDetail(err::PathFileAccessError, "qorhost serve", o.out + " (" + ec.message() + ")");
    const std::string data = fs::absolute(o.data, ec).string();
    if (ec) RaiseWithDetail(err::PathNotFound, "qorhost serve", o.data + " (" + ec.message() + ")");
    live::SessionFront::Options fo;
    fo.Address = o.address;
    fo.Port = static_cast<uint16_t>(o.port);
    fo.CertFile = o.cert;
    fo.KeyFile = o.key;
    fo.Title = "qorhost " + kind.Command;
    fo.MaxSessions = o.maxSessions;
    fo.Seconds = o.seconds;
    fo.JoinTime = std::chrono::seconds(o.joinSeconds);
    fo.WorkerMemory = uint64_t{static_cast<uint32_t>(o.workerMemory)} << 20;
    uint16_t port = 0;
    fo.Worker = [&](int n, const std::string& folder) {
      // Each session's log and printouts go to a folder of their own, for its owner alone.
      const fs::path sessionOut = outFolder / ("session-" + std::to_string(n));
      std::error_code e;
      fs::create_directories(sessionOut, e);
      if (!e) fs::permissions(sessionOut, fs::perms::owner_all, e);
      if (e) RaiseWithDetail(err::PathFileAccessError, "qorhost serve", sessionOut.string() + " (" + e.message() + ")");
      std::vector<std::string> argv = {"/proc/self/exe", "serve", kind.Command, data, "--worker", folder,
                                       "--out", sessionOut.string(), "--address", o.address,
                                       "--port", std::to_string(port), "--idle-minutes", std::to_string(o.idleMinutes)};
      if (!o.cert.empty()) argv.push_back("--front-tls");
      return argv;
    };
    live::SessionFront front(std::move(fo), out);
    port = front.Port();
    out << "serving " << kind.Command << " on " << front.Url() << "\n" << std::flush;
    front.Run();
    out << kind.Command << ": stopped\n" << std::flush;
    return 0;
  });
}

// One person's session: the control, its clock and its page, behind the front.
int RunWorker(const ServeOptions& o, const ControlKind& kind, std::ostream& out, std::ostream& err) {
  // The front keeps its own descriptors; this one's are its own from here on.
  ::fcntl(kStatusPipe, F_SETFD, FD_CLOEXEC);
  const std::vector<std::string> handed = TakeHanded();
  std::set_new_handler(OutOfMemory);
  std::string ended = "the host stopped";
  const int result = RunCommand(kind, err, [&] {
    std::filesystem::create_directories(o.out);
    // Every worker runs as the server's user: the person's file dialogs are kept to a folder
    // of this session's own, or they would reach the other sessions' files and the server's.
    const std::filesystem::path files = std::filesystem::path(o.out) / "files";
    forms::FileDialogRoot::Set(files.string());
    std::error_code filesEc;
    std::filesystem::permissions(files, std::filesystem::perms::owner_all, filesEc);
    if (filesEc) RaiseWithDetail(err::PathFileAccessError, "qorhost serve", files.string() + " (" + filesEc.message() + ")");
    // The folder's day starts at its clock line and runs on in real time from there.
    const std::string actions = (std::filesystem::path(o.data) / "actions.txt").string();
    std::error_code ec;
    if (std::filesystem::is_regular_file(actions, ec)) {
      const ScriptedActions script = ScriptedActions::Load(actions);
      if (!script.Clock().empty()) Clock::UseSystemFrom(CDate(Variant(script.Clock())));
    }
    forms::Driver::SetInteractive(true);
    EventLoop& loop = EventLoop::Current();

    ControlHost host(kind, o.data);
    forms::UserControl& window = host.Control().Window();
    window.Move(0, 0, kind.WidthPx * forms::Screen::TwipsPerPixelX(), kind.HeightPx * forms::Screen::TwipsPerPixelY());

    live::LiveServer::Options so;
    so.Address = o.address;
    so.Port = static_cast<uint16_t>(o.port);
    so.CertFile = o.cert;
    so.KeyFile = o.key;
    so.Control = kind.Command;
    so.Title = "qorhost " + kind.Command;
    so.UnixPath = live::SessionFront::Socket(o.worker);
    so.FrontTls = o.frontTls;
    so.Token = handed.size() > 0 ? handed[0] : "";
    so.Entry = handed.size() > 1 ? handed[1] : "";
    if (so.Token.size() != 32)
      RaiseWithDetail(err::InvalidProcedureCall, "qorhost serve", "the front gave the worker no session token");
    LiveSession session(host, kind, so, (std::filesystem::path(o.out) / "requests.log").string(), 640, 480);

    int printouts = 1;
    gfx::Printer::Default().SetFile(PrintoutFile(o.out, printouts));
    gfx::Printer::Default().SetWritten([&](const std::string& file) {
      session.OfferDownload(file);
      gfx::Printer::Default().SetFile(PrintoutFile(o.out, ++printouts));
    });

    // The front may stop the session as soon as it hears that it is ready.
    gServeStop = false;
    auto oldInt = std::signal(SIGINT, OnServeStop);
    auto oldTerm = std::signal(SIGTERM, OnServeStop);
    TellFront("ready", err);
    const int64_t idleLimit = int64_t{o.idleMinutes} * 60000;
    int64_t lastInput = session.InputCount(), lastInputAt = Clock::TickMs();
    bool stopping = false;
    // The stop is looked for on the loop itself, so a modal window waiting for the person
    // ends too.
    const EventLoop::TimerId watch = loop.CreateTimer(
        100,
        [&] {
          const int64_t now = Clock::TickMs();
          if (session.InputCount() != lastInput) lastInput = session.InputCount(), lastInputAt = now;
          const bool idle = idleLimit > 0 && now - lastInputAt >= idleLimit;
          if (idle) ended = "it was idle for " + std::to_string(o.idleMinutes) + (o.idleMinutes == 1 ? " minute" : " minutes");
          if (gServeStop || idle) {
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
        if (e.Number() == err::OutOfMemory && AtMemoryCeiling()) {
          // The session ends alone, its pages told why; the front and its other sessions go on.
          char line[128];
          ended.assign(line, OutOfMemoryReason(line));
          err << "qorhost serve: " << ended << '\n';
          stopping = true;
          loop.Quit();
          return;
        }
        const std::string text = "error " + std::to_string(e.Number()) + ": " + e.Description();
        err << "qorhost serve: " << text << '\n';
        session.ReportError(text);
      } catch (const std::exception& e) {
        if (stopping) return;
        err << "qorhost serve: " << e.what() << '\n';
        session.ReportError(e.what());
      }
    };
    guarded([&] {
      if (kind.Start) kind.Start(host);
      else host.Control().ResetControl();
    });
    while (!stopping) guarded([&] { loop.RunUntil([&] { return stopping; }); });
    loop.DestroyTimer(watch);
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    gfx::Printer::Default().SetWritten(nullptr);
    session.End(ended);
    out << kind.Command << " (" << o.out << "): stopped; " << host.Log().Events().size() << " requests\n"
        << std::flush;
    return 0;
  });
  TellFront("ended " + (result == 0 ? ended : "its worker failed (see the host's errors)"), err);
  return result;
}

}  // namespace

int RunServe(const std::vector<std::string>& args, const std::vector<const ControlKind*>& kinds, std::ostream& out,
             std::ostream& err) {
  ServeOptions o;
  if (!ReadServeOptions(args, o, err)) {
    err << ServeUsage();
    return 2;
  }
  const ControlKind* kind = nullptr;
  for (const ControlKind* k : kinds)
    if (k->Command == o.control) kind = k;
  if (!kind) {
    err << "qorhost serve: '" << o.control << "' is not a control it serves\n" << ServeUsage();
    return 2;
  }
  return o.worker.empty() ? RunFront(o, *kind, out, err) : RunWorker(o, *kind, out, err);
}

}  // namespace qor::host
