#pragma once
// A sub-item of a list item (ListItem.ListSubItems): the text of one report-view column
// with its own colour, boldness, tag and tool tip, and the collection of them.

#include <memory>
#include <optional>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Forms/KeyedItems.h"
#include "Platform/Runtime/Variant.h"
#include "Platform/Gfx/Color.h"

namespace qor::forms {

class ListItem;
class CellStore;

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

// The sub-items set through ListItem.SubItems are kept as plain cells in the item, a text, a
// colour and a weight each, until a caller asks for the sub-items themselves (Item, the walk,
// Items, Add, Remove): then each cell becomes a sub-item, in its place, and stays one. A list of
// many rows so costs no object and no shared count per sub-item; what a caller sees is the same.
// The cells and their texts lie in the room the item's group of items shares (CellStore), so
// they cost no allocation of their own either.
class ListSubItems : public KeyedItems<ListSubItem> {
 public:
  explicit ListSubItems(ListItem& owner);
  ~ListSubItems() override;
  // Adds a sub-item at index (0: the end) with key, text and tool tip.
  Ptr Add(int index = 0, const std::string& key = "", const std::string& text = "",
          const std::string& toolTipText = "");

  int Count() const { return handles_ ? KeyedItems::Count() : static_cast<int>(count_); }
  Ptr Item(const ItemRef& which) const { return Handles().Item(which); }
  Ptr operator()(const ItemRef& which) const { return Item(which); }
  bool Exists(const ItemRef& which) const {
    if (which.IsKey()) return handles_ && KeyedItems::Exists(which);
    return which.Position() >= 1 && which.Position() <= Count();
  }
  void Remove(const ItemRef& which);
  void Clear();
  auto begin() const { return Handles().begin(); }
  auto end() const { return Handles().end(); }
  const std::vector<Ptr>& Items() const { return Handles().Items(); }

 private:
  friend class ListItem;
  friend class ListView;
  friend class ListViewItems;
  // A cell's text is size bytes at text, in room bytes of the store; the room stays the cell's
  // (its slot's, once the cells are cleared) for the texts after it.
  struct Cell {
    char* text = nullptr;
    uint32_t size = 0;
    uint32_t room = 0;
    gfx::Color foreColor = 0;
    bool colored = false;  // foreColor set
    bool bold = false;
  };
  // A new sub-item of the item.
  Ptr Make();
  // Adds a sub-item with text at the end, as Add(0, "", text) does, the list not told.
  void Append(std::string_view text);
  // The cells made sub-items (each in its place), the collection they now are.
  const KeyedItems& Handles() const;
  ListSubItems& Sub() {
    Handles();
    return *this;
  }
  // Sub-item i's (0-based, below Count) text, weight and colour, and a new text for it.
  std::string_view TextAt(size_t i) const {
    if (handles_) return KeyedItems::Items()[i]->Text();
    return {cells_[i].text, cells_[i].size};
  }
  bool BoldAt(size_t i) const { return handles_ ? KeyedItems::Items()[i]->Bold() : cells_[i].bold; }
  gfx::Color ForeColorAt(size_t i) const;
  void SetTextAt(size_t i, const std::string& text);
  // Sets sub-items 1, 2, ... to texts (those missing made); true when a text changed or one was
  // made (the item not told).
  bool SetTexts(std::initializer_list<std::string_view> texts);
  // Gives every sub-item the text colour c.
  void SetForeColors(gfx::Color c);
  // Asks the cache for sub-item i's place in the item's list (its cell), or, deep, for the
  // sub-item itself.
  void FetchAhead(size_t i, bool deep) const;

  // Room for one cell more; a cell's text put in its room (more room taken when it lacks).
  void Grow();
  void Put(Cell& cell, std::string_view text);
  CellStore& Store();

  ListItem& owner_;
  Cell* cells_ = nullptr;  // count_ cells in use, room_ made
  uint32_t count_ = 0;
  uint32_t room_ = 0;
  bool handles_ = false;  // the cells became sub-items
  CellStore* store_ = nullptr;       // the item's group's room, or own_
  std::unique_ptr<CellStore> own_;  // for an item not made by a list
};

}  // namespace qor::forms
