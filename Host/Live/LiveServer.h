#pragma once
// LiveServer: the web server of the live page (docs/LivePage.md): HTTP and WebSocket from
// Boost.Beast over Boost.Asio, on a thread of its own, serving one page and its live socket
// to the holders of the session's token. The thread never calls into the program: every
// socket opened, message read, socket closed and GET beyond the page is posted to the event
// loop of the thread that made the server and handed to its Handler there. Sending is safe
// from any thread.
//
// Refused, before anything reaches the Handler: a missing or wrong token (403), a Host header
// that is not the server's own or an Origin of another site (403), a socket without an Origin,
// a method other than GET (405), a request over 8 KiB; on a socket, a frame over the message
// limit (closed 1009 "message too big"), a binary frame (1003) and a text frame LiveMessage
// cannot read (1007, with the reason), a close code RFC 6455 forbids (1002). A socket whose
// unsent frames pass the send limit, or that holds the most when every socket's together pass
// theirs, is closed (1008 "too slow"); a socket past MaxSockets is closed 1008 with a reason
// that says so.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Host/Live/LiveMessage.h"

namespace qor::live {

// The answer to a GET the Handler serves.
struct HttpAnswer {
  int Status = 200;
  std::string ContentType;  // "application/pdf", "image/png", "application/json"
  std::string Body;
  std::string DownloadName;  // set: offered as an attachment of this name
  // The Content-Security-Policy of a page to show (a view); empty: the server's own, which
  // lets nothing run, load or frame the answer.
  std::string Policy{};
};

class LiveServer {
 public:
  struct Options {
    std::string Address = "127.0.0.1";  // loopback unless told; another needs Cert and Key
    uint16_t Port = 0;                  // 0: a free port chosen by the system
    std::string CertFile, KeyFile;      // PEM: TLS (https and wss) when both are given
    std::string Token;                  // empty: a fresh random token
    std::string Title = "Qor";          // the page's title
    std::string Control;                // the control's command ("board"), in the hello
    // Behind a front (SessionFront): the server listens on this Unix socket (made for the
    // owner alone) instead, and Address and Port are the front's, as the pages address it;
    // FrontTls: the front speaks TLS, so the pages' Origin is https.
    std::string UnixPath;
    bool FrontTls = false;
    // Where a page asks for a new session ("/?token=..."), told in the hello; empty: none.
    std::string Entry;
    size_t MaxMessage = 256;            // bytes of one page message
    size_t MaxQueued = 64u << 20;       // unsent bytes of one socket before it is closed
    // Unsent bytes of every socket together: past them the socket holding the most is closed
    // as too slow, so pages that do not read cannot take the session's memory between them.
    size_t MaxQueuedAll = 64u << 20;
    // The sockets open at once; one more is closed with 1008 and a reason that says so.
    int MaxSockets = 8;
    // Called on the server's thread, for measurements: a message arrived whole (before it is
    // read), and a frame's last byte was written. Empty: nothing is called.
    std::function<void(int connection, std::chrono::steady_clock::time_point)> OnArrived;
    std::function<void(int connection, size_t bytes, std::chrono::steady_clock::time_point)> OnWritten;
  };

  // Called on the event loop of the thread that made the server.
  struct Handler {
    virtual ~Handler() = default;
    // A page's socket opened (after its hello was queued).
    virtual void Connected(int connection) = 0;
    // A message of that socket, read whole and checked.
    virtual void Message(int connection, const LiveMessage& message) = 0;
    // The socket closed: the page went, or the server closed it, with the reason.
    virtual void Disconnected(int connection, const std::string& reason) = 0;
    // A GET with the right token beyond the page and the socket: the path ("/download/1")
    // and the query's fields (the token among them). Answer through reply, at once or later,
    // from any thread; an answer never given leaves the request open until the server stops.
    virtual void Get(const std::string& path, const std::map<std::string, std::string>& query,
                     std::function<void(HttpAnswer)> reply) = 0;
  };

  // Listens and starts the thread. Raises the runtime's error with the reason when the address
  // cannot be listened on, when TLS is asked for without both files (or they cannot be read),
  // or when an address other than loopback is given without TLS.
  LiveServer(Options options, Handler& handler);
  // Closes every socket (1001 "the server is stopping") and stops the thread.
  ~LiveServer();
  LiveServer(const LiveServer&) = delete;
  LiveServer& operator=(const LiveServer&) = delete;

  uint16_t Port() const;
  const std::string& Token() const;
  // The page's address with the token: "http://127.0.0.1:PORT/?token=T".
  std::string Url() const;

  // Queues a frame for one socket (0: every open socket); a closed socket takes nothing.
  void SendText(int connection, std::string text);
  void SendBinary(int connection, std::string bytes);
  // One frame of several sent together.
  struct Outgoing {
    int Connection = 0;  // 0: every open socket
    std::string Bytes;
    bool Binary = false;
  };
  // Queues the frames in order, handed to the server's thread together: the frames of one turn
  // wake it once.
  void Send(std::vector<Outgoing> frames);
  // Closes one socket with code 1000 and the reason (it is told to the Handler too).
  void Close(int connection, const std::string& reason);
  // The number of open sockets.
  int Connections() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qor::live
