// The calendar grid's day area: one page of 30 technicians by the 7 days of a week in the
// shift view, with breaks, break exceptions (some of them time off), shift exceptions and
// approved time off. The work repaints the page through the grid's paint path (RedrawControl
// without a rebuild: the day area cleared and every cell painted from the records cached in
// the members); the reference is bare Cairo and Pango drawing the same rectangles, hatches and
// texts (recorded once from the painter) on a surface of the same size, as a plain program
// would: one layout kept per distinct text, laid out once. A second ratio is the first paint
// of a new week: the member trees relinked, the list refilled and every record built from the
// schedule model, against the same reference. Before timing, both sides draw the page after a
// repaint and after a first paint, and every pixel of the two must be the same colour (the
// benchmark names the first that differs, misses both goals and exits with 1 otherwise).
// It prints the fastest of alternating rounds of both (--rounds=N, 10 by default) and the
// ratios; the goal of each is under 2. --keep=1 writes both pages as PNG files.

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Runtime/EventLoop.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Marrowby/CalendarGrid/CellSurface.h"
#include "Web/Marrowby/CalendarGrid/SRQDetail.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/TimeOff/PTOController.h"
#include "bench/AlternatingRounds.h"
#include "bench/BareCairo.h"
#include "bench/Goal.h"

namespace {

using namespace qor;
using namespace qor::marrowby;

constexpr int kTechnicians = 30;
constexpr int kWidth = 1700, kHeight = 1100;  // the grid, pixels

void Add(QorWebData& doc, const char* name, const char* head, const std::vector<std::string>& rows) {
  auto t = doc.AddTable(name, head);
  for (const std::string& r : rows) t->AddRowQuick(r);
}

// The week of Sunday 2025-03-16: technician n works the day or the late pattern, has a break
// exception every third day (time off every sixth), an exception on one day in five and a
// day of approved time off in four.
std::shared_ptr<QorWebData> MakeCalendar() {
  auto doc = std::make_shared<QorWebData>();
  std::vector<std::string> users, shifts, exceptions, breaks, requests;
  for (int n = 1; n <= kTechnicians; ++n) {
    const std::string id = std::string("U").append(std::to_string(n));
    users.push_back(id + ",NOR,tech" + std::to_string(n) + ",First" + std::to_string(n) + ",Last" + std::to_string(n) +
                    ",TECH,FTE,VAN,Technician,Full time,Van,555,2020-01-01,9999-01-01,MCA,,,");
    shifts.push_back(id + ",2025-01-01," + (n % 2 ? "PD" : "PL") + ",");
    for (int d = 0; d < 7; ++d) {
      const std::string day = std::string("2025-03-").append(std::to_string(16 + d));
      if ((n + d) % 3 == 0)
        breaks.push_back(id + "," + day + ",10:00,15,0,," + day + "," + ((n + d) % 6 == 0 ? "PTO" : "REST") + ",x");
      if ((n + d) % 5 == 0) exceptions.push_back(id + "," + day + "," + day + "," + ((n + d) % 10 == 0 ? "" : "LATE"));
    }
    if (n % 4 == 0) {
      const std::string day = "2025-03-" + std::to_string(16 + n % 7);
      requests.push_back(id + ",2025-03-01,09:00,S," + day + "," + day + ",,,VAC,AP,CF,,8");
    }
  }
  Add(*doc, "BusinessUnit", "UID,BusinessUnitDesc,ParentBUID,AuthorizationList", {"VC,Velden,VC,VC|NOR", "NOR,North,VC,NOR"});
  Add(*doc, "User",
      "UID,BUID,LoginID,FirstName,LastName,Role,UserKey1,UserKey2,RoleDesc,UserKey1Desc,UserKey2Desc,PhoneNumber,"
      "ActivationDate,DeactivationDate,PrivilegeList,SkillList,Latitude,Longitude",
      users);
  Add(*doc, "BreakType", "Code,Desc,PTORelated", {"MEAL,Meal,", "REST,Rest,", "PTO,Time off,1"});
  Add(*doc, "Break", "Code,Desc,StartTime,Duration,Variance,BreakType,PTORelated",
      {"LUN,Lunch,12:00,30,15,MEAL,", "AM,Morning,10:00,15,5,REST,", "PM,Afternoon,15:00,15,5,REST,"});
  Add(*doc, "Shift", "Code,Desc,StartTime,StopTime,Breaks,PTORelated",
      {"DAY,Day,08:00,17:00,AM|LUN|PM,", "LATE,Late,12:00,21:00,LUN|PM,"});
  Add(*doc, "WeeklyShift", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday",
      {"WD,Days,,DAY,DAY,DAY,DAY,DAY,DAY", "WL,Lates,LATE,LATE,LATE,LATE,LATE,,"});
  Add(*doc, "ShiftPattern", "Code,Desc,Weekly", {"PD,Days,WD", "PL,Lates,WL"});
  Add(*doc, "UserShift", "UID,EffectiveDate,Pattern,RotationOffset", shifts);
  Add(*doc, "UserShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", exceptions);
  Add(*doc, "UserBreakException", "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType,desc",
      breaks);
  Add(*doc, "BUShift", "UID,EffectiveDate,Pattern,RotationOffset", {"VC,2025-01-01,PD,"});
  Add(*doc, "BUShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", {});
  Add(*doc, "BUBreakException", "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType,desc", {});
  Add(*doc, "UserPTORequest",
      "UserUID,RequestedDate,RequestedTime,PTOType,PTOStartDate,PTOEndDate,PTOStartTime,PTOEndTime,PTOReason,PTOStatus,"
      "PTOSubStatus,PTOComment,ApprovedPTO",
      requests);
  return doc;
}

// One drawing operation of the painter, in twips of the day area as the painter gives them.
struct PlainOp {
  enum Kind { kSolid, kOutline, kText } kind;
  double x, y, w, h;
  gfx::Color color;
  bool hatch;
  int width;
  std::string text;
};

// Records what the painter draws, once, for the reference to draw again.
class Recorder : public CellSurface {
 public:
  void SolidBox(double x, double y, double w, double h, gfx::Color c) override {
    ops.push_back({PlainOp::kSolid, x, y, w, h, c, false, width_, ""});
  }
  void OutlineBox(double x, double y, double w, double h, gfx::Color c) override {
    ops.push_back({PlainOp::kOutline, x, y, w, h, c, hatch_, width_, ""});
  }
  void SetHatch(bool on) override { hatch_ = on; }
  void SetDrawWidth(int px) override { width_ = px; }
  void Text(double x, double y, const std::string& t, std::optional<gfx::Color> c) override {
    ops.push_back({PlainOp::kText, x, y, 0, 0, c.value_or(gfx::Color{0}), false, 1, t});
  }
  double TextHeight(const std::string&) const override { return height; }
  double height = 0;  // the day area's line height, twips
  std::vector<PlainOp> ops;

 private:
  bool hatch_ = false;
  int width_ = 1;
};

// The pixel a twips position falls on (15 twips a pixel, halves up).
int Pixel(double twips) { return static_cast<int>(std::floor(twips / 15 + 0.5)); }

// The plain program: one surface, one hatch pattern, and a layout kept per distinct text
// (laid out the first time the text is drawn), with the screen's text settings: glyphs
// hinted and on whole pixels, each text's first baseline on a whole pixel.
struct Bare : bench::BareCairo {
  Bare(int w, int h) : BareCairo(w, h, "Liberation Sans 8") {
    UseScreenHinting();
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* c = cairo_create(cell);
    cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(c, 0, 0, 0);
    for (int i = 0; i < 8; ++i) cairo_rectangle(c, i, i, 1, 1);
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
  void Page(const std::vector<PlainOp>& ops, int w, int h) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    for (const PlainOp& op : ops) {
      // A box's edges are the pixels its corners fall on, both included.
      const int x = Pixel(op.x), y = Pixel(op.y), ow = Pixel(op.x + op.w) - x + 1, oh = Pixel(op.y + op.h) - y + 1;
      if (op.kind == PlainOp::kSolid) {
        Colour(op.color);
        cairo_rectangle(cr, x, y, ow, oh);
        cairo_fill(cr);
      } else if (op.kind == PlainOp::kOutline) {
        if (op.hatch) {
          cairo_set_source(cr, hatch);
          cairo_rectangle(cr, x, y, ow, oh);
          cairo_fill(cr);
        }
        Colour(op.color);
        cairo_set_line_width(cr, op.width);
        cairo_rectangle(cr, x + op.width / 2.0, y + op.width / 2.0, ow - op.width, oh - op.width);
        cairo_stroke(cr);
      } else if (!op.text.empty()) {
        PangoLayout* text = KeptLayout(op.text);
        const double base = pango_layout_get_baseline(text) / double(PANGO_SCALE);
        Colour(op.color);
        cairo_move_to(cr, x, std::round(y + base) - base);
        pango_cairo_show_layout(cr, text);
      }
    }
    cairo_surface_flush(surface);
  }
  cairo_pattern_t* hatch;
};

// The pixels of the grid's day area that differ from the reference's (colour only: the
// grid's image carries alpha, the reference's surface none); the first one in first.
long DifferentPixels(cairo_surface_t* grid, cairo_surface_t* bare, int& firstX, int& firstY) {
  cairo_surface_flush(grid);
  cairo_surface_flush(bare);
  const int w = cairo_image_surface_get_width(bare), h = cairo_image_surface_get_height(bare);
  if (cairo_image_surface_get_width(grid) != w || cairo_image_surface_get_height(grid) != h) {
    firstX = firstY = -1;
    return long{w} * h;
  }
  const unsigned char* g = cairo_image_surface_get_data(grid);
  const unsigned char* b = cairo_image_surface_get_data(bare);
  const int gs = cairo_image_surface_get_stride(grid), bs = cairo_image_surface_get_stride(bare);
  long differ = 0;
  for (int y = 0; y < h; ++y) {
    const auto* gr = reinterpret_cast<const uint32_t*>(g + static_cast<ptrdiff_t>(y) * gs);
    const auto* br = reinterpret_cast<const uint32_t*>(b + static_cast<ptrdiff_t>(y) * bs);
    for (int x = 0; x < w; ++x) {
      if (((gr[x] ^ br[x]) & 0xFFFFFF) == 0) continue;
      if (differ++ == 0) firstX = x, firstY = y;
    }
  }
  return differ;
}

struct Sides {
  EventLoop loop;
  std::shared_ptr<kit::ControlContext> context = std::make_shared<kit::ControlContext>("bench/calendar.log");
  ConfigGlobals globals{context};
  forms::Form form{"frmBench"};
  forms::Frame frame{form, "frmRW"};
  SRQDetail grid{frame, "SRQDetail1", globals};
  std::shared_ptr<QorWebData> document = MakeCalendar();
  std::vector<PlainOp> plain;
  std::unique_ptr<Bare> bare;
  int width = 0, height = 0;

  Sides() {
    globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf("SS"));
    form.Move(0, 0, (kWidth + 40) * 15, (kHeight + 60) * 15);
    frame.Move(0, 0, kWidth * 15, kHeight * 15);
    grid.Move(0, 0, kWidth * 15, kHeight * 15);
    grid.GetMasterData.Connect([this](std::string&, CalParams&, std::shared_ptr<QorWebData>& d, std::string&) { d = document; });
    grid.SetMember(0);
    grid.SetFilterWhat(UsrSched);
    grid.SetToday("2025-03-16");
    std::shared_ptr<UserSearch> cache;
    std::shared_ptr<QIMController> controller;
    std::shared_ptr<PTOController> timeOff;
    std::shared_ptr<QorWebData> phrases;
    std::shared_ptr<CalParams> record;
    std::string units = "VC|NOR";
    grid.InitControl(cache, controller, timeOff, units, nullptr, 1, phrases, record);
    grid.Resize();
    Recorder recorder;
    recorder.height = grid.picSched.TextHeight("Xg");
    grid.PaintVisibleRows(recorder);
    plain = std::move(recorder.ops);
    width = grid.picSched.InnerPixelWidth();
    height = grid.picSched.InnerPixelHeight();
    bare = std::make_unique<Bare>(width, height);
  }
  void Repaint() { grid.RedrawControl(false); }
  void NewWeek() { grid.RedrawControl(true); }
  void DrawBare() { bare->Page(plain, width, height); }
  bench::Side repaint{[] {}, [this] { Repaint(); }};
  bench::Side newWeek{[] {}, [this] { NewWeek(); }};
  bench::Side reference{[] {}, [this] { DrawBare(); }};
};

Sides* gSides = nullptr;

void GridRepaint(benchmark::State& state) { bench::RunSide(state, gSides->repaint); }
void GridNewWeek(benchmark::State& state) { bench::RunSide(state, gSides->newWeek); }
void BareCairoPangoPage(benchmark::State& state) { bench::RunSide(state, gSides->reference); }

BENCHMARK(GridRepaint)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(GridNewWeek)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BareCairoPangoPage)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  int rounds = 10, keep = 0;
  bench::TakeNumberOptions(argc, argv, {{"--rounds=", &rounds}, {"--keep=", &keep}});
  bench::SteadyHeap();
  benchmark::Initialize(&argc, argv);
  auto sides = std::make_unique<Sides>();
  gSides = sides.get();
  // Both sides draw the same pixels, after a repaint and after the first paint of a week.
  bool same = true;
  for (const bool newWeek : {false, true}) {
    newWeek ? sides->NewWeek() : sides->Repaint();
    sides->DrawBare();
    const gfx::Picture image = sides->grid.picSched.Image();
    int x = 0, y = 0;
    const long differ = DifferentPixels(image.Native(), sides->bare->surface, x, y);
    if (differ == 0) continue;
    same = false;
    std::fprintf(stderr, "bench_calendar: after the %s, %ld pixels of the grid differ from the reference's, the first at (%d, %d)\n",
                 newWeek ? "first paint of a week" : "repaint", differ, x, y);
  }
  if (keep) {
    sides->Repaint();
    sides->grid.picSched.Image().SavePng("bench_calendar_grid.png");
    sides->DrawBare();
    cairo_surface_write_to_png(sides->bare->surface, "bench_calendar_bare.png");
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired repaint = bench::PairedRounds(sides->repaint, sides->reference, rounds);
  const bench::Paired week = bench::PairedRounds(sides->newWeek, sides->reference, rounds);
  std::printf("calendar grid, a page of %d technicians x 7 days, %d x %d pixels, %zu distinct texts (fastest of %d rounds)\n",
              kTechnicians, sides->width, sides->height, sides->bare->keptLayouts.size(), rounds);
  std::printf("repaint %.3f ms, first paint of a week %.3f ms, bare Cairo and Pango %.3f ms\n", repaint.work * 1e3,
              week.work * 1e3, repaint.reference * 1e3);
  bench::Goal("calendar repaint / bare Cairo and Pango", repaint.Ratio(), bench::Relation::Under, 2, same);
  bench::Goal("calendar first paint of a week / bare Cairo and Pango", week.Ratio(), bench::Relation::Under, 2, same);
  gSides = nullptr;
  sides.reset();
  benchmark::Shutdown();
  return same ? 0 : 1;
}
