#pragma once
// TextTable: rows of texts printed as aligned plain text, for people reading host data at a
// terminal. Widths count characters, not bytes; control characters are shown escaped ("\r",
// "\n", "\t") so that every cell stays on its line.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace qor::host {

class TextTable {
 public:
  // A table with these column titles.
  explicit TextTable(std::vector<std::string> columns);

  // Appends a row; missing cells print empty, cells beyond the titles get untitled columns.
  void AddRow(std::vector<std::string> cells);
  // Number of rows added.
  size_t RowCount() const { return rows_.size(); }

  // Writes the table, every line starting with indent: the columns side by side under a
  // title line and a rule when the widest line fits in maxWidth characters, otherwise one
  // block per row of "title  value" lines. Writes nothing for a table without columns and rows.
  void Write(std::ostream& out, const std::string& indent, size_t maxWidth = 160) const;

  // The text as shown in a cell: control characters escaped.
  static std::string Printable(const std::string& text);
  // The number of characters of a UTF-8 text (a byte that starts no valid sequence counts one).
  static size_t Width(const std::string& text);

 private:
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace qor::host
