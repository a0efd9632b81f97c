/*
 * Decides which values a stored criterion lets through and fills pick lists with codes that can be
 * stored in one. Active is the gate for Allows: a criterion that does not restrict passes
 * everything. LoadPicker and ListingOf both send their table through Listable first, so the items
 * read in advance and the items loaded come from the same rows. Nothing is kept between calls.
 */
#include "Web/Stavelin/DispatchSelection/CriterionText.h"

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Framework/QorWebData/TableWrapper.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/Picker.h"

namespace qor::stavelin {

// The size is tested first, so an empty list is simply inactive. {"1"} and {"0","PV"} do not
// restrict either.
bool CriterionText::Active(const std::vector<std::string>& Parts) { return Parts.size() >= 2 && Parts[0] == "1"; }

bool CriterionText::Allows(const std::vector<std::string>& Parts, std::string_view Value) {
  if (!Active(Parts)) return true;
  // Starts at 1 because part 0 is the check state: for "1|PV|PVN" the value "PVN" passes and "1"
  // does not.
  for (size_t i = 1; i < Parts.size(); ++i)
    if (Parts[i] == Value) return true;
  return false;
}

bool CriterionText::CodeAllowed(const std::string& Code) { return Code.find('|') == std::string::npos; }

std::shared_ptr<QorWebTable> CriterionText::Listable(const std::shared_ptr<QorWebTable>& Table, int CodeColumn) {
  // A null table or a column out of range comes back unchanged, so callers must test for null
  // themselves.
  if (!Table || CodeColumn < 1 || CodeColumn > Table->ColumnCount()) return Table;
  bool clean = true;
  // One row object is bound to each row in turn, as the table's Row binds a new one: the walk
  // only reads.
  QorWebRow row;
  const std::shared_ptr<TableWrapper>& wrapper = Table->Wrapper();
  const Variant code(static_cast<int32_t>(CodeColumn));
  for (int32_t i = 1; i <= Table->Count() && clean; ++i) {
    const dom::Node element = wrapper->RowAt(i);
    if (!element) Raise(kWebDataErrors, qorwderrTableInvalidRow);
    row.BindRow(element, wrapper, i);
    clean = CodeAllowed(row.Field(code));
  }
  if (clean) return Table;
  auto copy = Table->Clone();
  // Runs from the last row down, since removing a row moves the later ones up: going forward,
  // removing row 2 would skip the old row 3.
  for (int32_t i = copy->Count(); i >= 1; --i)
    if (!CodeAllowed(copy->Row(i)->Field(Variant(static_cast<int32_t>(CodeColumn))))) copy->RemoveRow(i);
  return copy;
}

int CriterionText::DescriptionColumn(const QorWebTable& Table) {
  // Begins at 2, so column 1 is passed over whatever its name.
  for (int32_t i = 2; i <= Table.ColumnCount(); ++i) {
    const std::string name = Table.ColumnName(i);
    if (name.size() >= 4 && UCase(name.substr(name.size() - 4)) == "DESC") return i;
  }
  return 2;
}

void CriterionText::LoadPicker(kit::Picker& List, const std::shared_ptr<QorWebTable>& Table, int CodeColumn,
                               int TextColumn, int SecondColumn, int HideColumn) {
  // Tested before Listable, whose null result would be dereferenced below.
  if (!Table) Raise(err::ObjectVariableNotSet, "CriterionText");
  List.LoadList(*Listable(Table, CodeColumn), static_cast<int16_t>(CodeColumn), static_cast<int16_t>(TextColumn),
                static_cast<int16_t>(SecondColumn), static_cast<int16_t>(HideColumn));
}

kit::Picker::Listing CriterionText::ListingOf(const kit::Picker& List, const std::shared_ptr<QorWebTable>& Table,
                                             int CodeColumn, int TextColumn, int SecondColumn, int HideColumn) {
  if (!Table) Raise(err::ObjectVariableNotSet, "CriterionText");
  return List.ListingOf(*Listable(Table, CodeColumn), static_cast<int16_t>(CodeColumn), static_cast<int16_t>(TextColumn),
                        static_cast<int16_t>(SecondColumn), static_cast<int16_t>(HideColumn));
}

void CriterionText::BoardPicker(kit::Picker& List, const kit::Translate& Translator) {
  List.SetCheckAloneSelectsAll(false);
  List.SetButtons(Translator, "Picker-");
}

}  // namespace qor::stavelin
