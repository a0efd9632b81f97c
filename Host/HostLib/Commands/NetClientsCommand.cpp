#include "Host/HostLib/Commands/NetClientsCommand.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <ostream>
#include <random>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtSettings.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Host/HostLib/Common/CommandOptions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::host {

namespace {

// SIGUSR1: start no more logins, finish those under way (the network test ends the run
// once every fault is over, however long that took on a busy machine).
volatile std::sig_atomic_t stopAsked = 0;
extern "C" void AskStop(int) { stopAsked = 1; }

int64_t WallMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

struct Server {
  std::string address;
  int32_t port = 0;
};

struct NetClientsOptions {
  std::vector<Server> servers;
  std::string authority, log;
  int32_t clients = 200;
  int32_t seconds = 60;
  int32_t timeoutMs = 10000;
  int32_t pauseMs = 500;
};

// Every LoginID="..." value in the text is the one given (and there is at least one).
bool OnlyLogin(const std::string& xml, const std::string& login) {
  const std::string key = "LoginID=\"";
  size_t at = 0;
  int found = 0;
  while ((at = xml.find(key, at)) != std::string::npos) {
    at += key.size();
    const size_t end = xml.find('"', at);
    if (end == std::string::npos || xml.compare(at, end - at, login) != 0 || end - at != login.size()) return false;
    ++found;
    at = end;
  }
  return found > 0;
}

struct Counts {
  int64_t asked = 0, ok = 0, error = 0, timeout = 0, wrong = 0, doubled = 0;
};

class Run {
 public:
  Run(const NetClientsOptions& o, std::FILE* log) : o_(o), log_(log), random_(std::random_device{}()) {}

  int Go(std::ostream& out) {
    end_ = WallMs() + int64_t{o_.seconds} * 1000;
    clients_.resize(static_cast<size_t>(o_.clients));
    for (size_t i = 0; i < clients_.size(); ++i) {
      clients_[i].index = static_cast<int32_t>(i);
      // Spread the first logins over the first pause.
      Later(clients_[i], Jitter());
    }
    const EventLoop::TimerId sweep = loop_.CreateTimer(100, [this] { Sweep(); }, true);
    const auto hardEnd = [this] { return end_ + o_.timeoutMs + 2000; };
    while (WallMs() < hardEnd() && !(WallMs() >= end_ && Busy() == 0)) {
      if (stopAsked) end_ = std::min(end_, WallMs());
      try {
        loop_.RunUntil([] { return false; }, 100);
      } catch (const Error& e) {
        out << "error " << e.Number() << ": " << e.Description() << "\n";
      }
      graveyard_.clear();
    }
    loop_.DestroyTimer(sweep);
    for (Client& c : clients_) Finish(c, "timeout", "run ended");
    graveyard_.clear();
    std::sort(times_.begin(), times_.end());
    const auto at = [&](double q) { return times_.empty() ? 0 : times_[static_cast<size_t>(q * (times_.size() - 1))]; };
    out << "logins asked " << n_.asked << ", ok " << n_.ok << ", error " << n_.error << ", timed out " << n_.timeout
        << ", wrong client " << n_.wrong << ", doubled " << n_.doubled << "\n"
        << "login time ms: median " << at(0.5) << ", p99 " << at(0.99) << "\n";
    return n_.wrong == 0 && n_.doubled == 0 ? 0 : 1;
  }

 private:
  struct Client {
    int32_t index = 0;
    int32_t serial = 0;
    std::shared_ptr<QorAppProtClient> conn;
    int step = -1;  // -1 idle, 0 logging in, 1 registering
    int64_t startMs = 0;
    size_t server = 0;
    std::string login;
  };

  int64_t Jitter() { return std::uniform_int_distribution<int64_t>(0, o_.pauseMs)(random_); }

  size_t Busy() const {
    return static_cast<size_t>(std::count_if(clients_.begin(), clients_.end(), [](const Client& c) { return c.step >= 0; }));
  }

  void Later(Client& c, int64_t ms) {
    const int32_t index = c.index;
    // A one-shot timer: it removes itself when it has run.
    auto id = std::make_shared<EventLoop::TimerId>(0);
    *id = loop_.CreateTimer(std::max<int64_t>(1, ms), [this, index, id] {
      loop_.DestroyTimer(*id);
      Start(clients_[static_cast<size_t>(index)]);
    }, true);
  }

  void Start(Client& c) {
    if (WallMs() >= end_ || c.step >= 0) return;
    ++n_.asked;
    c.step = 0;
    c.startMs = WallMs();
    c.server = static_cast<size_t>(c.index + c.serial) % o_.servers.size();
    c.login = "c" + std::to_string(c.index) + "n" + std::to_string(++c.serial);
    c.conn = std::make_shared<QorAppProtClient>(loop_);
    QorAppProtSettings settings;
    settings.TLSAuthority = o_.authority;
    c.conn->SetSettings(settings);
    c.conn->SetDataReturn(qorapdrString);
    QorAppProtClient* raw = c.conn.get();
    const int32_t index = c.index, serial = c.serial;
    // Each handler checks that the client is still on this login (a late event of an ended
    // connection finds another).
    auto mine = [this, index, serial, raw]() -> Client* {
      Client& k = clients_[static_cast<size_t>(index)];
      return k.serial == serial && k.conn.get() == raw && k.step >= 0 ? &k : nullptr;
    };
    c.conn->Events.Connected.Connect([this, mine] {
      if (Client* k = mine()) Send(*k, "ASLoginRequest", {{"AppID", "Dispatch"}, {"LoginID", k->login}, {"Password", "pw"}});
    });
    c.conn->Events.Receive.Connect([this, mine, index, serial](const Variant& d, int32_t, const std::string&) {
      Client* k = mine();
      if (!k) {
        const Client& now = clients_[static_cast<size_t>(index)];
        if (now.serial == serial) ++n_.doubled;  // this login ended: nothing more was asked
        return;
      }
      Answer(*k, d.AsString());
    });
    c.conn->Events.Error.Connect([this, mine](int32_t number, const std::string& description) {
      if (Client* k = mine()) Finish(*k, "error", "connection " + std::to_string(number) + " " + description);
    });
    c.conn->Events.Disconnected.Connect([this, mine] {
      if (Client* k = mine()) Finish(*k, "error", "closed by the server");
    });
    const Server& s = o_.servers[c.server];
    try {
      c.conn->Connect(s.address, s.port);
    } catch (const Error& e) {
      Finish(c, "error", "connect " + std::to_string(e.Number()) + " " + e.Description());
    }
  }

  void Send(Client& c, const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) {
    try {
      c.conn->Send(Variant(modASMsg::MakeRequest(name, values)->XML()), "");
    } catch (const Error& e) {
      Finish(c, "error", "send " + std::to_string(e.Number()) + " " + e.Description());
    }
  }

  void Answer(Client& c, const std::string& xml) {
    QorWebMessage reply;
    try {
      reply.LoadXMLString(xml);
    } catch (const Error& e) {
      return Finish(c, "error", "unreadable answer: " + e.Description());
    }
    if (c.step == 0) {
      if (reply.Name() != "ASLoginResponse") return Finish(c, "error", "answer " + reply.Name());
      const std::string number = reply.Values()->Value("ErrorNumber");
      if (number != "0") return Finish(c, "error", "login " + number + " " + reply.Values()->Value("ErrorDesc"));
      if (!OnlyLogin(xml, c.login)) return Finish(c, "wrong", "login answer not for " + c.login);
      c.step = 1;
      Send(c, "ASRegisterRequest",
           {{"AppID", "Dispatch"}, {"SessionID", reply.Values()->Value("SessionID")}, {"LocaleID", "1033"}});
      return;
    }
    if (reply.Name() != "ASRegisterResponse") return Finish(c, "error", "answer " + reply.Name());
    const std::string number = reply.Values()->Value("ErrorNum");
    if (number != "0") return Finish(c, "error", "register " + number + " " + reply.Values()->Value("ErrorDesc"));
    Finish(c, "ok", c.login);
  }

  void Finish(Client& c, const std::string& outcome, const std::string& detail) {
    if (c.step < 0) return;
    c.step = -1;
    const int64_t now = WallMs();
    if (outcome == "ok") {
      ++n_.ok;
      times_.push_back(now - c.startMs);
    } else if (outcome == "wrong") {
      ++n_.wrong;
    } else if (outcome == "timeout") {
      ++n_.timeout;
    } else {
      ++n_.error;
    }
    if (log_) {
      const Server& s = o_.servers[c.server];
      std::fprintf(log_, "%lld %lld %s %s:%d %s\n", static_cast<long long>(c.startMs), static_cast<long long>(now),
                   outcome.c_str(), s.address.c_str(), s.port, detail.c_str());
    }
    // Closed from the loop, not from inside the connection's own handler.
    if (c.conn) {
      graveyard_.push_back(c.conn);
      try {
        c.conn->Disconnect();
      } catch (const Error&) {
        // Closing a connection that already failed leaves nothing to close.
      }
      c.conn.reset();
    }
    Later(c, o_.pauseMs / 2 + Jitter());
  }

  void Sweep() {
    const int64_t now = WallMs();
    for (Client& c : clients_)
      if (c.step >= 0 && now - c.startMs >= o_.timeoutMs) Finish(c, "timeout", "no answer");
  }

  const NetClientsOptions& o_;
  std::FILE* log_;
  EventLoop loop_;
  std::mt19937 random_;
  std::vector<Client> clients_;
  std::vector<std::shared_ptr<QorAppProtClient>> graveyard_;
  std::vector<int64_t> times_;
  Counts n_;
  int64_t end_ = 0;
};

bool ParseServer(const std::string& text, Server& into) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  const std::string port = text.substr(colon + 1);
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
  into.address = text.substr(0, colon);
  into.port = std::stoi(port);
  return into.port > 0 && into.port <= 65535;
}

}  // namespace

std::string NetClientsUsage() {
  return "usage: qorhost net-clients --server ADDRESS:PORT [--server ...] [options]\n"
         "Many session clients log in, register and leave, again and again, for the network test.\n"
         "  --server A:P      a session server (several: the clients take them in turn)\n"
         "  --authority FILE  the authority the servers' TLS certificates chain to (empty: plain TCP)\n"
         "  --clients N       clients at once (200)\n"
         "  --seconds N       how long logins are started (60), or until SIGUSR1\n"
         "  --timeout-ms N    a login not answered by then counts as timed out (10000)\n"
         "  --pause-ms N      pause between one client's logins, about (500)\n"
         "  --log FILE        a line per login: START END OUTCOME SERVER DETAIL\n";
}

int RunNetClients(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  NetClientsOptions o;
  CommandOptions options(args);
  for (std::string a; options.Next(a);) {
    bool ok = true;
    std::string text;
    if (a == "--server") {
      Server s;
      ok = options.Text(text) && ParseServer(text, s);
      if (ok) o.servers.push_back(s);
    } else if (a == "--authority") ok = options.Text(o.authority);
    else if (a == "--clients") ok = options.Number(o.clients, 1, 5000);
    else if (a == "--seconds") ok = options.Number(o.seconds, 1, 3600);
    else if (a == "--timeout-ms") ok = options.Number(o.timeoutMs, 100, 600000);
    else if (a == "--pause-ms") ok = options.Number(o.pauseMs, 0, 60000);
    else if (a == "--log") ok = options.Text(o.log);
    else ok = false;
    if (!ok) {
      err << "qorhost net-clients: bad option '" << a << "'\n" << NetClientsUsage();
      return 2;
    }
  }
  if (o.servers.empty()) {
    err << "qorhost net-clients: no --server\n" << NetClientsUsage();
    return 2;
  }
  std::FILE* log = nullptr;
  if (!o.log.empty() && !(log = std::fopen(o.log.c_str(), "w"))) {
    err << "qorhost net-clients: cannot write " << o.log << "\n";
    return 2;
  }
  // A line per login as it ends: the network test watches the log for a fault's recovery.
  if (log) std::setvbuf(log, nullptr, _IOLBF, 0);
  std::signal(SIGUSR1, AskStop);
  int rc = 1;
  try {
    Run run(o, log);
    rc = run.Go(out);
  } catch (const Error& e) {
    err << "qorhost net-clients: " << e.Description() << " (" << e.Number() << ")\n";
  }
  if (log) std::fclose(log);
  return rc;
}

}  // namespace qor::host
