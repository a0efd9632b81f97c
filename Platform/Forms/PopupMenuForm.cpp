#include "Platform/Forms/PopupMenuForm.h"

#include <algorithm>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/PaintContext.h"
#include "Platform/Forms/PopupSubMenu.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

namespace {

// Where a window of size (w, h) wanted at `at` stands on a screen of `room` pixels: flipped
// to end at `flip` when it would pass the far edge, and never off the near one.
int OnScreen(int at, int size, int room, int flip) {
  if (at + size > room) at = flip - size;
  return std::max(0, std::min(at, room - size));
}

int ScreenPixelsWide() { return Screen::Width() / Screen::TwipsPerPixelX(); }
int ScreenPixelsHigh() { return Screen::Height() / Screen::TwipsPerPixelY(); }

}  // namespace

PopupMenuForm::PopupMenuForm(Control& owner, Menu& menu, int px, int py, const Menu* boldItem)
    : Form("PopupMenuForm"), menu_(menu), bold_(boldItem), pane_(menu, &menu, Font()) {
  SetBorderStyle(vbBSNone);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  // On the screen, at the point of the owner's inner area (which may be the screen's
  // corner: it is kept there).
  SetStartUpPosition(vbStartUpManual);
  const Control& top = owner.TopLevel();
  float left = top.Left() + static_cast<float>((InputRouter::OriginX(owner) + px) * kTwipsPerPixel);
  float topY = top.Top() + static_cast<float>((InputRouter::OriginY(owner) + py) * kTwipsPerPixel);
  const int w = pane_.Width(), h = pane_.Height();
  const int x = static_cast<int>(left) / kTwipsPerPixel, y = static_cast<int>(topY) / kTwipsPerPixel;
  if (const int at = OnScreen(x, w, ScreenPixelsWide(), x); at != x) left = static_cast<float>(at * kTwipsPerPixel);
  if (const int at = OnScreen(y, h, ScreenPixelsHigh(), y); at != y) topY = static_cast<float>(at * kTwipsPerPixel);
  Move(left, topY, static_cast<float>(w * kTwipsPerPixel), static_cast<float>(h * kTwipsPerPixel));

  // The form keeps the mouse while it is open: a press anywhere comes here, on a sub-menu
  // too (in this form's scale, wherever the point is).
  Activate.Connect([this] { InputRouter::SetCapture(*this); });
  MouseDown.Connect([this](int, int, float mx, float my) { Pressed(mx, my); });
  MouseMove.Connect([this](int, int, float mx, float my) { PointerMoved(mx, my); });
  MouseUp.Connect([this](int, int, float mx, float my) { Released(mx, my); });
  KeyDown.Connect([this](int& key, int) { Key(key); });
}

PopupMenuForm::~PopupMenuForm() {
  subs_.clear();
  if (InputRouter::Capture() == this) InputRouter::ReleaseCapture();
}

Control& PopupMenuForm::Level(int level) {
  if (level < 0 || level > OpenSubMenus()) Raise(err::SubscriptOutOfRange, "PopupMenuForm.Level");
  if (level == 0) return *this;
  return *subs_[static_cast<size_t>(level - 1)];
}

const MenuPane& PopupMenuForm::Pane(int level) const {
  if (level < 0 || level > OpenSubMenus()) Raise(err::SubscriptOutOfRange, "PopupMenuForm.Level");
  return level == 0 ? pane_ : subs_[static_cast<size_t>(level - 1)]->Pane();
}

MenuPane& PopupMenuForm::Pane(int level) {
  return const_cast<MenuPane&>(static_cast<const PopupMenuForm&>(*this).Pane(level));
}

gfx::Rect PopupMenuForm::Place(int level) const {
  const Control& c = level == 0 ? static_cast<const Control&>(*this) : *subs_[static_cast<size_t>(level - 1)];
  const int x = static_cast<int>(c.Left()) / kTwipsPerPixel, y = static_cast<int>(c.Top()) / kTwipsPerPixel;
  return {x, y, x + c.PixelWidth(), y + c.PixelHeight()};
}

std::pair<int, int> PopupMenuForm::Hit(float x, float y) const {
  const gfx::Rect own = Place(0);
  const int sx = own.Left + PixelsFromScaleX(x), sy = own.Top + PixelsFromScaleY(y);
  // The innermost level is in front.
  for (int level = OpenSubMenus(); level >= 0; --level) {
    const gfx::Rect at = Place(level);
    if (at.Contains(sx, sy)) return {level, Pane(level).ItemAt(sx - at.Left, sy - at.Top)};
  }
  return {-1, -1};
}

void PopupMenuForm::Highlight(int level, int item) {
  if (Pane(level).SetHighlighted(item)) Level(level).Invalidate();
}

void PopupMenuForm::OpenSubMenu(int level, int item, bool highlightFirst) {
  MenuPane& pane = Pane(level);
  Menu* owner = pane.Items()[static_cast<size_t>(item)];
  if (OpenSubMenus() > level && &subs_[static_cast<size_t>(level)]->Pane().Owner() == owner) return;
  CloseFrom(level + 1);
  Highlight(level, item);
  const gfx::Rect at = Place(level);
  const int top = at.Top + pane.ItemRect(item).Top - 1;  // its first item beside the entry
  auto sub = std::make_unique<PopupSubMenu>(*owner, &menu_, Font(), bold_, 0, 0);
  const int w = sub->Pane().Width(), h = sub->Pane().Height();
  const int x = OnScreen(at.Right, w, ScreenPixelsWide(), at.Left);
  const int y = OnScreen(top, h, ScreenPixelsHigh(), ScreenPixelsHigh());
  sub->Move(static_cast<double>(x * kTwipsPerPixel), static_cast<double>(y * kTwipsPerPixel));
  if (highlightFirst) sub->Pane().Step(1);
  subs_.push_back(std::move(sub));
}

void PopupMenuForm::CloseFrom(int level) {
  while (OpenSubMenus() >= level && OpenSubMenus() > 0) subs_.pop_back();
}

void PopupMenuForm::Pressed(float x, float y) {
  if (Hit(x, y).first < 0) Finish(nullptr);
}

void PopupMenuForm::PointerMoved(float x, float y) {
  const auto [level, item] = Hit(x, y);
  if (level < 0 || item < 0) {
    Highlight(level < 0 ? OpenSubMenus() : level, -1);
    return;
  }
  if (!Pane(level).Choosable(item)) return;
  if (Pane(level).OpensSubMenu(item)) return OpenSubMenu(level, item, false);
  CloseFrom(level + 1);
  Highlight(level, item);
}

void PopupMenuForm::Released(float x, float y) {
  const auto [level, item] = Hit(x, y);
  if (level < 0 || item < 0 || !Pane(level).Choosable(item)) return;
  // An item with a sub-menu opens it; only an item without one is chosen.
  if (Pane(level).OpensSubMenu(item)) return OpenSubMenu(level, item, false);
  Finish(Pane(level).Items()[static_cast<size_t>(item)]);
}

void PopupMenuForm::Key(int& key) {
  const int level = OpenSubMenus();
  MenuPane& pane = Pane(level);
  const int at = pane.Highlighted();
  const bool opens = at >= 0 && pane.Choosable(at) && pane.OpensSubMenu(at);
  if (key == vbKeyUp || key == vbKeyDown) {
    if (pane.Step(key == vbKeyUp ? -1 : 1)) Level(level).Invalidate();
  } else if ((key == vbKeyRight || key == vbKeyReturn) && opens) {
    OpenSubMenu(level, at, true);
  } else if (key == vbKeyReturn && at >= 0) {
    Finish(pane.Items()[static_cast<size_t>(at)]);
  } else if ((key == vbKeyLeft || key == vbKeyEscape) && level > 0) {
    CloseFrom(level);
  } else if (key == vbKeyEscape) {
    Finish(nullptr);
  } else {
    return;
  }
  key = 0;
}

void PopupMenuForm::Finish(Menu* chosen) {
  chosen_ = chosen;
  CloseFrom(1);
  if (InputRouter::Capture() == this) InputRouter::ReleaseCapture();
  Hide();
}

void PopupMenuForm::Draw(const PaintContext& pc) { pane_.Draw(pc.dc, bold_); }

}  // namespace qor::forms
