#include "Framework/QorWebData/QorWebFieldCursor.h"

#include "Framework/QorUtility/FieldCodec.h"
#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Framework/QorWebData/TableWrapper.h"
#include "Platform/Runtime/ErrorTable.h"

namespace qor {

QorWebFieldCursor::QorWebFieldCursor(QorWebTable& table) : table_(table) {}

int32_t QorWebFieldCursor::Count() const { return table_.Count(); }

void QorWebFieldCursor::Read(int32_t index) {
  const dom::Node row = table_.Wrapper()->RowAt(index);
  if (!row) Raise(kWebDataErrors, qorwderrTableInvalidRow);
  Take(row.TextView(scratch_));
}

void QorWebFieldCursor::ReadEach(const std::function<void(int32_t)>& each) {
  table_.Wrapper()->RowNodes().VisitTexts([&](size_t i, std::string_view text) {
    Take(text);
    each(static_cast<int32_t>(i) + 1);
  });
  ends_.clear();  // the texts were the visit's own
  text_ = {};
}

void QorWebFieldCursor::Take(std::string_view text) {
  if (FieldCodec::PlainFieldEnds(text, ends_)) {
    text_ = text;
    return;
  }
  FieldCodec::SplitSeparated(text, decoded_, ends_);
  text_ = decoded_;
}

}  // namespace qor
