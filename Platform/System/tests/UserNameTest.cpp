#include "Platform/System/UserName.h"

#include <gtest/gtest.h>

#include "Platform/System/ProgramStart.h"

namespace qor::sys {
namespace {

TEST(UserName, IsTheAccountTheProcessRunsAs) {
  const ProgramRun id = RunProgram({"id", "-un"});
  if (!id.started || id.status != 0) GTEST_SKIP() << "no id program: " << id.output;
  EXPECT_EQ(UserName() + "\n", id.output);
}

}  // namespace
}  // namespace qor::sys
