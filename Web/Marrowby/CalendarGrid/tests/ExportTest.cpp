// The week as a comma-separated file and as the print page: the files of a fixture week in
// a shift, a routing and a skill view against the files kept with the tests (names holding
// a comma, a quote and markup among them), the progress texts, and the print page's folder,
// confirmation, refusal of a planted link and the opener's call.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "Platform/Forms/Label.h"
#include "Platform/Runtime/TextFile.h"
#include "Web/Marrowby/CalendarGrid/tests/GridTesting.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

// Runs the grid's export and print on one fixture week and checks the bytes written, the boxes
// shown, the status texts and the opener's call. SetUp loads the rows and hooks the grid to two
// recorders, statuses and opened; each test then calls Start, queues its message box answers and
// only then exports or prints. Both recorders grow through a whole test, so a test that prints
// twice clears them in between. The box list is compared with a count taken just before the call.
class ExportTest : public GridTest {
 protected:
  void SetUp() override {
    // T4's first name holds tags, so a page that copied names without escaping them would differ
    // from its kept file.
    Data(ShiftWeekRows(
        {UserRow("T3", "MID", "t3", "Tia", "Three", "TECH"), UserRow("T4", "ROOT", "t4", "<b>Al</b>", "Four", "LEAD")}));
    grid.Status.Connect([this](std::string& text) { statuses.push_back(text); });
    // The print folder is only named here, not created; a test that needs it beforehand makes it
    // itself.
    grid.SetPrintFolder((folder / "print"));
    // Stands in for launching a program. Program and arguments go into one flat list, so a call
    // with one argument shows as two entries.
    grid.SetOpener([this](const std::string& program, const std::vector<std::string>& arguments) {
      opened.push_back(program);
      opened.insert(opened.end(), arguments.begin(), arguments.end());
    });
  }

  // The grid started in the mode, a comma and a quote put into T3's names (the document's
  // rows cannot hold them).
  void Start(int32_t mode, int32_t kind = 0, std::string units = "ROOT|MID") {
    // Hides the base class's Start rather than overriding it, hence the qualified call. The names
    // are changed afterwards because the user tree is reached through the controller handed to
    // InitControl.
    GridTest::Start(mode, kind, std::move(units));
    if (auto t3 = controller->UserTree()->item("T3")) {
      t3->FirstName = "Tia, Jr";
      t3->LastName = "Th\"ree";
    }
  }

  // The file against the one kept under the fixtures; a differing one is left in the output
  // folder to look at.
  void ExpectGolden(const std::string& path, const std::string& name) {
    // Compared as raw bytes, so a changed line ending counts as a difference too.
    const std::string actual = TextFile::ReadAllBytes(path);
    const std::string expected = TextFile::ReadAllBytes(std::string(QOR_FIXTURES) + "/" + name);
    if (actual != expected) TextFile::WriteAllText(std::string(QOR_OUTPUT) + "/" + name, actual);
    EXPECT_EQ(actual, expected) << name << " differs; the file written is in " << QOR_OUTPUT;
  }

  qor::test::TempFolder folder;
  std::vector<std::string> statuses, opened;
  forms::Label heading{form, "lblDisplay"};
};

TEST_F(ExportTest, TheWeekOfEachViewAsTheKeptFile) {
  struct Case {
    int32_t mode;
    const char* golden;
  };
  for (const Case& c : {Case{0, "export-shift.csv"}, Case{2, "export-route.csv"}, Case{14, "export-skill.csv"}}) {
    Start(c.mode);
    const std::string path = folder / c.golden;
    const size_t boxes = forms::Driver::Boxes().size();
    // The answer has to be queued before the call that shows the box, and each answer is meant for
    // one box, so the second export queues its own.
    forms::Driver::QueueMsgBox(forms::vbOK);
    grid.ExportFile(path);
    ExpectGolden(path, c.golden);
    ASSERT_EQ(forms::Driver::Boxes().size(), boxes + 1);
    EXPECT_EQ(forms::Driver::Boxes().back().prompt, "Data has been exported");
    EXPECT_TRUE(frame.Enabled());
    // Again over the cached records: the same file.
    forms::Driver::QueueMsgBox(forms::vbOK);
    grid.ExportFile(path);
    ExpectGolden(path, c.golden);
  }
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReportedAndNoSuccessFollows) {
  Start(0);
  const size_t boxes = forms::Driver::Boxes().size();
  forms::Driver::QueueMsgBox(forms::vbOK);
  // The parent folder does not exist, and the last check expects the export not to create it.
  grid.ExportFile(folder / "missing/week.csv");
  ASSERT_EQ(forms::Driver::Boxes().size(), boxes + 1);
  EXPECT_NE(forms::Driver::Boxes().back().prompt, "Data has been exported");
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(ExportTest, AnEmptyListWritesNothing) {
  Start(0, 0, "");
  ASSERT_EQ(grid.grFSR.Rows(), 0);
  const size_t boxes = forms::Driver::Boxes().size();
  // No answer is queued, since neither call may show a box when the list has no rows.
  grid.ExportFile(folder / "none.csv");
  grid.PrintFile(heading, form);
  EXPECT_FALSE(std::filesystem::exists(folder / "none.csv"));
  EXPECT_EQ(forms::Driver::Boxes().size(), boxes);
}

TEST_F(ExportTest, ThePrintPageIsTheKeptFileInAPrivateFolderHandedToTheOpener) {
  Start(0);
  // The ampersand and angle brackets make the heading, like T4's name, depend on escaping in the
  // page.
  heading.SetCaption("Shifts & <Week>");
  forms::Driver::QueueMsgBox(forms::vbOK);
  grid.PrintFile(heading, form);
  const std::string page = folder / "print/mbview.htm";
  ExpectGolden(page, "mbview.htm");
  struct stat st {};
  ASSERT_EQ(::stat((folder / "print").c_str(), &st), 0);
  // The mask drops the file type bits; 0700 leaves access to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(opened, (std::vector<std::string>{"xdg-open", page}));
  EXPECT_EQ(statuses, (std::vector<std::string>{"1 of 3", "2 of 3", "3 of 3", "Done"}));
  // Ten lines for each of the three members and three single ones: 1 + 30 + 1 + 1 = 33.
  EXPECT_EQ(TextFile::ReadLines(page).size(), 1u + 3 * 10 + 1 + 1);
  EXPECT_TRUE(frame.Enabled());
}

TEST_F(ExportTest, CancelWritesNothingKeepsThePreviousPageAndSaysSo) {
  Start(0);
  forms::Driver::QueueMsgBox(forms::vbOK);
  grid.PrintFile(heading, form);
  const std::string page = folder / "print/mbview.htm";
  const std::string before = TextFile::ReadAllBytes(page);
  // Forgets the first, confirmed print, so that what follows belongs to the cancelled one.
  opened.clear();
  statuses.clear();
  forms::Driver::QueueMsgBox(forms::vbCancel);
  grid.PrintFile(heading, form);
  EXPECT_EQ(TextFile::ReadAllBytes(page), before);
  EXPECT_TRUE(opened.empty());
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.back(), "Print cancelled");
  EXPECT_TRUE(frame.Enabled());
}

TEST_F(ExportTest, ALinkInThePagesPlaceOrAFolderOpenToOthersIsRefused) {
  Start(0);
  const std::string target = folder / "elsewhere.htm";
  TextFile::WriteAllText(target, "kept");
  // Made with mode 0700 so that the folder itself passes and the link is the only ground for
  // refusal.
  ASSERT_EQ(::mkdir((folder / "print").c_str(), 0700), 0);
  ASSERT_EQ(::symlink(target.c_str(), (folder / "print/mbview.htm").c_str()), 0);
  forms::Driver::QueueMsgBox(forms::vbOK);
  forms::Driver::QueueMsgBox(forms::vbOK);
  grid.PrintFile(heading, form);
  // Writing through the link would have replaced this text.
  EXPECT_EQ(TextFile::ReadAllText(target), "kept");
  EXPECT_TRUE(opened.empty());
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.back(), "");

  ::chmod((folder / "print").c_str(), 0755);
  // One box in all, and it is the refusal: the folder's mode stops the print before any
  // confirmation is asked.
  const size_t boxes = forms::Driver::Boxes().size();
  forms::Driver::QueueMsgBox(forms::vbOK);
  grid.PrintFile(heading, form);
  ASSERT_EQ(forms::Driver::Boxes().size(), boxes + 1);
  EXPECT_NE(forms::Driver::Boxes().back().prompt.find("not private"), std::string::npos);
  EXPECT_TRUE(opened.empty());
}

TEST_F(ExportTest, TranslatedCaptionsKeepTheirCellsAndOnlyATechnicianLineStartingIDIsMarked) {
  struct Case {
    int32_t kind;
    const char* code;
    const char* text;
    const char* starts;
  };
  // Spreadsheet programs can take a file that begins with the capitals ID for a SYLK file. The
  // apostrophe is expected for "ID" in the technicians' list, but not for "Id" or the units'
  // caption.
  const Case cases[] = {{0, "Grid-LoginID", "ID", "'ID,"}, {0, "Grid-LoginID", "Id", "Id,"},
                        {1, "Grid-BUIDDesc", "ID", "ID,"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.kind));
    phraseData = std::make_shared<QorWebData>();
    AddTable(*phraseData, "TranslationTable", "PhraseCode,PhraseText",
             {std::string(c.code) + "," + c.text, "Export-Breaks,", "mnuAttribute0,Schedules", "mnuFSRList1,Z to A"},
             false);
    // Set through the field because the table's rows are comma-separated text, where the comma
    // would split the phrase. Rows count from 1, so row 2 is Export-Breaks.
    phraseData->Table(Variant("TranslationTable"))->Row(2)->SetField(Variant("PhraseText"), "Breaks, all");
    // The grid takes the phrases of a document that has none yet.
    if (document->Exists("TranslationTable")) document->RemoveTable(Variant("TranslationTable"));
    // The document outlives each case, so its phrase table is removed above and the controller is
    // dropped here; otherwise a case would start with what the one before left behind.
    controller.reset();
    Start(c.kind == 0 ? UsrSched : BUSched, c.kind);
    const std::string path = folder / "week.csv";
    forms::Driver::QueueMsgBox(forms::vbOK);
    grid.ExportFile(path);
    const std::vector<std::string> lines = TextFile::ReadLines(path);
    ASSERT_GE(lines.size(), 3u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(lines[0].rfind(c.starts, 0), 0u) << lines[0];
    // The caption holding a comma stays one field of the file and makes two print cells.
    size_t quoted = 0;
    for (size_t at = lines[1].find("\"Breaks, all\""); at != std::string::npos; at = lines[1].find("\"Breaks, all\"", at + 1))
      ++quoted;
    // Once for each day of the week.
    EXPECT_EQ(quoted, 7u);
    const std::string& header = grid.KindHeaderRow(SRQDetail::ShiftKind);
    size_t cells = 0;
    // Matches the tag without its closing bracket, so cells with attributes are counted as well.
    for (size_t at = header.find("<td"); at != std::string::npos; at = header.find("<td", at + 1)) ++cells;
    EXPECT_EQ(cells, 1u + 6);
    // The menus take their captions from the same table, the number ending the phrase code being
    // the item's index.
    EXPECT_EQ(grid.mnuAttribute(0).Caption(), "Schedules");
    EXPECT_EQ(grid.mnuFSRList(1).Caption(), "Z to A");
  }
}

}  // namespace
}  // namespace qor::marrowby::test
