// Quenby: opening the definitions editor from the toolbar.

#include "Web/Marrowby/ControlShell/Quenby.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionChanges.h"
#include "Web/Marrowby/DefinitionsViews/AreaDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"
#include "Web/Marrowby/MasterData/QIMController.h"

namespace qor::marrowby {

void Quenby::ShowDefinitions() {
  const auto& privileges = globals_->Privileges();
  if (!privileges || !(globals_->HoldsPrivilege("SC") || globals_->HoldsPrivilege("SCV"))) return;
  fDefinitions_ = std::make_unique<FrmDefinitions>();
  FrmDefinitions& editor = *fDefinitions_;
  editor.TimeOut.Connect([this](bool& TimedOut) { TimedOut = CheckTimeOut(); });
  editor.SetTranslate(translator_);
  editor.SetController(controller_);
  editor.Mode = filterWhat_;
  AreaDefinitions areas;
  editor.SetAreaDefinitions(&areas);
  DefinitionChanges changes(&areas);
  editor.SetChanges(&changes);
  if (controller_ && controller_->UserMembers) editor.SetUsers(controller_->UserMembers);
  editor.ShowModal(this);
  if (editor.Changed) {
    // The schedules are built anew from the changed definitions.
    SRQDetail1.RebuildArchetypes();
    SRQDetail1.RedrawControl(true);
    editor.Changed = false;
  }
  fDefinitions_.reset();
}

}  // namespace qor::marrowby
