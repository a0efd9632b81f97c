#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/DataObject.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Surface.h"
#include "testing/QorFixtures.h"

namespace qor::forms::test {
namespace {

// A grid of 400 x 210 pixels at the form's corner: a 20-pixel header and rows of 20
// pixels, so 9.5 rows fit under the header (less when a horizontal bar shows).
class frmGrid : public Form {
 public:
  frmGrid() : Form("frmGrid") {
    SetBorderStyle(vbBSNone);
    SetClientSize(520 * 15, 300 * 15);
    grid.Move(0, 0, 400 * 15, 210 * 15);
    grid.SetHeaderHeight(20);
    grid.SetDefaultRowHeight(20);
    target.Move(420 * 15, 0, 100 * 15, 100 * 15);
    target.SetOLEDropMode(vbOLEDropManual);
  }
  ListGrid grid{*this, "grid"};
  Probe target{*this, "target"};
};

class ListGridTest : public ControlsTest {
 protected:
  // Columns of 80 pixels keyed "c1".."cN".
  void AddColumns(int n, int sortType = ecgSortStringCaseSensitive) {
    for (int i = 1; i <= n; ++i)
      f.grid.AddColumn("c" + std::to_string(i), "Column " + std::to_string(i), 0, -1, 80, true, false, 0, true, {},
                       false, sortType);
  }
  void Fill(int rows) {
    for (int r = 1; r <= rows; ++r) f.grid.CellDetails(r, 1, "row " + std::to_string(r));
  }
  // The middle of a row and of a column's header, in the grid's twips (Y from the rows' top).
  static float RowY(int row) { return static_cast<float>(((row - 1) * 20 + 10) * 15); }
  static constexpr float kHeaderY = -150;  // 10 pixels down the 20-pixel header
  // The ids (column 3) of the rows, top to bottom.
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (int r = 1; r <= f.grid.Rows(); ++r) ids.push_back(f.grid.CellText(r, 3));
    return ids;
  }
  frmGrid f;
};

TEST_F(ListGridTest, EachSortTypeOrdersTheRowsAndKeepsTiesInTheirOrder) {
  struct Case {
    const char* what;
    int type, order;
    std::vector<std::string> texts;  // column 1, rows 1..n
    std::vector<int> icons;          // for ecgSortIcon
    std::vector<double> dates;       // cell values for ecgSortDate (0: no value)
    std::vector<std::string> ids;    // the expected order, by original row
  };
  const std::vector<Case> cases = {
      {"leading number", ecgSortNumeric, ecgSortAscending, {"+12.50", "N/A", "3", "-1", "12.5"}, {}, {},
       {"r4", "r2", "r3", "r1", "r5"}},
      {"leading number, descending", ecgSortNumeric, ecgSortDescending, {"+12.50", "N/A", "3", "-1", "12.5"}, {}, {},
       {"r1", "r5", "r3", "r2", "r4"}},
      {"case-sensitive text", ecgSortStringCaseSensitive, ecgSortAscending, {"b", "B", "a", "A", "b"}, {}, {},
       {"r4", "r2", "r3", "r1", "r5"}},
      {"text, case ignored", ecgSortString, ecgSortAscending, {"b", "B", "a", "A", "b"}, {}, {},
       {"r3", "r4", "r1", "r2", "r5"}},
      // Long texts that share their first bytes, a prefix of another, a byte above 0x7F.
      {"case-sensitive long text", ecgSortStringCaseSensitive, ecgSortAscending,
       {"Technician 10", "Technician 9", "Technicia", "T\xC3\xA9" "cnico", "Technic"}, {}, {},
       {"r5", "r3", "r1", "r2", "r4"}},
      {"case-sensitive long text, descending", ecgSortStringCaseSensitive, ecgSortDescending,
       {"Technician 10", "Technician 9", "Technicia", "T\xC3\xA9" "cnico", "Technic"}, {}, {},
       {"r4", "r2", "r1", "r3", "r5"}},
      {"long text, case ignored", ecgSortString, ecgSortAscending,
       {"TECHNICIAN b", "technician A", "Technician a", "x", "technician B"}, {}, {}, {"r2", "r3", "r1", "r5", "r4"}},
      {"date", ecgSortDate, ecgSortAscending, {"", "", "", "", ""}, {}, {45300.5, 45000, 0, 45300.25, 45000},
       {"r3", "r2", "r5", "r4", "r1"}},
      {"icon, none first", ecgSortIcon, ecgSortAscending, {"", "", "", "", ""}, {2, -1, 0, 2, 1}, {},
       {"r2", "r3", "r5", "r1", "r4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.grid.Clear(true);
    AddColumns(3, c.type);
    for (int r = 1; r <= 5; ++r) {
      const size_t i = static_cast<size_t>(r - 1);
      f.grid.CellDetails(r, 1, c.texts[i], ecgDefaultCellFlags, c.icons.empty() ? -1 : c.icons[i]);
      if (!c.dates.empty() && c.dates[i] != 0) f.grid.SetCellValue(r, 1, Variant(Date{c.dates[i]}));
      f.grid.CellDetails(r, 3, "r" + std::to_string(r));
      f.grid.SetRowTag(r, Variant(std::string("tag r") + std::to_string(r)));
    }
    int sorted = 0;
    auto on = f.grid.Sorted.Connect([&] { ++sorted; });
    GridSortObject& s = f.grid.SortObject();
    s.Clear();
    s.SetSortColumn(1, 1);
    s.SetSortOrder(1, c.order);
    s.SetSortType(1, f.grid.ColumnSortType(1));
    f.grid.Sort();
    EXPECT_EQ(Ids(), c.ids);
    EXPECT_EQ(sorted, 1);
    // Tags move with their rows.
    EXPECT_EQ(f.grid.RowTag(1).AsString(), "tag " + c.ids[0]);
    on.Disconnect();
  }
}

TEST_F(ListGridTest, TwoLevelsSortByTheSecondWithinTiesOfTheFirstAndKeepFullTiesInOrder) {
  AddColumns(3);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"East", "2"}, {"West", "10"}, {"East", "10"}, {"East", "2"}, {"West", "9"}, {"East", "10"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    f.grid.CellDetails(r, 1, rows[i].first);
    f.grid.CellDetails(r, 2, rows[i].second);
    f.grid.CellDetails(r, 3, "r" + std::to_string(r));
  }
  f.grid.SetSelectedRow(4);  // the selection and the current row move with the row
  GridSortObject& s = f.grid.SortObject();
  s.Clear();
  s.SetSortColumn(1, 1);
  s.SetSortOrder(1, ecgSortAscending);
  s.SetSortType(1, ecgSortStringCaseSensitive);
  s.SetSortColumn(2, 2);
  s.SetSortOrder(2, ecgSortDescending);
  s.SetSortType(2, ecgSortNumeric);
  EXPECT_EQ(s.Count(), 2);
  f.grid.Sort();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"r3", "r6", "r1", "r4", "r2", "r5"}));
  EXPECT_EQ(f.grid.SelectedRow(), 4);
  EXPECT_TRUE(f.grid.CellSelected(4, 1));
  EXPECT_EQ(f.grid.SelectedRowCount(), 1);
  // Levels are numbered from 1; one past Count grows it, bad orders and types change nothing.
  EXPECT_EQ(ErrorOf([&] { s.SortColumn(3); }), err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { s.SetSortOrder(1, 3); }), err::InvalidPropertyValue);
  EXPECT_EQ(ErrorOf([&] { s.SetSortType(1, 999); }), err::InvalidPropertyValue);
  EXPECT_EQ(s.SortOrder(1), ecgSortAscending);
  s.SetSortColumn(4, 3);
  EXPECT_EQ(s.Count(), 4);
  EXPECT_EQ(s.SortColumn(3), 0);  // passed over by Sort
  f.grid.Sort();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"r3", "r6", "r1", "r4", "r2", "r5"}));
}

TEST_F(ListGridTest, CellDetailsGrowsTheRowsAndClearKeepsOrDropsTheColumns) {
  AddColumns(3);
  f.grid.CellDetails(5, 2, "Dunn", 0, 1, gfx::vbYellow, gfx::vbRed, nullptr, 4, 2, 77, 100);
  EXPECT_EQ(f.grid.Rows(), 5);
  EXPECT_EQ(f.grid.CellText(5, 2), "Dunn");
  EXPECT_EQ(f.grid.CellText(3, 1), "");
  EXPECT_EQ(f.grid.CellTextAlign(3, 1), ecgDefaultCellFlags);
  EXPECT_EQ(f.grid.CellIcon(3, 1), -1);
  EXPECT_EQ(f.grid.CellBackColor(3, 1), ecgNoColor);
  EXPECT_EQ(f.grid.CellBackColor(5, 2), gfx::vbYellow);
  EXPECT_EQ(f.grid.CellForeColor(5, 2), gfx::vbRed);
  EXPECT_EQ(f.grid.CellIndent(5, 2), 4);
  EXPECT_EQ(f.grid.CellExtraIcon(5, 2), 2);
  EXPECT_EQ(f.grid.CellItemData(5, 2), 77);
  f.grid.SetCellText(7, 1, "Eads");  // writing a cell past the last row grows the rows too
  EXPECT_EQ(f.grid.Rows(), 7);
  // AutoWidthColumn fits the widest text, margins included.
  f.grid.SetCellText(6, 1, "Dunleavy-Fitzgerald, Sean Patrick");
  f.grid.AutoWidthColumn("c1");
  const int textWidth = static_cast<int>(f.grid.Font().TextWidthExact("Dunleavy-Fitzgerald, Sean Patrick"));
  EXPECT_GT(f.grid.ColumnWidth(1), textWidth + 4);
  EXPECT_LT(f.grid.ColumnWidth(1), textWidth + 20);
  // A bad row or column raises 381 and adds nothing.
  EXPECT_EQ(ErrorOf([&] { f.grid.CellDetails(0, 1, "x"); }), err::InvalidPropertyArrayIndex);
  EXPECT_EQ(ErrorOf([&] { f.grid.CellDetails(9, 4, "x"); }), err::InvalidPropertyArrayIndex);
  EXPECT_EQ(ErrorOf([&] { f.grid.CellText(8, 1); }), err::InvalidPropertyArrayIndex);
  EXPECT_EQ(ErrorOf([&] { f.grid.ColumnWidth("nope"); }), err::InvalidPropertyArrayIndex);
  EXPECT_EQ(ErrorOf([&] { f.grid.AddColumn("c1"); }), err::KeyAlreadyAssociated);
  EXPECT_EQ(f.grid.Rows(), 7);
  // A column added before another takes its index and its display position; cells shift.
  f.grid.AddColumn("first", "First", 0, -1, 50, true, false, "c2");
  EXPECT_EQ(f.grid.ColumnIndex("first"), 2);
  EXPECT_EQ(f.grid.ColumnIndex("c2"), 3);
  EXPECT_EQ(f.grid.ColumnIndex("missing"), 0);
  EXPECT_EQ(f.grid.ColumnOrder("first"), 2);
  EXPECT_EQ(f.grid.CellText(5, 3), "Dunn");
  f.grid.RemoveColumn("first");
  EXPECT_EQ(f.grid.CellText(5, 2), "Dunn");
  EXPECT_EQ(f.grid.IndexColumn(3), 3);
  EXPECT_EQ(f.grid.IndexColumn(4), -1);
  f.grid.RemoveRow(1);
  EXPECT_EQ(f.grid.CellText(4, 2), "Dunn");
  f.grid.Clear(false);
  EXPECT_EQ(f.grid.Rows(), 0);
  EXPECT_EQ(f.grid.Columns(), 3);
  f.grid.Clear(true);
  EXPECT_EQ(f.grid.Columns(), 0);
}

// Whichever way rows go (a clear, with or without the columns, a cut, removals) and come back,
// every cell of a new row reads as a plain cell, whatever the cells before held, with as many
// cells as the grid has columns then; and a refill reads back what was written.
TEST_F(ListGridTest, RowsAddedAfterRowsWentStartWithPlainCellsAndReadBackTheirRefill) {
  struct Case {
    const char* what;
    void (*drop)(ListGrid&);
    void (*add)(ListGrid&);
    int columns;  // after the drop
  };
  const Case cases[] = {
      {"cleared, rows set", [](ListGrid& g) { g.Clear(false); }, [](ListGrid& g) { g.SetRows(6); }, 3},
      {"cleared with the columns, more columns", [](ListGrid& g) {
         g.Clear(true);
         for (int c = 1; c <= 5; ++c) g.AddColumn("k" + std::to_string(c));
       }, [](ListGrid& g) { g.SetRows(6); }, 5},
      {"cut off, grown by a cell", [](ListGrid& g) { g.SetRows(1); },
       [](ListGrid& g) { g.CellDetails(6, 1, ""); }, 3},
      {"removed, added before", [](ListGrid& g) {
         while (g.Rows() > 1) g.RemoveRow(1);
       }, [](ListGrid& g) { while (g.Rows() < 6) g.AddRow(1); }, 3},
  };
  const gfx::Font bold = f.grid.Font();
  for (const Case& c : cases) {
    f.grid.Clear(true);
    AddColumns(3);
    f.grid.SetMultiSelect(true);
    for (int r = 1; r <= 6; ++r)
      for (int col = 1; col <= 3; ++col) {
        f.grid.CellDetails(r, col, "a text longer than a short string's room " + std::to_string(r * 10 + col), 0, 2,
                           gfx::vbYellow, gfx::vbRed, &bold, 4, 1, 77, 100);
        f.grid.SetCellValue(r, col, Variant(int32_t{r}));
        f.grid.SetCellSelected(r, col, true);
      }
    c.drop(f.grid);
    c.add(f.grid);
    ASSERT_EQ(f.grid.Rows(), 6) << c.what;
    ASSERT_EQ(f.grid.Columns(), c.columns) << c.what;
    // The row kept by a partial drop is the first (cut off) or the last (removed from the top).
    const int kept = std::string(c.what).starts_with("cut") ? 1 : std::string(c.what).starts_with("removed") ? 6 : 0;
    for (int r = 1; r <= 6; ++r) {
      if (r == kept) continue;
      for (int col = 1; col <= c.columns; ++col) {
        SCOPED_TRACE(std::string(c.what) + ", row " + std::to_string(r) + ", column " + std::to_string(col));
        EXPECT_EQ(f.grid.CellText(r, col), "");
        EXPECT_EQ(f.grid.CellTextAlign(r, col), ecgDefaultCellFlags);
        EXPECT_EQ(f.grid.CellIcon(r, col), -1);
        EXPECT_EQ(f.grid.CellExtraIcon(r, col), -1);
        EXPECT_EQ(f.grid.CellBackColor(r, col), ecgNoColor);
        EXPECT_EQ(f.grid.CellForeColor(r, col), ecgNoColor);
        EXPECT_EQ(f.grid.CellIndent(r, col), 0);
        EXPECT_EQ(f.grid.CellItemData(r, col), 0);
        EXPECT_EQ(f.grid.CellFont(r, col), nullptr);
        EXPECT_TRUE(f.grid.CellValue(r, col).IsEmpty());
        EXPECT_FALSE(f.grid.CellSelected(r, col));
        EXPECT_FALSE(f.grid.CellHasBar(r, col));
      }
    }
    EXPECT_EQ(ErrorOf([&] { f.grid.CellText(1, c.columns + 1); }), err::InvalidPropertyArrayIndex) << c.what;
    // A refill reads back its texts, short and long, cell by cell.
    f.grid.Clear(false);
    for (int r = 1; r <= 8; ++r)
      for (int col = 1; col <= c.columns; ++col)
        f.grid.CellDetails(r, col, std::string(static_cast<size_t>(r * col), static_cast<char>('a' + col)));
    for (int r = 1; r <= 8; ++r)
      for (int col = 1; col <= c.columns; ++col)
        EXPECT_EQ(f.grid.CellText(r, col), std::string(static_cast<size_t>(r * col), static_cast<char>('a' + col)))
            << c.what << ", row " << r << ", column " << col;
  }
}

// The look and data few cells have (fore colour, indent, extra icon, item data) read back as
// set, by their own setters and by CellDetails, on a plain cell and on one holding a value,
// and a later CellDetails with the defaults brings each back to its default.
TEST_F(ListGridTest, TheSeldomSetDetailsOfACellReadBackAsSetAndAsReset) {
  AddColumns(2);
  struct Case {
    const char* what;
    void (*set)(ListGrid&, int, int);
    bool (*isSet)(const ListGrid&, int, int);
  };
  const Case cases[] = {
      {"fore colour", [](ListGrid& g, int r, int c) { g.SetCellForeColor(r, c, gfx::vbRed); },
       [](const ListGrid& g, int r, int c) { return g.CellForeColor(r, c) == gfx::vbRed; }},
      {"indent", [](ListGrid& g, int r, int c) { g.SetCellIndent(r, c, 6); },
       [](const ListGrid& g, int r, int c) { return g.CellIndent(r, c) == 6; }},
      {"item data", [](ListGrid& g, int r, int c) { g.SetCellItemData(r, c, -9); },
       [](const ListGrid& g, int r, int c) { return g.CellItemData(r, c) == -9; }},
      {"all by CellDetails",
       [](ListGrid& g, int r, int c) { g.CellDetails(r, c, "x", 0, 1, ecgNoColor, gfx::vbBlue, nullptr, 3, 2, 5); },
       [](const ListGrid& g, int r, int c) {
         return g.CellForeColor(r, c) == gfx::vbBlue && g.CellIndent(r, c) == 3 && g.CellExtraIcon(r, c) == 2 &&
                g.CellItemData(r, c) == 5;
       }},
  };
  for (const Case& c : cases) {
    for (bool withValue : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (withValue ? ", a cell with a value" : ", a plain cell"));
      f.grid.Clear(false);
      f.grid.SetRows(2);
      if (withValue) f.grid.SetCellValue(2, 2, Variant(int32_t{4}));
      c.set(f.grid, 2, 2);
      EXPECT_TRUE(c.isSet(f.grid, 2, 2));
      // The neighbours keep their defaults.
      EXPECT_EQ(f.grid.CellForeColor(2, 1), ecgNoColor);
      EXPECT_EQ(f.grid.CellIndent(1, 2), 0);
      EXPECT_EQ(f.grid.CellItemData(1, 2), 0);
      f.grid.CellDetails(2, 2, "y");
      EXPECT_EQ(f.grid.CellForeColor(2, 2), ecgNoColor);
      EXPECT_EQ(f.grid.CellIndent(2, 2), 0);
      EXPECT_EQ(f.grid.CellExtraIcon(2, 2), -1);
      EXPECT_EQ(f.grid.CellItemData(2, 2), 0);
      EXPECT_EQ(f.grid.CellText(2, 2), "y");
      EXPECT_EQ(f.grid.CellValue(2, 2).IsEmpty(), !withValue);
    }
  }
}

TEST_F(ListGridTest, SelectedRowInSingleAndMultiSelectRaisesSelectionChangeForNewSelections) {
  AddColumns(3);
  Fill(6);
  std::vector<std::string> log;
  f.grid.SelectionChange.Connect([&](int r, int c) { log.push_back(std::to_string(r) + "," + std::to_string(c)); });
  // Single cell selection: the row's current cell only.
  f.grid.SetSelectedRow(1);
  EXPECT_TRUE(f.grid.CellSelected(1, 1));
  EXPECT_FALSE(f.grid.CellSelected(1, 2));
  // Whole rows: selecting the same row again is a new selection.
  f.grid.SetRowMode(true);
  f.grid.SetSelectedRow(1);
  EXPECT_TRUE(f.grid.CellSelected(1, 3));
  f.grid.SetSelectedRow(1);  // nothing new
  f.grid.SetSelectedRow(3);
  EXPECT_FALSE(f.grid.IsSelected(1));
  EXPECT_EQ(f.grid.SelectedRowCount(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"1,1", "1,1", "3,1"}));
  // 0 clears, without an event.
  f.grid.SetSelectedRow(0);
  EXPECT_EQ(f.grid.SelectedRow(), 0);
  EXPECT_EQ(f.grid.SelectedRowCount(), 0);
  // Multiple selection: a row number adds that row.
  f.grid.SetMultiSelect(true);
  f.grid.SetSelectedRow(2);
  f.grid.SetSelectedRow(5);
  EXPECT_EQ(f.grid.SelectedRowCount(), 2);
  EXPECT_TRUE(f.grid.IsSelected(2));
  EXPECT_EQ(f.grid.SelectedRow(), 5);
  EXPECT_EQ(log.size(), 5u);
  EXPECT_EQ(ErrorOf([&] { f.grid.SetSelectedRow(7); }), err::InvalidPropertyArrayIndex);
  // CellSelected writes one cell and raises nothing; a row with one selected cell counts once.
  f.grid.SetSelectedRow(0);
  f.grid.SetCellSelected(4, 2, true);
  f.grid.SetCellSelected(4, 3, true);
  EXPECT_EQ(f.grid.SelectedRowCount(), 1);
  EXPECT_TRUE(f.grid.IsSelected(4));
  EXPECT_FALSE(f.grid.IsSelected(3));
  EXPECT_EQ(log.size(), 5u);
}

// Clearing the selection skips the walk of the cells when none is selected: after rows or
// columns went with selected cells, the cells still selected are let go all the same, in
// single selection (a new row) and by SelectedRow 0.
TEST_F(ListGridTest, SelectionIsClearedAfterRowsAndColumnsWentWithSelectedCells) {
  struct Case {
    const char* what;
    void (*drop)(ListGrid&);
  };
  const Case cases[] = {
      {"a selected row removed", [](ListGrid& g) { g.RemoveRow(2); }},
      {"the selected column removed", [](ListGrid& g) { g.RemoveColumn("c2"); }},
      {"rows cut off", [](ListGrid& g) { g.SetRows(4); }},
      {"nothing dropped", [](ListGrid&) {}},
  };
  for (const Case& c : cases) {
    f.grid.Clear(true);
    AddColumns(3);
    Fill(6);
    f.grid.SetMultiSelect(true);
    for (int r : {2, 3, 5}) {
      f.grid.SetCellSelected(r, 2, true);
      f.grid.SetCellSelected(r, 3, true);
    }
    c.drop(f.grid);
    EXPECT_GT(f.grid.SelectedRowCount(), 0) << c.what;
    f.grid.SetMultiSelect(false);
    f.grid.SetSelectedRow(1);
    EXPECT_EQ(f.grid.SelectedRowCount(), 1) << c.what;
    EXPECT_TRUE(f.grid.IsSelected(1)) << c.what;
    f.grid.SetCellSelected(3, 1, true);
    f.grid.SetSelectedRow(0);
    EXPECT_EQ(f.grid.SelectedRowCount(), 0) << c.what;
    // A grid emptied and filled again starts with nothing selected, and selects anew.
    f.grid.Clear(false);
    Fill(3);
    EXPECT_EQ(f.grid.SelectedRowCount(), 0) << c.what;
    f.grid.SetCellSelected(2, 1, true);
    f.grid.SetSelectedRow(0);
    EXPECT_FALSE(f.grid.IsSelected(2)) << c.what;
  }
}

TEST_F(ListGridTest, APersonsClicksAndKeysSelectAsTheModesSay) {
  f.Show();
  AddColumns(3);
  Fill(12);
  f.grid.SetRowMode(true);
  std::vector<int> changes;
  f.grid.SelectionChange.Connect([&](int r, int) { changes.push_back(r); });
  auto selected = [this] {
    std::vector<int> rows;
    for (int r = 1; r <= f.grid.Rows(); ++r)
      if (f.grid.IsSelected(r)) rows.push_back(r);
    return rows;
  };
  // Single select: a click selects the row under the point, Ctrl changes nothing of that.
  UserInput::ClickAt(f.grid, 100, RowY(2));
  UserInput::ClickAt(f.grid, 100, RowY(4), vbCtrlMask);
  EXPECT_EQ(selected(), (std::vector<int>{4}));
  // Multiple select: Ctrl adds and removes, Shift extends from the last plain or Ctrl click.
  f.grid.SetMultiSelect(true);
  UserInput::ClickAt(f.grid, 100, RowY(2), vbCtrlMask);
  UserInput::ClickAt(f.grid, 100, RowY(6), vbShiftMask);
  EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4, 5, 6}));
  UserInput::ClickAt(f.grid, 100, RowY(5), vbCtrlMask);
  EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4, 6}));
  // ToggleSelect: a plain click on a selected row deselects it and keeps the others.
  f.grid.SetToggleSelect(true);
  UserInput::ClickAt(f.grid, 100, RowY(3));
  EXPECT_EQ(selected(), (std::vector<int>{2, 4, 6}));
  f.grid.SetToggleSelect(false);
  UserInput::ClickAt(f.grid, 100, RowY(3));
  EXPECT_EQ(selected(), (std::vector<int>{3}));
  EXPECT_EQ(changes, (std::vector<int>{2, 4, 2, 6, 5, 3, 3}));
  // Keys move the selection; End scrolls the last row into view.
  UserInput::PressKey(vbKeyDown, 0, &f);
  EXPECT_EQ(selected(), (std::vector<int>{4}));
  UserInput::PressKey(vbKeyEnd, 0, &f);
  EXPECT_EQ(f.grid.SelectedRow(), 12);
  EXPECT_EQ(f.grid.RowLastDisplayed(), 12);
  EXPECT_EQ(changes.back(), 12);
  // MouseDown's DoDefault set false keeps the selection; Y counts from the rows' top.
  float downY = -1;
  f.grid.MouseDown.Connect([&](int, int, float, float y, bool& doDefault) {
    downY = y;
    doDefault = false;
  });
  f.grid.SetVertScrollValue(0);
  UserInput::ClickAt(f.grid, 100, RowY(1));
  EXPECT_FLOAT_EQ(downY, RowY(1));
  EXPECT_EQ(f.grid.SelectedRow(), 12);
  // A double click names the row and column.
  std::vector<std::pair<int, int>> doubles;
  f.grid.DblClick.Connect([&](int r, int c) { doubles.emplace_back(r, c); });
  UserInput::DblClick(f.grid);
  ASSERT_EQ(doubles.size(), 1u);
}

TEST_F(ListGridTest, VisibleRowsFollowEnsureVisibleAndTheScrollValue) {
  AddColumns(3);
  EXPECT_EQ(f.grid.RowFirstDisplayed(), 0);
  EXPECT_EQ(f.grid.RowLastDisplayed(), 0);
  Fill(100);
  int scrolls = 0;
  f.grid.VertScroll.Connect([&] { ++scrolls; });
  EXPECT_EQ(f.grid.RowFirstDisplayed(), 1);
  EXPECT_EQ(f.grid.RowLastDisplayed(), 10);  // 190 pixels: row 10 is half shown
  EXPECT_EQ(f.grid.EstimatedVisibleRows(), 10);
  EXPECT_EQ(f.grid.ColumnFirstDisplayed(), 1);
  struct Step {
    const char* what;
    std::function<void()> act;
    int value, first, last;
  };
  const std::vector<Step> steps = {
      {"EnsureVisible brings the row in at the bottom", [&] { f.grid.EnsureVisible(50); }, 810, 41, 50},
      {"a row in view stays where it is", [&] { f.grid.EnsureVisible(45); }, 810, 41, 50},
      {"EnsureVisible above scrolls it to the top", [&] { f.grid.EnsureVisible(20); }, 380, 20, 29},
      {"the third argument puts it at the top", [&] { f.grid.EnsureVisible(60, 1, 1); }, 1180, 60, 69},
      {"the value stops at the end", [&] { f.grid.SetVertScrollValue(99999); }, 1810, 91, 100},
      {"and at 0", [&] { f.grid.SetVertScrollValue(-5); }, 0, 1, 10},
      {"row scrolling keeps to row tops", [&] {
         f.grid.SetRowScrolling(true);
         f.grid.SetVertScrollValue(815);
       }, 800, 41, 50},
      {"row scrolling shows the last row whole", [&] { f.grid.EnsureVisible(50); }, 820, 42, 51},
      {"row scrolling ends at a row top", [&] { f.grid.SetVertScrollValue(99999); }, 1820, 92, 100},
  };
  int expectedScrolls = 0;
  int before = f.grid.VertScrollValue();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(f.grid.VertScrollValue(), s.value);
    EXPECT_EQ(f.grid.RowFirstDisplayed(), s.first);
    EXPECT_EQ(f.grid.RowLastDisplayed(), s.last);
    expectedScrolls += s.value != before ? 1 : 0;
    before = s.value;
    EXPECT_EQ(scrolls, expectedScrolls);
  }
  // Removing rows pulls the value back into range.
  f.grid.SetRows(20);
  EXPECT_EQ(f.grid.RowLastDisplayed(), 20);
  EXPECT_EQ(f.grid.VertScrollValue(), 220);
  // Wide columns: EnsureVisible scrolls sideways too.
  f.grid.SetColumnWidth(2, 300);
  f.grid.SetColumnWidth(3, 300);
  f.grid.EnsureVisible(1, 3);
  EXPECT_EQ(f.grid.ColumnFirstDisplayed(), 2);
  EXPECT_EQ(f.grid.RowFirstDisplayed(), 1);
}

TEST_F(ListGridTest, HeaderDragsSizeAndMoveColumnsAndClicksSelectThem) {
  f.Show();
  AddColumns(4);
  Fill(3);
  f.grid.SetColumnSelect(true);
  std::vector<std::string> log;
  bool cancelWidth = false;
  f.grid.ColumnWidthChanged.Connect([&](int c, int w, bool& cancel) {
    log.push_back("width " + std::to_string(c) + "=" + std::to_string(w));
    cancel = cancelWidth;
  });
  f.grid.ColumnOrderChanged.Connect([&] { log.push_back("order"); });
  f.grid.ColumnClick.Connect([&](int c) { log.push_back("click " + std::to_string(c)); });
  f.grid.HeaderRightClick.Connect([&](float x, float y) {
    log.push_back("right " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
  });
  auto drag = [this](int fromPx, int toPx) {
    UserInput::MouseDown(f.grid, vbLeftButton, 0, static_cast<float>(fromPx * 15), kHeaderY);
    UserInput::MouseMove(f.grid, vbLeftButton, 0, static_cast<float>(toPx * 15), kHeaderY);
    UserInput::MouseUp(f.grid, vbLeftButton, 0, static_cast<float>(toPx * 15), kHeaderY);
  };
  drag(80, 120);  // column 1's right edge
  EXPECT_EQ(f.grid.ColumnWidth(1), 120);
  cancelWidth = true;
  drag(120, 60);
  EXPECT_EQ(f.grid.ColumnWidth(1), 120);
  drag(60, 240);  // column 1 carried onto column 3
  EXPECT_EQ(f.grid.ColumnOrder(1), 3);
  EXPECT_EQ(f.grid.IndexColumn(1), 2);
  EXPECT_EQ(f.grid.IndexColumn(3), 1);
  UserInput::ClickAt(f.grid, 40 * 15, kHeaderY);  // column 2 is shown first now
  EXPECT_TRUE(f.grid.ColumnSelected(2));
  UserInput::ClickAt(f.grid, 100 * 15, kHeaderY, vbCtrlMask);
  EXPECT_TRUE(f.grid.ColumnSelected(2));
  EXPECT_TRUE(f.grid.ColumnSelected(3));
  UserInput::MouseDown(f.grid, vbRightButton, 0, 30 * 15, kHeaderY);
  UserInput::MouseUp(f.grid, vbRightButton, 0, 30 * 15, kHeaderY);
  EXPECT_EQ(log, (std::vector<std::string>{"width 1=120", "width 1=60", "order", "click 2", "click 3", "right 450,150"}));
  // Changes by code raise nothing; a fixed-width column is not sized by its edge.
  f.grid.SetColumnOrder(1, 1);
  f.grid.SetColumnWidth(4, 50);
  EXPECT_EQ(log.size(), 6u);
  EXPECT_EQ(f.grid.IndexColumn(1), 1);
}

TEST_F(ListGridTest, BarsArePaintedAsTheirShareOfTheReferenceAndRecorded) {
  f.grid.AddColumn("pct", "Planned", 0, -1, 202);
  struct Case {
    const char* text;
    int32_t reference;
    gfx::Color back;
    bool bar;
    float right;  // L is 1: the cell starts at 0 and its background one pixel in
  };
  const std::vector<Case> cases = {
      {"75", 100, gfx::vbWhite, true, 151}, {"75", 300, gfx::vbWhite, true, 51},  {"0", 100, gfx::vbWhite, true, 1},
      {"75", 0, gfx::vbWhite, false, 0},    {"75", 100, ecgNoColor, false, 0},   {"150", 100, gfx::vbWhite, true, 201},
      {"abc", 100, gfx::vbWhite, false, 0}, {"-20", 100, gfx::vbWhite, true, 1},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    f.grid.CellDetails(static_cast<int>(i) + 1, 1, cases[i].text, ecgDefaultCellFlags, -1, cases[i].back, ecgNoColor,
                       nullptr, 0, -1, 0, cases[i].reference);
  EXPECT_FALSE(f.grid.CellHasBar(1, 1));  // nothing painted yet
  const gfx::Surface s = Render(f);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const int row = static_cast<int>(i) + 1;
    EXPECT_EQ(f.grid.CellHasBar(row, 1), cases[i].bar);
    if (!cases[i].bar) continue;
    float right = -1;
    gfx::Color color = 0;
    f.grid.CellBarRect(row, 1, right, color);
    EXPECT_FLOAT_EQ(right, cases[i].right);
    EXPECT_EQ(color, gfx::RGB(0, 128, 0));
  }
  // The bar lies under the text: green at the far end of the first cell's bar, white after it.
  const int y = 20 + 17;
  EXPECT_EQ(s.Pixel(149, y), gfx::RGB(0, 128, 0));
  EXPECT_EQ(s.Pixel(153, y), gfx::vbWhite);
  // Outside the grid: no bar, and the outputs keep their values.
  float right = 7;
  gfx::Color color = 9;
  f.grid.CellBarRect(99, 1, right, color);
  EXPECT_FLOAT_EQ(right, 7);
  EXPECT_EQ(color, 9u);
  EXPECT_FALSE(f.grid.CellHasBar(1, 2));
  // The record moves with its row.
  f.grid.SortObject().SetSortColumn(1, 1);
  f.grid.SortObject().SetSortType(1, ecgSortNumeric);
  f.grid.Sort();
  ASSERT_EQ(f.grid.CellText(8, 1), "150");  // last of the eight rows now
  f.grid.CellBarRect(8, 1, right, color);
  EXPECT_FLOAT_EQ(right, 201);  // a share above 100 stops at the cell's edge
  // A cell whose reference became 0, or whose text is no number, forgets its bar when painted.
  f.grid.CellDetails(8, 1, "150", ecgDefaultCellFlags, -1, gfx::vbWhite, ecgNoColor, nullptr, 0, -1, 0, 0);
  ASSERT_TRUE(f.grid.CellHasBar(4, 1));
  f.grid.CellDetails(4, 1, "n/a", ecgDefaultCellFlags, -1, gfx::vbWhite, ecgNoColor, nullptr, 0, -1, 0, 100);
  Render(f);
  EXPECT_FALSE(f.grid.CellHasBar(8, 1));
  EXPECT_FALSE(f.grid.CellHasBar(4, 1));
}

TEST_F(ListGridTest, ChangesDamageOnlyTheCellsTheyChangeAndScrollingDrawsOnlyTheRowsShown) {
  AddColumns(3);
  Fill(100);
  f.Show();
  Render(f);
  f.grid.TakeDamage();
  f.grid.SetCellText(2, 2, "changed");
  EXPECT_EQ(f.grid.TakeDamage(), (gfx::Rect{80, 40, 160, 60}));
  f.grid.SetCellText(2, 2, "changed");  // the same text
  f.grid.SetCellText(50, 2, "out of view");
  EXPECT_TRUE(f.grid.TakeDamage().IsEmpty());
  f.grid.SetRedraw(false);
  f.grid.SetCellText(3, 2, "later");
  f.grid.SetVertScrollValue(200);
  EXPECT_TRUE(f.grid.TakeDamage().IsEmpty());
  f.grid.SetRedraw(true);
  EXPECT_EQ(f.grid.TakeDamage(), f.grid.ScreenPixelRect());
  // Drawing after a scroll draws the rows shown, and no other.
  std::vector<int> drawn;
  f.grid.DrawRow.Connect([&](int row, gfx::DeviceContext&, const gfx::Rect&, bool, bool&) { drawn.push_back(row); });
  f.grid.SetVertScrollValue(400);
  f.grid.Update();
  Render(f);
  ASSERT_FALSE(drawn.empty());
  for (int row : drawn) {
    EXPECT_GE(row, f.grid.RowFirstDisplayed());
    EXPECT_LE(row, f.grid.RowLastDisplayed());
  }
}

TEST_F(ListGridTest, OwnerDrawHooksReplaceTheDefaultDrawingOfACellOrARow) {
  AddColumns(3);
  Fill(3);
  f.grid.CellDetails(1, 2, "default");
  f.grid.DrawCell.Connect([](int row, int col, gfx::DeviceContext& dc, const gfx::Rect& r, bool, bool& skip) {
    if (row != 1 || col != 2) return;
    dc.FillRect(r, gfx::Brush::Solid(gfx::vbRed));
    skip = true;
  });
  f.grid.DrawRow.Connect([](int row, gfx::DeviceContext& dc, const gfx::Rect& r, bool, bool& skip) {
    if (row != 3) return;
    dc.FillRect(r, gfx::Brush::Solid(gfx::vbBlue));
    skip = true;
  });
  const gfx::Surface s = Render(f);
  EXPECT_EQ(s.Pixel(81, 21), gfx::vbRed);
  EXPECT_EQ(s.Pixel(5, 65), gfx::vbBlue);
  EXPECT_EQ(s.Pixel(235, 75), gfx::vbBlue);
}

TEST_F(ListGridTest, AnAutomaticDragFromARowStartsWithThatRowSelected) {
  f.Show();
  AddColumns(3);
  Fill(5);
  f.grid.SetRowMode(true);
  f.grid.SetOLEDragMode(vbOLEDragAutomatic);
  int selectedAtStart = 0, dropped = 0;
  f.grid.OLEStartDrag.Connect([&](DataObject& data, int32_t& allowed) {
    selectedAtStart = f.grid.SelectedRow();
    data.SetData(Variant(std::string("row")), vbCFText);
    allowed = vbDropEffectMove;
  });
  f.target.OLEDragOver.Connect([](DataObject&, int32_t& effect, int, int, float, float, int) { effect = vbDropEffectMove; });
  f.target.OLEDragDrop.Connect([&](DataObject&, int32_t&, int, int, float, float) { ++dropped; });
  UserInput::Drag(f.grid, 100, RowY(3), f.target, 300, 300);
  EXPECT_EQ(selectedAtStart, 3);
  EXPECT_EQ(dropped, 1);
}

// A page of the technician board as a dispatcher sees it: icons, stripes, a status colour,
// utilisation bars and a selected row.
class frmTechnicians : public Form {
 public:
  frmTechnicians() : Form("frmTechnicians") {
    SetBorderStyle(vbBSNone);
    SetClientSize(640 * 15, 300 * 15);
    grid.Move(0, 0, 640 * 15, 300 * 15);
    auto icon = [](gfx::Color c, bool round) {
      gfx::Surface s(16, 16, gfx::RGB(192, 192, 192));
      gfx::DeviceContext dc(s);
      dc.SelectPen(gfx::Pen::Solid(gfx::RGB(40, 40, 40)));
      dc.SelectBrush(gfx::Brush::Solid(c));
      if (round) dc.Ellipse({2, 2, 14, 14});
      else dc.Rectangle({2, 3, 14, 13});
      return gfx::Picture::FromSurface(s);
    };
    icons.ListImages().Add(0, "onshift", icon(gfx::RGB(40, 170, 60), true));
    icons.ListImages().Add(0, "break", icon(gfx::RGB(230, 170, 30), true));
    icons.ListImages().Add(0, "off", icon(gfx::RGB(200, 60, 50), true));
    icons.ListImages().Add(0, "van", icon(gfx::RGB(60, 110, 200), false));
    grid.SetImageList(&icons);
    grid.SetDefaultRowHeight(20);
    grid.SetRowMode(true);
    grid.SetGridLines(true);
    grid.AddColumn("name", "Technician", 0, -1, 150);
    grid.AddColumn("status", "Status", 0, -1, 90, true, false, 0, true, {}, false, ecgSortIcon);
    grid.AddColumn("region", "Region", 0, -1, 80);
    grid.AddColumn("jobs", "Jobs", 2, -1, 50, true, false, 0, true, {}, false, ecgSortNumeric);
    grid.AddColumn("util", "Utilisation", 0, -1, 110, true, false, 0, true, {}, false, ecgSortNumeric);
    grid.AddColumn("next", "Next free", 0, -1, 90, true, false, 0, true, {}, false, ecgSortDate);
    grid.AddColumn("skill", "Skills", 0, -1, 120);
    struct Tech {
      const char* name;
      int status;  // icon
      const char* region;
      int jobs, util;
      const char* next;
      const char* skills;
    };
    const Tech techs[] = {
        {"Adams, Margo", 0, "North", 6, 82, "14:30", "Boilers, Gas"},
        {"Boyd, Kieran", 0, "North", 4, 55, "11:15", "Electrical"},
        {"Cole, Priya", 1, "East", 5, 70, "13:00", "Gas, Meters"},
        {"Dunleavy, Sean", 0, "East", 7, 96, "16:45", "Boilers"},
        {"Eads, Hannah", 2, "South", 0, 0, "tomorrow", "Plumbing"},
        {"Fry, Oscar", 0, "South", 3, 41, "10:30", "Electrical, Solar"},
        {"Gage, Lena", 0, "West", 5, 64, "12:45", "Heat pumps"},
        {"Hale, Tomasz", 1, "West", 2, 28, "09:50", "Meters"},
        {"Irving, Dee", 0, "North", 6, 88, "15:10", "Gas"},
        {"Jonas, Rui", 0, "Central", 4, 49, "11:40", "Plumbing, Gas"},
        {"Kerr, Aileen", 2, "Central", 0, 0, "Mon 08:00", "Electrical"},
        {"Lund, Piet", 0, "East", 5, 73, "13:20", "Boilers, Solar"},
        {"Moss, Ivy", 0, "South", 3, 37, "10:05", "Meters"},
    };
    const char* statuses[] = {"On shift", "On break", "Off today"};
    int row = 0;
    for (const Tech& t : techs) {
      ++row;
      const gfx::Color stripe = row % 2 ? gfx::vbWhite : gfx::RGB(238, 243, 250);
      const gfx::Color fore = t.status == 2 ? gfx::RGB(128, 128, 128) : ecgNoColor;
      constexpr int flags = ecgDefaultCellFlags | gfx::DT_VCENTER;
      grid.CellDetails(row, 1, t.name, flags, 3, stripe, fore);
      grid.CellDetails(row, 2, statuses[t.status], flags, t.status, stripe,
                       t.status == 2 ? gfx::RGB(170, 40, 40) : fore);
      grid.CellDetails(row, 3, t.region, flags, -1, stripe, fore);
      grid.CellDetails(row, 4, std::to_string(t.jobs), flags | gfx::DT_RIGHT, -1, stripe, fore);
      grid.CellDetails(row, 5, std::to_string(t.util), flags, -1, stripe, fore, nullptr, 0, -1, 0, 100);
      grid.CellDetails(row, 6, t.next, flags, -1, stripe, fore);
      grid.CellDetails(row, 7, t.skills, flags, -1, stripe, fore);
    }
    grid.SetColumnSortOrder("name", ecgSortAscending);
    grid.SetSelectedRow(4);
  }
  ImageList icons{*this, "icons"};
  ListGrid grid{*this, "grid"};
};

TEST_F(ListGridTest, ASnapshotShowsAPageOfTechnicians) {
  frmTechnicians f2;
  const std::string file = std::string(QOR_OUTPUT) + "/ListGrid.png";
  Snapshot(f2, file);
  const gfx::Picture png = gfx::Picture::FromFile(file);
  EXPECT_EQ(png.WidthPixels(), 640);
  EXPECT_EQ(png.HeightPixels(), 300);
  // The selected row (4) is in the highlight colour, and the first row's bar is green.
  const gfx::Surface s = Render(f2);
  const gfx::Rect selected = f2.grid.CellRect(4, 3);
  EXPECT_EQ(s.Pixel(selected.Right - 5, selected.Top + 3), gfx::TranslateColor(gfx::vbHighlight));
  const gfx::Rect bar = f2.grid.CellRect(1, 5);
  EXPECT_EQ(s.Pixel(bar.Left + 3, bar.Top + 3), gfx::RGB(0, 128, 0));
  EXPECT_TRUE(f2.grid.CellHasBar(1, 5));
}

}  // namespace
}  // namespace qor::forms::test
