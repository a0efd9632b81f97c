#include "Web/Pellory/Model/RowFields.h"

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Strings.h"

namespace qor::pellory {

RowFields::RowFields(QorWebTable& table, std::initializer_list<const char*> columns)
    : table_(table), names_(columns), cursor_(table) {
  for (const char* name : names_) {
    int32_t place = -1;
    for (int32_t c = 1; c <= table.ColumnCount() && place < 0; ++c)
      if (LCase(table.ColumnName(c)) == LCase(name)) place = c - 1;
    places_.push_back(place);
    missing_ = missing_ || place < 0;
  }
}

RowFields::~RowFields() = default;

int32_t RowFields::Count() const { return table_.Count(); }

void RowFields::Read(int32_t i) {
  if (missing_) {
    // The row's own reading of the name raises its error.
    std::shared_ptr<QorWebRow> row = table_.Row(i);
    for (size_t k = 0; k < places_.size(); ++k)
      if (places_[k] < 0) row->Field(Variant(names_[k]));
  }
  cursor_.Read(i);
}

}  // namespace qor::pellory
