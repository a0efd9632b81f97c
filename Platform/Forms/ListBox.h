#pragma once
// A list box: entries with item data, kept in insertion order or sorted (letter case
// ignored), single or multiple selection.
//
// Setting ListIndex (also to its current value) or Selected raises Click, as a
// person's choice does. Adding an entry before the selected one moves the selection
// with its entry; removing the selected entry leaves nothing selected. NewIndex is the
// position of the entry added last, -1 after a removal or Clear.
//
// Its window answers the list messages: LB_ADDSTRING, LB_INSERTSTRING,
// LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN,
// LB_GETCURSEL, LB_SETCURSEL, LB_GETSEL, LB_SETSEL, LB_GETSELCOUNT, LB_GETSELITEMS,
// LB_GETTOPINDEX, LB_SETTOPINDEX, LB_FINDSTRING, LB_FINDSTRINGEXACT, LB_SELECTSTRING,
// LB_GETITEMDATA, LB_SETITEMDATA and LB_SETHORIZONTALEXTENT, with the platform's
// results (LB_ERR for a bad index); messages raise no events, as on the platform.

#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/ListItems.h"

namespace qor::forms {

class ListBox : public Control, public ListItems {
 public:
  ListBox(Control& container, std::string name);

  std::string TypeName() const override { return "ListBox"; }

  // The entries and the members both lists share (AddItem, RemoveItem, Clear, List,
  // ItemData, NewIndex, ListIndex, TopIndex, Sorted) are ListItems'. With multiple
  // selection ListIndex is the entry with the focus.

  // Selects entry i (-1: none) and raises Click; outside -1..ListCount-1 raises 380.
  void SetListIndex(int index);
  // The text of the selected entry ("" when none).
  std::string Text() const { return List(ListIndex()); }
  // Whether entry i is selected; outside the entries raises 381. Setting raises Click.
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  // Number of selected entries.
  int SelCount() const;

  // vbMultiSelectNone, vbMultiSelectSimple or vbMultiSelectExtended; others raise 380.
  int MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(int mode);
  // The horizontally scrollable width in pixels (LB_SETHORIZONTALEXTENT).
  int HorizontalExtent() const { return horizontalExtent_; }

  // Entries that fit in the box, and the height of one in pixels.
  int VisibleRows() const;
  int ItemHeightPixels() const;
  // The entry at a point of the control (twips); -1 when none.
  int ItemAt(float x, float y) const;
  // The vertical middle of entry i in twips (for a person's click on it); -1 when it
  // is not shown.
  float ItemCentreY(int index) const;

  // Copies Sorted and MultiSelect (entries are not copied).
  void CopyPropertiesFrom(const ListBox& other);

  bool DrawsFocus() const override { return true; }
  void Draw(const PaintContext& pc) override;

 protected:
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  // The entry chosen on the button going down has raised Click already.
  void UserClicked() override {}
  // Up, Down, Home, End, PageUp and PageDown move the selection (Click). With
  // MultiSelect they move the focus: an extended list selects the entry reached alone
  // (Shift extends from the anchor, Ctrl alone selects nothing) as a click does; a simple
  // list selects nothing and Space toggles the entry with the focus (Click).
  void KeyDownAction(int keyCode, int shift) override;
  // A typed character chooses the next entry beginning with it (Click).
  void KeyPressAction(int keyAscii) override;

  // The extended selection's anchor moves with its entry.
  void EntryInserted(int index) override;
  void EntryRemoved(int index, bool wasChosen) override;
  void EntriesCleared() override { anchor_ = -1; }
  // TopIndex stops where the last page is shown.
  int LastTopIndex() const override { return ListCount() - VisibleRows(); }
  void ListChanged() override { Invalidate(); }

 private:
  void SelectOnly(int index);
  // Selects or deselects entry i (valid), marking the box when that changed it.
  void Select(int index, bool on) { SetShown(At(index).selected, on); }
  void EnsureVisible(int index);
  // A person pressed the button on entry i (shift: the keys held).
  void PersonChose(int index, int shift);

  int anchor_ = -1;  // extended selection: where a Shift range starts
  int multiSelect_ = vbMultiSelectNone;
  int horizontalExtent_ = 0;
};

}  // namespace qor::forms
