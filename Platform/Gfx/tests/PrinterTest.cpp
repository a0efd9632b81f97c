#include "Platform/Gfx/Printer.h"

#include <gtest/gtest.h>

#include "testing/QorTesting.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Runtime/Error.h"
#include "Platform/Gfx/Font.h"

namespace qor::gfx {
namespace {

namespace fs = std::filesystem;

struct PrinterTest : ::testing::Test {
  qor::test::TempFolder dir;
  std::string File(const char* name) const { return dir / name; }

  // The page objects of a PDF and their media boxes, read from its text.
  static std::vector<std::string> PageBoxes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> boxes;
    for (size_t at = pdf.find("/Type"); at != std::string::npos; at = pdf.find("/Type", at + 1)) {
      size_t name = pdf.find_first_not_of(" \r\n", at + 5);
      if (pdf.compare(name, 5, "/Page") != 0 || std::isalpha(static_cast<unsigned char>(pdf[name + 5]))) continue;
      size_t open = pdf.find('[', pdf.find("/MediaBox", name));
      size_t close = pdf.find(']', open);
      std::istringstream numbers(pdf.substr(open + 1, close - open - 1));
      std::string box, n;
      while (numbers >> n) box += (box.empty() ? "" : " ") + n;
      boxes.push_back(box);
    }
    return boxes;
  }
};

TEST_F(PrinterTest, TwoPagesInTwipsWrittenAsPdf) {
  Printer p(File("two.pdf"));
  EXPECT_EQ(p.Width(), 12240);
  EXPECT_EQ(p.Height(), 15840);
  EXPECT_EQ(p.ScaleWidth(), 12240);
  p.SetFontSize(12);
  p.SetCurrentX(1440);
  p.SetCurrentY(1440);
  p.Print("Page one");
  p.Line(1440, 3000, 10800, 3000);
  p.SetFillStyle(vbFSSolid);
  p.SetFillColor(RGB(0, 128, 0));
  p.Line(1440, 3200, 4000, 4000, {}, Canvas::LineKind::Box);
  EXPECT_EQ(p.Page(), 1);
  p.NewPage();
  EXPECT_EQ(p.Page(), 2);
  EXPECT_EQ(p.CurrentY(), 0);
  p.SetOrientation(vbPRORLandscape);
  EXPECT_EQ(p.Width(), 15840);
  p.Print("Page two");
  p.EndDoc();
  const auto boxes = PageBoxes(File("two.pdf"));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "0 0 612 792");  // 8.5 x 11 inches in points
  EXPECT_EQ(boxes[1], "0 0 792 612");
}

TEST_F(PrinterTest, NewPageBeforeEndDocLeavesNoBlankSheet) {
  Printer p(File("one.pdf"));
  p.Print("Only page");
  p.NewPage();
  p.EndDoc();
  EXPECT_EQ(PageBoxes(File("one.pdf")).size(), 1u);
  // A page ended with nothing on it is still a page.
  Printer q(File("blank.pdf"));
  q.NewPage();
  q.Print("Second");
  q.EndDoc();
  EXPECT_EQ(PageBoxes(File("blank.pdf")).size(), 2u);
  // Nothing printed: no document, no file.
  Printer r(File("none.pdf"));
  r.EndDoc();
  EXPECT_FALSE(fs::exists(File("none.pdf")));
}

TEST_F(PrinterTest, MeasuresInTwipsAndMovesThePrintPosition) {
  Printer p(File("measure.pdf"));
  p.SetFontName("Arial");
  p.SetFontSize(12);
  const Font arial("Arial", 12);
  EXPECT_NEAR(p.TextWidth("Hello World"), arial.TextWidthExact("Hello World") * 15, 1);
  const double line = p.TextHeight("X");
  EXPECT_NEAR(line, arial.Metrics().Height * 15, 15);
  EXPECT_EQ(p.TextHeight("a\r\nb"), 2 * line);
  p.SetCurrentX(500);
  p.Print("Name:", false);
  EXPECT_EQ(p.CurrentX(), 500 + p.TextWidth("Name:"));
  EXPECT_EQ(p.CurrentY(), 0);
  p.Print("value");
  EXPECT_EQ(p.CurrentX(), 0);
  EXPECT_EQ(p.CurrentY(), line);
  p.Print("");
  EXPECT_EQ(p.CurrentY(), 2 * line);
  p.KillDoc();
  EXPECT_FALSE(fs::exists(File("measure.pdf")));
}

TEST_F(PrinterTest, NoFileOrBadSettingsAreReported) {
  Printer p;
  try {
    p.Print("nowhere");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 482);
  }
  Printer q(File("missing/folder/out.pdf"));
  EXPECT_THROW(q.Print("x"), Error);
  EXPECT_THROW(p.SetOrientation(3), Error);
  EXPECT_THROW(p.SetCopies(0), Error);
  EXPECT_EQ(p.Orientation(), vbPRORPortrait);
  // The default printer is one object that the host points at a file.
  Printer::Default().SetFile(File("default.pdf"));
  Printer::Default().Print("Default");
  Printer::Default().EndDoc();
  EXPECT_EQ(PageBoxes(File("default.pdf")).size(), 1u);
}

TEST_F(PrinterTest, TheHostLearnsOfEachDocumentWritten) {
  std::vector<std::string> written;
  Printer::SetWritten([&](const std::string& file) {
    EXPECT_TRUE(fs::exists(file));  // told once the file is complete
    written.push_back(file);
  });
  {
    Printer p(File("one.pdf"));
    p.EndDoc();  // no document yet: nothing written
    p.Print("one");
    p.EndDoc();
    p.SetFile(File("killed.pdf"));
    p.Print("abandoned");
    p.KillDoc();
    p.SetFile(File("closing.pdf"));
    p.Print("left open");
  }  // the destructor's EndDoc writes it
  Printer failed(File("missing/folder/out.pdf"));
  EXPECT_THROW(failed.Print("x"), Error);
  failed.EndDoc();
  Printer::SetWritten({});
  Printer after(File("after.pdf"));
  after.Print("unreported");
  after.EndDoc();
  EXPECT_EQ(written, (std::vector<std::string>{File("one.pdf"), File("closing.pdf")}));
}

}  // namespace
}  // namespace qor::gfx
