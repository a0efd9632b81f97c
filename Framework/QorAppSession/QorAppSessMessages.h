#pragma once
// The session library's message table: every text it shows or raises, by number, in English
// (United States), Portuguese (Brazil) and Spanish. The language is the one the user's locale
// picks (sys::UserTableLanguage, Platform/System/Locale.h). Texts hold the placeholders "%0%",
// "%1%", ... that modASMsg::SubstituteText fills.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/System/Locale.h"

namespace qor {

namespace AppSessMessages {

// The text of a message id in the user's language (placeholders unfilled); "" for an id the
// table does not hold.
std::string Text(int32_t id);
std::string Text(int32_t id, sys::TableLanguage language);
bool Exists(int32_t id);

// Every id of the table, ascending.
std::vector<int32_t> Ids();

}  // namespace AppSessMessages

}  // namespace qor
