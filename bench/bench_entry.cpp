// The work-order entry control's start-up on large master data: from the master-data answer
// ("AGVMDResponse": about 20,000 work sites, 5,000 users, 500 job types and 500 job classes)
// to the form ready for a new work order (combos filled, captions translated, tabs built),
// beside the bare web-data load of the same answer, in alternating rounds of the same run.
// Goal: under 3 times the bare load.
//
//   bench_entry [--sites=N] [--users=N] [--jobs=N] [--rounds=N] [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <initializer_list>
#include <string>
#include <string_view>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/TextFile.h"
#include "Web/Ashgrove/EntryControl/Ashgrove.h"
#include "Web/Ashgrove/EntryControl/cAGVController.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"
#include "testing/QorFixtures.h"

namespace {

using namespace qor;

// MasterData reads the first three counts while an Entry is being built, and Check compares the
// form with them afterwards, so they must have their final values before main creates its Entry.
int gSites = 20000;
int gUsers = 5000;
int gJobs = 500;
int gRounds = 7;

std::string Sample(const std::string& file) { return TextFile::ReadAllText(std::string(QOR_SAMPLES) + "/entry/" + file); }

// One web table of rows made by row(i).
template <class Row>
std::string Table(const char* name, const char* head, int rows, Row row) {
  // The head and the rows go in unescaped: row(i) must give comma-separated values in head's
  // column order, without markup characters or commas inside a value. With rows at 0 the table
  // keeps its head and has an empty Rows element.
  std::string t = std::string("<WebTable><Name>") + name + "</Name><Head>" + head + "</Head><Rows>";
  for (int i = 0; i < rows; ++i) t += "<Row>" + row(i) + "</Row>";
  return t + "</Rows></WebTable>";
}

std::string N(int i) { return std::to_string(i); }

// The parts joined (appended one by one: GCC 12 warns falsely on chains of string +).
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s.append(p);
  return s;
}

// The tables refer to each other by generated codes, so the moduli here must match the row counts
// of the small tables: i % 50 picks one of the 50 area types, i % 40 one of the 40 routes. Site
// 123 is PA123 with type T23 and route R3.
std::string MasterData() {
  std::string d = "<WebMessage wmName=\"AGVMDResponse\" wmVersion=\"1\"><WebData>";
  // Every tenth row, from row 0 on, has 0 in the last column: 500 rows give 50 zeros and 450 ones,
  // the share Check counts on for the job types.
  d += Table("JobType", "JobType,JobTypeDesc,DisplayInAshgrove", gJobs,
             [](int i) { return Cat({"J", N(i), ",Job type ", N(i), ",", i % 10 ? "1" : "0"}); });
  d += Table("JobClass", "JobClass,JobClassDesc,DisplayInAshgrove", gJobs,
             [](int i) { return Cat({"C", N(i), ",Job class ", N(i), ",", i % 10 ? "1" : "0"}); });
  d += Table("PlantAreaType", "Code,Desc", 50, [](int i) { return Cat({"T", N(i), ",Type ", N(i)}); });
  // The predecessor i / 10 makes a tree with up to ten areas under each: PA1234 leads to PA123,
  // PA12, PA1 and PA0, which names itself.
  d += Table("PlantArea", "Code,Desc,Predecessor,PlantAreaType", gSites,
             [](int i) { return Cat({"PA", N(i), ",Area ", N(i), ",PA", N(i / 10), ",T", N(i % 50)}); });
  d += Table("WorkSite",
             "PlantArea,PlantAreaDesc,PlantAreaType,Directions,StreetAddress,RoutingAreaCode,RoutingAreaCodeDesc,City,"
             "State,Zip,Longitude,Latitude,WorkSiteInfo1,WorkSiteInfo2,WorkSiteInfo3,WorkSiteInfo4",
             gSites, [](int i) {
               // Adding 1000 keeps four digits after the decimal point: site 12345 gives 1000 +
               // 3345, so -70.4345. The closing commas leave the last three of the 16 columns
               // empty.
               return Cat({"PA", N(i), ",Area ", N(i), ",T", N(i % 50), ",Side gate,", N(10 + i), " Harbour Road,R",
                           N(i % 40), ",Route ", N(i % 40), ",Port Velden,MA,4071", N(i % 10), ",-70.",
                           N(1000 + i % 9000), ",41.", N(1000 + i % 9000), ",Key box ", N(i), ",,,"});
             });
  d += Table("RoutingArea", "Code,Desc", 40, [](int i) { return Cat({"R", N(i), ",Route ", N(i)}); });
  d += Table("User", "LoginID,FirstName,LastName,UserUID,BUID", gUsers,
             [](int i) { return Cat({"user", N(i), ",First", N(i), ",Last", N(i), ",", N(10000 + i), ",PVN"}); });
  d += Table("RegionalFormats", "Languagecode,DateFormat,TimeFormat", 1,
             [](int) { return std::string("EN,MM/dd/yyyy,hh:mm AM/PM"); });
  return d + "</WebData></WebMessage>";
}

struct Entry {
  std::string answer = MasterData();
  std::unique_ptr<ashgrove::Ashgrove> control;
  Variant message;

  // The answer's text exists before this body runs, since member initialisers come first. The
  // control gets its translations, the screen configuration, the master data and an empty work
  // order, in that order; Check looks at the state this leaves.
  Entry() {
    control = std::make_unique<ashgrove::Ashgrove>();
    QorWebTable trans;
    trans.LoadXMLString(Sample("Translation-EN.xml"));
    control->Initialize(trans);
    Variant config(Sample("ScreenConfig.xml"));
    control->ReceiveMessage(config, Variant(), Variant(""));
    Variant md = Parsed();
    control->ReceiveMessage(md, Variant(), Variant());
    Variant empty = FromText(Sample("EmptyWorkOrder.xml"));
    control->ReceiveMessage(empty, Variant(), Variant());
  }
  // Each call parses into a new message, so no round reuses the parsed result of an earlier one.
  static Variant FromText(const std::string& xml) {
    auto m = std::make_shared<QorWebMessage>();
    m->LoadXMLString(xml);
    return Variant(m);
  }
  Variant Parsed() const { return FromText(answer); }
};

// Plain pointers to locals of main, which owns both objects; the timed functions take no arguments
// and reach the control through gEntry.
EventLoop* gLoop;
Entry* gEntry;

// The answer arrives as the host passes it: text parsed into a web message, then the control.
void StartUp() {
  // The parse is part of this side too, so a ratio of 3 leaves the control's own work twice the
  // time of the bare load. Every run sends the answer again to the same control, already set up by
  // Entry.
  Variant m = Entry::FromText(gEntry->answer);
  gEntry->control->ReceiveMessage(m, Variant(), Variant());
}
// The same answer's text parsed, and its master data reached.
void BareLoad() {
  Variant m = Entry::FromText(gEntry->answer);
  benchmark::DoNotOptimize(m.AsObjectOf<QorWebMessage>()->Children(1, qorwmctData).AsObjectOf<QorWebData>()->Count());
}

const bench::Side kStartUp{.run = StartUp};
const bench::Side kBare{.run = BareLoad};

bool Check() {
  ashgrove::Ashgrove& c = *gEntry->control;
  // Each combo holds one entry more than its rows: 5,000 users give 5,001, and 500 job types give
  // 450 + 1. The integer division also fits counts that are not multiples of ten: 505 rows have 51
  // zeros and 454 ones, and 505 * 9 / 10 is 454.
  return c.IsStarted() && c.cmbFoundByTech.ListCount() == gUsers + 1 && c.cmbJobType.ListCount() == gJobs * 9 / 10 + 1 &&
         c.tbMain.Enabled() && c.tsCommon.Tabs().Count() == 3;
}

void StartUpOnLargeMasterData(benchmark::State& state) { bench::RunSide(state, kStartUp); }
void BareWebDataLoad(benchmark::State& state) { bench::RunSide(state, kBare); }

BENCHMARK(StartUpOnLargeMasterData)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareWebDataLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv,
                           {{"--sites=", &gSites}, {"--users=", &gUsers}, {"--jobs=", &gJobs}, {"--rounds=", &gRounds}});
  bench::SteadyHeap();
  EventLoop loop;
  gLoop = &loop;
  // Registered before the Entry is built, so that an error form shown during the set-up is
  // reported as well.
  forms::Driver::OnForm("frmError", [](forms::Form& f) {
    std::fprintf(stderr, "the entry control showed an error\n");
    f.Hide();
  });
  Entry entry;
  gEntry = &entry;
  benchmark::Initialize(&argc, argv);
  // Checked before any timing, so that no figures are printed for a form that was not filled.
  if (!Check()) {
    std::fprintf(stderr, "the start-up did not fill the form\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired best = bench::PairedRounds(kStartUp, kBare, gRounds);
  std::printf("%d work sites, %d users, %d job types and classes; the fastest of %d rounds in turn\n", gSites, gUsers,
              gJobs, gRounds);
  const double ratio = best.Ratio();
  bench::Goal("start-up from the master-data answer / bare web-data load", ratio, bench::Relation::Under, 3, true,
              bench::Milliseconds(best.work, best.reference));
  std::fflush(stdout);
  // Destroys the control while the event loop still exists. StartUp and Check dereference this
  // pointer and must not run after this.
  entry.control.reset();
  return 0;
}
