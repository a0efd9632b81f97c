#pragma once
// HttpSession: one HTTP connection on the server's thread. It reads one request at a time (at
// most 8 KiB, within 30 seconds), puts it to RequestCheck and answers: the page, a refusal,
// the Handler's answer to a GET (whenever it comes), or it hands the connection to a
// WsSession for the live socket. Connections are kept alive between requests when the
// browser asks for it; one that ends is shut down in order (the browser reads the whole
// answer even when it had more to send).

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/string_body.hpp>

#include <memory>
#include <optional>
#include <string>

#include "Host/Live/Internal/AnyStream.h"
#include "Host/Live/Internal/Peer.h"
#include "Host/Live/LiveServer.h"

namespace qor::live::detail {

class ServerCore;

class HttpSession : public Peer, public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(ServerCore& core, AnyStream stream);

  // Reads the first request (after the TLS handshake under TLS; a failed one drops the
  // connection, nothing having been asked).
  void Start();
  // Drops the connection (a request waiting for the Handler's answer too).
  void Stop() override;
  void Send(const Frame&) override {}
  void Close(uint16_t, const std::string&) override {}

 private:
  using Response = boost::beast::http::response<boost::beast::http::string_body>;

  void Read();
  void Take(const boost::system::error_code& ec);
  void Refuse(boost::beast::http::status status, const std::string& reason, bool keep);
  void Reply(HttpAnswer answer, bool keep);
  void Write(Response response);
  void End();
  void Drain();

  ServerCore& core_;
  AnyStream stream_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  Response response_;  // the answer being written
  unsigned version_ = 11;
  bool upgraded_ = false;  // the stream went to a live socket
  bool stopped_ = false;
};

}  // namespace qor::live::detail
