#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Forms/FlexGrid.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Surface.h"
#include "testing/QorFixtures.h"

namespace qor::forms::test {
namespace {

// A grid of 400 x 200 pixels on a borderless form, at the form's corner.
class frmGrid : public Form {
 public:
  frmGrid() : Form("frmGrid") {
    SetBorderStyle(vbBSNone);
    SetClientSize(420 * 15, 220 * 15);
    fg.Move(0, 0, 400 * 15, 200 * 15);
  }
  FlexGrid fg{*this, "fg"};
};

class FlexGridTest : public ControlsTest {};

void Fill(FlexGrid& g, const std::vector<std::vector<std::string>>& rows) {
  g.SetRows(static_cast<int>(rows.size()));
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) g.SetTextMatrix(r, c, rows[r][c]);
}

std::vector<std::string> Column(const FlexGrid& g, int col) {
  std::vector<std::string> out;
  for (int r = g.FixedRows(); r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
  return out;
}

TEST_F(FlexGridTest, TextMatrixFixedCellsAndRowsFollowThePlatform) {
  frmGrid f;
  FlexGrid& g = f.fg;
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);

  // The entry screens' way: one heading row, then rows added and written through the
  // current cell.
  g.SetRows(1);
  g.SetTextMatrix(0, 0, "Field");
  g.SetTextMatrix(0, 1, "Value");
  for (int i = 1; i <= 3; ++i) {
    g.SetRows(g.Rows() + 1);
    g.SetRow(i);
    g.SetCol(1);
    g.SetText(" value " + std::to_string(i));
    g.SetCol(0);
    g.SetText("field " + std::to_string(i));
    g.SetCellFontUnderline(true);
    g.SetCellForeColor(gfx::RGB(0, 0, 255));
  }
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(2, 1), " value 2");
  EXPECT_EQ(g.TextMatrix(3, 0), "field 3");
  g.SetRow(2);
  EXPECT_TRUE(g.CellFontUnderline());
  EXPECT_EQ(g.CellForeColor(), gfx::RGB(0, 0, 255));
  g.SetCol(1);
  EXPECT_FALSE(g.CellFontUnderline());
  EXPECT_EQ(g.CellForeColor(), 0);  // 0: the grid's own colour

  g.AddItem("field 4\t value 4\tignored");
  EXPECT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.TextMatrix(4, 1), " value 4");
  g.AddItem("first", 1);
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"first", "field 1", "field 2", "field 3", "field 4"}));
  g.RemoveItem(1);
  EXPECT_EQ(g.TextMatrix(1, 0), "field 1");

  // Clearing a grid down to its heading row stops at the last scrolling row.
  int removed = 0;
  while (g.Rows() > 1) {
    const int n = ErrorOf([&] { g.RemoveItem(g.Rows() - 1); });
    if (n != 0) {
      EXPECT_EQ(n, flexerrCannotRemoveLastRow);
      break;
    }
    ++removed;
  }
  EXPECT_EQ(removed, 3);
  EXPECT_EQ(g.Rows(), 2);

  g.Clear();
  EXPECT_EQ(g.TextMatrix(0, 0), "");
  EXPECT_EQ(g.Rows(), 2);
}

TEST_F(FlexGridTest, BadIndexesAndValuesRaiseThePlatformsNumbers) {
  frmGrid f;
  FlexGrid& g = f.fg;
  g.SetRows(5);
  g.SetCols(3);
  struct Case {
    const char* what;
    std::function<void()> call;
    int number;
  };
  const std::vector<Case> cases = {
      {"TextMatrix past the rows", [&] { (void)g.TextMatrix(5, 0); }, err::InvalidPropertyArrayIndex},
      {"TextMatrix of a negative column", [&] { g.SetTextMatrix(0, -1, "x"); }, err::InvalidPropertyArrayIndex},
      {"Row past the rows", [&] { g.SetRow(5); }, flexerrInvalidRowValue},
      {"Col past the columns", [&] { g.SetCol(3); }, flexerrInvalidColValue},
      {"RowSel negative", [&] { g.SetRowSel(-1); }, flexerrInvalidRowValue},
      {"TopRow past the rows", [&] { g.SetTopRow(9); }, flexerrInvalidRowValue},
      {"FixedRows above Rows", [&] { g.SetFixedRows(6); }, flexerrInvalidRowValue},
      {"FixedCols above Cols", [&] { g.SetFixedCols(4); }, flexerrInvalidColValue},
      {"Rows negative", [&] { g.SetRows(-1); }, err::InvalidPropertyValue},
      {"ColWidth of a missing column", [&] { (void)g.ColWidth(3); }, err::InvalidPropertyArrayIndex},
      {"ColWidth below -1", [&] { g.SetColWidth(0, -2); }, err::InvalidPropertyValue},
      {"ColAlignment out of range", [&] { g.SetColAlignment(1, 10); }, err::InvalidPropertyValue},
      {"CellAlignment out of range", [&] { g.SetCellAlignment(-1); }, err::InvalidPropertyValue},
      {"MergeCells out of range", [&] { g.SetMergeCells(5); }, err::InvalidPropertyValue},
      {"Sort out of range", [&] { g.SetSort(10); }, err::InvalidPropertyValue},
      {"AddItem past the end", [&] { g.AddItem("x", 7); }, err::InvalidPropertyArrayIndex},
      {"RemoveItem of a missing row", [&] { g.RemoveItem(5); }, err::InvalidPropertyArrayIndex},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.number) << c.what;
  EXPECT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.ColAlignment(1), flexAlignGeneral);
  try {
    g.SetRow(7);
  } catch (const Error& e) {
    EXPECT_EQ(e.Description(), "Invalid Row value");
  }
}

TEST_F(FlexGridTest, MovingTheCurrentCellRaisesItsEventsInOrder) {
  frmGrid f;
  FlexGrid& g = f.fg;
  g.SetRows(6);
  g.SetCols(4);
  Log log;
  g.LeaveCell.Connect([&] { log.push_back("Leave" + std::to_string(g.Row()) + std::to_string(g.Col())); });
  g.EnterCell.Connect([&] { log.push_back("Enter" + std::to_string(g.Row()) + std::to_string(g.Col())); });
  g.RowColChange.Connect([&] { log.push_back("RowColChange"); });
  g.SelChange.Connect([&] { log.push_back("SelChange"); });

  g.SetRow(3);
  EXPECT_EQ(log, (Log{"Leave11", "Enter31", "RowColChange", "SelChange"}));
  log.clear();
  g.SetRow(3);  // the same cell: nothing
  EXPECT_TRUE(log.empty());
  g.SetRowSel(5);
  g.SetColSel(3);
  EXPECT_EQ(log, (Log{"SelChange", "SelChange"}));
  EXPECT_EQ(g.Clip(), "\t\t\r\t\t\r\t\t");
  log.clear();
  // Setting Col makes the selection that one cell again.
  g.SetCol(2);
  EXPECT_EQ(log, (Log{"Leave31", "Enter32", "RowColChange", "SelChange"}));
  EXPECT_EQ(g.RowSel(), 3);
  EXPECT_EQ(g.ColSel(), 2);

  // FillStyle repeat formats and writes every selected cell.
  g.Select(1, 1, 2, 3);
  g.SetFillStyle(flexFillRepeat);
  g.SetCellBackColor(gfx::vbYellow);
  g.SetText("x");
  g.SetFillStyle(flexFillSingle);
  g.Select(2, 3);
  EXPECT_EQ(g.CellBackColor(), gfx::vbYellow);
  EXPECT_EQ(g.Text(), "x");
  g.Select(3, 1);
  EXPECT_EQ(g.CellBackColor(), 0);
  EXPECT_EQ(g.Text(), "");
  g.Select(1, 1, 2, 3);
  g.SetClip("a\tb\rc\td\te\tf");
  EXPECT_EQ(g.Clip(), "a\tb\tx\rc\td\te");
}

TEST_F(FlexGridTest, APersonsClicksAndKeysMoveTheCurrentCellAndSelection) {
  frmGrid f;
  FlexGrid& g = f.fg;
  g.SetRows(40);
  g.SetCols(4);
  for (int r = 1; r < 40; ++r) g.SetTextMatrix(r, 1, "row " + std::to_string(r));
  f.Show();
  Log log;
  g.RowColChange.Connect([&] { log.push_back("RowColChange"); });
  g.MouseDown.Connect([&](int, int, float, float) { log.push_back("MouseDown"); });
  g.MouseUp.Connect([&](int, int, float, float) { log.push_back("MouseUp"); });
  g.Click.Connect([&] { log.push_back("Click"); });

  float x = 0, y = 0;
  ASSERT_TRUE(g.CellCentre(4, 2, x, y));
  UserInput::ClickAt(g, x, y);
  EXPECT_EQ(log, (Log{"MouseDown", "RowColChange", "MouseUp", "Click"}));
  EXPECT_EQ(g.Row(), 4);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.MouseRow(), 4);
  EXPECT_EQ(g.MouseCol(), 2);

  // Shift extends; a click on a column heading selects that column's scrolling cells.
  ASSERT_TRUE(g.CellCentre(6, 3, x, y));
  UserInput::ClickAt(g, x, y, vbShiftMask);
  EXPECT_EQ(g.Row(), 4);
  EXPECT_EQ(g.RowSel(), 6);
  EXPECT_EQ(g.ColSel(), 3);
  ASSERT_TRUE(g.CellCentre(0, 1, x, y));
  UserInput::ClickAt(g, x, y);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.RowSel(), 39);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.ColSel(), 1);

  // Keys move among the scrolling cells and scroll the current cell into view.
  int scrolls = 0;
  g.Scroll.Connect([&] { ++scrolls; });
  g.Select(1, 1);
  UserInput::PressKey(vbKeyLeft, 0, &f);
  EXPECT_EQ(g.Col(), 1);  // the fixed column is not reached
  UserInput::PressKey(vbKeyEnd, vbCtrlMask, &f);
  EXPECT_EQ(g.Row(), 39);
  EXPECT_TRUE(g.RowIsVisible(39));
  EXPECT_GT(g.TopRow(), 1);
  EXPECT_EQ(scrolls, 1);
  UserInput::PressKey(vbKeyHome, vbCtrlMask, &f);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.TopRow(), 1);
}

TEST_F(FlexGridTest, TheWheelScrollsThreeShownRowsANotch) {
  frmGrid f;
  f.Show();
  FlexGrid& g = f.fg;
  g.SetRows(41);
  g.SetRowHeight(5, 0);  // a hidden row is passed over
  int scrolls = 0;
  g.Scroll.Connect([&] { ++scrolls; });
  struct Turn {
    int delta;   // wheel units, +120 one notch away from the person
    int top;     // TopRow after
  };
  const Turn turns[] = {
      {-120, 4},    // rows 2, 3 and 4 go by
      {-120, 8},    // 5 is hidden: 6, 7 and 8
      {-240, 14},
      {120, 11},
      {60, 11},     // half a notch scrolls nothing
      {1200, 1},    // stops at the first scrolling row
  };
  int expected = 0, before = g.TopRow();
  for (const Turn& t : turns) {
    ASSERT_TRUE(UserInput::Wheel(g, t.delta));
    EXPECT_EQ(g.TopRow(), t.top) << t.delta;
    expected += t.top != before ? 1 : 0;
    before = t.top;
  }
  EXPECT_EQ(scrolls, expected);
  // And at the last page: the last row shown, a further notch scrolling nothing.
  UserInput::Wheel(g, -12000);
  const int last = g.TopRow();
  EXPECT_TRUE(g.RowIsVisible(40));
  EXPECT_GT(last, 20);
  UserInput::Wheel(g, -120);
  EXPECT_EQ(g.TopRow(), last);
  EXPECT_EQ(scrolls, expected + 1);
  EXPECT_EQ(g.Row(), 1);  // the current cell stays
}

TEST_F(FlexGridTest, SortOrdersTheSelectedRowsByTheSelectedColumnsKeepingTies) {
  frmGrid f;
  FlexGrid& g = f.fg;
  g.SetCols(3);
  Fill(g, {{"#", "Name", "Hours"},
           {"1", "baker", "10"},
           {"2", "Adams", "9"},
           {"3", "adams", "10"},
           {"4", "Cole", "9.5"},
           {"5", "Baker", "x"}});
  auto sortBy = [&](int col1, int col2, int how) {
    g.Select(1, col1, g.Rows() - 1, col2);
    g.SetSort(how);
    return Column(g, 0);
  };
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    int col1, col2, how;
    V ids;
  };
  const std::vector<Case> cases = {
      {"generic: numbers as numbers, text after", 2, 2, flexSortGenericAscending, {"2", "4", "1", "3", "5"}},
      {"numeric: text reads as 0", 2, 2, flexSortNumericAscending, {"5", "2", "4", "1", "3"}},
      {"numeric descending keeps ties in order", 2, 2, flexSortNumericDescending, {"1", "3", "4", "2", "5"}},
      {"text without case keeps ties in order", 1, 1, flexSortStringNoCaseAscending, {"2", "3", "1", "5", "4"}},
      {"text with case: capitals first", 1, 1, flexSortStringAscending, {"2", "5", "4", "3", "1"}},
      // Every key column sorts as text here: "x" after "10", "9" after "10".
      {"two columns, both as text", 1, 2, flexSortStringNoCaseDescending, {"4", "5", "1", "2", "3"}},
  };
  for (const auto& c : cases) {
    sortBy(0, 0, flexSortNumericAscending);
    EXPECT_EQ(sortBy(c.col1, c.col2, c.how), c.ids) << c.what;
  }
  EXPECT_EQ(g.TextMatrix(0, 1), "Name");  // the heading stays

  // The custom sort asks Compare for pairs of rows.
  sortBy(0, 0, flexSortNumericAscending);
  g.Compare.Connect([&](int r1, int r2, int& cmp) {
    const auto a = g.TextMatrix(r1, 1).size(), b = g.TextMatrix(r2, 1).size();
    cmp = a < b ? -1 : (a > b ? 1 : 0);
  });
  g.SetTextMatrix(4, 1, "Coleman");
  EXPECT_EQ(sortBy(1, 1, flexSortCustom), (V{"1", "2", "3", "5", "4"}));
}

TEST_F(FlexGridTest, EqualNeighboursMergeWhereRowsAndColumnsAllowIt) {
  frmGrid f;
  FlexGrid& g = f.fg;
  g.SetCols(4);
  g.SetFixedCols(0);
  Fill(g, {{"Week 1", "Week 1", "Week 2", "Week 2"},
           {"North", "Day", "Day", "x"},
           {"North", "Day", "Night", "x"},
           {"South", "Day", "Night", "x"}});
  using R = FlexGrid::Range;
  g.SetMergeRow(0, true);
  for (int c = 0; c < 4; ++c) g.SetMergeCol(c, true);
  EXPECT_EQ(g.MergedRange(0, 1), (R{0, 1, 0, 1}));  // merging is off
  g.SetMergeCells(flexMergeFree);
  EXPECT_EQ(g.MergedRange(0, 1), (R{0, 0, 0, 1}));
  EXPECT_EQ(g.MergedRange(0, 2), (R{0, 2, 0, 3}));
  EXPECT_EQ(g.MergedRange(1, 0), (R{1, 0, 2, 0}));
  EXPECT_EQ(g.MergedRange(2, 1), (R{1, 1, 3, 1}));  // fixed and scrolling cells never join
  EXPECT_EQ(g.MergedRange(3, 3), (R{1, 3, 3, 3}));
  // Restricted columns merge only where the column on the left does.
  g.SetMergeCells(flexMergeRestrictColumns);
  EXPECT_EQ(g.MergedRange(2, 1), (R{1, 1, 2, 1}));
  EXPECT_EQ(g.MergedRange(3, 2), (R{3, 2, 3, 2}));
  EXPECT_EQ(g.MergedRange(3, 1), (R{3, 1, 3, 1}));
  // Restricted rows join across only under a joined pair in the row above.
  g.SetMergeRow(1, true);
  g.SetMergeCells(flexMergeFree);
  EXPECT_EQ(g.MergedRange(1, 2), (R{1, 1, 1, 2}));
  g.SetMergeCells(flexMergeRestrictRows);
  EXPECT_EQ(g.MergedRange(1, 2), (R{1, 2, 1, 2}));  // "Week 1" | "Week 2" above
  EXPECT_EQ(g.MergedRange(1, 1), (R{1, 1, 3, 1}));  // the column still joins
}

// A host sends only what changed: a change marks the cell it touches (all of its merged
// block), a change to a row that is not shown marks nothing, and Redraw off holds it all.
TEST_F(FlexGridTest, ChangesMarkOnlyTheCellsTheyTouch) {
  frmGrid f;
  FlexGrid& g = f.fg;
  g.SetRows(100);
  g.SetCols(4);
  f.Show();
  f.Update();
  (void)f.TakeDamage();
  const float cx = g.CellLeft(), cy = g.CellTop();
  const int px = static_cast<int>(cx / 15), py = static_cast<int>(cy / 15);
  const int w = static_cast<int>(g.CellWidth() / 15), h = static_cast<int>(g.CellHeight() / 15);
  g.SetTextMatrix(1, 1, "Dunn");
  EXPECT_EQ(f.TakeDamage(), (gfx::Rect{px, py, px + w, py + h}));
  g.SetTextMatrix(1, 1, "Dunn");
  EXPECT_TRUE(f.TakeDamage().IsEmpty());
  g.SetTextMatrix(90, 1, "not shown");
  EXPECT_TRUE(f.TakeDamage().IsEmpty());
  g.SetRedraw(false);
  g.SetTextMatrix(2, 2, "held");
  g.SetRow(3);
  EXPECT_TRUE(f.TakeDamage().IsEmpty());
  g.SetRedraw(true);
  EXPECT_EQ(f.TakeDamage(), g.ScreenPixelRect());

  // Scrolling stops at the last page and marks the grid once.
  int scrolls = 0;
  g.Scroll.Connect([&] { ++scrolls; });
  g.SetTopRow(99);
  EXPECT_LT(g.TopRow(), 99);
  EXPECT_TRUE(g.RowIsVisible(99));
  EXPECT_FALSE(g.RowIsVisible(g.TopRow() - 1));
  EXPECT_TRUE(g.RowIsVisible(0));  // the heading stays
  EXPECT_EQ(scrolls, 1);
  g.SetTopRow(99);
  EXPECT_EQ(scrolls, 1);

  // A person's clicks on the vertical bar: the arrow by a row, the track by a page.
  g.SetTopRow(1);
  const float barX = static_cast<float>((g.PixelWidth() - 2 - 8) * 15);
  UserInput::ClickAt(g, barX, 10 * 15);  // the upper arrow at the top: nothing to scroll
  EXPECT_EQ(g.TopRow(), 1);
  UserInput::ClickAt(g, barX, static_cast<float>((g.PixelHeight() - 2 - 8) * 15));
  EXPECT_EQ(g.TopRow(), 2);
  UserInput::ClickAt(g, barX, static_cast<float>((g.PixelHeight() - 40) * 15));
  EXPECT_GT(g.TopRow(), 8);
  EXPECT_EQ(scrolls, 4);
}

// A page of the dispatcher's week: merged week headings, technicians grouped by area,
// aligned and coloured cells, a current cell and a selection; written as FlexGrid.png.
// Text pixels (darker than the cell's face) in a band of rows of a rendered grid.
int InkIn(const gfx::Surface& s, int left, int right, int top, int bottom) {
  int ink = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if ((s.Pixel(x, y) & 0xFF) < 0x80) ++ink;
  return ink;
}

// What a cell draws stays inside it: a picture wider than its cell and a text too long for
// it, both right-aligned, leave the cell before them (already drawn) untouched; the cell
// keeps its look's settings until cleared.
TEST_F(FlexGridTest, PicturesAndLongTextsStayInsideTheirCells) {
  gfx::Surface red(150, 12, gfx::RGB(255, 0, 0));
  const gfx::Picture wide = gfx::Picture::FromSurface(red);
  const struct {
    const char* what;
    std::function<void(FlexGrid&)> fill;
  } cases[] = {
      {"picture", [&](FlexGrid& g) { g.SetCellPicture(wide), g.SetCellPictureAlignment(flexAlignRightCenter); }},
      {"text", [](FlexGrid& g) { g.SetText("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), g.SetCellAlignment(flexAlignRightCenter); }},
  };
  for (const auto& c : cases) {
    frmGrid f;
    FlexGrid& g = f.fg;
    g.SetCols(3);
    g.SetColWidth(-1, 60 * 15);
    g.Select(1, 2);
    c.fill(g);
    f.Show();
    const gfx::Surface s = Render(f);
    auto cellRect = [&](int col) {
      g.Select(1, col);
      const int left = static_cast<int>(g.CellLeft() / 15), top = static_cast<int>(g.CellTop() / 15);
      return gfx::Rect{left, top, left + static_cast<int>(g.CellWidth() / 15), top + static_cast<int>(g.CellHeight() / 15)};
    };
    const gfx::Rect before = cellRect(1), mine = cellRect(2);
    int drawn = 0, spilt = 0;
    for (int y = mine.Top + 2; y < mine.Bottom - 2; ++y) {
      for (int x = mine.Left + 2; x < mine.Right - 2; ++x) drawn += s.Pixel(x, y) != gfx::GetSysColor(gfx::COLOR_WINDOW);
      for (int x = before.Left; x < before.Right - 2; ++x) spilt += s.Pixel(x, y) != gfx::GetSysColor(gfx::COLOR_WINDOW);
    }
    EXPECT_GT(drawn, 20) << c.what;
    EXPECT_EQ(spilt, 0) << c.what;
  }
  frmGrid f;
  FlexGrid& g = f.fg;
  g.Select(1, 1);
  g.SetCellPicture(wide);
  g.SetCellPictureAlignment(flexAlignRightBottom);
  g.SetCellFontItalic(true);
  g.SetCellFontName("Arial");
  g.SetCellFontSize(14);
  EXPECT_EQ(g.CellPicture().WidthPixels(), 150);
  EXPECT_EQ(g.CellPictureAlignment(), flexAlignRightBottom);
  EXPECT_TRUE(g.CellFontItalic());
  EXPECT_EQ(g.CellFontName(), "Arial");
  EXPECT_EQ(g.CellFontSize(), 14);
  g.Clear();
  EXPECT_TRUE(g.CellPicture().IsEmpty());
  EXPECT_EQ(g.CellPictureAlignment(), flexAlignLeftTop);
  EXPECT_EQ(g.CellFontItalic(), g.Font().Italic());
  EXPECT_EQ(g.CellFontName(), g.Font().Name());
}

TEST_F(FlexGridTest, WordWrapBreaksACellsTextIntoLines) {
  frmGrid f;
  FlexGrid& g = f.fg;
  g.SetCols(2);
  g.SetColWidth(0, 70 * 15);
  g.SetRowHeight(0, 2 * g.RowHeight(0));
  g.SetTextMatrix(0, 0, "Work Orders per Hour");
  g.SetFixedAlignment(0, flexAlignLeftTop);
  f.Show();
  const int line = g.RowHeight(1) / 15;  // one line of text, in pixels
  int second[2] = {};
  for (bool wrap : {false, true}) {
    g.SetWordWrap(wrap);
    EXPECT_EQ(g.WordWrap(), wrap);
    const gfx::Surface s = Render(f);
    second[wrap] = InkIn(s, 2, 68, line + 1, 2 * line - 1);
    EXPECT_GT(InkIn(s, 2, 68, 1, line), 0) << wrap;
  }
  EXPECT_EQ(second[0], 0);  // one line, cut at the cell's edge
  EXPECT_GT(second[1], 20);  // the rest of the words on the second line
}

TEST_F(FlexGridTest, ASnapshotShowsARealisticPage) {
  Form f("frmWeek");
  f.SetBorderStyle(vbBSNone);
  f.SetClientSize(640 * 15, 300 * 15);
  FlexGrid g(f, "fgWeek");
  g.Move(0, 0, 640 * 15, 300 * 15);
  g.SetCols(9);
  g.SetFixedRows(1);
  g.SetRows(2);
  g.SetFixedCols(2);
  g.SetColWidth(0, 900);
  g.SetColWidth(1, 1800);
  for (int c = 2; c < 9; ++c) g.SetColWidth(c, 975);
  const char* days[] = {"Mon 4", "Tue 5", "Wed 6", "Thu 7", "Fri 8", "Sat 9", "Sun 10"};
  g.SetTextMatrix(0, 0, "Area");
  g.SetTextMatrix(0, 1, "Technician");
  for (int c = 0; c < 7; ++c) {
    g.SetTextMatrix(0, c + 2, days[c]);
    g.SetFixedAlignment(c + 2, flexAlignCenterCenter);
  }
  const char* names[] = {"Ames, Tom", "Boyd, Ann", "Cole, Raj", "Dunn, Lee", "Eads, Kim", "Fry, Joe",
                         "Gage, Amy", "Hale, Bo", "Ito, Ken", "Jung, Eva", "Kerr, Sam", "Lund, Ida",
                         "Moss, Al", "Nash, Pia", "Orr, Dev", "Park, Jo"};
  const char* areas[] = {"North", "North", "North", "North", "East", "East", "East", "South",
                         "South", "South", "South", "South", "West", "West", "West", "West"};
  for (int i = 0; i < 16; ++i) {
    std::string row = std::string(areas[i]) + "\t" + names[i];
    for (int d = 0; d < 7; ++d) row += "\t" + std::string((i + d) % 5 == 0 ? "Off" : (d > 4 ? "" : "8.0"));
    g.AddItem(row);
  }
  g.RemoveItem(1);  // the empty row the grid started with
  g.SetMergeCells(flexMergeRestrictColumns);
  g.SetMergeCol(0, true);
  for (int r = 1; r < g.Rows(); ++r)
    for (int c = 2; c < 9; ++c)
      if (g.TextMatrix(r, c) == "Off") {
        g.Select(r, c);
        g.SetCellBackColor(gfx::RGB(255, 224, 192));
        g.SetCellForeColor(gfx::RGB(192, 0, 0));
        g.SetCellAlignment(flexAlignCenterCenter);
      }
  g.Select(3, 1);
  g.SetCellFontBold(true);
  g.Select(6, 3, 8, 5);
  f.Show();
  const std::string file = std::string(QOR_OUTPUT) + "/FlexGrid.png";
  Snapshot(f, file);
  gfx::Picture png = gfx::Picture::FromFile(file);
  ASSERT_EQ(png.WidthPixels(), 640);
  auto at = [&](int x, int y) {
    uint32_t c = 0;
    png.PixelAt(x, y, c);
    return c & 0xFFFFFF;
  };
  // A selected cell is highlighted; the current cell at its corner is not.
  float x = 0, y = 0;
  ASSERT_TRUE(g.CellCentre(7, 4, x, y));
  EXPECT_EQ(at(static_cast<int>(x / 15) - 30, static_cast<int>(y / 15) - 4), gfx::GetSysColor(gfx::COLOR_HIGHLIGHT));
  ASSERT_TRUE(g.CellCentre(6, 3, x, y));
  EXPECT_EQ(at(static_cast<int>(x / 15) - 30, static_cast<int>(y / 15) - 4), gfx::GetSysColor(gfx::COLOR_WINDOW));
  // Grid rows past the last row show the background colour.
  EXPECT_EQ(at(320, 290), gfx::GetSysColor(gfx::COLOR_APPWORKSPACE));
}

}  // namespace
}  // namespace qor::forms::test
