#pragma once
// What the live server's thread holds of each connection: a request being answered, or a
// live socket. Used on the server's thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qor::live::detail {

// One frame for one or more sockets; a frame sent to every socket is shared by them.
struct Frame {
  std::shared_ptr<const std::string> Bytes;
  bool Binary = false;
};

class Peer {
 public:
  virtual ~Peer() = default;
  // The server is stopping: a socket closes with 1001, a request's connection is dropped.
  virtual void Stop() = 0;
  // Queues a frame (a socket's; a request takes none). A socket whose unsent bytes would pass
  // the send limit is closed with 1008 instead.
  virtual void Send(const Frame& frame) = 0;
  // Closes a socket with code and reason once the frames queued before are sent.
  virtual void Close(uint16_t code, const std::string& reason) = 0;
  // The bytes queued and not yet written (a request's: none).
  virtual size_t Queued() const { return 0; }
  // Closes a socket as too slow (1008), dropping what it had not written.
  virtual void TooSlow() {}
};

}  // namespace qor::live::detail
