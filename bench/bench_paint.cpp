// The control drawing path on a Gantt-like load: 5,000 bars, each filled, outlined and
// labelled, on a 1600 x 1000 surface, against the same bars drawn with bare Cairo and
// Pango calls in the same run:
//   (a) a picture box's drawing methods: Line B with a solid FillStyle (outline and
//       fill) and Print for the label;
//   (b) the device context a control's Draw paints with: Rectangle and TextOut;
//   (c) bare Cairo: a filled rectangle, a one-pixel outline, and a reused Pango layout
//       shown for the label, at the same font options.
// Both sides draw the same pixels' worth of work; the ratios printed after the table are
// (a) / (c) and (b) / (c). (a) and (b) are checked to give the same pixels.

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/EventLoop.h"
#include "bench/AlternatingRounds.h"
#include "bench/BareCairo.h"
#include "bench/Goal.h"

namespace {

using namespace qor;

constexpr int kWidth = 1600, kHeight = 1000, kBars = 5000;

struct Bar {
  int x, y, w, h;
  gfx::Color fill, outline;
  std::string label;
};

const std::vector<Bar>& Bars() {
  static const std::vector<Bar> bars = [] {
    std::vector<Bar> v;
    uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    for (int i = 0; i < kBars; ++i) {
      const int row = i % 50;
      Bar b{static_cast<int>(next() % (kWidth - 120)), row * 20 + 2, 40 + static_cast<int>(next() % 80), 16,
            gfx::RGB(100 + next() % 150, 120 + next() % 120, 200), gfx::RGB(20, 40, 90), "WO " + std::to_string(i)};
      v.push_back(b);
    }
    return v;
  }();
  return bars;
}

// (a) the drawing methods of a picture box, in pixels.
class frmBoard : public forms::Form {
 public:
  frmBoard() : Form("frmBoard") {
    picBoard.SetBorderStyle(forms::vbBSNone);
    picBoard.Move(0, 0, kWidth * 15, kHeight * 15);
    picBoard.SetAutoRedraw(true);
    picBoard.SetScaleMode(gfx::vbPixels);
    picBoard.SetFillStyle(gfx::vbFSSolid);
    picBoard.Font().SetName("Arial");
  }
  forms::PictureBox picBoard{*this, "picBoard"};
};

void DrawingMethods(forms::PictureBox& p) {
  for (const Bar& b : Bars()) {
    p.SetFillColor(b.fill);
    p.Line(b.x, b.y, b.x + b.w - 1, b.y + b.h - 1, b.outline, gfx::Canvas::LineKind::B);
    p.SetCurrentX(b.x + 3);
    p.SetCurrentY(b.y + 1);
    p.Print(b.label, false);
  }
}

// (b) the device context, as a control's Draw uses it.
void DeviceContextPath(gfx::DeviceContext& dc) {
  dc.SelectFont(gfx::Font("Arial", 8.25));
  dc.SetBkMode(gfx::TRANSPARENT);
  dc.SetTextColor(gfx::vbBlack);
  for (const Bar& b : Bars()) {
    dc.SelectPen(gfx::Pen::Solid(b.outline));
    dc.SelectBrush(gfx::Brush::Solid(b.fill));
    dc.Rectangle(gfx::Rect{b.x, b.y, b.x + b.w, b.y + b.h});
    dc.TextOut(b.x + 3, b.y + 1, b.label);
  }
}

// (c) bare Cairo and Pango.
struct Bare : bench::BareCairo {
  Bare() : BareCairo(kWidth, kHeight) {}
  void Draw() {
    for (const Bar& b : Bars()) {
      auto rgb = [&](gfx::Color c) { cairo_set_source_rgb(cr, gfx::RedOf(c) / 255.0, gfx::GreenOf(c) / 255.0, gfx::BlueOf(c) / 255.0); };
      rgb(b.fill);
      cairo_rectangle(cr, b.x + 1, b.y + 1, b.w - 2, b.h - 2);
      cairo_fill(cr);
      rgb(b.outline);
      cairo_set_line_width(cr, 1);
      cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1);
      cairo_stroke(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      pango_layout_set_text(layout, b.label.data(), static_cast<int>(b.label.size()));
      cairo_move_to(cr, b.x + 3, b.y + 1);
      pango_cairo_show_layout(cr, layout);
    }
    cairo_surface_flush(surface);
  }
};

void PictureBoxDrawingMethods(benchmark::State& state) {
  EventLoop loop;
  frmBoard f;
  for (auto _ : state) DrawingMethods(f.picBoard);
  f.picBoard.TakeDamage();
}

void DeviceContextRectangleTextOut(benchmark::State& state) {
  gfx::Surface surface(kWidth, kHeight);
  gfx::DeviceContext dc(surface);
  for (auto _ : state) DeviceContextPath(dc);
}

void BareCairoPango(benchmark::State& state) {
  Bare bare;
  for (auto _ : state) bare.Draw();
}

// The drawing methods give the device context's pixels: each path draws the bars once on a
// fresh image of the picture box's background; answers the pixels that differ.
long DifferentPixels() {
  EventLoop loop;
  frmBoard f;
  DrawingMethods(f.picBoard);
  f.picBoard.TakeDamage();
  gfx::Surface surface(kWidth, kHeight, gfx::TranslateColor(f.picBoard.BackColor()));
  gfx::DeviceContext dc(surface);
  DeviceContextPath(dc);
  const gfx::Surface& board = *f.picBoard.hDC().Target();
  long differ = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) differ += board.Pixel(x, y) != surface.Pixel(x, y);
  return differ;
}

BENCHMARK(PictureBoxDrawingMethods)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(DeviceContextRectangleTextOut)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareCairoPango)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  int rounds = 20;
  bench::TakeNumberOptions(argc, argv, {{"--rounds=", &rounds}});
  benchmark::Initialize(&argc, argv);
  Bars();  // made once, outside the timings
  const long differ = DifferentPixels();
  if (differ)
    std::fprintf(stderr, "bench_paint: the drawing methods and the device context differ in %ld pixels\n", differ);
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  // The ratios come from rounds in which each path and the bare calls take turns.
  EventLoop loop;
  frmBoard f;
  gfx::Surface surface(kWidth, kHeight);
  gfx::DeviceContext dc(surface);
  Bare bare;
  const bench::Side bareSide{[] {}, [&] { bare.Draw(); }};
  struct Goal {
    const char* what;
    bench::Side work;
  };
  const Goal goals[] = {
      {"drawing methods (Line B + Print) / bare Cairo and Pango", {[] {}, [&] { DrawingMethods(f.picBoard); },
                                                                   [&] { f.picBoard.TakeDamage(); }}},
      {"device context (Rectangle + TextOut) / bare Cairo and Pango", {[] {}, [&] { DeviceContextPath(dc); }}},
  };
  std::printf("ratios of the fastest of %d alternating rounds\n", rounds);
  for (const Goal& g : goals) {
    const bench::Paired best = bench::PairedRounds(g.work, bareSide, rounds);
    bench::Goal(g.what, best.Ratio(), bench::Relation::AtMost, 1.5, differ == 0, bench::Milliseconds(best.work, best.reference));
  }
  benchmark::Shutdown();
  return differ == 0 ? 0 : 1;
}
