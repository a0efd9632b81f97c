#pragma once
// TableWrapper: the cached, decoded state of one "WebTable" element that a table object and
// every row it hands out share (library-internal). A column added through any of them is seen
// by all of them at once.
//
// Row positions count the "Row" elements of the rows element only, so an indented document
// (white-space text between rows) is read like a compact one. The positions are cached and
// read again whenever the document's structure has changed since.

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Platform/Dom/ElementList.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Dom/Node.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class TableWrapper {
 public:
  // The column names of a table as one unchanging set, shared by the rows bound to it; a new
  // set is made whenever the head is read again.
  struct Columns {
    std::vector<std::string> head;  // decoded names, 0-based
    std::string rawHead;            // the names joined with "," without encoding
    detail::TextKeyIndex lookup;    // folded name -> 0-based position
    int32_t headCount = 0;          // names, except that one empty name counts 0
    // The raw head read as a head gives these names again (no name holds a comma or a quote),
    // so ColumnsOf(rawHead) is a set equal to this one.
    bool rawHeadReadsBack = true;

    // A head text that reads as these names: the raw head where it does, else the names
    // encoded. A table made with it has this set's columns, whatever they hold.
    std::string HeadLine() const;

    // 0-based position of a name (letter case ignored); -1 when absent.
    int32_t Find(std::string_view name) const {
      // Callers mostly read the columns of row after row in one order, spelled as the head
      // spells them: the head's order, or the order in which their code names them. So the
      // column that followed the one found last, the time before, is tried first (at first,
      // the next one in the head).
      const uint32_t last = hint.load(std::memory_order_relaxed);
      const uint32_t guess = last < head.size() ? follows[last].load(std::memory_order_relaxed) : 0;
      if (guess < head.size() && SameName(head[guess], name)) {
        hint.store(guess, std::memory_order_relaxed);
        return static_cast<int32_t>(guess);
      }
      const int32_t found = Search(name);
      if (found >= 0 && last < head.size()) follows[last].store(static_cast<uint32_t>(found), std::memory_order_relaxed);
      return found;
    }

    // Called by the maker of the set once the head is filled: every column is at first
    // followed by the next, and a long head's names are indexed as written.
    void StartGuesses() {
      follows = std::make_unique<std::atomic<uint32_t>[]>(head.size());
      for (size_t i = 0; i < head.size(); ++i) follows[i].store(static_cast<uint32_t>(i + 1), std::memory_order_relaxed);
      if (head.size() <= kScanned) return;
      // Open addressing in a table at least twice the names: a name's slot holds its position
      // plus one (0: free); a name is looked for from its hash's slot to the first free one.
      size_t size = 4;
      while (size < 2 * head.size()) size *= 2;
      slots.assign(size, 0);
      for (size_t i = 0; i < head.size(); ++i) {
        size_t at = SlotOf(head[i]);
        while (slots[at] != 0) at = (at + 1) & (slots.size() - 1);
        slots[at] = static_cast<uint32_t>(i + 1);
      }
    }

   private:
    // a == b, without a library call for the short names columns mostly have.
    static bool SameName(std::string_view a, std::string_view b) {
      const size_t n = a.size();
      if (n != b.size()) return false;
      // Two words that overlap in the middle cover a name of one to two words.
      if (n >= 8 && n <= 16)
        return Word<uint64_t>(a, 0) == Word<uint64_t>(b, 0) && Word<uint64_t>(a, n - 8) == Word<uint64_t>(b, n - 8);
      if (n >= 4 && n < 8)
        return Word<uint32_t>(a, 0) == Word<uint32_t>(b, 0) && Word<uint32_t>(a, n - 4) == Word<uint32_t>(b, n - 4);
      return a == b;
    }
    template <class W>
    static W Word(std::string_view s, size_t at) {
      W w;
      std::memcpy(&w, s.data() + at, sizeof w);
      return w;
    }
    int32_t Search(std::string_view name) const;
    // The slot a name's search starts from: its length and up to eight bytes from each end
    // mixed (names mostly differ there), so hashing reads no more than two words.
    size_t SlotOf(std::string_view name) const {
      const size_t n = name.size();
      uint64_t h = n * 0x9E3779B97F4A7C15u;
      if (n >= 8) {
        h ^= Word<uint64_t>(name, 0) * 0xC2B2AE3D27D4EB4Fu;
        h ^= std::rotl(Word<uint64_t>(name, n - 8) * 0x165667B19E3779F9u, 29);
      } else {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(name[i])) * 0x100000001B3u;
      }
      h ^= h >> 29;
      h *= 0xBF58476D1CE4E5B9u;
      return static_cast<size_t>(h >> 32) & (slots.size() - 1);
    }
    // Heads up to this long are scanned, which is faster than hashing the name.
    static constexpr size_t kScanned = 16;
    std::vector<uint32_t> slots;  // see StartGuesses
    // The position Find answered last, and for each position the one asked for after it the
    // last time (only guesses: a stale or raced value costs a search).
    mutable std::atomic<uint32_t> hint{static_cast<uint32_t>(-1)};
    std::unique_ptr<std::atomic<uint32_t>[]> follows;
  };

  // The column set of a head text (as a table made with that head reads it); repeated names
  // raise 457. Tables with the same head share one set.
  static std::shared_ptr<const Columns> ColumnsOf(const std::string& headText);
  // The set of a set whose raw head reads back (rawHeadReadsBack) with one more name after its
  // columns, as a table's auto-create makes it.
  static std::shared_ptr<const Columns> ColumnsWith(const std::shared_ptr<const Columns>& columns,
                                                    std::string_view name);

  TableWrapper() = default;
  TableWrapper(const TableWrapper&) = delete;
  TableWrapper& operator=(const TableWrapper&) = delete;

  // The auto-create flag: a field access by a column name not in the head adds the column.
  bool AutoCreate() const { return autoCreate_; }
  void SetAutoCreate(bool value) { autoCreate_ = value; }
  // The name as last read; SetName writes the first "Name" child and reads it back
  // (91 without element).
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  // The "WebTable" element; null before a table is made or bound.
  const dom::Node& TableNode() const { return table_; }
  // The first "Head" child, whose text is the encoded head; null before binding.
  const dom::Node& HeadNode() const { return headNode_; }
  // The rows element (the first "Rows" child); null before binding.
  const dom::Node& RowsNode() const { return rows_; }
  // The current column set (never null; empty before binding).
  const std::shared_ptr<const Columns>& ColumnSet() const { return columns_; }
  // A copy of the head names.
  std::vector<std::string> HeadString() const { return columns_->head; }
  // The names joined with ",".
  const std::string& RawHead() const { return columns_->rawHead; }
  // The name at the 1-based position; "" outside the head.
  std::string Head(int32_t index) const;
  // The number of columns (a head of one empty name counts 0).
  int32_t HeadCount() const { return columns_->headCount; }
  // The column lookup (folded name -> 0-based position).
  const detail::TextKeyIndex& AutoLookup() const { return columns_->lookup; }
  // The cached number of "Row" elements.
  int32_t RowCount() const { return rowCount_; }

  // Makes a new detached table in a new document: "WebTable" with "Name", "Head" (columnNames
  // unchanged) and "Rows", and binds to it. Fails as SetTable for a head with a repeated name.
  void NewTable(const std::string& tableName, const std::string& columnNames);
  // Binds to a "WebTable" element: reads head, name, rows element and row count. A missing
  // "Name", "Head" or "Rows" child raises 91, a head repeating a name (any case) 457; the
  // state is then unchanged.
  void SetTable(const dom::Node& table);
  // Takes a deep copy of other's table element (without parent) with other's flag and count.
  void CloneTable(const TableWrapper& other);
  // Reads the head again into a new column set.
  void GenerateHead();
  // Adds a column at the end of the head and an empty last field to every row, then raises
  // ColumnAdded. The name is encoded into the head so that it stays one name.
  void AddColumn(const std::string& colName);

  // The "Row" element at a 1-based position; null when there is none (91 without element).
  dom::Node RowAt(int32_t position);
  // The "Row" elements now under the rows element, in order (91 without element). The list
  // stays current until the document's structure changes.
  const dom::ElementList& RowNodes();

  // Appends a row of values (Missing: head count - 1 commas; array, QorWebRow, or one encoded
  // line) and answers it. No rows element raises qorwderrTableInvalidXML; a number of values
  // other than the head count qorwderrTableInvalidValues; nothing is added on failure.
  dom::Node AddRow(const Variant& columnValues = Variant::Missing());
  // Appends a row whose text is columnValues unchanged (omitted: head count - 1 commas).
  // No rows element raises qorwderrTableInvalidXML.
  dom::Node AddRowQuick(const std::optional<std::string>& columnValues = std::nullopt);
  // Appends one row per text, each text unchanged, in one step (a file read into a table).
  // No rows element raises qorwderrTableInvalidXML, a text XML cannot carry the document's
  // error for it; nothing is added on failure.
  void AddRowsQuick(std::span<const std::string_view> texts);
  // Appends a deep copy of a row element and answers the copy (91 without element).
  dom::Node InsertRow(const dom::Node& rowNode);
  // Removes the "Row" element at a 0-based position through the row list, which stays current
  // (the next position read needs no walk over the rows); none raises qorwderrTableInvalidRow.
  // Both removal members of the table come here.
  void RemoveRow(int32_t index);
  // Puts the "Row" elements in a new order after every other child of the rows element:
  // RowNodes()[order[0]] first, then RowNodes()[order[1]] and so on. An order that is not a
  // permutation of the rows raises 5 and changes nothing.
  void Reorder(const std::vector<size_t>& order);

  // Raised by AddColumn with the added name, after every bound row can see it.
  Event<const std::string&> ColumnAdded;

 private:
  void RequireElement() const;
  void RequireRows() const;  // qorwderrTableInvalidXML when there is no rows element
  // Brings the cached row positions up to date with the document.
  void RefreshRows();
  // Appends a new "Row" element with that text; keeps the cache in step.
  dom::Node AppendRow(const std::string& text);
  // Appends an element to the rows element, keeping a current cache in step.
  void AppendElement(const dom::Node& element);

  bool autoCreate_ = false;
  dom::Node table_;
  dom::Node rows_;
  dom::Node headNode_;
  dom::Node nameNode_;
  std::shared_ptr<const Columns> columns_ = std::make_shared<Columns>();
  std::string name_;
  int32_t rowCount_ = 0;

  dom::ElementList rowCache_;  // taken again whenever it is no longer current
};

}  // namespace qor
