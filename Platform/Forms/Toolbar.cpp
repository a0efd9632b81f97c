/*
 * Lays out, draws and drives a row of buttons. ButtonRect is the one source of positions, so hit
 * testing, painting and the menu point agree. A left press reaches WindowMessage, which stores the
 * button in pressed_; UserClicked later takes it from there, updates check and group values and
 * raises ButtonClick. A press on a drop-down arrow goes to OpenMenu instead and leaves pressed_
 * empty. pressed_ and hot_ are weak, so neither keeps a removed button alive.
 */
#include "Platform/Forms/Toolbar.h"

#include <algorithm>
#include <vector>

#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"

namespace qor::forms {

namespace {
constexpr int kSeparator = 8;  // a separator's width
constexpr int kArrow = 13;     // a drop-down button's arrow part
constexpr int kMarginY = 2;    // above the buttons

// A null list and a failed lookup both give nullptr, so callers have one case to test.
const ListImage* ImageOf(const ImageList* list, const ItemRef& which) {
  if (!list) return nullptr;
  try {
    return list->Find(which);
  } catch (const Error&) {
    return nullptr;  // an image the list lacks draws nothing
  }
}
// A caption stands this far inside either edge of its button's face.
constexpr int kCaptionInset = 2;
}  // namespace

Toolbar::Toolbar(Control& container, std::string name) : Control(container, std::move(name), "Toolbar") {
  // 26 pixels hold the 22-pixel minimum button with kMarginY above it and 2 pixels below.
  MoveTwips({}, {}, 4800, 26 * kTwipsPerPixel);
}

Toolbar::~Toolbar() {
  // Buttons are shared and can outlive the toolbar; clearing owner_ keeps them from pointing at a
  // destroyed one.
  for (const auto& button : buttons_) button->owner_ = nullptr;
}

int Toolbar::DefaultWidthPixels() const {
  if (buttonWidth_ > 0) return buttonWidth_;
  // 16-pixel images give 16 + 7 = 23, the same as the minimum; a caption 40 pixels wide then
  // raises every normal button to 48.
  int w = images_ ? images_->ImageWidth() + 7 : 23;
  for (const auto& b : buttons_)
    if (!b->caption_.empty()) w = std::max(w, Font().TextWidth(b->caption_) + 8);
  return std::max(w, 23);
}

// The inset counted on both sides matches the text rectangle in DrawButton: a 40-pixel caption
// needs 44.
int Toolbar::CaptionWidthPixels() const {
  int w = 0;
  for (const auto& b : buttons_)
    if (b->Visible() && b->Style() != tbrSeparator && b->Style() != tbrPlaceholder && !b->caption_.empty())
      w = std::max(w, Font().TextWidth(b->caption_) + 2 * kCaptionInset);
  return w;
}

int Toolbar::DefaultHeightPixels() const {
  if (buttonHeight_ > 0) return buttonHeight_;
  bool captions = false;
  for (const auto& b : buttons_) captions = captions || !b->caption_.empty();
  // Without images a caption has the button to itself: no room is kept for an image.
  if (!images_) return std::max(22, captions ? Font().Metrics().Height + 8 : 0);
  // The 6 pixels are 3 above the image, where DrawButton places it, and 3 below. 16-pixel images
  // give 22, and captions in a 13-pixel font make that 36.
  int h = images_->ImageHeight() + 6;
  if (captions) h += Font().Metrics().Height + 1;
  return std::max(h, 22);
}

double Toolbar::ButtonWidth() const { return DefaultWidthPixels() * kTwipsPerPixel; }
double Toolbar::ButtonHeight() const { return DefaultHeightPixels() * kTwipsPerPixel; }

void Toolbar::SetButtonWidth(double twips) {
  if (twips < 0) Raise(err::InvalidPropertyValue, Name() + ".ButtonWidth");
  // Zero is accepted and brings back the automatic width.
  SetShown(buttonWidth_, static_cast<int>(twips) / kTwipsPerPixel);
}

void Toolbar::SetButtonHeight(double twips) {
  if (twips < 0) Raise(err::InvalidPropertyValue, Name() + ".ButtonHeight");
  SetShown(buttonHeight_, static_cast<int>(twips) / kTwipsPerPixel);
}

void Toolbar::SetStyle(int v) {
  if (v != tbrStandard && v != tbrFlat) Raise(err::InvalidPropertyValue, Name() + ".Style");
  SetShown(style_, v);
}

int Toolbar::ButtonWidthPixels(const Button& button) const {
  switch (button.style_) {
    case tbrSeparator: return kSeparator;
    case tbrPlaceholder: return button.placeholderWidth_;
    case tbrDropdown: return DefaultWidthPixels() + kArrow;
    default: return DefaultWidthPixels();
  }
}

// Hidden buttons take no room. With 23-pixel buttons, a button, a separator and a button span 0 to
// 23, 23 to 31 and 31 to 54. A button of another toolbar, or of none, gives an empty rectangle.
gfx::Rect Toolbar::ButtonRect(const Button& button) const {
  if (button.owner_ != this || !button.visible_) return {};
  int x = 0;
  for (const auto& b : buttons_) {
    if (!b->visible_) continue;
    if (b.get() == &button) return {x, kMarginY, x + ButtonWidthPixels(*b), kMarginY + DefaultHeightPixels()};
    x += ButtonWidthPixels(*b);
  }
  return {};
}

gfx::Rect Toolbar::DropDownRect(const Button& button) const {
  const gfx::Rect r = ButtonRect(button);
  if (r.IsEmpty() || button.style_ != tbrDropdown) return {};
  return {r.Right - kArrow, r.Top, r.Right, r.Bottom};
}

// Right and bottom edges are exclusive, so x = 23 between two 23-pixel buttons belongs to the
// second. Separators, placeholders and disabled buttons are returned too; callers filter them.
std::shared_ptr<Button> Toolbar::ButtonAt(int px, int py) const {
  for (const auto& b : buttons_) {
    const gfx::Rect r = ButtonRect(*b);
    if (!r.IsEmpty() && px >= r.Left && px < r.Right && py >= r.Top && py < r.Bottom) return b;
  }
  return nullptr;
}

void Toolbar::Press(Button& button) {
  // The group: the group buttons next to this one, up to a button of another style.
  const auto& all = buttons_.Items();
  // Index() counts from 1, the items from 0. For the styles group, group, separator, group,
  // pressing the first covers items 0 and 1 and leaves item 3 as it was.
  const int at = button.Index() - 1;
  int first = at, last = at;
  while (first > 0 && all[static_cast<size_t>(first - 1)]->style_ == tbrButtonGroup) --first;
  while (last + 1 < static_cast<int>(all.size()) && all[static_cast<size_t>(last + 1)]->style_ == tbrButtonGroup) ++last;
  for (int i = first; i <= last; ++i) {
    Button& b = *all[static_cast<size_t>(i)];
    const int v = &b == &button ? tbrPressed : tbrUnpressed;
    if (b.value_ != v) {
      b.value_ = v;
      Invalidate();
    }
  }
}

gfx::Point Toolbar::MenuPoint(const Button& button) const {
  const gfx::Rect r = ButtonRect(button);
  return {r.Left, r.Bottom};
}

// The caller must keep the button alive throughout, since handlers run here may remove it;
// WindowMessage does so with its shared_ptr.
void Toolbar::OpenMenu(Button& button) {
  ButtonDropDown.Raise(button);
  // The handler may have taken the button away, or show a menu of its own for a button
  // whose menu shows nothing.
  if (button.owner_ != this) return;
  // Collected after ButtonDropDown, so items its handler adds or hides are respected. The shared
  // pointers keep the items alive while the popup is open, and shown[i] stays paired with
  // lines[i].
  std::vector<std::shared_ptr<ButtonMenu>> shown;
  for (const auto& item : button.menus_)
    if (item->Visible()) shown.push_back(item);
  if (shown.empty()) return;
  // The popup menu shows menu items: the button's items stand in as items of a menu of
  // the toolbar's own for as long as it is open, named after their keys.
  Menu menu(*this, button.Key());
  menu.SetVisible(false);
  // Declared after menu, so the lines are destroyed before the menu that contains them.
  std::vector<std::unique_ptr<Menu>> lines;
  for (const auto& item : shown) {
    auto line = std::make_unique<Menu>(menu, item->Key());
    line->SetCaption(item->Text());
    line->SetEnabled(item->Enabled());
    lines.push_back(std::move(line));
  }
  const gfx::Point at = MenuPoint(button);
  Menu* chosen = PopupMenu(*this, menu, vbPopupMenuLeftAlign, static_cast<float>(at.X * kTwipsPerPixel),
                           static_cast<float>(at.Y * kTwipsPerPixel));
  // A null result matches no line. The Parent() test drops an item that was taken off this button
  // while the menu was open.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].get() == chosen && shown[i]->Parent() == &button) ButtonMenuClick.Raise(*shown[i]);
}

LResult Toolbar::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  tips_.Relay(m, wParam, lParam);
  const int px = LowWordSigned(lParam), py = HighWordSigned(lParam);
  if (m == msg::WM_MOUSEMOVE) {
    auto hot = ButtonAt(px, py);
    if (hot && (!hot->enabled_ || hot->style_ == tbrSeparator || hot->style_ == tbrPlaceholder)) hot = nullptr;
    if (hot != hot_.lock()) {
      hot_ = hot;
      Invalidate();
    }
    return Control::WindowMessage(m, wParam, lParam);
  }
  if (m == msg::WM_LBUTTONUP) {
    // A release off the pressed button clicks nothing.
    auto pressed = pressed_.lock();
    // Cleared before Control handles the release, because UserClicked acts on whatever pressed_
    // still holds.
    if (pressed && pressed != ButtonAt(px, py)) {
      pressed_.reset();
      Invalidate();
    }
  }
  if (m != msg::WM_LBUTTONDOWN && m != msg::WM_LBUTTONDBLCLK) return Control::WindowMessage(m, wParam, lParam);
  // Control goes first, so the button is looked up in the layout its handling leaves behind. A
  // double click takes the same path, so the second of two quick clicks presses again.
  const LResult r = Control::WindowMessage(m, wParam, lParam);
  auto button = ButtonAt(px, py);
  pressed_.reset();
  if (!button || !button->enabled_ || button->style_ == tbrSeparator || button->style_ == tbrPlaceholder) return r;
  const gfx::Rect arrow = DropDownRect(*button);
  // ButtonAt has already bounded the point on the other sides, so the arrow's left edge is enough.
  if (!arrow.IsEmpty() && px >= arrow.Left) {
    OpenMenu(*button);
    return r;
  }
  pressed_ = button;
  Invalidate();
  return r;
}

void Toolbar::UserClicked() {
  auto button = pressed_.lock();
  // Cleared before any event is raised, while the local shared_ptr keeps the button alive through
  // its handler.
  pressed_.reset();
  if (!button) return Click.Raise();
  Invalidate();
  // The button may have been removed or disabled between press and release.
  if (button->owner_ != this || !button->enabled_) return;
  if (button->style_ == tbrCheck) {
    // Changed before ButtonClick, so the handler reads the new value.
    button->value_ = button->value_ == tbrPressed ? tbrUnpressed : tbrPressed;
  } else if (button->style_ == tbrButtonGroup) {
    Press(*button);
  }
  ButtonClick.Raise(*button);
}

void Toolbar::DrawButton(gfx::DeviceContext& dc, const Button& b) const {
  const gfx::Rect r = ButtonRect(b);
  if (r.IsEmpty() || b.style_ == tbrPlaceholder) return;
  if (b.style_ == tbrSeparator) {
    // Centres a 2-pixel line: a separator from 23 to 31 draws it from 26 to 28.
    const int x = (r.Left + r.Right) / 2 - 1;
    flat::Edge(dc, {x, r.Top, x + 2, r.Bottom}, gfx::EDGE_ETCHED, gfx::BF_LEFT);
    return;
  }
  const bool enabled = b.enabled_ && IsEnabledInTree();
  const bool down = b.value_ == tbrPressed || (pressed_.lock().get() == &b);
  const bool hot = enabled && hot_.lock().get() == &b;
  const gfx::Rect face = b.style_ == tbrDropdown ? gfx::Rect{r.Left, r.Top, r.Right - kArrow, r.Bottom} : r;
  // The lighter fill marks a latched button only while no button is held down.
  if (b.value_ == tbrPressed && !pressed_.lock()) flat::Fill(dc, face, gfx::vb3DLight);
  auto edge = [&](const gfx::Rect& part) {
    if (down) flat::Edge(dc, part, style_ == tbrFlat ? gfx::BDR_SUNKENOUTER : gfx::EDGE_SUNKEN, gfx::BF_RECT);
    else if (style_ == tbrStandard) flat::Edge(dc, part, gfx::EDGE_RAISED, gfx::BF_RECT | gfx::BF_SOFT);
    else if (hot) flat::Edge(dc, part, gfx::BDR_RAISEDINNER, gfx::BF_RECT);
  };
  edge(face);
  if (b.style_ == tbrDropdown) {
    const gfx::Rect arrow{r.Right - kArrow, r.Top, r.Right, r.Bottom};
    if (style_ == tbrStandard || hot) flat::Edge(dc, arrow, style_ == tbrFlat ? gfx::BDR_RAISEDINNER : gfx::EDGE_RAISED,
                                                 gfx::BF_RECT | gfx::BF_SOFT);
    flat::Arrow(dc, arrow, 0, enabled ? gfx::vbButtonText : gfx::vbGrayText);
  }
  const int shift = down ? 1 : 0;
  int textTop = face.Top + 3;
  if (images_ && images_->ImageWidth() > 0) {
    const int x = face.Left + (face.Width() - images_->ImageWidth()) / 2 + shift;
    const int y = face.Top + 3 + shift;
    if (!enabled) {
      // An image from the disabled list is drawn as it is; when that list is absent or lacks it,
      // the normal image is greyed.
      if (const ListImage* img = ImageOf(disabledImages_, b.image_)) img->Draw(dc, x, y);
      else if (const ListImage* normal = ImageOf(images_, b.image_)) normal->DrawDisabled(dc, x, y);
    } else if (const ListImage* img = ImageOf(hot && hotImages_ ? hotImages_ : images_, b.image_)) {
      img->Draw(dc, x, y);
    }
    // y already includes shift, and the text rectangle adds it again, so it is taken out here.
    // With the face at 2 and a 16-pixel image, textTop is 22 whether the button is up or down.
    textTop = y + images_->ImageHeight() + 1 - shift;
  }
  if (!b.caption_.empty()) {
    const gfx::Rect text{face.Left + kCaptionInset + shift, textTop + shift, face.Right - kCaptionInset + shift,
                         face.Bottom - 2 + shift};
    const int centre = images_ ? gfx::DT_TOP : gfx::DT_VCENTER;
    flat::Text(dc, b.caption_, text, gfx::DT_CENTER | gfx::DT_SINGLELINE | centre, Font(),
               flat::CaptionColor(enabled, gfx::vbButtonText), true);
  }
}

void Toolbar::Draw(const PaintContext& pc) {
  flat::Fill(pc.dc, {0, 0, PixelWidth(), PixelHeight()}, BackColor());
  // Hidden buttons need no test here, as DrawButton stops at their empty rectangle.
  for (const auto& b : buttons_) DrawButton(pc.dc, *b);
}

}  // namespace qor::forms
