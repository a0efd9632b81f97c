/*
 * Load fills a collection keyed by code; Index then looks a code up by that key, while Code scans
 * the elements for a number.
 */
#include "Web/Marrowby/ScheduleModel/codelist.h"

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"

namespace qor::marrowby {

std::string codelist::Code(int16_t Index) const {
  for (const CodeElement& e : elements_)
    if (e.Index == Index) return e.Code;
  return "@";
}

int16_t codelist::Index(const std::string& Code) const {
  if (Code == "@") return 0;
  const CodeElement* e = elements_.Lookup(Code);
  return e ? e->Index : int16_t{0};
}

void codelist::Load(QorWebTable& Table) {
  // Raised before the first row, so a load that fails halfway also invalidates indexes remembered
  // by callers.
  ++generation_;
  for (const auto& row : Table.NewEnum()) {
    const std::string code = row->Field(Variant("code"));
    if (code == "@") {
      elements_.Add(CodeElement{"@", 0}, "@");
      continue;
    }
    // A repeated code uses up no number: rows A, B, A, C give A 1, B 2, C 3.
    if (elements_.Exists(code)) continue;
    // Checked before adding, so count_ + 1 fits into int16_t.
    if (count_ == INT16_MAX) Raise(err::Overflow, "codelist.Load");
    elements_.Add(CodeElement{code, static_cast<int16_t>(count_ + 1)}, code);
    ++count_;
  }
}

}  // namespace qor::marrowby
