#include <gtest/gtest.h>

#include <string>

#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/tests/ControlsFixture.h"

namespace qor::forms::test {
namespace {

// A grid of 400 x 210 pixels at the corner of a borderless form: a 20-pixel header, rows of
// 20 pixels, the vertical bar's track 156 pixels between its arrows.
class frmScrollGrid : public Form {
 public:
  frmScrollGrid() : Form("frmScrollGrid") {
    SetBorderStyle(vbBSNone);
    SetClientSize(500 * 15, 300 * 15);
    grid.Move(0, 0, 400 * 15, 210 * 15);
    grid.SetHeaderHeight(20);
    grid.SetDefaultRowHeight(20);
    for (int c = 1; c <= 3; ++c)
      grid.AddColumn("c" + std::to_string(c), "Column " + std::to_string(c), 0, -1, 80, true, false, 0, true, {},
                     false, ecgSortString);
    for (int r = 1; r <= 100; ++r) grid.CellDetails(r, 1, "row " + std::to_string(r));
    grid.VertScroll.Connect([this] { ++scrolls; });
    grid.OLEStartDrag.Connect([this](DataObject&, int32_t&) { ++drags; });
  }
  ListGrid grid{*this, "grid"};
  int scrolls = 0, drags = 0;
};

class ListGridScrollBarTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    f.Show();
  }
  // A person's press, moves and release at pixels of the grid, through the form's routing.
  void Press(gfx::Point p) {
    InputRouter::MouseMove(f, 0, 0, p.X, p.Y);
    InputRouter::MouseDown(f, vbLeftButton, 0, p.X, p.Y);
  }
  void MoveHeld(gfx::Point p) { InputRouter::MouseMove(f, vbLeftButton, 0, p.X, p.Y); }
  void Release(gfx::Point p) { InputRouter::MouseUp(f, vbLeftButton, 0, p.X, p.Y); }
  void Click(gfx::Point p) {
    Press(p);
    Release(p);
  }
  gfx::Point ThumbMiddle(bool vertical = true) const {
    const gfx::Rect t = f.grid.ThumbRect(vertical, vertical ? f.grid.VertScrollValue() : f.grid.HorzScrollValue());
    return {(t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2};
  }
  frmScrollGrid f;
};

TEST_F(ListGridScrollBarTest, ThePressedThumbFollowsThePointerUntilTheRelease) {
  // 100 rows of 20 pixels, 190 shown: the range is 1810 over the 142 pixels the 14-pixel
  // thumb can travel.
  const gfx::Point start = ThumbMiddle();
  ASSERT_EQ(f.grid.ThumbRect(true, 0).Height(), 14);
  Press(start);
  EXPECT_EQ(f.grid.VertScrollValue(), 0);  // a press on the thumb only grabs it
  struct Move {
    int dy;     // from the press
    int value;  // the value after the move
  };
  for (const Move m : {Move{71, 905}, Move{1, 13}, Move{-40, 0}, Move{142, 1810}, Move{400, 1810}, Move{100, 1275}}) {
    MoveHeld({start.X, start.Y + m.dy});
    EXPECT_EQ(f.grid.VertScrollValue(), m.value) << m.dy;
    // The thumb stays under the pointer's point of it.
    if (m.dy >= 0 && m.dy <= 142) {
      EXPECT_EQ(ThumbMiddle().Y, start.Y + m.dy) << m.dy;
    }
  }
  Release({start.X + 30, start.Y + 100});  // off the bar: the release ends it all the same
  EXPECT_EQ(f.scrolls, 5);
  MoveHeld({start.X, start.Y});  // no thumb held now
  EXPECT_EQ(f.grid.VertScrollValue(), 1275);
  EXPECT_EQ(f.scrolls, 5);
}

TEST_F(ListGridScrollBarTest, TheTrackPagesOnEitherSideOfTheThumbAsItIsDrawn) {
  f.grid.SetVertScrollValue(905);
  const gfx::Rect t = f.grid.ThumbRect(true, 905);
  const int x = (t.Left + t.Right) / 2;
  Click({x, t.Bottom - 1});  // the thumb's last pixel grabs it
  EXPECT_EQ(f.grid.VertScrollValue(), 905);
  Click({x, t.Bottom});  // the track right below pages down
  EXPECT_EQ(f.grid.VertScrollValue(), 905 + 190);
  Click({x, f.grid.ThumbRect(true, 1095).Top - 1});  // above it pages up
  EXPECT_EQ(f.grid.VertScrollValue(), 905);
  Click({x, 210 - 5});  // the lower arrow steps a row's height
  EXPECT_EQ(f.grid.VertScrollValue(), 925);
}

TEST_F(ListGridScrollBarTest, RowScrollingStepsAndDragsToRowTopsOfTallRows) {
  // Rows of 40 pixels with a default of 20: a step of the default height from a row's top
  // falls back on that top, so the arrows step whole rows.
  f.grid.SetRowScrolling(true);
  for (int r = 1; r <= 100; ++r) f.grid.SetRowHeight(r, 40);
  const gfx::Rect bar = f.grid.ScrollBarRect(true);
  const gfx::Point down{(bar.Left + bar.Right) / 2, bar.Bottom - 5}, up{down.X, bar.Top + 5};
  Click(down);
  EXPECT_EQ(f.grid.VertScrollValue(), 40);
  Click(down);
  EXPECT_EQ(f.grid.VertScrollValue(), 80);
  Click(up);
  EXPECT_EQ(f.grid.VertScrollValue(), 40);
  const gfx::Point start = ThumbMiddle();
  Press(start);
  MoveHeld({start.X, start.Y + 70});
  EXPECT_EQ(f.grid.VertScrollValue() % 40, 0);
  EXPECT_GT(f.grid.RowFirstDisplayed(), 40);
  Release({start.X, start.Y + 70});
}

TEST_F(ListGridScrollBarTest, AThumbDragStartsNoDragOfRowsAndTheHorizontalThumbDragsToo) {
  f.grid.SetOLEDragMode(vbOLEDragAutomatic);
  const gfx::Point start = ThumbMiddle();
  Press(start);
  MoveHeld({start.X, start.Y + 20});
  Release({start.X, start.Y + 20});
  EXPECT_GT(f.grid.VertScrollValue(), 0);
  EXPECT_EQ(f.drags, 0);
  // Columns wider than the rows area: 3 x 300 pixels over 383.
  for (int c = 1; c <= 3; ++c) f.grid.SetColumnWidth(c, 300);
  ASSERT_FALSE(f.grid.ScrollBarRect(false).IsEmpty());
  const gfx::Point side = ThumbMiddle(false);
  Press(side);
  MoveHeld({side.X + 400, side.Y});
  Release({side.X + 400, side.Y});
  EXPECT_EQ(f.grid.HorzScrollValue(), 900 - 383);
  EXPECT_EQ(f.drags, 0);
}

}  // namespace
}  // namespace qor::forms::test
