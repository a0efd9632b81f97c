#pragma once
// CriterionText: the criterion texts the selection and the filters keep, a picker's check
// state then its chosen codes joined by "|" ("1|PV|PVN"). A criterion restricts only when it
// starts "1" and names a code; a field passes it when it equals one of the codes exactly.
//
// A code holding "|" cannot stand in such a text (it would read as two codes, and the host
// takes the text as data): the pick lists leave such codes out (Listable).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Web/ControlKit/Picker.h"

namespace qor {
class QorWebTable;
}  // namespace qor

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class CriterionText {
 public:
  // Parts is a criterion text split at "|": whether it restricts (first part "1", a code after).
  static bool Active(const std::vector<std::string>& Parts);
  // Whether Value passes the split criterion Parts: always when it does not restrict.
  static bool Allows(const std::vector<std::string>& Parts, std::string_view Value);
  // Whether Code may stand in a criterion text (it holds no "|").
  static bool CodeAllowed(const std::string& Code);
  // Table itself when no field in CodeColumn (1-based) holds "|", else a copy without those
  // rows, for a pick list to load.
  static std::shared_ptr<QorWebTable> Listable(const std::shared_ptr<QorWebTable>& Table, int CodeColumn);
  // The column a master table describes its codes in: the first whose name ends in "Desc"
  // (letter case ignored), else column 2. (A table such as "JobType" holds a short display
  // code in column 2.)
  static int DescriptionColumn(const QorWebTable& Table);
  // Loads List from the listable rows of Table (kit::Picker::LoadList's columns).
  static void LoadPicker(kit::Picker& List, const std::shared_ptr<QorWebTable>& Table, int CodeColumn,
                         int TextColumn, int SecondColumn = 0, int HideColumn = 0);
  // The items LoadPicker(List, Table, ...) would make, read without making them
  // (kit::Picker::ListingOf; the same failures).
  static kit::Picker::Listing ListingOf(const kit::Picker& List, const std::shared_ptr<QorWebTable>& Table,
                                        int CodeColumn, int TextColumn, int SecondColumn = 0, int HideColumn = 0);
  // Makes List one of the board's pick lists: its buttons captioned by the phrases
  // "Picker-Clear" and "Picker-Reset", and the text "1" alone selecting nothing.
  static void BoardPicker(kit::Picker& List, const kit::Translate& Translator);
};

}  // namespace qor::stavelin
