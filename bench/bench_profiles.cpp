// The scorecard's change of profile beside a plain refill of the same summary in the same
// run. The figures: 2,021 business units (the centre, 20 regions, 200 districts, 1,800 teams;
// every team 3 job types of 2 classes each, 10,800 detail rows). The profile chosen selects
// every unit (BUList names all 2,021), shows them alone, and stores 420 collapsed keys: the
// 200 districts in each hierarchy grid and the 20 job types of the summary. The work is the
// profile's GetProfiles answer handed to ReceiveProfileResponse: the answer loaded and made
// current, its selection applied to the list, the hierarchy's outline restored, the summary
// refilled over the 2,021 units and its outline restored. The reference is the controller's
// refill of the same summary under the profile already applied (its outline kept across the
// refill).
//
// The ratio comes from rounds in which the two take turns, the fastest round of each counting
// (--rounds=N, 10 by default); the goal is the change of profile under 1.5 times the refill.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Pellory/Common/frmError.h"
#include "Web/Pellory/Scorecard/Pellory.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"
#include "bench/PlyDataMessage.h"
#include "bench/ScorecardSetup.h"

namespace {

using namespace qor;
using namespace qor::pellory;

int gRounds = 10;
constexpr int kRegions = 20, kDistricts = 10, kTeams = 9, kJobTypes = 20, kJobClasses = 5;

struct Figures {
  std::string xml;
  std::vector<std::string> units, districts, types;
};

// The data message: a tree of units with a few figures for every team.
Figures MakeFigures() {
  Figures f;
  std::string units, general, details;
  unsigned seed = 7;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 9; };
  auto unit = [&](const std::string& id, const std::string& parent) {
    units += "<Row>" + id + ",Unit " + id + "," + parent + "</Row>";
    general += "<Row>" + id + ",Unit " + id + ",3,6,9</Row>";
    f.units.push_back(id);
  };
  unit("#", "");
  for (int r = 0; r < kRegions; ++r) {
    const std::string region = "G" + std::to_string(r);
    unit(region, "#");
    for (int d = 0; d < kDistricts; ++d) {
      const std::string district = region + "-" + std::to_string(d);
      unit(district, region);
      f.districts.push_back(district);
      for (int t = 0; t < kTeams; ++t) {
        const std::string team = district + "-" + std::to_string(t);
        unit(team, district);
        for (int j = 0; j < 3; ++j)
          for (int c = 0; c < 2; ++c) {
            details += "<Row>" + team + ",T" + std::to_string((next() + static_cast<unsigned>(j)) % kJobTypes) + ",C" +
                       std::to_string((next() + static_cast<unsigned>(c)) % kJobClasses);
            for (int k = 0; k < 14; ++k) details += "," + std::to_string(next() % 5u);
            details += "</Row>";
          }
      }
    }
  }
  std::string types, classes;
  for (int j = 0; j < kJobTypes; ++j) {
    types += "<Row>T" + std::to_string(j) + ",Type " + std::to_string(j) + "</Row>";
    f.types.push_back("T" + std::to_string(j));
  }
  for (int c = 0; c < kJobClasses; ++c) classes += "<Row>C" + std::to_string(c) + ",Class " + std::to_string(c) + "</Row>";
  f.xml = bench::PlyDataXml({units, types, classes, general, details});
  return f;
}

const Figures& TheFigures() {
  static const Figures f = MakeFigures();
  return f;
}

// The host's answer holding the profile "Evening".
std::string EveningAnswer() {
  const Figures& f = TheFigures();
  QorWebProfiles profiles;
  std::shared_ptr<QorWebData> data = profiles.AddProfile("Evening")->WebData();
  std::shared_ptr<QorWebTable> select = data->AddTable("PLYSelect", "BUList,SummaryOption,DisplayByWorkOrders");
  select->AddRow();
  select->Row(1)->SetField("BUList", Join(f.units, "|"));
  select->Row(1)->SetField("SummaryOption", "True");
  select->Row(1)->SetField("DisplayByWorkOrders", "True");
  std::shared_ptr<QorWebTable> nodes = data->AddTable("CollapsedNodes", "ID,List");
  for (const char* id : {"JobTypes", "BUWorkOrders", "BUPoints"}) {
    nodes->AddRow();
    nodes->Row(nodes->Count())->SetField("ID", id);
    nodes->Row(nodes->Count())->SetField("List", Join(std::string(id) == "JobTypes" ? f.types : f.districts, "|"));
  }
  return profiles.XML();
}

std::unique_ptr<Pellory> gScorecard;
std::string gAnswer;

Pellory& Scorecard() {
  if (!gScorecard) {
    gScorecard = bench::NewScorecard("", TheFigures().units);
    auto message = std::make_shared<QorWebMessage>();
    message->LoadXMLString(TheFigures().xml);
    Variant data{ObjectRef(message)};
    gScorecard->ReceiveMessage(data, Variant(int32_t{0}), Variant(std::string()));
  }
  return *gScorecard;
}

// The change of profile: the answer to the request for "Evening".
void ChooseProfile() {
  Pellory& sc = Scorecard();
  std::string name = "Evening", function = "GetProfiles";
  sc.ChooseNewProfile(name);
  sc.ReceiveProfileResponse(gAnswer, function);
}

// The summary refilled under the profile already applied.
void Refill() { Scorecard().Controller()->FillSingleBU(); }

const bench::Side kChoose{[] { gAnswer = EveningAnswer(); }, ChooseProfile};
const bench::Side kRefill{[] { Scorecard(); }, Refill};

void ProfileChange(benchmark::State& state) { bench::RunSide(state, kChoose); }
void SummaryRefill(benchmark::State& state) { bench::RunSide(state, kRefill); }
BENCHMARK(ProfileChange)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(SummaryRefill)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One change shows the profile: every unit chosen, the districts and job types collapsed.
bool Check() {
  bench::TimedRun(kChoose);
  Pellory& sc = Scorecard();
  const int units = static_cast<int>(TheFigures().units.size());
  int collapsed[3] = {0, 0, 0};
  for (int g = 0; g < 3; ++g)
    for (int r = 2; r < sc.vsFlex(g).RowCount(); ++r)
      collapsed[g] += sc.vsFlex(g).IsNodeRow(r) && sc.vsFlex(g).NodeState(r) == forms::flexOutlineCollapsed;
  const bool ok = sc.CurrentProfile()->ProfileID() == "Evening" && sc.SummaryBUs().Count() == units &&
                  collapsed[0] == kJobTypes && collapsed[1] == kRegions * kDistricts &&
                  collapsed[2] == kRegions * kDistricts;
  if (!ok)
    std::fprintf(stderr, "profile %s, summary units %d, collapsed %d %d %d\n", sc.CurrentProfile()->ProfileID().c_str(),
                 sc.SummaryBUs().Count(), collapsed[0], collapsed[1], collapsed[2]);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--rounds=", &gRounds}});
  bench::SteadyHeap();
  Clock::UseManual(Date{DateSerial(2025, 3, 18).serial + 500 / 1440.0});
  benchmark::Initialize(&argc, argv);
  if (!Check()) {
    std::fprintf(stderr, "the change of profile shows the wrong state\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired best = bench::PairedRounds(kChoose, kRefill, gRounds);
  std::printf("%zu units, 420 collapsed keys; the fastest of %d rounds of the two in turn\n",
              TheFigures().units.size(), gRounds);
  const double ratio = best.Ratio();
  bench::Goal("profile change / plain summary refill", ratio, bench::Relation::Under, 1.5, true,
              bench::Milliseconds(best.work, best.reference));
  std::fflush(stdout);
  gScorecard.reset();  // before the statics it uses
  return 0;
}
