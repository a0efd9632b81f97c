#pragma once
// SessBusWatch: whether the session server's message bus is there. A failure the bus reports
// (its receiving queue's, or a send's) makes it away: one log line says so and why, and from
// then on the server refuses new logins and registrations at once instead of sending them
// into nothing. While away, a timer of the loop asks the bus every ProbeIntervalMs whether it
// is back (the bus reconnects by itself; asking is what lets it try). It is back once the
// receiving side answers and a send through the sending side (the send probe, when one is
// set) is confirmed in the same tick: one log line, with the time it was away. Either side
// may come back before the other (each connection reconnects on its own), and a server that
// took logins again with its sends still failing would refuse them one by one. Nothing else
// is kept, so a long absence costs nothing per failure.

#include <cstdint>
#include <functional>
#include <string>

#include "Platform/Runtime/EventLoop.h"

namespace qor {

class SessBusWatch {
 public:
  // probe raises while the bus is away; log takes one line per change.
  SessBusWatch(EventLoop& loop, std::function<void()> probe, std::function<void(const std::string&)> log);
  ~SessBusWatch();
  SessBusWatch(const SessBusWatch&) = delete;
  SessBusWatch& operator=(const SessBusWatch&) = delete;

  // Short: asking costs the bus a non-blocking probe of its broker, and each tick that finds
  // it back a moment late keeps every login refused for one more interval.
  static constexpr int64_t ProbeIntervalMs = 250;
  // How often an away bus is asked (ProbeIntervalMs unless set), counted from now.
  void SetProbeInterval(int64_t ms);

  bool IsAway() const { return away_; }
  // The bus failed (the error's text): away from now on, unless it already is.
  void Failed(const std::string& why);
  // A send whose confirmation proves the sending side is back (raises while it is not);
  // without one, the receiving side's answer is enough.
  void SetSendProbe(std::function<void()> sendProbe) { sendProbe_ = std::move(sendProbe); }
  // Times the bus went away over the object's life.
  uint64_t Absences() const { return absences_; }
  // Back to the start: there, no timer.
  void Reset();

 private:
  void Probe();

  EventLoop& loop_;
  std::function<void()> probe_;
  std::function<void()> sendProbe_;
  std::function<void(const std::string&)> log_;
  EventLoop::TimerId timer_ = 0;
  bool away_ = false;
  int64_t awaySinceMs_ = 0;
  uint64_t absences_ = 0;
};

}  // namespace qor
