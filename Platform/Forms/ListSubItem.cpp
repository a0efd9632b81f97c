#include "Platform/Forms/ListSubItem.h"

#include <algorithm>
#include <cstring>

#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/Internal/CellStore.h"

namespace qor::forms {

void ListSubItem::Changed() {
  if (owner_ && Index() > 0) owner_->Changed();
}

void ListSubItem::SetText(std::string v) {
  if (text_ == v) return;
  text_ = std::move(v);
  Changed();
}

const Variant& ListSubItem::Tag() const {
  static const Variant none;
  return extra_ ? extra_->tag : none;
}

const std::string& ListSubItem::ToolTipText() const {
  static const std::string none;
  return extra_ ? extra_->toolTip : none;
}

ListSubItem::Extra& ListSubItem::Extras() {
  if (!extra_) extra_ = std::make_unique<Extra>();
  return *extra_;
}

gfx::Color ListSubItem::ForeColor() const {
  if (foreColor_) return *foreColor_;
  return owner_ && owner_->Owner() ? owner_->Owner()->ForeColor() : gfx::vbWindowText;
}

void ListSubItem::SetForeColor(gfx::Color c) {
  if (foreColor_ == c) return;
  foreColor_ = c;
  Changed();
}

void ListSubItem::SetBold(bool v) {
  if (bold_ == v) return;
  bold_ = v;
  Changed();
}

ListSubItems::Ptr ListSubItems::Make() {
  ListView* view = owner_.Owner();
  if (!view) return std::make_shared<ListSubItem>(&owner_);
  // Room for a sub-item in each column after the first, taken with the first one.
  if (KeyedItems::Count() == 0) Reserve(static_cast<size_t>(std::max(1, view->ColumnHeaders().Count() - 1)));
  return view->ListItems().subItems_.Make(&owner_);
}

ListSubItems::ListSubItems(ListItem& owner) : owner_(owner) {}
ListSubItems::~ListSubItems() = default;

const KeyedItems<ListSubItem>& ListSubItems::Handles() const {
  if (handles_) return *this;
  // Making the sub-items changes nothing a caller sees: only how they are kept.
  auto& self = const_cast<ListSubItems&>(*this);
  const uint32_t count = count_;
  self.count_ = 0;  // the cells keep their room for the next cells set
  self.handles_ = true;
  for (uint32_t i = 0; i < count; ++i) {
    const Cell& cell = cells_[i];
    auto sub = self.Make();
    sub->text_.assign(cell.text, cell.size);
    if (cell.colored) sub->foreColor_ = cell.foreColor;
    sub->bold_ = cell.bold;
    self.KeyedItems::Append(std::move(sub));
  }
  return *this;
}

void ListSubItems::Remove(const ItemRef& which) {
  Sub().KeyedItems::Remove(which);
  owner_.TextsMoved();
}

void ListSubItems::Clear() {
  owner_.TextsMoved();
  count_ = 0;
  KeyedItems::Clear();
  handles_ = false;  // none is kept: the next sub-items set are cells again
}

ListSubItems::Ptr ListSubItems::Add(int index, const std::string& key, const std::string& text,
                                    const std::string& toolTipText) {
  Handles();
  CheckInsert(index, key);
  auto sub = Make();
  sub->text_ = text;
  if (!toolTipText.empty()) sub->SetToolTipText(toolTipText);
  sub = Insert(index, key, std::move(sub));
  owner_.Changed();
  return sub;
}

void ListSubItems::Append(std::string_view text) {
  if (handles_) {
    auto sub = Make();
    sub->text_ = text;
    KeyedItems::Append(std::move(sub));
    return;
  }
  if (count_ == room_) Grow();
  Cell& cell = cells_[count_++];
  cell.colored = false;
  cell.bold = false;
  Put(cell, text);
}

CellStore& ListSubItems::Store() {
  if (!store_) store_ = (own_ = std::make_unique<CellStore>()).get();
  return *store_;
}

void ListSubItems::Grow() {
  // First room for a sub-item in each column after the first, then twice the room.
  ListView* view = owner_.Owner();
  const uint32_t room =
      room_ > 0 ? 2 * room_ : static_cast<uint32_t>(std::max(1, view ? view->ColumnHeaders().Count() - 1 : 1));
  auto* cells = static_cast<Cell*>(Store().TakeAligned(room * sizeof(Cell)));
  if (room_ > 0) std::memcpy(static_cast<void*>(cells), cells_, room_ * sizeof(Cell));
  for (uint32_t i = room_; i < room; ++i) ::new (static_cast<void*>(cells + i)) Cell();
  cells_ = cells;
  room_ = room;
}

void ListSubItems::Put(Cell& cell, std::string_view text) {
  const auto size = static_cast<uint32_t>(text.size());
  if (size > cell.room) {
    cell.room = std::max(size, 2 * cell.room);
    cell.text = Store().Take(cell.room);
  }
  if (size > 0) std::memmove(cell.text, text.data(), size);
  cell.size = size;
}

bool ListSubItems::SetTexts(std::initializer_list<std::string_view> texts) {
  if (!handles_ && count_ == 0 && texts.size() > 0) {
    // The first cells (or the first again): the texts that need room take it in one piece.
    while (room_ < texts.size()) Grow();
    size_t need = 0, i = 0;
    for (const std::string_view text : texts) need += text.size() > cells_[i++].room ? text.size() : 0;
    char* room = need > 0 ? Store().Take(need) : nullptr;
    i = 0;
    for (const std::string_view text : texts) {
      Cell& cell = cells_[i++];
      const auto size = static_cast<uint32_t>(text.size());
      if (size > cell.room) {
        cell.text = room;
        cell.room = size;
        room += size;
      }
      if (size > 0) std::memcpy(cell.text, text.data(), size);
      cell.size = size;
      cell.colored = false;
      cell.bold = false;
    }
    count_ = static_cast<uint32_t>(texts.size());
    return true;
  }
  bool changed = false;
  size_t i = 0;
  for (const std::string_view text : texts) {
    if (i < static_cast<size_t>(Count())) {
      if (TextAt(i) != text) {
        changed = true;
        if (handles_) KeyedItems::Items()[i]->text_ = text;
        else Put(cells_[i], text);
      }
    } else {
      changed = true;
      Append(text);
    }
    ++i;
  }
  return changed;
}

gfx::Color ListSubItems::ForeColorAt(size_t i) const {
  if (handles_) return KeyedItems::Items()[i]->ForeColor();
  if (cells_[i].colored) return cells_[i].foreColor;
  return owner_.Owner() ? owner_.Owner()->ForeColor() : gfx::vbWindowText;
}

void ListSubItems::SetTextAt(size_t i, const std::string& text) {
  if (handles_) return KeyedItems::Items()[i]->SetText(text);
  if (TextAt(i) == text) return;
  Put(cells_[i], text);
  owner_.Changed();
}

void ListSubItems::SetForeColors(gfx::Color c) {
  if (handles_) {
    for (const auto& sub : KeyedItems::Items()) sub->SetForeColor(c);
    return;
  }
  bool changed = false;
  for (uint32_t i = 0; i < count_; ++i) {
    Cell& cell = cells_[i];
    changed = changed || !cell.colored || cell.foreColor != c;
    cell.foreColor = c;
    cell.colored = true;
  }
  if (changed) owner_.Changed();
}

void ListSubItems::FetchAhead(size_t i, bool deep) const {
  if (!handles_) {
    if (i < count_) __builtin_prefetch(deep ? static_cast<const void*>(cells_[i].text) : cells_ + i);
    return;
  }
  const auto& all = KeyedItems::Items();
  if (i >= all.size()) return;
  if (deep) __builtin_prefetch(all[i].get());
  else __builtin_prefetch(all.data() + i);
}

}  // namespace qor::forms
