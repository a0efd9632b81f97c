#pragma once
// The text of a web row's column by name, as the schedule model reads its tables.

#include <string>

#include "Framework/QorWebData/QorWebRow.h"

namespace qor::marrowby::internal {

inline std::string RowField(QorWebRow& Row, const char* Column) { return Row.Field(Variant(Column)); }

}  // namespace qor::marrowby::internal
