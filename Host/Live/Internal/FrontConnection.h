#pragma once
// FrontConnection: one browser connection at the session front (SessionFront). It reads one
// request head (at most 8 KiB, within 30 seconds), puts it to the request rules but the token
// (RequestCheck::Admit) and asks the Router what to do with it: answer it here (a refusal, a
// new session's address, the page of a session that ended), or pass it to a session's worker.
// A passed request's head is written anew to the worker's Unix socket and from then on the
// bytes go both ways untouched, a WebSocket's for as long as it lasts; TLS ends here. A plain
// request is passed with "Connection: close", so the next request of the browser comes back
// here and is routed by its own token, never carried to the worker of another. A worker that
// does not answer a passed request within the Router's time (stopped, say) has it answered 504
// here; a WebSocket's bytes keep no time once its upgrade is answered.

#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <array>
#include <chrono>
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
    std::shared_ptr<void> Hold;  // kept while the passed connection lasts (the session counts them)
  };
  struct Router {
    virtual ~Router() = default;
    virtual const RequestCheck& Rules() const = 0;
    // A request that passed the rules: decide, at once or later (never after Stop).
    virtual void Route(const RequestCheck::Verdict& verdict, std::function<void(Decision)> decide) = 0;
    // How long a worker may be silent before the first bytes of its answer to a passed request
    // (and between them, for a request that is not a WebSocket's).
    virtual std::chrono::steady_clock::duration AnswerTime() const = 0;
  };

  // ticket: held until the request is passed to a worker (the front counts the connections
  // that have not come that far by their tickets).
  FrontConnection(Router& router, AnyStream client, std::shared_ptr<void> ticket);

  // Reads the first request (after the TLS handshake under TLS).
  void Start();
  // Answers 503 at once, reading nothing (after the TLS handshake under TLS): the front has too
  // many connections that have shown it nothing yet.
  void Busy();
  // Whether the connection still waits for its request's head (it has shown nothing yet).
  bool Waiting() const { return waiting_ && !stopped_; }
  // Gives up waiting for the head, to make room for a newer connection: 503, and the ticket
  // exchanged for busy (the count of those being told so).
  void Evict(std::shared_ptr<void> busy);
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
  // The worker's answer is due within the Router's time from now.
  void AwaitWorker();
  void WorkerLate();

  Router& router_;
  AnyStream client_;
  boost::asio::local::stream_protocol::socket worker_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> parser_;
  std::string head_;  // the request as the worker is given it
  boost::beast::http::response<boost::beast::http::string_body> answer_;
  std::shared_ptr<void> ticket_;
  boost::asio::steady_timer late_;  // the worker's answer is due
  std::shared_ptr<void> hold_;
  bool upgrade_ = false;
  bool stopped_ = false;
  bool waiting_ = false;  // the request's head is being read
  bool answering_ = false;  // the worker's answer has begun to reach the browser
  bool gaveUp_ = false;     // the worker took too long: the front answers
  bool drain_ = true;       // read what the browser still sends after an answer
  Buffer up_{}, down_{};
};

}  // namespace qor::live::detail
