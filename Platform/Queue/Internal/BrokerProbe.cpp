#include "Platform/Queue/Internal/BrokerProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace qor::queue {
int64_t BrokerProbe::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

BrokerProbe::~BrokerProbe() { Reset(); }

void BrokerProbe::Reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

BrokerProbe::State BrokerProbe::Fail(const std::string& why) {
  Reset();
  reason_ = why;
  return State::Unreachable;
}

BrokerProbe::State BrokerProbe::Poll(const std::string& host, int port, int waitMs, int64_t giveUpMs) {
  if (fd_ < 0) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // A name the resolver must look up may wait on it; the bus settings give addresses.
    if (int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); rc != 0 || !found)
      return Fail(std::string("address ") + host + ": " + ::gai_strerror(rc));
    fd_ = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
      ::freeaddrinfo(found);
      return Fail(std::string("socket: ") + std::strerror(errno));
    }
    const int rc = ::connect(fd_, found->ai_addr, found->ai_addrlen);
    const int error = errno;
    ::freeaddrinfo(found);
    if (rc == 0) {
      Reset();
      return State::Reachable;
    }
    if (error != EINPROGRESS) return Fail(std::strerror(error));
    startedMs_ = NowMs();
  }
  pollfd p{fd_, POLLOUT, 0};
  const int ready = ::poll(&p, 1, waitMs);
  if (ready < 0 && errno != EINTR) return Fail(std::string("poll: ") + std::strerror(errno));
  if (ready <= 0) {
    if (NowMs() - startedMs_ >= giveUpMs) return Fail("no answer from the broker's address");
    return State::Pending;
  }
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error != 0) return Fail(std::strerror(error));
  Reset();
  reason_.clear();
  return State::Reachable;
}

}  // namespace qor::queue
