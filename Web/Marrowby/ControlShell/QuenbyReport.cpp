// Quenby's capacity report: the toolbar's "Report" opens the selection dialog, which asks the
// control for its profile document and business units and for its time-out check.
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/Screen.h"
#include "Web/Marrowby/CapacityPlanning/frmReport.h"
#include "Web/Marrowby/ControlShell/Quenby.h"

namespace qor::marrowby {

void Quenby::OpenCapacityReport() {
  frmReport dialog;
  dialog.SetController(controller_.get());
  dialog.SetTranslate(translator_);
  dialog.SetBUIDList(buidUnionList_);
  dialog.GetConfig.Connect([this](std::shared_ptr<QorWebData>& Profile, std::shared_ptr<frmReport::UnitRows>& Units) {
    if (profiles_->Count() > 0) Profile = profiles_->Profile(Variant(int32_t{1}))->WebData();
    Units = std::make_shared<frmReport::UnitRows>();
    if (!masterData_ || !masterData_->Exists("BusinessUnit")) return;
    const std::shared_ptr<QorWebTable> units = masterData_->Table(Variant("BusinessUnit"));
    if (units->Exists("UID"))
      for (const auto& row : units->NewEnum()) {
        const std::string id = row->Field(Variant("UID"));
        if (!Units->Exists(id)) Units->Add(id, row);
      }
  });
  dialog.TimeOut.Connect([this](bool& Cancel) { Cancel = CheckTimeOut(); });
  dialog.Show(forms::vbModal, Parent());
  if (dialog.Loaded()) forms::Unload(dialog);
  if (dialog.IsRefresh()) {
    TryStep([] { forms::Screen::SetMousePointer(forms::vbHourglass); });
    TryStep([&] { SRQDetail1.CheckClientFiltering(); });
    TryStep([&] { SRQDetail1.RefreshControl(true); });
    TryStep([] { forms::Screen::SetMousePointer(forms::vbDefault); });
  }
}

}  // namespace qor::marrowby
