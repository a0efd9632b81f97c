#pragma once
// A sub-item of a list item (ListItem.ListSubItems): the text of one report-view column
// with its own colour, boldness, tag and tool tip, and the collection of them.

#include <optional>
#include <string>

#include "Platform/Forms/KeyedItems.h"
#include "Platform/Runtime/Variant.h"
#include "Platform/Gfx/Color.h"

namespace qor::forms {

class ListItem;

class ListSubItem : public KeyedItem {
 public:
  explicit ListSubItem(ListItem* owner) : owner_(owner) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string v);
  // The text colour; the list view's ForeColor until set (not the item's).
  gfx::Color ForeColor() const;
  void SetForeColor(gfx::Color c);
  bool Bold() const { return bold_; }
  void SetBold(bool v);
  // Any value, an object too (the platform's Variant).
  const Variant& Tag() const;
  void SetTag(Variant v) { Extras().tag = std::move(v); }
  const std::string& ToolTipText() const;
  void SetToolTipText(std::string v) { Extras().toolTip = std::move(v); }

 private:
  friend class ListSubItems;
  void Changed();
  ListItem* owner_;
  std::string text_;
  std::optional<gfx::Color> foreColor_;
  bool bold_ = false;
  // Few sub-items have a tag or a tool tip: those are kept aside, so a list's many sub-items
  // stay small.
  struct Extra {
    Variant tag;
    std::string toolTip;
  };
  Extra& Extras();
  std::unique_ptr<Extra> extra_;
};

class ListSubItems : public KeyedItems<ListSubItem> {
 public:
  explicit ListSubItems(ListItem& owner) : owner_(owner) {}
  // Adds a sub-item at index (0: the end) with key, text and tool tip.
  Ptr Add(int index = 0, const std::string& key = "", const std::string& text = "",
          const std::string& toolTipText = "");

 private:
  friend class ListItem;
  // A new sub-item of the item.
  Ptr Make();
  // Adds a sub-item with text at the end, as Add(0, "", text) does, the list not told.
  void Append(const std::string& text);
  ListItem& owner_;
};

}  // namespace qor::forms
