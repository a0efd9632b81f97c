#include "Platform/Forms/MenuPane.h"

#include <algorithm>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"

namespace qor::forms {

namespace {

const gfx::Color kBack = gfx::RGB(250, 250, 250);
const gfx::Color kHighlight = gfx::RGB(204, 224, 255);
const gfx::Color kText = gfx::RGB(0, 0, 0);
const gfx::Color kGreyText = gfx::RGB(160, 160, 160);
const gfx::Color kRule = gfx::RGB(208, 208, 208);
constexpr int kCheckWidth = 22;   // the tick's column left of the captions
constexpr int kRightMargin = 16;  // room for a sub-menu's arrow too
constexpr int kMinWidth = 80;

}  // namespace

MenuPane::MenuPane(const Menu& menu, const Menu* stopAt, const gfx::Font& font)
    : menu_(&menu), stopAt_(stopAt), font_(font), width_(kMinWidth) {
  int y = 1;
  for (Menu* item : menu.Items()) {
    if (!item->Visible()) continue;
    items_.push_back(item);
    tops_.push_back(y);
    y += item->IsSeparator() ? kSeparatorHeight : kItemHeight;
    width_ = std::max(width_, kCheckWidth + font_.TextWidth(item->PlainCaption()) + kRightMargin);
  }
  tops_.push_back(y);
}

gfx::Rect MenuPane::ItemRect(int item) const { return {1, tops_[item], width_ - 1, tops_[item + 1]}; }

int MenuPane::ItemAt(int px, int py) const {
  if (px < 1 || px >= width_ - 1) return -1;
  for (size_t i = 0; i < items_.size(); ++i)
    if (py >= tops_[i] && py < tops_[i + 1]) return static_cast<int>(i);
  return -1;
}

bool MenuPane::Choosable(int item) const { return items_[item]->Choosable(stopAt_); }

bool MenuPane::OpensSubMenu(int item) const {
  const auto inner = items_[item]->Items();
  return std::any_of(inner.begin(), inner.end(), [](const Menu* m) { return m->Visible(); });
}

bool MenuPane::SetHighlighted(int item) {
  if (item == highlight_) return false;
  highlight_ = item;
  return true;
}

bool MenuPane::Step(int direction) {
  const int n = static_cast<int>(items_.size());
  for (int k = 1; k <= n; ++k) {
    const int at = ((highlight_ < 0 ? (direction > 0 ? -1 : n) : highlight_) + direction * k + 2 * n) % n;
    if (Choosable(at)) return SetHighlighted(at);
  }
  return false;
}

void MenuPane::Draw(gfx::DeviceContext& dc, const Menu* boldItem) const {
  const int w = width_, h = Height();
  flat::Fill(dc, {0, 0, w, h}, kBack);
  flat::Frame(dc, {0, 0, w, h}, flat::kFrame);
  for (size_t i = 0; i < items_.size(); ++i) {
    const Menu& item = *items_[i];
    const gfx::Rect r = ItemRect(static_cast<int>(i));
    if (item.IsSeparator()) {
      const int y = (r.Top + r.Bottom) / 2;
      flat::Fill(dc, {r.Left + 2, y, r.Right - 2, y + 1}, kRule);
      continue;
    }
    const bool enabled = item.Choosable(stopAt_);
    if (static_cast<int>(i) == highlight_) flat::Fill(dc, r, kHighlight);
    const gfx::Color fore = enabled ? kText : kGreyText;
    if (item.Checked()) {
      // A tick: two strokes in the check column.
      const int cx = r.Left + 6, cy = (r.Top + r.Bottom) / 2;
      for (int d = 0; d < 3; ++d) flat::Fill(dc, {cx + d, cy + d - 1, cx + d + 1, cy + d + 1}, fore);
      for (int d = 0; d < 6; ++d) flat::Fill(dc, {cx + 3 + d, cy + 1 - d, cx + 4 + d, cy + 3 - d}, fore);
    }
    gfx::Font font = font_;
    if (&item == boldItem) font.SetBold(true);
    flat::Text(dc, item.PlainCaption(), {r.Left + kCheckWidth, r.Top, r.Right - 4, r.Bottom},
               gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE, font, fore, true);
    if (OpensSubMenu(static_cast<int>(i))) flat::Arrow(dc, {r.Right - 14, r.Top, r.Right - 4, r.Bottom}, 3, fore);
  }
}

}  // namespace qor::forms
