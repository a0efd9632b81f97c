#pragma once
// The ordered list of message classes a receiving queue filters for, highest priority first.
// An empty list lets every class through, oldest message first.

#include <string>
#include <vector>

namespace qor::queue {

class ClassFilterList {
 public:
  // Appends a class (duplicates are kept, as the list is a plain ordered list).
  void Add(const std::string& msgClass) { items_.push_back(msgClass); }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Removes the first entry equal to msgClass; nothing when there is none.
  void Remove(const std::string& msgClass);
  void Clear() { items_.clear(); }
  // The 1-based entry; raises 9 outside 1 to Count.
  const std::string& Item(int32_t index) const;
  const std::vector<std::string>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::string> items_;
};

}  // namespace qor::queue
