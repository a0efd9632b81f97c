#pragma once
// The list grid's inside: a column, a cell and a row as the grid keeps them, and the sizes its
// sources (records and cells, input, drawing) share. Only the grid's own sources include it.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/ListGrid.h"
#include "Platform/Gfx/Font.h"
#include "Platform/Runtime/Variant.h"

namespace qor::forms {

namespace listgrid {
inline constexpr int kDividerReach = 3;  // pixels either side of a header divider that size the column
inline constexpr int kTextMargin = 2;    // pixels between a cell's edge and its icon or text
inline constexpr int kArrowBox = 12;     // room for the header's sort arrow
inline constexpr int kNoIconWidth = 16;  // an icon's room when the image list gives no size
inline constexpr int kMoveThreshold = 4; // pixels a header press moves before it carries the column

inline const Variant& EmptyVariant() {
  static const Variant empty;
  return empty;
}
}  // namespace listgrid

struct ListGrid::Column {
  std::string key, header, format, tag;
  int alignment = 0, icon = -1, width = 64, sortType = ecgSortString, sortOrder = ecgSortNone;
  bool visible = true, fixedWidth = false, includeInSelect = true, rowText = false, selected = false;
};

// What few cells carry, kept out of the cell so that a grid of plain cells stays small.
struct ListGrid::CellExtra {
  Variant value;                         // Empty until set
  std::shared_ptr<const gfx::Font> font;  // nullptr: the grid's
  // The percentage bar: the reference set by CellDetails, and what its painting recorded.
  int32_t barReference = 0;
  float barRight = 0;
  gfx::Color barColor = 0;
  bool barPainted = false;
};

struct ListGrid::GridCell {
  std::string text;
  std::unique_ptr<CellExtra> extra;  // nullptr: no value, the grid's font, no bar
  int flags = ecgDefaultCellFlags, icon = -1, extraIcon = -1, indent = 0;
  gfx::Color back = ecgNoColor, fore = ecgNoColor;
  int32_t itemData = 0;
  bool selected = false;

  const Variant& Value() const { return extra ? extra->value : listgrid::EmptyVariant(); }
  const gfx::Font* Font() const { return extra ? extra->font.get() : nullptr; }
  int32_t BarReference() const { return extra ? extra->barReference : 0; }
  bool BarPainted() const { return extra && extra->barPainted; }
  CellExtra& Extra() {
    if (!extra) extra = std::make_unique<CellExtra>();
    return *extra;
  }
};

struct ListGrid::Row {
  std::vector<GridCell> cells;
  Variant tag;
  int height = 0;  // 0: DefaultRowHeight
};

inline size_t ListGrid::RowSlot(int row) const {
  if (row < 1 || static_cast<size_t>(row) > rows_.size()) RaiseBadIndex(".Row(", row);
  return static_cast<size_t>(row - 1);
}

inline size_t ListGrid::ColumnSlot(int column) const {
  if (column < 1 || static_cast<size_t>(column) > columns_.size()) RaiseBadIndex(".Column(", column);
  return static_cast<size_t>(column - 1);
}

inline ListGrid::GridCell& ListGrid::At(int row, int column) {
  const size_t r = RowSlot(row);
  return rows_[r].cells[ColumnSlot(column)];
}

inline const ListGrid::GridCell& ListGrid::At(int row, int column) const {
  const size_t r = RowSlot(row);
  return rows_[r].cells[ColumnSlot(column)];
}

inline ListGrid::GridCell& ListGrid::Grow(int row, int column) {
  const size_t c = ColumnSlot(column);
  if (row < 1) RowSlot(row);
  if (static_cast<size_t>(row) > rows_.size()) SetRows(row);
  return rows_[static_cast<size_t>(row - 1)].cells[c];
}

}  // namespace qor::forms
