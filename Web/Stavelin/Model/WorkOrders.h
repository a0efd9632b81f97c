#pragma once
// WorkOrders: a keyed set of work orders in insertion order, keyed by each order's UniqueID
// (letter case ignored). The board passes groups of orders around in it (selection, drag,
// optimiser, menus).

#include <cstdint>
#include <memory>

#include "Platform/Runtime/Collection.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

class WorkOrders : public Object {
 public:
  using Index = Collection<std::shared_ptr<Workorder>>::Index;
  std::string TypeName() const override { return "WorkOrders"; }

  // Adds the order under its UniqueID and answers it; a key already held raises 457 and
  // changes nothing.
  std::shared_ptr<Workorder> Add(const std::shared_ptr<Workorder>& order);
  // The order under a UniqueID or at a 1-based position; a missing key raises 5, a position
  // outside 9.
  std::shared_ptr<Workorder> item(const Index& index) const { return orders_.Item(index); }
  int32_t Count() const { return orders_.Count(); }
  // Removes under a key or at a position; fails as item.
  void Remove(const Index& index) { orders_.Remove(index); }
  // True when item would answer a work order; never fails.
  bool Exists(const Index& index) const;
  void Clear() { orders_ = Collection<std::shared_ptr<Workorder>>(); }
  // The orders in insertion order.
  auto begin() const { return orders_.begin(); }
  auto end() const { return orders_.end(); }

 private:
  Collection<std::shared_ptr<Workorder>> orders_;
};

}  // namespace qor::stavelin
