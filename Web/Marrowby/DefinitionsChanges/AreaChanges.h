#pragma once
// AreaChanges: Apply and Delete of the area groups of the definitions editor (routing,
// market and plant areas; quota areas, groups and sources) with their models, code rows,
// weekly definitions and patterns. Apply validates the tab (the first fault shown and
// focused; a code of blanks counts as empty; a visible priority must be 1 to 9), writes the
// tab's rows through DefinitionRows and keeps the editor's lists and the area collections
// in step. Every row an Apply writes is checked against its table before the first write;
// the caller runs it inside a DefinitionRollback, so a write failing later puts everything
// back. A model's rows go in this order: the model row (its old row removed first), the
// removal of its old code rows, one row per code.
//
// Sources: the Apply roads (AreaChanges.cpp), the model and code rows
// (AreaChangesModels.cpp), validation (AreaChangesRules.cpp), deletion and clearing
// (AreaChangesDeletions.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "Web/Marrowby/DefinitionsChanges/DefinitionRows.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"
#include "Web/Marrowby/ScheduleModel/cBar.h"

namespace qor::marrowby {

class AreaDefinitions;
struct AreaTables;

class AreaChanges {
 public:
  // The editor in an area mode; Areas holds its collections (nullptr: none kept).
  AreaChanges(FrmDefinitions& Editor, AreaDefinitions* Areas);

  // Apply of the tab; true when the saved notice was shown.
  bool Apply(int16_t Tab);
  // True when the tab's fields may be written; else one message and the focus on the field.
  bool Validate(int16_t Tab);

  // The model row of the models tab: AddModel creates (after the create question) or
  // rewrites the row of Code; UpdateModel rewrites the selected model's row under Code,
  // refusing a rename to an existing code or of a model in use. False when nothing was
  // written.
  bool AddModel(int16_t Tab, const std::string& Code, const std::vector<std::string>& Values,
                const std::string& Description);
  bool UpdateModel(int16_t Tab, const std::string& Code, const std::vector<std::string>& Values,
                   const std::string& Description);
  // Removes the model's code rows that the collections hold, each with its undo record, and
  // its entry of the collections.
  void RemoveModelCodes(const std::string& Model);

  // Delete of the tab's definition (not the models tab); true when removed.
  bool Delete(int16_t Tab);
  // The models tab's question, and the model's removal (the code rows already gone).
  bool VerifyModelDeletion(const std::string& Code);
  bool DeleteModel(int16_t Tab);
  // Empties the fields of the selected tab for a new definition.
  void ClearFields();

  // The tables an Apply of the group may write.
  static std::vector<std::string> TablesOf(DefinitionGroup Group);

 private:
  // The entry controls of the group.
  struct Fields {
    FrmDefinitions::TextBoxes* areas = nullptr;  // routing and market tab 1
    FrmDefinitions::TextBoxes* models = nullptr;
    forms::Label* modelCode = nullptr;
    forms::Label* modelDesc = nullptr;
    CodePanel* codes = nullptr;
    FrmDefinitions::TextBoxes* weekly = nullptr;
    forms::ControlArray<forms::ListBox>* weekLists = nullptr;  // quota: weekCombos
    forms::ControlArray<forms::ComboBox>* weekCombos = nullptr;
    PatternPage* patterns = nullptr;
  };
  Fields FieldsOf() const;
  bool Routing() const { return group_ == DefinitionGroup::Routing; }
  bool Quota() const;

  // The Apply of each kind of tab; false when it stopped before the closing steps.
  bool ApplyArea(int16_t Tab);
  bool ApplyPlantType();
  bool ApplyPlantArea();
  bool ApplyModel(int16_t Tab);
  bool ApplyWeekly(int16_t Tab);
  bool ApplyPattern(int16_t Tab);
  // The closing steps: the first entry chosen when none is, the saved notice and the
  // buttons when the fields were edited, the chosen definition shown again.
  bool Close(int16_t Tab);

  // The model row's values in its table's column order.
  std::vector<std::string> ModelValues(const std::string& Model) const;
  // Code row i of the shown model; AtRule applies the quota groups' lone "@" rule (its
  // message and the proportion put in the box).
  std::vector<std::string> CodeRow(const std::string& Model, int Row, bool AtRule, cBar& Record);
  // The seven day values of the weekly tab.
  std::vector<std::string> DayValues() const;
  // The area collection without Old and with Code, in code order.
  void PutArea(const std::string& Old, const std::string& Code, const std::string& Description);
  // The models collection with Code in place of Old (appended when Old is not there); the
  // position of Code afterwards (1-based), 0 without collections.
  int32_t PutModel(const std::string& Old, const std::string& Code, const std::string& Description);
  // The plant-area tree and the predecessor list made again from the tables.
  void RebuildPlantTree();

  // Validation steps: false after the message and the focus.
  bool Required(kit::ConfigTextBox& Box, const std::string& Caption, bool Code);
  bool Refuse(const std::string& Caption, const std::string& Rule, forms::Control& Focus);
  bool PlantPredecessor();

  // Deletion of one area, weekly definition or pattern, resolved to Code.
  bool DeleteArea(const std::string& Code);
  bool DeleteWeekly(const std::string& Code);
  bool DeletePattern(const std::string& Code);
  bool DeletePlantType(const std::string& Code);
  // Removes the list entry whose text is Entry; its item data (0 when none).
  int32_t RemoveEntry(int16_t Tab, const std::string& Entry);
  // The tab's clearing and the last entry chosen.
  bool Deleted(int16_t Tab);

  FrmDefinitions& e_;
  AreaDefinitions* areas_;
  DefinitionGroup group_;
  const AreaTables* tables_;
  DefinitionRows rows_;
};

}  // namespace qor::marrowby
