#include "Host/Live/Internal/ServerCore.h"

#include <boost/asio/post.hpp>

#include <sys/stat.h>

#include <cstdio>
#include <iostream>

#include "Host/Live/Internal/AnyStream.h"
#include "Host/Live/Internal/HttpSession.h"
#include "Host/Live/Internal/Listening.h"
#include "Host/Live/Json.h"
#include "Host/Live/LivePage.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/ErrorTable.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::live::detail {

namespace {

namespace net = boost::asio;
constexpr const char* kServerSource = "LiveServer";

}  // namespace

ServerCore::ServerCore(LiveServer::Options options, LiveServer::Handler& handler, EventLoop& loop)
    : options_(std::move(options)),
      handler_(handler),
      loop_(loop),
      alive_(std::make_shared<bool>(true)),
      token_(options_.Token.empty() ? Listening::FreshToken(kServerSource) : options_.Token),
      acceptor_(io_),
      local_(io_),
      retry_(io_) {
  LoadTls();
  if (options_.UnixPath.empty()) Listen(options_.Address);
  else ListenLocal(options_.UnixPath);
  check_.emplace(token_, options_.Address, port_, tls_.has_value() || options_.FrontTls);
  page_ = LivePage::Document(options_.Title);
  std::string hello = "{\"t\":\"hello\",\"control\":" + Json::Quote(options_.Control) +
                      ",\"title\":" + Json::Quote(options_.Title);
  if (!options_.Entry.empty()) hello += ",\"entry\":" + Json::Quote(options_.Entry);
  hello_ = std::make_shared<const std::string>(hello + "}");
}

ServerCore::~ServerCore() = default;

void ServerCore::LoadTls() { Listening::LoadTls(tls_, options_.CertFile, options_.KeyFile, kServerSource); }

void ServerCore::Listen(const std::string& address) {
  port_ = Listening::Listen(acceptor_, address, options_.Port, tls_.has_value(), kServerSource);
}

// Behind a front the pages reach us through the front's address and port, which the
// request rules check; the socket itself is reachable only by the owner of its folder.
void ServerCore::ListenLocal(const std::string& path) {
  if (tls_) RaiseWithDetail(err::InvalidProcedureCall, kServerSource, "TLS ends at the front, not at " + path);
  boost::system::error_code ec;
  std::remove(path.c_str());  // a socket left by a worker that was killed
  const net::local::stream_protocol::endpoint at(path);
  if (local_.open(at.protocol(), ec) || local_.bind(at, ec) ||
      local_.listen(net::socket_base::max_listen_connections, ec))
    RaiseWithDetail(Listening::ListenError(ec), kServerSource, path + " (" + ec.message() + ")");
  if (::chmod(path.c_str(), 0600) != 0)
    RaiseWithDetail(err::PermissionDenied, kServerSource, path + " cannot be kept for its owner alone");
  port_ = options_.Port;
}

std::string ServerCore::Url() const {
  return std::string(tls_ || options_.FrontTls ? "https://" : "http://") + RequestCheck::HostOf(options_.Address) + ":" +
         std::to_string(port_) + "/?token=" + token_;
}

void ServerCore::Start() { Accept(); }

void ServerCore::Accept() {
  if (local_.is_open()) return AcceptLocal();
  acceptor_.async_accept([this](const boost::system::error_code& ec, net::ip::tcp::socket socket) {
    if (stopping_ || ec == net::error::operation_aborted) return;
    if (ec) {
      // Out of descriptors, say: wait a little rather than spin on the same failure.
      retry_.expires_after(std::chrono::milliseconds(100));
      retry_.async_wait([this](const boost::system::error_code& e) {
        if (!e && !stopping_) Accept();
      });
      return;
    }
    // Small frames go at once rather than after the browser's delayed acknowledgement.
    boost::system::error_code ignored;  // a socket that cannot take it still works, only later
    socket.set_option(net::ip::tcp::no_delay(true), ignored);
    auto session = std::make_shared<HttpSession>(
        *this, tls_ ? AnyStream::Tls(std::move(socket), *tls_) : AnyStream::Plain(std::move(socket)));
    Track(session);
    session->Start();
    Accept();
  });
}

void ServerCore::AcceptLocal() {
  local_.async_accept([this](const boost::system::error_code& ec, net::local::stream_protocol::socket socket) {
    if (stopping_ || ec == net::error::operation_aborted) return;
    if (ec) {
      retry_.expires_after(std::chrono::milliseconds(100));
      retry_.async_wait([this](const boost::system::error_code& e) {
        if (!e && !stopping_) AcceptLocal();
      });
      return;
    }
    auto session = std::make_shared<HttpSession>(*this, AnyStream::Local(std::move(socket)));
    Track(session);
    session->Start();
    AcceptLocal();
  });
}

void ServerCore::Run() {
  for (;;) {
    try {
      io_.run();
      return;
    } catch (const std::exception& e) {
      // A connection's work failed outside every rule above (out of memory, say): that
      // connection's work is gone, the others go on.
      std::cerr << "live server: " << e.what() << std::endl;
    }
  }
}

void ServerCore::Stop() {
  *alive_ = false;
  net::post(io_, [this] {
    stopping_ = true;
    boost::system::error_code ignored;  // a listener already closed has nothing more to do
    acceptor_.close(ignored);
    local_.close(ignored);
    retry_.cancel();
    // The requests waiting for an answer go with their connections.
    std::map<uint64_t, std::function<void(HttpAnswer)>> waiting;
    waiting.swap(waiting_);
    waiting.clear();
    for (auto& [id, weak] : std::map<uint64_t, std::weak_ptr<Peer>>(peers_))
      if (const auto peer = weak.lock()) peer->Stop();
  });
}

void ServerCore::StopNow() { io_.stop(); }

void ServerCore::Send(std::vector<std::pair<int, Frame>> frames) {
  // One hand-over for a turn's frames: every wake of this thread may take the processor from
  // the one still drawing the turn.
  net::post(io_, [this, frames = std::move(frames)] {
    for (const auto& [connection, frame] : frames) {
      if (stopping_) return;
      if (connection != 0) {
        const auto at = sockets_.find(connection);
        if (at == sockets_.end()) continue;
        if (const auto socket = at->second.lock()) socket->Send(frame);
        continue;
      }
      // Sending may close a socket (too slow), which takes it out of the table.
      for (auto& [id, weak] : std::map<int, std::weak_ptr<Peer>>(sockets_))
        if (const auto socket = weak.lock()) socket->Send(frame);
    }
  });
}

void ServerCore::Close(int connection, std::string reason) {
  net::post(io_, [this, connection, reason = std::move(reason)] {
    const auto at = sockets_.find(connection);
    if (stopping_ || at == sockets_.end()) return;
    if (const auto socket = at->second.lock()) socket->Close(1000, reason);
  });
}

void ServerCore::Track(const std::shared_ptr<Peer>& peer) {
  std::erase_if(peers_, [](const auto& entry) { return entry.second.expired(); });
  peers_.emplace(nextPeer_++, peer);
}

int ServerCore::Opened(const std::shared_ptr<Peer>& socket) {
  const int id = nextSocket_++;
  sockets_.emplace(id, socket);
  ++open_;
  return id;
}

void ServerCore::Closed(int connection, const std::string& reason) {
  if (sockets_.erase(connection) == 0) return;
  --open_;
  if (!stopping_) ToHandler([connection, reason](LiveServer::Handler& h) { h.Disconnected(connection, reason); });
}

bool ServerCore::MakeRoom(const Peer& asking, size_t bytes) {
  // Each round closes one socket, whose unsent frames go with it (but the one being written).
  for (size_t round = 0; round <= sockets_.size() && queuedAll_ + bytes > options_.MaxQueuedAll; ++round) {
    std::shared_ptr<Peer> most;
    for (const auto& [id, weak] : sockets_)
      if (const auto socket = weak.lock(); socket && (!most || socket->Queued() > most->Queued())) most = socket;
    if (!most || most.get() == &asking || most->Queued() == 0) return false;
    most->TooSlow();
  }
  return queuedAll_ + bytes <= options_.MaxQueuedAll;
}

void ServerCore::Get(std::string path, std::map<std::string, std::string> query,
                     std::function<void(HttpAnswer)> answer) {
  const uint64_t request = nextRequest_++;
  waiting_.emplace(request, std::move(answer));
  // The reply may come from any thread, and after the server is gone.
  std::function<void(HttpAnswer)> reply = [weak = weak_from_this(), request](HttpAnswer a) {
    const auto core = weak.lock();
    if (!core) return;
    net::post(core->io_, [c = core.get(), request, a = std::move(a)]() mutable { c->Answered(request, std::move(a)); });
  };
  ToHandler([path = std::move(path), query = std::move(query), reply = std::move(reply)](LiveServer::Handler& h) {
    h.Get(path, query, reply);
  });
}

void ServerCore::Answered(uint64_t request, HttpAnswer answer) {
  const auto at = waiting_.find(request);
  if (stopping_ || at == waiting_.end()) return;  // answered before, or the server stops
  const std::function<void(HttpAnswer)> write = std::move(at->second);
  waiting_.erase(at);
  write(std::move(answer));
}

void ServerCore::ToHandler(std::function<void(LiveServer::Handler&)> call) {
  loop_.Post([alive = alive_, &handler = handler_, call = std::move(call)] {
    if (*alive) call(handler);
  });
}

}  // namespace qor::live::detail
