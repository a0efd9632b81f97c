#pragma once
// IDefinitionChanges: the per-kind procedures through which the definitions editor stores,
// removes and clears definitions. The editor's buttons end here: Apply calls the adder of
// the mode's group with the tab, Delete the remover, New and the save question the clearer
// of the group. Each adder reads the tab's fields, asks its own confirmations, writes the
// rows through the store's undo stack and shows the tab's list again; it answers whether it
// stored a record (the editor reacts to that answer only in the shift modes). A remover
// answers whether it removed something.

#include <cstdint>
#include <string>

namespace qor::marrowby {

class FrmDefinitions;

class IDefinitionChanges {
 public:
  virtual ~IDefinitionChanges() = default;

  virtual bool AddShift(FrmDefinitions& Editor, int16_t Tab) = 0;
  virtual bool AddRouting(FrmDefinitions& Editor, int16_t Tab) = 0;
  virtual bool AddQuota(FrmDefinitions& Editor, int16_t Tab) = 0;
  virtual bool AddPlant(FrmDefinitions& Editor, int16_t Tab) = 0;
  virtual bool AddMarket(FrmDefinitions& Editor, int16_t Tab) = 0;

  // Removes the definition chosen on the tab (after the privilege check; in the shift modes
  // only when the tab's list holds entries). The editor shows "Record has been deleted" when
  // it answers true, so a remover that reports on its own answers false.
  virtual bool DeleteDefinition(FrmDefinitions& Editor, int16_t Tab) = 0;
  // The models tab's Delete: the question whether to delete the model (the quota models'
  // own confirmation included), true to go on; the removal of the model's code list, true
  // when it removed it; the removal of the model, true when it removed it.
  virtual bool VerifyModelDeletion(FrmDefinitions& Editor, int16_t Tab, const std::string& Code) = 0;
  virtual bool DeleteModelCodes(FrmDefinitions& Editor, const std::string& Code) = 0;
  virtual bool DeleteModel(FrmDefinitions& Editor, int16_t Tab) = 0;

  // Clear the entry fields of the selected tab of the group for a new definition and put
  // the group's default texts back.
  virtual void ClearFieldSched(FrmDefinitions& Editor) = 0;
  virtual void ClearFieldRout(FrmDefinitions& Editor) = 0;
  virtual void ClearFieldQuota(FrmDefinitions& Editor) = 0;
  virtual void ClearFieldPlant(FrmDefinitions& Editor) = 0;
  virtual void ClearFieldMarket(FrmDefinitions& Editor) = 0;
};

}  // namespace qor::marrowby
