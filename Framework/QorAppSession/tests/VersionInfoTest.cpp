// The version block that our build stamps beside a file, read through VersionInfo.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "Framework/QorAppSession/VersionInfo.h"
#include "Platform/Runtime/Error.h"
#include "testing/QorTesting.h"

namespace qor {
namespace {

class VersionInfoTest : public ::testing::Test {
 protected:
  // A file "name" with the version block text beside it.
  std::string Stamped(const std::string& name, const std::string& block) {
    const std::string path = folder / name;
    std::ofstream(path) << "program";
    std::ofstream(path + ".version") << block;
    return path;
  }
  test::TempFolder folder;
};

TEST_F(VersionInfoTest, ItReadsTheVersionOurBuildStampsBesideThisProgram) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  VersionInfo info;
  info.Initialize(std::string(self, static_cast<size_t>(n)));
  ASSERT_TRUE(info.Initialized());
  EXPECT_EQ(info.CodePageCount(), 1);
  EXPECT_EQ(info.Language(1), 1033);
  EXPECT_EQ(info.CodePage(1), 1200);
  EXPECT_EQ(info.ProductName(1), "QorAppSessionTests");
  EXPECT_EQ(info.OriginalFilename(1), "QorAppSessionTests");
  EXPECT_EQ(info.FileVersion(1).find_first_not_of("0123456789."), std::string::npos) << info.FileVersion(1);
  EXPECT_FALSE(info.FileVersion(1).empty());
}

TEST_F(VersionInfoTest, EntriesPerTranslationAndTheFileVersionNormalised) {
  const std::string path = Stamped("two", "[VarFileInfo]\nTranslation=040904B0 0C0A04E4\n"
                                          "[StringFileInfo\\040904B0]\nFileVersion=5.12.0009\nProductName=Dispatch\n"
                                          "CompanyName=Qor\n[StringFileInfo\\0C0A04E4]\nProductName=Despacho\n"
                                          "FileVersion=5.12.0.9\n");
  VersionInfo info;
  info.Initialize(path);
  ASSERT_TRUE(info.Initialized());
  EXPECT_EQ(info.CodePageCount(), 2);
  EXPECT_EQ(info.Language(2), 3082);
  EXPECT_EQ(info.CodePage(2), 1252);
  EXPECT_EQ(info.ProductName(1), "Dispatch");
  EXPECT_EQ(info.ProductName(2), "Despacho");
  EXPECT_EQ(info.CompanyName(1), "Qor");
  EXPECT_EQ(info.CompanyName(2), "");  // no such entry
  EXPECT_EQ(info.Comments(1), "");
  EXPECT_EQ(info.FileVersion(1), "5.12.9");
  EXPECT_EQ(info.FileVersion(2), "5.12.0.9");
  EXPECT_EQ(info.ProductName(3), "");  // outside the table
  EXPECT_EQ(info.Language(0), 0);

  struct Case {
    std::string stamped, read;
  } cases[] = {{"1.0", "1.0"}, {"01. 2 .x3", "1.2.0"}, {"5.12.0009", "5.12.9"}, {"7", "7"}, {"", ""}};
  for (const Case& c : cases) {
    VersionInfo v;
    v.Initialize(Stamped("v", "[VarFileInfo]\nTranslation=040904B0\n[StringFileInfo\\040904B0]\nFileVersion=" +
                                  c.stamped + "\n"));
    EXPECT_EQ(v.FileVersion(1), c.read) << c.stamped;
  }
}

TEST_F(VersionInfoTest, WithoutABlockNothingIsInitedAndAnOldBlockStays) {
  VersionInfo info;
  info.Initialize(folder / "missing");
  EXPECT_FALSE(info.Initialized());
  for (auto read : {+[](const VersionInfo& v) { v.FileVersion(1); }, +[](const VersionInfo& v) { v.CodePageCount(); },
                    +[](const VersionInfo& v) { v.Language(1); }}) {
    try {
      read(info);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), -1);
      EXPECT_EQ(e.Description(), "Not Inited");
    }
  }

  info.Initialize(Stamped("a", "[VarFileInfo]\nTranslation=040904B0\n[StringFileInfo\\040904B0]\nFileVersion=2.0.1\n"));
  std::ofstream(folder / "plain") << "no block";
  info.Initialize(folder / "plain");
  EXPECT_TRUE(info.Initialized());
  EXPECT_EQ(info.FilePath(), folder / "plain");
  EXPECT_EQ(info.FileVersion(1), "2.0.1");

  // A block without a translation table has no entries.
  VersionInfo bare;
  bare.Initialize(Stamped("bare", "[StringFileInfo\\040904B0]\nFileVersion=1.2.3\n"));
  EXPECT_TRUE(bare.Initialized());
  EXPECT_EQ(bare.CodePageCount(), 0);
  EXPECT_EQ(bare.FileVersion(1), "");
}

}  // namespace
}  // namespace qor
