#pragma once
// frmQuickAssign: the quick-assignment window over the free stretches (smart gaps) of the
// technicians offered for an order: one row per gap with the technician, the proposed start and
// finish and the extra distance; the chosen row's technician and start are handed back. The
// list's sort column and order are kept in the settings table "QuickAssign".

#include <cstdint>
#include <memory>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/PictureBox.h"
#include "Web/Stavelin/MapView/ShowRoute.h"

namespace qor {
class QorWebData;
class QorWebRow;
}  // namespace qor

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class FSR;
class FSRList;
class Workorder;

class frmQuickAssign : public forms::Form {
 public:
  frmQuickAssign();

  // The technician chosen for WO among Techs (StartMin, written only then: the minute of the
  // chosen row's start); nullptr when none was. An empty list shows "No Techs are eligible for
  // Quick Assign" and opens no window.
  static std::shared_ptr<FSR> QuickAssign(std::shared_ptr<FSRList>& Techs, std::shared_ptr<Workorder>& WO,
                                          int32_t& StartMin, std::shared_ptr<kit::Translate>& Translator,
                                          std::shared_ptr<QorWebData>& Config, forms::Control* Parent);

  // Raised when the selected row changes, with its technician and start minute, after the
  // route preview was drawn.
  Event<std::shared_ptr<FSR>&, int32_t&> PreviewRoute;

  forms::Label lblAssign{*this, "lblAssign"};
  forms::ListGrid grList{*this, "grList"};
  forms::Label lblRoute{*this, "lblRoute"};
  forms::PictureBox Picture1{*this, "Picture1"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::CommandButton cmdAssign{*this, "cmdAssign"};

 private:
  void LoadCaptions();
  void FillList();
  void grList_ColumnClick(int Column);
  void Choose();

  std::shared_ptr<kit::Translate> translator_;
  bool Assigned = false;
  std::shared_ptr<FSR> ChosenTech;
  std::shared_ptr<FSRList> Techs_;
  std::shared_ptr<Workorder> WorkOrder;
  int32_t StartMinute = 0;
  std::shared_ptr<QorWebData> Settings;
  std::shared_ptr<QorWebRow> SettingsRow;
  ShowRoute Preview;
};

}  // namespace qor::stavelin
