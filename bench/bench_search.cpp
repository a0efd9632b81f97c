// The work-order search's answer shown: a "WorkOrderList" answer of 10,000 work orders from
// its text to the search form filled (items, dates in the regional formats, view-only orders
// in dark red, columns sized) and sorted by one header click, beside the bare web-data load of
// the same answer, in alternating rounds of the same run. Goal: under 3 times the bare load.
//
//   bench_search [--orders=N] [--rounds=N] [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/TextFile.h"
#include "Web/Ashgrove/EntryControl/Ashgrove.h"
#include "Web/Ashgrove/EntryControl/cAGVController.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"
#include "testing/QorFixtures.h"

namespace {

using namespace qor;

int gOrders = 10000;
int gRounds = 7;

std::string Sample(const std::string& file) { return TextFile::ReadAllText(std::string(QOR_SAMPLES) + "/entry/" + file); }

Variant FromText(const std::string& xml) {
  auto m = std::make_shared<QorWebMessage>();
  m->LoadXMLString(xml);
  return Variant(m);
}

// The answer: orders in the list's columns, every sixth view-only, every seventh unscheduled.
std::string ListAnswer() {
  std::string rows;
  for (int i = 0; i < gOrders; ++i) {
    const std::string day = std::to_string(10 + i % 18);
    std::string row = "<Row>WO-" + std::to_string(300000 + (i * 7919) % gOrders) + ",SITE-" + std::to_string(i % 500);
    row += ",J" + std::to_string(i % 40) + ",C" + std::to_string(i % 12) + ",";
    row += i % 7 == 6 ? "8888-01-01" : "2026-12-" + day;
    row += ",2026-12-" + day + " 1" + std::to_string(i % 10) + ":30," + std::to_string(8000 + i) + ",";
    row += i % 6 == 4 ? "QRT" : "OP-4471";
    rows += row + "</Row>";
  }
  return "<WebMessage wmName=\"AGVWOListResponse\" wmVersion=\"1\"><WebTable><Name>WorkOrderList</Name><Head>"
         "WorkorderID,AccountID,JobType,JobClass,ScheduleDate,DueDateTime,WorkorderUID,OrderingOperatorID</Head><Rows>" +
         rows + "</Rows></WebTable></WebMessage>";
}

struct Search {
  std::string answer = ListAnswer();
  std::unique_ptr<ashgrove::Ashgrove> control = std::make_unique<ashgrove::Ashgrove>();
  bool verify = true;  // the first showing is checked, untimed
  int items = 0;
  int reds = 0;
  int firstWidth = 0;

  Search() {
    control->SetRegionalFormatInfo("EN");
    QorWebTable trans;
    trans.LoadXMLString(Sample("Translation-EN.xml"));
    control->Initialize(trans);
    Variant config(Sample("ScreenConfig.xml"));
    control->ReceiveMessage(config, Variant(), Variant(""));
    for (const char* file : {"MasterData.xml", "EmptyWorkOrder.xml"}) {
      Variant m = FromText(Sample(file));
      control->ReceiveMessage(m, Variant(), Variant());
    }
    // The person clicks the work-order header once the results are shown, then closes.
    forms::Driver::OnForm("frmWOList", [this](forms::Form& form) {
      auto& f = dynamic_cast<ashgrove::frmWOList&>(form);
      f.lvWO.ColumnClick.Raise(*f.lvWO.ColumnHeaders().Item(1));
      if (verify) {
        items = f.lvWO.ListItems().Count();
        for (int i = 1; i <= items; ++i) reds += f.lvWO.ListItems().Item(i)->ForeColor() == gfx::RGB(192, 0, 0);
        firstWidth = static_cast<int>(f.lvWO.ColumnHeaders().Item(1)->Width());
      }
      f.CloseForm();
    });
  }
};

Search* gSearch;

// The answer arrives as the host passes it: text parsed into a web message, then the control.
void ShowAnswer() {
  Variant m = FromText(gSearch->answer);
  gSearch->control->ReceiveMessage(m, Variant(), Variant());
}
// The same answer's text parsed and its table reached; answers the table's rows.
int32_t BareRows() {
  Variant m = FromText(gSearch->answer);
  return m.AsObjectOf<QorWebMessage>()->Children(1, qorwmctTable).AsObjectOf<QorWebTable>()->Count();
}
void BareLoad() { benchmark::DoNotOptimize(BareRows()); }

// Each side's small freed blocks are merged after it, untimed: glibc merges them at the next
// large request, so the answer shown after a bare load would pay for merging the blocks of the
// document that load freed (the show's own old answer, freed and merged inside its run, still
// counts for the show).
const bench::Side kShow{.run = ShowAnswer, .finish = bench::SettleFrees};
const bench::Side kBare{.run = BareLoad, .finish = bench::SettleFrees};

void SearchAnswerShownAndSorted(benchmark::State& state) { bench::RunSide(state, kShow); }
void BareWebDataLoad(benchmark::State& state) { bench::RunSide(state, kBare); }

BENCHMARK(SearchAnswerShownAndSorted)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareWebDataLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--orders=", &gOrders}, {"--rounds=", &gRounds}});
  bench::SteadyHeap();
  EventLoop loop;
  forms::Driver::OnForm("frmError", [](forms::Form& f) {
    std::fprintf(stderr, "the entry control showed an error\n");
    f.Hide();
  });
  Search search;
  gSearch = &search;
  benchmark::Initialize(&argc, argv);
  ShowAnswer();
  search.verify = false;
  if (search.items != gOrders || search.reds != (gOrders + 1) / 6 || search.firstWidth <= 0) {
    std::fprintf(stderr, "the search form did not show the answer (%d items, %d view-only, width %d)\n", search.items,
                 search.reds, search.firstWidth);
    return 1;
  }
  // Both sides must have the same answer in hand: the bare load reaches every order too.
  if (const int32_t rows = BareRows(); rows != gOrders) {
    std::fprintf(stderr, "the bare load found %d orders, not %d\n", rows, gOrders);
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired best = bench::PairedRounds(kShow, kBare, gRounds);
  std::printf("%d work orders; the fastest of %d rounds in turn\n", gOrders, gRounds);
  const double ratio = best.Ratio();
  bench::Goal("search answer shown and sorted / bare web-data load", ratio, bench::Relation::Under, 3, true,
              bench::Milliseconds(best.work, best.reference));
  std::fflush(stdout);
  search.control.reset();
  return 0;
}
