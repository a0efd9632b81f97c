#pragma once
// The sort object of the owner-drawn list grid (ListGrid::SortObject): numbered sort
// levels from 1, each a column index, an order (ecgSortAscending 1, ecgSortDescending 2)
// and a sort type (ecgSortNumeric ...). ListGrid::Sort sorts the rows by the levels in
// turn, keeping rows that tie on every level in the order they had.
//
// Setting a level past Count makes Count that level; the levels in between start at
// column 0 (no column: Sort passes over them), ascending, text. Reading a level outside
// 1..Count, or setting one below 1, raises 9; an order other than 1 or 2 or an unknown
// sort type raises 380 and changes nothing.

#include <vector>

namespace qor::forms {

class GridSortObject {
 public:
  struct Level {
    int column = 0;
    int order = 1;
    int type = 101;
  };

  // Removes every level.
  void Clear() { levels_.clear(); }
  int Count() const { return static_cast<int>(levels_.size()); }

  int SortColumn(int level) const { return At(level).column; }
  void SetSortColumn(int level, int column) { Grow(level).column = column; }
  int SortOrder(int level) const { return At(level).order; }
  void SetSortOrder(int level, int order);
  int SortType(int level) const { return At(level).type; }
  void SetSortType(int level, int type);

  const std::vector<Level>& Levels() const { return levels_; }
  // Whether type is a sort type the grid knows.
  static bool KnownType(int type);

 private:
  const Level& At(int level) const;
  Level& Grow(int level);

  std::vector<Level> levels_;
};

}  // namespace qor::forms
