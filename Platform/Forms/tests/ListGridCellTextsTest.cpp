#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Gfx/Surface.h"

namespace qor::forms::test {
namespace {

// Two grids of four 60-pixel columns side by side: one written cell by cell with CellDetails,
// its twin with CellTexts.
class frmTwinGrids : public Form {
 public:
  frmTwinGrids() : Form("frmTwinGrids") {
    SetBorderStyle(vbBSNone);
    SetClientSize(520 * 15, 200 * 15);
    byCell.Move(0, 0, 250 * 15, 200 * 15);
    byRun.Move(260 * 15, 0, 250 * 15, 200 * 15);
    for (ListGrid* g : {&byCell, &byRun}) {
      g->SetHeaderHeight(20);
      g->SetDefaultRowHeight(20);
      for (int c = 1; c <= 4; ++c) g->AddColumn("c" + std::to_string(c), "C" + std::to_string(c), 0, -1, 60);
    }
  }
  ListGrid byCell{*this, "byCell"};
  ListGrid byRun{*this, "byRun"};
};

class ListGridCellTextsTest : public ControlsTest {
 protected:
  // Every detail a caller can read back, of every cell of both grids; then, with a back colour
  // given to every cell (a bar is drawn on one), their bars once painted.
  void ExpectSameCells(const std::string& what) {
    ASSERT_EQ(f.byRun.Rows(), f.byCell.Rows()) << what;
    for (int r = 1; r <= f.byCell.Rows(); ++r)
      for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(what + ", row " + std::to_string(r) + ", column " + std::to_string(c));
        EXPECT_EQ(f.byRun.CellText(r, c), f.byCell.CellText(r, c));
        EXPECT_EQ(f.byRun.CellTextAlign(r, c), f.byCell.CellTextAlign(r, c));
        EXPECT_EQ(f.byRun.CellIcon(r, c), f.byCell.CellIcon(r, c));
        EXPECT_EQ(f.byRun.CellExtraIcon(r, c), f.byCell.CellExtraIcon(r, c));
        EXPECT_EQ(f.byRun.CellBackColor(r, c), f.byCell.CellBackColor(r, c));
        EXPECT_EQ(f.byRun.CellForeColor(r, c), f.byCell.CellForeColor(r, c));
        EXPECT_EQ(f.byRun.CellIndent(r, c), f.byCell.CellIndent(r, c));
        EXPECT_EQ(f.byRun.CellItemData(r, c), f.byCell.CellItemData(r, c));
        EXPECT_EQ(f.byRun.CellFont(r, c) == nullptr, f.byCell.CellFont(r, c) == nullptr);
        EXPECT_EQ(f.byRun.CellValue(r, c).IsEmpty(), f.byCell.CellValue(r, c).IsEmpty());
        if (!f.byCell.CellValue(r, c).IsEmpty()) {
          EXPECT_EQ(CStr(f.byRun.CellValue(r, c)), CStr(f.byCell.CellValue(r, c)));
        }
        EXPECT_EQ(f.byRun.CellSelected(r, c), f.byCell.CellSelected(r, c));
        f.byCell.SetCellBackColor(r, c, gfx::vbWhite);
        f.byRun.SetCellBackColor(r, c, gfx::vbWhite);
      }
    Render(f);
    for (int r = 1; r <= f.byCell.Rows(); ++r)
      for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(f.byRun.CellHasBar(r, c), f.byCell.CellHasBar(r, c))
            << what << ", row " << r << ", column " << c;
  }
  frmTwinGrids f;
};

// A run of cells written at once reads back, draws and damages as the same cells written one
// by one: over plain cells and cells with every detail set (a value, a font, a bar), on a row
// past the last, with the redraw on and off, and for a run that reaches past the last column.
TEST_F(ListGridCellTextsTest, ARunOfCellsIsWhatItsCellsWrittenOneByOneAre) {
  const gfx::Font bold = f.byCell.Font();
  struct Case {
    const char* what;
    std::function<void(ListGrid&)> before;  // both grids, before the run
    int row, column;
    std::vector<std::string> texts;
    int flags;
    bool redraw;
  };
  const auto detailed = [&bold](ListGrid& g) {
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 4; ++c) {
        g.CellDetails(r, c, "a text longer than a short string's room " + std::to_string(r * 10 + c), 0, 2,
                      gfx::vbYellow, gfx::vbRed, &bold, 4, 1, 77, 100);
        g.SetCellValue(r, c, Variant(int32_t{r * c}));
      }
    g.SetMultiSelect(true);
    g.SetCellSelected(2, 3, true);
  };
  const std::vector<Case> cases = {
      {"plain cells", [](ListGrid& g) { g.SetRows(3); }, 2, 1, {"a", "b", "c", "d"}, ecgDefaultCellFlags, true},
      {"detailed cells, a run from the second column", detailed, 2, 2, {"75", "", "x"}, 0, true},
      {"detailed cells, redraw off", detailed, 3, 1, {"1", "2"}, ecgDefaultCellFlags, false},
      {"a row past the last", detailed, 6, 3, {"new", "row"}, 0, true},
      {"an empty run", detailed, 2, 1, {}, 0, true},
      {"a run past the last column", detailed, 1, 3, {"p", "q", "r"}, 0, true},
      {"a run from a column past the last", detailed, 1, 5, {"p"}, 0, true},
      {"a run on row 0", detailed, 0, 1, {"p"}, 0, true},
  };
  f.Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (ListGrid* g : {&f.byCell, &f.byRun}) {
      g->SetRedraw(true);
      g->Clear(false);
      c.before(*g);
    }
    Render(f);
    f.TakeDamage();
    f.byCell.SetRedraw(c.redraw);
    f.byRun.SetRedraw(c.redraw);
    std::vector<std::string> texts = c.texts;
    const int32_t byCellError = ErrorOf([&] {
      for (size_t i = 0; i < texts.size(); ++i)
        f.byCell.CellDetails(c.row, c.column + static_cast<int>(i), texts[i], c.flags);
    });
    const gfx::Rect byCellDamage = f.TakeDamage();
    const int32_t byRunError = ErrorOf([&] { f.byRun.CellTexts(c.row, c.column, texts, c.flags); });
    const gfx::Rect byRunDamage = f.TakeDamage();
    EXPECT_EQ(byRunError, byCellError);
    // The same cells damaged, 260 pixels to the right.
    EXPECT_EQ(byRunDamage.IsEmpty(), byCellDamage.IsEmpty());
    if (!byCellDamage.IsEmpty()) {
      EXPECT_EQ(byRunDamage, (gfx::Rect{byCellDamage.Left + 260, byCellDamage.Top, byCellDamage.Right + 260,
                                        byCellDamage.Bottom}));
    }
    f.byCell.SetRedraw(true);
    f.byRun.SetRedraw(true);
    ExpectSameCells(c.what);
  }
}

// Reserving room adds no row and keeps the rows and their cells.
TEST_F(ListGridCellTextsTest, ReservingRowsAddsNoneAndKeepsTheCells) {
  f.byRun.CellDetails(2, 1, "kept");
  f.byRun.ReserveRows(500);
  f.byRun.ReserveRows(0);
  EXPECT_EQ(f.byRun.Rows(), 2);
  EXPECT_EQ(f.byRun.CellText(2, 1), "kept");
  f.byRun.ReserveRows(1);
  EXPECT_EQ(f.byRun.Rows(), 2);
}

}  // namespace
}  // namespace qor::forms::test
