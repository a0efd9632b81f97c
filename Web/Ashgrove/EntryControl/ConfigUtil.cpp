/*
 * The text routines rest on one splitter that yields at least one part, so they take the first
 * part unchecked and test only for a second. The width routines leave the measuring to the
 * controls, and nothing here keeps state between calls.
 */
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"

#include <vector>

#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ListComboFullView.h"

namespace qor::ashgrove {

namespace {

// Cuts at every separator, keeping empty parts: "A - B - C" at " - " gives "A", "B", "C", and an
// empty text gives one empty part. The separator must not be empty, or the search would never
// advance.
std::vector<std::string> SplitAt(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  parts.push_back(text.substr(from));
  return parts;
}

}  // namespace

bool IsCoordinateText(const std::string& Text) {
  if (Text.empty()) return false;
  // The conversion raises on text that is no number; TryStep turns that into a plain false.
  if (!TryStep([&] { CCur(Variant(Text)); })) return false;
  int others = 0;
  // Counts what is neither digit nor "-": "-12.5" has one such character and passes, "1,234.5" has
  // two and fails. Where a "-" may stand is left to the conversion above.
  for (char c : Text) others += !(c >= '0' && c <= '9') && c != '-';
  return others < 2;
}

std::string SplitCodeDesc(const std::string& Text, std::string& Desc) {
  const std::vector<std::string> parts = SplitAt(Text, " - ");
  // Parts after the second are dropped: "P1 - Pump - old" gives "Pump".
  if (parts.size() > 1) Desc = Trim(parts[1]);
  return Trim(parts[0]);
}

std::string CodeFilterFromText(const std::string& Text) {
  std::string desc;
  const std::string code = SplitCodeDesc(Text, desc);
  return code.empty() ? std::string() : "1|" + code;
}

std::string PartOfCodeDesc(const std::string& Text, bool First) {
  const std::vector<std::string> parts = SplitAt(Text, " | ");
  const size_t index = First ? 0 : 1;
  return index < parts.size() ? Trim(parts[index]) : std::string();
}

void mComboAdjustWidth(forms::ComboBox& Combo) {
  if (Combo.ListCount() == 0) return;
  kit::ListComboFullView::SetComboDropDownWidth(Combo, false);
}

void AutoSizeColumns(forms::ListView& List, const forms::ColumnHeader* Column, bool WithHeaders) {
  // The list view numbers its columns from 1 (its window message from 0).
  if (Column) {
    List.AutoSizeColumn(Column->Index(), WithHeaders);
  } else {
    List.AutoSizeColumns(WithHeaders);
  }
  List.Invalidate();
}

}  // namespace qor::ashgrove
