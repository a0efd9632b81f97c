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

struct ListGrid::GridCell {
  std::string text;
  std::unique_ptr<Variant> value;  // rarely set: kept out of the record
  std::shared_ptr<const gfx::Font> font;
  int flags = ecgDefaultCellFlags, icon = -1, extraIcon = -1, indent = 0;
  gfx::Color back = ecgNoColor, fore = ecgNoColor;
  int32_t itemData = 0;
  // The percentage bar: the reference set by CellDetails, and what its painting recorded.
  int32_t barReference = 0;
  float barRight = 0;
  gfx::Color barColor = 0;
  bool barPainted = false;
  bool selected = false;
};

struct ListGrid::Row {
  std::vector<GridCell> cells;
  Variant tag;
  int height = 0;  // 0: DefaultRowHeight
};

}  // namespace qor::forms
