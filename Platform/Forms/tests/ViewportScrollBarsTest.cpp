#include <gtest/gtest.h>

#include <vector>

#include "Platform/Forms/Frame.h"
#include "Platform/Forms/ViewportScrollBars.h"
#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms::test {
namespace {

class frmViewport : public Form {
 public:
  frmViewport() : Form("frmViewport") {
    SetClientSize(6000, 4000);
    picView.SetBorderStyle(vbBSNone);
    picView.Move(0, 0, 3000, 1500);  // 200 x 100 pixels
    fraRows.Move(0, 0, 3000, 6000);
  }
  PictureBox picView{*this, "picView"};
  Frame fraRows{picView, "fraRows"};
};

class ViewportScrollBarsTest : public ControlsTest {};

TEST_F(ViewportScrollBarsTest, BarsLieAlongTheInnerEdgesOverTheChildrenAndReportTheirNumber) {
  frmViewport f;
  f.Show();
  ViewportScrollBars bars(f.picView);
  EXPECT_FALSE(bars.Visible(0));
  EXPECT_FALSE(bars.Visible(1));
  bars.SetMax(1, 300);
  bars.SetPageSize(1, 150);
  bars.SetVisible(1, true);
  const FlatScrollBar& v = bars.Bar(1);
  EXPECT_EQ(v.Orientation(), 0);
  EXPECT_EQ(bars.Bar(0).Orientation(), 1);
  EXPECT_DOUBLE_EQ(v.Left(), (200 - 17) * 15);
  EXPECT_DOUBLE_EQ(v.Height(), 100 * 15);
  bars.SetVisible(0, true);  // the vertical bar leaves room for the horizontal one
  EXPECT_DOUBLE_EQ(bars.Bar(1).Height(), (100 - 17) * 15);
  EXPECT_DOUBLE_EQ(bars.Bar(0).Top(), (100 - 17) * 15);
  EXPECT_DOUBLE_EQ(bars.Bar(0).Width(), (200 - 17) * 15);

  std::vector<int> scrolled, changed;
  bars.Scroll.Connect([&](int bar) { scrolled.push_back(bar); });
  bars.Change.Connect([&](int bar) { changed.push_back(bar); });
  bars.SetValue(1, 10);
  EXPECT_EQ(changed, (std::vector<int>{1}));
  EXPECT_TRUE(bars.Bar(1).DragThumb({40}));
  EXPECT_EQ(scrolled, (std::vector<int>{1}));
  EXPECT_EQ(bars.Value(1), 40);
  bars.SetMax(1, 20);  // the position moves back into the range
  EXPECT_EQ(bars.Value(1), 20);
  EXPECT_EQ(bars.PageSize(1), 150);

  struct Bad {
    int bar, max;
  };
  for (const Bad& b : {Bad{2, 10}, Bad{-1, 10}, Bad{0, -1}, Bad{1, 40000}}) {
    try {
      bars.SetMax(b.bar, b.max);
      ADD_FAILURE() << b.bar << " " << b.max;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), 380);
    }
  }
}

}  // namespace
}  // namespace qor::forms::test
