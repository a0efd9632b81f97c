#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/Forms/CommonDialog.h"
#include "Platform/Forms/FileDialogForm.h"
#include "Platform/Forms/FileDialogRoot.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/tests/PickersFixture.h"
#include "testing/QorTesting.h"

namespace qor::forms::test {
namespace {

namespace fs = std::filesystem;

class frmHost : public Form {
 public:
  frmHost() : Form("frmHost") {}
  CommonDialog cmdlg{*this, "cmdlg"};
};

// A session's folder kept as the root, beside another session's files:
//   files/kept.csv, files/sub/, files/sub/up -> .. (a link that stays inside)
//   files/out -> ../other, files/leak.csv -> ../other/secret.csv,
//   files/dangling.csv -> ../other/new.csv (not there yet)
//   other/secret.csv, files2/ (a folder whose name starts as the root's does)
class FileDialogRootTest : public PickersTest {
 protected:
  void SetUp() override {
    PickersTest::SetUp();
    const fs::path t = temp.path();
    fs::create_directories(t / "files" / "sub");
    fs::create_directories(t / "other");
    fs::create_directories(t / "files2");
    std::ofstream(t / "files" / "kept.csv") << "a\n";
    std::ofstream(t / "other" / "secret.csv") << "theirs\n";
    fs::create_symlink("..", t / "files" / "sub" / "up");
    fs::create_symlink(t / "other", t / "files" / "out");
    fs::create_symlink("../other/secret.csv", t / "files" / "leak.csv");
    fs::create_symlink(t / "other" / "new.csv", t / "files" / "dangling.csv");
    FileDialogRoot::Set((t / "files").string());
    root = FileDialogRoot::Folder();
  }
  void TearDown() override {
    FileDialogRoot::Clear();
    PickersTest::TearDown();
  }
  qor::test::TempFolder temp;
  std::string root;
};

TEST_F(FileDialogRootTest, TypedNamesThatLeaveTheRootAreRefusedAndTheDialogStays) {
  const std::string other = (temp.path() / "other").string();
  struct Case {
    const char* what;
    std::string typed;
    std::string chosen;  // empty: nothing chosen
    bool refused;
  };
  const std::vector<Case> cases = {
      {"a bare name", "north.csv", root + "/north.csv", false},
      {"a nested name", "sub/deep.csv", root + "/sub/deep.csv", false},
      {"an absolute path inside", root + "/abs.csv", root + "/abs.csv", false},
      {"a link that stays inside", "sub/up/kept.csv", root + "/sub/up/kept.csv", false},
      {"no extension: the default one", "plain", root + "/plain.csv", false},
      {"an empty name", "", "", false},
      {"..", "..", "", true},
      {"../ out", "../other/secret.csv", "", true},
      {"../ out from below", "sub/../../other/secret.csv", "", true},
      {"an absolute path elsewhere", other + "/secret.csv", "", true},
      {"a folder of the same name's start", temp / "files2/x.csv", "", true},
      {"through a folder link out", "out/secret.csv", "", true},
      {"a file link out", "leak.csv", "", true},
      {"a link out to a file not yet there", "dangling", "", true},  // dangling.csv once the extension is added
  };
  frmHost f;
  f.Show();
  CommonDialog& dlg = f.cmdlg;
  dlg.SetDefaultExt("csv");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t boxes = Driver::Boxes().size();
    bool stayed = false;
    Driver::OnForm<FileDialogForm>("FileDialogForm", [&](FileDialogForm& d) {
      UserInput::Click(d.txtFileName);
      UserInput::Type(c.typed);
      if (c.refused) Driver::QueueMsgBox(vbOK);
      UserInput::PressKey(vbKeyReturn);
      stayed = d.Visible();
      if (stayed) {
        EXPECT_EQ(d.Folder(), root);
        UserInput::Click(d.cmdCancel);
      }
    });
    dlg.SetFileName("");
    dlg.ShowSave();
    EXPECT_EQ(dlg.FileName(), c.chosen);
    EXPECT_EQ(stayed, c.chosen.empty());
    ASSERT_EQ(Driver::Boxes().size(), boxes + (c.refused ? 1 : 0));
    if (c.refused) {
      EXPECT_EQ(Driver::Boxes().back().prompt, c.typed + "\nThe file name is not valid.");
      EXPECT_EQ(Driver::Boxes().back().buttons, vbExclamation + vbOKOnly);
    }
  }
  EXPECT_FALSE(fs::exists(temp.path() / "other" / "new.csv"));
}

TEST_F(FileDialogRootTest, AnInitialFolderThatIsNoneIsPassedOver) {
  frmHost f;
  f.Show();
  CommonDialog& dlg = f.cmdlg;
  struct Case {
    std::string initDir;
    std::string folder, shown;  // where the dialog starts, and the name it shows for it
  };
  const Case cases[] = {
      {root + "/sub", root + "/sub", "files/sub"},
      {root + "/~", root, "files"},  // a failed save's folder, never made
      {root + "/kept.csv", root, "files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initDir);
    dlg.SetInitDir(c.initDir);
    dlg.SetFileName("");
    Driver::OnForm<FileDialogForm>("FileDialogForm", [&](FileDialogForm& d) {
      EXPECT_EQ(d.Folder(), c.folder);
      EXPECT_EQ(d.txtFolder.Text(), c.shown);
      UserInput::Click(d.cmdCancel);
    });
    dlg.ShowSave();
  }
}

TEST_F(FileDialogRootTest, TheDialogStartsInTheRootAndListsOnlyWhatLiesInside) {
  frmHost f;
  f.Show();
  CommonDialog& dlg = f.cmdlg;
  // Another session's folder asked for, by InitDir and by the proposed name's folder.
  dlg.SetInitDir((temp.path() / "other").string());
  dlg.SetFileName((temp.path() / "other" / "report.csv").string());
  auto listed = [](FileDialogForm& d) {
    std::vector<std::string> items;
    for (int i = 0; i < d.lstFiles.ListCount(); ++i) items.push_back(d.lstFiles.List(i));
    return items;
  };
  auto open = [](FileDialogForm& d, const std::string& entry) {
    for (int i = 0; i < d.lstFiles.ListCount(); ++i)
      if (d.lstFiles.List(i) == entry) d.lstFiles.SetListIndex(i);
    ASSERT_EQ(d.lstFiles.Text(), entry);
    d.lstFiles.DblClick.Raise();
  };
  Driver::OnForm<FileDialogForm>("FileDialogForm", [&](FileDialogForm& d) {
    EXPECT_EQ(d.Folder(), root);
    EXPECT_EQ(d.txtFileName.Text(), "report.csv");
    EXPECT_EQ(d.txtFolder.Text(), "files");  // named from the root down, not where it lies
    // No way up, no link out.
    EXPECT_EQ(listed(d), (std::vector<std::string>{"[sub]", "kept.csv"}));
    open(d, "[sub]");
    EXPECT_EQ(d.Folder(), root + "/sub");
    EXPECT_EQ(d.txtFolder.Text(), "files/sub");
    EXPECT_EQ(listed(d), (std::vector<std::string>{"[..]", "[up]"}));
    open(d, "[..]");
    EXPECT_EQ(d.Folder(), root);
    EXPECT_EQ(listed(d), (std::vector<std::string>{"[sub]", "kept.csv"}));
    UserInput::Click(d.cmdCancel);
  });
  dlg.ShowOpen();
  // A folder inside is shown first as asked.
  dlg.SetInitDir(root + "/sub");
  dlg.SetFileName("");
  Driver::OnForm<FileDialogForm>("FileDialogForm", [&](FileDialogForm& d) {
    EXPECT_EQ(d.Folder(), root + "/sub");
    UserInput::Click(d.cmdCancel);
  });
  dlg.ShowOpen();
}

TEST_F(FileDialogRootTest, TheRootIsAFolderAndLinksResolveAsTheSystemOpensThem) {
  // A file is no root: 75, and the root stays.
  EXPECT_EQ(ErrorOf([&] { FileDialogRoot::Set(root + "/kept.csv"); }), 75);
  EXPECT_EQ(FileDialogRoot::Folder(), root);
  // ".." after a link is taken from where the link leads.
  EXPECT_EQ(FileDialogRoot::Resolve(root + "/out/../files/kept.csv"), root + "/kept.csv");
  EXPECT_EQ(FileDialogRoot::Resolve(root + "/dangling.csv"), (fs::path(root).parent_path() / "other/new.csv").string());
  // A loop of links resolves to nothing and is never inside.
  fs::create_symlink("loop2", fs::path(root) / "loop1");
  fs::create_symlink("loop1", fs::path(root) / "loop2");
  EXPECT_EQ(FileDialogRoot::Resolve(root + "/loop1"), "");
  EXPECT_FALSE(FileDialogRoot::Holds(root + "/loop1"));
  EXPECT_TRUE(FileDialogRoot::Holds(root));
  // Without a root every path is held.
  FileDialogRoot::Clear();
  EXPECT_TRUE(FileDialogRoot::Holds("/etc/passwd"));
}

}  // namespace
}  // namespace qor::forms::test
