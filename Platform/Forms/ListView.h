#pragma once
// The list view: items with sub-items shown as a report (column headers over rows, the
// view the Parts use) or as a plain list of icons and texts (the other views), with
// check boxes, single or multiple selection and sorting by a column's text.
//
// Sorting (Sorted, SortKey, SortOrder): by the item's text (SortKey 0) or SubItems(k),
// letter case ignored, ascending or descending; items that compare equal keep their
// order. The list is sorted when Sorted becomes True and when SortKey or SortOrder
// change while it is; an item added while Sorted goes after the items equal to it.
// Editing a text later does not sort again, as on the platform. ListItems' positions
// are the shown order.
//
// A person's left press on a row selects it (Ctrl toggles and Shift extends with
// MultiSelect; a press on no row deselects all); after MouseUp come ItemClick(item)
// and Click. A press on an item's check box toggles Checked and raises ItemCheck(item)
// instead (after MouseUp), leaving the selection alone; Space does the same for the
// current item. A press on a column header raises ColumnClick(column) after MouseUp;
// the list does not sort by itself. Code that sets Selected, SelectedItem or Checked
// raises none of these. Up, Down, PageUp, PageDown, Home and End select the item they
// reach alone, raising ItemClick(item) when the selection changed (no Click).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/Control.h"
#include "Platform/Forms/ListItem.h"

namespace qor::forms {

class ImageList;

class ListView : public Control {
 public:
  ListView(Control& container, std::string name);
  ~ListView() override;

  std::string TypeName() const override { return "ListView"; }

  forms::ColumnHeaders& ColumnHeaders() { return columns_; }
  ListViewItems& ListItems() { return items_; }
  const ListViewItems& ListItems() const { return items_; }

  // lvwIcon, lvwSmallIcon, lvwList or lvwReport (others raise 380).
  int View() const { return view_; }
  void SetView(int v);
  // The image lists of the small icons (report and list views) and the large ones.
  ImageList* SmallIcons() const { return smallIcons_; }
  void SetSmallIcons(ImageList* list) { SetShown(smallIcons_, list); }
  ImageList* Icons() const { return icons_; }
  void SetIcons(ImageList* list) { SetShown(icons_, list); }

  bool Sorted() const { return sorted_; }
  void SetSorted(bool v);
  // 0 sorts by the items' texts, k by SubItems(k); negative raises 380.
  int SortKey() const { return sortKey_; }
  void SetSortKey(int v);
  // lvwAscending or lvwDescending (others raise 380).
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int v);

  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  bool FullRowSelect() const { return fullRowSelect_; }
  void SetFullRowSelect(bool v) { SetShown(fullRowSelect_, v); }
  // True (the default): the selection is shown only while the list has the focus;
  // False shows it in the button face colour otherwise.
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v) { SetShown(hideSelection_, v); }
  bool HideColumnHeaders() const { return hideColumnHeaders_; }
  void SetHideColumnHeaders(bool v) { SetShown(hideColumnHeaders_, v); }
  bool Checkboxes() const { return checkboxes_; }
  void SetCheckboxes(bool v) { SetShown(checkboxes_, v); }
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool v) { SetShown(gridLines_, v); }
  // lvwAutomatic or lvwManual; kept for the Parts that set it (no label editing here).
  int LabelEdit() const { return labelEdit_; }
  void SetLabelEdit(int v) { labelEdit_ = v; }

  // The current item: the one a person or code selected last while it is still
  // selected, else the first selected one; nullptr when none is.
  std::shared_ptr<ListItem> SelectedItem() const;
  // Selects item (alone unless MultiSelect) and makes it current; nullptr deselects all.
  void SetSelectedItem(const std::shared_ptr<ListItem>& item);
  // The item at a point of the control (twips); nullptr on no row or the header.
  std::shared_ptr<ListItem> HitTest(float x, float y) const;
  // The first item from position start on whose text (lvwText), any sub-item (lvwSubItem)
  // or tag (lvwTag) equals text (lvwWhole) or begins with it (lvwPartial), letter case
  // ignored; nullptr when none does. A start outside the items raises 35600.
  std::shared_ptr<ListItem> FindItem(const std::string& text, int where = lvwText, int start = 1,
                                     int match = lvwWhole) const;
  // The item on the first shown row; nullptr when the list is empty.
  std::shared_ptr<ListItem> GetFirstVisible() const;

  // Where things are drawn, in the control's pixels (empty when not shown): an item's
  // row, its check box, a column's header.
  gfx::Rect ItemRect(const ListItem& item) const;
  gfx::Rect CheckBoxRect(const ListItem& item) const;
  gfx::Rect HeaderRect(const ColumnHeader& column) const;

  // Sizes column index (1-based) to its widest entry (the header's caption too when
  // useHeader; the last column then takes the rest of the width), as the platform's
  // automatic column width does. Its window answers LVM_SETCOLUMNWIDTH (wParam the
  // column from 0, lParam a width in pixels or LVSCW_AUTOSIZE(_USEHEADER)) and
  // LVM_GETCOLUMNWIDTH the same way; 35600 for a column it lacks.
  void AutoSizeColumn(int index, bool useHeader = false);
  // Sizes every column as AutoSizeColumn does, first to last, the items read once.
  void AutoSizeColumns(bool useHeader = false);

  Event<ListItem&> ItemClick;
  Event<ColumnHeader&> ColumnClick;
  Event<ListItem&> ItemCheck;

  bool DrawsFocus() const override { return true; }
  void Draw(const PaintContext& pc) override;

 protected:
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  void UserClicked() override;
  void KeyDownAction(int keyCode, int shift) override;

 private:
  friend class ListItem;
  friend class ListViewItems;
  friend class ColumnHeader;
  friend class ColumnHeaders;
  bool Report() const { return view_ == lvwReport; }
  int HeaderHeight() const;
  int RowHeight() const;
  int RowsShown() const;
  // The column's left edge and width in pixels (hidden columns are 0 wide).
  int ColumnLeft(int index) const;
  int ColumnWidth(int index) const;
  // The widths columns first..last need for their entries (and captions), in pixels.
  std::vector<int> ContentWidths(int first, int last, bool withHeader) const;
  void SetColumnWidthPixels(int index, int pixels);
  // Gives column index the width its entries need, the last sized to its header the rest.
  void SetAutoWidth(int index, int pixels, bool header);
  // The sort key text of an item.
  std::string_view SortText(const ListItem& item) const;
  bool SortsBefore(const ListItem& a, const ListItem& b) const;
  void Sort();
  // Where an item added while Sorted goes (0-based).
  int SortedPlace(const ListItem& item) const;
  // The items in the order they lie in memory (made together, they lie together), which a
  // sorted list's order is not: a walk that may take them in any order reads them at the speed
  // of memory, not of one cache miss after another. While no item has left the list since it
  // was last cleared, the order they were made in, which the list keeps.
  std::vector<ListItem*> InMemoryOrder() const;
  // Puts the items in a new order, the k-th now the one at place places[k] (0-based, each
  // once); keyed: some item has a key.
  void PutInOrder(const std::vector<uint32_t>& places, bool keyed);
  // Remembers that the items stand sorted by the current key and order in runs of equal texts
  // ending (one past) at ends; keyed: some item has a key.
  void KeepRuns(std::vector<uint32_t>& ends, bool keyed);
  // Turns the remembered runs round (each run keeps its own order), as a sort in the other
  // order does.
  void ReverseKeptRuns();
  // Forgets the runs: an item's text, the items or their keys changed.
  void ForgetRuns() { runsKnown_ = false; }
  void Selecting(ListItem& item, bool on);
  void ScrollTo(int index);
  void PersonPressed(int px, int py, int shift);
  void DrawRow(gfx::DeviceContext& dc, const ListItem& item, const gfx::Rect& row) const;

  forms::ColumnHeaders columns_{*this};
  ListViewItems items_{*this};
  int view_ = lvwIcon;
  ImageList* smallIcons_ = nullptr;
  ImageList* icons_ = nullptr;
  bool sorted_ = false;
  int sortKey_ = 0;
  int sortOrder_ = lvwAscending;
  bool multiSelect_ = false;
  bool fullRowSelect_ = false;
  bool hideSelection_ = true;
  bool hideColumnHeaders_ = false;
  bool checkboxes_ = false;
  bool gridLines_ = false;
  int labelEdit_ = lvwAutomatic;
  int top_ = 0;  // position (0-based) of the first shown row
  // False only while no item is selected (set whenever one may become so): selecting one
  // item alone then has no others to deselect.
  bool someSelected_ = false;
  std::weak_ptr<ListItem> current_;
  std::weak_ptr<ListItem> anchor_;
  // What the last left press hit, for the events after MouseUp.
  std::weak_ptr<ListItem> pressedItem_;
  std::weak_ptr<ColumnHeader> pressedColumn_;
  bool pressedCheck_ = false;
  // The order the last sort left, while no item, text or key has changed since: sorting by the
  // same key again reads no item (the same order leaves the list alone, the other one turns the
  // runs round).
  bool runsKnown_ = false;
  bool runsKeyed_ = false;
  int runsKey_ = 0;
  int runsOrder_ = lvwAscending;
  std::vector<uint32_t> runEnds_;
  // Every item in the order it was made (the order the items lie in, group by group) while
  // madeKnown_: none has been removed since the list was last cleared.
  std::vector<ListItem*> madeOrder_;
  bool madeKnown_ = true;
};

}  // namespace qor::forms
