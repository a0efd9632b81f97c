// Quenby: opening the time-off windows from the "PTO" menu.

#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/ControlShell/Quenby.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/TimeOff/PTOController.h"
#include "Web/Marrowby/TimeOff/frmPTOPolicy.h"
#include "Web/Marrowby/TimeOff/frmUserPTO.h"

namespace qor::marrowby {

namespace {

// Runs a time-off window with the main frame disabled; the frame is enabled again also when
// the window fails, whose error goes on to the menu's report.
template <class F>
void WithMainFrameDisabled(forms::Control& Frame, F&& Window) {
  Frame.SetEnabled(false);
  try {
    Window();
  } catch (const Error&) {
    Frame.SetEnabled(true);
    throw;
  }
  Frame.SetEnabled(true);
}

}  // namespace

void Quenby::ShowPTOPolicy() {
  if (!controller_ || !timeOffController_) return;
  WithMainFrameDisabled(frmRW, [&] {
    frmPTOPolicy window;
    window.SetQIMController(controller_.get());
    window.SetPTOController(timeOffController_);
    window.LoadPTOPolicy(*controller_->BusUnitTree(), translator_.get(), buidUnionList_, this);
  });
}

void Quenby::ShowPTORequests() {
  if (!controller_ || !timeOffController_) return;
  WithMainFrameDisabled(frmRW, [&] {
    frmUserPTO window;
    window.SetTranslate(translator_.get());
    window.SetQIMController(controller_.get());
    window.SetPTOController(timeOffController_);
    window.BUIDList = buidUnionList_;
    if (window.ShowModal(this)) SRQDetail1.RedrawControl(false);
  });
}

}  // namespace qor::marrowby
