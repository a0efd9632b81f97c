#include "Platform/Forms/ComboBox.h"

#include <algorithm>

#include "Platform/Forms/ComboListWindow.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Runtime/Utf8.h"

namespace qor::forms {

namespace {
constexpr int kButton = 17;  // width of the drop-down button in pixels
}  // namespace

ComboBox::ComboBox(Control& container, std::string name)
    : Control(container, name, "ComboBox"), ListItems(Name()) {
  SetBackColor(gfx::vbWindowBackground);
  SetForeColor(gfx::vbWindowText);
  MoveTwips({}, {}, {}, 315);
  // As the platform's box, the list closes when the focus goes elsewhere.
  LostFocus.Connect([this] { ShowDropDown(false); });
}

ComboBox::~ComboBox() = default;

ComboListWindow* ComboBox::DroppedList() const { return dropped_ && list_ && list_->Visible() ? list_.get() : nullptr; }

void ComboBox::SetStyle(int style) {
  if (style < vbComboDropdown || style > vbComboDropdownList) Raise(err::InvalidPropertyValue, Name() + ".Style");
  SetShown(style_, style);
  if (style_ == vbComboDropdownList) ShowText(List(ListIndex()));
}

std::string ComboBox::Text() const { return edit_.Text(); }

int ComboBox::ExactEntry() const {
  for (int i = 0; i < ListCount(); ++i)
    if (At(i).text == edit_.Text()) return i;
  return -1;
}

void ComboBox::Edited(bool changed) {
  if (!changed) return;
  Invalidate();
  SetChosen(ExactEntry());
  Change.Raise();
}

void ComboBox::ShowText(const std::string& text) {
  if (edit_.Set(text)) Invalidate();
}

void ComboBox::SetText(const std::string& text) {
  if (style_ == vbComboDropdownList) {
    const int found = Find(text, -1, true);
    if (found < 0) Raise(err::ReadOnlyProperty, Name() + ".Text", "'Text' property is read-only");
    SetListIndex(found);
    return;
  }
  Edited(edit_.Set(text));
}

void ComboBox::EntryRemoved(int /*index*/, bool wasChosen) {
  if (wasChosen && style_ == vbComboDropdownList) ShowText("");
}

void ComboBox::EntryTextChanged(int index) {
  if (index == ListIndex()) ShowText(List(index));
}

void ComboBox::SetListIndex(int index) {
  CheckListIndex(index);
  SetChosen(index);
  ShowText(List(index));
  edit_.Select(0, edit_.Length());
  if (index >= 0 && (index < TopIndex() || index >= TopIndex() + kListRows)) ScrollTop(index);
  if (DroppedList()) list_->Follow();
  Click.Raise();
}

void ComboBox::SetSelStart(int start) {
  if (start < 0) Raise(err::InvalidPropertyValue, Name() + ".SelStart");
  edit_.SetSelStart(start);
}

void ComboBox::SetSelLength(int length) {
  if (length < 0) Raise(err::InvalidPropertyValue, Name() + ".SelLength");
  edit_.SetSelLength(length);
}

void ComboBox::SetSelText(const std::string& text) {
  if (style_ == vbComboDropdownList) return;
  Edited(edit_.Replace(text));
}

void ComboBox::SetMaxLength(int length) {
  if (length < 0) Raise(err::InvalidPropertyValue, Name() + ".MaxLength");
  maxLength_ = length;
}

void ComboBox::ShowDropDown(bool show) {
  if (style_ == vbComboSimple || show == dropped_) return;
  dropped_ = show;
  if (!show) {
    if (!list_) return;
    if (InputRouter::Capture() == this) InputRouter::ReleaseCapture();
    list_->SetVisible(false);
    return;
  }
  DropDown.Raise();
  if (!dropped_) return;  // the handler closed it again
  // The list is a window of the screen of its own, in front; the box holds the mouse for it.
  if (!list_) list_ = std::make_unique<ComboListWindow>(*this);
  list_->Follow();
  list_->SetVisible(true);
  InputRouter::SetCapture(*this);
}

void ComboBox::SetVisible(bool v) {
  Control::SetVisible(v);
  if (!v) ShowDropDown(false);
}

void ComboBox::SetEnabled(bool v) {
  Control::SetEnabled(v);
  if (!v) ShowDropDown(false);
}

void ComboBox::ListChanged() {
  Invalidate();
  if (DroppedList()) list_->Invalidate();
}

void ComboBox::PickFromList(int index) {
  if (!locked_ && Valid(index)) SetListIndex(index);
  ShowDropDown(false);
}

bool ComboBox::ChooseFromList(int index) {
  if (!IsVisibleOnScreen() || !IsEnabledInTree() || locked_ || !Valid(index)) return false;
  if (Focusable() && !HasFocus() && !SetFocus()) return false;
  ShowDropDown(true);
  PickFromList(index);
  return true;
}

bool ComboBox::OnArrow(int px) const { return style_ != vbComboSimple && px >= PixelWidth() - 2 - kButton; }

void ComboBox::UserClicked() {
  // A choice raises Click, not the click itself. A drop-down list opens on a click anywhere,
  // a box with an edit field on its arrow; a click on its text only puts the focus there.
  if (!locked_ && (style_ == vbComboDropdownList || pressOnArrow_)) ShowDropDown(!dropped_);
}

void ComboBox::KeyPressAction(int keyAscii) {
  if (style_ != vbComboDropdownList) {
    if (auto changed = edit_.ClipboardKey(keyAscii, !locked_, true, false, maxLength_)) return Edited(*changed);
    if (!locked_) Edited(edit_.Type(keyAscii, false, maxLength_));
    return;
  }
  if (locked_ || keyAscii < 32) return;
  // A drop-down list selects the next entry that begins with the typed character.
  const int found = Find(utf8::Encode(static_cast<char32_t>(keyAscii)), ListIndex(), false);
  if (found >= 0 && found != ListIndex()) SetListIndex(found);
}

void ComboBox::KeyDownAction(int keyCode, int shift) {
  if (const int clip = EditText::ClipboardKeyOf(keyCode, shift); clip && style_ != vbComboDropdownList)
    return KeyPressAction(clip);
  if (locked_) return;
  if (keyCode == vbKeyF1 + 3) return ShowDropDown(!dropped_);  // F4
  if ((keyCode == vbKeyDown || keyCode == vbKeyUp) && (shift & vbAltMask)) return ShowDropDown(!dropped_);
  // Enter and Escape close an open list, keeping the choice made in it.
  if (keyCode == vbKeyReturn || keyCode == vbKeyEscape) return ShowDropDown(false);
  // Home and End belong to the edit field while there is one and the list is closed.
  const bool listKeys = style_ == vbComboDropdownList || dropped_;
  const int at = ListIndex();
  int next = at;
  switch (keyCode) {
    case vbKeyDown: next = at + 1; break;
    case vbKeyUp: next = at < 0 ? 0 : at - 1; break;
    case vbKeyPageDown: next = at + kListRows - 1; break;
    case vbKeyPageUp: next = at < 0 ? 0 : at - (kListRows - 1); break;
    case vbKeyHome: if (!listKeys) return Edited(edit_.Key(keyCode, shift, true)); next = 0; break;
    case vbKeyEnd: if (!listKeys) return Edited(edit_.Key(keyCode, shift, true)); next = ListCount() - 1; break;
    default:
      if (style_ != vbComboDropdownList) Edited(edit_.Key(keyCode, shift, true));
      return;
  }
  if (ListCount() == 0) return;
  next = std::clamp(next, 0, ListCount() - 1);
  if (next != at) SetListIndex(next);
}

void ComboBox::CopyPropertiesFrom(const ComboBox& other) {
  style_ = other.style_;
  SetSorted(other.Sorted());
  maxLength_ = other.maxLength_;
  locked_ = other.locked_;
  // A drop-down list shows its chosen entry, and a copy has none yet.
  edit_.Set(style_ != vbComboDropdownList ? other.Text() : std::string());
}

LResult ComboBox::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  if (DroppedList()) {
    switch (m) {
      case msg::WM_MOUSEMOVE: case msg::WM_LBUTTONDOWN: case msg::WM_LBUTTONDBLCLK: case msg::WM_LBUTTONUP:
      case msg::WM_RBUTTONDOWN: case msg::WM_MBUTTONDOWN: case msg::WM_MOUSEWHEEL:
        list_->BoxMouse(m, wParam, lParam);
        return 0;
      default:
        break;
    }
  }
  if (m == msg::WM_LBUTTONDOWN) pressOnArrow_ = OnArrow(LowWordSigned(lParam));
  static constexpr EntryMessages kEntryMessages{
      msg::CB_ADDSTRING,  msg::CB_INSERTSTRING,    msg::CB_DELETESTRING,  msg::CB_RESETCONTENT,
      msg::CB_GETCOUNT,   msg::CB_GETCURSEL,       msg::CB_GETLBTEXT,     msg::CB_GETLBTEXTLEN,
      msg::CB_FINDSTRING, msg::CB_FINDSTRINGEXACT, msg::CB_GETITEMDATA,   msg::CB_SETITEMDATA,
      msg::CB_ERR};
  if (auto answer = EntryMessage(kEntryMessages, m, wParam, lParam)) return *answer;
  const int index = static_cast<int>(static_cast<intptr_t>(wParam));
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (m) {
    case msg::CB_SETCURSEL:
      if (index < -1 || index >= ListCount()) {
        SetChosen(-1);
        ShowText("");
        return msg::CB_ERR;
      }
      SetChosen(index);
      ShowText(List(index));
      return index < 0 ? msg::CB_ERR : index;
    case msg::CB_SELECTSTRING: {
      if (!text) return msg::CB_ERR;
      const int found = Find(text, index, false);
      if (found < 0) return msg::CB_ERR;
      SetChosen(found);
      ShowText(List(found));
      return found;
    }
    case msg::CB_SHOWDROPDOWN:
      ShowDropDown(wParam != 0);
      return 1;
    case msg::CB_GETDROPPEDSTATE:
      return dropped_ ? 1 : 0;
    case msg::CB_SETDROPPEDWIDTH:
      if (index < 0) return msg::CB_ERR;
      // The list is never narrower than the box itself.
      droppedWidth_ = std::max(index, PixelWidth());
      return droppedWidth_;
    case msg::CB_GETEDITSEL:
      if (style_ == vbComboDropdownList) return msg::CB_ERR;
      return MakeLParam(edit_.SelStart(), edit_.SelStart() + edit_.SelLength());
    case msg::CB_SETEDITSEL: {
      if (style_ == vbComboDropdownList) return msg::CB_ERR;
      const int start = LowWordSigned(lParam), end = HighWordSigned(lParam);
      if (start < 0) edit_.SetSelStart(edit_.Length());
      else edit_.Select(start, end < 0 ? edit_.Length() : end);
      return 1;
    }
    case msg::CB_LIMITTEXT:
      maxLength_ = static_cast<int>(wParam);
      return 1;
    default:
      return Control::WindowMessage(m, wParam, lParam);
  }
}

void ComboBox::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  const bool enabled = IsEnabledInTree();
  const int rowH = std::max(1, Font().Metrics().Height);
  const int editH = style_ == vbComboSimple ? std::min(h, rowH + 6) : h;
  flat::Fill(dc, {0, 0, w, h}, style_ == vbComboSimple ? gfx::vbButtonFace : BackColor());
  flat::Fill(dc, {0, 0, w, editH}, BackColor());
  flat::Frame(dc, {0, 0, w, editH}, flat::kFrame);
  int textRight = w - 3;
  if (style_ != vbComboSimple) {
    const gfx::Rect button{w - 1 - kButton, 1, w - 1, editH - 1};
    flat::Fill(dc, button, gfx::vbButtonFace);
    flat::Frame(dc, {button.Left - 1, 0, w, editH}, flat::kFrame);
    flat::Arrow(dc, button, 0, enabled ? gfx::vbButtonText : gfx::vbGrayText);
    textRight = button.Left - 2;
  }
  gfx::Color color = enabled ? ForeColor() : gfx::vbGrayText;
  const gfx::Rect textRect{3, 0, textRight, editH};
  if (style_ == vbComboDropdownList && HasFocus() && ListIndex() >= 0) {
    flat::Fill(dc, {2, 2, textRight, editH - 2}, gfx::vbHighlight);
    color = gfx::vbHighlightText;
  }
  flat::Text(dc, Text(), textRect, gfx::DT_SINGLELINE | gfx::DT_VCENTER, Font(), color, true);
  if (style_ != vbComboSimple || h <= editH) return;
  // The simple style shows its list below the edit field.
  const gfx::Rect list{0, editH + 1, w, h};
  flat::Fill(dc, list, BackColor());
  flat::Frame(dc, list, flat::kFrame);
  for (int i = TopIndex(), y = list.Top + 2; i < ListCount() && y + rowH <= list.Bottom - 1; ++i, y += rowH) {
    gfx::Color c = enabled ? ForeColor() : gfx::vbGrayText;
    if (i == ListIndex()) {
      flat::Fill(dc, {1, y, w - 1, y + rowH}, gfx::vbHighlight);
      c = gfx::vbHighlightText;
    }
    flat::Text(dc, At(i).text, {3, y, w - 3, y + rowH}, gfx::DT_SINGLELINE | gfx::DT_VCENTER, Font(), c, true);
  }
}

}  // namespace qor::forms
