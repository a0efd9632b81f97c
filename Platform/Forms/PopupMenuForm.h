#pragma once
// The drawn popup menu of the interactive mode: a borderless form at a point of the owner,
// one line per visible item of the menu (MenuPane), kept on the screen: one that would pass
// the screen's right or bottom edge opens to the left of or above the point instead. The
// person's input reaches it through the routing: the form holds the mouse capture while it
// is open, so a press outside every open level closes it without a choice; a release on a
// choosable item chooses it; the pointer and the Up and Down keys move the highlight over
// the choosable items, Enter chooses the highlighted one and Escape closes it.
//
// An item holding visible items opens its sub-menu, as the platform's menus do: the pointer
// resting on it, a click on it (which chooses nothing), Right or Enter while it is
// highlighted (the sub-menu's first choosable item highlighted then). The sub-menu is a
// window of its own (PopupSubMenu) to the right of its item, on the item's left when it
// would pass the screen's right edge, moved up to stay above the bottom edge. The pointer on
// another item of a level closes the levels opened below it; Left and Escape close the
// innermost sub-menu alone. Choosing an item of a sub-menu chooses it for the whole popup
// (Menu::Choose raises Click of the sub-menus on the way). PopupMenu shows one modally
// (Menu.h); the headless driver answers otherwise.

#include <memory>
#include <vector>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/MenuPane.h"

namespace qor::forms {

class Menu;
class PopupSubMenu;

class PopupMenuForm : public Form {
 public:
  // The menu's items at pixel (px, py) of owner's inner area; boldItem is drawn in bold.
  PopupMenuForm(Control& owner, Menu& menu, int px, int py, const Menu* boldItem = nullptr);
  ~PopupMenuForm() override;

  // The item chosen; nullptr while none is (and after a dismissal).
  Menu* Chosen() const { return chosen_; }
  // The sub-menus open now (0: the popup's own items alone); level 0 is the popup itself,
  // level n the nth sub-menu opened from it.
  int OpenSubMenus() const { return static_cast<int>(subs_.size()); }
  // A level's window (this form for level 0); a level past the open ones raises 9.
  Control& Level(int level);
  // The items a level shows, in order, and its highlighted one (-1 none).
  const std::vector<Menu*>& Items(int level = 0) const { return Pane(level).Items(); }
  int Highlighted(int level = 0) const { return Pane(level).Highlighted(); }
  // An item's line in its level's window pixels.
  gfx::Rect ItemRect(int item, int level = 0) const { return Pane(level).ItemRect(item); }

  void Draw(const PaintContext& pc) override;

  static constexpr int kItemHeight = MenuPane::kItemHeight;
  static constexpr int kSeparatorHeight = MenuPane::kSeparatorHeight;

 private:
  const MenuPane& Pane(int level) const;
  MenuPane& Pane(int level);
  // A level's outer rectangle in screen pixels.
  gfx::Rect Place(int level) const;
  // The level and its item at a point of the form's scale (-1 and -1: off every level).
  std::pair<int, int> Hit(float x, float y) const;
  void Highlight(int level, int item);
  // Opens the sub-menu of level's item (closing the deeper levels of other items).
  void OpenSubMenu(int level, int item, bool highlightFirst);
  // Closes every level from level on (level >= 1).
  void CloseFrom(int level);
  void Pressed(float x, float y);
  void PointerMoved(float x, float y);
  void Released(float x, float y);
  void Key(int& key);
  void Finish(Menu* chosen);

  Menu& menu_;
  const Menu* bold_;
  MenuPane pane_;
  std::vector<std::unique_ptr<PopupSubMenu>> subs_;
  Menu* chosen_ = nullptr;
};

}  // namespace qor::forms
