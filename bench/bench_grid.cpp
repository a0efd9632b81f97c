// The owner-drawn list grid on a technician board's load: 5,000 rows of 12 columns,
// against plain code doing the same work in the same run:
//   (a) filling the grid cell by cell (CellDetails, Redraw off as the boards fill it) and
//       sorting it by two levels (region as case-sensitive text ascending, jobs by their
//       leading number descending), against the same texts kept in a std::vector of rows
//       and an index of those rows std::stable_sort-ed with the same two keys (the number
//       read once per row); the grid's rows must come out in the index's order;
//   (b) scrolling the sorted grid a page at a time from the top to the end, each page
//       drawn through the paint path (Render of the form over the grid's area), against
//       bare Cairo and Pango drawing the same visible cells: the striped backgrounds and
//       each cell's text clipped to its cell, ellipsized at its right edge, from one
//       reused layout.
// The ratios printed after the table are (a) / index sort and (b) / bare Cairo.

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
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
#include "bench/Goal.h"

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

// The reference: the same texts kept in a vector of rows, and an index of the rows
// stable-sorted by the same keys; order[i] is the row shown at place i.
struct PlainRow {
  Texts texts;
  gfx::Color back = 0;
  double jobs = 0;
};

struct PlainTable {
  std::vector<PlainRow> rows;
  std::vector<uint32_t> order;
  void clear() { rows.clear(), order.clear(); }
};

void FillAndSortIndex(PlainTable& table) {
  const auto& data = Data();
  std::vector<PlainRow>& rows = table.rows;
  for (int r = 1; r <= gRows; ++r) {
    PlainRow row;
    row.texts = data[static_cast<size_t>(r - 1)];
    row.back = Stripe(r);
    row.jobs = Val(row.texts[1]);
    rows.push_back(std::move(row));
  }
  table.order.resize(rows.size());
  std::iota(table.order.begin(), table.order.end(), 0u);
  std::stable_sort(table.order.begin(), table.order.end(), [&rows](uint32_t a, uint32_t b) {
    const PlainRow& x = rows[a];
    const PlainRow& y = rows[b];
    if (const int c = x.texts[0].compare(y.texts[0]); c != 0) return c < 0;
    return x.jobs > y.jobs;
  });
}

// Whether the grid shows every row's texts as the reference's order has them.
bool SameOrder(const forms::ListGrid& g, const PlainTable& table) {
  if (g.Rows() != static_cast<int>(table.order.size())) return false;
  for (int r = 1; r <= g.Rows(); ++r) {
    const PlainRow& row = table.rows[table.order[static_cast<size_t>(r - 1)]];
    for (int c = 1; c <= kColumns; ++c)
      if (g.CellText(r, c) != row.texts[static_cast<size_t>(c - 1)]) return false;
  }
  return true;
}

// The rows in the reference's order, as the pages show them (made untimed for (b)).
std::vector<PlainRow> Ordered(const PlainTable& table) {
  std::vector<PlainRow> v;
  v.reserve(table.order.size());
  for (uint32_t i : table.order) v.push_back(table.rows[i]);
  return v;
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
  PlainTable plain;
  std::vector<PlainRow> pages;  // the reference's rows in their sorted order, for (b)
  Bare bare;
  bench::Side fillGrid{[this] { f.grid.Clear(false); }, [this] { FillAndSortGrid(f.grid); }};
  // Emptied untimed, keeping its room, as the grid's Clear keeps its rows' room.
  bench::Side fillIndex{[this] { plain.clear(); }, [this] { FillAndSortIndex(plain); }};
  bench::Side drawGrid{[] {}, [this] { DrawPages(f, dc); }, [this] { f.grid.TakeDamage(); }};
  bench::Side drawBare{[] {}, [this] { bare.Draw(pages); }};
  Sides() {
    FillAndSortGrid(f.grid);
    FillAndSortIndex(plain);
    pages = Ordered(plain);
  }
};

// Made in main and gone before it returns: the controls must not outlive the window table.
Sides* gSides = nullptr;
Sides& TheSides() { return *gSides; }

void GridFillAndSort(benchmark::State& state) { bench::RunSide(state, TheSides().fillGrid); }
void IndexFillAndStableSort(benchmark::State& state) { bench::RunSide(state, TheSides().fillIndex); }
void GridDrawEveryPage(benchmark::State& state) { bench::RunSide(state, TheSides().drawGrid); }
void BareCairoPangoEveryPage(benchmark::State& state) { bench::RunSide(state, TheSides().drawBare); }

BENCHMARK(GridFillAndSort)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(IndexFillAndStableSort)->Unit(benchmark::kMillisecond)->MinTime(1.0);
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
  std::printf("ratios of the fastest of %d alternating rounds, %d rows of %d columns\n", rounds, gRows, kColumns);
  const bench::Paired fill = bench::PairedRounds(s.fillGrid, s.fillIndex, rounds);
  // Both sides as the last timed rounds left them: the grid's rows in the index's order.
  const bool sameOrder = SameOrder(s.f.grid, s.plain);
  if (!sameOrder) std::fprintf(stderr, "bench_grid: the grid's sorted rows differ from the index sort's order\n");
  std::printf("(a) %.1f ms / %.1f ms\n", fill.work * 1e3, fill.reference * 1e3);
  bench::Goal("grid fill and sort / index sort", fill.Ratio(), bench::Relation::AtMost, 2, sameOrder);
  const bench::Paired pagesDrawn = bench::PairedRounds(s.drawGrid, s.drawBare, rounds);
  std::printf("(b) %.1f ms / %.1f ms\n", pagesDrawn.work * 1e3, pagesDrawn.reference * 1e3);
  bench::Goal("grid pages drawn / bare Cairo and Pango", pagesDrawn.Ratio(), bench::Relation::AtMost, 1.5);
  gSides = nullptr;
  sides.reset();
  benchmark::Shutdown();
  return sameOrder ? 0 : 1;
}
