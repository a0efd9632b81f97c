#pragma once
// AreaDefinitions: the displays of the definitions editor's area groups (routing, quota
// areas, groups and sources, plant and market areas). It keeps the group's collections,
// fills each tab's lists and choice lists, shows the chosen area, model, weekly model or
// pattern, and keeps the shown model's codes (ModelCodes) as the code lists are checked
// and unchecked: a changed model is always a copy, so the loaded records stay as loaded.
//
// A model holding more than 40 codes is refused in every family: a message, its code
// lists, fields and buttons disabled, ModelCodes emptied and Apply blocked, so that no
// code past the 40th can be lost by storing the model.
//
// Sources: the lists and displays (AreaDefinitions.cpp), the code lists and rows
// (AreaDefinitionsCodes.cpp).

#include <cstdint>
#include <string>

#include "Web/Marrowby/DefinitionsViews/AreaCollections.h"
#include "Web/Marrowby/DefinitionsViews/IAreaDefinitions.h"

namespace qor::forms {
class ListView;
}  // namespace qor::forms

namespace qor::marrowby {

struct AreaTables;

class AreaDefinitions : public IAreaDefinitions {
 public:
  void FillAreaTab(FrmDefinitions& Editor, int16_t Tab) override;
  void ShowAreaDefinition(FrmDefinitions& Editor, int16_t Tab) override;
  void CodeChecked(FrmDefinitions& Editor, CodeFamily Family, forms::ListItem& Item) override;
  void HideCodesDetails(FrmDefinitions& Editor, CodeFamily Family) override;
  void SelectedCodesOnly(FrmDefinitions& Editor, CodeFamily Family) override;
  bool ModelHasCodes() const override { return !ModelCodes.empty(); }

  // Draws the shown model's code rows. Quota areas: with Kept the proportions and percents
  // come from the editor's arrays, else from the records (and are stored into the arrays).
  void DisplayCodesDetails(FrmDefinitions& Editor, CodeFamily Family, bool Kept);

  // Builds the plant-area tree from the "PlantArea" rows.
  void LoadPlantTree(FrmDefinitions& Editor);
  // Adds to the predecessor list an empty entry, then every plant area whose type allows
  // children.
  void FillListPredecessor(FrmDefinitions& Editor);

  AreaCollections Collections;
  // The code records of the shown model.
  AreaCollections::Records ModelCodes;

 private:
  void FillModelList(FrmDefinitions& Editor, int16_t Tab);
  void FillQuotaChoices(FrmDefinitions& Editor);
  void PopulateLVCodes(FrmDefinitions& Editor, CodeFamily Family);
  void FillAreasView(FrmDefinitions& Editor, const char* Table, bool TravelTime);
  void FillAreaData(FrmDefinitions& Editor, const char* Table, int16_t Tab);
  void FillPlantTypeData(FrmDefinitions& Editor);
  void FillWeeklyLists(FrmDefinitions& Editor, const AreaTables& Tables);
  void FillPatternLists(FrmDefinitions& Editor, const AreaTables& Tables);
  void FillModelData(FrmDefinitions& Editor, const AreaTables& Tables);
  void FillModelCodes(FrmDefinitions& Editor, const AreaTables& Tables);
  void RefuseModel(FrmDefinitions& Editor, CodeFamily Family, int16_t Tab);
  void EnableModel(FrmDefinitions& Editor, CodeFamily Family, bool On);
  void FillWeeklyData(FrmDefinitions& Editor, const AreaTables& Tables);
  void FillPatternData(FrmDefinitions& Editor, const AreaTables& Tables);
  void AddCode(FrmDefinitions& Editor, CodeFamily Family, forms::ListItem& Item);
  void RemoveCode(FrmDefinitions& Editor, CodeFamily Family, forms::ListItem& Item);
  // The typed priorities of the visible rows go into their records.
  void CopyPriorities(FrmDefinitions& Editor, CodeFamily Family);
  void ShowCount(FrmDefinitions& Editor, CodeFamily Family);

  // Set while a shown model's codes are reset: the unchecking is not a change of the model.
  bool resetting_ = false;
};

}  // namespace qor::marrowby
