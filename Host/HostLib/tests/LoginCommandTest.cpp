#include "Host/HostLib/LoginCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace qor::host {
namespace {

struct Ran {
  int status;
  std::string out;
  std::string err;
};

Ran Login(const std::vector<std::string>& args) {
  setenv("LC_ALL", "en_US.UTF-8", 1);
  std::ostringstream out, err;
  const int status = RunLogin(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(LoginCommandTest, PrintsTheRequestsWithPasswordsMaskedAndTheOutcome) {
  const Ran ok = Login({"--password", "secret", "--register"});
  EXPECT_EQ(ok.status, 0) << ok.err;
  for (const char* line : {"system login: succeeded\n", "server login: succeeded\n", "  Password=********\n",
                           "application server received 1: ASRegisterRequest version 1\n", "login state: 2\n",
                           "current profile: \"Default\"\n"})
    EXPECT_NE(ok.out.find(line), std::string::npos) << line << "\n" << ok.out;
  EXPECT_EQ(ok.out.find("secret"), std::string::npos);

  const Ran refused = Login({"--reply", "7722"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("system login: error -2147218935 (0x80040A09) from QorAppSessionLib: Password must be "
                             "changed before login may be completed.\n"),
            std::string::npos)
      << refused.out;
}

TEST(LoginCommandTest, BadOptionsAndKindsAreRefused) {
  EXPECT_EQ(Login({"--reply", "nonsense"}).status, 2);
  EXPECT_EQ(Login({"--bogus"}).status, 2);
  EXPECT_NE(Login({"--login"}).err.find("usage: qorhost login"), std::string::npos);
}

}  // namespace
}  // namespace qor::host
