/*
 * Reads and writes real files as lines, text and bytes, in a temporary folder that each test gets
 * for itself. Inputs are put there with standard streams, and written results are mostly read back
 * the same way, so that the exact bytes on disk can be compared. Two parameterised fixtures run
 * one body over a table of cases, one for where lines end and one for the error that a failed open
 * must raise. Errors arrive as exceptions, and the tests look at their number and in places at
 * their text.
 */
#include "Platform/Runtime/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Runtime/Error.h"

namespace qor {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class TextFileTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer of its own. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qor-textfile-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  // Cleanup takes the error_code overloads so that a failure does not throw out of the teardown.
  // The owner's rights are restored first because remove_all must list the folder and delete in
  // it.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // The stream is a temporary, destroyed at the end of its statement, so the bytes are flushed and
  // the file is closed before the path is handed out.
  std::string Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  // Binary mode and the raw buffer copy show line ends as they lie on disk. A file that cannot be
  // opened reads as an empty string.
  std::string Bytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  fs::path dir;
};

struct LineCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

class TextFileLineTest : public TextFileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TextFileLineTest, LinesEndAtCrLfOrLoneCr) {
  const auto& c = GetParam();
  auto path = Put("f.txt", c.bytes);
  EXPECT_EQ(TextFile::ReadLines(path), c.lines);

  // The reader sees the same lines, then end of file, then error 62.
  TextFile::Reader reader(path);
  Lines read;
  while (!reader.Eof()) read.push_back(reader.ReadLine());
  EXPECT_EQ(read, c.lines);
  try {
    reader.ReadLine();
    FAIL() << "read past the end";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::InputPastEndOfFile);
    EXPECT_EQ(e.Description(), "Input past end of file");
  }
}

// The 65535 letters fill a 64 KiB block but for one byte: a CR behind them is its last byte and
// the LF opens the next. With one more letter, as in CrAtBufferEdge, the CR itself opens the next
// block.
const std::string kLong(64 * 1024 - 1, 'x');  // puts the CR LF across the reader's buffer edge

// A line end closes a line and does not open another, so a CR LF at the end of the file adds no
// empty line. In CrCrLf the first CR ends the line a on its own, and the CR LF after it ends an
// empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileLineTest,
    ::testing::Values(LineCase{"Empty", "", {}},
                      LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      LineCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                      LineCase{"LoneCr", "a\rb\r", {"a", "b"}},
                      LineCase{"LoneLfIsOrdinary", "a\nb\n", {"a\nb\n"}},
                      LineCase{"LfBeforeCrLf", "a\n\r\nb", {"a\n", "b"}},
                      LineCase{"CrCrLf", "a\r\r\n", {"a", ""}},
                      LineCase{"EmptyLines", "\r\n\r\nz\r\n\r\n", {"", "", "z", ""}},
                      LineCase{"OnlyCrLf", "\r\n", {""}},
                      LineCase{"Utf8AndBom", "\xEF\xBB\xBF" "caf\xC3\xA9\r\n\xE2\x82\xAC", {"caf\xC3\xA9", "\xE2\x82\xAC"}},
                      LineCase{"CrLfAcrossBufferEdge", kLong + "\r\nend", {kLong, "end"}},
                      LineCase{"CrAtBufferEdge", kLong + "y\rend", {kLong + "y", "end"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, ReadAllTextKeepsEveryCharacter) {
  EXPECT_EQ(TextFile::ReadAllText(Put("a.txt", "one\r\ntwo\nthree\r")), "one\r\ntwo\nthree\r");
  EXPECT_EQ(TextFile::ReadAllText(Put("b.txt", "\xEF\xBB\xBFx")), "x");
  EXPECT_EQ(TextFile::ReadAllText(Put("c.txt", "")), "");
  TextFile::Reader reader(Put("d.txt", "first\r\nrest\rof it"));
  EXPECT_EQ(reader.ReadLine(), "first");
  EXPECT_EQ(reader.ReadRest(), "rest\rof it");
  EXPECT_TRUE(reader.Eof());
  // A rest of several buffers' worth after part of the file was buffered already.
  const std::string big = kLong + kLong + "\r\n" + kLong + "z";
  TextFile::Reader large(Put("e.txt", "\xEF\xBB\xBFhead\r\n" + big));
  EXPECT_EQ(large.ReadLine(), "head");
  EXPECT_EQ(large.ReadRest(), big);
  EXPECT_TRUE(large.Eof());
  // The text is 3 × 65535 + 3 = 196608 bytes long, exactly three times 64 KiB, so it ends right at
  // a block edge.
  EXPECT_EQ(TextFile::ReadAllText(Put("f.txt", big)), big);
  // The text in a block of its own is the same text.
  for (const char* name : {"a.txt", "b.txt", "c.txt", "f.txt"})
    EXPECT_EQ(TextFile::ReadAllTextBlock(Path(name)).View(), TextFile::ReadAllText(Path(name))) << name;
}

TEST_F(TextFileTest, AFileOfUnknownSizeIsReadToItsEnd) {
  // A pipe tells no size: its text comes in pieces, more than the first room holds. A reader
  // that stopped early makes the writer's end fail, not the test program.
  std::signal(SIGPIPE, SIG_IGN);
  const std::string text = "\xEF\xBB\xBF" + kLong + "\r\n" + kLong + kLong + kLong + "end";
  for (bool block : {false, true}) {
    const std::string path = Path(block ? "pipe-block" : "pipe");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Opening a pipe for writing waits until a reader opens it too, so the writer needs its own
    // thread. Its stream closes at the end of the statement, which gives the reader its end of
    // file.
    std::thread writer([&] { std::ofstream(path, std::ios::binary) << text; });
    const std::string read = block ? std::string(TextFile::ReadAllTextBlock(path).View()) : TextFile::ReadAllText(path);
    writer.join();
    EXPECT_EQ(read, text.substr(3)) << block;
  }
}

TEST_F(TextFileTest, ReadAllBytesKeepsTheMarkAndEveryByte) {
  const std::string bytes = std::string("\xEF\xBB\xBF" "a\0\r\n\xFF", 8) + kLong;
  EXPECT_EQ(TextFile::ReadAllBytes(Put("a.bin", bytes)), bytes);
  EXPECT_EQ(TextFile::ReadAllBytes(Put("b.bin", "")), "");
}

TEST_F(TextFileTest, WritersEndLinesWithCrLfAndAppend) {
  auto path = Path("out.txt");
  TextFile::WriteLines(path, {"a", "", "b"});
  EXPECT_EQ(Bytes("out.txt"), "a\r\n\r\nb\r\n");
  EXPECT_EQ(TextFile::ReadLines(path), (Lines{"a", "", "b"}));  // read back exactly

  TextFile::AppendLines(path, {"c"});
  {
    TextFile::Writer writer(path, TextFile::Writer::Mode::Append);
    // Write adds no line end, so d and e form one line that only the empty WriteLine ends.
    writer.Write("d");
    writer.Write("e");
    writer.WriteLine();
  }  // the destructor closes and writes
  EXPECT_EQ(Bytes("out.txt"), "a\r\n\r\nb\r\nc\r\nde\r\n");

  TextFile::WriteLines(path, {"new"});  // output mode empties the file first
  EXPECT_EQ(Bytes("out.txt"), "new\r\n");
  TextFile::WriteAllText(path, "x\ny");
  EXPECT_EQ(Bytes("out.txt"), "x\ny");
  TextFile::WriteLines(path, {});
  EXPECT_EQ(Bytes("out.txt"), "");
  // Unicode text: the mark, then UTF-16 little-endian, a character beyond 16 bits as a pair.
  TextFile::WriteAllUnicodeText(path, "A\xC3\xB1\xE2\x82\xAC\r\n\xF0\x9F\x98\x80");
  EXPECT_EQ(Bytes("out.txt"), std::string("\xFF\xFE" "A\0\xF1\0\xAC\x20\r\0\n\0\x3D\xD8\x00\xDE", 16));
  TextFile::WriteAllUnicodeText(path, "");
  EXPECT_EQ(Bytes("out.txt"), "\xFF\xFE");

  TextFile::AppendLines(Path("fresh.txt"), {"made"});  // append creates a missing file
  EXPECT_EQ(Bytes("fresh.txt"), "made\r\n");

  std::string big(200 * 1024, 'q');  // more than one buffer of output
  TextFile::WriteLines(path, {big, "tail"});
  EXPECT_EQ(TextFile::ReadLines(path), (Lines{big, "tail"}));

  // Many short lines across buffer ends, with one text longer than a buffer among them.
  Lines many(200000, "0123456789abcdef");
  // Seven short lines of 18 bytes come first, so the long text arrives when 126 bytes may still be
  // waiting in the buffer, and it must land behind them.
  many.insert(many.begin() + 7, std::string(2500 * 1024, 'h'));
  TextFile::WriteLines(path, many);
  EXPECT_EQ(TextFile::ReadLines(path), many);
}

TEST_F(TextFileTest, AFullDiskIsReportedAtTheLatestOnClose) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  TextFile::Writer writer("/dev/full");
  // The device opens normally and refuses writes for lack of space. The three bytes of this line
  // must not raise here, outside the try; the error has to come from Close.
  writer.WriteLine("x");
  try {
    writer.Close();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::DiskFull);
  }
}

TEST_F(TextFileTest, ClosedFilesRefuseWork) {
  TextFile::Reader reader(Put("a.txt", "a"));
  reader.Close();
  reader.Close();
  TextFile::Writer writer(Path("b.txt"));
  writer.Close();
  writer.Close();
  for (auto call : std::vector<std::function<void()>>{[&] { reader.ReadLine(); }, [&] { reader.Eof(); },
                                                      [&] { writer.WriteLine("x"); }}) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), err::BadFileNameOrNumber);
    }
  }
}

struct OpenErrorCase {
  const char* name;
  const char* path;  // inside the test folder, which holds the file "file" and the folder "sub"
  char how;          // 'r' read, 'b' read bytes, 't' read text into a block, 'w' write, 'a' append
  int32_t number;
  const char* text;
};

class TextFileOpenErrorTest : public TextFileTest, public ::testing::WithParamInterface<OpenErrorCase> {};

TEST_P(TextFileOpenErrorTest, FailuresCarryThePlatformNumbers) {
  const auto& c = GetParam();
  Put("file", "content");
  fs::create_directory(dir / "sub");
  Put("locked", "secret");
  ::chmod(Path("locked").c_str(), 0);
  auto path = Path(c.path);
  auto open = [&] {
    if (c.how == 'r') TextFile::ReadLines(path);
    if (c.how == 'b') TextFile::ReadAllBytes(path);
    if (c.how == 't') TextFile::ReadAllTextBlock(path);
    if (c.how == 'w') TextFile::WriteLines(path, {"x"});
    if (c.how == 'a') TextFile::AppendLines(path, {"x"});
  };
  // mkdtemp made the folder for its owner alone, so it is opened up for the child, which would
  // otherwise be stopped at the folder before it reached the file.
  if (c.number == err::PermissionDenied && ::geteuid() == 0) {
    // Root ignores file permissions: try it in a child process that has given them up.
    ::chmod(dir.c_str(), 0755);
    // The exit code carries the result out of the child: 0 for the right error, 1 if setuid
    // failed, 2 for a wrong error and 3 for none. _Exit skips the exit handlers that the child
    // inherited from the test program.
    EXPECT_EXIT(
        {
          if (::setuid(65534) != 0) std::_Exit(1);
          try {
            open();
          } catch (const Error& e) {
            std::_Exit(e.Number() == c.number && e.Description() == c.text ? 0 : 2);
          }
          std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");
  } else {
    try {
      open();
      FAIL() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_EQ(e.Description(), c.text);
    }
  }
  EXPECT_EQ(Bytes("file"), "content");  // nothing else was touched
}

// The error depends on what stands in the way: 53 for a missing file in a folder that exists, 76
// when a folder on the way is missing or is a file, 75 when the target is itself a folder, and 70
// when access is refused. The missing file has only read cases, because writing and appending
// create it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileOpenErrorTest,
    ::testing::Values(OpenErrorCase{"MissingFile", "nothing.txt", 'r', 53, "File not found"},
                      OpenErrorCase{"MissingFolderRead", "none/x.txt", 'r', 76, "Path not found"},
                      OpenErrorCase{"MissingFolderWrite", "none/x.txt", 'w', 76, "Path not found"},
                      OpenErrorCase{"MissingFolderAppend", "none/x.txt", 'a', 76, "Path not found"},
                      OpenErrorCase{"FileAsFolder", "file/x.txt", 'r', 76, "Path not found"},
                      OpenErrorCase{"ReadFolder", "sub", 'r', 75, "Path/File access error"},
                      OpenErrorCase{"ReadBytesOfFolder", "sub", 'b', 75, "Path/File access error"},
                      OpenErrorCase{"ReadBlockMissing", "nothing.txt", 't', 53, "File not found"},
                      OpenErrorCase{"ReadBlockOfFolder", "sub", 't', 75, "Path/File access error"},
                      OpenErrorCase{"WriteFolder", "sub", 'w', 75, "Path/File access error"},
                      OpenErrorCase{"ReadDenied", "locked", 'r', 70, "Permission denied"},
                      OpenErrorCase{"WriteDenied", "locked", 'w', 70, "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor
