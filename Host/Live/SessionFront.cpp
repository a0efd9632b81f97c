#include "Host/Live/SessionFront.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

#include "Host/Live/Internal/FrontConnection.h"
#include "Host/Live/Internal/FrontFolder.h"
#include "Host/Live/Internal/Listening.h"
#include "Host/Live/Internal/WorkerProcess.h"
#include "Host/Live/Json.h"
#include "Host/Live/RequestCheck.h"
#include "Platform/Runtime/Error.h"
#include "Platform/System/Folders.h"
#include "Platform/Runtime/ErrorTable.h"

namespace qor::live {

namespace {

namespace net = boost::asio;
namespace fs = std::filesystem;
using detail::FrontConnection;
using detail::WorkerProcess;

constexpr const char* kSource = "SessionFront";
// How many ended sessions keep answering that they ended (the oldest are forgotten).
constexpr size_t kEndedKept = 256;
// How long a worker told to stop may take before it is killed.
constexpr auto kStopGrace = std::chrono::seconds(5);
// A Unix socket's path must fit its address (108 bytes with the NUL).
constexpr size_t kSocketPathLimit = 107;
constexpr const char* kFolderPrefix = "qorhost-serve-";
// The connections passed to one session's worker at once: its pages' sockets (at most
// LiveServer's 8) and as many requests. The descriptors a live session takes at the front: its
// status pipe, and two for each of them.
constexpr int kPassedMost = 8 + 8;
constexpr long kSessionDescriptors = 1 + 2 * kPassedMost;
// The front's own (its listener, its signals, its standard streams, what libraries open).
constexpr long kFrontDescriptors = 64;
constexpr int kMostWaiting = 1024;

// The soft limit of open descriptors raised to the hard one: the connections of many people
// at once are the front's work. Answers the limit in force.
long RaiseDescriptorLimit() {
  rlimit r{};
  if (::getrlimit(RLIMIT_NOFILE, &r) != 0) return 1024;
  if (r.rlim_cur < r.rlim_max) {
    rlimit raised = r;
    raised.rlim_cur = r.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) r = raised;
  }
  return r.rlim_cur == RLIM_INFINITY || r.rlim_cur > (1u << 20) ? long{1} << 20 : static_cast<long>(r.rlim_cur);
}

// A count kept while the ticket lives.
std::shared_ptr<void> Ticket(const std::shared_ptr<int>& count) {
  ++*count;
  return std::shared_ptr<void>(nullptr, [count](void*) { --*count; });
}

std::string Duration(std::chrono::milliseconds d) {
  const long long ms = d.count();
  if (ms % 1000 != 0) return std::to_string(ms) + " ms";
  const long long s = ms / 1000;
  return std::to_string(s) + (s == 1 ? " second" : " seconds");
}

std::string Html(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// One of the front's own pages: a title, a line, and a link that looks like a button.
std::string Page(const std::string& title, const std::string& text, const std::string& link, const std::string& label) {
  std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><link rel=\"icon\" href=\"data:,\">"
                     "<title>" + Html(title) + "</title>\n<style>body { font: 16px sans-serif; margin: 3em; } "
                     "a { display: inline-block; padding: 6px 18px; border: 1px solid #666; background: #eee; "
                     "color: #000; text-decoration: none; }</style></head>\n<body>\n<p id=\"why\">" + Html(text) + "</p>\n";
  if (!link.empty()) page += "<p><a id=\"again\" href=\"" + Html(link) + "\">" + Html(label) + "</a></p>\n";
  return page + "</body>\n</html>\n";
}

FrontConnection::Decision Said(int status, std::string type, std::string body) {
  FrontConnection::Decision d;
  d.Answer.Status = status;
  d.Answer.ContentType = std::move(type);
  d.Answer.Body = std::move(body);
  return d;
}

FrontConnection::Decision Text(int status, const std::string& text) {
  return Said(status, "text/plain; charset=utf-8", text + "\n");
}

// A folder for the owner alone (and what it holds), made anew.
void PrivateFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!ec) fs::permissions(folder, fs::perms::owner_all, ec);
  if (ec) RaiseWithDetail(err::PathFileAccessError, kSource, folder.string() + " (" + ec.message() + ")");
}

}  // namespace

struct SessionFront::Impl : FrontConnection::Router {
  struct Session {
    int Number = 0;
    std::string Token, Folder;
    WorkerProcess Worker;
    // The status pipe and what was read of it, not yet taken as lines; shared with the read
    // under way, which may end after the session's record went.
    struct Pipe {
      explicit Pipe(net::io_context& io, int fd) : End(io, fd) {}
      net::posix::stream_descriptor End;
      std::string Text;
    };
    std::shared_ptr<Pipe> Status;
    bool Ready = false;
    bool Joined = false;  // a page opened its live socket
    std::shared_ptr<int> Passed = std::make_shared<int>(0);  // its connections passed now
    std::unique_ptr<net::steady_timer> Join;
    std::string Reason;  // what the worker said of its own end
    std::string Why;     // why the front ended it, which goes first
    // Its end is told once both its process was reaped and its status pipe read to the end,
    // for its last line ("ended REASON") may come after the signal of its end.
    std::optional<int> ExitStatus;
    bool PipeDone = false;
    std::unique_ptr<net::steady_timer> LastWord;
    std::vector<std::function<void(FrontConnection::Decision)>> Waiting;  // entry requests
  };
  struct Ended {
    std::string Token, Reason;
  };

  Impl(Options o, std::ostream& out)
      : options(std::move(o)), out(out), acceptor(io), retry(io), stops(io, SIGINT, SIGTERM), children(io, SIGCHLD),
        limit(io), grace(io) {}

  const RequestCheck& Rules() const override { return *rules; }
  void Route(const RequestCheck::Verdict& verdict, std::function<void(FrontConnection::Decision)> decide) override;
  std::chrono::steady_clock::duration AnswerTime() const override { return options.AnswerTime; }

  void Accept();
  void NewSession(std::function<void(FrontConnection::Decision)> decide);
  void ReadStatus(int number);
  void Heard(Session& s, const std::string& line);
  void AwaitJoin(Session& s);
  void Reap();
  void Finish(Session& s, int status);
  // Finishes s once it was reaped and its pipe is done (or a moment after it was reaped).
  void MaybeFinish(Session& s);
  void Stop();
  void Done();
  std::string EntryPath() const { return "/?token=" + entry; }

  Options options;
  std::ostream& out;
  net::io_context io;
  std::optional<net::ssl::context> tls;
  net::ip::tcp::acceptor acceptor;
  net::steady_timer retry;
  net::signal_set stops, children;
  net::steady_timer limit, grace;
  std::string entry;
  uint16_t port = 0;
  std::optional<RequestCheck> rules;
  std::string folder;  // where the sessions' folders are made
  std::map<int, std::unique_ptr<Session>> live;
  std::deque<Ended> ended;
  std::map<uint64_t, std::weak_ptr<FrontConnection>> connections;
  // The connections not passed to a worker yet, and those being told the front is busy.
  std::shared_ptr<int> waiting = std::make_shared<int>(0), busy = std::make_shared<int>(0);
  int maxWaiting = 0;
  int lock = -1;  // the front's claim of its folder
  uint64_t nextConnection = 1;
  int next = 1;
  bool stopping = false;
};

void SessionFront::Impl::Accept() {
  acceptor.async_accept([this](const boost::system::error_code& ec, net::ip::tcp::socket socket) {
    if (stopping || ec == net::error::operation_aborted) return;
    if (ec) {
      // Out of descriptors, say: wait a little rather than spin on the same failure.
      retry.expires_after(std::chrono::milliseconds(100));
      retry.async_wait([this](const boost::system::error_code& e) {
        if (!e && !stopping) Accept();
      });
      return;
    }
    // The page's small messages and the screen's answers go at once: Nagle's wait for an
    // acknowledgement the browser delays would add tens of milliseconds to every turn.
    boost::system::error_code ignored;  // a socket that cannot take it still works, only later
    socket.set_option(net::ip::tcp::no_delay(true), ignored);
    // Past the bound the oldest connection that has shown nothing gives way (told the front is
    // busy, or closed when as many are being told so already), so a request that comes at once
    // is served while idle connections are many; the descriptors of the live sessions are kept
    // either way.
    if (*waiting >= maxWaiting)
      for (const auto& [id, weak] : connections)
        if (const auto old = weak.lock(); old && old->Waiting()) {
          if (*busy < maxWaiting) old->Evict(Ticket(busy));
          else old->Stop();
          break;
        }
    const bool room = *waiting < maxWaiting;
    if (!room && *busy >= maxWaiting) return Accept();
    auto c = std::make_shared<FrontConnection>(
        *this, tls ? detail::AnyStream::Tls(std::move(socket), *tls) : detail::AnyStream::Plain(std::move(socket)),
        Ticket(room ? waiting : busy));
    std::erase_if(connections, [](const auto& entry) { return entry.second.expired(); });
    connections.emplace(nextConnection++, c);
    if (room) c->Start();
    else c->Busy();
    Accept();
  });
}

void SessionFront::Impl::Route(const RequestCheck::Verdict& verdict,
                               std::function<void(FrontConnection::Decision)> decide) {
  const std::string& token = verdict.Query.at("token");  // the rules let no request by without one
  if (RequestCheck::SameToken(token, entry)) {
    if (verdict.Where != RequestCheck::Route::Page) return decide(Text(404, "the entry address only opens sessions"));
    return NewSession(std::move(decide));
  }
  // Every token is compared whole, in constant time, so a token's first bytes tell nothing.
  Session* found = nullptr;
  for (auto& [n, s] : live)
    if (RequestCheck::SameToken(token, s->Token)) found = s.get();
  if (found) {
    if (verdict.Path == "/ended") return decide(Text(404, "the session goes on"));
    if (verdict.Where == RequestCheck::Route::Socket && !found->Joined) {
      found->Joined = true;
      if (found->Join) found->Join->cancel();
    }
    // A session's connections are bounded too, or one person could take the descriptors.
    if (*found->Passed >= kPassedMost)
      return decide(Text(503, "too many connections of this session at once (at most " + std::to_string(kPassedMost) + ")"));
    FrontConnection::Decision d;
    d.Socket = Socket(found->Folder);
    d.Hold = Ticket(found->Passed);
    return decide(std::move(d));
  }
  const Ended* gone = nullptr;
  for (const Ended& e : ended)
    if (RequestCheck::SameToken(token, e.Token)) gone = &e;
  if (!gone) return decide(Text(403, "not a session's token"));
  const std::string said = "The session has ended: " + gone->Reason;
  if (verdict.Path == "/ended")
    return decide(Said(200, "application/json",
                       "{\"reason\":" + Json::Quote(gone->Reason) + ",\"entry\":" + Json::Quote(EntryPath()) + "}"));
  if (verdict.Where == RequestCheck::Route::Page)
    return decide(Said(410, "text/html; charset=utf-8", Page(options.Title, said, EntryPath(), "New session")));
  decide(Text(410, said));
}

void SessionFront::Impl::NewSession(std::function<void(FrontConnection::Decision)> decide) {
  if (stopping) return decide(Text(503, "the server is stopping"));
  if (static_cast<int>(live.size()) >= options.MaxSessions) {
    const std::string text = "Too many sessions: this server takes " + std::to_string(options.MaxSessions) +
                             (options.MaxSessions == 1 ? " person" : " people") + " at once. Try again later.";
    return decide(Said(503, "text/html; charset=utf-8", Page(options.Title, text, EntryPath(), "Try again")));
  }
  auto s = std::make_unique<Session>();
  s->Number = next++;
  try {
    s->Token = detail::Listening::FreshToken(kSource);
    const fs::path home = fs::path(folder) / ("session-" + std::to_string(s->Number));
    s->Folder = home.string();
    if (Socket(s->Folder).size() > kSocketPathLimit)
      RaiseWithDetail(err::PathFileAccessError, kSource, "the folder " + s->Folder + " is too deep for a socket");
    for (const char* sub : {"", "home", "home/.config", "home/.local/share", "home/.cache", "tmp", "settings"})
      PrivateFolder(home / sub);
    const std::vector<std::pair<std::string, std::string>> env = {
        {"HOME", (home / "home").string()},
        {"XDG_CONFIG_HOME", (home / "home/.config").string()},
        {"XDG_DATA_HOME", (home / "home/.local/share").string()},
        {"XDG_CACHE_HOME", (home / "home/.cache").string()},
        {"TMPDIR", (home / "tmp").string()},
        {"QOR_SETTINGS_DIR", (home / "settings").string()},
    };
    // The token goes on a descriptor: the environment of a process is there for any process of
    // the same user to read (/proc/PID/environ), as it was when the process started.
    const int fd = s->Worker.Start({.Argv = options.Worker(s->Number, s->Folder),
                                    .Env = env,
                                    .Handed = s->Token + "\n" + EntryPath() + "\n",
                                    .MemoryBytes = options.WorkerMemory});
    s->Status = std::make_shared<Session::Pipe>(io, fd);
  } catch (const Error& e) {
    std::error_code ignored;  // a folder half made goes as well as it can
    if (!s->Folder.empty()) fs::remove_all(s->Folder, ignored);
    out << "session " << s->Number << ": not started (" << e.Description() << ")\n" << std::flush;
    return decide(Text(500, "no session could be started: " + e.Description()));
  }
  out << "session " << s->Number << ": worker " << s->Worker.Pid() << "\n" << std::flush;
  s->Waiting.push_back(std::move(decide));
  const int number = s->Number;
  live.emplace(number, std::move(s));
  ReadStatus(number);
}

void SessionFront::Impl::ReadStatus(int number) {
  const std::shared_ptr<Session::Pipe> pipe = live.at(number)->Status;
  net::async_read_until(pipe->End, net::dynamic_buffer(pipe->Text), '\n',
                        [this, number, pipe](const boost::system::error_code& ec, size_t n) {
                          const auto at = live.find(number);
                          if (at == live.end()) return;
                          if (ec) {
                            // The worker's end: all it said is read.
                            at->second->PipeDone = true;
                            return MaybeFinish(*at->second);
                          }
                          const std::string line = pipe->Text.substr(0, n - 1);
                          pipe->Text.erase(0, n);
                          Heard(*at->second, line);
                          ReadStatus(number);
                        });
}

void SessionFront::Impl::Heard(Session& s, const std::string& line) {
  if (line == "ready") {
    s.Ready = true;
    FrontConnection::Decision d;
    d.Answer.Status = 303;
    d.Location = "/?token=" + s.Token;
    for (auto& decide : std::exchange(s.Waiting, {})) decide(d);
    AwaitJoin(s);
  } else if (line.rfind("ended ", 0) == 0) {
    s.Reason = line.substr(6);
  }
}

// An entry request that nobody follows (a browser that never goes on to the session's address)
// would keep its place until the worker's idle time: the session ends sooner.
void SessionFront::Impl::AwaitJoin(Session& s) {
  if (options.JoinTime.count() <= 0 || s.Joined) return;
  s.Join = std::make_unique<net::steady_timer>(io, options.JoinTime);
  s.Join->async_wait([this, number = s.Number](const boost::system::error_code& ec) {
    const auto at = live.find(number);
    if (ec || at == live.end() || at->second->Joined) return;
    at->second->Why = "no page joined it within " + Duration(options.JoinTime);
    at->second->Worker.Signal(SIGTERM);
  });
}

void SessionFront::Impl::Reap() {
  children.async_wait([this](const boost::system::error_code& ec, int) {
    if (ec) return;
    // Signals of several children that end together come as one.
    int status = 0;
    for (pid_t pid; (pid = ::waitpid(-1, &status, WNOHANG)) > 0;)
      for (auto& [n, s] : live)
        if (s->Worker.Pid() == pid) {
          s->Worker.Reaped();
          s->ExitStatus = status;
          MaybeFinish(*s);
          break;
        }
    if (stopping && live.empty()) return;  // Done, by the last MaybeFinish
    Reap();
  });
}

void SessionFront::Impl::MaybeFinish(Session& s) {
  if (!s.ExitStatus) return;
  if (!s.PipeDone && !s.LastWord) {
    // A descriptor of the pipe that something the worker started still holds keeps it open:
    // the end is told without the rest after a moment.
    s.LastWord = std::make_unique<net::steady_timer>(io, std::chrono::seconds(1));
    s.LastWord->async_wait([this, number = s.Number](const boost::system::error_code& ec) {
      const auto at = live.find(number);
      if (ec || at == live.end()) return;
      at->second->PipeDone = true;
      MaybeFinish(*at->second);
    });
    return;
  }
  if (!s.PipeDone) return;
  if (s.LastWord) s.LastWord->cancel();
  Finish(s, *s.ExitStatus);
  if (stopping && live.empty()) Done();
}

void SessionFront::Impl::Finish(Session& s, int status) {
  if (s.Join) s.Join->cancel();
  const std::string reason = !s.Why.empty() ? s.Why : s.Reason.empty() ? WorkerProcess::Describe(status) : s.Reason;
  out << "session " << s.Number << ": ended (" << reason << ")\n" << std::flush;
  for (auto& decide : std::exchange(s.Waiting, {}))
    decide(Text(500, "the session's worker ended before it was ready: " + reason));
  boost::system::error_code ignored;  // the pipe is at its end already
  s.Status->End.close(ignored);
  std::error_code ec;
  fs::remove_all(s.Folder, ec);
  if (ec) out << "session " << s.Number << ": its folder stays (" << ec.message() << ")\n" << std::flush;
  ended.push_back({s.Token, reason});
  if (ended.size() > kEndedKept) ended.pop_front();
  live.erase(s.Number);
}

void SessionFront::Impl::Stop() {
  if (stopping) return;
  stopping = true;
  boost::system::error_code ignored;  // a listener already closed has nothing more to do
  acceptor.close(ignored);
  retry.cancel();
  limit.cancel();
  stops.cancel();
  if (live.empty()) return Done();
  // Each worker tells its pages that the session is over, then ends.
  for (auto& [n, s] : live) s->Worker.Signal(SIGTERM);
  grace.expires_after(kStopGrace);
  grace.async_wait([this](const boost::system::error_code& ec) {
    if (ec) return;
    for (auto& [n, s] : live) s->Worker.Signal(SIGKILL);
    grace.expires_after(kStopGrace);
    grace.async_wait([this](const boost::system::error_code& e) {
      if (!e) Done();
    });
  });
}

void SessionFront::Impl::Done() {
  grace.cancel();
  children.cancel();
  for (auto& [id, weak] : std::map<uint64_t, std::weak_ptr<FrontConnection>>(connections))
    if (const auto c = weak.lock()) c->Stop();
  io.stop();
}

SessionFront::SessionFront(Options options, std::ostream& out) : impl_(std::make_unique<Impl>(std::move(options), out)) {
  Impl& f = *impl_;
  if (!f.options.Worker) RaiseWithDetail(err::InvalidProcedureCall, kSource, "no worker command");
  detail::Listening::LoadTls(f.tls, f.options.CertFile, f.options.KeyFile, kSource);
  f.port = detail::Listening::Listen(f.acceptor, f.options.Address, f.options.Port, f.tls.has_value(), kSource);
  f.entry = detail::Listening::FreshToken(kSource);
  f.rules.emplace(f.entry, f.options.Address, f.port, f.tls.has_value());
  const long descriptors = RaiseDescriptorLimit();
  const long room = (descriptors - kFrontDescriptors - f.options.MaxSessions * kSessionDescriptors) / 2;
  f.maxWaiting = f.options.MaxWaiting > 0 ? f.options.MaxWaiting : static_cast<int>(std::clamp<long>(room, 16, kMostWaiting));
  // A front that was killed could not remove its sessions' folders and sockets.
  for (const std::string& left : detail::FrontFolder::RemoveLeft(sys::Folders::GetTempPath(), kFolderPrefix))
    out << "removed " << left << ", left by a front that no longer runs\n" << std::flush;
  f.folder = sys::Folders::MakeTempFolder(kFolderPrefix);
  if (f.folder.empty())
    RaiseWithDetail(err::PathFileAccessError, kSource, "no private folder for the sessions in " + sys::Folders::GetTempPath());
  try {
    f.lock = detail::FrontFolder::Claim(f.folder);
  } catch (const Error&) {
    std::error_code ignored;  // the folder was made a moment ago, empty
    fs::remove_all(f.folder, ignored);
    throw;
  }
}

SessionFront::~SessionFront() {
  // Workers still there are killed and waited for as their records go.
  impl_->live.clear();
  std::error_code ignored;  // nothing more can be done about a folder that stays
  fs::remove_all(impl_->folder, ignored);
  if (impl_->lock >= 0) ::close(impl_->lock);
}

int SessionFront::MaxWaiting() const { return impl_->maxWaiting; }

uint16_t SessionFront::Port() const { return impl_->port; }

std::string SessionFront::Url() const {
  return std::string(impl_->tls ? "https://" : "http://") + RequestCheck::HostOf(impl_->options.Address) + ":" +
         std::to_string(impl_->port) + impl_->EntryPath();
}

void SessionFront::Stop() {
  net::post(impl_->io, [&f = *impl_] { f.Stop(); });
}

std::string SessionFront::Socket(const std::string& folder) { return (fs::path(folder) / "live.sock").string(); }

void SessionFront::Run() {
  Impl& f = *impl_;
  f.stops.async_wait([&f](const boost::system::error_code& ec, int) {
    if (!ec) f.Stop();
  });
  f.Reap();
  if (f.options.Seconds > 0) {
    f.limit.expires_after(std::chrono::seconds(f.options.Seconds));
    f.limit.async_wait([&f](const boost::system::error_code& ec) {
      if (!ec) f.Stop();
    });
  }
  f.Accept();
  f.io.run();
}

}  // namespace qor::live
