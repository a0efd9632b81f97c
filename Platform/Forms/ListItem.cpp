#include "Platform/Forms/ListItem.h"

#include "Platform/Forms/ListView.h"
#include "Platform/Forms/Internal/CellStore.h"

namespace qor::forms {

void ListItem::Changed() {
  if (!owner_) return;
  owner_->ForgetRuns();
  owner_->Invalidate();
}

void ListItem::TextsMoved() {
  if (owner_) owner_->ForgetRuns();
}

void ListItem::SetText(std::string v) {
  if (text_ == v) return;
  text_ = std::move(v);
  Changed();
}

void ListItem::SetKey(const std::string& key) {
  if (owner_) owner_->items_.Rekey(*this, key);
}

ListItem::Extra& ListItem::Extras() {
  if (!extra_) extra_ = std::make_unique<Extra>();
  return *extra_;
}

const std::string& ListItem::ToolTipText() const {
  static const std::string none;
  return extra_ ? extra_->toolTip : none;
}

const ItemRef& ListItem::SmallIcon() const {
  static const ItemRef none = 0;
  return extra_ ? extra_->smallIcon : none;
}

const ItemRef& ListItem::Icon() const {
  static const ItemRef none = 0;
  return extra_ ? extra_->icon : none;
}

void ListItem::SetSmallIcon(ItemRef v) {
  if (SmallIcon() == v) return;
  Extras().smallIcon = std::move(v);
  Changed();
}

void ListItem::SetIcon(ItemRef v) {
  if (Icon() == v) return;
  Extras().icon = std::move(v);
  Changed();
}

void ListItem::SetBold(bool v) {
  if (bold_ == v) return;
  bold_ = v;
  Changed();
}

gfx::Color ListItem::ForeColor() const {
  if (foreColor_) return *foreColor_;
  return owner_ ? owner_->ForeColor() : gfx::vbWindowText;
}

void ListItem::SetForeColor(gfx::Color c) {
  if (foreColor_ == c) return;
  foreColor_ = c;
  Changed();
}

void ListItem::SetGhosted(bool v) {
  if (ghosted_ == v) return;
  ghosted_ = v;
  Changed();
}

void ListItem::SetChecked(bool v) {
  if (checked_ == v) return;
  checked_ = v;
  Changed();
}

void ListItem::SetSelected(bool v) {
  if (owner_) return owner_->Selecting(*this, v);
  selected_ = v;
}

void ListItem::CheckSubItem(int i) const {
  const int columns = owner_ ? owner_->columns_.Count() : 0;
  if (i < 1 || i > columns - 1) Raise(err::InvalidPropertyValue, "ListItem.SubItems");
}

std::string ListItem::SubItems(int i) const {
  CheckSubItem(i);
  return i <= subItems_.Count() ? std::string(subItems_.TextAt(static_cast<size_t>(i - 1))) : std::string();
}

void ListItem::SetSubItems(int i, const std::string& text) {
  CheckSubItem(i);
  // One already there takes the new text; else the next sub-item is made with it, the list
  // told once.
  if (subItems_.Count() >= i) return subItems_.SetTextAt(static_cast<size_t>(i - 1), text);
  while (subItems_.Count() < i - 1) subItems_.Append("");
  subItems_.Append(text);
  Changed();
}

void ListItem::SetSubItemTexts(std::initializer_list<std::string_view> texts) {
  if (texts.size() == 0) return;
  CheckSubItem(static_cast<int>(texts.size()));
  if (subItems_.SetTexts(texts)) Changed();
}

void ListItem::SetSubItemsForeColor(gfx::Color c) { subItems_.SetForeColors(c); }

void ListItem::EnsureVisible() {
  if (owner_ && Index() > 0) owner_->ScrollTo(Index() - 1);
}

ListViewItems::Ptr ListViewItems::Add(int index, const std::string& key, const std::string& text, ItemRef icon,
                                      ItemRef smallIcon) {
  CheckInsert(index, key);
  owner_.ForgetRuns();
  CellStore& cells = made_.NextSide();
  auto item = made_.Make(&owner_);
  item->subItems_.store_ = &cells;
  item->text_ = text;
  if (icon.IsKey() || icon.Position() != 0) item->Extras().icon = std::move(icon);
  if (smallIcon.IsKey() || smallIcon.Position() != 0) item->Extras().smallIcon = std::move(smallIcon);
  if (owner_.sorted_) index = owner_.SortedPlace(*item) + 1;
  if (index == 0 && key.empty()) Append(item);  // checked already: the end, no key
  else item = Insert(index, key, std::move(item));
  if (owner_.madeKnown_) owner_.madeOrder_.push_back(item.get());
  owner_.Invalidate();
  return item;
}

void ListViewItems::Rekey(ListItem& item, const std::string& key) {
  KeyedItems::Rekey(item, key);
  owner_.ForgetRuns();  // a sort then keeps the keys in their own way
}

void ListViewItems::Clear() {
  // One walk over the items in the order they lie in memory (a sorted list's order is not);
  // the list is told once. The items' groups go with the last handle to them; the list keeps
  // its room for as many items.
  const bool had = Count() > 0;
  owner_.ForgetRuns();
  for (ListItem* item : owner_.InMemoryOrder()) {
    Unnumber(*item);
    item->owner_ = nullptr;
    item->selected_ = false;
  }
  ReleaseAll([](ListItem&) {});
  owner_.madeOrder_.clear();
  owner_.madeKnown_ = true;
  owner_.top_ = 0;
  owner_.someSelected_ = false;
  if (had) owner_.Invalidate();
}

void ListViewItems::Removed(ListItem& item) {
  owner_.ForgetRuns();
  owner_.madeOrder_.clear();  // found by their places from now on
  owner_.madeKnown_ = false;
  item.owner_ = nullptr;
  item.selected_ = false;
  owner_.top_ = std::max(0, std::min(owner_.top_, Count() - 1));
  owner_.Invalidate();
}

}  // namespace qor::forms
