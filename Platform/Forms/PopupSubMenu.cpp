#include "Platform/Forms/PopupSubMenu.h"

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PaintContext.h"

namespace qor::forms {

PopupSubMenu::PopupSubMenu(const Menu& menu, const Menu* stopAt, const gfx::Font& font, const Menu* boldItem,
                           int x, int y)
    : Control(nullptr, "PopupSubMenu", "#32768"), pane_(menu, stopAt, font), bold_(boldItem) {
  Font() = font;
  Move(static_cast<double>(x * kTwipsPerPixel), static_cast<double>(y * kTwipsPerPixel),
       static_cast<double>(pane_.Width() * kTwipsPerPixel), static_cast<double>(pane_.Height() * kTwipsPerPixel));
  SetVisible(true);
}

PopupSubMenu::~PopupSubMenu() { SetVisible(false); }

void PopupSubMenu::Draw(const PaintContext& pc) { pane_.Draw(pc.dc, bold_); }

}  // namespace qor::forms
