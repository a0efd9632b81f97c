#pragma once
// The user's default locale as the platform's locale identifier (LCID), read from the
// environment as the C library does: LC_ALL, then LC_MESSAGES, then LANG ("pt_BR.UTF-8",
// "es_MX", "en_US@euro"). A locale the table does not know, "C", "POSIX" or none gives
// en-US (1033).

#include <cstdint>
#include <string_view>

namespace qor::sys {

// The locale identifier of a locale name ("pt_BR", "pt-BR.UTF-8"); 1033 for an unknown one.
uint32_t LocaleNameToLCID(std::string_view name);
// GetUserDefaultLCID: the identifier of the user's locale.
uint32_t GetUserDefaultLCID();

// The languages the libraries' string tables are written in. A table is registered under
// en-US, pt-BR and, for Spanish, the locales of Mexico, Colombia, Peru, Argentina, Chile,
// Uruguay and Paraguay; the resource lookup takes the table of the user's locale and English
// for any other locale. A library without a table of the language picked shows English.
enum class TableLanguage { English, Portuguese, Spanish };
// The table language of a locale identifier, and of the user's locale.
TableLanguage TableLanguageOf(uint32_t lcid);
TableLanguage UserTableLanguage();

}  // namespace qor::sys
