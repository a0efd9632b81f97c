#include "Platform/Forms/ListBox.h"

#include <algorithm>
#include <vector>

#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Utf8.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/Internal/ControlMetrics.h"

namespace qor::forms {

ListBox::ListBox(Control& container, std::string name)
    : Control(container, name, "ListBox"), ListItems(Name()) {
  SetBackColor(gfx::vbWindowBackground);
  SetForeColor(gfx::vbWindowText);
}

void ListBox::EntryInserted(int index) {
  if (anchor_ >= index) ++anchor_;
}

void ListBox::EntryRemoved(int index, bool /*wasChosen*/) {
  if (anchor_ == index) anchor_ = -1;
  else if (anchor_ > index) --anchor_;
}

void ListBox::SelectOnly(int index) {
  for (int i = 0; i < ListCount(); ++i) Select(i, i == index);
}

void ListBox::SetListIndex(int index) {
  CheckListIndex(index);
  SetChosen(index);
  if (multiSelect_ == vbMultiSelectNone) SelectOnly(index);
  EnsureVisible(index);
  Click.Raise();
}

int ListBox::ItemHeightPixels() const { return std::max(1, Font().Metrics().Height); }

int ListBox::VisibleRows() const { return std::max(1, (PixelHeight() - 2 * kBorder) / ItemHeightPixels()); }

void ListBox::EnsureVisible(int index) {
  if (index < 0) return;
  int top = TopIndex();
  if (index < top) top = index;
  else if (index >= top + VisibleRows()) top = index - VisibleRows() + 1;
  ScrollTop(top);
}

bool ListBox::Selected(int index) const {
  CheckEntry(index, "Selected");
  return At(index).selected;
}

void ListBox::SetSelected(int index, bool selected) {
  CheckEntry(index, "Selected");
  if (multiSelect_ == vbMultiSelectNone) {
    if (selected) return SetListIndex(index);
    if (ListIndex() == index) return SetListIndex(-1);
    return;
  }
  Select(index, selected);
  SetChosen(index);
  Click.Raise();
}

int ListBox::SelCount() const {
  int n = 0;
  for (const auto& e : Entries()) n += e.selected ? 1 : 0;
  return n;
}

void ListBox::SetMultiSelect(int mode) {
  if (mode < vbMultiSelectNone || mode > vbMultiSelectExtended) Raise(err::InvalidPropertyValue, Name() + ".MultiSelect");
  multiSelect_ = mode;
}

int ListBox::ItemAt(float x, float y) const {
  const int px = static_cast<int>(x) / kTwipsPerPixel;
  const int py = static_cast<int>(y) / kTwipsPerPixel;
  if (px < 0 || px >= PixelWidth() || py < kBorder) return -1;
  const int row = (py - kBorder) / ItemHeightPixels();
  if (row >= VisibleRows()) return -1;
  const int index = TopIndex() + row;
  return index < ListCount() ? index : -1;
}

float ListBox::ItemCentreY(int index) const {
  if (!Valid(index) || index < TopIndex() || index >= TopIndex() + VisibleRows()) return -1;
  const int py = kBorder + (index - TopIndex()) * ItemHeightPixels() + ItemHeightPixels() / 2;
  return static_cast<float>(py * kTwipsPerPixel);
}

void ListBox::PersonChose(int index, int shift) {
  if (index < 0) return;
  if (multiSelect_ == vbMultiSelectNone) return SetListIndex(index);
  if (multiSelect_ == vbMultiSelectSimple) {
    Select(index, !At(index).selected);
  } else if ((shift & vbShiftMask) && anchor_ >= 0) {
    const int a = std::min(anchor_, index), b = std::max(anchor_, index);
    for (int i = 0; i < ListCount(); ++i) Select(i, i >= a && i <= b);
  } else if (shift & vbCtrlMask) {
    Select(index, !At(index).selected);
    anchor_ = index;
  } else {
    SelectOnly(index);
    anchor_ = index;
  }
  SetChosen(index);
  EnsureVisible(index);
  Click.Raise();
}

void ListBox::KeyDownAction(int keyCode, int shift) {
  if (ListCount() == 0) return;
  const int at = ListIndex();
  // A simple multiple selection toggles the entry with the focus on Space.
  if (keyCode == vbKeySpace && multiSelect_ == vbMultiSelectSimple) return PersonChose(std::max(at, 0), 0);
  int next = at;
  switch (keyCode) {
    case vbKeyDown: next = at + 1; break;
    case vbKeyUp: next = at < 0 ? 0 : at - 1; break;
    case vbKeyHome: next = 0; break;
    case vbKeyEnd: next = ListCount() - 1; break;
    case vbKeyPageDown: next = at + VisibleRows() - 1; break;
    case vbKeyPageUp: next = at - VisibleRows() + 1; break;
    default: return;
  }
  next = std::clamp(next, 0, ListCount() - 1);
  if (next == at) return;
  if (multiSelect_ == vbMultiSelectNone) return SetListIndex(next);
  // With multiple selection the keys move the focus; an extended list selects the entry
  // reached alone (Shift: from the anchor to it), a simple one or Ctrl selects nothing.
  if (multiSelect_ == vbMultiSelectExtended && !((shift & vbCtrlMask) && !(shift & vbShiftMask)))
    return PersonChose(next, shift & vbShiftMask);
  SetChosen(next);
  EnsureVisible(next);
  Invalidate();
}

void ListBox::KeyPressAction(int keyAscii) {
  if (keyAscii <= 32 || ListCount() == 0) return;
  // A typed character goes to the next entry that begins with it, as a mouse choice.
  const int found = Find(utf8::Encode(static_cast<char32_t>(keyAscii)), ListIndex(), false);
  if (found >= 0 && found != ListIndex()) PersonChose(found, 0);
}

void ListBox::CopyPropertiesFrom(const ListBox& other) {
  SetSorted(other.Sorted());
  multiSelect_ = other.multiSelect_;
}

LResult ListBox::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  static constexpr EntryMessages kEntryMessages{
      msg::LB_ADDSTRING, msg::LB_INSERTSTRING, msg::LB_DELETESTRING, msg::LB_RESETCONTENT,
      msg::LB_GETCOUNT,  msg::LB_GETCURSEL,    msg::LB_GETTEXT,      msg::LB_GETTEXTLEN,
      msg::LB_FINDSTRING, msg::LB_FINDSTRINGEXACT, msg::LB_GETITEMDATA, msg::LB_SETITEMDATA,
      msg::LB_ERR};
  if (auto answer = EntryMessage(kEntryMessages, m, wParam, lParam)) return *answer;
  const int index = static_cast<int>(static_cast<intptr_t>(wParam));
  const char* text = reinterpret_cast<const char*>(lParam);
  const bool multi = multiSelect_ != vbMultiSelectNone;
  switch (m) {
    case msg::WM_LBUTTONDOWN: {
      const LResult r = Control::WindowMessage(m, wParam, lParam);
      // A Validate that kept the focus elsewhere ends the press before any choice.
      if (CanReceiveFocus() && !HasFocus()) return r;
      const float x = static_cast<float>(LowWordSigned(lParam) * kTwipsPerPixel);
      const float y = static_cast<float>(HighWordSigned(lParam) * kTwipsPerPixel);
      PersonChose(ItemAt(x, y), ShiftOf(wParam));
      return r;
    }
    case msg::LB_SETCURSEL:
      if (multi || index < -1 || index >= ListCount()) return msg::LB_ERR;
      SetChosen(index);
      SelectOnly(index);
      EnsureVisible(index);
      return index < 0 ? msg::LB_ERR : index;
    case msg::LB_GETSEL:
      return Valid(index) ? (At(index).selected ? 1 : 0) : msg::LB_ERR;
    case msg::LB_SETSEL: {
      const int target = static_cast<int>(lParam);
      if (!multi || target < -1 || target >= ListCount()) return msg::LB_ERR;
      for (int i = 0; i < ListCount(); ++i)
        if (target == -1 || i == target) Select(i, wParam != 0);
      return 0;
    }
    case msg::LB_GETSELCOUNT:
      return multi ? SelCount() : msg::LB_ERR;
    case msg::LB_GETSELITEMS: {
      if (!multi || !lParam) return msg::LB_ERR;
      auto& out = *reinterpret_cast<std::vector<int32_t>*>(lParam);
      out.clear();
      for (int i = 0; i < ListCount() && out.size() < wParam; ++i)
        if (At(i).selected) out.push_back(i);
      return static_cast<LResult>(out.size());
    }
    case msg::LB_GETTOPINDEX:
      return TopIndex();
    case msg::LB_SETTOPINDEX:
      if (index < 0 || (index >= ListCount() && ListCount() > 0)) return msg::LB_ERR;
      ScrollTop(index);
      return 0;
    case msg::LB_SELECTSTRING: {
      if (!text || multi) return msg::LB_ERR;
      const int found = Find(text, index, false);
      if (found < 0) return msg::LB_ERR;
      SetChosen(found);
      SelectOnly(found);
      EnsureVisible(found);
      return found;
    }
    case msg::LB_SETHORIZONTALEXTENT:
      horizontalExtent_ = index;
      return 0;
    default:
      return Control::WindowMessage(m, wParam, lParam);
  }
}

void ListBox::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  const bool enabled = IsEnabledInTree();
  flat::Fill(dc, {0, 0, w, h}, BackColor());
  flat::Edge(dc, {0, 0, w, h}, gfx::EDGE_SUNKEN, gfx::BF_RECT);
  const bool scrolls = ListCount() > VisibleRows();
  const int right = scrolls ? w - 2 - kScrollBar : w - 2;
  const int rowH = ItemHeightPixels();
  for (int row = 0; row < VisibleRows(); ++row) {
    const int i = TopIndex() + row;
    if (i >= ListCount()) break;
    const gfx::Rect r{kBorder, kBorder + row * rowH, right, kBorder + (row + 1) * rowH};
    gfx::Color color = enabled ? ForeColor() : gfx::vbGrayText;
    if (At(i).selected) {
      flat::Fill(dc, r, gfx::vbHighlight);
      color = gfx::vbHighlightText;
    }
    flat::Text(dc, At(i).text, {r.Left + 1, r.Top, r.Right, r.Bottom}, gfx::DT_SINGLELINE | gfx::DT_VCENTER,
               Font(), color, true);
    // The focused list marks its current entry with the dotted rectangle.
    if (i == ListIndex() && HasFocus()) dc.DrawFocusRect(r);
  }
  if (!scrolls) return;
  // A plain scroll bar: track, arrow boxes and a thumb placed by TopIndex.
  flat::VScrollBar(dc, {w - 2 - kScrollBar, 2, w - 2, h - 2}, TopIndex(), VisibleRows(), ListCount());
}

}  // namespace qor::forms
