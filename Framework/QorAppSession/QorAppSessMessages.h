#pragma once
// The session library's message table: every text it shows or raises, by number, in English
// (United States), Portuguese (Brazil) and Spanish. The language is the one the user's locale
// picks (Platform/System/Locale.h): Portuguese for pt-BR, Spanish for the locales of Mexico,
// Colombia, Peru, Argentina, Chile, Uruguay and Paraguay, English otherwise. Texts hold the
// placeholders "%0%", "%1%", ... that modASMsg::SubstituteText fills.

#include <cstdint>
#include <string>
#include <vector>

namespace qor {

enum class SessLanguage { English, Portuguese, Spanish };

namespace AppSessMessages {

// The language of the table for a locale identifier, and for the user's default locale.
SessLanguage LanguageOf(uint32_t lcid);
SessLanguage UserLanguage();

// The text of a message id in the user's language (placeholders unfilled); "" for an id the
// table does not hold.
std::string Text(int32_t id);
std::string Text(int32_t id, SessLanguage language);
bool Exists(int32_t id);

// Every id of the table, ascending.
std::vector<int32_t> Ids();

}  // namespace AppSessMessages

}  // namespace qor
