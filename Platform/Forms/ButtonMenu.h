#pragma once
// An item of a drop-down toolbar button's menu (Button.ButtonMenus) and the collection.

#include <string>

#include "Platform/Forms/KeyedItems.h"
#include "Platform/Runtime/Variant.h"

namespace qor::forms {

class Button;

class ButtonMenu : public KeyedItem {
 public:
  explicit ButtonMenu(Button* parent) : parent_(parent) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string v) { text_ = std::move(v); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  // Any value, an object too (the platform's Variant).
  const Variant& Tag() const { return tag_; }
  void SetTag(Variant v) { tag_ = std::move(v); }
  // The button whose menu holds the item; nullptr once removed.
  Button* Parent() const { return parent_; }

 private:
  friend class ButtonMenus;
  Button* parent_;
  std::string text_;
  bool enabled_ = true;
  bool visible_ = true;
  Variant tag_;
};

class ButtonMenus : public KeyedItems<ButtonMenu> {
 public:
  explicit ButtonMenus(Button& parent) : parent_(parent) {}
  // Adds an item at index (0: the end) with key and text.
  Ptr Add(int index = 0, const std::string& key = "", const std::string& text = "") {
    auto item = std::make_shared<ButtonMenu>(&parent_);
    item->text_ = text;
    return Insert(index, key, item);
  }

 protected:
  void Removed(ButtonMenu& item) override { item.parent_ = nullptr; }

 private:
  Button& parent_;
};

}  // namespace qor::forms
