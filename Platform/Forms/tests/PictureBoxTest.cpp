#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace qor::forms::test
