// The productivity scorecard's refresh from one "PLYData" message beside a plain program doing
// the same work in the same run. The message holds 2,005 business units in five levels (the
// centre, 4 regions, 20 districts, 180 areas, 1,800 service teams), 20 job types and 10 job
// classes: every team has 11 job types of 5 classes each, 99,000 detail rows in all. The work
// is the message's load (QorWebMessage::LoadXMLString) and `ReceiveMessage` up to both views
// filled (the hierarchy grids over every unit of the session, all of them, and the summary
// over the centre with every descendant) and painted once each. The reference
// (bench/PlainScorecard.h) loads the same message the same way, sums the same figures in plain
// records, makes the same texts of the three grids and paints the cells on screen of each view
// with bare Cairo; both sides' texts are checked equal, cell by cell.
//
// The ratio comes from rounds in which the two take turns, the fastest round of each counting
// (--rounds=N, 10 by default); the goal is the refresh under 3 times the plain program. The
// bare load's time is printed beside it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/Pellory/Common/frmError.h"
#include "Web/Pellory/Scorecard/Pellory.h"
#include "bench/AlternatingRounds.h"
#include "bench/BareCairo.h"
#include "bench/Goal.h"
#include "bench/PlainScorecard.h"
#include "bench/PlyDataMessage.h"
#include "bench/ScorecardSetup.h"

namespace {

using namespace qor;
using namespace qor::pellory;

int gRounds = 10;
constexpr int kRegions = 4, kDistricts = 5, kAreas = 9, kTeams = 10;
constexpr int kJobTypes = 20, kJobClasses = 10, kTypesPerTeam = 11, kClassesPerType = 5;

struct Generated {
  std::string xml;
  std::vector<std::string> units;  // every BUID
  int details = 0;
};

Generated MakeMessage() {
  uint32_t seed = 2025;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  Generated g;
  std::string units, general, details;
  auto unit = [&](const std::string& id, const std::string& desc, const std::string& parent) {
    units += "<Row>" + id + "," + desc + "," + parent + "</Row>";
    g.units.push_back(id);
    const unsigned techs = next() % 6u;
    general += "<Row>" + id + "," + desc + "," + std::to_string(techs) + "," + std::to_string(techs * 3) + "," +
               std::to_string(techs * 5) + "</Row>";
  };
  unit("#", "All of Velden", "");
  for (int r = 0; r < kRegions; ++r) {
    const std::string rid = "R" + std::to_string(r);
    unit(rid, "Region " + rid, "#");
    for (int d = 0; d < kDistricts; ++d) {
      const std::string did = rid + "D" + std::to_string(d);
      unit(did, "District " + did, rid);
      for (int a = 0; a < kAreas; ++a) {
        const std::string aid = did + "A" + std::to_string(a);
        unit(aid, "Area " + aid, did);
        for (int t = 0; t < kTeams; ++t) {
          const std::string tid = aid + "T" + std::to_string(t);
          unit(tid, "Team " + tid, aid);
          const unsigned firstType = next() % kJobTypes;
          for (int j = 0; j < kTypesPerTeam; ++j) {
            const std::string type = "JT" + std::to_string((firstType + static_cast<unsigned>(j) * 7u) % kJobTypes);
            const unsigned firstClass = next() % kJobClasses;
            for (int c = 0; c < kClassesPerType; ++c) {
              details += "<Row>" + tid + "," + type + ",JC" +
                         std::to_string((firstClass + static_cast<unsigned>(c) * 3u) % kJobClasses);
              for (int k = 0; k < 14; ++k) details += "," + std::to_string(next() % 7u);
              details += "</Row>";
              ++g.details;
            }
          }
        }
      }
    }
  }
  std::string types, classes;
  for (int j = 0; j < kJobTypes; ++j) types += "<Row>JT" + std::to_string(j) + ",Job type " + std::to_string(j) + "</Row>";
  for (int c = 0; c < kJobClasses; ++c) classes += "<Row>JC" + std::to_string(c) + ",Class " + std::to_string(c) + "</Row>";
  g.xml = bench::PlyDataXml({units, types, classes, general, details});
  return g;
}

const Generated& TheMessage() {
  static const Generated g = MakeMessage();
  return g;
}

const std::string kProfile =
    "<WebProfiles><WebProfile><ProfileID>Default</ProfileID><WebData><WebTable><Name>PLYSelect</Name>"
    "<Head>BUList,SummaryOption,DisplayByWorkOrders</Head><Rows><Row>#,False,True</Row></Rows></WebTable>"
    "</WebData></WebProfile></WebProfiles>";

std::unique_ptr<Pellory> gScorecard;
std::string gText;  // the message text a side loads (copied before its timed run)
std::shared_ptr<QorWebMessage> gMessage;

Pellory& Scorecard() {
  if (!gScorecard) {
    // The host's profile: the summary over the centre and every descendant.
    gScorecard = bench::NewScorecard(kProfile, TheMessage().units);
  }
  return *gScorecard;
}

void Load() {
  gMessage = std::make_shared<QorWebMessage>();
  gMessage->LoadXMLString(gText);
}

// The refresh: the load, the message handed over, both views painted once.
void Refresh() {
  Pellory& sc = Scorecard();
  Load();
  Variant data{ObjectRef(gMessage)};
  sc.ReceiveMessage(data, Variant(int32_t{0}), Variant(std::string()));
  sc.Tabs.SetSelectedItem(sc.Tabs.Tabs().Item(1));
  benchmark::DoNotOptimize(forms::Render(sc).Width());
  sc.Tabs.SetSelectedItem(sc.Tabs.Tabs().Item(2));
  benchmark::DoNotOptimize(forms::Render(sc).Width());
}

// Each side frees its message untimed and settles those frees there: otherwise the next run
// merges the message's small freed blocks first (a steady 8 ms in a 20 ms load) unless a large
// block freed last happens to have done it, so the bare load took 20 or 28 ms by chance.
void Release() {
  gMessage.reset();
  bench::SettleFrees();
}

// The plain program's side: the same message, figures, texts and one paint of each view.
bench::PlainScorecard gPlain;
std::unique_ptr<bench::BareCairo> gSurface;
bench::PlainScorecard::GridGeometry gGrids[2];

// A grid's place on the control in pixels and its cells, as the scorecard laid it out.
bench::PlainScorecard::GridGeometry GeometryOf(forms::OutlineGrid& grid) {
  bench::PlainScorecard::GridGeometry g;
  double left = 0, top = 0;
  for (forms::Control* c = &grid; c && c != &Scorecard(); c = c->Container()) left += c->Left(), top += c->Top();
  g.left = static_cast<int>(left / 15), g.top = static_cast<int>(top / 15);
  g.width = static_cast<int>(grid.Width() / 15), g.height = static_cast<int>(grid.Height() / 15);
  g.headerHeight = (grid.RowHeightAt(0) + grid.RowHeightAt(1)) / 15;
  g.rowHeight = grid.RowHeightAt(grid.RowCount() > 2 ? 2 : 0) / 15;
  for (int c = 0; c < grid.ColCount(); ++c) g.columns.push_back(grid.ColumnWidth(c) / 15);
  return g;
}

void PlainRefresh() {
  gPlain.Refresh(gText, "#");
  gPlain.Paint(0, *gSurface, gGrids[0]);
  gPlain.Paint(1, *gSurface, gGrids[1]);
}

void PlainRelease() {
  gPlain.Release();
  bench::SettleFrees();
}

const bench::Side kRefresh{[] { gText = TheMessage().xml; }, Refresh, Release};
const bench::Side kPlain{[] { gText = TheMessage().xml; }, PlainRefresh, PlainRelease};
const bench::Side kBare{[] { gText = TheMessage().xml; }, Load, Release};

void ScorecardRefresh(benchmark::State& state) { bench::RunSide(state, kRefresh); }
void PlainScorecardRefresh(benchmark::State& state) { bench::RunSide(state, kPlain); }
void BareWebDataLoad(benchmark::State& state) { bench::RunSide(state, kBare); }
BENCHMARK(ScorecardRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(PlainScorecardRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareWebDataLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One refresh shows what the message holds (every unit in the hierarchy, the centre's sums in
// the summary), and the plain program's texts are the grids' own, cell by cell, from row 2 on.
bool Check() {
  bench::TimedRun(kRefresh);
  Pellory& sc = Scorecard();
  const int units = static_cast<int>(TheMessage().units.size());
  const bool tree = sc.vsFlex(1).RowCount() == 2 + units && sc.vsFlex(2).RowCount() == 2 + units;
  const bool summary = sc.SummaryBUs().Count() == units && sc.vsFlex(0).RowCount() > 2 + kJobTypes;
  if (!tree || !summary) {
    std::fprintf(stderr, "hierarchy rows %d, summary units %d, summary rows %d\n", sc.vsFlex(1).RowCount(),
                 sc.SummaryBUs().Count(), sc.vsFlex(0).RowCount());
    return false;
  }
  for (int g = 0; g < 2; ++g) gGrids[g] = GeometryOf(sc.vsFlex(g));
  gSurface = std::make_unique<bench::BareCairo>(static_cast<int>(sc.Width() / 15), static_cast<int>(sc.Height() / 15));
  gText = TheMessage().xml;
  PlainRefresh();
  int wrong = 0;
  for (int g = 0; g < 3; ++g) {
    const bench::PlainScorecard::Texts& plain = g == 0 ? gPlain.Summary() : gPlain.Hierarchy(g - 1);
    forms::OutlineGrid& grid = sc.vsFlex(g);
    if (static_cast<int>(plain.size()) != grid.RowCount() - 2) {
      std::fprintf(stderr, "grid %d: %d rows, the plain program %zu\n", g, grid.RowCount() - 2, plain.size());
      return false;
    }
    for (int r = 2; r < grid.RowCount(); ++r)
      for (int c = 0; c < grid.ColCount(); ++c) {
        const std::string& mine = plain[static_cast<size_t>(r - 2)][static_cast<size_t>(c)];
        if (mine == grid.CellText(r, c) || ++wrong > 5) continue;
        std::fprintf(stderr, "grid %d row %d column %d: \"%s\", the plain program \"%s\"\n", g, r, c,
                     grid.CellText(r, c).c_str(), mine.c_str());
      }
  }
  PlainRelease();
  return wrong == 0;
}

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--rounds=", &gRounds}});
  bench::SteadyHeap();
  Clock::UseManual(Date{DateSerial(2025, 3, 18).serial + 500 / 1440.0});
  benchmark::Initialize(&argc, argv);
  if (!Check()) {
    std::fprintf(stderr, "the refresh shows the wrong figures\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Floored best = bench::FlooredRounds(kRefresh, kBare, kPlain, gRounds);
  std::printf("%zu units, %d detail rows; the fastest of %d rounds of the three in turn; the bare load %.1f ms "
              "(the refresh %.2f times it)\n",
              TheMessage().units.size(), TheMessage().details, gRounds, best.bare * 1e3, best.work / best.bare);
  bench::Goal("scorecard refresh / plain refresh", best.work / best.floor, bench::Relation::Under, 3, true,
              bench::Milliseconds(best.work, best.floor));
  std::fflush(stdout);
  gSurface.reset();
  gScorecard.reset();  // before the statics it uses
  return 0;
}
