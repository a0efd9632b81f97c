// The owner-drawn list grid on a technician board's load: 5,000 rows of 12 columns,
// against plain code doing the same work in the same run:
//   (a) filling the grid cell by cell (CellDetails, Redraw off as the boards fill it) and
//       sorting it by two levels (region as case-sensitive text ascending, jobs by their
//       leading number descending), against the same texts pushed into a std::vector of
//       rows and std::stable_sort with the same two keys (the number read once per row);
//   (b) scrolling the sorted grid a page at a time from the top to the end, each page
//       drawn through the paint path (Render of the form over the grid's area), against
//       bare Cairo and Pango drawing the same visible cells: the striped backgrounds and
//       each cell's text clipped to its cell, ellipsized at its right edge, from one
//       reused layout.
// The ratios printed after the table are (a) / vector and (b) / bare Cairo.

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/EventLoop.h"
#include "bench/AlternatingRounds.h"
#include "bench/BareCairo.h"

namespace {

using namespace qor;

constexpr int kColumns = 12, kColumnWidth = 100, kRowHeight = 20;
constexpr int kWidth = kColumns * kColumnWidth + 17, kHeight = 800;
int gRows = 5000;

using Texts = std::array<std::string, kColumns>;

const std::vector<Texts>& Data() {
  static const std::vector<Texts> data = [] {
    static const char* regions[] = {"North", "South", "East", "West", "Central", "Coast"};
    static const char* skills[] = {"Boilers", "Gas, Meters", "Electrical", "Plumbing", "Heat pumps, Solar"};
    std::vector<Texts> v;
    uint32_t seed = 11;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    for (int r = 0; r < gRows; ++r) {
      Texts t;
      t[0] = regions[next() % 6];
      t[1] = std::to_string(next() % 9);
      t[2] = "Technician " + std::to_string(10000 + next() % 90000);
      t[3] = skills[next() % 5];
      t[4] = std::to_string(next() % 100) + "%";
      t[5] = std::to_string(7 + next() % 11) + ":" + std::to_string(10 + next() % 50);
      for (int c = 6; c < kColumns; ++c) t[static_cast<size_t>(c)] = "WO-" + std::to_string(100000 + next() % 900000);
      v.push_back(std::move(t));
    }
    return v;
  }();
  return data;
}

gfx::Color Stripe(int row) { return row % 2 ? gfx::vbWhite : gfx::RGB(238, 243, 250); }

class frmBoard : public forms::Form {
 public:
  frmBoard() : Form("frmBoard") {
    SetBorderStyle(forms::vbBSNone);
    SetClientSize(kWidth * 15, kHeight * 15);
    grid.Move(0, 0, kWidth * 15, kHeight * 15);
    grid.SetDefaultRowHeight(kRowHeight);
    grid.Font().SetName("Arial");
    for (int c = 1; c <= kColumns; ++c) {
      const std::string n = std::to_string(c);
      grid.AddColumn(std::string("c").append(n), std::string("Column ").append(n), 0, -1, kColumnWidth);
    }
  }
  forms::ListGrid grid{*this, "grid"};
};

// (a) the grid's fill and two-level sort.
void FillAndSortGrid(forms::ListGrid& g) {
  g.SetRedraw(false);
  const auto& data = Data();
  for (int r = 1; r <= gRows; ++r) {
    const Texts& t = data[static_cast<size_t>(r - 1)];
    for (int c = 1; c <= kColumns; ++c)
      g.CellDetails(r, c, t[static_cast<size_t>(c - 1)], forms::ecgDefaultCellFlags, -1, Stripe(r));
  }
  forms::GridSortObject& s = g.SortObject();
  s.Clear();
  s.SetSortColumn(1, 1);
  s.SetSortOrder(1, forms::ecgSortAscending);
  s.SetSortType(1, forms::ecgSortStringCaseSensitive);
  s.SetSortColumn(2, 2);
  s.SetSortOrder(2, forms::ecgSortDescending);
  s.SetSortType(2, forms::ecgSortNumeric);
  g.Sort();
  g.SetRedraw(true);
}

// The reference: the same texts into a vector of rows, stable-sorted by the same keys.
struct PlainRow {
  Texts texts;
  gfx::Color back = 0;
  double jobs = 0;
};

void FillAndSortVector(std::vector<PlainRow>& rows) {
  const auto& data = Data();
  for (int r = 1; r <= gRows; ++r) {
    PlainRow row;
    row.texts = data[static_cast<size_t>(r - 1)];
    row.back = Stripe(r);
    row.jobs = Val(row.texts[1]);
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const PlainRow& a, const PlainRow& b) {
    if (const int c = a.texts[0].compare(b.texts[0]); c != 0) return c < 0;
    return a.jobs > b.jobs;
  });
}

// (b) every page of the grid through the paint path.
void DrawPages(frmBoard& f, gfx::DeviceContext& dc) {
  forms::ListGrid& g = f.grid;
  const int page = g.RowsArea().Height();
  for (int v = 0;; v += page) {
    g.SetVertScrollValue(v);
    forms::Render(f, dc, g.ScreenPixelRect());
    if (g.VertScrollValue() >= g.VertScrollMax()) break;
  }
}

// The reference: bare Cairo and Pango drawing the same cells of the same pages.
struct Bare : bench::BareCairo {
  Bare() : BareCairo(kWidth, kHeight) {
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  }
  void Draw(const std::vector<PlainRow>& rows) {
    const int header = 20, areaHeight = kHeight - header, total = static_cast<int>(rows.size()) * kRowHeight;
    for (int v = 0;; v += areaHeight) {
      const int scroll = std::min(v, std::max(0, total - areaHeight));
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_rectangle(cr, 0, header, kWidth - 17, areaHeight);
      cairo_fill(cr);
      for (int r = scroll / kRowHeight; r < static_cast<int>(rows.size()) && r * kRowHeight - scroll < areaHeight; ++r) {
        const int top = header + r * kRowHeight - scroll;
        const PlainRow& row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < kColumns; ++c) {
          const int left = c * kColumnWidth;
          const gfx::Color b = row.back;
          cairo_set_source_rgb(cr, gfx::RedOf(b) / 255.0, gfx::GreenOf(b) / 255.0, gfx::BlueOf(b) / 255.0);
          cairo_rectangle(cr, left + 1, top + 1, kColumnWidth - 2, kRowHeight - 2);
          cairo_fill(cr);
          const std::string& text = row.texts[static_cast<size_t>(c)];
          cairo_save(cr);
          cairo_rectangle(cr, left + 3, top + 1, kColumnWidth - 6, kRowHeight - 2);
          cairo_clip(cr);
          cairo_set_source_rgb(cr, 0, 0, 0);
          pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
          pango_layout_set_width(layout, (kColumnWidth - 6) * PANGO_SCALE);
          cairo_move_to(cr, left + 3, top + 1);
          pango_cairo_show_layout(cr, layout);
          cairo_restore(cr);
        }
      }
      if (scroll + areaHeight >= total) break;
    }
    cairo_surface_flush(surface);
  }
};

struct Sides {
  EventLoop loop;
  frmBoard f;
  gfx::Surface surface{kWidth, kHeight};
  gfx::DeviceContext dc{surface};
  std::vector<PlainRow> plain;
  Bare bare;
  bench::Side fillGrid{[this] { f.grid.Clear(false); }, [this] { FillAndSortGrid(f.grid); }};
  // Emptied untimed, keeping its room, as the grid's Clear keeps its rows' room.
  bench::Side fillVector{[this] { plain.clear(); }, [this] { FillAndSortVector(plain); }};
  bench::Side drawGrid{[] {}, [this] { DrawPages(f, dc); }, [this] { f.grid.TakeDamage(); }};
  bench::Side drawBare{[] {}, [this] { bare.Draw(plain); }};
  Sides() {
    FillAndSortGrid(f.grid);
    FillAndSortVector(plain);
  }
};

// Made in main and gone before it returns: the controls must not outlive the window table.
Sides* gSides = nullptr;
Sides& TheSides() { return *gSides; }

void GridFillAndSort(benchmark::State& state) { bench::RunSide(state, TheSides().fillGrid); }
void VectorFillAndStableSort(benchmark::State& state) { bench::RunSide(state, TheSides().fillVector); }
void GridDrawEveryPage(benchmark::State& state) { bench::RunSide(state, TheSides().drawGrid); }
void BareCairoPangoEveryPage(benchmark::State& state) { bench::RunSide(state, TheSides().drawBare); }

BENCHMARK(GridFillAndSort)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(VectorFillAndStableSort)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(GridDrawEveryPage)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareCairoPangoEveryPage)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  int rounds = 10;
  bench::TakeNumberOptions(argc, argv, {{"--rounds=", &rounds}, {"--rows=", &gRows}});
  benchmark::Initialize(&argc, argv);
  Data();  // made once, outside the timings
  auto sides = std::make_unique<Sides>();
  gSides = sides.get();
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  Sides& s = TheSides();
  struct Goal {
    const char* what;
    const bench::Side& work;
    const bench::Side& reference;
    double goal;
  };
  const Goal goals[] = {
      {"grid fill and two-level sort / std::vector and std::stable_sort", s.fillGrid, s.fillVector, 2.0},
      {"grid pages drawn / bare Cairo and Pango", s.drawGrid, s.drawBare, 1.5},
  };
  std::printf("ratios of the fastest of %d alternating rounds, %d rows of %d columns\n", rounds, gRows, kColumns);
  for (const Goal& g : goals) {
    const bench::Paired best = bench::PairedRounds(g.work, g.reference, rounds);
    std::printf("%s: %.2f (goal: at most %.1f; %.1f ms / %.1f ms)%s\n", g.what, best.Ratio(), g.goal, best.work * 1e3,
                best.reference * 1e3, best.Ratio() <= g.goal ? "" : "  MISSED");
  }
  gSides = nullptr;
  sides.reset();
  benchmark::Shutdown();
  return 0;
}
