#include "Host/Live/Internal/WsSession.h"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>

#include "Host/Live/Internal/ServerCore.h"
#include "Host/Live/LiveMessage.h"

namespace qor::live::detail {

namespace {

namespace websocket = boost::beast::websocket;

// A close frame's reason holds at most 123 bytes: cut at a character's start.
std::string CloseText(const std::string& reason) {
  size_t n = reason.size() <= 123 ? reason.size() : 123;
  while (n < reason.size() && n > 0 && (static_cast<unsigned char>(reason[n]) & 0xC0) == 0x80) --n;
  return reason.substr(0, n);
}

}  // namespace

WsSession::WsSession(ServerCore& core, AnyStream stream) : core_(core), ws_(std::move(stream)) {
  ws_.next_layer().CheckCloseCodes();
}

void WsSession::Start(Request request) {
  request_ = std::move(request);
  ws_.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::server));
  ws_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& r) { r.set(boost::beast::http::field::server, "qorhost"); }));
  // No limit of the stream's own: Took counts the bytes as they come, so the page hears why.
  ws_.read_message_max(0);
  ws_.async_accept(request_, [self = shared_from_this()](const boost::system::error_code& ec) { self->Accepted(ec); });
}

void WsSession::Stop() { Shut(1001, "the server is stopping", false); }

void WsSession::Send(const Frame& frame) {
  if (closing_ || finished_) return;
  const size_t bytes = frame.Bytes->size();
  if (queued_ + bytes > core_.Options().MaxQueued || !core_.MakeRoom(*this, bytes)) return TooSlow();
  queue_.push_back(frame);
  queued_ += bytes;
  core_.Queued(static_cast<ptrdiff_t>(bytes));
  if (!writing_) Write();
}

void WsSession::Close(uint16_t code, const std::string& reason) { Shut(code, reason, true); }

void WsSession::Accepted(const boost::system::error_code& ec) {
  if (ec) return;
  // The Handler never hears of a socket past the bound: it sends a page nothing.
  if (!core_.SocketRoom()) {
    // Its page has little time to answer the close: the refused are many when one asks for many.
    websocket::stream_base::timeout brief = websocket::stream_base::timeout::suggested(boost::beast::role_type::server);
    brief.handshake_timeout = std::chrono::seconds(2);
    ws_.set_option(brief);
    const int most = core_.Options().MaxSockets;
    return Refuse(1008, "too many pages of this session: it takes " + std::to_string(most) +
                            (most == 1 ? " page" : " pages") + " at once");
  }
  id_ = core_.Opened(shared_from_this());
  Send(Frame{core_.Hello(), false});
  core_.ToHandler([id = id_](LiveServer::Handler& h) { h.Connected(id); });
  Read();
}

void WsSession::Read() {
  const size_t room = core_.Options().MaxMessage + 1 - buffer_.size();  // never 0, which is no limit
  ws_.async_read_some(buffer_, room,
                      [self = shared_from_this()](const boost::system::error_code& ec, size_t) { self->Took(ec); });
}

void WsSession::Took(const boost::system::error_code& ec) {
  if (ec && !why_.empty()) return Finish(why_);  // the server closed it, and said why
  if (ec == websocket::error::closed) {
    const websocket::close_reason& r = ws_.reason();
    std::string said = std::to_string(r.code);
    if (!r.reason.empty()) said += ": " + std::string(r.reason.data(), r.reason.size());
    return Finish("the page closed the socket (" + said + ")");
  }
  // The stream has closed with 1007 itself.
  if (ec == websocket::error::bad_frame_payload) return Finish("malformed message: not UTF-8");
  // The stream has answered 1002 itself.
  if (ec == websocket::error::bad_close_code) return Finish("the page closed the socket with a code that is not allowed");
  if (ec) return Finish("the connection was lost (" + ec.message() + ")");
  if (closing_) {
    buffer_.clear();
    return Read();  // on to the page's answer to the close
  }
  const LiveServer::Options& options = core_.Options();
  if (ws_.got_binary()) return Refuse(1003, "binary messages are not accepted");
  if (buffer_.size() > options.MaxMessage) return Refuse(1009, "message too big");
  if (!ws_.is_message_done()) return Read();

  if (options.OnArrived) options.OnArrived(id_, std::chrono::steady_clock::now());
  const std::string text = boost::beast::buffers_to_string(buffer_.data());
  buffer_.clear();
  std::string reason;
  const std::optional<LiveMessage> message = LiveMessage::Read(text, reason);
  if (!message) return Refuse(1007, reason);
  core_.ToHandler([id = id_, m = *message](LiveServer::Handler& h) { h.Message(id, m); });
  Read();
}

// The page broke the rules: nothing more of its is read (the closing handshake drains it).
void WsSession::Refuse(uint16_t code, const std::string& reason) {
  buffer_.clear();
  Shut(code, reason, false);
}

void WsSession::Write() {
  if (queue_.empty()) {
    if (closing_ && !closeSent_) SendClose();
    return;
  }
  writing_ = true;
  ws_.text(!queue_.front().Binary);
  ws_.async_write(boost::asio::buffer(*queue_.front().Bytes),
                  [self = shared_from_this()](const boost::system::error_code& ec, size_t n) { self->Wrote(ec, n); });
}

void WsSession::Wrote(const boost::system::error_code& ec, size_t bytes) {
  writing_ = false;
  if (finished_) return;
  if (ec) return Finish(why_.empty() ? "the connection was lost (" + ec.message() + ")" : why_);
  const LiveServer::Options& options = core_.Options();
  if (options.OnWritten) options.OnWritten(id_, bytes, std::chrono::steady_clock::now());
  queued_ -= queue_.front().Bytes->size();
  core_.Queued(-static_cast<ptrdiff_t>(queue_.front().Bytes->size()));
  queue_.pop_front();
  Write();
}

// Closes with code and reason: after the queued frames when flush, else after the frame being
// written (a frame cannot be cut short) with the rest dropped.
void WsSession::Shut(uint16_t code, const std::string& reason, bool flush) {
  if (closing_ || finished_) return;
  why_ = reason;
  const std::string said = CloseText(reason);
  closing_.emplace(static_cast<websocket::close_code>(code), boost::beast::string_view(said.data(), said.size()));
  if (!flush) {
    queue_.erase(queue_.begin() + (writing_ ? 1 : 0), queue_.end());
    const size_t kept = writing_ ? queue_.front().Bytes->size() : 0;
    core_.Queued(static_cast<ptrdiff_t>(kept) - static_cast<ptrdiff_t>(queued_));
    queued_ = kept;
  }
  if (!writing_) Write();
}

void WsSession::SendClose() {
  closeSent_ = true;
  ws_.async_close(*closing_, [self = shared_from_this()](const boost::system::error_code&) { self->Finish(self->why_); });
}

void WsSession::Finish(const std::string& reason) {
  if (finished_) return;
  finished_ = true;
  core_.Queued(-static_cast<ptrdiff_t>(queued_));
  queued_ = 0;
  // Whatever is still under way ends at once (its buffers stay in the queue until then).
  boost::beast::get_lowest_layer(ws_).Close();
  if (id_) core_.Closed(id_, reason);
}

}  // namespace qor::live::detail
