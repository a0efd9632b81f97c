#pragma once
// WOHouseCheck: a keyed collection of web-data tables, one per work order, keyed by the
// work-order id; keys are matched ignoring letter case. Enumerated in insertion order.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Collection.h"

namespace qor {
class QorWebTable;
}  // namespace qor

namespace qor::stavelin {

class WOHouseCheck {
 public:
  // Adds Table under Key; a key already held raises 457.
  void Add(const std::shared_ptr<QorWebTable>& Table, const std::string& Key) { items_.Add(Table, Key); }
  // The table of Key; an unknown key raises 5.
  std::shared_ptr<QorWebTable> item(const std::string& Key) const { return items_.Item(Key); }
  bool Exists(const std::string& Key) const { return items_.Exists(Key); }
  // Removes the table of Key; an unknown key raises 5.
  void Remove(const std::string& Key) { items_.Remove(Key); }
  int32_t Count() const { return items_.Count(); }
  void Clear() { items_.Clear(); }

  // The tables in insertion order.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  Collection<std::shared_ptr<QorWebTable>> items_;
};

}  // namespace qor::stavelin
