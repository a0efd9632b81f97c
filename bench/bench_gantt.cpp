// The technician board's chart: a page of 1600 x 1000 pixels over a board of 1,000
// technicians with 15 work orders each (25 minutes, 10 minutes of travel before each, every
// 35 minutes from 07:00), shown in bars-only mode from 07:00 at zoom 5 with the past in grey up
// to 10:00. The work draws the page through the paint path (Render of the form over the
// chart's area), then scrolls it down by a page 20 times, drawing each new page; the reference
// is bare Cairo and Pango drawing the same rectangles and texts of the same 21 pages: the past
// and future fills, the row stripes, each travel band hatched from one 8 x 8 pattern and
// framed, each bar filled, framed and labelled (a layout kept per distinct label, as any
// program drawing a board keeps them). Before timing, both sides draw every page and each
// pixel of the chart's area must be the same colour; a page that differs is reported, both
// last pages are written as PNGs, the goal is missed and the program fails.
// It prints the fastest of alternating rounds of both (--rounds=N, 10 by default), the time per
// frame and the ratio; the goal is under 1.5. --technicians=N makes a smaller board (its pages
// stop at the last row); --keep=1 writes both last pages as PNGs.

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/EventLoop.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "bench/AlternatingRounds.h"
#include "bench/BareCairo.h"
#include "bench/Goal.h"

namespace {

using namespace qor;
using namespace qor::stavelin;

constexpr int kWidth = 1600, kHeight = 1000;
constexpr int kOrdersEach = 15, kPages = 20;
int gTechnicians = 1000;
constexpr int kFirstMinute = 420, kNow = 600, kZoom = 5;
constexpr const char* kTypes[] = {"INS", "REP", "UPG", "DROP", "FIB", "DISC"};

class frmBoard : public forms::Form {
 public:
  frmBoard() : Form("frmBoard") {
    SetBorderStyle(forms::vbBSNone);
    SetClientSize(kWidth * 15, kHeight * 15);
    board.Move(0, 0, kWidth * 15, kHeight * 15);
  }
  GantScheds board{*this, "GantScheds1"};
};

// The day: every order as a row of one "WorkOrder" table, on its technician's route by time.
std::shared_ptr<FSRList> MakeDay() {
  auto table = std::make_shared<QorWebTable>();
  table->InitializeNew("WorkOrder",
                       "WorkOrderUID,WorkOrderID,JobType,JobStatus,ScheduleDate,EstSTDateTime,EstJobDuration,"
                       "TimeSlotStart,TimeSlotEnd");
  for (int t = 0; t < gTechnicians; ++t)
    for (int o = 0; o < kOrdersEach; ++o) {
      const int id = t * kOrdersEach + o, start = kFirstMinute + 10 + o * 35;
      table->AddRowQuick(std::to_string(id) + ",WO-" + std::to_string(id) + "," + kTypes[id % 6] + ",AS,2025-03-18," +
                         std::to_string(start) + ",25,420,1020");
    }
  auto fsrs = std::make_shared<FSRList>();
  for (int t = 0; t < gTechnicians; ++t) {
    auto fsr = std::make_shared<FSR>();
    const std::string n = std::to_string(t);
    fsr->InitFSR(t + 1, "tech" + n, "First" + n, "Last" + n, "PVN", "07:00", "17:00", "2025-03-18", "", "", "", "", "",
                 "", "", "", "", 0, 0, "", "", "");
    for (int o = 0; o < kOrdersEach; ++o) {
      auto wo = std::make_shared<Workorder>();
      wo->InitWorkOrderFromWebData(table->Row(t * kOrdersEach + o + 1));
      wo->SetTravelMin(10);
      fsr->InsertTime(wo, wo->StartMin());
    }
    fsrs->Add(fsr);
  }
  return fsrs;
}

// What the reference draws of one bar.
struct PlainBar {
  int32_t start, duration, travel;
  std::string text;
  gfx::Color fill;
};

// The plain program: one surface, one hatch pattern, a layout kept per distinct text, and
// the screen's text settings (glyphs hinted and on whole pixels, each text's first baseline
// on a whole pixel), drawing the chart's area of a page from its first row.
struct Bare : bench::BareCairo {
  Bare() : BareCairo(kWidth, kHeight, "Liberation Sans Bold 8.25") {
    UseScreenHinting();
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* c = cairo_create(cell);
    cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(c, 0, 0, 0);
    for (int i = 0; i < 8; ++i) cairo_rectangle(c, i, 7 - i, 1, 1);
    cairo_fill(c);
    cairo_destroy(c);
    hatch = cairo_pattern_create_for_surface(cell);
    cairo_pattern_set_extend(hatch, CAIRO_EXTEND_REPEAT);
    cairo_surface_destroy(cell);
  }
  ~Bare() { cairo_pattern_destroy(hatch); }
  void Colour(gfx::Color c) {
    cairo_set_source_rgb(cr, gfx::RedOf(c) / 255.0, gfx::GreenOf(c) / 255.0, gfx::BlueOf(c) / 255.0);
  }
  void Fill(int l, int t, int r, int b, gfx::Color c) {
    Colour(c);
    cairo_rectangle(cr, l, t, r - l, b - t);
    cairo_fill(cr);
  }
  void Frame(int l, int t, int r, int b) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, l + 0.5, t + 0.5, r - l - 1, b - t - 1);
    cairo_stroke(cr);
  }
  // A bar's label, centred in the part of the bar on the chart where it fits with 5 pixels
  // of room, black or white as reads better on the fill.
  void Label(const std::string& text, int left, int right, int top, int bottom, gfx::Color fill) {
    PangoLayout* label = KeptLayout(text);
    PangoRectangle logical;
    pango_layout_get_extents(label, nullptr, &logical);
    const int w = static_cast<int>(std::lround(logical.width / double(PANGO_SCALE))) + 5;
    if (w > right - left) return;
    const double x = std::nearbyint(left + (right - left) / 2.0 - w / 2.0);
    const double y = std::nearbyint(top + (bottom - top) / 2 - 8.25 * 0.8);
    const double base = pango_layout_get_baseline(label) / double(PANGO_SCALE);
    const int mean = (gfx::RedOf(fill) + gfx::GreenOf(fill) + gfx::BlueOf(fill)) / 3;
    Colour(mean < 128 ? gfx::RGB(255, 255, 255) : gfx::RGB(0, 0, 0));
    cairo_move_to(cr, x, std::round(y + base) - base);
    pango_cairo_show_layout(cr, label);
  }
  // A page from a first row: the same geometry as the board's chart.
  void Page(const std::vector<std::vector<PlainBar>>& rows, int first, const gfx::Rect& chart, int rowHeight) {
    auto x = [&](int32_t m) { return chart.Left + static_cast<int>(std::llrint(m * perMinute) - std::llrint(kFirstMinute * perMinute)); };
    cairo_save(cr);
    cairo_rectangle(cr, chart.Left, chart.Top, chart.Width(), chart.Height());
    cairo_clip(cr);
    Fill(chart.Left, chart.Top, x(kNow), chart.Bottom, gfx::RGB(192, 192, 192));
    Fill(x(kNow), chart.Top, chart.Right, chart.Bottom, gfx::RGB(255, 255, 255));
    for (int r = first; r < static_cast<int>(rows.size()); ++r) {
      const int y = chart.Top + (r - first) * rowHeight;
      if (y >= chart.Bottom) break;
      if ((r + 1) % 2 == 0) Fill(chart.Left, y, chart.Right, y + rowHeight, stripe);
      for (const PlainBar& b : rows[static_cast<size_t>(r)]) {
        const int top = y + 5, bottom = y + 23;
        const int t0 = x(b.start + 1 - b.travel), t1 = x(b.start + 1), right = x(b.start + b.duration);
        if (right <= chart.Left || t0 >= chart.Right) continue;
        cairo_set_source(cr, hatch);
        cairo_rectangle(cr, t0, top, t1 - t0, bottom - top);
        cairo_fill(cr);
        Frame(t0, top, t1, bottom);
        Fill(t1, top, right, bottom, b.fill);
        Frame(t1, top, right, bottom);
        const int shownLeft = std::max(t1, chart.Left), shownRight = std::min(right, chart.Right);
        if (shownLeft < shownRight) Label(b.text, shownLeft, shownRight, top, bottom, b.fill);
      }
    }
    cairo_restore(cr);
  }
  cairo_pattern_t* hatch;
  gfx::Color stripe = 0;
  double perMinute = 0;  // pixels: the board's zoom (15 twips a pixel)
};

// The pixels of the chart's area that differ between the board's surface and the
// reference's (colour only: the board's carries alpha, the reference's none); the first one
// in first.
long DifferentPixels(cairo_surface_t* board, cairo_surface_t* bare, const gfx::Rect& area, int& firstX, int& firstY) {
  cairo_surface_flush(board);
  cairo_surface_flush(bare);
  const unsigned char* a = cairo_image_surface_get_data(board);
  const unsigned char* b = cairo_image_surface_get_data(bare);
  const int as = cairo_image_surface_get_stride(board), bs = cairo_image_surface_get_stride(bare);
  long differ = 0;
  for (int y = area.Top; y < area.Bottom; ++y) {
    const auto* ar = reinterpret_cast<const uint32_t*>(a + static_cast<ptrdiff_t>(y) * as);
    const auto* br = reinterpret_cast<const uint32_t*>(b + static_cast<ptrdiff_t>(y) * bs);
    for (int x = area.Left; x < area.Right; ++x) {
      if (((ar[x] ^ br[x]) & 0xFFFFFF) == 0) continue;
      if (differ++ == 0) firstX = x, firstY = y;
    }
  }
  return differ;
}

struct Sides {
  EventLoop loop;
  std::shared_ptr<FSRList> fsrs = MakeDay();
  frmBoard f;
  gfx::Surface surface{kWidth, kHeight};
  gfx::DeviceContext dc{surface};
  std::vector<std::vector<PlainBar>> plain;
  Bare bare;
  int pageRows = 0;
  gfx::Rect area;   // what the form renders: the chart and its scroll bar
  gfx::Rect chart;  // where the chart draws

  Sides() {
    GantScheds& b = f.board;
    b.InitGantSched(fsrs);
    b.InitGantSched(fsrs);
    b.SetFSRDisplay(1);
    b.SetStartMinute(kFirstMinute);
    b.SetTwipsPerMinute(kZoom * 15000.0F / 1440);
    b.SetCurrentMinute(kNow);
    const GanttGeometry g = b.Geometry();
    area = {g.ChartLeft(), g.ChartTop(), kWidth, kHeight};
    chart = {g.ChartLeft(), g.ChartTop(), g.ChartRight(), g.Height()};
    pageRows = (kHeight - g.ChartTop()) / g.RowHeight();
    const EntityColors colors;
    bare.stripe = colors.GetDisplayColor(25);
    bare.perMinute = static_cast<double>(b.TwipsPerMinute()) / 15;
    for (const auto& row : b.Rows()) {
      std::vector<PlainBar> bars;
      for (RouteEntityRef e = row.Tech->SortFirst(); e; e = e->SortNext())
        if (e->EntityID() == reWorkOrder)
          bars.push_back({e->StartMin(), e->Duration(), e->TravelMin(), e->ShortDesc() + " ",
                          colors.GetDisplayColor(e->DisplayClass())});
      plain.push_back(std::move(bars));
    }
  }
  int FirstRow(int page) const { return std::min(page * pageRows, static_cast<int>(plain.size()) - 1); }
  void Top() { f.board.SetFirstDisplayedFSR(f.board.Rows()[0].Tech); }
  // A page drawn through the paint path: the first page, then each a page further down.
  void BoardPage(int p) {
    GantScheds& b = f.board;
    if (p > 0) b.SetFirstDisplayedFSR(b.Rows()[static_cast<size_t>(FirstRow(p))].Tech);
    forms::Render(f, dc, area);
  }
  // The reference draws from the row the board shows at the top of each page: near the end
  // of a small board that is not the row asked for, since the board keeps its last page full.
  void BarePage(int p) { bare.Page(plain, shownRow[static_cast<size_t>(p)], chart, f.board.RowHeight()); }
  int ShownRow() const {
    const auto& rows = f.board.Rows();
    const std::shared_ptr<FSR> top = f.board.FirstDisplayedFSR();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].Tech == top) return static_cast<int>(i);
    return 0;
  }
  std::vector<int> shownRow = std::vector<int>(kPages + 1, 0);
  void DrawBoard() {
    for (int p = 0; p <= kPages; ++p) BoardPage(p);
  }
  void DrawBare() {
    for (int p = 0; p <= kPages; ++p) BarePage(p);
    cairo_surface_flush(bare.surface);
  }
  // Both sides draw every page alike: each pixel of the chart's area the same colour.
  bool SamePages() {
    bool same = true;
    Top();
    for (int p = 0; p <= kPages; ++p) {
      BoardPage(p);
      shownRow[static_cast<size_t>(p)] = ShownRow();
      BarePage(p);
      int x = -1, y = -1;
      const long differ = DifferentPixels(surface.Native(), bare.surface, chart, x, y);
      if (differ == 0) continue;
      same = false;
      std::fprintf(stderr, "bench_gantt: on page %d, %ld pixels of the chart differ from the reference's, the first at (%d, %d)\n",
                   p + 1, differ, x, y);
    }
    f.board.TakeDamage();
    return same;
  }
  bench::Side board{[this] { Top(); }, [this] { DrawBoard(); }, [this] { f.board.TakeDamage(); }};
  bench::Side reference{[] {}, [this] { DrawBare(); }};
};

Sides* gSides = nullptr;

void BoardPages(benchmark::State& state) { bench::RunSide(state, gSides->board); }
void BareCairoPangoPages(benchmark::State& state) { bench::RunSide(state, gSides->reference); }

BENCHMARK(BoardPages)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareCairoPangoPages)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  int rounds = 10, keep = 0;
  bench::TakeNumberOptions(argc, argv, {{"--rounds=", &rounds}, {"--keep=", &keep}, {"--technicians=", &gTechnicians}});
  benchmark::Initialize(&argc, argv);
  auto sides = std::make_unique<Sides>();
  gSides = sides.get();
  const bool same = sides->SamePages();
  if (keep || !same) {  // the last page of each side, to look at
    // In the temporary folder, never in the folder the benchmark was started from.
    const std::string folder = std::filesystem::temp_directory_path().string();
    sides->surface.WriteToPng(folder + "/bench_gantt_board.png");
    cairo_surface_write_to_png(sides->bare.surface, (folder + "/bench_gantt_bare.png").c_str());
    std::fprintf(stderr, "bench_gantt: the last pages are %s/bench_gantt_board.png and %s/bench_gantt_bare.png\n",
                 folder.c_str(), folder.c_str());
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired best = bench::PairedRounds(sides->board, sides->reference, rounds);
  const int frames = kPages + 1;
  std::printf("board chart, %d frames of %d x %d over %d technicians x %d orders, %zu distinct labels (fastest of %d rounds)\n",
              frames, kWidth, kHeight, gTechnicians, kOrdersEach, sides->bare.keptLayouts.size(), rounds);
  std::printf("board %.1f ms (%.2f ms a frame), bare Cairo and Pango %.1f ms (%.2f ms a frame)\n", best.work * 1e3,
              best.work * 1e3 / frames, best.reference * 1e3, best.reference * 1e3 / frames);
  bench::Goal("board / bare Cairo and Pango", best.Ratio(), bench::Relation::Under, 1.5, same);
  gSides = nullptr;
  sides.reset();
  benchmark::Shutdown();
  return same ? 0 : 1;
}
