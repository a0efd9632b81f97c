// A configured list screen shown: the screen frame fills its list view from a work-order
// table of 5,000 comments (the columns of the screen, each row's fields read by name, items
// tagged with their rows, the columns sized to their entries and headings), beside the same
// items added bare to the list view, in alternating rounds of the same run. Goal: under 2.
//
//   bench_screens [--rows=N] [--rounds=N] [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Dom/Document.h"
#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/FlexGrid.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Runtime/EventLoop.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/Ashgrove/EntryControl/ScreenConfig.h"
#include "Web/Ashgrove/EntryControl/cData.h"
#include "Web/Ashgrove/EntryControl/tests/DetailHost.h"
#include "Web/Ashgrove/Screens/cFrame.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"

namespace {

using namespace qor;

int gRows = 5000;
int gRounds = 7;

const char* const kColumns[] = {"CommentDateTime", "CommentBy", "CommentText"};

struct Screens : ashgrove::test::DetailHost {
  ashgrove::cData data;
  ashgrove::ScreenConfig config;
  ashgrove::cFrame frame;
  std::shared_ptr<QorWebTable> table;

  Screens() {
    form.Move(0, 0, 15000, 9000);
    tsCommon.Move(120, 120, 13000, 8000);
    form.Show();
    QorWebData set;
    set.AddTable("WorkOrder", "Priority")->AddRowQuick(std::string("1"));
    auto comments = set.AddTable("WorkComment", "WorkorderUID,CommentDateTime,CommentBy,CommentText,CodeType");
    for (int i = 0; i < gRows; ++i)
      comments->AddRowQuick("7001,2026-12-" + std::to_string(10 + i % 18) + " 1" + std::to_string(i % 10) + ":0" +
                            std::to_string(i % 6) + ",user" + std::to_string(i % 40) + ",Comment number " +
                            std::to_string(i) + " about the drop,");
    set.AddTable("ProcessingCodes", "Code,CodeType");
    data.Initialize(set.XML(), std::make_shared<QorWebData>());
    std::string fields;
    for (const char* c : kColumns) fields += std::string("<Field><FieldID>") + c + "</FieldID></Field>";
    const dom::Document doc = dom::Document::Parse(
        "<AGVScreens><Screen><ScreenName>CommentList</ScreenName><ScreenTable>WorkComment</ScreenTable>"
        "<ScreenType>TabList</ScreenType><Fields>" + fields + "</Fields></Screen></AGVScreens>");
    config = ashgrove::ScreenConfig(doc, doc.DocumentElement());
    frame.Initialize(data, controls, std::make_shared<QorTranslator>(), config);
    table = data.GetTable("WorkComment");
  }
};

Screens* gScreens;

void ShowListScreen() { gScreens->frame.AddToList("CommentList"); }

// The same items straight into the list view: its columns, each row's three values, the tag.
void BareItems() {
  forms::ListView& list = gScreens->lvCommon;
  list.ListItems().Clear();
  list.ColumnHeaders().Clear();
  for (const char* c : kColumns) list.ColumnHeaders().Add(0, "", c);
  QorWebTable& table = *gScreens->table;
  for (int32_t r = 1; r <= table.Count(); ++r) {
    auto row = table.Row(r);
    auto item = list.ListItems().Add(0, "", row->Field(Variant(2)));
    item->SetSubItems(1, row->Field(Variant(3)));
    item->SetSubItems(2, row->Field(Variant(4)));
    item->SetTag(Variant(r));
  }
}

// The bare items with the columns sized as the screen sizes them: what the frame adds itself.
void BareItemsSized() {
  BareItems();
  ashgrove::AutoSizeColumns(gScreens->lvCommon, nullptr, true);
}

const bench::Side kShow{.run = ShowListScreen};
const bench::Side kBare{.run = BareItems};
const bench::Side kBareSized{.run = BareItemsSized};

void ListScreenShown(benchmark::State& state) { bench::RunSide(state, kShow); }
void BareListItems(benchmark::State& state) { bench::RunSide(state, kBare); }

BENCHMARK(ListScreenShown)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareListItems)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--rows=", &gRows}, {"--rounds=", &gRounds}});
  bench::SteadyHeap();
  EventLoop loop;
  Screens screens;
  gScreens = &screens;
  benchmark::Initialize(&argc, argv);
  ShowListScreen();
  auto& items = screens.lvCommon.ListItems();
  if (items.Count() != gRows || items.Item(gRows)->SubItems(2).find("number " + std::to_string(gRows - 1)) ==
                                    std::string::npos) {
    std::fprintf(stderr, "the list screen did not show the table (%d items)\n", items.Count());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired best = bench::PairedRounds(kShow, kBare, gRounds);
  std::printf("%d rows; the fastest of %d rounds in turn\n", gRows, gRounds);
  const double ratio = best.Ratio();
  bench::Goal("list screen shown / bare list items", ratio, bench::Relation::Under, 2, true,
              bench::Milliseconds(best.work, best.reference));
  // Most of the difference is measuring every distinct text for the column widths.
  const bench::Paired sized = bench::PairedRounds(kShow, kBareSized, gRounds);
  std::printf("list screen shown / bare list items with the same column sizing %6.2f (%.1f ms / %.1f ms)\n",
              sized.Ratio(), sized.work * 1e3, sized.reference * 1e3);
  std::fflush(stdout);
  return 0;
}
