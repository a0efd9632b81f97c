/*
 * Lays out a fixed dialog for moving or swapping services and equipment between two outlets, and
 * leaves the work itself to whoever handles its MoveSwap event. Loading clears the choices and
 * sets the captions; Save raises the event and closes the window only when the handler reports
 * success. Reset returns the choices to their start without raising anything, and Cancel just
 * unloads.
 */
#include "Web/Stavelin/CloseOutWindows/frmWOSMove.h"

#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/Translate.h"

namespace qor::stavelin {

// Right edges are meant to line up: fraOutlet ends at 2520 + 2400 = 4920, as do lblErr (120 +
// 4800) and cmdSave (3780 + 1140). Change one and the others have to follow.
frmWOSMove::frmWOSMove() : forms::Form("frmWOSMove", "frmWOSMove") {
  SetShowInTaskbar(false);
  SetBorderStyle(forms::vbFixedDialog);
  Move(0, 0, 5400, 4320);
  fraMain.Move(120, 60, 5040, 3240);
  fraMain.SetCaption("");
  fraSwap.Move(120, 120, 2280, 720);
  chkSwap.Move(120, 300, 2040, 300);
  fraMove.Move(120, 900, 2280, 1320);
  optServices.Move(120, 300, 2040, 300);
  optEquipment.Move(120, 630, 2040, 300);
  optBoth.Move(120, 960, 2040, 300);
  fraOutlet.Move(2520, 120, 2400, 2100);
  lblOutletSource.Move(120, 300, 2160, 255);
  cmbOutletSource.Move(120, 570, 2160, 315);
  lblOutletTarget.Move(120, 1080, 2160, 255);
  cmbOutletTarget.Move(120, 1350, 2160, 315);
  for (forms::ComboBox* list : {&cmbOutletSource, &cmbOutletTarget}) list->SetStyle(2);  // drop-down lists
  lblErr.Move(120, 2340, 4800, 300);
  lblErr.SetForeColor(0x0000FF);
  cmdReset.Move(2520, 2760, 1140, 360);
  cmdSave.Move(3780, 2760, 1140, 360);
  cmdCancel.Move(3900, 3420, 1260, 400);
  // Enter presses Save and Esc presses Cancel.
  cmdSave.SetDefault(true);
  cmdCancel.SetCancel(true);
  Load.Connect([this] { Form_Load(); });
  cmdSave.Click.Connect([this] { cmdSave_Click(); });
  cmdReset.Click.Connect([this] { cmdReset_Click(); });
  cmdCancel.Click.Connect([this] { forms::Unload(*this); });
}

std::string frmWOSMove::Phrase(const std::string& Code, const std::string& Default) const {
  return kit::DialogCaptions(translator_).Text(Code, Default);
}

// The outlet lists are left untouched here. Captions are set on loading because the constructor
// receives no translator.
void frmWOSMove::Form_Load() {
  lblErr.SetCaption("");
  for (forms::OptionButton* option : {&optServices, &optEquipment, &optBoth}) option->SetValue(false);
  chkSwap.SetValue(forms::vbUnchecked);
  SetMoveCaptions();
}

void frmWOSMove::SetMoveCaptions() {
  const kit::DialogCaptions x(translator_);
  x.Caption(*this, "WOS-frmMove", "Move Outlet");
  x.Caption(cmdCancel, "WOS-Cancel", "Cancel");
  x.Caption(cmdReset, "WOS-Reset", "Reset");
  x.Caption(fraSwap, "WOS-Swap", "Swap");
  x.Caption(chkSwap, "WOS-ServicesEquipment", "Services / Equipment");
  x.Caption(fraMove, "WOS-Move", "Move");
  x.Caption(optServices, "WOS-Services", "Services");
  x.Caption(optEquipment, "WOS-Equipment", "Equipment");
  x.Caption(optBoth, "WOS-ServicesAndEquipment", "Services and Equipment");
  x.Caption(fraOutlet, "WOS-Outlet", "Outlet");
  x.Caption(lblOutletSource, "WOS-SourceOutlet", "Source Outlet");
  x.Caption(lblOutletTarget, "WOS-TargetOutlet", "Target Outlet");
  x.Caption(cmdSave, "WOS-Save", "Save");
}

void frmWOSMove::cmdSave_Click() {
  // Passed by reference and false unless a handler sets it, so without a handler Save leaves the
  // window open.
  bool done = false;
  MoveSwap.Raise(done);
  if (done) forms::Unload(*this);
}

void frmWOSMove::cmdReset_Click() {
  lblErr.SetCaption("");
  for (forms::OptionButton* option : {&optServices, &optEquipment, &optBoth}) option->SetValue(false);
  // An empty list is skipped, as it has no entry 0 to select.
  for (forms::ComboBox* list : {&cmbOutletSource, &cmbOutletTarget})
    if (list->ListCount() > 0) list->SetListIndex(0);
  chkSwap.SetValue(forms::vbUnchecked);
}

}  // namespace qor::stavelin
