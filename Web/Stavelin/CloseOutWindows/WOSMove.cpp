/*
 * Fills the two outlet lists of the move dialog, opens it modally, and turns the user's choice
 * into one call, or a pair of calls, on the close-out data. The constructor ties the dialog's
 * MoveSwap signal to the check-and-move routine, whose answer goes back through the signal's
 * argument. The configuration kept at Initialize supplies both the outlet range and the data to be
 * changed, so Initialize must come before a move. Refusals are written to the dialog's error label
 * and answered with false.
 */
#include "Web/Stavelin/CloseOutWindows/WOSMove.h"

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/CloseOutConfig/WOSConfig.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"

namespace qor::stavelin {

WOSMove::WOSMove() {
  dialog_.MoveSwap.Connect([this](bool& done) { done = PerformMoveSwap(); });
}

void WOSMove::Initialize(std::shared_ptr<const kit::Translate> Translator, WOSConfig* Config) {
  translator_ = std::move(Translator);
  config_ = Config;
  dialog_.Initialize(translator_);
}

void WOSMove::Show(const std::string& Source, forms::Form* Owner) {
  forms::Load(dialog_);
  FillOutletList(dialog_.cmbOutletSource, Source);
  FillOutletList(dialog_.cmbOutletTarget, "");
  dialog_.Show(forms::vbModal, Owner);
}

void WOSMove::FillOutletList(forms::ComboBox& List, const std::string& Outlet) {
  List.Clear();
  // A missing or unreadable option starts at 1; a missing parameter ends at 0.
  int32_t first = 1, last = 0;
  // Each option is read in its own step, so a failure in one leaves its default and the other is
  // still read.
  TryStep([&] {
    if (config_ && config_->OptionColl().Exists("OutletZero") && config_->OptionColl().Item("OutletZero")) first = 0;
  });
  TryStep([&] {
    if (config_ && config_->ParameterColl().Exists("MaxOutletList"))
      last = CLng(Val(config_->ParameterColl().Item("MaxOutletList")));
  });
  // With "OutletZero" on and a maximum of 3 the list holds 0 to 3. With neither setting it runs
  // from 1 to 0 and stays empty.
  for (int32_t n = first; n <= last; ++n) {
    List.AddItem(std::to_string(n));
    // The comparison is by number, so a source of "03" selects the entry 3.
    if (!Outlet.empty() && Val(Outlet) == n) List.SetListIndex(List.NewIndex());
  }
  if (Outlet.empty() && List.ListCount() > 0) List.SetListIndex(0);
}

bool WOSMove::PerformMoveSwap() {
  frmWOSMove& d = dialog_;
  const std::string source = d.cmbOutletSource.Text(), target = d.cmbOutletTarget.Text();
  if (source == target) {
    d.lblErr.SetCaption(d.Phrase("WOS-OutletSame", "Source and target outlets are same"));
    return false;
  }
  const bool services = d.optServices.Value(), equipment = !services && d.optEquipment.Value(),
             both = !services && !equipment && d.optBoth.Value();
  if (!services && !equipment && !both) {
    d.lblErr.SetCaption(d.Phrase("WOS-MoveRadioButton", "Select Move radio button"));
    return false;
  }
  WOSData& data = *config_->data();
  const bool swap = d.chkSwap.Value() == forms::vbChecked;
  bool done = false;
  if (services) {
    done = swap ? data.SwapService(source, target) : data.MoveService(source, target);
  } else if (equipment) {
    done = swap ? data.SwapEquipment(source, target) : data.MoveEquipment(source, target);
  } else if (swap ? data.EquipmentSwapFits(source, target) : data.EquipmentMoveFits(source, target)) {
    // Both together: the equipment's limit is asked first, so a refusal moves no service.
    if (swap) {
      data.SwapService(source, target);
      // The answer comes from the equipment call alone; the service call's own result is not
      // looked at.
      done = data.SwapEquipment(source, target);
    } else {
      data.MoveService(source, target);
      done = data.MoveEquipment(source, target);
    }
  }
  if (!done) d.lblErr.SetCaption(d.Phrase("WOS-MaxOutlet", "Maximum outlet count exceeded"));
  return done;
}

}  // namespace qor::stavelin
