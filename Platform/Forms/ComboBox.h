#pragma once
// A combo box: an edit field with a list (Style vbComboDropdown 0, vbComboSimple 1) or
// a list only (vbComboDropdownList 2), entries with item data, sorted or not.
//
// Setting ListIndex raises Click (also to its current value) and puts the entry's
// text in Text, without Change. Setting Text raises Change when it differs; the entry
// with exactly that text becomes ListIndex (-1 when none). In a drop-down list, Text
// can only be set to an entry's text (letter case ignored), which selects it (Click);
// any other text raises 383. Typing into the edit field raises Change; in a drop-down
// list a typed character selects the next entry beginning with it.
//
// Its window answers CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
// CB_GETCOUNT, CB_GETCURSEL, CB_SETCURSEL, CB_GETLBTEXT, CB_GETLBTEXTLEN,
// CB_FINDSTRING, CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_GETITEMDATA, CB_SETITEMDATA,
// CB_SHOWDROPDOWN (opening raises DropDown), CB_GETDROPPEDSTATE, CB_SETDROPPEDWIDTH,
// CB_GETEDITSEL, CB_SETEDITSEL and CB_LIMITTEXT with the platform's results; messages
// raise no Click or Change.

#include <memory>
#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/EditText.h"
#include "Platform/Forms/ListItems.h"

namespace qor::forms {

class ComboListWindow;

class ComboBox : public Control, public ListItems {
 public:
  ComboBox(Control& container, std::string name);
  ~ComboBox() override;

  std::string TypeName() const override { return "ComboBox"; }

  // vbComboDropdown, vbComboSimple or vbComboDropdownList; others raise 380.
  int Style() const { return style_; }
  void SetStyle(int style);

  // The edit text (drop-down list: the selected entry's text, "" when none).
  std::string Text() const;
  // See the class comment: Change, ListIndex follows; 383 in a drop-down list for a
  // text no entry has.
  void SetText(const std::string& text);

  // The entries and the members both lists share (AddItem, RemoveItem, Clear, List,
  // ItemData, NewIndex, ListIndex, TopIndex, Sorted) are ListItems'. Removing the
  // chosen entry empties a drop-down list's text; Clear empties the text.

  // Selects entry i (-1: none, which empties the text) and raises Click; outside
  // -1..ListCount-1 raises 380.
  void SetListIndex(int index);

  // Selection in the edit text (characters); negative values raise 380.
  int SelStart() const { return edit_.SelStart(); }
  void SetSelStart(int start);
  int SelLength() const { return edit_.SelLength(); }
  void SetSelLength(int length);
  std::string SelText() const { return edit_.SelText(); }
  void SetSelText(const std::string& text);
  // Characters a person may type; 0 is no limit (CB_LIMITTEXT).
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);
  // When true a person cannot change the text or the choice (code still can).
  bool Locked() const { return locked_; }
  void SetLocked(bool on) { locked_ = on; }

  // Whether the list is dropped down, and its minimum width in pixels.
  bool DroppedDown() const { return dropped_; }
  int DroppedWidth() const { return droppedWidth_; }
  // The dropped list's window while the list is dropped down (a shown top-level window,
  // ComboListWindow.h: it holds the mouse capture, a click on an entry picks it); nullptr
  // while it is closed. The list closes when the box loses the focus.
  ComboListWindow* DroppedList() const;
  // Hidden or disabled, the box closes its list.
  void SetVisible(bool v) override;
  void SetEnabled(bool v) override;

  // A person opens the list and picks entry i: DropDown (when the list was closed),
  // Click, and the list closes. False (nothing happens) when the box is hidden,
  // disabled or locked, or i is not an entry.
  bool ChooseFromList(int index);

  void CopyPropertiesFrom(const ComboBox& other);

  Event<> Change;
  Event<> DropDown;

  void Draw(const PaintContext& pc) override;
  bool DrawsFocus() const override { return style_ == vbComboDropdownList; }

 protected:
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  void KeyPressAction(int keyAscii) override;
  // Up, Down, PageUp and PageDown move the choice (Click), Home and End too in a
  // drop-down list or an open list (in the edit field otherwise they move the caret);
  // F4 and Alt+Up/Down open or close the list, Enter and Escape close it.
  void KeyDownAction(int keyCode, int shift) override;
  // An open list takes Enter and Escape before the form's default and cancel buttons.
  bool WantsReturn() const override { return dropped_; }
  bool WantsEscape() const override { return dropped_; }
  // A click on a drop-down list, or on the arrow of a box with an edit field, opens (or
  // closes) its list; only a choice raises Click.
  void UserClicked() override;

  // The edit text follows the chosen entry's.
  void EntryRemoved(int index, bool wasChosen) override;
  void EntriesCleared() override { ShowText(""); }
  void EntryTextChanged(int index) override;
  void ListChanged() override;

 private:
  friend class ComboListWindow;
  void ShowDropDown(bool show);
  // The dropped list: a person picked entry i in it (Click), and it closes; it closes.
  void PickFromList(int index);
  void CloseList() { ShowDropDown(false); }
  // Whether pixel column px of the box lies on its drop-down arrow.
  bool OnArrow(int px) const;
  // The entry whose text is exactly the edit text, -1 when none.
  int ExactEntry() const;
  // Marks the box, follows with ListIndex and raises Change when an edit changed the text.
  void Edited(bool changed);
  // Sets the edit text (caret at 0) without Change; marks the box when it differs.
  void ShowText(const std::string& text);

  static constexpr int kListRows = 8;  // the entries an open list shows

  EditText edit_;
  int style_ = vbComboDropdown;
  int maxLength_ = 0;
  bool locked_ = false;
  bool dropped_ = false;
  bool pressOnArrow_ = false;  // where the left button last went down: the click's place
  int droppedWidth_ = 0;
  std::unique_ptr<ComboListWindow> list_;  // made when the list first drops down
};

}  // namespace qor::forms
