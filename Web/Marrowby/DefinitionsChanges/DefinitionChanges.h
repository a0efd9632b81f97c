#pragma once
// DefinitionChanges: the change procedures of the definitions editor. Apply validates the
// current tab's fields, asks the kind's questions and replaces or creates the definition's
// row through DefinitionRows; the clearers empty the current tab's entry fields for a new
// definition. The shift kinds (break types, breaks, shifts, weekly shifts, shift patterns)
// and their deletions are handled here; the area and quota kinds by AreaChanges, each Apply
// all or nothing (a failing write puts the tables, the change buffers, the tab's list and
// the area collections back and the failure reaches the editor's error dialog).

#include <cstdint>
#include <string>
#include <vector>

#include "Web/Marrowby/DefinitionsViews/IDefinitionChanges.h"

namespace qor::marrowby {

class AreaChanges;
class AreaDefinitions;

class DefinitionChanges : public IDefinitionChanges {
 public:
  // Areas: the editor's area displays, whose collections the area changes keep current
  // (nullptr: none kept).
  explicit DefinitionChanges(AreaDefinitions* Areas = nullptr) : areas_(Areas) {}

  bool AddShift(FrmDefinitions& Editor, int16_t Tab) override;
  bool AddRouting(FrmDefinitions& Editor, int16_t Tab) override;
  bool AddQuota(FrmDefinitions& Editor, int16_t Tab) override;
  bool AddPlant(FrmDefinitions& Editor, int16_t Tab) override;
  bool AddMarket(FrmDefinitions& Editor, int16_t Tab) override;
  bool DeleteDefinition(FrmDefinitions& Editor, int16_t Tab) override;
  bool VerifyModelDeletion(FrmDefinitions& Editor, int16_t Tab, const std::string& Code) override;
  bool DeleteModelCodes(FrmDefinitions& Editor, const std::string& Code) override;
  bool DeleteModel(FrmDefinitions& Editor, int16_t Tab) override;
  void ClearFieldSched(FrmDefinitions& Editor) override;
  void ClearFieldRout(FrmDefinitions& Editor) override;
  void ClearFieldQuota(FrmDefinitions& Editor) override;
  void ClearFieldPlant(FrmDefinitions& Editor) override;
  void ClearFieldMarket(FrmDefinitions& Editor) override;

  // True when the shift tab's fields may be written; else one message and the focus on the
  // offending field. A code of blanks only counts as empty.
  static bool ValidateShift(FrmDefinitions& Editor, int16_t Tab);
  // The shift tab's row values in its table's column order.
  static std::vector<std::string> ShiftValues(FrmDefinitions& Editor, int16_t Tab);
  // The table a shift tab writes: "BreakType", "Break", "Shift", "WeeklyShift", "ShiftPattern".
  static const char* ShiftTable(int16_t Tab);

 private:
  // An area Apply, and another change of an area tab, inside its rollback: a failing write
  // leaves the tables and change buffers as they were.
  bool ChangeArea(FrmDefinitions& Editor, int16_t Tab, bool (AreaChanges::*Change)(int16_t));

  AreaDefinitions* areas_;
};

}  // namespace qor::marrowby
