#pragma once
// One level of a drawn popup menu: the visible items of a menu laid out one line each
// (separators as a thin line), the highlighted item, and how the level is drawn (checked
// items with a tick, disabled items greyed, an item with a sub-menu with an arrow at its
// right). PopupMenuForm keeps one per open level; the level's window only draws it.

#include <vector>

#include "Platform/Gfx/Font.h"
#include "Platform/Gfx/Geometry.h"

namespace qor::gfx {
class DeviceContext;
}  // namespace qor::gfx

namespace qor::forms {

class Menu;

class MenuPane {
 public:
  // The visible items of menu; choosability is judged below stopAt (the popup menu).
  MenuPane(const Menu& menu, const Menu* stopAt, const gfx::Font& font);

  // The menu whose items these are.
  const Menu& Owner() const { return *menu_; }
  const std::vector<Menu*>& Items() const { return items_; }
  // The size the level needs, in pixels (frame included).
  int Width() const { return width_; }
  int Height() const { return tops_.back() + 1; }
  // An item's line in the level's pixels.
  gfx::Rect ItemRect(int item) const;
  // The item at a point of the level's pixels; -1 for none (the frame, outside).
  int ItemAt(int px, int py) const;
  // Whether a person could choose (or open) the item now.
  bool Choosable(int item) const;
  // Whether the item opens a sub-menu: it holds a visible item.
  bool OpensSubMenu(int item) const;

  int Highlighted() const { return highlight_; }
  // Answers whether the highlight moved.
  bool SetHighlighted(int item);
  // Moves the highlight to the next choosable item up (-1) or down (+1), wrapping.
  bool Step(int direction);

  // Draws the level at (0, 0) of dc; boldItem is drawn in bold.
  void Draw(gfx::DeviceContext& dc, const Menu* boldItem) const;

  static constexpr int kItemHeight = 20;
  static constexpr int kSeparatorHeight = 7;

 private:
  const Menu* menu_;
  const Menu* stopAt_;
  gfx::Font font_;
  std::vector<Menu*> items_;
  std::vector<int> tops_;  // each item's top in pixels; tops_.back() is the bottom
  int width_ = 0;
  int highlight_ = -1;
};

}  // namespace qor::forms
