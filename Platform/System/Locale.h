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

}  // namespace qor::sys
