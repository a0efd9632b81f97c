#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Gfx/Canvas.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Printer.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Gfx/tests/Pixels.h"
#include "Platform/Runtime/Error.h"
#include "testing/QorTesting.h"

namespace qor::gfx {
namespace {

using test::Rows;
using Pixels = std::vector<std::string>;

// Arcs, pies and chords of an 11-pixel circle, counter-clockwise from 3 o'clock.
TEST(ShapesTest, ArcPieAndChordFollowTheEllipseCounterClockwise) {
  struct Case {
    const char* name;
    void (DeviceContext::*draw)(const Rect&, Point, Point);
    Point start, end;
    Pixels expected;
  };
  const Case cases[] = {
      {"arc, first quarter", &DeviceContext::Arc, {11, 5}, {5, 0},
       {".....###...", "........#..", ".........#.", "..........#", "..........#", "..........#", "..........."}},
      {"pie, first quarter", &DeviceContext::Pie, {11, 5}, {5, 0},
       {".....###...", ".....#bb#..", ".....#bbb#.", ".....#bbbb#", ".....#bbbb#", ".....######", "..........."}},
      {"chord, upper half", &DeviceContext::Chord, {11, 5}, {0, 5},
       {"...#####...", "..#bbbbb#..", ".#bbbbbbb#.", "#bbbbbbbbb#", "#bbbbbbbbb#", "###########", "..........."}},
  };
  for (const auto& c : cases) {
    Surface s(11, 11, vbWhite);
    DeviceContext dc(s);
    dc.SelectPen(Pen::Solid(vbBlack));
    dc.SelectBrush(Brush::Solid(vbBlue));
    (dc.*c.draw)(Rect{0, 0, 11, 11}, c.start, c.end);
    EXPECT_EQ(Rows(s, 11, 7), c.expected) << c.name;
    EXPECT_EQ(Rows(s, 11, 11)[9], "...........") << c.name << ": nothing below the arc";
  }
}

TEST(ShapesTest, RoundRectCornersAreQuarterEllipses) {
  Surface s(16, 10, vbWhite);
  DeviceContext dc(s);
  dc.SelectPen(Pen::Solid(vbBlack));
  dc.SelectBrush(Brush::Solid(vbBlue));
  dc.RoundRect(Rect{0, 0, 16, 10}, 10, 10);
  const Pixels actual = Rows(s);
  // Symmetric, each corner cut by the ellipse, straight sides between.
  for (int y = 0; y < 10; ++y) {
    EXPECT_EQ(actual[y], std::string(actual[y].rbegin(), actual[y].rend())) << y;
    EXPECT_EQ(actual[y], actual[9 - y]) << y;
  }
  EXPECT_EQ(actual[0], "...##########...");
  EXPECT_EQ(actual[4], "#bbbbbbbbbbbbbb#");
  EXPECT_EQ(actual[1], "..#bbbbbbbbbb#..");
  // Corners smaller than the height leave straight sides, filled between them.
  Surface tall(8, 20, vbWhite);
  DeviceContext dt(tall);
  dt.SelectPen(Pen::Solid(vbBlack));
  dt.SelectBrush(Brush::Solid(vbBlue));
  dt.RoundRect(Rect{0, 0, 8, 20}, 4, 4);
  EXPECT_EQ(Rows(tall)[10], "#bbbbbb#");
  // An ellipse as large as the rectangle gives the ellipse itself.
  Surface a(12, 8, vbWhite), b(12, 8, vbWhite);
  DeviceContext da(a), db(b);
  for (DeviceContext* d : {&da, &db}) d->SelectPen(Pen::Solid(vbBlack)), d->SelectBrush(Brush::Solid(vbBlue));
  da.RoundRect(Rect{0, 0, 12, 8}, 12, 8);
  db.Ellipse(Rect{0, 0, 12, 8});
  EXPECT_EQ(test::Count(a, vbBlue) + test::Count(a, vbBlack), test::Count(b, vbBlue) + test::Count(b, vbBlack));
}

TEST(ShapesTest, EdgesInTheSystemColours) {
  const Color face = TranslateColor(vbButtonFace), light = TranslateColor(vb3DLight),
              hi = TranslateColor(vb3DHighlight), shadow = TranslateColor(vbButtonShadow),
              dark = TranslateColor(vb3DDKShadow);
  struct Case {
    const char* name;
    int edge, flags;
    Color outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
  };
  const Case cases[] = {
      {"raised", EDGE_RAISED, BF_RECT, light, dark, hi, shadow},
      {"sunken", EDGE_SUNKEN, BF_RECT, shadow, hi, dark, light},
      {"etched", EDGE_ETCHED, BF_RECT, shadow, hi, hi, shadow},
      {"bump", EDGE_BUMP, BF_RECT, light, dark, dark, light},
      {"flat", EDGE_SUNKEN, BF_RECT | BF_FLAT, shadow, shadow, face, face},
      {"mono", EDGE_SUNKEN, BF_RECT | BF_MONO, TranslateColor(vbWindowFrame), TranslateColor(vbWindowFrame),
       TranslateColor(vbWindowBackground), TranslateColor(vbWindowBackground)},
  };
  for (const auto& c : cases) {
    Surface s(8, 8, vbBlue);
    DeviceContext dc(s);
    Rect r{0, 0, 8, 8};
    dc.DrawEdge(r, c.edge, c.flags | BF_ADJUST | BF_MIDDLE);
    EXPECT_EQ((Rect{2, 2, 6, 6}), r) << c.name << ": adjusted to the inside";
    EXPECT_EQ(s.Pixel(0, 3), c.outerTopLeft) << c.name;
    EXPECT_EQ(s.Pixel(3, 0), c.outerTopLeft) << c.name;
    EXPECT_EQ(s.Pixel(7, 0), c.outerBottomRight) << c.name << ": the far corners go to the bottom right";
    EXPECT_EQ(s.Pixel(0, 7), c.outerBottomRight) << c.name;
    EXPECT_EQ(s.Pixel(7, 3), c.outerBottomRight) << c.name;
    EXPECT_EQ(s.Pixel(1, 3), c.innerTopLeft) << c.name;
    EXPECT_EQ(s.Pixel(3, 6), c.innerBottomRight) << c.name;
    EXPECT_EQ(s.Pixel(3, 3), (c.flags & BF_MONO) ? TranslateColor(vbWindowBackground) : face) << c.name;
  }
  // Only the named sides, and no middle without BF_MIDDLE.
  Surface s(6, 6, vbBlue);
  DeviceContext dc(s);
  Rect r{0, 0, 6, 6};
  dc.DrawEdge(r, BDR_RAISEDINNER, BF_BOTTOM);
  EXPECT_EQ((Rect{0, 0, 6, 6}), r);
  EXPECT_EQ(s.Pixel(2, 5), shadow);
  EXPECT_EQ(test::Count(s, vbBlue), 30);
}

TEST(ShapesTest, FocusRectangleIsDottedAndDrawingItTwiceRestores) {
  Surface s(8, 6, vbWhite);
  DeviceContext dc(s);
  dc.DrawFocusRect(Rect{0, 0, 8, 6});
  EXPECT_EQ(Rows(s), (Pixels{"#.#.#.#.", ".......#", "#.......", ".......#", "#.......", ".#.#.#.#"}));
  dc.DrawFocusRect(Rect{0, 0, 8, 6});
  EXPECT_EQ(test::Count(s, vbWhite), 48);
}

TEST(ShapesTest, GradientFillShadesAcrossOrDown) {
  Surface s(4, 2, vbWhite);
  DeviceContext dc(s);
  dc.GradientFill(Rect{0, 0, 4, 2}, RGB(0, 0, 0), RGB(200, 100, 40), GRADIENT_FILL_RECT_H);
  EXPECT_EQ(s.Pixel(0, 1), RGB(0, 0, 0));
  EXPECT_EQ(s.Pixel(2, 0), RGB(100, 50, 20));
  EXPECT_EQ(s.Pixel(3, 1), RGB(150, 75, 30));
  dc.GradientFill(Rect{0, 0, 4, 2}, vbBlack, vbWhite, GRADIENT_FILL_RECT_V);
  EXPECT_EQ(s.Pixel(3, 0), vbBlack);
  EXPECT_EQ(s.Pixel(0, 1), RGB(127, 127, 127));
  EXPECT_THROW(dc.GradientFill(Rect{0, 0, 4, 2}, vbBlack, vbWhite, 2), Error);
}

// Circle with angles on a pixel canvas: radius lines for negative angles, a pie for both.
class PixelCanvas : public Canvas {
 public:
  PixelCanvas() : Canvas(96), surface(21, 21, vbWhite), dc(surface) { SetScaleMode(vbPixels); }
  Surface surface;
  DeviceContext dc;

 protected:
  DeviceContext& DrawingContext() override { return dc; }
  int DeviceWidth() const override { return surface.Width(); }
  int DeviceHeight() const override { return surface.Height(); }
};

TEST(ShapesTest, CircleWithAnglesDrawsArcsRadiiAndPies) {
  constexpr double kPi = 3.14159265358979323846;
  struct Case {
    const char* name;
    Canvas::ArcAngles angles;
    bool radiusRight, radiusUp, filled;
  };
  const Case cases[] = {
      {"arc", {0, kPi / 2}, false, false, false},
      {"radius at the start", {-2 * kPi, kPi / 2}, true, false, false},
      {"radius at the end", {0, -kPi / 2}, false, true, false},
      {"pie", {-2 * kPi, -kPi / 2}, true, true, true},
  };
  for (const auto& c : cases) {
    PixelCanvas canvas;
    canvas.SetFillStyle(vbFSSolid);
    canvas.SetFillColor(vbBlue);
    canvas.Circle(10, 10, 8, vbBlack, c.angles);
    const Surface& s = canvas.surface;
    EXPECT_EQ(s.Pixel(18, 10), vbBlack) << c.name << ": the arc starts at 3 o'clock";
    EXPECT_EQ(s.Pixel(10, 2), vbBlack) << c.name << ": and ends at 12";
    EXPECT_EQ(s.Pixel(2, 10), vbWhite) << c.name << ": nothing to the left";
    EXPECT_EQ(s.Pixel(14, 10), c.radiusRight ? vbBlack : vbWhite) << c.name;
    EXPECT_EQ(s.Pixel(10, 6), c.radiusUp ? vbBlack : vbWhite) << c.name;
    EXPECT_EQ(s.Pixel(13, 7), c.filled ? vbBlue : vbWhite) << c.name;
  }
  PixelCanvas canvas;
  EXPECT_THROW(canvas.Circle(10, 10, 8, vbBlack, Canvas::ArcAngles{0, 7}), Error);
}

// A cross hatch printed on a page and seen at 96 dpi (rendered by pdftoppm when it is
// installed): every line of the 8-pixel cell falls on one whole pixel, the upright ones
// too.
TEST(ShapesTest, APrintedCrossHatchKeepsItsLinesOnWholePixels) {
  if (!std::filesystem::exists("/usr/bin/pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  qor::test::TempFolder dir;
  const std::string pdf = dir / "hatch.pdf", png = dir / "hatch";
  {
    Printer p(pdf);
    p.SetFillStyle(vbCross);
    p.SetFillColor(vbBlack);
    p.SetDrawStyle(vbInvisible);
    p.Line(1440, 1440, 1440 + 15 * 40, 1440 + 15 * 40, {}, Canvas::LineKind::Box);
    p.EndDoc();
  }
  // One inch in: the box starts at pixel 96 of the page.
  const std::string command = "/usr/bin/pdftoppm -r 96 -png -singlefile -x 96 -y 96 -W 32 -H 32 '" + pdf + "' '" + png + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const Picture seen = Picture::FromFile(png + ".png");
  auto dark = [&](int x, int y) {
    uint32_t c = 0;
    seen.PixelAt(x, y, c);
    return (c & 0xFF) < 0x40;
  };
  // Pixel 96 + i of the page is cell column (96 + i) % 8 = i % 8: lines at i % 8 == 7.
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(dark(i, 3), i % 8 == 7) << "column " << i;
    EXPECT_EQ(dark(3, i), i % 8 == 7) << "row " << i;
  }
}

}  // namespace
}  // namespace qor::gfx
