#include "Host/Live/Internal/ServerCore.h"

#include <openssl/err.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>

#include <boost/asio/post.hpp>

#include <cerrno>
#include <iostream>

#include "Host/Live/Internal/AnyStream.h"
#include "Host/Live/Internal/HttpSession.h"
#include "Host/Live/Json.h"
#include "Host/Live/LivePage.h"
#include "Platform/Runtime/ErrorTable.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::live::detail {

namespace {

namespace net = boost::asio;
constexpr const char* kServerSource = "LiveServer";

// The socket error a failed listen gives, numbered as the platform's sockets number them.
int32_t ListenError(const boost::system::error_code& ec) {
  switch (ec.value()) {
    case EADDRINUSE: return err::SocketAddressInUse;
    case EADDRNOTAVAIL: return err::SocketAddressNotAvailable;
    case EMFILE:
    case ENFILE: return err::SocketTooManyOpen;
    case EACCES:
    case EPERM: return err::PermissionDenied;
    default: return err::SocketInvalidArgument;
  }
}

// What OpenSSL queued for this thread about its last failure.
std::string OpenSslText() {
  std::string text;
  while (const unsigned long e = ERR_get_error()) {
    char line[256];
    ERR_error_string_n(e, line, sizeof line);
    text += text.empty() ? line : std::string("; ") + line;
  }
  return text;
}

std::string FreshToken() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1)
    RaiseWithDetail(err::TlsFailed, kServerSource, "no random bytes for the token (" + OpenSslText() + ")");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

bool IsLocalhost(const std::string& address) {
  std::string lower;
  for (char c : address) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower == "localhost";
}

}  // namespace

ServerCore::ServerCore(LiveServer::Options options, LiveServer::Handler& handler, EventLoop& loop)
    : options_(std::move(options)),
      handler_(handler),
      loop_(loop),
      alive_(std::make_shared<bool>(true)),
      token_(options_.Token.empty() ? FreshToken() : options_.Token),
      acceptor_(io_),
      retry_(io_) {
  LoadTls();
  Listen(options_.Address);
  check_.emplace(token_, options_.Address, port_, tls_.has_value());
  page_ = LivePage::Document(options_.Title);
  hello_ = std::make_shared<const std::string>("{\"t\":\"hello\",\"control\":" + Json::Quote(options_.Control) +
                                               ",\"title\":" + Json::Quote(options_.Title) + "}");
}

ServerCore::~ServerCore() = default;

void ServerCore::LoadTls() {
  const std::string& cert = options_.CertFile;
  const std::string& key = options_.KeyFile;
  if (cert.empty() != key.empty())
    RaiseWithDetail(err::TlsFailed, kServerSource, "TLS needs both a certificate file and a key file");
  if (cert.empty()) return;
  tls_.emplace(net::ssl::context::tls_server);
  SSL_CTX_set_min_proto_version(tls_->native_handle(), TLS1_2_VERSION);
  boost::system::error_code ec;
  tls_->use_certificate_chain_file(cert, ec);
  if (ec) RaiseWithDetail(err::TlsFailed, kServerSource, "certificate file " + cert + " (" + ec.message() + ")");
  tls_->use_private_key_file(key, net::ssl::context::pem, ec);
  if (ec) RaiseWithDetail(err::TlsFailed, kServerSource, "key file " + key + " (" + ec.message() + ")");
  if (SSL_CTX_check_private_key(tls_->native_handle()) != 1)
    RaiseWithDetail(err::TlsFailed, kServerSource, "the key does not match the certificate (" + OpenSslText() + ")");
}

void ServerCore::Listen(const std::string& address) {
  boost::system::error_code ec;
  net::ip::address ip = net::ip::address_v4::loopback();
  if (!IsLocalhost(address)) {
    ip = net::ip::make_address(address, ec);
    if (ec) RaiseWithDetail(err::SocketInvalidArgument, kServerSource, "'" + address + "' is not an IP address");
  }
  loopback_ = ip.is_loopback();
  // Anyone who can reach another address could watch the token go by in plain text.
  if (!loopback_ && !tls_)
    RaiseWithDetail(err::InvalidProcedureCall, kServerSource,
                    "serving on " + address + ", which is not loopback, needs a certificate and a key (TLS)");
  const net::ip::tcp::endpoint at(ip, options_.Port);
  const std::string where = RequestCheck::HostOf(address) + ":" + std::to_string(options_.Port);
  if (acceptor_.open(at.protocol(), ec) || acceptor_.set_option(net::socket_base::reuse_address(true), ec) ||
      acceptor_.bind(at, ec) || acceptor_.listen(net::socket_base::max_listen_connections, ec))
    RaiseWithDetail(ListenError(ec), kServerSource, where + " (" + ec.message() + ")");
  port_ = acceptor_.local_endpoint().port();
}

std::string ServerCore::Url() const {
  return std::string(tls_ ? "https://" : "http://") + RequestCheck::HostOf(options_.Address) + ":" +
         std::to_string(port_) + "/?token=" + token_;
}

void ServerCore::Start() { Accept(); }

void ServerCore::Accept() {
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
    auto session = std::make_shared<HttpSession>(
        *this, tls_ ? AnyStream::Tls(std::move(socket), *tls_) : AnyStream::Plain(std::move(socket)));
    Track(session);
    session->Start();
    Accept();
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

void ServerCore::Send(int connection, Frame frame) {
  net::post(io_, [this, connection, frame = std::move(frame)] {
    if (stopping_) return;
    if (connection != 0) {
      const auto at = sockets_.find(connection);
      if (at == sockets_.end()) return;
      if (const auto socket = at->second.lock()) socket->Send(frame);
      return;
    }
    // Sending may close a socket (too slow), which takes it out of the table.
    for (auto& [id, weak] : std::map<int, std::weak_ptr<Peer>>(sockets_))
      if (const auto socket = weak.lock()) socket->Send(frame);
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
