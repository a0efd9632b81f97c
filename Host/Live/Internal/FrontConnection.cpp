#include "Host/Live/Internal/FrontConnection.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <chrono>
#include <sstream>
#include <string_view>

namespace qor::live::detail {

namespace {

namespace http = boost::beast::http;
namespace net = boost::asio;
constexpr auto kHeadTime = std::chrono::seconds(30);
constexpr auto kEndTime = std::chrono::seconds(5);
constexpr size_t kHeadLimit = 8192;

std::string_view HeaderText(boost::beast::string_view s) { return {s.data(), s.size()}; }

}  // namespace

FrontConnection::FrontConnection(Router& router, AnyStream client, std::shared_ptr<void> ticket)
    : router_(router),
      client_(std::move(client)),
      worker_(client_.get_executor()),
      ticket_(std::move(ticket)),
      late_(client_.get_executor()) {}

void FrontConnection::Start() {
  client_.ExpiresAfter(kHeadTime);
  client_.Handshake(net::ssl::stream_base::server,
                    Completion([self = shared_from_this()](const boost::system::error_code& ec, size_t) {
                      if (ec || self->stopped_) return;
                      self->parser_.emplace();
                      self->parser_->header_limit(kHeadLimit);
                      self->waiting_ = true;
                      http::async_read_header(self->client_, self->buffer_, *self->parser_,
                                              [self](const boost::system::error_code& e, size_t) { self->Took(e); });
                    }));
}

void FrontConnection::Busy() {
  client_.ExpiresAfter(kEndTime);
  client_.Handshake(net::ssl::stream_base::server,
                    Completion([self = shared_from_this()](const boost::system::error_code& ec, size_t) {
                      if (ec || self->stopped_) return self->Stop();
                      self->Answer(503, "text/plain; charset=utf-8",
                                   "the server is busy: too many connections wait to be served. Try again later.\n", {});
                    }));
}

void FrontConnection::Stop() {
  if (stopped_) return;
  stopped_ = true;
  late_.cancel();
  ticket_.reset();
  hold_.reset();
  boost::system::error_code ignored;  // a side already closed has nothing more to do
  worker_.close(ignored);
  client_.Close();
}

void FrontConnection::Evict(std::shared_ptr<void> busy) {
  if (!Waiting()) return;
  waiting_ = false;
  ticket_ = std::move(busy);
  // The head's read is still under way: no other read may start, so nothing is drained.
  drain_ = false;
  gaveUp_ = true;
  Answer(503, "text/plain; charset=utf-8", "the server is busy: too many connections wait to be served. Try again later.\n", {});
}

void FrontConnection::Took(const boost::system::error_code& ec) {
  if (stopped_ || gaveUp_) return;
  waiting_ = false;
  if (ec == http::error::header_limit) return Answer(431, "text/plain; charset=utf-8", "the request is over 8 KiB\n", {});
  const bool malformed = ec.category() == make_error_code(http::error::bad_target).category() &&
                         ec != http::error::end_of_stream && ec != http::error::partial_message;
  if (malformed) return Answer(400, "text/plain; charset=utf-8", "a malformed request\n", {});
  if (ec) return Stop();  // the browser went, or took too long

  auto& request = parser_->get();
  RequestCheck::Request r;
  r.Method = HeaderText(request.method_string());
  r.Target = HeaderText(request.target());
  for (auto [f, end] = request.equal_range(http::field::host); f != end; ++f) r.Host.push_back(HeaderText(f->value()));
  for (auto [f, end] = request.equal_range(http::field::origin); f != end; ++f) r.Origin.push_back(HeaderText(f->value()));
  upgrade_ = r.Upgrade = boost::beast::websocket::is_upgrade(request);
  const RequestCheck::Verdict v = router_.Rules().Admit(r);
  if (v.Status != 200) return Answer(v.Status, "text/plain; charset=utf-8", v.Reason + "\n", {});
  if (!upgrade_) request.set(http::field::connection, "close");
  std::ostringstream head;
  head << request.base();
  head_ = head.str();
  client_.ExpiresNever();  // the worker's answer (or the new worker) may take its time
  router_.Route(v, [self = shared_from_this()](Decision d) { self->Decided(std::move(d)); });
}

void FrontConnection::Decided(Decision decision) {
  if (stopped_) return;
  hold_ = std::move(decision.Hold);
  if (!decision.Socket.empty()) return Pass(decision.Socket);
  HttpAnswer& a = decision.Answer;
  Answer(a.Status, a.ContentType.empty() ? "text/plain; charset=utf-8" : a.ContentType, std::move(a.Body),
         decision.Location);
}

// The front's own answers end the connection, so whatever the browser asks next is routed
// anew.
void FrontConnection::Answer(int status, const std::string& type, std::string body, const std::string& location) {
  answer_ = {static_cast<http::status>(status >= 100 && status <= 599 ? status : 500), 11};
  answer_.set(http::field::server, "qorhost");
  answer_.set(http::field::cache_control, "no-store");
  answer_.set(http::field::x_frame_options, "DENY");
  answer_.set("X-Content-Type-Options", "nosniff");
  answer_.set("Referrer-Policy", "no-referrer");
  answer_.set(http::field::content_type, type);
  // The front's own pages run no script and load nothing.
  answer_.set("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'");
  if (!location.empty()) answer_.set(http::field::location, location);
  if (status == 405) answer_.set(http::field::allow, "GET");
  answer_.body() = std::move(body);
  answer_.keep_alive(false);
  answer_.prepare_payload();
  client_.ExpiresAfter(kHeadTime);
  http::async_write(client_, answer_, [self = shared_from_this()](const boost::system::error_code& ec, size_t) {
    if (ec || self->stopped_) return self->Stop();
    self->client_.ExpiresAfter(kEndTime);
    self->client_.Shutdown(Completion([self](const boost::system::error_code&, size_t) {
      if (self->drain_) return self->Drain();
      self->Stop();
    }));
  });
}

// Reads what the browser still sends until it closes its side (or the time is up): closing
// with unread bytes would reset the connection, and a reset can lose the answer in flight.
void FrontConnection::Drain() {
  client_.async_read_some(net::buffer(down_), [self = shared_from_this()](const boost::system::error_code& ec, size_t) {
    if (ec || self->stopped_) return self->Stop();
    self->Drain();
  });
}

void FrontConnection::Pass(const std::string& socket) {
  ticket_.reset();
  AwaitWorker();
  worker_.async_connect(net::local::stream_protocol::endpoint(socket),
                        [self = shared_from_this()](const boost::system::error_code& ec) {
                          if (self->stopped_ || self->gaveUp_) return;
                          if (ec)
                            return self->Answer(502, "text/plain; charset=utf-8",
                                                "the session's worker does not answer\n", {});
                          self->Passed();
                        });
}

void FrontConnection::Passed() {
  // The head as read, then what the browser sent after it.
  const auto rest = buffer_.data();
  head_.append(static_cast<const char*>(rest.data()), rest.size());
  buffer_.consume(buffer_.size());
  net::async_write(worker_, net::buffer(head_), [self = shared_from_this()](const boost::system::error_code& ec, size_t) {
    if (self->gaveUp_) return;
    if (ec || self->stopped_) return self->Stop();
    self->ToWorker();
    self->ToClient();
  });
}

void FrontConnection::ToWorker() {
  client_.async_read_some(net::buffer(up_), [self = shared_from_this()](const boost::system::error_code& ec, size_t n) {
    if (self->stopped_ || self->gaveUp_) return;
    if (ec) {
      // The browser is done sending: the worker hears the end, and answers what it has; the
      // worker's side ending stops the connection (ToClient).
      boost::system::error_code ignored;
      self->worker_.shutdown(net::socket_base::shutdown_send, ignored);
      return;
    }
    net::async_write(self->worker_, net::buffer(self->up_.data(), n),
                     [self](const boost::system::error_code& e, size_t) {
                       if (self->gaveUp_) return;
                       if (e || self->stopped_) return self->Stop();
                       self->ToWorker();
                     });
  });
}

void FrontConnection::ToClient() {
  worker_.async_read_some(net::buffer(down_), [self = shared_from_this()](const boost::system::error_code& ec, size_t n) {
    if (self->stopped_ || self->gaveUp_) return;
    self->late_.cancel();
    if (ec) {
      // The worker answered all (or was gone): the browser's side ends in order.
      self->client_.ExpiresAfter(kEndTime);
      self->client_.Shutdown(Completion([self](const boost::system::error_code&, size_t) { self->Stop(); }));
      return;
    }
    self->answering_ = true;
    // A browser that takes no more of a plain answer gives its connection up in time.
    if (!self->upgrade_) self->client_.ExpiresAfter(kHeadTime);
    net::async_write(self->client_, net::buffer(self->down_.data(), n),
                     [self](const boost::system::error_code& e, size_t) {
                       if (e || self->stopped_) return self->Stop();
                       // A WebSocket's bytes keep no time: a page may be quiet for long.
                       if (!self->upgrade_) self->AwaitWorker();
                       self->ToClient();
                     });
  });
}

void FrontConnection::AwaitWorker() {
  late_.expires_after(router_.AnswerTime());
  late_.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
    if (!ec && !self->stopped_) self->WorkerLate();
  });
}

// A stopped or stuck worker: the browser is told so rather than left waiting; an answer half
// given can only be cut off.
void FrontConnection::WorkerLate() {
  gaveUp_ = true;
  boost::system::error_code ignored;  // whatever the worker had under way ends
  worker_.close(ignored);
  if (answering_) return Stop();
  // The browser's side still has a read under way (its bytes to the worker): no other read
  // may start, so the answer ends the connection without draining it.
  drain_ = false;
  Answer(504, "text/plain; charset=utf-8", "the session's worker did not answer in time\n", {});
}

}  // namespace qor::live::detail
