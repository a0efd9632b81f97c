#include "Framework/QorWebData/QorWebFieldCursor.h"

#include "Framework/QorUtility/FieldCodec.h"
#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/ErrorTable.h"

namespace qor {

QorWebFieldCursor::QorWebFieldCursor(QorWebTable& table) : table_(table) {}

int32_t QorWebFieldCursor::Count() const { return table_.Count(); }

void QorWebFieldCursor::Read(int32_t index) {
  const dom::Node row = table_.Wrapper()->RowAt(index);
  if (!row) Raise(kWebDataErrors, qorwderrTableInvalidRow);
  const std::string_view text = row.TextView(scratch_);
  if (FieldCodec::PlainFieldEnds(text, ends_)) {
    text_ = text;
    return;
  }
  FieldCodec::SplitSeparated(text, decoded_, ends_);
  text_ = decoded_;
}

}  // namespace qor
