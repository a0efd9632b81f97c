#pragma once
// A menu item: a caption ("-" is a separator) with Checked, Enabled, Visible and Tag,
// and Click. Items inside an item form its sub-menu:
//
//   Menu mnuFile{*this, "mnuFile"};          // on the form's menu bar
//   Menu mnuOpen{mnuFile, "mnuOpen"};        // an item of mnuFile
//
// Item arrays are ControlArray<Menu>. A person's choice of an item (Choose, or through
// PopupMenu) raises Click of every sub-menu opened on the way, then of the item.
//
// PopupMenu shows a menu's items at a point of a form or control as a modal menu: the
// menu's own Click runs first (so its handler can set the items up), then the person
// chooses; the chosen item's Click handler runs before PopupMenu returns. In the driver's
// interactive mode the person chooses on a drawn menu (PopupMenuForm) through the routed
// input (sub-menus open on it as on the platform's menus); headless, the choice comes from
// PopupMenuDriver; a popup with no answer for it raises the modal
// driver's error naming the menu. A PopupMenu called while one is open does nothing.

#include <optional>
#include <string>
#include <vector>

#include "Platform/Forms/Control.h"

namespace qor::forms {

class Menu : public Control {
 public:
  Menu(Control& container, std::string name);

  std::string TypeName() const override { return "Menu"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  bool Checked() const { return checked_; }
  void SetChecked(bool on) { checked_ = on; }
  // True for a separator item (caption "-").
  bool IsSeparator() const { return caption_ == "-"; }
  // A loaded element of an item array shows as its template does (Visible is copied).
  static constexpr bool kLoadCopiesVisible = true;

  // The items of this menu's sub-menu, in order; an item array's elements stand
  // together in index order, a loaded one right after the next lower index.
  std::vector<Menu*> Items() const;
  // The menu holding this item; nullptr for a menu-bar title.
  Menu* ParentMenu() const;
  // The caption without access-key marks ("&Open" gives "Open", "&&" gives "&").
  std::string PlainCaption() const;

  // A person chooses this item: Click of each enclosing menu, outermost first (those
  // below stopAt only), then this item's Click. False, with no event, when the item or
  // an enclosing menu is hidden or disabled, or the item is a separator.
  bool Choose(const Menu* stopAt = nullptr);
  // True when a person could choose the item now (see Choose).
  bool Choosable(const Menu* stopAt = nullptr) const;

  void CopyPropertiesFrom(const Menu& other);

  void Draw(const PaintContext&) override {}
  bool Windowless() const override { return true; }
  bool CanReceiveFocus() const override { return false; }
  bool TakesMouse() const override { return false; }
  bool HasTabIndex() const override { return false; }
  bool DrawsNothing() const override { return true; }

 private:
  std::string caption_;
  bool checked_ = false;
};

// Shows menu's items as a popup at (x, y) of owner in its scale (where the pointer is
// when either is omitted, as InputRouter last saw it; the owner's middle before any mouse
// input); flags are the vbPopupMenu* values; boldItem is shown in bold. Answers
// the item chosen (nullptr when the person dismissed the menu or a popup was open).
// A menu with no items raises 5; no answer for it raises kErrNoModalDriver.
Menu* PopupMenu(Control& owner, Menu& menu, int flags = 0, std::optional<float> x = std::nullopt,
                std::optional<float> y = std::nullopt, Menu* boldItem = nullptr);

}  // namespace qor::forms
