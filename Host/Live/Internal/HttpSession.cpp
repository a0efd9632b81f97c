/*
 * Carries one connection through a chain of asynchronous steps: handshake, read, check, answer,
 * then either the next read or an orderly close. Take sorts the outcome of a read and picks the
 * branch; the page, a refusal and the Handler's answer all meet in Write, whose completion chooses
 * between Read and End. Each pending step holds a shared pointer to the session and so keeps it
 * alive, since ServerCore's table of peers holds only a weak one. After Stop, stopped_ makes late
 * completions do nothing; after the hand-over to a WsSession, upgraded_ keeps Stop and End off the
 * stream that was moved away.
 */
#include "Host/Live/Internal/HttpSession.h"

#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <chrono>
#include <string_view>

#include "Host/Live/Internal/ContentDisposition.h"
#include "Host/Live/Internal/ServerCore.h"
#include "Host/Live/Internal/WsSession.h"
#include "Host/Live/LivePage.h"
#include "Host/Live/RequestCheck.h"

namespace qor::live::detail {

namespace {

namespace http = boost::beast::http;
constexpr auto kRequestTime = std::chrono::seconds(30);
// One span for the whole close: End sets it and Drain does not renew it, so a browser that keeps
// sending gets 5 seconds in all, not 5 more for each read.
constexpr auto kShutdownTime = std::chrono::seconds(5);
constexpr size_t kRequestLimit = 8192;

std::string_view View(boost::beast::string_view s) { return {s.data(), s.size()}; }

// What an answer that is not a page to show may do once a browser opens it: nothing.
constexpr const char* kNothingPolicy = "default-src 'none'; frame-ancestors 'none'; sandbox";

// What every answer carries: the token is in every address, so nothing is kept, framed or
// told to another site; what is not a page runs nothing (the page and a view say otherwise).
void SetCommon(http::response<http::string_body>& r) {
  r.set(http::field::server, "qorhost");
  r.set(http::field::cache_control, "no-store");
  r.set(http::field::x_frame_options, "DENY");
  r.set("X-Content-Type-Options", "nosniff");
  r.set("Referrer-Policy", "no-referrer");
  // set replaces a field of the same name, so the page and an answer with its own Policy overwrite
  // this value. They have to do it after SetCommon, or this one would win.
  r.set("Content-Security-Policy", kNothingPolicy);
}

}  // namespace

HttpSession::HttpSession(ServerCore& core, AnyStream stream) : core_(core), stream_(std::move(stream)) {}

void HttpSession::Start() {
  stream_.ExpiresAfter(kRequestTime);
  stream_.Handshake(boost::asio::ssl::stream_base::server,
                    Completion([self = shared_from_this()](const boost::system::error_code& ec, size_t) {
                      if (!ec && !self->stopped_) self->Read();
                    }));
}

void HttpSession::Stop() {
  // An upgraded connection is left alone: its stream now belongs to the WsSession, which the core
  // tracks and stops as a peer of its own.
  if (upgraded_ || stopped_) return;
  stopped_ = true;
  stream_.Close();
}

void HttpSession::Read() {
  // A Beast parser serves a single message, so each request gets a new one. buffer_ is kept, as it
  // may already hold the first bytes of the next request.
  parser_.emplace();
  parser_->header_limit(kRequestLimit);
  parser_->body_limit(kRequestLimit);
  stream_.ExpiresAfter(kRequestTime);
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](const boost::system::error_code& ec, size_t) { self->Take(ec); });
}

void HttpSession::Take(const boost::system::error_code& ec) {
  if (stopped_) return;
  if (ec == http::error::header_limit || ec == http::error::body_limit)
    return Refuse(http::status::request_header_fields_too_large, "the request is over 8 KiB", false);
  // Beast's HTTP errors share one category, and bad_target serves only to name it. The two left
  // out mean that the browser closed, between requests (end_of_stream) or within one
  // (partial_message), so they go to End without an answer.
  const bool malformed = ec.category() == make_error_code(http::error::bad_target).category() &&
                         ec != http::error::end_of_stream && ec != http::error::partial_message;
  if (malformed) return Refuse(http::status::bad_request, "a malformed request", false);
  if (ec) return End();  // the browser went, or took too long

  const auto& request = parser_->get();
  version_ = request.version();
  RequestCheck::Request r;
  r.Method = View(request.method_string());
  r.Target = View(request.target());
  // Every Host and Origin line is handed over, not just the first, so that the check can see a
  // repeated one.
  for (auto [f, end] = request.equal_range(http::field::host); f != end; ++f) r.Host.push_back(View(f->value()));
  for (auto [f, end] = request.equal_range(http::field::origin); f != end; ++f) r.Origin.push_back(View(f->value()));
  r.Upgrade = boost::beast::websocket::is_upgrade(request);
  RequestCheck::Verdict v = core_.Check().Check(r);
  const bool keep = request.keep_alive();

  if (v.Status != 200) return Refuse(static_cast<http::status>(v.Status), v.Reason, keep);
  switch (v.Where) {
    case RequestCheck::Route::Page: {
      Response page{http::status::ok, version_};
      SetCommon(page);
      page.set(http::field::content_type, "text/html; charset=utf-8");
      page.set("Content-Security-Policy", std::string(LivePage::Policy()));
      page.body() = core_.Page();
      page.keep_alive(keep);
      return Write(std::move(page));
    }
    case RequestCheck::Route::Socket: {
      // Set before the stream is moved, because from here on Stop and End must not touch it. The
      // parsed request goes along, as the WebSocket handshake is answered from its headers.
      upgraded_ = true;
      stream_.ExpiresNever();  // the socket keeps its own time
      auto socket = std::make_shared<WsSession>(core_, std::move(stream_));
      core_.Track(socket);
      return socket->Start(parser_->release());
    }
    case RequestCheck::Route::Get:
      stream_.ExpiresNever();  // the Handler's answer may take its time
      // The callback waits in the core's table and keeps this session alive until the answer
      // comes. No read is pending meanwhile, so a following request is not taken before this one
      // is answered.
      core_.Get(std::move(v.Path), std::move(v.Query),
                [self = shared_from_this(), keep](HttpAnswer a) { self->Reply(std::move(a), keep); });
      return;
  }
}

void HttpSession::Refuse(http::status status, const std::string& reason, bool keep) {
  Response r{status, version_};
  SetCommon(r);
  r.set(http::field::content_type, "text/plain; charset=utf-8");
  // HTTP wants a 405 to name the methods allowed and a 426 to name the protocol to change to.
  if (status == http::status::method_not_allowed) r.set(http::field::allow, "GET");
  if (status == http::status::upgrade_required) r.set(http::field::upgrade, "websocket");
  r.body() = reason + "\n";
  r.keep_alive(keep);
  Write(std::move(r));
}

void HttpSession::Reply(HttpAnswer answer, bool keep) {
  if (stopped_) return;
  // A status outside 100 to 599 is answered as 500: 0 or 700 becomes 500, while 404 passes
  // unchanged.
  const int status = answer.Status >= 100 && answer.Status <= 599 ? answer.Status : 500;
  Response r{static_cast<http::status>(status), version_};
  SetCommon(r);
  r.set(http::field::content_type, answer.ContentType.empty() ? "application/octet-stream" : answer.ContentType);
  if (!answer.DownloadName.empty()) r.set(http::field::content_disposition, ContentDisposition(answer.DownloadName));
  if (!answer.Policy.empty()) r.set("Content-Security-Policy", answer.Policy);
  r.body() = std::move(answer.Body);
  r.keep_alive(keep);
  Write(std::move(r));
}

void HttpSession::Write(Response response) {
  // The write goes on after this function returns and reads from the message, so the message must
  // be a member. prepare_payload then sets the length from the body, which tells the browser where
  // the answer ends on a kept connection.
  response_ = std::move(response);
  response_.prepare_payload();
  stream_.ExpiresAfter(kRequestTime);
  http::async_write(stream_, response_, [self = shared_from_this()](const boost::system::error_code& ec, size_t) {
    if (ec || self->stopped_) return;
    if (self->response_.keep_alive()) return self->Read();
    self->End();
  });
}

void HttpSession::End() {
  if (stopped_ || upgraded_) return;
  stream_.ExpiresAfter(kShutdownTime);
  stream_.Shutdown(Completion([self = shared_from_this()](const boost::system::error_code&, size_t) {
    if (!self->stopped_) self->Drain();
  }));
}

// Reads what the browser still sends until it closes its side (or the time is up): closing
// with unread bytes would reset the connection, and a reset can lose the answer in flight.
void HttpSession::Drain() {
  buffer_.clear();
  // The bytes read are never committed to the buffer, so they are dropped and the space serves the
  // next round. An error, the browser's close included, ends the loop and lets go of its hold on
  // the session.
  stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](const boost::system::error_code& ec, size_t) {
    if (!ec && !self->stopped_) self->Drain();
  });
}

}  // namespace qor::live::detail
