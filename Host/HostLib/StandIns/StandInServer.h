#pragma once
// StandInServer: a loopback protocol server on a thread and event loop of its own, standing
// in for one of the host's servers (the login server, the application server) in tests and in
// `qorhost login`. It reads every packet as a web message, records it, and answers from a
// script: a reply queued for the next request of that name, else the reply set for every
// request of that name, else the subclass's built-in answer. Clients block the caller's thread
// while they wait for a reply (and TLS handshakes run inside their blocking calls), so the
// server cannot share the caller's loop.
//
// Reply files (LoadReplies): a file named after the request ("ASLoginRequest.xml") answers
// every request of that name, one with a number ("ASLoginRequest.2.xml") only the second.
// The extension says what is sent: ".xml" or ".txt" the file's text, ".bin" its bytes, ".sig"
// its bytes tagged "Signature" (after the others of the same name), ".silent" nothing,
// ".close" the connection is closed.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Platform/Net/TlsConfig.h"

namespace qor {
class QorWebMessage;
class EventLoop;
}  // namespace qor

namespace qor::host {

// One packet a stand-in sends.
struct StandInPacket {
  bool Bytes = false;  // a byte array; else text
  std::string Data;
  std::string Tag;
};

// What a stand-in does with one request.
struct StandInReply {
  enum Kind { Packets, Silent, Close };
  Kind What = Packets;
  std::vector<StandInPacket> Sent;

  static StandInReply Text(std::string text) { return {Packets, {{false, std::move(text), {}}}}; }
  static StandInReply Nothing() { return {Silent, {}}; }
  static StandInReply Hangup() { return {Close, {}}; }
};

// A request as it arrived.
struct StandInRequest {
  std::string Name;     // "wmName"; "" when the packet was no web message
  std::string Version;  // "wmVersion"
  std::vector<std::pair<std::string, std::string>> Values;  // the other values, in order
  std::string XML;      // the packet's text
  // The value of that name; "" when the request has none.
  std::string Value(const std::string& name) const;
  // Whether the request carries a value of that name.
  bool Has(const std::string& name) const;
};

class StandInServer {
 public:
  virtual ~StandInServer();
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  // Starts the thread and listens on a free loopback port; with tls, connections are TLS
  // (Certificate and Key set). Raises the listener's error when it cannot listen.
  void Start(std::optional<net::TlsConfig> tls = std::nullopt);
  // Stops listening and ends the thread (the destructor does it too).
  void Stop();
  int32_t Port() const { return port_; }
  bool Secure() const { return secure_; }

  // The reply to the next request of that name (queued replies go first, in order).
  void QueueReply(const std::string& requestName, StandInReply reply);
  // The reply to every request of that name that finds no queued one.
  void SetReply(const std::string& requestName, StandInReply reply);
  // Reads the reply files of a folder (see above); raises 76 when it is no folder.
  void LoadReplies(const std::string& folder);

  // The requests received so far, in order; those of one name.
  std::vector<StandInRequest> Requests() const;
  std::vector<StandInRequest> Requests(const std::string& name) const;
  // Connections accepted so far.
  int32_t Connections() const;

 protected:
  StandInServer() = default;
  // The built-in answer to a request no script answers (runs on the server's thread, under
  // the server's lock).
  virtual StandInReply Answer(const StandInRequest& request, const QorWebMessage& message) = 0;
  // Guards the subclass's state as well.
  mutable std::recursive_mutex mutex_;

 private:
  void Run(std::optional<net::TlsConfig> tls);
  StandInReply Reply(const StandInRequest& request, const QorWebMessage& message);

  std::thread thread_;
  std::condition_variable_any ready_;
  EventLoop* loop_ = nullptr;
  int32_t port_ = 0;
  bool secure_ = false;
  bool stop_ = false;
  bool started_ = false;
  std::string startError_;
  int32_t startNumber_ = 0;
  std::vector<StandInRequest> requests_;
  int32_t connections_ = 0;
  std::map<std::string, std::vector<StandInReply>> queued_;
  std::map<std::string, StandInReply> fixed_;
  std::map<std::pair<std::string, int>, StandInReply> numbered_;
  std::map<std::string, int> seen_;
};

}  // namespace qor::host
