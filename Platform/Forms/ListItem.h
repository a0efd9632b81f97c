#pragma once
// An item (row) of a list view (ListView.ListItems): text, icons, boldness, colour,
// check box, selection, tag and the sub-items shown in the report view's other columns.
// Setting Selected or Checked from code raises no event (the platform reports only a
// person's clicks); with single selection, selecting an item deselects the others.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Forms/KeyedItems.h"
#include "Platform/Runtime/ObjectBatch.h"
#include "Platform/Runtime/Variant.h"
#include "Platform/Forms/ListSubItem.h"
#include "Platform/Gfx/Color.h"

namespace qor::forms {

class ListView;

class ListItem : public KeyedItem {
 public:
  explicit ListItem(ListView* owner) : owner_(owner) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string v);
  // The key; another item's key raises 35602.
  void SetKey(const std::string& key);
  // Any value, an object too (the platform's Variant).
  const Variant& Tag() const { return tag_; }
  void SetTag(Variant v) { tag_ = std::move(v); }
  const std::string& ToolTipText() const;
  void SetToolTipText(std::string v) { Extras().toolTip = std::move(v); }
  // The images by position or key in the list view's SmallIcons / Icons (0: none).
  const ItemRef& SmallIcon() const;
  void SetSmallIcon(ItemRef v);
  const ItemRef& Icon() const;
  void SetIcon(ItemRef v);
  bool Bold() const { return bold_; }
  void SetBold(bool v);
  // The text colour of the first column; the list view's ForeColor until set.
  gfx::Color ForeColor() const;
  void SetForeColor(gfx::Color c);
  bool Ghosted() const { return ghosted_; }
  void SetGhosted(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  bool Selected() const { return selected_; }
  void SetSelected(bool v);

  // The text of sub-item i (1 .. ColumnHeaders.Count - 1; outside raises 380); "" for
  // one never set. Setting one creates the sub-items before it, empty.
  std::string SubItems(int i) const;
  void SetSubItems(int i, const std::string& text);
  // Sets sub-items 1, 2, ... to texts, as SetSubItems does each in turn, the list told once; a
  // text past the last column raises 380 before any is set.
  void SetSubItemTexts(std::initializer_list<std::string_view> texts);
  // Sets the text colour of every sub-item the item has, as setting each one's ForeColor does.
  void SetSubItemsForeColor(gfx::Color c);
  forms::ListSubItems& ListSubItems() { return subItems_; }
  const forms::ListSubItems& ListSubItems() const { return subItems_; }

  // Scrolls the list view so the item is shown.
  void EnsureVisible();
  // The list view holding the item; nullptr once removed.
  ListView* Owner() const { return owner_; }

 private:
  friend class ListView;
  friend class ListViewItems;
  friend class ListSubItem;
  friend class ListSubItems;
  void Changed();
  // The sub-items' texts moved or went without the list being told (the order a sort left is
  // no longer known).
  void TextsMoved();
  void CheckSubItem(int i) const;

  ListView* owner_;
  std::string text_;
  Variant tag_;
  bool bold_ = false;
  std::optional<gfx::Color> foreColor_;
  bool ghosted_ = false;
  bool checked_ = false;
  bool selected_ = false;
  forms::ListSubItems subItems_{*this};
  // Few items have a tool tip or images: those are kept aside, so a list's many items stay
  // small.
  struct Extra {
    std::string toolTip;
    ItemRef smallIcon = 0;
    ItemRef icon = 0;
  };
  Extra& Extras();
  std::unique_ptr<Extra> extra_;
};

// ListView.ListItems.
class ListViewItems : public KeyedItems<ListItem> {
 public:
  explicit ListViewItems(ListView& owner) : owner_(owner) {}
  // Adds an item at index (0: the end) with key, text and icons. While the list view is
  // Sorted the item goes where the sort puts it (after the items equal to it) and index
  // only is checked.
  Ptr Add(int index = 0, const std::string& key = "", const std::string& text = "", ItemRef icon = 0,
          ItemRef smallIcon = 0);
  // Removes every item.
  void Clear();
  // Changes an item's key, as the collections' Rekey does.
  void Rekey(ListItem& item, const std::string& key);

 protected:
  void Removed(ListItem& item) override;

 private:
  friend class ListView;
  friend class ListSubItems;
  ListView& owner_;
  // The items and their sub-items are made in groups that share one allocation: a list of
  // many rows costs a few allocations, and the rows made together lie together. A group
  // goes with the last of its items a caller or the list keeps; the cells of its items' sub-items
  // lie in the room it carries.
  ObjectBatch<ListItem, 128, CellStore> made_;
  ObjectBatch<ListSubItem, 256> subItems_;
};

}  // namespace qor::forms
