#include "Platform/System/Folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <vector>
#include <string>

#include "Platform/System/Environment.h"
#include "Platform/System/FileTime.h"
#include "testing/QorTesting.h"
#include "testing/ScopedEnv.h"

namespace qor::sys {
namespace {

TEST(FoldersTest, SpecialFoldersAreTheUsersXdgFolders) {
  test::TempFolder home;
  test::ScopedEnv h("HOME", home.path().string());
  test::ScopedEnv data("XDG_DATA_HOME", (home / "data") + "/");
  test::ScopedEnv docs("XDG_DOCUMENTS_DIR", home / "Docs");
  std::string path;
  EXPECT_EQ(Folders::SHGetFolderPath(CSIDL_PERSONAL, path), S_FALSE);
  EXPECT_EQ(path, home / "Docs");
  EXPECT_EQ(Folders::SHGetFolderPath(CSIDL_APPDATA | CSIDL_FLAG_CREATE, path), S_OK);
  EXPECT_EQ(path, home / "data");
  struct stat st{};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(Folders::SHGetFolderPath(CSIDL_LOCAL_APPDATA, path), S_OK);
  EXPECT_EQ(Folders::SHGetFolderPath(0x0024, path), E_INVALIDARG);
  EXPECT_EQ(path, "");
}

TEST(FoldersTest, DocumentsComeFromUserDirsWhenTheEnvironmentDoesNotSay) {
  test::TempFolder home;
  test::ScopedEnv h("HOME", home.path().string());
  test::ScopedEnv config("XDG_CONFIG_HOME", home / "cfg");
  ::unsetenv("XDG_DOCUMENTS_DIR");
  Folders::MakeFolders(home / "cfg");
  std::string path;
  Folders::SHGetFolderPath(CSIDL_PERSONAL, path);
  EXPECT_EQ(path, home / "Documents");
  { std::ofstream(home / "cfg/user-dirs.dirs") << "# xdg\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"; }
  Folders::SHGetFolderPath(CSIDL_PERSONAL, path);
  EXPECT_EQ(path, home / "Papers");
  EXPECT_EQ(Folders::SettingsFolder(), home / "cfg/qorland");
  // The desktop the same way.
  ::unsetenv("XDG_DESKTOP_DIR");
  Folders::SHGetFolderPath(CSIDL_DESKTOPDIRECTORY, path);
  EXPECT_EQ(path, home / "Desktop");
  { std::ofstream(home / "cfg/user-dirs.dirs", std::ios::app) << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"; }
  Folders::SHGetFolderPath(CSIDL_DESKTOP, path);
  EXPECT_EQ(path, home / "Bureau");
}

TEST(FoldersTest, TempFileNamesAreNewFilesOfTheUserAlone) {
  test::TempFolder tmp;
  test::ScopedEnv t("TMPDIR", tmp.path().string() + "//");
  EXPECT_EQ(Folders::GetTempPath(), tmp.path().string() + "/");
  std::string a, b;
  const uint32_t na = Folders::GetTempFileName(tmp.path().string(), "MSGX", 0, a);
  const uint32_t nb = Folders::GetTempFileName(tmp.path().string(), "MSGX", 0, b);
  ASSERT_NE(na, 0u);
  ASSERT_NE(nb, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind(tmp / "MSG", 0), 0u);
  EXPECT_EQ(a.substr(a.size() - 4), ".TMP");
  struct stat st{};
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string named;
  EXPECT_EQ(Folders::GetTempFileName(tmp.path().string(), "ab", 0x1F, named), 0x1Fu);
  EXPECT_EQ(named, tmp / "ab1F.TMP");
  EXPECT_NE(::stat(named.c_str(), &st), 0) << "a given number only builds the name";
  EXPECT_EQ(Folders::GetTempFileName(tmp / "missing", "x", 0, named), 0u);

  const std::string made = Folders::MakeTempFolder("qor-made-");
  ASSERT_EQ(made.rfind(tmp / "qor-made-", 0), 0u);
  EXPECT_EQ(made.size(), (tmp / "qor-made-").size() + 6);
  ASSERT_EQ(::stat(made.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_NE(Folders::MakeTempFolder("qor-made-"), made);
  test::ScopedEnv gone("TMPDIR", tmp / "missing");
  EXPECT_EQ(Folders::MakeTempFolder("qor-made-"), "");
}

TEST(FoldersTest, EnvironmentReferencesExpandWhenTheNameIsSet) {
  test::ScopedEnv a("QOR_TEST_A", "alpha");
  ::unsetenv("QOR_TEST_UNSET");
  struct Case {
    const char* text;
    const char* expanded;
  } const cases[] = {
      {"%QOR_TEST_A%\\x", "alpha\\x"},
      {"a%QOR_TEST_A%%QOR_TEST_A%b", "aalphaalphab"},
      {"%QOR_TEST_UNSET%", "%QOR_TEST_UNSET%"},
      {"%QOR_TEST_UNSET%QOR_TEST_A%", "%QOR_TEST_UNSETalpha"},
      {"100%", "100%"},
      {"%%", "%%"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandEnvironmentStrings(c.text), c.expanded) << c.text;
}

TEST(FoldersTest, FileTimesConvertToCalendarFields) {
  SystemTime st;
  ASSERT_TRUE(FileTimeToSystemTime(0, st));
  EXPECT_EQ(st.wYear, 1601);
  EXPECT_EQ(st.wMonth, 1);
  EXPECT_EQ(st.wDay, 1);
  EXPECT_EQ(st.wDayOfWeek, 1);  // a Monday
  // 2024-02-29 13:45:30.250 UTC, a Thursday.
  const FileTime leap = 116444736000000000ull + 1709214330ull * 10000000ull + 2500000ull;
  ASSERT_TRUE(FileTimeToSystemTime(leap, st));
  EXPECT_EQ((std::vector<int>{st.wYear, st.wMonth, st.wDay, st.wDayOfWeek, st.wHour, st.wMinute, st.wSecond,
                              st.wMilliseconds}),
            (std::vector<int>{2024, 2, 29, 4, 13, 45, 30, 250}));
  EXPECT_FALSE(FileTimeToSystemTime(0x8000000000000000ull, st));
  test::ScopedEnv tz("TZ", "UTC-2");
  ::tzset();
  FileTime local = 0;
  ASSERT_TRUE(FileTimeToLocalFileTime(leap, local));
  EXPECT_EQ(local - leap, 2ull * 3600 * 10000000);
}

}  // namespace
}  // namespace qor::sys
