#include "Web/Pellory/Model/RowFields.h"

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Strings.h"

namespace qor::pellory {

RowFields::RowFields(QorWebTable& table, std::initializer_list<const char*> columns)
    : table_(table), names_(columns) {
  for (const char* name : names_) {
    int32_t place = -1;
    for (int32_t c = 1; c <= table.ColumnCount() && place < 0; ++c)
      if (LCase(table.ColumnName(c)) == LCase(name)) place = c - 1;
    places_.push_back(place);
  }
}

RowFields::~RowFields() = default;

int32_t RowFields::Count() const { return table_.Count(); }

void RowFields::Read(int32_t i) {
  row_ = table_.Row(i);
  for (size_t k = 0; k < places_.size(); ++k)
    if (places_[k] < 0) row_->Field(Variant(names_[k]));  // raises the row's error
  block_ = row_->FieldBlock();
}

std::string_view RowFields::Text(size_t k) const {
  const int32_t place = places_[k];
  if (!block_ || static_cast<uint32_t>(place) >= block_[0]) return {};
  return QorWebRow::BlockField(block_.get(), static_cast<size_t>(place));
}

}  // namespace qor::pellory
