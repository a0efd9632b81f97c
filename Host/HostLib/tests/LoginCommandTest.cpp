#include "Host/HostLib/Commands/LoginCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/QorTesting.h"

namespace qor::host {
namespace {

struct Ran {
  int status;
  std::string out;
  std::string err;
};

Ran Login(const std::vector<std::string>& args, const std::string& input = {}) {
  setenv("LC_ALL", "en_US.UTF-8", 1);
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunLogin(args, in, out, err);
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

// The password comes by standard input or a file, out of the process list; on the command
// line it still works, with a warning. The stand-in user's password is "secret": a wrong one
// shows the password read is the one sent. About five seconds: each login run waits about a
// second on its servers, so only the cases that must log in do.
TEST(LoginCommandTest, ThePasswordIsReadFromStandardInputOrAFile) {
  qor::test::TempFolder folder;
  std::ofstream(folder / "right") << "secret\r\nsecond line\n";
  std::ofstream(folder / "wrong") << "wrong";
  std::ofstream(folder / "empty").flush();
  const std::string kWarning = "warning: --password shows the password";
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string err;  // a part of what standard error says ("" for nothing at all)
  };
  const Case cases[] = {
      {{"--password-stdin"}, "wrong\n", 1, ""},
      {{"--password-stdin"}, "", 2, "no password on standard input"},
      {{"--password-file", folder / "right"}, "", 0, ""},
      {{"--password-file", folder / "wrong"}, "", 1, ""},
      {{"--password-file", folder / "empty"}, "", 2, "cannot read the password from"},
      {{"--password-file", folder / "missing"}, "", 2, "cannot read the password from"},
      {{"--password", "secret"}, "", 0, kWarning},
      {{"--password-stdin", "--password-file", folder / "right"}, "secret\n", 2, "bad option '--password-file'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "") + " <" + c.input);
    // Plain connections: the keys a TLS run makes cost more than the rest of it.
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--plain", "--allow-plain"});
    const Ran ran = Login(args, c.input);
    EXPECT_EQ(ran.status, c.status) << ran.err << ran.out;
    if (c.err.empty()) {
      EXPECT_EQ(ran.err, "");
    } else {
      EXPECT_NE(ran.err.find(c.err), std::string::npos) << ran.err;
    }
    EXPECT_EQ(ran.out.find("system login: succeeded\n") != std::string::npos, c.status == 0) << ran.out;
    EXPECT_EQ(ran.out.find("Login failed: KGSError-132") != std::string::npos, c.status == 1) << ran.out;
  }
}

}  // namespace
}  // namespace qor::host
