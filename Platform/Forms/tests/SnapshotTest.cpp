#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Runtime/Error.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Forms/tests/Probe.h"
#include "Platform/Forms/Snapshot.h"

namespace qor::forms::test {
namespace {

using gfx::TranslateColor;

// 240 x 160 pixels inside a fixed single frame (3 px) and title bar (19 px).
class frmSample : public Form {
 public:
  frmSample() : Form("frmSample") {
    SetBorderStyle(vbFixedSingle);
    SetClientSize(240 * 15, 160 * 15);
    SetCaption("Sample");
    SetBackColor(gfx::RGB(255, 255, 255));
    red.SetBackColor(gfx::RGB(255, 0, 0));
    panel.SetBackColor(gfx::RGB(0, 0, 255));
    inner.SetBackColor(gfx::RGB(0, 255, 0));
    hidden.SetBackColor(gfx::RGB(255, 0, 255));
    hidden.SetVisible(false);
  }
  Probe red{*this, "red", 10 * 15, 10 * 15, 50 * 15, 30 * 15};
  Probe panel{*this, "panel", 100 * 15, 50 * 15, 100 * 15, 80 * 15};
  // Partly outside its container: drawn only inside it.
  Probe inner{panel, "inner", 80 * 15, 60 * 15, 60 * 15, 60 * 15};
  Probe hidden{*this, "hidden", 0, 120 * 15, 40 * 15, 40 * 15};
};

class SnapshotTest : public FormsTest {};

TEST_F(SnapshotTest, AFormIsDrawnWithItsFrameTitleBarAndChildren) {
  frmSample f;
  f.Show();
  gfx::Surface s = Render(f);
  EXPECT_EQ(s.Width(), 246);
  EXPECT_EQ(s.Height(), 160 + 6 + 19);
  const int cx = 3, cy = 22;  // where the inner area starts
  struct Probe {
    const char* what;
    int x, y;
    gfx::Color expected;
  };
  const Probe probes[] = {
      {"title bar of the active form", 100, 4, TranslateColor(gfx::vbActiveTitleBar)},
      {"frame edge", 0, 100, TranslateColor(gfx::vbWindowFrame)},
      {"inner background", cx + 5, cy + 5, gfx::RGB(255, 255, 255)},
      {"first child, top-left pixel", cx + 10, cy + 10, gfx::RGB(255, 0, 0)},
      {"first child, last pixel", cx + 59, cy + 39, gfx::RGB(255, 0, 0)},
      {"past the first child (right edge exclusive)", cx + 60, cy + 39, gfx::RGB(255, 255, 255)},
      {"container", cx + 110, cy + 60, gfx::RGB(0, 0, 255)},
      {"nested child", cx + 185, cy + 115, gfx::RGB(0, 255, 0)},
      {"nested child clipped to its container", cx + 205, cy + 115, gfx::RGB(255, 255, 255)},
      {"hidden child not drawn", cx + 20, cy + 140, gfx::RGB(255, 255, 255)},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(s.Pixel(p.x, p.y), p.expected) << p.what;

  // The same form inactive has the inactive title bar; a control alone is its own size.
  Form other("frmOther");
  other.Show();
  EXPECT_EQ(Render(f).Pixel(100, 4), TranslateColor(gfx::vbInactiveTitleBar));
  gfx::Surface panel = Render(f.panel);
  EXPECT_EQ(panel.Width(), 100);
  EXPECT_EQ(panel.Pixel(85, 65), gfx::RGB(0, 255, 0));
}

TEST_F(SnapshotTest, SnapshotWritesAPngOfTheWindow) {
  frmSample f;
  f.Show();
  const auto dir = std::filesystem::path(testing::TempDir()) / "forms-snapshot";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "frmSample.png").string();
  Snapshot(f.hWnd(), file);
  gfx::Picture png = gfx::Picture::FromFile(file);
  EXPECT_EQ(png.WidthPixels(), 246);
  EXPECT_EQ(png.HeightPixels(), 185);
  uint32_t c = 0;
  ASSERT_TRUE(png.PixelAt(3 + 10, 22 + 10, c));
  EXPECT_EQ(c, gfx::RGB(255, 0, 0));
  EXPECT_THROW(Snapshot(f, (dir / "missing" / "x.png").string()), Error);
  EXPECT_THROW(Snapshot(12345, file), Error);
}

// A windowed control that claims part of itself as opaque and paints only that part (or,
// with paints false, nothing at all).
class Glass : public Control {
 public:
  Glass(Control& container, std::string name, int left, int top, int width, int height, gfx::Rect opaque)
      : Control(container, std::move(name), "Glass"), opaque_(opaque) {
    Move(left * 15, top * 15, width * 15, height * 15);
  }
  std::string TypeName() const override { return "Glass"; }
  gfx::Rect OpaqueArea() const override { return opaque_; }
  void Draw(const PaintContext& pc) override {
    if (paints) pc.dc.FillRect(opaque_, gfx::Brush::Solid(gfx::RGB(255, 255, 0)));
  }
  bool paints = true;

 private:
  gfx::Rect opaque_;
};

TEST_F(SnapshotTest, AContainerLeavesOutWhatItsChildrenPaintInFull) {
  frmSample f;
  Glass onForm{f, "onForm", 150, 10, 50, 30, {5, 5, 20, 20}};
  Glass nested{f.panel, "nested", 80, 0, 60, 40, {10, 5, 30, 15}};  // partly outside the panel
  Glass overFrame{f, "overFrame", -2, 100, 20, 20, {0, 0, 10, 10}};  // partly over the form's frame
  Glass hidden{f, "hiddenGlass", 210, 100, 20, 20, {0, 0, 20, 20}};
  Glass claims{f, "claims", 150, 130, 20, 20, {0, 0, 10, 10}};
  hidden.SetVisible(false);
  claims.paints = false;
  f.Show();
  const gfx::Color sentinel = gfx::RGB(1, 2, 3), white = gfx::RGB(255, 255, 255), yellow = gfx::RGB(255, 255, 0);
  gfx::Surface s(f.PixelWidth(), f.PixelHeight(), sentinel);
  gfx::DeviceContext dc(s);
  Render(f, dc, gfx::Rect{0, 0, s.Width(), s.Height()});
  const int cx = 3, cy = 22;
  struct Probe {
    const char* what;
    int x, y;
    gfx::Color expected;
  };
  const Probe probes[] = {
      {"the opaque part, as the child painted it", cx + 150 + 5, cy + 10 + 5, yellow},
      {"the opaque part's last pixel", cx + 150 + 19, cy + 10 + 19, yellow},
      {"the child beside its opaque part: the form beneath", cx + 150 + 20, cy + 10 + 19, white},
      {"the child above its opaque part: the form beneath", cx + 150 + 5, cy + 10 + 4, white},
      {"a nested child's opaque part", cx + 100 + 80 + 10, cy + 50 + 5, yellow},
      {"a nested child beyond its container: the form", cx + 100 + 100 + 5, cy + 50 + 5, white},
      {"a nested child beside its opaque part: its container", cx + 100 + 80 + 5, cy + 50 + 5, gfx::RGB(0, 0, 255)},
      {"that child's opaque part inside the form", cx, cy + 100 + 5, yellow},
      {"under a hidden child: the form", cx + 210 + 5, cy + 100 + 5, white},
      {"a child that claims what it does not paint shows what lay there", cx + 150 + 5, cy + 130 + 5, sentinel},
  };
  for (const Probe& p : probes) EXPECT_EQ(s.Pixel(p.x, p.y), p.expected) << p.what;
  // The form's frame under a child reaching over it is drawn as the frame elsewhere.
  for (int x = 0; x < cx; ++x) EXPECT_EQ(s.Pixel(x, cy + 100 + 5), s.Pixel(x, cy + 60)) << "frame column " << x;
}

}  // namespace
}  // namespace qor::forms::test
