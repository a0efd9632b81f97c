#pragma once
// AnyStream: a plain or a TLS connection (or a Unix socket's) behind one type, so that the HTTP and WebSocket code
// above it (Beast's templates, the heaviest code of the server to compile) is instantiated
// once rather than once per kind of stream. It is a stream as Beast uses one:
//   - a read takes the first non-empty buffer of its sequence, a write up to the first eight
//     (a stream may always move fewer bytes than asked; Beast's operations go on until done);
//   - the connection lives on the heap, so moving an AnyStream (the request's connection
//     becoming a socket) leaves operations under way untouched;
//   - Beast closes it through beast_close_socket and ends a socket through async_teardown
//     (TLS's close notice first under TLS).
// Time limits are the underlying TCP stream's (ExpiresAfter): an operation that passes one
// fails with beast::error::timeout and the connection is closed.

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream_base.hpp>
#include <boost/beast/core/role.hpp>

#include <array>
#include <chrono>
#include <memory>
#include <utility>

#include "Host/Live/Internal/Completion.h"

namespace qor::live::detail {
class CloseCodeCheck;
}

namespace qor::live::detail {

class AnyStream {
 public:
  using executor_type = boost::asio::any_io_executor;
  using WriteParts = std::array<boost::asio::const_buffer, 8>;

  // A plain connection over socket.
  static AnyStream Plain(boost::asio::ip::tcp::socket socket);
  // A TLS connection over socket with the context's certificate (a server) or authorities (a
  // client); nothing is said in TLS before Handshake.
  static AnyStream Tls(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& context);
  // A plain connection over a Unix socket (a session's worker behind the front).
  static AnyStream Local(boost::asio::local::stream_protocol::socket socket);
  AnyStream(AnyStream&&) noexcept;
  AnyStream& operator=(AnyStream&&) noexcept;
  ~AnyStream();

  executor_type get_executor() noexcept;

  template <class MutableBuffers, class Handler>
  auto async_read_some(const MutableBuffers& buffers, Handler&& handler) {
    boost::asio::mutable_buffer first;
    for (auto i = boost::asio::buffer_sequence_begin(buffers); i != boost::asio::buffer_sequence_end(buffers); ++i)
      if (boost::asio::mutable_buffer b(*i); b.size() > 0) {
        first = b;
        break;
      }
    return boost::asio::async_initiate<Handler, void(boost::system::error_code, std::size_t)>(
        [this](auto&& h, boost::asio::mutable_buffer b) { ReadSome(b, Completion(std::move(h))); }, handler, first);
  }

  template <class ConstBuffers, class Handler>
  auto async_write_some(const ConstBuffers& buffers, Handler&& handler) {
    WriteParts parts{};
    size_t n = 0;
    for (auto i = boost::asio::buffer_sequence_begin(buffers); i != boost::asio::buffer_sequence_end(buffers) && n < parts.size(); ++i)
      if (boost::asio::const_buffer b(*i); b.size() > 0) parts[n++] = b;
    return boost::asio::async_initiate<Handler, void(boost::system::error_code, std::size_t)>(
        [this](auto&& h, const WriteParts& p) { WriteSome(p, Completion(std::move(h))); }, handler, parts);
  }

  // The TLS handshake in the given role (done at once, without error, on a plain connection).
  void Handshake(boost::asio::ssl::stream_base::handshake_type role, Completion done);
  // The end of the connection as HTTP ends it: TLS's close notice, or the end of what is sent.
  void Shutdown(Completion done);
  // The time limit of the operations started from now on (both directions).
  void ExpiresAfter(std::chrono::steady_clock::duration limit);
  void ExpiresNever();
  // Closes the connection: every operation under way ends with operation_aborted.
  void Close();
  // From now on the bytes read are a page's WebSocket frames: a close code of 5000 or more is
  // refused as the lower forbidden ones are (CloseCodeCheck).
  void CheckCloseCodes();

  friend void beast_close_socket(AnyStream& stream) { stream.Close(); }

  template <class TeardownHandler>
  friend void async_teardown(boost::beast::role_type role, AnyStream& stream, TeardownHandler&& handler) {
    stream.Teardown(role, Completion([h = std::forward<TeardownHandler>(handler)](const boost::system::error_code& ec,
                                                                                  std::size_t) mutable { h(ec); }));
  }

 private:
  struct Transport;
  template <class Stream>
  struct TransportOf;
  explicit AnyStream(std::unique_ptr<Transport> transport);

  void ReadSome(boost::asio::mutable_buffer buffer, Completion done);
  void WriteSome(const WriteParts& parts, Completion done);
  void Teardown(boost::beast::role_type role, Completion done);

  std::unique_ptr<Transport> transport_;
  std::shared_ptr<CloseCodeCheck> closeCodes_;  // shared with a read under way
};

}  // namespace qor::live::detail
