#pragma once
// Picker: a user control that narrows a choice to some codes of one master table: a check
// box that is the control's caption and says whether the criterion is in use, a report
// list of descriptions (item key "_" + code, tag the code) and the buttons Clear and
// Reset. ConfigTable, ConfigID and ResourceID are kept for the host, never read.
//
// The selection text: the box's value ("0", "1"), then "|" and the tag (selected) or the
// text (selectedDesc) of every selected item in list order. Setting selected applies a
// text quietly (the quiet flag keeps the inner controls' notices back, except the item
// click's): the box takes the first element (0, 1 or 2; anything else reads as 0), each
// item is selected when its tag matches a later element (letter case ignored), and the
// text "1" selects every item unless SetCheckAloneSelectsAll(false). selectedSpecific applies
// "code - description" the same way, selecting that code's item. Reset applies the last
// text given again. A repeated code keeps its first item; the box unticked leaves nothing
// selected; a click in the list ticks it.
//
// SelectionChanged is a notice that the selection may have changed; one action can raise
// it more than once. Sizes are twips; a control smaller than its fixed parts gives its
// list and buttons no room (0) rather than negative sizes.
//
// Stored properties, in order: "Enabled", "FullRowSelect", "HideSelection", "MultiSelect",
// "Sorted", "Selected", "Font", "Caption", "FirstColumnRatio", "DoubleColumn", "ConfigID",
// "ResourceID", "ConfigTable".

#include <cstdint>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/UserControl.h"
#include "Web/ControlKit/Translate.h"

namespace qor::kit {

class Picker : public forms::UserControl {
 public:
  Picker(forms::Control& container, std::string name);

  // The buttons' captions: the phrases CodePrefix "Clear" and CodePrefix "Reset" (defaults
  // "Clear", "Reset"); the board's dialogs give "Picker-".
  void SetButtons(const Translate& translator, const std::string& codePrefix = {});
  // Whether the text "1" alone selects every item (on by default); off, it checks the box and
  // selects nothing, as "1" is a criterion that restricts nothing.
  bool CheckAloneSelectsAll() const { return checkAloneSelectsAll_; }
  void SetCheckAloneSelectsAll(bool on) { checkAloneSelectsAll_ = on; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) override;
  bool FullRowSelect() const { return PickList.FullRowSelect(); }
  void SetFullRowSelect(bool on);
  bool HideSelection() const { return PickList.HideSelection(); }
  void SetHideSelection(bool on);
  bool MultiSelect() const { return PickList.MultiSelect(); }
  void SetMultiSelect(bool on);
  bool Sorted() const { return PickList.Sorted(); }
  void SetSorted(bool on) { PickList.SetSorted(on); }
  // With flag and a filled list: selects the first item alone, the box checked.
  void Preselect(bool flag);
  int16_t Count() const { return count_; }
  std::string selectedDesc() const { return SelectionText(false); }
  std::string selected() const { return SelectionText(true); }
  void Setselected(const std::string& text);
  // Ticks the box and selects the item of the code before text's first "-" (blanks
  // trimmed, letter case ignored); the items before it end deselected. "" unticks.
  void selectedSpecific(const std::string& text);
  // Deselects the list's current item; no notice.
  void Clear();
  const gfx::Font& Font() const override { return chkPicker.Font(); }
  void SetFont(const gfx::Font& font) override;
  // Fills the list from table: codeColumn and descColumn are 1-based field positions; a
  // secondColumn (0: none) fills the second column with DoubleColumn; a row whose field
  // in filterColumn (0: none) is not empty is left out but counted.
  void LoadList(QorWebTable& table, int16_t codeColumn, int16_t descColumn, int16_t secondColumn = 0,
                int16_t filterColumn = 0);
  // The items LoadList(table, codeColumn, descColumn, secondColumn, filterColumn) would make,
  // in the order it adds them: each code once (its first row that is not left out) with its
  // description and the second column's text where the list shows it. Read without making a
  // list: the same fields read and the same failures.
  struct Listing {
    struct Item {
      std::string code, desc, second;
    };
    std::vector<Item> items;
  };
  Listing ListingOf(QorWebTable& table, int16_t codeColumn, int16_t descColumn, int16_t secondColumn = 0,
                    int16_t filterColumn = 0) const;
  // The selection text (selected()) that Setselected(text) would leave in a list loaded with
  // listing, in the list's order (its sort included). The list itself is left as it is.
  std::string SelectedIn(const Listing& listing, const std::string& text) const;
  // Fills the list from "code=desc|code=desc..."; a single entry is listed and shown like
  // several, only an empty text hides the parts. An entry without "=" fails with 9.
  void LoadBUID(const std::string& codeList);
  const std::string& Caption() const { return chkPicker.Caption(); }
  void SetCaption(const std::string& caption);
  bool DoubleColumn() const { return doubleColumn_; }
  void SetDoubleColumn(bool on);
  const std::string& ColumnCodeValue() const { return codeCaption_; }
  void SetColumnCodeValue(const std::string& caption);
  const std::string& ColumnDescValue() const { return descCaption_; }
  void SetColumnDescValue(const std::string& caption);
  float FirstColumnRatio() const { return firstColumnRatio_; }
  void SetFirstColumnRatio(float ratio);
  const std::string& ConfigID() const { return configID_; }
  void SetConfigID(const std::string& id);
  int16_t ResourceID() const { return resourceID_; }
  void SetResourceID(int16_t id);
  const std::string& ConfigTable() const { return configTable_; }
  void SetConfigTable(const std::string& table);

  Event<> SelectionChanged;

  forms::CheckBox chkPicker{*this, "chkPicker"};
  forms::ListView PickList{*this, "PickList"};
  forms::CommandButton cmdClear{*this, "cmdClear"};
  forms::CommandButton cmdReset{*this, "cmdReset"};

 private:
  // The surface's own Clear (of an area of its image) stays the base's; Clear() above is
  // the list's.
  using forms::UserControl::Clear;
  std::string SelectionText(bool codes) const;
  void ApplySelection(const std::string& text);
  void ShowParts(bool on);
  // Empties the list; answers the key of its first shown item ("" for none).
  std::string StartLoad();
  void EndLoad(const std::string& firstKey);
  // The item added (nullptr: none, the code has an item already).
  std::shared_ptr<forms::ListItem> AddItem(int position, const std::string& code, const std::string& text);
  template <class F>
  void Quietly(const std::string& text, F&& apply);
  void RefreshColumns();
  void Notice();
  void Arrange();
  void UserControl_InitProperties();
  void UserControl_ReadProperties(forms::PropertyBag& bag);
  void UserControl_WriteProperties(forms::PropertyBag& bag);

  std::string configTable_;
  std::string configID_;
  int16_t resourceID_ = 0;
  bool doubleColumn_ = false;
  float firstColumnRatio_ = 1.0f;
  std::string storedSelection_;
  bool enabled_ = true;
  int16_t count_ = 0;
  std::string codeCaption_ = "Code";
  std::string descCaption_ = "Desc";
  bool quiet_ = false;
  bool checkAloneSelectsAll_ = true;
};

}  // namespace qor::kit
