#pragma once
// The window of an open sub-menu of a drawn popup menu: a borderless top-level window of
// the screen that draws one level (MenuPane). It takes no input of its own: the popup
// menu (PopupMenuForm) holds the mouse capture and the keys while it is open and works
// every level it opened.

#include "Platform/Forms/Control.h"
#include "Platform/Forms/MenuPane.h"

namespace qor::forms {

class Menu;

class PopupSubMenu : public Control {
 public:
  // The items of menu, shown at once with their top-left at screen pixel (x, y).
  PopupSubMenu(const Menu& menu, const Menu* stopAt, const gfx::Font& font, const Menu* boldItem, int x, int y);
  ~PopupSubMenu() override;

  std::string TypeName() const override { return "PopupSubMenu"; }
  MenuPane& Pane() { return pane_; }
  const MenuPane& Pane() const { return pane_; }

  void Draw(const PaintContext& pc) override;
  bool CanReceiveFocus() const override { return false; }
  bool HasTabIndex() const override { return false; }

 private:
  MenuPane pane_;
  const Menu* bold_;
};

}  // namespace qor::forms
