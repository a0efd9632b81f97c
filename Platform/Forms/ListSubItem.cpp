#include "Platform/Forms/ListSubItem.h"

#include <algorithm>

#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListView.h"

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

const KeyedItems<ListSubItem>& ListSubItems::Handles() const {
  if (handles_) return *this;
  // Making the sub-items changes nothing a caller sees: only how they are kept.
  auto& self = const_cast<ListSubItems&>(*this);
  std::vector<Cell> cells;
  cells.swap(self.cells_);
  self.handles_ = true;
  for (Cell& cell : cells) {
    auto sub = self.Make();
    sub->text_ = std::move(cell.text);
    sub->foreColor_ = cell.foreColor;
    sub->bold_ = cell.bold;
    self.KeyedItems::Append(std::move(sub));
  }
  return *this;
}

void ListSubItems::Clear() {
  cells_.clear();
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

void ListSubItems::Append(const std::string& text) {
  if (handles_) {
    auto sub = Make();
    sub->text_ = text;
    KeyedItems::Append(std::move(sub));
    return;
  }
  ListView* view = owner_.Owner();
  if (cells_.empty() && view) cells_.reserve(static_cast<size_t>(std::max(1, view->ColumnHeaders().Count() - 1)));
  cells_.emplace_back().text = text;
}

gfx::Color ListSubItems::ForeColorAt(size_t i) const {
  if (handles_) return KeyedItems::Items()[i]->ForeColor();
  if (cells_[i].foreColor) return *cells_[i].foreColor;
  return owner_.Owner() ? owner_.Owner()->ForeColor() : gfx::vbWindowText;
}

void ListSubItems::SetTextAt(size_t i, const std::string& text) {
  if (handles_) return KeyedItems::Items()[i]->SetText(text);
  if (cells_[i].text == text) return;
  cells_[i].text = text;
  owner_.Changed();
}

void ListSubItems::SetForeColors(gfx::Color c) {
  if (handles_) {
    for (const auto& sub : KeyedItems::Items()) sub->SetForeColor(c);
    return;
  }
  bool changed = false;
  for (Cell& cell : cells_) {
    changed = changed || cell.foreColor != c;
    cell.foreColor = c;
  }
  if (changed) owner_.Changed();
}

void ListSubItems::FetchAhead(size_t i, bool deep) const {
  if (!handles_) {
    if (!deep && i < cells_.size()) __builtin_prefetch(cells_.data() + i);
    return;
  }
  const auto& all = KeyedItems::Items();
  if (i >= all.size()) return;
  if (deep) __builtin_prefetch(all[i].get());
  else __builtin_prefetch(all.data() + i);
}

}  // namespace qor::forms
