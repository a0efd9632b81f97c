#include "Platform/System/ComputerName.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "Platform/Runtime/Strings.h"

namespace qor::sys {
namespace {

TEST(ComputerName, IsTheHostNameCutAndUpperCasedAsNetBiosHoldsIt) {
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  std::string expected = std::string(host).substr(0, std::string(host).find('.')).substr(0, 15);
  EXPECT_EQ(ComputerName(), UCase(expected));
  EXPECT_LE(ComputerName().size(), 15u);
}

}  // namespace
}  // namespace qor::sys
