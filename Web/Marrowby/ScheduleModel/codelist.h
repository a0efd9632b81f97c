#pragma once
// codelist: numbers the distinct codes of one master table, so that other parts keep one
// value per code in a plain array: the codes other than "@" get 1 to Count in the order of
// their first row, "@" gets 0. Codes compare without regard to letter case (the first met
// wins).

#include <cstdint>
#include <string>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Marrowby/ScheduleModel/CodeElement.h"

namespace qor {
class QorWebTable;
}  // namespace qor

namespace qor::marrowby {

class codelist {
 public:
  // The name of the table the list was made for.
  std::string TableName;

  // Stores the table name.
  void Initialize(const std::string& Name) { TableName = Name; }
  // The element at a 1-based collection position ("@" counted where it was added) or of a
  // code; a missing one fails as the collection does (9, 5).
  const CodeElement& item(const Collection<CodeElement>::Index& PositionOrCode) const {
    return elements_.Item(PositionOrCode);
  }
  // The code of the first element of that index; "@" when none has it.
  std::string Code(int16_t Index) const;
  // The number of codes numbered (the "@" element does not count).
  int16_t Count() const { return count_; }
  // Removes an element; the others keep their indexes and Count stays. Fails as item.
  void Remove(const Collection<CodeElement>::Index& PositionOrCode) {
    elements_.Remove(PositionOrCode);
    ++generation_;
  }
  // Changes with every Remove and Load: an index found under the same generation still holds.
  uint64_t Generation() const { return generation_; }
  // The elements in collection order.
  const Collection<CodeElement>& NewEnum() const { return elements_; }
  // The index of a code: 0 for "@" and for a code not in the list.
  int16_t Index(const std::string& Code) const;
  // Adds the table's codes ("code" column) in row order. A second "@" raises 457, more than
  // 32767 codes raise 6; the codes added before stay.
  void Load(QorWebTable& Table);

 private:
  Collection<CodeElement> elements_;
  int16_t count_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace qor::marrowby
