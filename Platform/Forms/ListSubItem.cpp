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
  if (Count() == 0) Reserve(static_cast<size_t>(std::max(1, view->ColumnHeaders().Count() - 1)));
  return view->ListItems().subItems_.Make(&owner_);
}

ListSubItems::Ptr ListSubItems::Add(int index, const std::string& key, const std::string& text,
                                    const std::string& toolTipText) {
  CheckInsert(index, key);
  auto sub = Make();
  sub->text_ = text;
  if (!toolTipText.empty()) sub->SetToolTipText(toolTipText);
  sub = Insert(index, key, std::move(sub));
  owner_.Changed();
  return sub;
}

void ListSubItems::Append(const std::string& text) {
  auto sub = Make();
  sub->text_ = text;
  KeyedItems::Append(std::move(sub));
}

}  // namespace qor::forms
