#include "Platform/System/WriteFileNoFollow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "Platform/Runtime/TextFile.h"
#include "testing/QorTesting.h"

namespace qor::sys {
namespace {

std::string Content(const std::string& path) { return TextFile::ReadAllBytes(path); }

TEST(WriteFileNoFollowTest, NewMakesOnlyNewFilesAndReplaceEmptiesFirst) {
  test::TempFolder folder;
  const std::string file = folder / "a.bin";
  const std::string bytes("one\0two", 7);
  ASSERT_EQ(WriteFileNoFollow(file, bytes, NoFollowWrite::New, 0700), 0);
  EXPECT_EQ(Content(file), bytes);
  struct stat st{};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0700u & ~mask);
  EXPECT_EQ(WriteFileNoFollow(file, "other", NoFollowWrite::New, 0700), EEXIST);
  EXPECT_EQ(Content(file), bytes) << "a failed New leaves the file there alone";
  ASSERT_EQ(WriteFileNoFollow(file, "x", NoFollowWrite::Replace, 0600), 0);
  EXPECT_EQ(Content(file), "x");
  EXPECT_EQ(WriteFileNoFollow(folder / "missing/b", "x", NoFollowWrite::Replace, 0600), ENOENT);
}

TEST(WriteFileNoFollowTest, ALinkAtThePathIsNeverFollowed) {
  test::TempFolder folder;
  const std::string target = folder / "target", link = folder / "link";
  { std::ofstream(target) << "kept"; }
  std::filesystem::create_symlink(target, link);
  std::filesystem::create_symlink(folder / "nothing", folder / "dangling");
  // New meets something there already; Replace refuses the link itself.
  for (const std::string& path : {link, folder / "dangling"}) {
    EXPECT_EQ(WriteFileNoFollow(path, "planted", NoFollowWrite::New, 0600), EEXIST) << path;
    EXPECT_EQ(WriteFileNoFollow(path, "planted", NoFollowWrite::Replace, 0600), ELOOP) << path;
  }
  EXPECT_EQ(Content(target), "kept");
  EXPECT_FALSE(std::filesystem::exists(folder / "nothing")) << "a dangling link makes no file where it points";
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace
}  // namespace qor::sys
