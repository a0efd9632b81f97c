#pragma once
// ServerCore: what the live server's thread runs on: the I/O context, the listening socket,
// the TLS context, the table of connections and the requests waiting for the Handler's
// answer. Everything but the calls marked "any thread" runs on the server's thread.
//
// The Handler is reached only through ToHandler, which posts to the event loop of the thread
// that made the server and drops the call there once the server is gone (Stop), so no
// Handler call ever runs after the server's destructor returned. A Get's reply may come from
// any thread, also after the server is gone: it holds the core only weakly.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Host/Live/Internal/Peer.h"
#include "Host/Live/LiveServer.h"
#include "Host/Live/RequestCheck.h"

namespace qor {
class EventLoop;
}

namespace qor::live::detail {

class ServerCore : public std::enable_shared_from_this<ServerCore> {
 public:
  // Checks the options and listens (the runtime's error with the reason when it cannot:
  // LiveServer's constructor tells which). Accepting starts with Start.
  ServerCore(LiveServer::Options options, LiveServer::Handler& handler, EventLoop& loop);
  ~ServerCore();
  ServerCore(const ServerCore&) = delete;
  ServerCore& operator=(const ServerCore&) = delete;

  // Begins accepting; the core must be held by a shared_ptr by then.
  void Start();
  // The server thread's body: runs the I/O until nothing is left to do or StopNow.
  void Run();
  // On the loop's thread: no Handler call runs from now on; every connection is told to
  // close (sockets with 1001) and nothing new is accepted.
  void Stop();
  // Ends Run at once, whatever is still under way (any thread).
  void StopNow();

  uint16_t Port() const { return port_; }
  const std::string& Token() const { return token_; }
  std::string Url() const;
  // Any thread: frames, each for one socket (0: every open one), in order and handed to the
  // server's thread at once; a socket to close.
  void Send(std::vector<std::pair<int, Frame>> frames);
  void Close(int connection, std::string reason);
  // Any thread: the sockets open.
  int Connections() const { return open_.load(); }

  // --- for the connections, on the server's thread -------------------------------------
  const LiveServer::Options& Options() const { return options_; }
  const RequestCheck& Check() const { return *check_; }
  const std::string& Page() const { return page_; }
  // The first frame of every socket.
  const std::shared_ptr<const std::string>& Hello() const { return hello_; }
  // The TLS context; nullptr when the server speaks plain HTTP.
  boost::asio::ssl::context* Tls() { return tls_ ? &*tls_ : nullptr; }
  // Whether Stop was called (nothing new starts).
  bool Stopping() const { return stopping_; }
  // Keeps a weak hold on a connection, so Stop reaches it.
  void Track(const std::shared_ptr<Peer>& peer);
  // A socket opened: its number, once its hello is queued and the Handler told.
  int Opened(const std::shared_ptr<Peer>& socket);
  // A socket closed for reason: out of the table, and the Handler told.
  void Closed(int connection, const std::string& reason);
  // Whether another socket may open now (MaxSockets).
  bool SocketRoom() const { return static_cast<int>(sockets_.size()) < options_.MaxSockets; }
  // A socket is about to queue bytes more: the sockets holding the most are closed as too
  // slow until every socket's unsent bytes together stay within MaxQueuedAll. False when the
  // asking socket is one of them.
  bool MakeRoom(const Peer& asking, size_t bytes);
  // Bytes queued (added) or written or dropped (taken) by a socket.
  void Queued(ptrdiff_t bytes) { queuedAll_ += bytes; }
  // Hands a GET to the Handler; answer runs on the server's thread with its reply (never
  // once the server stops).
  void Get(std::string path, std::map<std::string, std::string> query, std::function<void(HttpAnswer)> answer);
  // Posts call to the Handler's event loop; dropped there when the server is gone.
  void ToHandler(std::function<void(LiveServer::Handler&)> call);

 private:
  void Listen(const std::string& address);
  void ListenLocal(const std::string& path);
  void LoadTls();
  void Accept();
  void AcceptLocal();
  void Answered(uint64_t request, HttpAnswer answer);

  // First, so it goes last: the connections its pending work holds go before the rest.
  boost::asio::io_context io_;
  LiveServer::Options options_;
  LiveServer::Handler& handler_;
  EventLoop& loop_;
  std::shared_ptr<bool> alive_;  // read and written on the loop's thread only
  std::string token_;
  uint16_t port_ = 0;
  std::optional<RequestCheck> check_;  // made once the port is known
  std::string page_;
  std::shared_ptr<const std::string> hello_;
  std::optional<boost::asio::ssl::context> tls_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::local::stream_protocol::acceptor local_;  // open behind a front
  boost::asio::steady_timer retry_;
  bool stopping_ = false;
  std::map<uint64_t, std::weak_ptr<Peer>> peers_;
  std::map<int, std::weak_ptr<Peer>> sockets_;
  std::map<uint64_t, std::function<void(HttpAnswer)>> waiting_;
  size_t queuedAll_ = 0;  // every socket's unsent bytes
  uint64_t nextPeer_ = 1, nextRequest_ = 1;
  int nextSocket_ = 1;
  std::atomic<int> open_{0};
};

}  // namespace qor::live::detail
