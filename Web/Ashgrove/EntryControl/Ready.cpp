/*
 * Both flags must be set before the start event is raised; each later write checks them again.
 */
#include "Web/Ashgrove/EntryControl/Ready.h"

namespace qor::ashgrove {

void Ready::SetScreenConfig(bool on) {
  screenConfig_ = on;
  Check();
}

void Ready::SetMasterData(bool on) {
  masterData_ = on;
  Check();
}

void Ready::Check() {
  if (!screenConfig_ || !masterData_) return;
  ReadyEvent.Raise();
  // Set after the raise, so IsStarted is still false during the first one.
  started_ = true;
}

}  // namespace qor::ashgrove
