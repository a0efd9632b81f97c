#include "Framework/QorAppSession/frmWait.h"

#include "Framework/QorAppSession/Internal/SessDialogs.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"

namespace qor {
namespace {

using sessdlg::Px;

std::unique_ptr<frmWait>& SharedSlot() {
  thread_local std::unique_ptr<frmWait> slot;
  return slot;
}

}  // namespace

frmWait::frmWait() : Form("frmWait", "frmWait") {
  SetBorderStyle(forms::vbFixedDialog);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetShowInTaskbar(false);
  SetControlBox(false);
  sessdlg::UseDialogFont(*this);
  lblPleaseWait.SetWordWrap(true);
  lblPleaseWait.SetAlignment(forms::vbCenter);
  Layout();
}

frmWait::~frmWait() = default;

frmWait* frmWait::Shared() { return SharedSlot().get(); }

void frmWait::ShowWait(int CaptionID, const std::vector<Variant>& Values) {
  std::unique_ptr<frmWait>& slot = SharedSlot();
  if (!slot) slot = std::make_unique<frmWait>();
  frmWait& w = *slot;
  forms::Load(w);
  w.SetCaption(modASMsg::MessageText(CaptionID));
  w.lblPleaseWait.SetCaption(modASMsg::MessageText(CaptionID + 1, Values));
  if (w.Visible()) return;
  w.Show(forms::vbModeless);
  modASMsg::SetTopMost(w.hWnd(), true);
}

void frmWait::HideWait() {
  std::unique_ptr<frmWait>& slot = SharedSlot();
  if (!slot) return;
  slot->Hide();
  forms::Unload(*slot);
  slot.reset();
}

void frmWait::Layout() {
  lblPleaseWait.Move(Px(16), Px(14), Px(288), Px(30));
  SetClientSize(Px(320), Px(56));
}

}  // namespace qor
