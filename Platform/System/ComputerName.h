#pragma once
// The machine's computer name as the platform's NetBIOS name gives it.

#include <string>

namespace qor::sys {

// The host name up to its first ".", upper-cased and cut to the 15 characters a NetBIOS name
// holds (its 16-character buffer keeps one for the terminator); "LOCALHOST" when the system
// gives none.
std::string ComputerName();

}  // namespace qor::sys
