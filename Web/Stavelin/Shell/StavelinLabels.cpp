// Stavelin: the status row's seven switches: their clicks and their enabling.
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Common/StateLabel.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Shell/Stavelin.h"

namespace qor::stavelin {

// The click handlers step a switch's numeric state, and EnableStatusLabels turns all seven labels
// on or off together. The two-way switches here use states 0 and 2, while the status display runs
// through 0, 1 and 2 and passes its state on to the technician board.
void Stavelin::EnableStatusLabels(bool on) {
  EndQuietlyOnError([&] {
    for (auto* label : {&stlOptimize_, &stlRefresh_, &stlRules_, &stlSmartAssign_, &stlStatusDisplay_,
                        &stlTechFiltered_, &stlUnaFiltered_})
      label->SetEnabled(on);
  });
}

void Stavelin::stlRules_Click() {
  EndQuietlyOnError([&] {
    // Without the privilege the click only raises the message; the state stays as it is, whichever
    // it was.
    if (!mRulesOffAllowed) {
      Status.Raise(Phrase("SV-RulesOffPrivMsg", "Do not have privilege for rules off"));
      return;
    }
    stlRules_.SetCurrentState(stlRules_.CurrentState() == 0 ? 2 : 0);
  });
}

void Stavelin::stlRefresh_Click() {
  EndQuietlyOnError([&] {
    // Held back while changes are pending (1): the click changes nothing.
    const int32_t state = stlRefresh_.CurrentState();
    if (state == 0)
      stlRefresh_.SetCurrentState(2);
    else if (state == 2)
      stlRefresh_.SetCurrentState(0);
  });
}

void Stavelin::stlStatusDisplay_Click() {
  EndQuietlyOnError([&] {
    const int32_t state = stlStatusDisplay_.CurrentState();
    if (state >= 0 && state <= 2) {
      // States run 0, 1, 2 and back to 0, as (2 + 1) % 3 is 0. A state outside that range is left
      // alone and the board is only redrawn.
      stlStatusDisplay_.SetCurrentState((state + 1) % 3);
      gantScheds1_.SetFSRDisplay(stlStatusDisplay_.CurrentState());
    }
    gantScheds1_.Redraw();
  });
}

void Stavelin::stlOptimize_Click() {
  EndQuietlyOnError([&] { stlOptimize_.SetCurrentState(stlOptimize_.CurrentState() == 0 ? 2 : 0); });
}

}  // namespace qor::stavelin
