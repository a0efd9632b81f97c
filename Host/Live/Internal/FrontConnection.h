#pragma once
// FrontConnection: one browser connection at the session front (SessionFront). It reads one
// request head (at most 8 KiB, within 30 seconds), puts it to the request rules but the token
// (RequestCheck::Admit) and asks the Router what to do with it: answer it here (a refusal, a
// new session's address, the page of a session that ended), or pass it to a session's worker.
// A passed request's head is written anew to the worker's Unix socket and from then on the
// bytes go both ways untouched, a WebSocket's for as long as it lasts; TLS ends here. A plain
// request is passed with "Connection: close", so the next request of the browser comes back
// here and is routed by its own token, never carried to the worker of another.

#include <boost/asio/local/stream_protocol.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Host/Live/Internal/AnyStream.h"
#include "Host/Live/LiveServer.h"
#include "Host/Live/RequestCheck.h"

namespace qor::live::detail {

class FrontConnection : public std::enable_shared_from_this<FrontConnection> {
 public:
  // What the front does with a request: answer it (Answer, with Location for a redirect),
  // or pass it to the worker listening on Socket (set).
  struct Decision {
    HttpAnswer Answer;
    std::string Location;
    std::string Socket;
  };
  struct Router {
    virtual ~Router() = default;
    virtual const RequestCheck& Rules() const = 0;
    // A request that passed the rules: decide, at once or later (never after Stop).
    virtual void Route(const RequestCheck::Verdict& verdict, std::function<void(Decision)> decide) = 0;
  };

  FrontConnection(Router& router, AnyStream client);

  // Reads the first request (after the TLS handshake under TLS).
  void Start();
  // Drops both sides.
  void Stop();

 private:
  using Buffer = std::array<char, 16384>;

  void Took(const boost::system::error_code& ec);
  void Decided(Decision decision);
  void Answer(int status, const std::string& type, std::string body, const std::string& location);
  void Drain();
  void Pass(const std::string& socket);
  void Passed();
  void ToWorker();
  void ToClient();

  Router& router_;
  AnyStream client_;
  boost::asio::local::stream_protocol::socket worker_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> parser_;
  std::string head_;  // the request as the worker is given it
  boost::beast::http::response<boost::beast::http::string_body> answer_;
  bool upgrade_ = false;
  bool stopped_ = false;
  Buffer up_{}, down_{};
};

}  // namespace qor::live::detail
