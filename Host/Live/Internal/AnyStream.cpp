#include "Host/Live/Internal/AnyStream.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/error.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include <type_traits>

#include "Host/Live/Internal/CloseCodeCheck.h"

namespace qor::live::detail {

namespace {
using LocalStream = boost::beast::basic_stream<boost::asio::local::stream_protocol>;
}  // namespace

struct AnyStream::Transport {
  virtual ~Transport() = default;
  virtual executor_type Executor() = 0;
  virtual void ExpiresAfter(std::chrono::steady_clock::duration limit) = 0;
  virtual void ExpiresNever() = 0;
  virtual void Close() = 0;
  virtual void ReadSome(boost::asio::mutable_buffer buffer, Completion done) = 0;
  virtual void WriteSome(const WriteParts& parts, Completion done) = 0;
  virtual void Handshake(boost::asio::ssl::stream_base::handshake_type role, Completion done) = 0;
  virtual void Shutdown(Completion done) = 0;
  virtual void Teardown(boost::beast::role_type role, Completion done) = 0;
};

template <class Stream>
struct AnyStream::TransportOf final : AnyStream::Transport {
  static constexpr bool kTls = !std::is_same_v<Stream, boost::beast::tcp_stream> && !std::is_same_v<Stream, LocalStream>;

  template <class... Args>
  explicit TransportOf(Args&&... args) : stream(std::forward<Args>(args)...) {}

  executor_type Executor() override { return boost::beast::get_lowest_layer(stream).get_executor(); }
  void ExpiresAfter(std::chrono::steady_clock::duration limit) override {
    boost::beast::get_lowest_layer(stream).expires_after(limit);
  }
  void ExpiresNever() override { boost::beast::get_lowest_layer(stream).expires_never(); }
  void Close() override { boost::beast::get_lowest_layer(stream).close(); }

  void ReadSome(boost::asio::mutable_buffer buffer, Completion done) override {
    stream.async_read_some(buffer, std::move(done));
  }

  void WriteSome(const WriteParts& parts, Completion done) override {
    if constexpr (kTls) {
      // A TLS stream writes from the first buffer only, whatever it is given.
      stream.async_write_some(parts[0], std::move(done));
    } else {
      stream.async_write_some(parts, std::move(done));
    }
  }

  void Handshake(boost::asio::ssl::stream_base::handshake_type role, Completion done) override {
    if constexpr (kTls) {
      stream.async_handshake(role, [done = std::move(done)](const boost::system::error_code& ec) mutable { done(ec, 0); });
    } else {
      boost::asio::post(stream.get_executor(), [done = std::move(done)]() mutable { done({}, 0); });
    }
  }

  void Shutdown(Completion done) override {
    if constexpr (kTls) {
      stream.async_shutdown([done = std::move(done)](const boost::system::error_code& ec) mutable { done(ec, 0); });
    } else {
      boost::system::error_code ec;
      stream.socket().shutdown(boost::asio::socket_base::shutdown_send, ec);
      boost::asio::post(stream.get_executor(), [done = std::move(done), ec]() mutable { done(ec, 0); });
    }
  }

  void Teardown(boost::beast::role_type role, Completion done) override {
    using boost::beast::websocket::async_teardown;
    async_teardown(role, stream, [done = std::move(done)](const boost::system::error_code& ec) mutable { done(ec, 0); });
  }

  Stream stream;
};

AnyStream::AnyStream(std::unique_ptr<Transport> transport) : transport_(std::move(transport)) {}
AnyStream::AnyStream(AnyStream&&) noexcept = default;
AnyStream& AnyStream::operator=(AnyStream&&) noexcept = default;
AnyStream::~AnyStream() = default;

AnyStream AnyStream::Plain(boost::asio::ip::tcp::socket socket) {
  return AnyStream(std::make_unique<TransportOf<boost::beast::tcp_stream>>(std::move(socket)));
}

AnyStream AnyStream::Tls(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& context) {
  using TlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;
  return AnyStream(std::make_unique<TransportOf<TlsStream>>(std::move(socket), context));
}

AnyStream AnyStream::Local(boost::asio::local::stream_protocol::socket socket) {
  return AnyStream(std::make_unique<TransportOf<LocalStream>>(std::move(socket)));
}

AnyStream::executor_type AnyStream::get_executor() noexcept { return transport_->Executor(); }

void AnyStream::ReadSome(boost::asio::mutable_buffer buffer, Completion done) {
  if (!closeCodes_) return transport_->ReadSome(buffer, std::move(done));
  transport_->ReadSome(buffer, Completion([check = closeCodes_, buffer, done = std::move(done)](
                                              const boost::system::error_code& ec, size_t n) mutable {
    if (check->Look(static_cast<uint8_t*>(buffer.data()), n) == CloseCodeCheck::Verdict::Dropped)
      return done(boost::beast::websocket::error::bad_close_code, n);
    done(ec, n);
  }));
}

void AnyStream::CheckCloseCodes() { closeCodes_ = std::make_shared<CloseCodeCheck>(); }

void AnyStream::WriteSome(const WriteParts& parts, Completion done) { transport_->WriteSome(parts, std::move(done)); }

void AnyStream::Handshake(boost::asio::ssl::stream_base::handshake_type role, Completion done) {
  transport_->Handshake(role, std::move(done));
}

void AnyStream::Shutdown(Completion done) { transport_->Shutdown(std::move(done)); }

void AnyStream::Teardown(boost::beast::role_type role, Completion done) { transport_->Teardown(role, std::move(done)); }

void AnyStream::ExpiresAfter(std::chrono::steady_clock::duration limit) { transport_->ExpiresAfter(limit); }

void AnyStream::ExpiresNever() { transport_->ExpiresNever(); }

void AnyStream::Close() { transport_->Close(); }

}  // namespace qor::live::detail
