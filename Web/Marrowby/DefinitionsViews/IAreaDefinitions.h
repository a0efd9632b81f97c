#pragma once
// IAreaDefinitions: the displays of the area groups of the definitions editor (routing,
// quota, plant and market areas with their models, weekly models and patterns). The editor
// brings a tab up and reacts to a choice in its list; what an area tab lists and how its
// chosen definition and codes are shown is asked of this interface. Without one the area
// tabs list nothing.

#include <cstdint>

#include "Web/Marrowby/DefinitionsViews/CodePanel.h"

namespace qor::forms {
class ListItem;
}  // namespace qor::forms

namespace qor::marrowby {

class FrmDefinitions;

class IAreaDefinitions {
 public:
  virtual ~IAreaDefinitions() = default;

  // Loads the group's collections and fills the lists of the selected tab (its list empty).
  virtual void FillAreaTab(FrmDefinitions& Editor, int16_t Tab) = 0;
  // Shows the definition chosen in the tab's list.
  virtual void ShowAreaDefinition(FrmDefinitions& Editor, int16_t Tab) = 0;
  // A code of the family's full list was checked or unchecked (the code list's item-check
  // handling: the code joins or leaves the shown model).
  virtual void CodeChecked(FrmDefinitions& Editor, CodeFamily Family, forms::ListItem& Item) = 0;
  // Hides the family's code details.
  virtual void HideCodesDetails(FrmDefinitions& Editor, CodeFamily Family) = 0;
  // The family's "selected items only" box was clicked.
  virtual void SelectedCodesOnly(FrmDefinitions& Editor, CodeFamily Family) = 0;
  // Whether the shown model holds codes (its code list is then removed with it).
  virtual bool ModelHasCodes() const { return false; }
};

}  // namespace qor::marrowby
