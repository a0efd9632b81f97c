#pragma once
// A small HTTP and WebSocket client for the live server's tests, over loopback, plain or TLS.
// Each call waits for its own end, running the client's I/O and the test's event loop in
// turns (the server hands its Handler's calls to that loop), and gives up after five seconds
// with the operation cancelled and the error boost::asio::error::timed_out.

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "Host/Live/Internal/AnyStream.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::live::test {

namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using ErrorCode = boost::system::error_code;
using HttpRequest = http::request<http::string_body>;
using HttpResponse = http::response<http::string_body>;

class LiveClient {
 public:
  // A client of the server on port; tls: its context (the client's), nullptr for plain.
  LiveClient(EventLoop& loop, uint16_t port, boost::asio::ssl::context* tls = nullptr)
      : loop_(loop), port_(port), tls_(tls) {}

  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

  // Connects (and shakes hands under TLS).
  ErrorCode Connect() {
    boost::asio::ip::tcp::socket socket(io_);
    std::optional<ErrorCode> done;
    socket.async_connect({boost::asio::ip::make_address("127.0.0.1"), port_}, [&](ErrorCode ec) { done = ec; });
    if (ErrorCode ec = Wait(done, [&] { socket.close(); }); ec) return ec;
    stream_.emplace(tls_ ? detail::AnyStream::Tls(std::move(socket), *tls_) : detail::AnyStream::Plain(std::move(socket)));
    std::optional<ErrorCode> shaken;
    stream_->Handshake(boost::asio::ssl::stream_base::client,
                       detail::Completion([&](const ErrorCode& ec, size_t) { shaken = ec; }));
    return Wait(shaken, [&] { stream_->Close(); });
  }

  // One request and its answer, on the connection (made when there is none).
  ErrorCode Ask(HttpRequest request, HttpResponse& response) {
    if (!stream_)
      if (ErrorCode ec = Connect(); ec) return ec;
    request.prepare_payload();
    std::optional<ErrorCode> sent, read;
    http::async_write(*stream_, request, [&](ErrorCode ec, size_t) { sent = ec; });
    if (ErrorCode ec = Wait(sent, [&] { stream_->Close(); }); ec) return ec;
    response = {};
    http::async_read(*stream_, buffer_, response, [&](ErrorCode ec, size_t) { read = ec; });
    return Wait(read, [&] { stream_->Close(); });
  }

  // A GET of target with the given Origin ("" for none).
  HttpResponse Get(const std::string& target, const std::string& origin = {}) {
    HttpRequest request{http::verb::get, target, 11};
    request.set(http::field::host, Host());
    if (!origin.empty()) request.set(http::field::origin, origin);
    HttpResponse response;
    if (ErrorCode ec = Ask(std::move(request), response); ec) response.result(0);
    return response;
  }

  // Opens the live socket at target with the given Origin ("" for none); response: the
  // server's answer to the upgrade.
  ErrorCode Open(const std::string& target, const std::string& origin, HttpResponse* response = nullptr) {
    if (!stream_)
      if (ErrorCode ec = Connect(); ec) return ec;
    ws_.emplace(std::move(*stream_));
    stream_.reset();
    ws_->set_option(websocket::stream_base::decorator([origin](websocket::request_type& r) {
      if (!origin.empty()) r.set(http::field::origin, origin);
    }));
    websocket::response_type answer;
    std::optional<ErrorCode> done;
    ws_->async_handshake(answer, Host(), target, [&](ErrorCode ec) { done = ec; });
    const ErrorCode ec = Wait(done, [&] { boost::beast::get_lowest_layer(*ws_).Close(); });
    if (response) *response = HttpResponse(answer.result(), answer.version(), std::string());
    return ec;
  }

  // The next frame of the socket; binary: whether it came as a binary frame.
  ErrorCode Read(std::string& frame, bool* binary = nullptr) {
    boost::beast::flat_buffer buffer;
    std::optional<ErrorCode> done;
    ws_->async_read(buffer, [&](ErrorCode ec, size_t) { done = ec; });
    const ErrorCode ec = Wait(done, [&] { boost::beast::get_lowest_layer(*ws_).Close(); });
    frame = boost::beast::buffers_to_string(buffer.data());
    if (binary) *binary = ws_->got_binary();
    return ec;
  }

  // Sends one frame, whole (fin false: the first part of a message, the rest never sent).
  ErrorCode Write(const std::string& frame, bool binary = false, bool fin = true) {
    ws_->binary(binary);
    std::optional<ErrorCode> done;
    ws_->async_write_some(fin, boost::asio::buffer(frame), [&](ErrorCode ec, size_t) { done = ec; });
    return Wait(done, [&] { boost::beast::get_lowest_layer(*ws_).Close(); });
  }

  // Reads frames until the socket closes; the close's code and reason (code 0 when it did
  // not close in time or ended without a close frame), and the frames read before it.
  websocket::close_reason ReadUntilClosed(int* frames = nullptr) {
    std::string frame;
    int n = 0;
    ErrorCode ec;
    while (!(ec = Read(frame))) ++n;
    if (frames) *frames = n;
    return ec == websocket::error::closed ? ws_->reason() : websocket::close_reason();
  }

  // Closes the socket with code (any number, the forbidden ones too) and answers the server's
  // close frame in return (code 0 when none came in time).
  websocket::close_reason CloseWith(uint16_t code) {
    std::optional<ErrorCode> done;
    ws_->async_close(websocket::close_reason(code), [&](ErrorCode ec) { done = ec; });
    if (Wait(done, [&] { boost::beast::get_lowest_layer(*ws_).Close(); })) return {};
    return ws_->reason();
  }

  // Drops the connection without a word.
  void Drop() {
    if (ws_) boost::beast::get_lowest_layer(*ws_).Close();
    if (stream_) stream_->Close();
  }

  // Runs only the client's own I/O (for a thread of its own while the test's thread is busy).
  bool pumpLoop = true;

 private:
  ErrorCode Wait(std::optional<ErrorCode>& done, const std::function<void()>& cancel) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < end) {
      io_.restart();
      const bool ran = io_.poll() > 0;
      const bool loopRan = pumpLoop && loop_.DoEvents();
      if (!ran && !loopRan) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (done) return *done;
    cancel();
    io_.restart();
    io_.poll();  // the cancelled operation ends
    return boost::asio::error::timed_out;
  }

  EventLoop& loop_;
  uint16_t port_;
  boost::asio::ssl::context* tls_;
  boost::asio::io_context io_;
  std::optional<detail::AnyStream> stream_;
  std::optional<websocket::stream<detail::AnyStream, false>> ws_;
  boost::beast::flat_buffer buffer_;
};

}  // namespace qor::live::test
