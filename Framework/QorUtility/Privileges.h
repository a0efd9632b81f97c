#pragma once
// The one test of the system for whether a user holds a privilege. A privilege list is
// the session's codes separated by "|" ("AS|UN|RULESOFF"); a code is held only when one
// of the list's fields is exactly that code (letter case counts), so "BAS" never grants
// "AS" the way a search for the code inside the list would.

#include <string_view>

namespace qor {

// True when a field of privilegeList split at "|" equals code; an empty code is never
// held (empty fields of "A||B" or a trailing "|" grant nothing).
bool HasPrivilege(std::string_view privilegeList, std::string_view code);

}  // namespace qor
