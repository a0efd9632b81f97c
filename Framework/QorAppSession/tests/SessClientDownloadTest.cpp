// The installer's file: always a new one of the user's own download folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Framework/QorAppSession/SessClientDownload.h"
#include "Framework/QorAppSession/SessConfig.h"
#include "Framework/QorAppSession/tests/SessTesting.h"
#include "Platform/Runtime/Error.h"

namespace qor {
namespace {

namespace fs = std::filesystem;
using SessClientDownloadTest = test::SessionFixture;

TEST_F(SessClientDownloadTest, EverySaveMakesANewFileAndAFolderThatCannotHoldOneRefuses) {
  SessConfig config;
  config.Initialize("Dispatch");
  SessClientDownload target(config);
  std::set<std::string> paths;
  const std::string bytes("MZ\0\x01 installer", 14);
  for (int i = 0; i < 20; ++i) {
    const std::string path = target.Save(bytes);
    EXPECT_TRUE(paths.insert(path).second) << path;  // never a file saved before
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    EXPECT_EQ(read.str(), bytes);  // exactly the bytes received
  }
  // Where the folder should be there is a file: nothing is written, error 75.
  fs::remove_all(target.Folder());
  std::ofstream(fs::path(config.Path()).parent_path() / SessClientDownload::kFolderName) << "not a folder";
  try {
    target.Save(bytes);
    ADD_FAILURE() << "saved";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 75);
  }
}

}  // namespace
}  // namespace qor
