#pragma once
// RowFields: the rows of a web-data table read by a fixed list of column names: the names are
// found in the table's head once, and each row's fields are decoded once and handed out by
// their place in the list. A name the head lacks fails when a row is read, with that row's
// own error ("The specified column does not exist.").

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qor {
class QorWebRow;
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
  // The field of the k-th column of the list in the row read; "" past a short row's end.
  std::string_view Text(size_t k) const;
  std::string Str(size_t k) const { return std::string(Text(k)); }

 private:
  QorWebTable& table_;
  std::vector<const char*> names_;
  std::vector<int32_t> places_;  // 0-based places in the head; -1 when missing
  std::shared_ptr<QorWebRow> row_;
  std::shared_ptr<const uint32_t[]> block_;
};

}  // namespace qor::pellory
