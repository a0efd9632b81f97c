// Workorder::ColumnTexts: a run of an order's columns read at once (Workorder.h).
#include "Web/Stavelin/Model/Workorder.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Web/Stavelin/Model/Internal/WorkorderParts.h"

namespace qor::stavelin {

bool Workorder::ColumnTexts::OnKnownSet(Workorder& order) const {
  if (!order.copied_ || !from_ || order.places_ != from_) return false;
  // The same set as the last order: the places are known, and so is the set the reads one by
  // one leave (the columns they add are the same, in the same order).
  if (to_ != from_) {
    order.places_ = to_;
    order.copy_.TakeColumns(to_->set);
  }
  return true;
}

void Workorder::ColumnTexts::Read(Workorder& order, std::string* out) {
  if (OnKnownSet(order)) {
    // Made afresh rather than assigned: the texts mostly land in strings just made, which an
    // assignment would first check for room and overlap.
    for (size_t i = 0; i < pos_.size(); ++i) out[i] = std::string(order.CopyField(static_cast<size_t>(pos_[i])));
    return;
  }
  std::shared_ptr<const Places> from = order.copied_ ? order.places_ : nullptr;
  std::vector<int32_t> pos(names_.size());
  bool known = from != nullptr;
  for (size_t i = 0; i < names_.size(); ++i) {
    const Col column = order.At(names_[i]);
    out[i] = order.Text(column);
    pos[i] = column.pos;
    known = known && column.pos >= 0 && order.copied_;
  }
  if (!known) return;
  from_ = std::move(from);
  to_ = order.places_;
  pos_ = std::move(pos);
}

void Workorder::ColumnTexts::ReadViews(Workorder& order, std::string_view* out) {
  if (OnKnownSet(order)) {
    for (size_t i = 0; i < pos_.size(); ++i) out[i] = order.CopyField(static_cast<size_t>(pos_[i]));
    return;
  }
  held_.resize(names_.size());
  Read(order, held_.data());
  for (size_t i = 0; i < held_.size(); ++i) out[i] = held_[i];
}

}  // namespace qor::stavelin
