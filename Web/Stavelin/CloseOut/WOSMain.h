#pragma once
// WOSMain: the close-out entry object that the control creates with itself and keeps for the
// close-out screens. This holds only its start state; the close-out windows are not part of
// it yet.

#include <cstdint>

namespace qor::stavelin {

class WOSMain {
 public:
  // Prepares the close-out entry for a new start (called at every reset).
  void Initialize() { ++starts_; }
  // How many times Initialize ran.
  int32_t Starts() const { return starts_; }

 private:
  int32_t starts_ = 0;
};

}  // namespace qor::stavelin
