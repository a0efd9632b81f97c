#include "Platform/System/Locale.h"

#include <cstdlib>
#include <string>

namespace qor::sys {

namespace {

struct LocaleId {
  const char* name;  // language_COUNTRY, lower-case language
  uint32_t lcid;
};

constexpr LocaleId kLocales[] = {
    {"en_US", 1033},  {"en_GB", 2057},  {"en_AU", 3081},  {"en_CA", 4105},  {"en_NZ", 5129},
    {"en_IE", 6153},  {"en_ZA", 7177},  {"pt_BR", 1046},  {"pt_PT", 2070},  {"es_ES", 3082},
    {"es_MX", 2058},  {"es_GT", 4106},  {"es_CR", 5130},  {"es_PA", 6154},  {"es_DO", 7178},
    {"es_VE", 8202},  {"es_CO", 9226},  {"es_PE", 10250}, {"es_AR", 11274}, {"es_EC", 12298},
    {"es_CL", 13322}, {"es_UY", 14346}, {"es_PY", 15370}, {"es_BO", 16394}, {"es_SV", 17418},
    {"es_HN", 18442}, {"es_NI", 19466}, {"es_PR", 20490}, {"es_US", 21514}, {"fr_FR", 1036},
    {"fr_BE", 2060},  {"fr_CA", 3084},  {"fr_CH", 4108},  {"de_DE", 1031},  {"de_CH", 2055},
    {"de_AT", 3079},  {"it_IT", 1040},  {"it_CH", 2064},  {"nl_NL", 1043},  {"nl_BE", 2067},
    {"ja_JP", 1041},  {"zh_CN", 2052},  {"zh_TW", 1028},  {"ko_KR", 1042},  {"ru_RU", 1049},
    {"pl_PL", 1045},  {"sv_SE", 1053},  {"da_DK", 1030},  {"fi_FI", 1035},  {"nb_NO", 1044},
};

}  // namespace

uint32_t LocaleNameToLCID(std::string_view name) {
  // The language and country before any encoding or modifier.
  const size_t cut = name.find_first_of(".@");
  if (cut != std::string_view::npos) name = name.substr(0, cut);
  if (name.size() < 5 || (name[2] != '_' && name[2] != '-')) return 1033;
  std::string key;
  key += static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  key += static_cast<char>(std::tolower(static_cast<unsigned char>(name[1])));
  key += '_';
  for (char c : name.substr(3)) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const LocaleId& l : kLocales)
    if (key == l.name) return l.lcid;
  return 1033;
}

uint32_t GetUserDefaultLCID() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return LocaleNameToLCID(value);
  }
  return 1033;
}

TableLanguage TableLanguageOf(uint32_t lcid) {
  switch (lcid) {
    case 1046: return TableLanguage::Portuguese;  // pt-BR
    case 2058:   // es-MX
    case 9226:   // es-CO
    case 10250:  // es-PE
    case 11274:  // es-AR
    case 13322:  // es-CL
    case 14346:  // es-UY
    case 15370:  // es-PY
      return TableLanguage::Spanish;
    default: return TableLanguage::English;
  }
}

TableLanguage UserTableLanguage() { return TableLanguageOf(GetUserDefaultLCID()); }

}  // namespace qor::sys
