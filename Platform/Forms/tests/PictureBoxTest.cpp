#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Gfx/Surface.h"

namespace qor::forms::test {
namespace {

class frmPicture : public Form {
 public:
  frmPicture() : Form("frmPicture") {
    SetClientSize(6000, 4000);
    // 100 x 50 pixels inside the two-pixel border.
    picRpt.Move(0, 0, (100 + 4) * 15, (50 + 4) * 15);
    picRpt.SetAutoRedraw(true);
  }
  PictureBox picRpt{*this, "picRpt"};
};

class PictureBoxTest : public ControlsTest {
 protected:
  gfx::Color At(int x, int y) { return static_cast<gfx::Color>(f.picRpt.hDC().GetPixel(x, y)); }
  frmPicture f;
};

TEST_F(PictureBoxTest, AUserScaleMapsOntoTheInnerArea) {
  auto& p = f.picRpt;
  EXPECT_EQ(p.ScaleWidth(), 1500);  // twips by default
  EXPECT_EQ(p.ScaleHeight(), 750);
  p.SetScaleWidth(300);
  p.SetScaleLeft(-40);
  EXPECT_EQ(p.ScaleMode(), 0);
  EXPECT_EQ(p.ScaleHeight(), 750);  // the other axis keeps its twips
  struct Case {
    double x;
    int px;
  };
  for (const Case& c : {Case{-40, 0}, Case{0, 13}, Case{110, 50}, Case{260, 100}}) EXPECT_EQ(p.ToPixelX(c.x), c.px) << c.x;
  EXPECT_DOUBLE_EQ(p.ScaleX(15, gfx::vbTwips, gfx::vbPixels), 1);
  EXPECT_DOUBLE_EQ(p.ScaleX(3, gfx::vbPixels, gfx::vbUser), 9);
  p.Scale(0, 0, 10, 5);
  EXPECT_EQ(p.ToPixelY(2.5), 25);
  p.SetScaleMode(gfx::vbPixels);
  EXPECT_EQ(p.ScaleWidth(), 100);
  EXPECT_EQ(p.ScaleLeft(), 0);
  EXPECT_EQ(ErrorOf([&] { p.SetScaleWidth(0); }), 380);
  EXPECT_EQ(ErrorOf([&] { p.SetScaleMode(9); }), 380);
}

TEST_F(PictureBoxTest, LineBoxesIncludeBothCornersAndPlainLinesLeaveOutTheLastPoint) {
  auto& p = f.picRpt;
  p.SetScaleMode(gfx::vbPixels);
  p.SetBackColor(gfx::vbWhite);
  p.Line(10, 10, 19, 14, gfx::vbRed, PictureBox::LineBox::BF);
  EXPECT_EQ(At(10, 10), gfx::vbRed);
  EXPECT_EQ(At(19, 14), gfx::vbRed);
  EXPECT_EQ(At(20, 14), gfx::vbWhite);
  EXPECT_EQ(p.CurrentX(), 19);
  // Step: a box from the current position, then a width and height from its corner.
  p.SetCurrentX(30);
  p.SetCurrentY(0);
  p.Line(0, 0, 4, 4, gfx::vbBlue, PictureBox::LineBox::BF, true, true);
  EXPECT_EQ(At(34, 4), gfx::vbBlue);
  p.Line(40, 20, 50, 20, gfx::vbBlack);
  EXPECT_EQ(At(49, 20), gfx::vbBlack);
  EXPECT_EQ(At(50, 20), gfx::vbWhite);
  // B draws the outline and fills as FillStyle says (transparent by default).
  p.Line(60, 30, 70, 40, gfx::vbBlack, PictureBox::LineBox::B);
  EXPECT_EQ(At(70, 40), gfx::vbBlack);
  EXPECT_EQ(At(65, 35), gfx::vbWhite);
  p.SetFillStyle(gfx::vbFSSolid);
  p.SetFillColor(gfx::vbGreen);
  p.Circle(80, 25, 5, gfx::vbBlack);
  EXPECT_EQ(At(80, 25), gfx::vbGreen);
  EXPECT_EQ(At(80, 20), gfx::vbBlack);
}

TEST_F(PictureBoxTest, XorDrawModeTwiceRestoresTheImage) {
  auto& p = f.picRpt;
  p.SetScaleMode(gfx::vbPixels);
  p.Line(0, 0, 99, 49, gfx::RGB(10, 200, 30), PictureBox::LineBox::BF);
  p.SetDrawMode(vbXorPen);
  p.Line(5, 5, 40, 30, gfx::vbWhite, PictureBox::LineBox::BF);
  EXPECT_EQ(At(20, 20), gfx::RGB(245, 55, 225));
  p.Line(5, 5, 40, 30, gfx::vbWhite, PictureBox::LineBox::BF);
  EXPECT_EQ(At(20, 20), gfx::RGB(10, 200, 30));
  EXPECT_EQ(ErrorOf([&] { p.SetDrawMode(17); }), 380);
}

// A filled box replacing what is there takes a shorter road than one combined with it; on
// white, the mask pen leaves a box's own colour, so both roads must give the same pixels and
// leave the same current position, for boxes on fractions of a pixel, drawn from their far
// corner, reaching past the picture, of one pixel and in a system colour.
TEST_F(PictureBoxTest, AFilledBoxCoversTheSamePixelsCopiedOrMaskedOnWhite) {
  struct Box {
    double x, y, w, h;
    gfx::Color color;
  };
  const Box boxes[] = {
      {115, 215, 1370, 435, gfx::RGB(0, 0, 255)},
      {100 + 5 * 1400 / 7.0, 215, 1400 / 7.0 - 80, 420, gfx::RGB(255, 255, 0)},
      {100 + 3 * 1400 / 7.0, 222.5, 1400 / 7.0 - 80, 412.5, gfx::RGB(128, 0, 0)},
      {900, 600, -300, -150, gfx::RGB(0, 128, 0)},
      {1400, 600, 400, 400, gfx::RGB(255, 200, 0)},
      {30, 30, 0, 0, gfx::RGB(10, 20, 30)},
      {300, 60, 200, 100, gfx::vbButtonFace},
  };
  auto& p = f.picRpt;
  p.SetBackColor(gfx::vbWhite);
  for (const Box& b : boxes) {
    SCOPED_TRACE(std::to_string(b.x) + ", " + std::to_string(b.y));
    std::vector<gfx::Color> pixels[2];
    double ends[2][2];
    for (const int mode : {vbCopyPen, vbMaskPen}) {
      const int i = mode == vbCopyPen ? 0 : 1;
      p.SetDrawMode(mode);
      p.Cls();
      p.Line(b.x, b.y, b.w, b.h, b.color, PictureBox::LineBox::BF, false, true);
      ends[i][0] = p.CurrentX(), ends[i][1] = p.CurrentY();
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) pixels[i].push_back(At(x, y));
    }
    EXPECT_EQ(pixels[0], pixels[1]);
    EXPECT_EQ(ends[0][0], ends[1][0]);
    EXPECT_EQ(ends[0][1], ends[1][1]);
    EXPECT_NE(std::count(pixels[0].begin(), pixels[0].end(), gfx::vbWhite), 5000);
  }
}

TEST_F(PictureBoxTest, PrintMovesTheCurrentPositionAndClsResetsIt) {
  auto& p = f.picRpt;
  p.SetCurrentY(200);
  const double h = p.TextHeight("Date");
  p.Print("Date: ", false);
  EXPECT_DOUBLE_EQ(p.CurrentX(), p.TextWidth("Date: "));
  EXPECT_EQ(p.CurrentY(), 200);
  p.Print("2024-01-02");
  EXPECT_EQ(p.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(p.CurrentY(), 200 + h);
  EXPECT_DOUBLE_EQ(p.TextHeight("a\r\nb"), 2 * h);
  p.Cls();
  EXPECT_EQ(p.CurrentX(), 0);
  EXPECT_EQ(p.CurrentY(), 0);
}

TEST_F(PictureBoxTest, WithoutAutoRedrawPaintRedrawsOnAClearedImage) {
  auto& p = f.picRpt;
  p.SetAutoRedraw(false);
  p.SetScaleMode(gfx::vbPixels);
  int paints = 0;
  p.Paint.Connect([&] {
    ++paints;
    EXPECT_EQ(At(5, 5), gfx::TranslateColor(p.BackColor()));  // what was drawn before is gone
    p.PSet(5, 5, gfx::vbRed);
  });
  p.PSet(5, 5, gfx::vbBlue);
  p.Repaint();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(At(5, 5), gfx::vbRed);
  p.Move(0, 0, 1200, 900);  // a resize paints again
  EXPECT_EQ(paints, 2);
  // With AutoRedraw the image persists and Paint is not raised.
  p.SetAutoRedraw(true);
  p.PSet(6, 6, gfx::vbBlue);
  p.Repaint();
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(At(6, 6), gfx::vbBlue);
}

// What a plain Cairo and Pango program draws for boxes and labels, with the screen's text
// settings (96 dpi, grey antialiasing, glyphs hinted and on whole pixels, the first baseline
// on a whole pixel): the pixels the drawing methods must give.
class PlainBoard {
 public:
  PlainBoard(int w, int h)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    layout_ = pango_cairo_create_layout(cr_);
    PangoContext* context = pango_layout_get_context(layout_);
    pango_cairo_context_set_resolution(context, 96.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, TRUE);
    pango_layout_context_changed(layout_);
    PangoFontDescription* d = pango_font_description_from_string("Liberation Sans 8.25");
    pango_layout_set_font_description(layout_, d);
    pango_font_description_free(d);
  }
  ~PlainBoard() {
    g_object_unref(layout_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  PlainBoard(const PlainBoard&) = delete;
  PlainBoard& operator=(const PlainBoard&) = delete;

  void Fill(int l, int t, int r, int b, gfx::Color c) {
    if (r <= l || b <= t) return;
    Colour(c);
    cairo_rectangle(cr_, l, t, r - l, b - t);
    cairo_fill(cr_);
  }
  void Label(int x, int y, const std::string& text, gfx::Color c) {
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    const double base = pango_layout_get_baseline(layout_) / double(PANGO_SCALE);
    Colour(c);
    cairo_move_to(cr_, x, std::round(y + base) - base);
    pango_cairo_show_layout(cr_, layout_);
  }
  gfx::Color Pixel(int x, int y) {
    cairo_surface_flush(surface_);
    const auto* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    return gfx::RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }

 private:
  void Colour(gfx::Color c) {
    cairo_set_source_rgb(cr_, gfx::RedOf(c) / 255.0, gfx::GreenOf(c) / 255.0, gfx::BlueOf(c) / 255.0);
  }
  cairo_surface_t* surface_;
  cairo_t* cr_;
  PangoLayout* layout_ = nullptr;
};

// Line B outlines a box with both corners drawn and fills its inside as FillStyle says;
// Print draws a label at the current position. Boxes given from either corner, of one
// pixel's height or width, two pixels (no inside), reaching past the picture, filled or
// transparent, overlapping each other and the labels, must cover exactly the pixels a
// plain program covers.
TEST_F(PictureBoxTest, BoxesAndLabelsDrawThePixelsOfAPlainProgram) {
  auto& p = f.picRpt;
  p.SetScaleMode(gfx::vbPixels);
  p.SetBackColor(gfx::vbWhite);
  p.SetFont(gfx::Font("Arial", 8.25));
  PlainBoard plain(p.InnerPixelWidth(), p.InnerPixelHeight());
  struct Box {
    int x1, y1, x2, y2;
    gfx::Color outline;
    int fillStyle;
    gfx::Color fill;
  };
  const Box boxes[] = {
      {2, 2, 41, 17, gfx::RGB(20, 40, 90), gfx::vbFSSolid, gfx::RGB(180, 200, 200)},
      {60, 30, 45, 20, gfx::vbBlack, gfx::vbFSSolid, gfx::RGB(250, 130, 40)},  // from the far corner
      {30, 10, 70, 10, gfx::vbRed, gfx::vbFSSolid, gfx::vbGreen},             // one pixel high
      {80, 5, 80, 45, gfx::vbBlue, gfx::vbFSSolid, gfx::vbGreen},             // one pixel wide
      {5, 40, 6, 41, gfx::RGB(90, 10, 10), gfx::vbFSSolid, gfx::vbGreen},     // nothing inside
      {90, -5, 120, 30, gfx::RGB(0, 120, 0), gfx::vbFSSolid, gfx::RGB(240, 240, 100)},  // past the edges
      {10, 25, 50, 45, gfx::RGB(60, 60, 160), gfx::vbFSTransparent, gfx::vbRed},        // outline only
  };
  for (const Box& b : boxes) {
    p.SetFillStyle(b.fillStyle);
    p.SetFillColor(b.fill);
    p.Line(b.x1, b.y1, b.x2, b.y2, b.outline, PictureBox::LineBox::B);
    EXPECT_EQ(p.CurrentX(), b.x2);
    EXPECT_EQ(p.CurrentY(), b.y2);
    const int l = std::min(b.x1, b.x2), t = std::min(b.y1, b.y2);
    const int r = std::max(b.x1, b.x2) + 1, bottom = std::max(b.y1, b.y2) + 1;
    plain.Fill(l, t, r, t + 1, b.outline);
    plain.Fill(l, bottom - 1, r, bottom, b.outline);
    plain.Fill(l, t + 1, l + 1, bottom - 1, b.outline);
    plain.Fill(r - 1, t + 1, r, bottom - 1, b.outline);
    if (b.fillStyle == gfx::vbFSSolid) plain.Fill(l + 1, t + 1, r - 1, bottom - 1, b.fill);
  }
  struct Label {
    int x, y;
    const char* text;
    gfx::Color color;
  };
  const Label labels[] = {{5, 3, "WO 17", gfx::vbBlack},
                          {47, 21, "Ready", gfx::RGB(20, 40, 90)},
                          {0, 0, "Ag", gfx::vbBlue},
                          {85, 38, "Late", gfx::vbRed},  // cut off at the right
                          {12, 27, "W 4711", gfx::vbBlack}};
  for (const Label& l : labels) {
    p.SetForeColor(l.color);
    p.SetCurrentX(l.x);
    p.SetCurrentY(l.y);
    p.Print(l.text, false);
    EXPECT_DOUBLE_EQ(p.CurrentX(), l.x + p.TextWidth(l.text)) << l.text;
    EXPECT_EQ(p.CurrentY(), l.y) << l.text;
    plain.Label(l.x, l.y, l.text, l.color);
  }
  const gfx::Surface& image = *p.hDC().Target();
  int differ = 0;
  std::string first;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      if (image.Pixel(x, y) == plain.Pixel(x, y)) continue;
      if (differ++ == 0) first = std::to_string(x) + "," + std::to_string(y);
    }
  EXPECT_EQ(differ, 0) << "first at " << first;
}

}  // namespace
}  // namespace qor::forms::test
