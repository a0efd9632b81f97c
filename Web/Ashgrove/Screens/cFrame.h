#pragma once
// cFrame: the entry form's detail area built from the screen configuration: one tab per
// "Tab" or "TabList" screen, in document order (key the screen's name, tag its type, caption
// the name's translation), a list screen drawn into the list view (one item per row of its
// table, tagged with the row's position) and a "Tab" screen into the grid (one field per
// row, its name's translation in underlined blue, the one the person clicks to change it, and
// the work order's value, with the master row's texts for the login, the keys and the time
// slot); the one drawn is shown over the tab strip, the other hidden.

#include <memory>
#include <optional>
#include <string>

#include "Web/Ashgrove/EntryControl/DetailControls.h"

namespace qor {
class QorTranslator;
}  // namespace qor

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::ashgrove {

class cData;
class ScreenConfig;

class cFrame {
 public:
  // Keeps what it is given, captions the detail buttons, rebuilds the tab strip and selects
  // its first tab (which raises the strip's click). A configuration without a tab screen
  // raises 5 from "cFrame.Initialize".
  void Initialize(cData& Data, const DetailControls& Controls, std::shared_ptr<const QorTranslator> Translator,
                  const ScreenConfig& Screens);
  // Draws the list screen Name into the list view; true when it was drawn.
  bool AddToList(const std::string& Name);
  // Draws the "Tab" screen Name into the grid; true when it was drawn.
  bool AddToFlexGrid(const std::string& Name);

 private:
  std::string T(const std::string& key) const;
  // Puts the list or the grid over the tab strip, under its tabs.
  void PlaceOverTabs(forms::Control& View) const;
  // A grid row's value, extended by its master row for the login, the two keys and the
  // time slot.
  std::string DisplayValue(const std::string& FieldID, const std::string& Value) const;

  cData* data_ = nullptr;
  std::optional<DetailControls> controls_;
  std::shared_ptr<const QorTranslator> translator_;
  const ScreenConfig* screens_ = nullptr;
};

}  // namespace qor::ashgrove
