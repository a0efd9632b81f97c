#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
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


// Outlined and filled rectangles in a thin solid pen, and level and upright thin lines, under
// the copy operation, against the same shapes filled as paths by plain Cairo (no smoothing):
// under a moved origin and a clip of two rectangles, from either corner, one pixel high or
// wide, two pixels (nothing inside), with the null pen and a hollow brush, and reaching past
// the surface.
TEST(ShapesTest, ThinOutlinesFillsAndLinesCoverThePixelsOfCairoPaths) {
  struct Setup { const char* what; Point origin; bool clipped; };
  const Setup setups[] = {{"plain", {0, 0}, false}, {"origin moved", {3, -2}, false}, {"clipped", {2, 1}, true}};
  enum class Kind { Box, NullPen, Hollow, Line };
  struct Shape { Kind kind; Rect r; };  // a line from (Left, Top) to (Right, Bottom)
  const Shape shapes[] = {
      {Kind::Box, {1, 2, 19, 13}},  {Kind::Box, {16, 12, 4, 3}},   {Kind::Box, {2, 8, 20, 9}},
      {Kind::Box, {9, 0, 10, 17}},  {Kind::Box, {5, 5, 7, 7}},     {Kind::Box, {-3, 10, 30, 25}},
      {Kind::NullPen, {3, 3, 15, 11}}, {Kind::Hollow, {4, 1, 21, 16}}, {Kind::Line, {2, 6, 18, 6}},
      {Kind::Line, {18, 9, 2, 9}},  {Kind::Line, {11, 1, 11, 15}}, {Kind::Line, {13, 15, 13, 1}},
  };
  const Color pen = RGB(20, 40, 90), fill = RGB(250, 130, 40);
  for (const Setup& s : setups) {
    for (const Shape& shape : shapes) {
      Surface surface(24, 20, vbWhite);
      DeviceContext dc(surface);
      dc.SetOrigin(s.origin.X, s.origin.Y);
      Region clip = Region::FromRect({0, 0, 12, 9});
      clip.Combine(Region::FromRect({14, 6, 30, 22}), RGN_OR);
      if (s.clipped) dc.SelectClipRegion(&clip);
      dc.SelectPen(shape.kind == Kind::NullPen ? Pen::Null() : Pen::Solid(pen));
      dc.SelectBrush(shape.kind == Kind::Hollow ? Brush::Hollow() : Brush::Solid(fill));
      if (shape.kind == Kind::Line) {
        dc.MoveTo(shape.r.Left, shape.r.Top);
        dc.LineTo(shape.r.Right, shape.r.Bottom);
      } else {
        dc.Rectangle(shape.r);
      }

      cairo_surface_t* plain = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 24, 20);
      cairo_t* cr = cairo_create(plain);
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      if (s.clipped) {
        for (int i = 0; i < clip.RectCount(); ++i) {
          const Rect c = clip.RectAt(i);
          cairo_rectangle(cr, c.Left, c.Top, c.Width(), c.Height());
        }
        cairo_clip(cr);
      }
      cairo_translate(cr, s.origin.X, s.origin.Y);
      auto paint = [&](int l, int t, int r, int b, Color c) {
        if (r <= l || b <= t) return;
        cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
        cairo_rectangle(cr, l, t, r - l, b - t);
        cairo_fill(cr);
      };
      const int l = std::min(shape.r.Left, shape.r.Right), t = std::min(shape.r.Top, shape.r.Bottom);
      const int r = std::max(shape.r.Left, shape.r.Right), b = std::max(shape.r.Top, shape.r.Bottom);
      if (shape.kind == Kind::Line) {
        // The last point left out.
        const bool level = shape.r.Top == shape.r.Bottom;
        const bool forward = level ? shape.r.Right > shape.r.Left : shape.r.Bottom > shape.r.Top;
        if (level) paint(forward ? l : l + 1, t, forward ? r : r + 1, t + 1, pen);
        else paint(l, forward ? t : t + 1, l + 1, forward ? b : b + 1, pen);
      } else if (shape.kind == Kind::NullPen) {
        paint(l, t, r - 1, b - 1, fill);  // one pixel short on the right and bottom
      } else {
        if (shape.kind == Kind::Box) paint(l + 1, t + 1, r - 1, b - 1, fill);
        paint(l, t, r, t + 1, pen);
        paint(l, b - 1, r, b, pen);
        paint(l, t + 1, l + 1, b - 1, pen);
        paint(r - 1, t + 1, r, b - 1, pen);
      }
      cairo_destroy(cr);
      cairo_surface_flush(plain);
      const unsigned char* data = cairo_image_surface_get_data(plain);
      const int stride = cairo_image_surface_get_stride(plain);
      int differ = 0;
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
          const uint32_t v = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
          differ += surface.Pixel(x, y) != RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
        }
      cairo_surface_destroy(plain);
      EXPECT_EQ(differ, 0) << s.what << ", shape " << (&shape - shapes);
    }
  }
}
}  // namespace
}  // namespace qor::gfx
