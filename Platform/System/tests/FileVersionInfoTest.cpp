#include <gtest/gtest.h>

#include <fstream>

#include "Platform/System/FileVersionInfo.h"
#include "testing/QorTesting.h"

namespace qor::sys {
namespace {

TEST(FileVersionInfoTest, TheBlockBesideTheFileAndItsValues) {
  test::TempFolder folder;
  const std::string file = folder / "prog";
  EXPECT_EQ(FileVersionInfo::GetFileVersionInfoSize(file), 0u);
  const std::string text = "[VarFileInfo]\r\nTranslation=040904B0 0c0a04e4 bad 0416FFFF\r\n"
                           "[StringFileInfo\\040904B0]\r\nFileVersion = 5.1.2 \r\n";
  std::ofstream(FileVersionInfo::BlockPath(file)) << text;
  ASSERT_EQ(FileVersionInfo::GetFileVersionInfoSize(file), text.size());
  std::string block;
  ASSERT_TRUE(FileVersionInfo::GetFileVersionInfo(file, FileVersionInfo::GetFileVersionInfoSize(file), block));
  EXPECT_EQ(block, text);
  // Two entries, little-endian; the table ends at the first entry that is not eight hex digits.
  EXPECT_EQ(FileVersionInfo::VerQueryValue(block, "\\VarFileInfo\\Translation"),
            std::string("\x09\x04\xB0\x04\x0A\x0C\xE4\x04", 8));
  EXPECT_EQ(FileVersionInfo::VerQueryValue(block, "\\stringfileinfo\\040904b0\\FILEVERSION"), "5.1.2");
  EXPECT_EQ(FileVersionInfo::VerQueryValue(block, "\\StringFileInfo\\040904B0\\Comments"), std::nullopt);
  EXPECT_EQ(FileVersionInfo::VerQueryValue(block, "\\"), std::nullopt);
  EXPECT_EQ(FileVersionInfo::VerQueryValue("", "\\VarFileInfo\\Translation"), std::nullopt);
  // A folder named like a block is no block.
  std::filesystem::create_directory(folder / "dir.version");
  EXPECT_EQ(FileVersionInfo::GetFileVersionInfoSize(folder / "dir"), 0u);
}

}  // namespace
}  // namespace qor::sys
