#pragma once
// Ready: the start-up readiness of the entry control. The screen configuration and the
// master data each set their flag; every write checks both and, when both are set, raises
// ReadyEvent (the Parts' event "Ready") and marks the control started, so a second master
// data answer or configuration starts it again. ReadyWOList and ReadyWO pass the search's
// and the work order's answers on.

#include "Platform/Runtime/Event.h"

namespace qor::ashgrove {

class Ready {
 public:
  void SetScreenConfig(bool on);
  void SetMasterData(bool on);
  bool IsStarted() const { return started_; }
  void ReadyWOList() { WOListReady.Raise(); }
  void ReadyWO() { WOReady.Raise(); }

  // In the order of the events: Ready, TimeOut (never raised), WOListReady, WOReady.
  Event<> ReadyEvent;
  Event<> TimeOut;
  Event<> WOListReady;
  Event<> WOReady;

 private:
  void Check();

  bool screenConfig_ = false;
  bool masterData_ = false;
  bool started_ = false;
};

}  // namespace qor::ashgrove
