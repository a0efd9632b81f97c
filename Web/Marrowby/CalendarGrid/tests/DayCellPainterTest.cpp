// The painter's primitives for each path, through a recording surface: a pattern entry, the
// same inherited (hatched), an exception, an exception without times ("-"), time off, the
// frame with marks of plain and time-off break exceptions, slot counts past seven or below
// one, and a caption-only cell.
#include <gtest/gtest.h>

#include "Web/Marrowby/CalendarGrid/DayCellPainter.h"
#include "Web/Marrowby/CalendarGrid/cRowData.h"
#include "Web/Marrowby/CalendarGrid/tests/GridTesting.h"

namespace qor::marrowby::test {
namespace {

// A cell at (100, 200), 1400 wide, bands 450 high, the lower band at 700; the surface's
// text height is 195, so the caption stands at (150, 327.5).
constexpr int32_t L = 100, T = 200, W = 1400, B = 450, T2 = 700;

std::vector<Op> Paint(const std::string& caption, int16_t kind, int16_t frame, int16_t slots, int16_t marks,
                      const cRowData& record) {
  RecordingSurface s;
  DayCellPainter::PaintDayCell(s, L, T, W, B, caption, kind, T2, frame, slots, marks, record);
  return s.ops;
}

Op Solid(double x, double y, double w, double h, gfx::Color c) { return {"solid", x, y, w, h, c, "", 0}; }
Op Outline(double x, double y, double w, double h, gfx::Color c) { return {"outline", x, y, w, h, c, "", 0}; }
Op Hatch(bool on) { return {"hatch", 0, 0, 0, 0, gfx::Color{0}, "", on}; }
Op Width(int px) { return {"width", 0, 0, 0, 0, gfx::Color{0}, "", px}; }
Op Caption(const std::string& t, gfx::Color c = kWhite) { return {"text", 150, 327.5, 0, 0, c, t}; }
Op Slot(int position, gfx::Color c = kYellow) { return Solid(L + position * W / 7.0, T2 + 15, W / 7.0 - 80, B - 30, c); }

TEST(DayCellPainterTest, EveryPathDrawsItsPrimitivesInOrder) {
  cRowData own, inherited, timeOff, marked;
  inherited.IsBUModel = -1;
  inherited.IsBUException = -1;
  timeOff.ModelShiftPTORelated = 1;
  marked.BreakExps = "10:00~15|14:00~30~PTO";
  const Op upperModel = Solid(115, 215, 1370, 435, kBlue), lowerModel = Solid(115, T2, 1370, B, kBlue);
  const Op modelOutline = Outline(L, 215, W, 435, kWhite), frameBox = Outline(L, T, W, B, kAmber);
  struct Case {
    const char* name;
    std::vector<Op> got, want;
  };
  const Case cases[] = {
      {"pattern, three breaks", Paint(" 08:00-17:00 ", 1, 0, 3, 0, own),
       {upperModel, Hatch(false), lowerModel, modelOutline, Caption("08:00-17:00"), Slot(1), Slot(5), Slot(2)}},
      {"inherited pattern is hatched", Paint("08:00-17:00", 1, 0, 0, 0, inherited),
       {upperModel, Hatch(true), lowerModel, modelOutline, Caption("08:00-17:00")}},
      {"frame, marks of two break exceptions", Paint("08:00-17:00", 1, 3, 0, 2, marked),
       {upperModel, Hatch(false), lowerModel, modelOutline, Width(2), frameBox, Caption("08:00-17:00"), Width(1),
        Slot(1, kAmber), Slot(5, kMaroon)}},
      {"exception with times", Paint("12:00-20:00", 2, 0, 1, 0, own),
       {Solid(115, 215, 1370, 420, kGreen), Hatch(false), Outline(L, T, W, B, kWhite),
        Solid(115, T2 + 15, 1370, 420, kGreen), Outline(L, T, W, B, kWhite), Caption("12:00-20:00"), Slot(1)}},
      {"exception without times, framed", Paint("-", 2, 3, 4, 1, inherited),
       {Hatch(true), Outline(115, 215, 1370, 420, kGreen), Width(2), frameBox, Width(1), Slot(1, kAmber)}},
      {"time off", Paint("PTO", 2, 0, 3, 0, timeOff), {Hatch(false), Solid(115, 215, 1370, 420, kMaroon)}},
      {"caption only", Paint("  ", 8, 3, 5, 5, own), {Caption("", gfx::Color{0xFFFFFFFF})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST(DayCellPainterTest, CountsAreLoweredToSevenAndFillTheOrderOfPreference) {
  struct Case {
    int16_t count;
    std::vector<int> positions;
  };
  const cRowData record;
  for (const Case& c : {Case{9, {1, 5, 2, 4, 3, 6, 0}}, Case{4, {1, 5, 2, 4}}, Case{0, {}}, Case{-2, {}}}) {
    SCOPED_TRACE(c.count);
    int16_t slots = c.count, marks = c.count;
    RecordingSurface s;
    DayCellPainter::PaintDayCell(s, L, T, W, B, "x", 1, T2, 3, slots, marks, record);
    std::vector<int> yellow, amber;
    for (const Op& op : s.ops) {
      const int position = static_cast<int>(std::lround((op.x - L) * 7 / W));
      if (op.op == "solid" && op.color == kYellow) yellow.push_back(position);
      if (op.op == "solid" && op.color == kAmber) amber.push_back(position);
    }
    EXPECT_EQ(yellow, c.positions);
    EXPECT_EQ(amber, c.positions);
    EXPECT_EQ(slots, std::min<int16_t>(c.count, 7));
  }
  EXPECT_TRUE(DayCellPainter::IsTimeOffEntry(1, {"a", "b~PTO"}));
  EXPECT_FALSE(DayCellPainter::IsTimeOffEntry(2, {"a", "b~PTO"}));
  EXPECT_FALSE(DayCellPainter::IsTimeOffEntry(0, {"pto"}));
}

}  // namespace
}  // namespace qor::marrowby::test
