// Quenby: opening the time-off windows from the "PTO" menu.

#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/ControlShell/Quenby.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/TimeOff/PTOController.h"
#include "Web/Marrowby/TimeOff/frmPTOPolicy.h"
#include "Web/Marrowby/TimeOff/frmUserPTO.h"

namespace qor::marrowby {

void Quenby::ShowPTOPolicy() {
  if (!controller_ || !timeOffController_) return;
  frmRW.SetEnabled(false);
  frmPTOPolicy window;
  window.SetQIMController(controller_.get());
  window.SetPTOController(timeOffController_);
  window.LoadPTOPolicy(*controller_->BusUnitTree(), translator_.get(), buidUnionList_, this);
  frmRW.SetEnabled(true);
}

void Quenby::ShowPTORequests() {
  if (!controller_ || !timeOffController_) return;
  frmRW.SetEnabled(false);
  frmUserPTO window;
  window.SetTranslate(translator_.get());
  window.SetQIMController(controller_.get());
  window.SetPTOController(timeOffController_);
  window.BUIDList = buidUnionList_;
  if (window.ShowModal(this)) SRQDetail1.RedrawControl(false);
  frmRW.SetEnabled(true);
}

}  // namespace qor::marrowby
