// The work-site chooser opened: the definitions controller loads 5,000 plant areas into the
// chooser's tree (each area with its work-site flag, linked to its parent, one node each with
// key, text, picture, row and colour, "#" opened) and its routing areas, beside the same nodes
// added bare to the tree view, in alternating rounds of the same run. Goal: under 2.
//
//   bench_sites [--areas=N] [--rounds=N] [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/Node.h"
#include "Platform/Forms/TreeView.h"
#include "Platform/Runtime/EventLoop.h"
#include "Web/Ashgrove/Screens/cDefinitions.h"
#include "Web/Ashgrove/Screens/cPlantAreaTree.h"
#include "Web/Ashgrove/Screens/frmSelectWS.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"

namespace {

using namespace qor;

int gAreas = 5000;
int gRounds = 7;

struct Sites {
  std::shared_ptr<QorWebData> md = std::make_shared<QorWebData>();
  ashgrove::cDefinitions defs;

  Sites() {
    auto types = md->AddTable("PlantAreaType", "Code,Desc,AllowChildren");
    for (const char* r : {"HE,Head end,1", "ND,Node,1", "AMP,Amplifier,1", "DROP,Drop,0"})
      types->AddRowQuick(std::string(r));
    auto areas = md->AddTable("PlantArea", "Code,Desc,PlantAreaType,Predecessor");
    auto sites = md->AddTable("WorkSite", "PlantArea,PlantAreaDesc,PlantAreaType,StreetAddress,City,State,Zip,"
                                          "Latitude,Longitude,RoutingAreaCode,RoutingAreaCodeDesc");
    areas->AddRowQuick(std::string("#,Plant,HE,#"));
    // Four children an area, parents before their children: about six levels.
    for (int i = 1; i < gAreas; ++i) {
      const std::string code = "PA-" + std::to_string(i);
      const std::string parent = i <= 4 ? "#" : "PA-" + std::to_string((i - 1) / 4);
      const char* type = i % 5 == 0 ? "DROP" : i % 2 ? "ND" : "AMP";
      areas->AddRowQuick(code + ",Area " + std::to_string(i) + " on Harbour Road," + type + "," + parent);
      if (i % 3 == 0)
        sites->AddRowQuick(code + ",Area " + std::to_string(i) + "," + type + "," + std::to_string(i) +
                           " Harbour Road,Port Velden,MA,40712,41.5,-70.4,N1,North");
    }
    auto routing = md->AddTable("RoutingArea", "Code,Desc");
    for (int i = 0; i < 12; ++i) routing->AddRowQuick(std::string("R") + std::to_string(i) + ",Routing area " + std::to_string(i));
    defs.Initialize(md, nullptr, ashgrove::DialogOwner{});
  }
};

Sites* gSites;

// What the chooser's ShowScreen asks of the controller before it shows the window.
void OpenChooser() {
  ashgrove::cDefinitions& d = gSites->defs;
  d.WorkSiteStale = d.RoutingAreaStale = d.PlantAreaTypeStale = d.PlantAreaStale = true;
  d.ActiveDefinitionScreen = 3;
  d.LoadList(1, 2);
  d.LoadRA(d.mWS().cmbRA);
}

// The same nodes straight into the tree view: key, text, picture, row, colour, "#" opened.
void BareNodes() {
  forms::TreeView& tv = gSites->defs.mWS().tv;
  forms::Nodes& nodes = tv.Nodes();
  nodes.Clear();
  const auto areas = gSites->md->Table(Variant("PlantArea"));
  for (int32_t r = 1; r <= areas->Count(); ++r) {
    auto row = areas->Row(r);
    const std::string code = row->Field(Variant(1));
    const std::string parent = row->Field(Variant(4));
    const std::string text = code + " " + row->Field(Variant(2)) + " " + row->Field(Variant(3));
    auto node = code == "#" ? nodes.Add(std::nullopt, forms::tvwLast, "'#'", text, forms::ItemRef("Wire"))
                            : nodes.Add(forms::ItemRef("'" + parent + "'"), forms::tvwChild, "'" + code + "'", text,
                                        forms::ItemRef("Wire"));
    node->SetTag(Variant(r));
    node->SetForeColor(r % 3 == 1 ? ashgrove::cPlantAreaTree::kWorkSiteColor : ashgrove::cPlantAreaTree::kPlainColor);
  }
  nodes.Item(forms::ItemRef("'#'"))->SetExpanded(true);
}

const bench::Side kOpen{.run = OpenChooser};
const bench::Side kBare{.run = BareNodes};

void ChooserOpened(benchmark::State& state) { bench::RunSide(state, kOpen); }
void BareTreeNodes(benchmark::State& state) { bench::RunSide(state, kBare); }

BENCHMARK(ChooserOpened)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareTreeNodes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--areas=", &gAreas}, {"--rounds=", &gRounds}});
  bench::SteadyHeap();
  EventLoop loop;
  Sites sites;
  gSites = &sites;
  benchmark::Initialize(&argc, argv);
  OpenChooser();
  const forms::Nodes& nodes = sites.defs.mWS().tv.Nodes();
  if (nodes.Count() != gAreas || !nodes.Exists(forms::ItemRef("'PA-" + std::to_string(gAreas - 1) + "'"))) {
    std::fprintf(stderr, "the chooser did not show the plant areas (%d nodes)\n", nodes.Count());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired best = bench::PairedRounds(kOpen, kBare, gRounds);
  std::printf("%d plant areas; the fastest of %d rounds in turn\n", gAreas, gRounds);
  const double ratio = best.Ratio();
  bench::Goal("chooser opened / bare tree nodes", ratio, bench::Relation::Under, 2, true,
              bench::Milliseconds(best.work, best.reference));
  std::fflush(stdout);
  return 0;
}
