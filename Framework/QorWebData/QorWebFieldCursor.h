#pragma once
// QorWebFieldCursor: reads the fields of a table's rows one row at a time without a row
// object per row: the row's text is decoded into buffers the cursor keeps from row to row
// (a row without quotes is read where it stands). For readers of many rows that keep none of
// them; a field reads what QorWebRow::Field by position reads of the same row.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

class QorWebTable;

class QorWebFieldCursor {
 public:
  // A cursor over the table's rows (the table outlives it); no row is read yet.
  explicit QorWebFieldCursor(QorWebTable& table);

  // The table's row count.
  int32_t Count() const;
  // Reads the row at a 1-based position; none raises qorwderrTableInvalidRow (as
  // QorWebTable::Row). The fields read before are then gone.
  void Read(int32_t index);
  // Reads every row in order, reading ahead in memory (rows scattered over memory are read at
  // the speed of memory, not of one cache miss after another), and calls each with the row's
  // 1-based position while it is the row read: Read of each position in turn. No row is read
  // once it returns.
  void ReadEach(const std::function<void(int32_t)>& each);
  // The number of fields of the row read (0 before one is read).
  size_t FieldCount() const { return ends_.size(); }
  // The field at a 0-based place of the row read; "" past its last field.
  std::string_view Field(size_t place) const {
    if (place >= ends_.size()) return {};
    const uint32_t from = place == 0 ? 0 : ends_[place - 1] + 1;
    return text_.substr(from, ends_[place] - from);
  }

 private:
  // Takes a row's text as the row read.
  void Take(std::string_view text);

  QorWebTable& table_;
  std::string_view text_;  // the fields with one ',' between two
  std::vector<uint32_t> ends_;
  std::string scratch_;  // the element's text when it is not one text node
  std::string decoded_;  // the fields of a row with quotes
};

}  // namespace qor
