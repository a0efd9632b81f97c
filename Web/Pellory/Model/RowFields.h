#pragma once
// RowFields: the rows of a web-data table read by a fixed list of column names: the names are
// found in the table's head once, and each row's fields are decoded once (by a field cursor,
// no row object) and handed out by their place in the list. A name the head lacks fails when a row is read, with that row's
// own error ("The specified column does not exist.").

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Framework/QorWebData/QorWebFieldCursor.h"

namespace qor {
class QorWebTable;
}  // namespace qor

namespace qor::pellory {

class RowFields {
 public:
  RowFields(QorWebTable& table, std::initializer_list<const char*> columns);
  ~RowFields();

  int32_t Count() const;
  // Reads row i (1 to Count).
  void Read(int32_t i);
  // Reads every row in order, reading ahead in memory, and calls each with the row's 1-based
  // position while it is the row read: Read of each row in turn.
  void ReadEach(const std::function<void(int32_t)>& each);
  // The field of the k-th column of the list in the row read; "" past a short row's end.
  std::string_view Text(size_t k) const { return places_[k] < 0 ? std::string_view() : cursor_.Field(static_cast<size_t>(places_[k])); }
  std::string Str(size_t k) const { return std::string(Text(k)); }
  // The fields of count columns of the list from the first as whole numbers into out, read in
  // one pass, when the columns stand side by side in the head and every field is plain digits
  // (1 to 9, an optional leading "-"); false otherwise, out then unsettled.
  bool PlainWholeNumbers(size_t first, size_t count, int32_t* out) const;

 private:
  QorWebTable& table_;
  std::vector<const char*> names_;
  std::vector<int32_t> places_;  // 0-based places in the head; -1 when missing
  bool missing_ = false;  // a name the head lacks
  QorWebFieldCursor cursor_;
};

}  // namespace qor::pellory
