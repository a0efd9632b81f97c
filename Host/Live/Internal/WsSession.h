#pragma once
// WsSession: one live socket on the server's thread. It reads the page's messages one at a
// time, each at most the message limit (counted as the bytes come, so a frame over it is
// refused after that many bytes whatever length it announces), hands each one LiveMessage
// reads to the Handler, and writes the queued frames one at a time (a socket takes one write
// at a time).
//
// Closed by the server: a frame over the limit (1009 "message too big"), a binary frame
// (1003), a message LiveMessage cannot read (1007 with its reason), unsent frames over the
// send limit, or the most of all sockets when theirs together pass the server's (1008 "too
// slow"), a socket past the server's number of them (1008, saying so), a close code that is
// not allowed (1002), the server stopping (1001); Close (1000) once the frames queued before
// it are written. The Handler hears Disconnected once, with the reason.

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "Host/Live/Internal/AnyStream.h"
#include "Host/Live/Internal/Peer.h"

namespace qor::live::detail {

class ServerCore;

class WsSession : public Peer, public std::enable_shared_from_this<WsSession> {
 public:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;

  WsSession(ServerCore& core, AnyStream stream);

  // Answers the upgrade; once open, the hello goes first and the Handler hears Connected.
  // A failed upgrade drops the connection: the Handler never heard of it.
  void Start(Request request);
  void Stop() override;
  void Send(const Frame& frame) override;
  void Close(uint16_t code, const std::string& reason) override;
  size_t Queued() const override { return closing_ ? 0 : queued_; }
  void TooSlow() override { Shut(1008, "too slow", false); }

 private:
  void Accepted(const boost::system::error_code& ec);
  void Read();
  void Took(const boost::system::error_code& ec);
  void Refuse(uint16_t code, const std::string& reason);
  void Write();
  void Wrote(const boost::system::error_code& ec, size_t bytes);
  void Shut(uint16_t code, const std::string& reason, bool flush);
  void SendClose();
  void Finish(const std::string& reason);

  ServerCore& core_;
  // Without compression: pictures are PNGs already, and the page's messages are a few bytes.
  boost::beast::websocket::stream<AnyStream, false> ws_;
  Request request_;  // the upgrade's, kept while it is answered
  boost::beast::flat_buffer buffer_;
  std::deque<Frame> queue_;  // the front is being written while writing_
  size_t queued_ = 0;        // bytes in queue_
  int id_ = 0;               // 0 until the socket opened
  bool writing_ = false;
  bool closeSent_ = false;
  bool finished_ = false;
  std::optional<boost::beast::websocket::close_reason> closing_;
  std::string why_;  // what the Handler hears once the server closed the socket
};

}  // namespace qor::live::detail
