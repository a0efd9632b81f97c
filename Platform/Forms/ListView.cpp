/*
 * Keeps a list's selection, scroll position and column widths, answers its mouse, keyboard and
 * window messages, and paints it. Rows have no stored rectangles: painting and hit testing both
 * derive them from the border, HeaderHeight(), RowHeight() and top_, so these must agree. A left
 * press goes from WindowMessage to PersonPressed, which changes the selection and notes what was
 * hit; UserClicked later uses up that note and raises the events. Items and columns are numbered
 * from 1, while top_ and the sub-item cells count from 0. The note, the current item and the
 * anchor are weak references, so users lock them and compare owner_ before relying on them.
 */
#include "Platform/Forms/ListView.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Forms/Internal/ControlMetrics.h"
#include "Platform/Forms/Internal/ShortTextWidths.h"

namespace qor::forms {

namespace {
constexpr int kCheck = 13;      // a check box's side
constexpr int kIcon = 16;       // room for a small icon when no image list gives a size
constexpr int kPad = 2;         // text padding inside a cell

// Draws a check box of side kCheck at (x, y).
void CheckBox(gfx::DeviceContext& dc, int x, int y, bool checked) {
  const gfx::Rect box{x, y, x + kCheck, y + kCheck};
  flat::Fill(dc, box, gfx::vbWindowBackground);
  flat::Edge(dc, box, gfx::EDGE_SUNKEN, gfx::BF_RECT);
  if (!checked) return;
  gfx::DcGuard keep(dc);
  dc.SelectPen(gfx::Pen::Solid(gfx::vbWindowText));
  // Three passes, each a pixel lower, give the tick its thickness: the first goes from (3, 5) by
  // (5, 7) to (10, 2) inside the box.
  for (int i = 0; i < 3; ++i) {  // the tick: down three pixels, then up four
    dc.MoveTo(x + 3, y + 5 + i);
    dc.LineTo(x + 5, y + 7 + i);
    dc.LineTo(x + 10, y + 2 + i);
  }
}
}  // namespace

ListView::ListView(Control& container, std::string name) : Control(container, std::move(name), "ListView") {
  SetBackColor(gfx::vbWindowBackground);
  SetForeColor(gfx::vbWindowText);
  MoveTwips({}, {}, 3000, 2000);
}

ListView::~ListView() {
  // Items a caller still holds no longer refer to the list.
  for (const auto& item : items_) item->owner_ = nullptr;
  for (const auto& column : columns_) column->owner_ = nullptr;
}

void ListView::SetView(int v) {
  if (v < lvwIcon || v > lvwReport) Raise(err::InvalidPropertyValue, Name() + ".View");
  SetShown(view_, v);
}

// Switching sorting off leaves the items in the order they have; nothing restores an earlier one.
void ListView::SetSorted(bool v) {
  sorted_ = v;
  if (v) Sort();
}

// The key is stored even while the list is unsorted and takes effect once SetSorted(true) sorts.
void ListView::SetSortKey(int v) {
  if (v < 0) Raise(err::InvalidPropertyValue, Name() + ".SortKey");
  sortKey_ = v;
  if (sorted_) Sort();
}

void ListView::SetSortOrder(int v) {
  if (v != lvwAscending && v != lvwDescending) Raise(err::InvalidPropertyValue, Name() + ".SortOrder");
  sortOrder_ = v;
  if (sorted_) Sort();
}

void ListView::SetMultiSelect(bool v) {
  multiSelect_ = v;
  if (v) return;
  // Back to single selection: only the current item stays selected.
  auto keep = SelectedItem();
  for (const auto& item : items_)
    if (item != keep) SetShown(item->selected_, false);
}

// Every selection of one item by code or by a single-selection press comes through here. In single
// selection the other items are walked only when someSelected_ says one may be selected, so
// selecting an item in a long list with no selection costs no walk.
void ListView::Selecting(ListItem& item, bool on) {
  if (on && !multiSelect_ && someSelected_)
    for (const auto& other : items_)
      if (other.get() != &item) SetShown(other->selected_, false);
  SetShown(item.selected_, on);
  // Deselecting leaves the flag true, since other items may still be selected. A flag wrongly true
  // costs one needless walk; one wrongly false would leave two items selected in single selection.
  someSelected_ = someSelected_ || on;
  // current_ needs a shared pointer, and the caller gave only a reference, so the pointer is
  // fetched from the collection by position.
  if (on && item.Index() > 0) current_ = items_.Item(item.Index());
}

// The remembered item counts only while it is alive, selected and still in this list; otherwise
// the first selected item in shown order stands in for it.
std::shared_ptr<ListItem> ListView::SelectedItem() const {
  auto current = current_.lock();
  if (current && current->selected_ && current->owner_ == this) return current;
  for (const auto& item : items_)
    if (item->selected_) return item;
  return nullptr;
}

void ListView::SetSelectedItem(const std::shared_ptr<ListItem>& item) {
  if (!item) {
    for (const auto& i : items_) SetShown(i->selected_, false);
    // The flag may be false again here because the walk above has just deselected every item.
    someSelected_ = false;
    current_.reset();
    return;
  }
  // An item of another list, or one already removed, is refused before any selection changes.
  if (item->owner_ != this) Raise(err::InvalidPropertyValue, Name() + ".SelectedItem");
  Selecting(*item, true);
}

// Zero means there is no header at all; HeaderRect, Draw and PersonPressed rely on that instead of
// testing the view themselves.
int ListView::HeaderHeight() const {
  if (!Report() || hideColumnHeaders_) return 0;
  return Font().Metrics().Height + 6;
}

// The tallest of text, check box and image decides. With a font 13 pixels high the text asks for
// 15, a check box for 16 and images 16 high for 17, so the row is 17. The result is at least 1
// because RowsShown and HitTest divide by it.
int ListView::RowHeight() const {
  int h = Font().Metrics().Height + 2;
  if (checkboxes_) h = std::max(h, kCheck + 3);
  if (smallIcons_) h = std::max(h, smallIcons_->ImageHeight() + 1);
  return std::max(1, h);
}

// Only whole rows count: 100 pixels of room and rows of 17 give 5, and the 15 pixels left over
// stay without a row. At least 1 is returned however small the control is, which keeps scrolling
// and paging working.
int ListView::RowsShown() const {
  return std::max(1, (PixelHeight() - 2 * kBorder - HeaderHeight()) / RowHeight());
}

// Outside the report view there is one column as wide as the inside of the border, whatever index
// is given. In the report the stored width is in twips and is turned into pixels here.
int ListView::ColumnWidth(int index) const {
  if (!Report()) return std::max(0, PixelWidth() - 2 * kBorder);
  return static_cast<int>(columns_.Item(index)->Width()) / kTwipsPerPixel;
}

// An index one past the last column is allowed and gives the right end of the columns: with widths
// 50 and 80, ColumnLeft(3) is kBorder + 130. ItemRect and Draw use it so.
int ListView::ColumnLeft(int index) const {
  int x = kBorder;
  for (int i = 1; i < index; ++i) x += ColumnWidth(i);
  return x;
}

// index counts from 0, so callers pass Index() - 1. The list moves no further than needed: with
// top_ 10 and 5 rows shown, index 14 changes nothing, 15 makes the top 11, and 7 makes it 7.
void ListView::ScrollTo(int index) {
  int top = top_;
  if (index < top) top = index;
  else if (index >= top + RowsShown()) top = index - RowsShown() + 1;
  SetShown(top_, std::max(0, top));
}

gfx::Rect ListView::ItemRect(const ListItem& item) const {
  if (item.owner_ != this) return {};
  // With top_ 5, the item at position 8 stands in row 2, the third one shown. Items scrolled out
  // above or below get an empty rectangle.
  const int row = item.Index() - 1 - top_;
  if (row < 0 || row >= RowsShown()) return {};
  const int y = kBorder + HeaderHeight() + row * RowHeight();
  int right = PixelWidth() - kBorder;
  if (Report()) right = std::min(right, ColumnLeft(columns_.Count() + 1));
  return {kBorder, y, right, y + RowHeight()};
}

// The box must lie where DrawRow paints it, two pixels in from the row's left and centred in its
// height, or presses would miss what is seen.
gfx::Rect ListView::CheckBoxRect(const ListItem& item) const {
  const gfx::Rect row = ItemRect(item);
  if (!checkboxes_ || row.IsEmpty()) return {};
  const int y = row.Top + (row.Height() - kCheck) / 2;
  return {row.Left + 2, y, row.Left + 2 + kCheck, y + kCheck};
}

gfx::Rect ListView::HeaderRect(const ColumnHeader& column) const {
  if (HeaderHeight() == 0 || column.owner_ != this) return {};
  const int left = ColumnLeft(column.Index());
  return {left, kBorder, left + ColumnWidth(column.Index()), kBorder + HeaderHeight()};
}

std::shared_ptr<ListItem> ListView::HitTest(float x, float y) const {
  const int px = static_cast<int>(x) / kTwipsPerPixel, py = static_cast<int>(y) / kTwipsPerPixel;
  const int top = kBorder + HeaderHeight();
  // The test against top has to come before the division below: integer division rounds toward
  // zero, so a point just above the rows would count as row 0.
  if (px < kBorder || px >= PixelWidth() - kBorder || py < top) return nullptr;
  const int row = (py - top) / RowHeight();
  if (row >= RowsShown()) return nullptr;
  const int index = top_ + row + 1;
  // The horizontal position picks no column, so a point to the right of the last column still
  // finds its row. Room below the last item finds nothing.
  return index <= items_.Count() ? items_.Item(index) : nullptr;
}

std::shared_ptr<ListItem> ListView::FindItem(const std::string& text, int where, int start, int match) const {
  // An empty list answers before start is checked; otherwise the default start of 1 would raise an
  // error there.
  if (items_.Count() == 0) return nullptr;
  if (start < 1 || start > items_.Count()) Raise(err::CtlIndexOutOfBounds);
  auto matches = [&](std::string_view s) {
    // A partial match must stand at the beginning: "ab" finds "Abc" but not "cab". Empty text is
    // accepted by its own test, so it matches whatever text is compared.
    if (match == lvwPartial) return InStr(s, text, vbTextCompare) == 1 || text.empty();
    return StrComp(s, text, vbTextCompare) == 0;
  };
  for (int i = start; i <= items_.Count(); ++i) {
    const auto& item = items_.Item(i);
    if (where == lvwTag) {
      // A tag that holds no text (an object, Empty) matches nothing.
      if (!item->tag_.IsObject() && !item->tag_.IsEmpty() && !item->tag_.IsNull() && matches(CStr(item->tag_)))
        return item;
    } else if (where == lvwSubItem) {
      // Reading through TextAt leaves sub-items held as plain cells as they are; going through
      // Item would turn each cell of the list into an object.
      for (int sub = 0; sub < item->subItems_.Count(); ++sub)
        if (matches(item->subItems_.TextAt(static_cast<size_t>(sub)))) return item;
    } else if (matches(item->text_)) {
      return item;
    }
  }
  return nullptr;
}

std::shared_ptr<ListItem> ListView::GetFirstVisible() const {
  return top_ < items_.Count() ? items_.Item(top_ + 1) : nullptr;
}

// Clears the note of the last press before anything else, so a press that hits nothing cannot let
// UserClicked raise events for an older one.
void ListView::PersonPressed(int px, int py, int shift) {
  pressedItem_.reset();
  pressedColumn_.reset();
  pressedCheck_ = false;
  if (py >= kBorder && py < kBorder + HeaderHeight()) {
    for (const auto& column : columns_) {
      const gfx::Rect r = HeaderRect(*column);
      // A hidden column has no width and is passed over. A shared edge belongs to the column on
      // its right, as the right end is left out.
      if (r.Width() > 0 && px >= r.Left && px < r.Right) pressedColumn_ = column;
    }
    // A press in the header, on a column or beside them, leaves the selection alone.
    return;
  }
  auto item = HitTest(static_cast<float>(px * kTwipsPerPixel), static_cast<float>(py * kTwipsPerPixel));
  if (!item) {
    SetSelectedItem(nullptr);
    return;
  }
  const gfx::Rect check = CheckBoxRect(*item);
  if (!check.IsEmpty() && px >= check.Left && px < check.Right && py >= check.Top && py < check.Bottom) {
    pressedItem_ = item;
    pressedCheck_ = true;
    // Leaving here keeps the selection, the current item and the anchor as they were; UserClicked
    // does the toggling.
    return;
  }
  if (!multiSelect_) {
    Selecting(*item, true);
  } else if (auto anchor = anchor_.lock(); (shift & vbShiftMask) && anchor && anchor->owner_ == this) {
    // An anchor removed from the list (kept alive by its group or a caller) anchors nothing.
    const int a = std::min(anchor->Index(), item->Index());
    const int b = std::max(anchor->Index(), item->Index());
    // The anchor itself is not moved, so later Shift presses extend from the same item: anchored
    // at 5, a press on 2 selects 2 to 5, and one on 7 then selects 5 to 7. Without a usable
    // anchor, Shift falls through to the branches below.
    for (const auto& i : items_) SetShown(i->selected_, i->Index() >= a && i->Index() <= b);
    someSelected_ = true;
    current_ = item;
  } else if (shift & vbCtrlMask) {
    SetShown(item->selected_, !item->selected_);
    someSelected_ = true;
    // The item becomes current even when Ctrl has just deselected it; SelectedItem then falls back
    // to the first item still selected, while Draw keeps the focus frame here.
    current_ = item;
    anchor_ = item;
  } else {
    for (const auto& i : items_) SetShown(i->selected_, i == item);
    someSelected_ = true;
    current_ = item;
    anchor_ = item;
  }
  ScrollTo(item->Index() - 1);
  pressedItem_ = item;
}

// Gives one width per column, column c at place c - first. Each column's widest text is found
// first, then the fixed room around it is added once.
std::vector<int> ListView::ContentWidths(int first, int last, bool withHeader) const {
  std::vector<int> widest(static_cast<size_t>(last - first + 1), 0);
  // Plain texts are summed from the font's kept advances; any other text that stands in
  // many rows is measured once (per weight).
  std::unordered_map<std::string, int> measured[2];
  gfx::Font fonts[2] = {Font(), Font()};
  fonts[0].SetBold(false);
  fonts[1].SetBold(true);
  std::optional<gfx::PlainTextMeter> meters[2];  // made as a weight is first met
  auto measure = [&](std::string_view text, bool bold) {
    int width = 0;
    // The meter answers false for a text it cannot sum from advances; only those go on to the map
    // and a real measurement.
    if (!meters[bold]) meters[bold].emplace(fonts[bold]);
    if (meters[bold]->Width(text, width)) return width;
    auto [at, fresh] = measured[bold].try_emplace(std::string(text), 0);
    if (fresh) at->second = fonts[bold].TextWidth(text);
    return at->second;
  };
  // The widest entry does not depend on the order: the items are read in the order they lie
  // in memory.
  const std::vector<ListItem*> all = InMemoryOrder();
  // A text that stands in many rows of a column is measured once there.
  ShortTextWidths kept(widest.size());
  auto keptWidth = [&](int c, std::string_view text, bool bold) {
    return kept.Width(static_cast<size_t>(c - first), text, bold, [&] { return measure(text, bold); });
  };
  for (const ListItem* at : all) {
    const ListItem& item = *at;
    const auto& subItems = item.subItems_;
    for (int c = first; c <= last; ++c) {
      int& w = widest[static_cast<size_t>(c - first)];
      if (c == 1) {
        w = std::max(w, keptWidth(c, item.text_, item.bold_));
        continue;
      }
      // Column 1 is the item's own text, so column c shows sub-item c - 1, whose cell is at c - 2:
      // column 3 reads cell 1. An item with fewer sub-items adds nothing to the column's width.
      const auto sub = static_cast<size_t>(c - 2);
      if (c - 1 <= subItems.Count()) w = std::max(w, keptWidth(c, subItems.TextAt(sub), subItems.BoldAt(sub)));
    }
  }
  for (int c = first; c <= last; ++c) {
    // What stands beside the text: the padding, and in the first column the check box and icon.
    int extra = 2 * kPad + (c > 1 ? 4 + 6 : 0);
    // These sums mirror the offsets in DrawRow and must change with them. With check boxes and
    // images 16 wide, the first column adds 4 + 16 + 18 = 38 pixels to its text.
    if (c == 1 && checkboxes_) extra += kCheck + 3;
    if (c == 1 && smallIcons_) extra += (smallIcons_->ImageWidth() > 0 ? smallIcons_->ImageWidth() : kIcon) + 2;
    int& width = widest[static_cast<size_t>(c - first)];
    width += extra;
    // The 12 covers the six pixels Draw leaves on each side of a caption.
    if (withHeader) width = std::max(width, Font().TextWidth(columns_.Item(c)->Text()) + 12);
  }
  return widest;
}

void ListView::SetColumnWidthPixels(int index, int pixels) {
  // Both automatic marks are negative numbers, so they must be recognised before the clamp below
  // turns negative widths into 0.
  if (pixels == LVSCW_AUTOSIZE || pixels == LVSCW_AUTOSIZE_USEHEADER) {
    const bool header = pixels == LVSCW_AUTOSIZE_USEHEADER;
    return SetAutoWidth(index, ContentWidths(index, index, header)[0], header);
  }
  columns_.Item(index)->SetWidth(std::max(0, pixels) * kTwipsPerPixel);
}

// ColumnLeft already includes the left border, which is why kBorder is added back in the sum. With
// 300 pixels inside the border and 180 taken by earlier columns, the last one gets at least 120.
void ListView::SetAutoWidth(int index, int pixels, bool header) {
  // The last column sized to its header takes the rest of the list's width.
  if (header && index == columns_.Count())
    pixels = std::max(pixels, PixelWidth() - 2 * kBorder - ColumnLeft(index) + kBorder);
  columns_.Item(index)->SetWidth(std::max(0, pixels) * kTwipsPerPixel);
}

void ListView::AutoSizeColumns(bool useHeader) {
  if (columns_.Count() == 0) return;
  const std::vector<int> widths = ContentWidths(1, columns_.Count(), useHeader);
  // The columns must be set from first to last: the room left for the last one is computed from
  // the widths the others have just been given.
  for (int c = 1; c <= columns_.Count(); ++c) SetAutoWidth(c, widths[static_cast<size_t>(c - 1)], useHeader);
}

void ListView::AutoSizeColumn(int index, bool useHeader) {
  SetColumnWidthPixels(index, useHeader ? LVSCW_AUTOSIZE_USEHEADER : LVSCW_AUTOSIZE);
}

LResult ListView::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  if (m == LVM_GETCOLUMNWIDTH || m == LVM_SETCOLUMNWIDTH) {
    // The message counts columns from 0, the collection from 1. An unknown column, or a list not
    // in report view, is answered with 0 and raises nothing.
    const int index = static_cast<int>(wParam) + 1;
    if (!Report() || index < 1 || index > columns_.Count()) return 0;
    if (m == LVM_GETCOLUMNWIDTH) return ColumnWidth(index);
    // The low word is read as signed so that the negative automatic marks survive.
    SetColumnWidthPixels(index, LowWordSigned(lParam));
    return 1;
  }
  if (m != msg::WM_LBUTTONDOWN && m != msg::WM_LBUTTONDBLCLK) return Control::WindowMessage(m, wParam, lParam);
  // The base class handles the press first, since whether the focus arrived decides if the press
  // may choose anything.
  const LResult r = Control::WindowMessage(m, wParam, lParam);
  // A Validate that kept the focus elsewhere ends the press before anything is chosen.
  if (!HasFocus()) return r;
  if (m == msg::WM_LBUTTONDOWN) PersonPressed(LowWordSigned(lParam), HighWordSigned(lParam), ShiftOf(wParam));
  return r;
}

void ListView::UserClicked() {
  // The references are locked into locals and the members cleared before any event is raised, so
  // the objects outlive a handler that removes them and the same press is not reported twice.
  auto column = pressedColumn_.lock();
  auto item = pressedItem_.lock();
  pressedColumn_.reset();
  pressedItem_.reset();
  if (column && column->owner_ == this) ColumnClick.Raise(*column);
  // An item taken out of the list between press and release raises no item event, but Click still
  // follows.
  if (item && item->owner_ == this) {
    if (pressedCheck_) {
      // The state changes before the event, so a handler reads the new value. Returning afterwards
      // is what keeps ItemClick and Click from following.
      item->SetChecked(!item->checked_);
      ItemCheck.Raise(*item);
      return;
    }
    ItemClick.Raise(*item);
  }
  Click.Raise();
}

void ListView::KeyDownAction(int keyCode, int /*shift*/) {
  if (items_.Count() == 0) return;
  auto current = current_.lock();
  // Zero stands for no current item, so Down then goes to item 1.
  const int at = current && current->owner_ == this ? current->Index() : 0;
  if (keyCode == vbKeySpace) {
    if (checkboxes_ && current && current->owner_ == this) {
      current->SetChecked(!current->checked_);
      ItemCheck.Raise(*current);
    }
    return;
  }
  // A page is one row less than is shown, so one row stays in sight as a guide: with 10 rows,
  // PageDown goes from item 4 to 13.
  const int page = std::max(1, RowsShown() - 1);
  int next = at;
  switch (keyCode) {
    case vbKeyDown: next = at + 1; break;
    case vbKeyUp: next = at - 1; break;
    case vbKeyHome: next = 1; break;
    case vbKeyEnd: next = items_.Count(); break;
    case vbKeyPageDown: next = at + page; break;
    case vbKeyPageUp: next = at - page; break;
    default: return;
  }
  // The bounds are in order only because an empty list has already returned above.
  next = std::clamp(next, 1, items_.Count());
  auto item = items_.Item(next);
  bool changed = false;
  // The |= evaluates SetShown for every item; a short-circuiting || would stop at the first change
  // and leave the remaining items as they were.
  for (const auto& i : items_) changed |= SetShown(i->selected_, i == item);
  someSelected_ = true;
  current_ = item;
  anchor_ = item;
  ScrollTo(next - 1);
  // The platform's list reports a selection the keys moved as an item click (and no Click).
  if (changed) ItemClick.Raise(*item);
}

void ListView::DrawRow(gfx::DeviceContext& dc, const ListItem& item, const gfx::Rect& row) const {
  const bool focused = HasFocus();
  const bool showSelection = item.selected_ && (focused || !hideSelection_);
  const gfx::Color selBack = focused ? gfx::vbHighlight : gfx::vbButtonFace;
  const gfx::Color selText = focused ? gfx::vbHighlightText : gfx::vbWindowText;
  const int columns = Report() ? std::max(1, columns_.Count()) : 1;
  const bool enabled = IsEnabledInTree();
  for (int c = 1; c <= columns; ++c) {
    const int left = Report() ? ColumnLeft(c) : kBorder;
    // A report without columns gets width 0 here, so its rows show no text.
    const int width = Report() ? (columns_.Count() ? ColumnWidth(c) : 0) : row.Width();
    if (width <= 0) continue;
    gfx::Rect cell{left, row.Top, left + width, row.Bottom};
    gfx::Rect band = cell;  // what the selection fills
    std::string text;
    gfx::Color color = ForeColor();  // a sub-item never set shows nothing, in the list's colour
    gfx::Font font = Font();
    int align = gfx::DT_LEFT;
    if (c == 1) {
      int x = cell.Left + kPad;
      if (checkboxes_) {
        CheckBox(dc, x, row.Top + (row.Height() - kCheck) / 2, item.checked_);
        x += kCheck + 3;
      }
      if (smallIcons_) {
        const int iw = smallIcons_->ImageWidth() > 0 ? smallIcons_->ImageWidth() : kIcon;
        const ListImage* image = nullptr;
        try {
          image = smallIcons_->Find(item.SmallIcon());
        } catch (const Error&) {
          image = nullptr;  // an image the list lacks draws nothing
        }
        if (image) image->Draw(dc, x, row.Top + (row.Height() - smallIcons_->ImageHeight()) / 2,
                               showSelection && focused ? imlSelected : imlNormal);
        x += iw + 2;
      }
      // The text is drawn kPad to the right of cell.Left, so taking kPad off makes it begin
      // exactly at x. The selection band starts here too and leaves the check box and icon
      // uncovered.
      cell.Left = x - kPad;
      band.Left = cell.Left;
      text = item.text_;
      color = item.ForeColor();
      font.SetBold(item.bold_);
    } else {
      const int i = c - 1;
      if (i <= item.subItems_.Count()) {
        const auto at = static_cast<size_t>(i - 1);
        text = item.subItems_.TextAt(at);
        color = item.subItems_.ForeColorAt(at);
        font.SetBold(item.subItems_.BoldAt(at));
      }
      const int a = columns_.Item(c)->Alignment();
      align = a == lvwColumnRight ? gfx::DT_RIGHT : a == lvwColumnCenter ? gfx::DT_CENTER : gfx::DT_LEFT;
      cell.Left += 4;  // sub-items stand further from their column's edge
    }
    if (showSelection && (c == 1 || fullRowSelect_)) {
      // Without full row selection the band hugs the text: a text 40 pixels wide gets 44, cut at
      // the cell's edge. The font must be selected first, as the extent is measured with whatever
      // the context holds.
      if (c == 1 && !fullRowSelect_) {
        gfx::DcGuard keep(dc);
        dc.SelectFont(font);
        band.Right = std::min(cell.Right, cell.Left + dc.GetTextExtent(text).Width + 2 * kPad);
      }
      flat::Fill(dc, band, selBack);
      color = selText;
    }
    // This comes after the selection colour on purpose, so disabled and ghosted rows stay gray
    // even when selected.
    if (!enabled || item.ghosted_) color = gfx::vbGrayText;
    // Sub-items keep six pixels from their column's right edge, the item's text two.
    flat::Text(dc, text, {cell.Left + kPad, cell.Top, cell.Right - (c == 1 ? kPad : 6), cell.Bottom},
               gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_END_ELLIPSIS | align, font, color, true);
  }
  // The line takes the last pixel row inside the row's own rectangle, so it does not disturb the
  // row below.
  if (gridLines_ && Report()) {
    gfx::DcGuard keep(dc);
    dc.SelectPen(gfx::Pen::Solid(gfx::vb3DLight));
    dc.MoveTo(row.Left, row.Bottom - 1);
    dc.LineTo(row.Right, row.Bottom - 1);
  }
}

void ListView::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  flat::Fill(dc, {0, 0, w, h}, BackColor());
  flat::Edge(dc, {0, 0, w, h}, gfx::EDGE_SUNKEN, gfx::BF_RECT);
  gfx::DcGuard keep(dc);
  dc.IntersectClipRect({kBorder, kBorder, w - kBorder, h - kBorder});
  const bool scrolls = items_.Count() > RowsShown();
  if (HeaderHeight() > 0) {
    for (const auto& column : columns_) {
      const gfx::Rect r = HeaderRect(*column);
      if (r.Width() <= 0) continue;
      flat::Fill(dc, r, gfx::vbButtonFace);
      flat::Edge(dc, r, gfx::EDGE_RAISED, gfx::BF_RECT | gfx::BF_SOFT);
      // The first column's caption is drawn to the left whatever its alignment says, matching the
      // item texts in DrawRow.
      const int a = column->Index() == 1 ? lvwColumnLeft : column->Alignment();
      const int align = a == lvwColumnRight ? gfx::DT_RIGHT : a == lvwColumnCenter ? gfx::DT_CENTER : gfx::DT_LEFT;
      flat::Text(dc, column->Text(), {r.Left + 6, r.Top, r.Right - 6, r.Bottom},
                 gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_END_ELLIPSIS | align, Font(),
                 flat::CaptionColor(IsEnabledInTree(), gfx::vbButtonText), true);
    }
    // The header runs on to the right edge as an empty button.
    const int end = ColumnLeft(columns_.Count() + 1);
    if (end < w - kBorder) {
      const gfx::Rect rest{end, kBorder, w - kBorder, kBorder + HeaderHeight()};
      flat::Fill(dc, rest, gfx::vbButtonFace);
      flat::Edge(dc, rest, gfx::EDGE_RAISED, gfx::BF_RECT | gfx::BF_SOFT);
    }
  }
  {
    // The inner block ends this narrower clip before the scroll bar is drawn; under it, the strip
    // kept free for the bar would stay unpainted.
    gfx::DcGuard rows(dc);
    dc.IntersectClipRect({kBorder, kBorder + HeaderHeight(), scrolls ? w - kBorder - kScrollBar : w - kBorder,
                          h - kBorder});
    for (int row = 0; row < RowsShown() && top_ + row < items_.Count(); ++row) {
      const auto& item = items_.Item(top_ + row + 1);
      const gfx::Rect r = ItemRect(*item);
      DrawRow(dc, *item, r);
      // The frame follows current_, not the selection, so an item deselected with Ctrl can still
      // carry it.
      if (HasFocus() && item == current_.lock()) dc.DrawFocusRect(r);
    }
  }
  if (scrolls)
    flat::VScrollBar(dc, {w - kBorder - kScrollBar, kBorder + HeaderHeight(), w - kBorder, h - kBorder}, top_,
                     RowsShown(), items_.Count());
}

}  // namespace qor::forms
