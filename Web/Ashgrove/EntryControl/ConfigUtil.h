#pragma once
// ConfigUtil: the entry control's small routines over "code - description" texts and its
// lists: splitting a combo's text, the search's filter texts, widening a combo's drop-down
// to its longest entry and sizing list-view columns to their contents.

#include <string>

namespace qor::forms {
class ColumnHeader;
class ComboBox;
class ListView;
}  // namespace qor::forms

namespace qor::ashgrove {

// The code of a "code - description" text: split at every " - ", code = the first part,
// description = the second, both trimmed. Without " - " the whole trimmed text is the code
// and Desc is left as it was. Never fails.
std::string SplitCodeDesc(const std::string& Text, std::string& Desc);
// "1|" and the code of Text as SplitCodeDesc takes it; "" when that code is empty.
std::string CodeFilterFromText(const std::string& Text);
// The part before " | " (First) or after it, trimmed; "" when that part does not exist.
std::string PartOfCodeDesc(const std::string& Text, bool First);
// Whether Text is a latitude or longitude as the entry form and the work-site windows take
// one: a number in the user's regional settings (their decimal separator; a currency
// conversion, four decimals) with at most one character that is neither a digit nor "-",
// so no grouping character and no second separator. The empty text is not one (callers
// let an empty field pass before asking). Never fails.
bool IsCoordinateText(const std::string& Text);
// Widens the combo's drop-down list to its longest entry; an empty combo is left alone.
void mComboAdjustWidth(forms::ComboBox& Combo);
// Sizes Column (or every column when none is given) to its widest entry; WithHeaders counts
// the header's caption as an entry (the last column then takes the rest of the width).
void AutoSizeColumns(forms::ListView& List, const forms::ColumnHeader* Column = nullptr, bool WithHeaders = false);

}  // namespace qor::ashgrove
