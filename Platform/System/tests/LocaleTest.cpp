#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/System/Locale.h"
#include "testing/ScopedEnv.h"

namespace qor::sys {
namespace {

TEST(LocaleTest, LocaleNamesMapToTheirIdentifiers) {
  const std::pair<const char*, uint32_t> cases[] = {
      {"en_US.UTF-8", 1033}, {"pt_BR.UTF-8", 1046}, {"pt-BR", 1046},  {"es_MX", 2058},    {"es_CO.utf8", 9226},
      {"es_PE", 10250},      {"es_AR", 11274},      {"es_CL", 13322}, {"es_UY", 14346},   {"es_PY", 15370},
      {"es_ES@euro", 3082},  {"de_DE", 1031},       {"C", 1033},      {"POSIX", 1033},    {"", 1033},
      {"xx_YY", 1033},       {"PT_br", 1046},
  };
  for (const auto& [name, lcid] : cases) EXPECT_EQ(LocaleNameToLCID(name), lcid) << name;
}

TEST(LocaleTest, TheUsersLocaleComesFromTheEnvironmentInTheCLibrarysOrder) {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
    unsetenv(names[i]);
  }
  EXPECT_EQ(GetUserDefaultLCID(), 1033u);
  setenv("LANG", "es_MX.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultLCID(), 2058u);
  setenv("LC_MESSAGES", "pt_BR.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultLCID(), 1046u);
  setenv("LC_ALL", "en_GB.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultLCID(), 2057u);
  setenv("LC_ALL", "", 1);  // an empty variable does not count
  EXPECT_EQ(GetUserDefaultLCID(), 1046u);
  for (int i = 0; i < 3; ++i) {
    if (had[i]) setenv(names[i], saved[i].c_str(), 1);
    else unsetenv(names[i]);
  }
}

TEST(LocaleTest, TheStringTablesLanguageIsTheUsersLocalesOrEnglish) {
  const std::pair<uint32_t, TableLanguage> cases[] = {
      {1046, TableLanguage::Portuguese}, {2070, TableLanguage::English},  // pt-BR; pt-PT has no table
      {2058, TableLanguage::Spanish},    {9226, TableLanguage::Spanish},  {10250, TableLanguage::Spanish},
      {11274, TableLanguage::Spanish},   {13322, TableLanguage::Spanish}, {14346, TableLanguage::Spanish},
      {15370, TableLanguage::Spanish},   {3082, TableLanguage::English},  // es-ES is not registered
      {1034, TableLanguage::English},    {1031, TableLanguage::English},  {1033, TableLanguage::English},
      {0, TableLanguage::English},
  };
  for (const auto& [lcid, language] : cases) EXPECT_EQ(TableLanguageOf(lcid), language) << lcid;
  for (const auto& [name, language] : {std::pair{"es_CL.UTF-8", TableLanguage::Spanish},
                                       std::pair{"pt_BR", TableLanguage::Portuguese}, std::pair{"C", TableLanguage::English}}) {
    test::ScopedEnv pinned("LC_ALL", name);
    EXPECT_EQ(UserTableLanguage(), language) << name;
  }
}

}  // namespace
}  // namespace qor::sys
