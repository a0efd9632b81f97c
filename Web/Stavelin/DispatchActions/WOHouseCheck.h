#pragma once
// WOHouseCheck: a keyed collection of web-data tables, one per work order, keyed by the
// work-order id; keys are matched ignoring letter case. Enumerated in insertion order.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qor {
class QorWebTable;
}  // namespace qor

namespace qor::stavelin {

class WOHouseCheck {
 public:
  // Adds Table under Key; a key already held raises 457.
  void Add(const std::shared_ptr<QorWebTable>& Table, const std::string& Key);
  // The table of Key; an unknown key raises 5.
  std::shared_ptr<QorWebTable> item(const std::string& Key) const;
  bool Exists(const std::string& Key) const;
  // Removes the table of Key; an unknown key raises 5.
  void Remove(const std::string& Key);
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  void Clear() { items_.clear(); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  int Find(const std::string& key) const;
  std::vector<std::pair<std::string, std::shared_ptr<QorWebTable>>> items_;
};

}  // namespace qor::stavelin
