#pragma once
// IDefinitionWindow: what the definitions controller reaches in either of its two windows
// (the definitions window and the work-site selection window), so that one procedure fills,
// checks and sends for both. The windows name the fields by the same indexes: work-site
// fields 0 to 11 (address, city, state, zip, latitude, longitude, directions, four
// information fields, the plant-area type shown), plant-area fields 0 (code) and 1
// (description); status lines and buttons 0 (work site) and 1 (plant area).

#include <cstdint>
#include <string>

namespace qor::forms {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
class TreeView;
}  // namespace qor::forms

namespace qor::ashgrove {

class IDefinitionWindow {
 public:
  virtual ~IDefinitionWindow() = default;
  // True for the definitions window; false for the selection window.
  virtual bool IsDefinitionsWindow() const = 0;
  virtual forms::Label& StatusLabel(int Index) = 0;
  virtual forms::TreeView& Tree() = 0;
  // The work site's plant area as "code - description" (a combo box or a text box).
  virtual std::string WorkSitePlantArea() const = 0;
  virtual void SetWorkSitePlantArea(const std::string& Text) = 0;
  virtual forms::TextBox& WorkSiteField(int Index) = 0;
  virtual forms::ComboBox& RoutingAreaCombo() = 0;
  virtual forms::TextBox& PlantAreaField(int Index) = 0;
  virtual forms::ComboBox& PlantAreaTypeCombo() = 0;
  virtual forms::ComboBox& PredecessorCombo() = 0;
  virtual forms::CommandButton& ApplyButton(int Index) = 0;
  virtual forms::CommandButton& DeleteButton(int Index) = 0;
  // The row position kept with the chosen list item (kinds 0 and 2) or tree node (kind 1);
  // 0 when nothing is chosen.
  virtual int32_t SelectedRow(int Kind) const = 0;
};

}  // namespace qor::ashgrove
