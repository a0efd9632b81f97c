#pragma once
// RegionalState: the entry control's regional formats: the language id the host sets and
// the date, time and date-and-time patterns read from the master data's "RegionalFormats".
// One per control, handed to its dialogs; two controls never share it.

#include <string>

namespace qor::ashgrove {

struct RegionalState {
  std::string LanguageID;
  std::string DateFormat;
  std::string TimeFormat;
  std::string DateTimeFormat;  // DateFormat, one blank, TimeFormat
};

}  // namespace qor::ashgrove
