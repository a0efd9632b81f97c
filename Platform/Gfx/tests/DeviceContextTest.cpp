#include "Platform/Gfx/DeviceContext.h"

#include <gtest/gtest.h>

#include "testing/QorFixtures.h"

#include <vector>

#include "Platform/Runtime/Error.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/tests/Pixels.h"
#include "Platform/Gfx/Surface.h"

namespace qor::gfx {
namespace {

using test::Count;
using test::Rows;
using Picture_ = std::vector<std::string>;

struct Small : ::testing::Test {
  Surface surface{8, 6};
  DeviceContext dc{surface};
};

TEST_F(Small, LinesLeaveOutTheirLastPoint) {
  struct Case { Point from, to; Picture_ expected; };
  const Case cases[] = {
      {{1, 1}, {6, 1}, {"........", ".#####..", "........", "........", "........", "........"}},
      {{6, 1}, {1, 1}, {"........", "..#####.", "........", "........", "........", "........"}},
      {{2, 0}, {2, 4}, {"..#.....", "..#.....", "..#.....", "..#.....", "........", "........"}},
      {{0, 0}, {4, 4}, {"#.......", ".#......", "..#.....", "...#....", "........", "........"}},
      {{3, 3}, {3, 3}, {"........", "........", "........", "........", "........", "........"}},
  };
  for (const auto& c : cases) {
    surface.Fill(vbWhite);
    dc.MoveTo(c.from.X, c.from.Y);
    dc.LineTo(c.to.X, c.to.Y);
    EXPECT_EQ(Rows(surface), c.expected) << c.from.X << "," << c.from.Y << " -> " << c.to.X << "," << c.to.Y;
    EXPECT_EQ(dc.CurrentPosition(), c.to);
  }
  // A polyline draws each inner vertex once and leaves out only the final point.
  surface.Fill(vbWhite);
  const Point pts[] = {{0, 0}, {3, 0}, {3, 3}};
  dc.Polyline(pts);
  EXPECT_EQ(Rows(surface), (Picture_{"####....", "...#....", "...#....", "........", "........", "........"}));
}

TEST_F(Small, FillsLeaveOutTheRightAndBottomEdges) {
  struct Case { const char* what; void (*draw)(DeviceContext&); Picture_ expected; };
  const Case cases[] = {
      {"FillRect", [](DeviceContext& d) { d.FillRect({1, 1, 4, 3}, Brush::Solid(vbBlack)); },
       {"........", ".###....", ".###....", "........", "........", "........"}},
      {"FrameRect", [](DeviceContext& d) { d.FrameRect({1, 1, 6, 5}, Brush::Solid(vbBlack)); },
       {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
      {"FrameRect two wide and one high: nothing inside",
       [](DeviceContext& d) { d.FrameRect({1, 1, 3, 4}, Brush::Solid(vbBlack)); d.FrameRect({4, 4, 8, 5}, Brush::Solid(vbBlack)); },
       {"........", ".##.....", ".##.....", ".##.....", "....####", "........"}},
      {"Rectangle, black pen, red brush",
       [](DeviceContext& d) { d.SelectBrush(Brush::Solid(vbRed)); d.Rectangle({1, 1, 6, 5}); },
       {"........", ".#####..", ".#rrr#..", ".#rrr#..", ".#####..", "........"}},
      {"Rectangle, null pen: one smaller",
       [](DeviceContext& d) { d.SelectPen(Pen::Null()); d.SelectBrush(Brush::Solid(vbRed)); d.Rectangle({1, 1, 6, 5}); },
       {"........", ".rrrr...", ".rrrr...", ".rrrr...", "........", "........"}},
      {"Polygon, null pen",
       [](DeviceContext& d) {
         const Point sq[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
         d.SelectPen(Pen::Null()); d.SelectBrush(Brush::Solid(vbBlack)); d.Polygon(sq); },
       {"........", ".####...", ".####...", ".####...", "........", "........"}},
      {"Empty rectangles draw nothing",
       [](DeviceContext& d) { d.FillRect({3, 3, 3, 5}, Brush::Solid(vbBlack)); d.FillRect({5, 2, 2, 4}, Brush::Solid(vbBlack)); },
       {"........", "........", "........", "........", "........", "........"}},
  };
  for (const auto& c : cases) {
    surface.Fill(vbWhite);
    dc.Save();
    c.draw(dc);
    dc.Restore();
    EXPECT_EQ(Rows(surface), c.expected) << c.what;
  }
}

TEST(DeviceContextTest, EllipseStaysInsideItsBoundingBox) {
  Surface s(12, 12);
  DeviceContext dc(s);
  dc.SelectBrush(Brush::Solid(vbRed));
  dc.Ellipse({1, 2, 10, 9});
  int left = 99, right = -1, top = 99, bottom = -1;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      if (s.Pixel(x, y) != vbWhite) {
        left = std::min(left, x); right = std::max(right, x);
        top = std::min(top, y); bottom = std::max(bottom, y);
      }
  EXPECT_EQ((Rect{left, top, right + 1, bottom + 1}), (Rect{1, 2, 10, 9}));
  EXPECT_EQ(s.Pixel(5, 5), vbRed);    // inside: brush
  EXPECT_EQ(s.Pixel(5, 2), vbBlack);  // top edge: pen
}

TEST(DeviceContextTest, HatchBrushesRepeatAnEightPixelCellFromTheOrigin) {
  struct Case { int style; int perCell; Point on, off; };
  const Case cases[] = {
      {HS_HORIZONTAL, 8, {3, 7}, {3, 3}}, {HS_VERTICAL, 8, {7, 2}, {2, 2}},
      {HS_FDIAGONAL, 8, {0, 0}, {7, 0}},  {HS_BDIAGONAL, 8, {7, 0}, {0, 0}},
      {HS_CROSS, 15, {7, 1}, {1, 1}},     {HS_DIAGCROSS, 16, {6, 1}, {3, 1}},
  };
  for (const auto& c : cases) {
    Surface s(16, 16, vbRed);
    DeviceContext dc(s);
    dc.SetBkMode(TRANSPARENT);
    dc.FillRect({0, 0, 16, 16}, Brush::Hatch(c.style, vbBlack));
    EXPECT_EQ(Count(s, vbBlack), 4 * c.perCell) << c.style;
    EXPECT_EQ(Count(s, vbRed), 256 - 4 * c.perCell) << "gaps keep the background " << c.style;
    EXPECT_EQ(s.Pixel(c.on.X, c.on.Y), vbBlack) << c.style;
    EXPECT_EQ(s.Pixel(c.on.X + 8, c.on.Y + 8), vbBlack) << c.style;
    EXPECT_EQ(s.Pixel(c.off.X, c.off.Y), vbRed) << c.style;
    // Opaque background mode fills the gaps with the background colour.
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(vbWhite);
    dc.FillRect({0, 0, 16, 16}, Brush::Hatch(c.style, vbBlack));
    EXPECT_EQ(Count(s, vbWhite), 256 - 4 * c.perCell) << c.style;
    // The next hatch in another colour is that colour.
    dc.FillRect({0, 0, 16, 16}, Brush::Hatch(c.style, vbBlue));
    EXPECT_EQ(Count(s, vbBlue), 4 * c.perCell) << c.style;
  }
  // The cell is fixed to the device, not to the shape: a fill starting at x = 3 continues it.
  Surface s(16, 8);
  DeviceContext dc(s);
  dc.SetBkMode(TRANSPARENT);
  dc.FillRect({3, 0, 16, 8}, Brush::Hatch(HS_BDIAGONAL, vbBlack));
  EXPECT_EQ(s.Pixel(7, 0), vbBlack);
  EXPECT_EQ(s.Pixel(3, 4), vbBlack);
  EXPECT_EQ(s.Pixel(0, 7), vbWhite);  // left of the fill
  EXPECT_THROW(Brush::Hatch(6, vbBlack), Error);
}

// On the screen FillRect and FrameRect set a solid or hatched brush's pixels themselves; the
// shapes' general path (Rectangle with the null pen, FillRegion) draws the same rectangles
// through Cairo. Both must agree under an origin, a clip of several rectangles and either
// background mode, the hatch cell staying fixed to the device.
TEST(DeviceContextTest, DirectFillsAndFramesMatchTheShapesPath) {
  struct Setup { const char* what; Point origin; bool clipped; int bkMode; };
  const Setup setups[] = {
      {"plain", {0, 0}, false, TRANSPARENT},
      {"origin moved by less than a cell", {3, 5}, false, TRANSPARENT},
      {"clip of two rectangles, opaque gaps", {3, 5}, true, OPAQUE},
      {"clip of two rectangles, transparent gaps", {0, 0}, true, TRANSPARENT},
  };
  std::vector<Brush> brushes = {Brush::Solid(vbRed)};
  for (int style = HS_HORIZONTAL; style <= HS_DIAGCROSS; ++style) brushes.push_back(Brush::Hatch(style, vbBlue));
  const Rect r{1, 2, 19, 13};
  for (const Setup& s : setups) {
    for (size_t b = 0; b < brushes.size(); ++b) {
      auto prepare = [&](DeviceContext& dc) {
        dc.SetOrigin(s.origin.X, s.origin.Y);
        dc.SetBkMode(s.bkMode);
        dc.SetBkColor(vbGreen);
        if (!s.clipped) return;
        Region clip = Region::FromRect({0, 0, 12, 9});
        clip.Combine(Region::FromRect({14, 6, 30, 22}), RGN_OR);
        dc.SelectClipRegion(&clip);
      };
      Surface direct(24, 20, vbWhite), shaped(24, 20, vbWhite);
      DeviceContext d(direct), e(shaped);
      prepare(d);
      prepare(e);
      d.FillRect(r, brushes[b]);
      e.SelectPen(Pen::Null());
      e.SelectBrush(brushes[b]);
      e.Rectangle({r.Left, r.Top, r.Right + 1, r.Bottom + 1});
      EXPECT_EQ(test::All(direct), test::All(shaped)) << "FillRect, " << s.what << ", brush " << b;
      direct.Fill(vbWhite);
      shaped.Fill(vbWhite);
      d.FrameRect(r, brushes[b]);
      e.FrameRegion(Region::FromRect(r), brushes[b], 1, 1);
      EXPECT_EQ(test::All(direct), test::All(shaped)) << "FrameRect, " << s.what << ", brush " << b;
    }
  }
}

// A drawing with several colours and some text, to see exactly what XOR leaves behind.
void Scene(Surface& s) {
  DeviceContext dc(s);
  dc.FillRect({0, 0, 20, 20}, Brush::Solid(RGB(10, 200, 30)));
  dc.FillRect({20, 0, 40, 20}, Brush::Solid(RGB(250, 5, 128)));
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(2, 4, "Xor");
}

TEST(DeviceContextTest, XorTwiceRestoresTheSurface) {
  struct Case { const char* what; void (*draw)(DeviceContext&); };
  const Case cases[] = {
      {"rubber band: R2_NOT, hollow brush, dotted pen",
       [](DeviceContext& d) {
         d.SetROP2(R2_NOT); d.SelectBrush(Brush::Hollow()); d.SelectPen(Pen::Styled(PS_DOT, vbBlack));
         d.Rectangle({3, 2, 33, 17}); }},
      {"R2_XORPEN line, 3 pixels wide",
       [](DeviceContext& d) {
         d.SetROP2(R2_XORPEN); d.SelectPen(Pen::Solid(RGB(90, 17, 200), 3)); d.MoveTo(1, 18); d.LineTo(38, 2); }},
      {"R2_XORPEN filled ellipse",
       [](DeviceContext& d) {
         d.SetROP2(R2_XORPEN); d.SelectPen(Pen::Solid(vbWhite)); d.SelectBrush(Brush::Hatch(HS_CROSS, vbBlue));
         d.Ellipse({5, 1, 35, 19}); }},
      {"PATINVERT drag feedback",
       [](DeviceContext& d) { d.SelectBrush(Brush::Solid(RGB(128, 64, 32))); d.PatBlt(30, 15, -25, -10, PATINVERT); }},
      {"SRCINVERT block",
       [](DeviceContext& d) {
         Surface src(10, 10);
         DeviceContext s(src);
         s.FillRect({0, 0, 5, 10}, Brush::Solid(RGB(1, 2, 3)));
         d.BitBlt(12, 4, 10, 10, src, 0, 0, SRCINVERT); }},
  };
  for (const auto& c : cases) {
    Surface s(40, 20);
    Scene(s);
    const auto before = test::All(s);
    DeviceContext dc(s);
    c.draw(dc);
    EXPECT_NE(test::All(s), before) << c.what << ": the first pass shows";
    c.draw(dc);
    EXPECT_EQ(test::All(s), before) << c.what << ": the second pass removes it";
  }
}

TEST(DeviceContextTest, RasterOperationsCombineBitByBit) {
  struct Case { int rop; Color pen, dest, result; };
  const Case cases[] = {
      {R2_XORPEN, vbGreen, vbWhite, vbMagenta}, {R2_NOT, vbGreen, vbBlue, vbYellow},
      {R2_MASKPEN, vbYellow, vbCyan, vbGreen},  {R2_MERGEPEN, vbRed, vbBlue, vbMagenta},
      {R2_NOTCOPYPEN, vbRed, vbWhite, vbCyan},  {R2_BLACK, vbWhite, vbWhite, vbBlack},
      {R2_NOP, vbBlack, vbRed, vbRed},          {R2_COPYPEN, vbBlue, vbRed, vbBlue},
  };
  for (const auto& c : cases) {
    Surface s(4, 1, c.dest);
    DeviceContext dc(s);
    dc.SetROP2(c.rop);
    dc.SelectPen(Pen::Solid(c.pen));
    dc.MoveTo(0, 0);
    dc.LineTo(4, 0);
    EXPECT_EQ(s.Pixel(2, 0), c.result) << "rop " << c.rop;
  }
  Surface s(2, 2);
  DeviceContext dc(s);
  EXPECT_THROW(dc.SetROP2(17), Error);
}

TEST(DeviceContextTest, StyledPensRunAlongTheLine) {
  struct Case { int style; std::string row; };
  const Case cases[] = {
      {PS_DOT, "###...###...###...###...##.."},
      {PS_DASH, "##################......##.."},
      {PS_DASHDOT, "#########......###......##.."},
      {PS_SOLID, "##########################.."},
  };
  for (const auto& c : cases) {
    Surface s(28, 1);
    DeviceContext dc(s);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectPen(Pen::Styled(c.style, vbBlack));
    dc.MoveTo(0, 0);
    dc.LineTo(26, 0);
    EXPECT_EQ(Rows(s)[0], c.row) << c.style;
  }
  // Opaque mode paints the gaps in the background colour; wider pens draw solid.
  Surface s(12, 5);
  DeviceContext dc(s);
  dc.SetBkColor(vbRed);
  dc.SelectPen(Pen::Styled(PS_DOT, vbBlack));
  dc.MoveTo(0, 0);
  dc.LineTo(9, 0);
  EXPECT_EQ(Rows(s)[0], "###rrr###...");
  dc.SelectPen(Pen::Styled(PS_DOT, vbBlack, 3));
  dc.MoveTo(2, 3);
  dc.LineTo(9, 3);
  for (int y : {2, 3, 4}) EXPECT_EQ(s.Pixel(6, y), vbBlack) << y;
  EXPECT_EQ(s.Pixel(6, 1), vbWhite);
}

TEST(DeviceContextTest, ClipOriginAndSavedStates) {
  Surface s(8, 6);
  DeviceContext dc(s);
  dc.FillRect({-5, -5, 2, 2}, Brush::Solid(vbBlack));  // negative coordinates are clipped
  EXPECT_EQ(Count(s, vbBlack), 4);
  const int depth = dc.Save();
  dc.SetOrigin(4, 2);
  dc.IntersectClipRect({0, 0, 2, 2});                   // device 4..5, 2..3
  EXPECT_EQ(dc.ClipBox(), (Rect{0, 0, 2, 2}));
  dc.FillRect({-10, -10, 10, 10}, Brush::Solid(vbRed));
  EXPECT_EQ(Count(s, vbRed), 4);
  EXPECT_EQ(s.Pixel(4, 2), vbRed);
  EXPECT_EQ(dc.GetPixel(0, 0), vbRed);
  dc.Restore(depth);
  EXPECT_EQ(dc.Origin(), (Point{0, 0}));
  EXPECT_EQ(dc.ClipBox(), (Rect{0, 0, 8, 6}));
  const Region band = Region::FromRect({0, 5, 8, 6});
  dc.SelectClipRegion(&band);
  dc.FillRect({0, 0, 8, 6}, Brush::Solid(vbBlue));
  EXPECT_EQ(Count(s, vbBlue), 8);
  EXPECT_THROW(dc.Restore(3), Error);
  EXPECT_EQ(dc.GetPixel(-1, 0), CLR_INVALID);
  // A rectangle taken out of the clip, in logical units under a moved origin; an empty one
  // takes nothing; restoring brings the whole clip back.
  s.Fill(vbWhite);
  dc.SelectClipRegion(nullptr);
  dc.Save();
  dc.SetOrigin(1, 1);
  dc.ExcludeClipRect({1, 1, 3, 4});  // device columns 2..3, rows 2..4
  dc.ExcludeClipRect({5, 5, 5, 9});
  dc.FillRect({-1, -1, 7, 5}, Brush::Solid(vbBlack));
  EXPECT_EQ(Count(s, vbBlack), 48 - 6);
  EXPECT_EQ(s.Pixel(2, 2), vbWhite);
  EXPECT_EQ(s.Pixel(3, 4), vbWhite);
  EXPECT_EQ(s.Pixel(4, 4), vbBlack);
  dc.Restore();
  dc.FillRect({0, 0, 8, 6}, Brush::Solid(vbRed));
  EXPECT_EQ(Count(s, vbRed), 48);
}

// A solid fill under a clip of several rectangles and a moved origin covers only the clip.
TEST(DeviceContextTest, SolidFillKeepsToAClipOfSeveralRectangles) {
  Region clip = Region::FromRect({0, 0, 4, 4});
  clip.Combine(Region::FromRect({2, 2, 6, 6}), RGN_XOR);  // two squares without their overlap
  Surface s(8, 8);
  DeviceContext dc(s);
  dc.SelectClipRegion(&clip);
  dc.SetOrigin(1, 1);
  dc.FillRect({-1, -1, 4, 20}, Brush::Solid(vbRed));  // device columns 0 to 4, all rows
  EXPECT_EQ(Count(s, vbRed), 20);
  EXPECT_EQ(s.Pixel(3, 3), vbWhite);  // the overlap
  EXPECT_EQ(s.Pixel(4, 5), vbRed);
  EXPECT_EQ(s.Pixel(5, 5), vbWhite);  // past the fill
}

TEST(DeviceContextTest, RegionsCombineOffsetFillAndFrame) {
  const Region a = Region::FromRect({0, 0, 4, 4});
  const Region b = Region::FromRect({2, 2, 6, 6});
  struct Case { int mode; int pixels; Rect box; };
  const Case cases[] = {{RGN_AND, 4, {2, 2, 4, 4}}, {RGN_OR, 28, {0, 0, 6, 6}}, {RGN_XOR, 24, {0, 0, 6, 6}},
                        {RGN_DIFF, 12, {0, 0, 4, 4}}, {RGN_COPY, 16, {2, 2, 6, 6}}};
  for (const auto& c : cases) {
    Region r = a;
    r.Combine(b, c.mode);
    Surface s(8, 8);
    DeviceContext dc(s);
    dc.FillRegion(r, Brush::Solid(vbBlack));
    EXPECT_EQ(Count(s, vbBlack), c.pixels) << c.mode;
    EXPECT_EQ(r.Box(), c.box) << c.mode;
  }
  Region r = a;
  EXPECT_THROW(r.Combine(b, 9), Error);

  // A triangle under both fill modes, moved so its box is centred on (10, 10).
  const Point tri[] = {{0, 0}, {8, 0}, {0, 8}};
  Region t = Region::FromPolygon(tri, WINDING);
  EXPECT_EQ(t, Region::FromPolygon(tri, ALTERNATE));
  // Pixels whose centres lie inside: the hypotenuse row y = 7 has none.
  EXPECT_EQ(t.Box(), (Rect{0, 0, 7, 7}));
  EXPECT_TRUE(t.Contains(0, 6));
  EXPECT_FALSE(t.Contains(6, 6));
  const Rect box = t.Box();
  t.Offset((box.Left - box.Right) / 2 + 10, (box.Top - box.Bottom) / 2 + 10);
  EXPECT_EQ(t.Box(), (Rect{7, 7, 14, 14}));
  // A self-overlapping star: winding fills the middle, alternate leaves it out.
  const Point star[] = {{5, 0}, {8, 10}, {0, 3}, {10, 3}, {2, 10}};
  EXPECT_TRUE(Region::FromPolygon(star, WINDING).Contains(5, 5));
  EXPECT_FALSE(Region::FromPolygon(star, ALTERNATE).Contains(5, 5));

  // Framing a rectangular region one pixel wide is FrameRect; two wide takes two rings.
  Surface framed(8, 8), expected(8, 8);
  DeviceContext f(framed), e(expected);
  f.FrameRegion(Region::FromRect({1, 1, 7, 7}), Brush::Solid(vbBlack), 1, 1);
  e.FrameRect({1, 1, 7, 7}, Brush::Solid(vbBlack));
  EXPECT_EQ(Rows(framed), Rows(expected));
  Surface ring(8, 8);
  DeviceContext g(ring);
  g.FrameRegion(Region::FromRect({0, 0, 8, 8}), Brush::Solid(vbBlack), 2, 2);
  EXPECT_EQ(Count(ring, vbBlack), 64 - 16);
  EXPECT_EQ(ring.Pixel(1, 1), vbBlack);
  EXPECT_EQ(ring.Pixel(2, 2), vbWhite);
}

TEST(DeviceContextTest, BlocksCopyStretchAndDrawPictures) {
  Surface src(2, 2);
  src.SetPixel(0, 0, vbRed);
  src.SetPixel(1, 1, vbBlue);
  Surface dst(6, 5);
  DeviceContext dc(dst);
  dc.BitBlt(1, 1, 2, 2, src, 0, 0);
  dc.StretchBlt(2, 1, 4, 4, src, 0, 0, 2, 2);
  EXPECT_EQ(Rows(dst), (Picture_{"......", ".rrr..", "..rr..", "....bb", "....bb"}));
  // From another context, with its origin.
  Surface other(4, 4, vbGreen);
  DeviceContext o(other);
  o.SetOrigin(-1, -1);  // logical (1, 1) is device (0, 0)
  dc.BitBlt(0, 0, 1, 1, o, 1, 1);
  EXPECT_EQ(dst.Pixel(0, 0), vbGreen);

  // A picture keeps what lies under its transparent pixels; width 0 draws nothing.
  const Picture pic = Picture::FromFile(QOR_FIXTURES "/picture.png");
  Surface canvas(30, 25, vbGreen);
  DeviceContext c(canvas);
  c.DrawPicture(pic, 2, 2, 0, pic.HeightPixels());
  EXPECT_EQ(Count(canvas, vbGreen), 30 * 25);
  c.DrawPicture(pic, 2, 2, pic.WidthPixels(), pic.HeightPixels());
  EXPECT_EQ(canvas.Pixel(2, 2), vbRed);
  EXPECT_EQ(canvas.Pixel(25, 2), vbBlue);
  EXPECT_EQ(canvas.Pixel(2 + 20, 2 + 18), vbGreen);  // transparent corner
  // A pattern brush tiles the picture from the device origin.
  Surface tiled(48, 4);
  DeviceContext t(tiled);
  t.FillRect({0, 0, 48, 4}, Brush::Pattern(pic));
  EXPECT_EQ(tiled.Pixel(0, 0), vbRed);
  EXPECT_EQ(tiled.Pixel(12, 0), vbBlue);
  EXPECT_EQ(tiled.Pixel(24, 0), vbRed);
}

TEST(DeviceContextTest, TextAlignmentAndExtents) {
  Surface s(200, 40);
  DeviceContext dc(s);
  dc.SelectFont(Font("Arial", 10));
  const Size ext = dc.GetTextExtent("Hello World");
  EXPECT_NEAR(ext.Width, 69, 2);
  EXPECT_EQ(ext.Height, dc.GetTextMetrics().Height);
  // Right-aligned text ends at x; nothing is drawn right of it.
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_RIGHT | TA_TOP);
  dc.TextOut(100, 5, "Hello World");
  int right = -1, left = 999;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      if (s.Pixel(x, y) != vbWhite) { right = std::max(right, x); left = std::min(left, x); }
  EXPECT_LT(right, 100);
  EXPECT_GE(right, 97);
  EXPECT_NEAR(left, 100 - ext.Width, 2);
  // The opaque mode fills the text's cell in the background colour.
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(vbRed);
  dc.TextOut(10, 20, "Hi");
  EXPECT_EQ(s.Pixel(10, 20), vbRed);
  EXPECT_EQ(s.Pixel(10, 20 + ext.Height - 1), vbRed);
  EXPECT_EQ(s.Pixel(10, 20 + ext.Height), vbWhite);
}

TEST(DeviceContextTest, DrawTextFormats) {
  Surface s(120, 60);
  DeviceContext dc(s);
  dc.SelectFont(Font("Arial", 10));
  const int line = dc.GetTextMetrics().Height;
  const int wide = dc.GetTextExtent("Hello World").Width;
  struct Case { const char* text; int format; int width; int expectWidth; int expectHeight; };
  const Case cases[] = {
      {"Hello World", DT_SINGLELINE | DT_CALCRECT, 0, wide, line},
      {"&Hello World", DT_SINGLELINE | DT_CALCRECT, 0, wide, line},      // the prefix is not shown
      {"&&", DT_SINGLELINE | DT_CALCRECT, 0, dc.GetTextExtent("&").Width, line},
      {"&Hello World", DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX, 0, dc.GetTextExtent("&Hello World").Width, line},
      {"Hello\r\nWorld", DT_CALCRECT, 0, dc.GetTextExtent("World").Width, 2 * line},  // widest line
      {"Hello World again", DT_WORDBREAK | DT_CALCRECT, 50, -1, 3 * line},
  };
  for (const auto& c : cases) {
    Rect r{0, 0, c.width, 0};
    const int h = dc.DrawText(c.text, r, c.format);
    EXPECT_EQ(h, c.expectHeight) << c.text;
    EXPECT_EQ(r.Height(), c.expectHeight) << c.text;
    if (c.expectWidth >= 0) EXPECT_EQ(r.Width(), c.expectWidth) << c.text;
    else EXPECT_LE(r.Width(), c.width) << c.text;
  }
  // Word ellipsis keeps a long text inside its box even without clipping; centred
  // single-line text sits in the middle of the box.
  dc.SetBkMode(TRANSPARENT);
  Rect cell{10, 5, 60, 25};
  dc.DrawText("A rather long cell text", cell, DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_NOCLIP | DT_VCENTER);
  int right = -1, top = 99, bottom = -1;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x)
      if (s.Pixel(x, y) != vbWhite) {
        right = std::max(right, x); top = std::min(top, y); bottom = std::max(bottom, y);
      }
  EXPECT_LT(right, 60);
  EXPECT_GT(right, 45);
  EXPECT_NEAR((top + bottom) / 2.0, 15, 3);
  // Without DT_NOCLIP, text is cut at the box.
  Rect tight{10, 35, 30, 55};
  dc.DrawText("Clipped text here", tight, DT_SINGLELINE);
  for (int y = 35; y < 55; ++y)
    for (int x = 30; x < 120; ++x) ASSERT_EQ(s.Pixel(x, y), vbWhite) << x << "," << y;
}

// The shared measuring context gives every text the extent a window's own context gives it,
// whatever font a caller selected there before restoring it.
TEST(DeviceContextTest, TheMeasuringContextMeasuresAsAWindowsContext) {
  Surface window(300, 40);
  DeviceContext own(window);
  for (const Font& font : {Font("Arial", 8.25), Font("Arial", 12), Font("Courier New", 10)}) {
    for (const char* text : {"", "W", "Charlie Bravo", "Ärger über 12:30"}) {
      SCOPED_TRACE(font.Name() + ": " + text);
      own.SelectFont(font);
      DeviceContext& measuring = DeviceContext::Measuring();
      DcGuard keep(measuring);
      measuring.SelectFont(font);
      EXPECT_EQ(measuring.GetTextExtent(text).Width, own.GetTextExtent(text).Width);
      EXPECT_EQ(measuring.GetTextExtent(text).Width, font.TextWidth(text));
    }
  }
}

}  // namespace
}  // namespace qor::gfx
