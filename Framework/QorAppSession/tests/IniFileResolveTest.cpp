// INI keys by section (the empty section is "Default") and host names to IPv4 addresses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Framework/QorAppSession/IniFile.h"
#include "Framework/QorAppSession/ResolveDomain.h"
#include "Framework/QorAppSession/tests/SessTesting.h"

namespace qor {
namespace {

using test::SessionFixture;
using IniFileResolveTest = SessionFixture;

TEST_F(IniFileResolveTest, KeysReadAndWriteByTheRulesOfTheFile) {
  IniFile ini;
  ini.Initialize(5, "BKHApps/deeper", "AppSess_X.ini");
  EXPECT_EQ(ini.Path(), Documents() + "/BKHApps/deeper/AppSess_X.ini");
  std::ofstream(ini.Path()) << "[Default]\nEmpty=\nQuoted=\" padded \"\nSpaced =  value  \n; Hidden=1\n"
                               "[Other]\nKey=other\n";
  struct Case {
    std::string key, section, defaultValue, read;
  } cases[] = {
      {"Empty", "", "dflt", "dflt"},              // an empty value reads as the default
      {"Quoted", "", "", " padded "},             // quotes keep the blanks
      {"Spaced", "Default", "", "value"},
      {"spaced", "DEFAULT", "", "value"},         // names without regard to letter case
      {"Hidden", "", "none", "none"},             // a comment line is no key
      {"Key", "", "none", "none"},                // "" is the section "Default", not any section
      {"Key", "Other", "none", "other"},
      {"Missing", "Nowhere", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ini.Property(c.key, c.section, c.defaultValue), c.read) << c.key;

  ini.SetProperty("Written", "", "x");  // the empty section writes "Default"
  EXPECT_EQ(ini.Property("Written", "Default", ""), "x");
  ini.SetProperty("Written", "Other", "y");
  EXPECT_EQ(ini.Property("Written", "", ""), "x");
  EXPECT_EQ(ini.Property("Written", "Other", ""), "y");
  ini.SetProperty("Empty", "", "");
  EXPECT_EQ(ini.Property("Empty", "", "back"), "back");
  // A key that the file could not read back is refused and lost, not reported.
  ini.SetProperty("Bad=Key", "", "z");
  EXPECT_EQ(ini.Property("Bad=Key", "", "lost"), "lost");

  // A file that cannot be read gives the defaults.
  IniFile missing;
  missing.Initialize(IniFile::kNoSpecialFolder, folder / "nowhere", "none.ini");
  EXPECT_EQ(missing.Property("Any", "", "d"), "d");
}

TEST_F(IniFileResolveTest, HostNamesGiveTheirFirstIPv4Address) {
  ResolveDomain resolver;
  struct Case {
    std::string name, address;
  } cases[] = {
      {"localhost", "127.0.0.1"},
      {"127.0.0.1", "127.0.0.1"},
      {"10.20.30.40", "10.20.30.40"},
      {"::1", ""},                        // no IPv4 address
      {"no-such-host.invalid", ""},       // does not resolve
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(resolver.IPFromDomain(c.name), c.address) << c.name;
}

}  // namespace
}  // namespace qor
