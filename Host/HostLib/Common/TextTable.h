#pragma once
// TextTable: rows of texts printed as aligned plain text, for people reading host data at a
// terminal. Widths count characters, not bytes; control characters are shown escaped ("\r",
// "\n", "\t") so that every cell stays on its line.
//
// A table is printed in two passes over its rows, so that no row has to be held however large
// the table: every row is measured first (Measure), then the head and each row are written in
// the same order (WriteHead, WriteRow).

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace qor::host {

class TextTable {
 public:
  // A table with these column titles, printed side by side while its lines fit in maxWidth
  // characters.
  explicit TextTable(std::vector<std::string> columns, size_t maxWidth = 160);

  // First pass: takes a row into the widths. Missing cells print empty, cells beyond the
  // titles get untitled columns.
  void Measure(const std::vector<std::string>& cells);
  // Number of rows measured.
  size_t RowCount() const { return rows_; }

  // Second pass, every row measured: the title line and a rule when the columns fit side by
  // side; nothing when every row is printed as a block of "title  value" lines instead, or the
  // table has neither columns nor cells. Every line starts with indent.
  void WriteHead(std::ostream& out, const std::string& indent) const;
  // Then each row measured, in the same order.
  void WriteRow(std::ostream& out, const std::string& indent, const std::vector<std::string>& cells);

  // The text as shown in a cell: control characters escaped.
  static std::string Printable(const std::string& text);
  // The number of characters of a UTF-8 text (a byte that starts no valid sequence counts one).
  static size_t Width(const std::string& text);

 private:
  // The title of a column: its name, or "+n" for the n-th column beyond the names.
  std::string Title(size_t column) const;
  // Whether the columns fit side by side.
  bool SideBySide() const;
  // One line of parts padded to the widths, trailing blanks left off.
  void WriteLine(std::ostream& out, const std::string& indent, const std::vector<std::string>& parts) const;

  std::vector<std::string> columns_;
  size_t maxWidth_;
  std::vector<size_t> widths_;  // of the titles and every cell measured, per column
  size_t rows_ = 0;
  size_t written_ = 0;  // rows written so far
};

}  // namespace qor::host
