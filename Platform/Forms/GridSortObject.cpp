#include "Platform/Forms/GridSortObject.h"

#include <string>

#include "Platform/Forms/GridConstants.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

bool GridSortObject::KnownType(int type) {
  switch (type) {
    case ecgSortNumeric: case ecgSortString: case ecgSortStringCaseSensitive: case ecgSortDate: case ecgSortIcon:
      return true;
    default:
      return false;
  }
}

const GridSortObject::Level& GridSortObject::At(int level) const {
  if (level < 1 || level > Count()) Raise(err::SubscriptOutOfRange, "SortObject(" + std::to_string(level) + ")");
  return levels_[static_cast<size_t>(level - 1)];
}

GridSortObject::Level& GridSortObject::Grow(int level) {
  if (level < 1) Raise(err::SubscriptOutOfRange, "SortObject(" + std::to_string(level) + ")");
  if (level > Count()) levels_.resize(static_cast<size_t>(level));
  return levels_[static_cast<size_t>(level - 1)];
}

void GridSortObject::SetSortOrder(int level, int order) {
  if (order != ecgSortAscending && order != ecgSortDescending) Raise(err::InvalidPropertyValue, "SortOrder");
  Grow(level).order = order;
}

void GridSortObject::SetSortType(int level, int type) {
  if (!KnownType(type)) Raise(err::InvalidPropertyValue, "SortType");
  Grow(level).type = type;
}

}  // namespace qor::forms
