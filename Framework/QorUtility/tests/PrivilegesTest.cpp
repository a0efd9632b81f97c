#include <gtest/gtest.h>

#include "Framework/QorUtility/Privileges.h"

namespace qor {
namespace {

TEST(PrivilegesTest, AWholeCodeOfTheListIsHeld) {
  struct Case {
    const char* list;
    const char* code;
    bool held;
  };
  const Case cases[] = {
      {"AS|UN|RULESOFF", "AS", true},
      {"AS|UN|RULESOFF", "UN", true},
      {"AS|UN|RULESOFF", "RULESOFF", true},
      {"RULESOFF", "RULESOFF", true},
      {"|OA|", "OA", true},
      // A code inside another code, or spanning two, is not held.
      {"BAS|UN", "AS", false},
      {"XFMP", "FMP", false},
      {"AS|UN", "S|U", false},
      {"EXTAVLSCHD2", "EXTAVLSCHD", false},
      {"as|un", "AS", false},  // letter case counts
      {"AS |UN", "AS", false},  // blanks are part of a code
      {"", "AS", false},
      {"AS||UN|", "", false},  // empty fields grant nothing
      {"", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasPrivilege(c.list, c.code), c.held) << c.list << " / " << c.code;
}

}  // namespace
}  // namespace qor
