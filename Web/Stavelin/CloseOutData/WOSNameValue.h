#pragma once
// WOSNameValue: one entry of a close-out dialog, a column name and the text given for it. A
// dialog's entries travel to the close-out data as a list of them, in the dialog's order.

#include <string>
#include <vector>

namespace qor::stavelin {

struct WOSNameValue {
  std::string Name;
  std::string Value;
};

using WOSNameValues = std::vector<WOSNameValue>;

}  // namespace qor::stavelin
