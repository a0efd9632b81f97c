#pragma once
// BrokerProbe: whether a broker's address takes TCP connections again, asked without
// waiting. A queue whose broker went away must not hold its thread's event loop in a
// connect that a partition lets run for minutes: it starts a non-blocking connect here and
// looks at it on each later call, and only once the address answered does it make the real
// (blocking, short) connection.

#include <cstdint>
#include <string>

namespace qor::queue {

class BrokerProbe {
 public:
  enum class State { Pending, Reachable, Unreachable };

  BrokerProbe() = default;
  ~BrokerProbe();
  BrokerProbe(const BrokerProbe&) = delete;
  BrokerProbe& operator=(const BrokerProbe&) = delete;

  // How the connect to host:port stands after waiting at most waitMs (0: not at all). A probe
  // is started on the first call and after an answer; one still pending after giveUpMs
  // counts as unreachable (a partition drops the handshake without a word). Reachable and
  // Unreachable close the probe's socket; the next call starts a new one.
  State Poll(const std::string& host, int port, int waitMs, int64_t giveUpMs);
  // Why the last probe failed ("" when none did).
  const std::string& Reason() const { return reason_; }
  // The monotonic clock the probe and the broker queue's pauses keep (real time, whatever
  // clock the event loop's timers follow).
  static int64_t NowMs();
  // Closes a probe in progress.
  void Reset();

 private:
  State Fail(const std::string& why);

  int fd_ = -1;
  int64_t startedMs_ = 0;
  std::string reason_;
};

}  // namespace qor::queue
