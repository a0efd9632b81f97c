#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"

namespace qor::marrowby {

FrmShift::FrmShift() : Form("FrmShift", "FrmShift") { SetCaption("Schedule Assignment"); }

bool FrmShift::SessionTimedOut() {
  bool timedOut = false;
  TimeOut.Raise(timedOut);
  return timedOut;
}

}  // namespace qor::marrowby
