#pragma once
// A toolbar button (Toolbar.Buttons) and the collection of them: a style (plain, check,
// one of a group, separator, placeholder, drop-down with a menu), an image, a pressed
// state, enabled and visible flags and a tool tip. Changing what a button shows marks
// the toolbar.

#include <string>

#include "Platform/Forms/ButtonMenu.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/KeyedItems.h"
#include "Platform/Runtime/Variant.h"

namespace qor::forms {

class Toolbar;

class Button : public KeyedItem {
 public:
  explicit Button(Toolbar* owner) : owner_(owner) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v);
  // tbrDefault .. tbrDropdown (others raise 380).
  int Style() const { return style_; }
  void SetStyle(int v);
  // The image by position or key in the toolbar's image lists (0: none).
  const ItemRef& Image() const { return image_; }
  void SetImage(ItemRef v);
  // tbrUnpressed or tbrPressed (others raise 380). Pressing one button of a group from
  // code releases the others of its group; no ButtonClick is raised.
  int Value() const { return value_; }
  void SetValue(int v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(std::string v) { toolTip_ = std::move(v); }
  // Any value, an object too (the platform's Variant).
  const Variant& Tag() const { return tag_; }
  void SetTag(Variant v) { tag_ = std::move(v); }
  // A placeholder's width in twips (other styles take their width from the toolbar).
  double Width() const;
  void SetWidth(double twips);
  // The button's place in the toolbar, in twips from the toolbar's corner (0 when hidden).
  double Left() const;
  double Top() const;
  double Height() const;
  forms::ButtonMenus& ButtonMenus() { return menus_; }
  const forms::ButtonMenus& ButtonMenus() const { return menus_; }
  Toolbar* Owner() const { return owner_; }

 private:
  friend class Toolbar;
  friend class Buttons;
  void Changed();

  Toolbar* owner_;
  std::string caption_;
  int style_ = tbrDefault;
  ItemRef image_ = 0;
  int value_ = tbrUnpressed;
  bool enabled_ = true;
  bool visible_ = true;
  std::string toolTip_;
  Variant tag_;
  int placeholderWidth_ = 0;  // pixels
  forms::ButtonMenus menus_{*this};
};

class Buttons : public KeyedItems<Button> {
 public:
  explicit Buttons(Toolbar& owner) : owner_(owner) {}
  // Adds a button at index (0: the end) with key, caption, style and image.
  Ptr Add(int index = 0, const std::string& key = "", const std::string& caption = "", int style = tbrDefault,
          ItemRef image = 0);

 protected:
  void Removed(Button& button) override;

 private:
  Toolbar& owner_;
};

}  // namespace qor::forms
