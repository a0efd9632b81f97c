/*
 * Checks the Chart control from its bar geometry through the painted pixels and the legend to
 * wheel scrolling and stored properties. Values builds the bars, and the fixture supplies a chart
 * on a shown host form. Expected positions are whole pixels worked out from fixed sizes, so the
 * tests assert those sizes before they rely on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/PropertyBag.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/Marrowby/ScheduleAssignment/Chart.h"
#include "testing/HeadlessUi.h"

namespace qor::marrowby::test {
namespace {

using forms::UserInput;

// Every field is derived from the bar's position, so a value in the wrong row or column shows up.
// The second bar has C2, "Code 2", 0.2, priority 12 and colour 0x200040.
std::vector<cBar> Values(std::vector<const char*> percents) {
  std::vector<cBar> values;
  int n = 0;
  for (const char* p : percents) {
    cBar b;
    b.Percent = p;
    b.Code = "C" + std::to_string(++n);
    b.DisplayText = "Code " + std::to_string(n);
    b.Proportion = "0." + std::to_string(n);
    b.Priority = std::to_string(10 + n);
    b.FGcolor = static_cast<gfx::Color>(0x100000 * n + 0x20 * n);
    values.push_back(b);
  }
  return values;
}

class ChartTest : public qor::test::HeadlessUiTest {
 protected:
  ChartTest() {
    form.Move(0, 0, 9500, 3500);
    chart.InitNew();
    form.Show();
  }
  // Drops the high byte so that only the colour is compared. A failed read is reported with its
  // position and returns 0, and the test runs on.
  uint32_t Pixel(int x, int y) {
    uint32_t c = 0;
    EXPECT_TRUE(chart.picHistogram.Image().PixelAt(x, y, c)) << x << "," << y;
    return c & 0xFFFFFF;
  }
  // Must be declared before chart, which is constructed on it.
  forms::Form form{"Host", "Host"};
  Chart chart{form, "fraChartLine"};
};

TEST_F(ChartTest, BarsShareTheWidthAndRiseToTheirPercent) {
  struct Case {
    std::vector<const char*> percents;
    std::vector<int> lefts, rights, tops, textXs;
  };
  // Three bars in 400 pixels get 400 / 3 = 133 each, so the last ends at 398 and one pixel stays
  // free. The text starts at half the bar's width less 10: 50 - 10 = 40, and 66 - 10 = 56. At
  // height 100 Top equals the percent, with 25.5 becoming 26.
  const Case cases[] = {
      {{"10", "20", "30", "40"}, {0, 100, 200, 300}, {99, 199, 299, 399}, {10, 20, 30, 40}, {40, 140, 240, 340}},
      {{"25.5", "50", "100"}, {0, 133, 266}, {132, 265, 398}, {26, 50, 100}, {56, 189, 322}},
  };
  for (const Case& c : cases) {
    const auto bars = Chart::Bars(Values(c.percents), 400, 100);
    // Stops here on a mismatch, because the loop indexes both lists.
    ASSERT_EQ(bars.size(), c.percents.size());
    for (size_t i = 0; i < bars.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(bars[i].Left, c.lefts[i]);
      EXPECT_EQ(bars[i].Right, c.rights[i]);
      EXPECT_EQ(bars[i].Top, c.tops[i]);
      EXPECT_EQ(bars[i].TextX, c.textXs[i]);
      EXPECT_EQ(bars[i].TextY, 58);  // 42 % of the height up from the bottom
      EXPECT_EQ(bars[i].Text, std::string(c.percents[i]) + "%");
    }
  }
}

TEST_F(ChartTest, TheDrawingAndTheLegendFollowTheValues) {
  chart.InitGrid("|Code|Desc|Proportion|%|#(Priority)");
  chart.SetChartBackColor(0xFF8000);
  // The bars start at x 0, 144, 288 and 432, so the samples at 5, 150, 300 and 435 each lie just
  // inside one. The bar of 0 percent must leave its background white.
  const auto values = Values({"50", "100", "0", "25"});
  chart.SetValues(values);
  // 577 by 65 pixels: bars of 144, the first half high, the second full.
  const int w = 577, h = 65;
  ASSERT_EQ(chart.picHistogram.Image().WidthPixels(), w);
  EXPECT_EQ(Pixel(5, h - 1), values[0].FGcolor);
  EXPECT_EQ(Pixel(5, 2), 0xFFFFFFu);
  EXPECT_EQ(Pixel(150, 1), values[1].FGcolor);
  EXPECT_EQ(Pixel(300, 2), 0xFFFFFFu);
  EXPECT_EQ(Pixel(435, h - 2), values[3].FGcolor);
  EXPECT_EQ(chart.Frame1.BackColor(), 0xFF8000u);

  // The column list starts with a separator, so its five separators give six columns, the first
  // without a heading. That one shows the bar's colour and no text.
  ASSERT_EQ(chart.picLegend.Columns(), 6);
  ASSERT_EQ(chart.picLegend.Rows(), 4);
  EXPECT_EQ(chart.picLegend.ColumnHeader(6), "#(Priority)");
  for (int r = 1; r <= 4; ++r) {
    const cBar& v = values[static_cast<size_t>(r - 1)];
    SCOPED_TRACE(r);
    EXPECT_EQ(chart.picLegend.CellBackColor(r, 1), v.FGcolor);
    EXPECT_EQ(chart.picLegend.CellText(r, 1), "");
    const std::vector<std::string> row = {chart.picLegend.CellText(r, 2), chart.picLegend.CellText(r, 3),
                                          chart.picLegend.CellText(r, 4), chart.picLegend.CellText(r, 5),
                                          chart.picLegend.CellText(r, 6)};
    EXPECT_EQ(row, (std::vector<std::string>{v.Code, v.DisplayText, v.Proportion, v.Percent, v.Priority}));
  }
  EXPECT_EQ(chart.picLegend.ColumnWidth(2), 190);

  // An empty array changes nothing; a column list of four drops the last two values.
  chart.SetValues({});
  EXPECT_EQ(chart.picLegend.Rows(), 4);
  EXPECT_EQ(Pixel(150, 1), values[1].FGcolor);
  // A new list also empties the legend, wipes the bars and puts the frame's colour back to the
  // default.
  chart.InitGrid("|Code|Desc|Proportion(%)");
  EXPECT_EQ(chart.picLegend.Rows(), 0);
  EXPECT_EQ(Pixel(150, 1), 0xFFFFFFu & chart.picHistogram.BackColor());
  EXPECT_EQ(chart.Frame1.BackColor(), gfx::vbButtonFace);
  chart.SetValues(values);
  ASSERT_EQ(chart.picLegend.Columns(), 4);
  // Columns are filled by position and not by heading: the fourth still takes Proportion, although
  // its heading now mentions the percent.
  EXPECT_EQ(chart.picLegend.CellText(2, 4), values[1].Proportion);
  // InitGrid without a list keeps the stored one.
  chart.InitGrid();
  EXPECT_EQ(chart.picLegend.Columns(), 4);
  EXPECT_EQ(chart.ColumnList(), "|Code|Desc|Proportion(%)");
}

TEST_F(ChartTest, TheWheelOverTheBarsScrollsTheLegendByRows) {
  chart.InitGrid("|Code|Desc|Proportion|%|#(Priority)");
  // Twenty rows give the legend enough content to scroll.
  std::vector<const char*> many(20, "5");
  chart.SetValues(Values(many));
  // All expected scroll values are multiples of this height.
  ASSERT_EQ(chart.picLegend.DefaultRowHeight(), 17);
  struct Step {
    int delta, scroll;
  };
  // Toward the person (-120) one row down; half a notch nothing; away moves back to the top.
  for (const Step& s : {Step{-120, 17}, Step{-240, 51}, Step{-60, 51}, Step{120, 34}, Step{600, 0}}) {
    SCOPED_TRACE(s.delta);
    UserInput::Wheel(chart.picHistogram, s.delta, 0, 100, 30);
    EXPECT_EQ(chart.picLegend.VertScrollValue(), s.scroll);
  }
}

TEST_F(ChartTest, StoredPropertiesKeepTheirNamesAndDefaults) {
  forms::PropertyBag bag;
  bag.WriteProperty("BackColor", Variant(int32_t{0x00FF00}));
  bag.WriteProperty("Enabled", Variant(true));
  Chart stored{form, "stored"};
  stored.Load(bag);
  EXPECT_EQ(stored.ChartBackColor(), 0x00FF00u);
  const forms::PropertyBag saved = stored.Save();
  EXPECT_EQ(CLng(saved.ReadProperty("BackColor", Variant(int32_t{-1}))), 0x00FF00);
  EXPECT_TRUE(CBool(saved.ReadProperty("Enabled", Variant(false))));
  // The fallback of -1 comes back only if the bag holds no such property.
  EXPECT_EQ(CLng(saved.ReadProperty("ForeColor", Variant(int32_t{-1}))), -1);  // the default is not written
  // The fixture's chart was set up by InitNew and not from a bag, so it shows the default colour.
  EXPECT_EQ(chart.ChartBackColor(), gfx::vbButtonFace);
  // Its height is always the label's and the frame's; it is never narrower than its bars.
  stored.Move(0, 0, 3000, 500);
  EXPECT_EQ(stored.Height(), 195 + 2195);
  EXPECT_EQ(stored.Width(), 8655);
}

}  // namespace
}  // namespace qor::marrowby::test
