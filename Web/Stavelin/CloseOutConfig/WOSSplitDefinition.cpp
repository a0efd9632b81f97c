/*
 * Turns one definition text into typed results in a single pass over its pairs. ParseDefinition
 * clears first and then applies the pairs from left to right, so of two SIZE pairs the second
 * counts, and unknown keys are passed over.
 */
#include "Web/Stavelin/CloseOutConfig/WOSSplitDefinition.h"

#include "Platform/Runtime/Strings.h"

namespace qor::stavelin {

// Assigning a fresh object resets each member to its initializer, so a newly added field needs no
// line here.
void WOSSplitDefinition::Clear() { *this = WOSSplitDefinition(); }

bool WOSSplitDefinition::ParseDefinition(const std::string& Text) {
  Clear();
  for (const std::string& part : Split(Text, "|")) {
    const std::vector<std::string> halves = Split(part, "=");
    if (halves.size() < 2) continue;
    const std::string key = UCase(halves[0]);
    const std::string& value = halves[1];
    if (key == "SIZE") size_ = value;
    else if (key == "APPLICATION") {
      // Pairs before this one stay applied on refusal, so a caller must test the return value
      // before using the results.
      if (InStr(value, "FM") == 0) return false;
    } else if (key == "MASTERTABLE") masterTable_ = value;
    else if (key == "TABLE") table_ = value;
    else if (key == "KEY") keyField_ = value;
    else if (key == "WHERE") whereClause_ = value;
    else if (key == "DISPLAY") displayFields_ = Split(value, ":");
    else if (key == "KEYFIELDS") screenKeyFields_ = value;
    else if (key == "DBDISPLAY") dbDisplayFields_ = Split(value, ":");
    else if (key == "DBFIELD") dbField_ = value;
    else if (key == "TYPE") {
      // An unknown type leaves screenType_ as it was: 0 unless an earlier TYPE pair set it.
      const std::string type = UCase(value);
      if (type == "LIST") screenType_ = 2;
      else if (type == "LISTINFO") screenType_ = 1;
      else if (type == "DIALOG") screenType_ = 3;
    } else if (key == "ORDER") screenOrder_ = value;
    else if (key == "REQUIRED") required_ = value == "1";
    else if (key == "SCREEN") screenName_ = value;
    else if (key == "LISTSCREEN") listScreen_ = value;
    else if (key == "CATEGORY") fldCat_ = value;
    else if (key == "JOBSTATUS") jobStatus_ = value;
    else if (key == "ENCRYPT") encrypt_ = value == "1";
  }
  return true;
}

}  // namespace qor::stavelin
