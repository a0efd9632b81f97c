// The dispatch board's full reload of one working day from a scripted host, beside the bare
// web-data load of the same answers in the same run. The day holds 1,000 technicians
// ("FSR", with a break each), 10 work orders on each technician's route (the host's 57
// columns) and 5,000 unassigned orders for the pool: 15,000 orders in all. The work is
// `RefreshAll` with its full reload: the technicians' answer, the technicians' orders, the
// unassigned and the cancelled lists, the subscriptions, the responses, the filters, the map
// data and both boards. The reference is QorWebTable::LoadXMLString of each answer text.
//
// The ratios come from rounds in which the work, its reference and a floor under the work (the
// same loads and a plain loop over the same answers, bench/PlainOrderLoop.h: a record of each
// technician with its breaks, each order's record filed under its route; and the lists the
// board shows, each pool order's 36 texts and each technician's 9, checked equal to the
// board's grids before the rounds) take turns, the fastest round of each counting
// (--rounds=N, 30 by default); the goal is the reload under 3.5 times the floor. --technicians=N changes the size (10 route orders and 5 pool orders per
// technician; the times per technician compare sizes). All sides get the large answers copied
// before their timed run and let go of them in it; the heap keeps what is freed
// (bench::SteadyHeap), so no side pays for pages another handed back.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Framework/QorUtility/FieldCodec.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/EventLoop.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchSelection/frmSelect.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Shell/Stavelin.h"
#include "bench/AlternatingRounds.h"
#include "bench/PlainOrderLoop.h"

namespace {

using namespace qor;
using namespace qor::stavelin;

int gTechnicians = 1000;
int gRounds = 30;
int gPhases = 0;
constexpr int kRouteOrders = 10;
constexpr int kPoolOrders = 5;

const char* const kFsrHead =
    "UserUID,LoginID,FirstName,LastName,BUID,BUIDDesc,ZIP,TZ,ShiftRole,ShiftRoleDesc,Key1,Key1Desc,Key2,Key2Desc,"
    "StatusHistory,TruckID,GPSUnitID,HHStatusCode,PhoneNumber,LastLatitude,LastLongitude,Expiration,GPSTrack,"
    "GISTrack,Latitude,Longitude,SkillList,RoutingAreaList,PrivilegeList,ShiftStartDateTime,ShiftStopDateTime,"
    "ScheduleDate,BreakList";
const char* const kOrderHead =
    "WorkOrderUID,WorkOrderID,SMSID,SMSJobNumber,AccountID,JobID,JobType,JobTypeDesc,JobClass,JobClassDesc,"
    "JobStatus,SubStatus,StatusDesc,ScheduleDate,TimeSlotCode,TimeSlotDesc,TimeSlotStart,TimeSlotEnd,"
    "EstJobDuration,StdJobDuration,EstTravelDuration,EstWrapUpDuration,EstSTDateTime,Priority,FsrUserUID,"
    "FsrLoginID,FSRBUID,BUID,BUIDDesc,StreetAddress,City,State,ZIP,CustFirstName,CustLastName,CustomerPhone1,"
    "RoutingAreaCode,RoutingAreaCodeDesc,RequirementList,Latitude,Longitude,OrderDateTime,DueDateTime,"
    "ReasonCode,IVRCallType,IVRCallStatus,SMSError,VersionID,LastTardyMin,LastLagMin,CoordX,CoordY,Tag,"
    "Pending,Error,Submitted,ErrorMessage";

// The host's answers of the day, the same for the same size.
struct Day {
  std::string users, routeOrders, poolOrders, empty, currentTime;
};

Day MakeDay() {
  static const char* const first[] = {"Amara", "Tomas", "Grace", "Devika", "Ren", "Owen", "Ines", "Priya"};
  static const char* const last[] = {"Okafor", "Reyes", "Lindqvist", "Patel", "Nakamura", "Feld", "Raman"};
  static const char* const status[] = {"AS", "IP", "CP", "AS", "JC"};
  static const char* const types[] = {"INS", "REP", "DROP", "UPG", "DISC"};
  uint32_t seed = 4711;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  Day day;
  day.users = Concat({"<WebTable><Name>FSR</Name><Head>", kFsrHead, "</Head><Rows>"});
  day.routeOrders = Concat({"<WebTable><Name>WorkOrder</Name><Head>", kOrderHead, "</Head><Rows>"});
  day.poolOrders = day.routeOrders;
  char buf[200];
  int n = 0;
  auto order = [&](const std::string& uid, const std::string& login, const std::string& state,
                   const std::string& lat, const std::string& lon) {
    const unsigned slot = 480 + (next() % 4u) * 120u;
    const unsigned est = slot + next() % 150u;
    const std::vector<std::string> row = {
        std::to_string(600000 + n), Concat({"WO-", std::to_string(n)}), "VCN", Concat({"J", std::to_string(n)}),
        Concat({"8812-", std::to_string(next() % 100000u)}), "01", types[next() % 5u], "Repair", "RES", "Residential",
        state, state == "UN" ? "" : "CF", "Assigned", "2025-03-18", "AM", "8-12", std::to_string(slot),
        std::to_string(slot + 240), std::to_string(30 + next() % 60u), "60", "15", "10", std::to_string(est), "2", uid,
        login, "PVN", "PVN", "Port Velden PVN", Concat({std::to_string(1 + next() % 900u), " Harbour Road"}),
        "Port Velden", "VL", "40712", "Jonas", "Feld", "555-0322", "N1", "North Harbour", "INS|UPG", lat, lon,
        "2025-03-11 11:21:00", "2025-03-18 12:00:00", "", "CNF", "NA", "", "4", "", "", "", "", "", "", "", "", ""};
    ++n;
    return Concat({"<Row>", FieldCodec::Join(row), "</Row>"});
  };
  for (int t = 0; t < gTechnicians; ++t) {
    const std::string uid = std::to_string(10000 + t);
    const std::string login = Concat({"tech", std::to_string(next() % 100000u), "_", std::to_string(t)});
    std::snprintf(buf, sizeof buf, "41.%04u", next() % 10000u);
    const std::string lat = buf;
    std::snprintf(buf, sizeof buf, "-70.%04u", next() % 10000u);
    const std::string lon = buf;
    const std::vector<std::string> tech = {
        uid, login, first[next() % 8u], last[next() % 7u], "PVN", "Port Velden PVN", "40712", "EST", "TECH",
        "Service technician", "T1", "Tier 1", "VAN", "Van crew", "ENR~2025-03-18 07:52~|ONS~2025-03-18 08:21~",
        Concat({"TRK-", uid}), Concat({"GPS-", uid}), "OK", "555-0142", lat, lon, "2025-12-31",
        Concat({"07:45~", lat, "~", lon, "|08:00~", lat, "~", lon}), "", lat, lon, "INS~100|DROP~120|UPG~100",
        "N1~North|N2~Mill", "MCA|TECH", "480", "1020", "2025-03-18", "12:00~30~15"};
    day.users.append("<Row>").append(FieldCodec::Join(tech)).append("</Row>");
    for (int o = 0; o < kRouteOrders; ++o) day.routeOrders += order(uid, login, status[next() % 5u], lat, lon);
    for (int o = 0; o < kPoolOrders; ++o) day.poolOrders += order("0", "", "UN", lat, lon);
  }
  day.users += "</Rows></WebTable>";
  day.routeOrders += "</Rows></WebTable>";
  day.poolOrders += "</Rows></WebTable>";
  day.empty = Concat({"<WebTable><Name>WorkOrder</Name><Head>", kOrderHead, "</Head><Rows></Rows></WebTable>"});
  day.currentTime = "<WebTable><Name>CurrentTime</Name><Head>CurrentTime</Head><Rows><Row>2025-03-18 10:30</Row></Rows></WebTable>";
  return day;
}

const Day& TheDay() {
  static const Day day = MakeDay();
  return day;
}

// --phases=1: the time since the reload's start or its last progress text, printed beside
// each text (and beside the reload's end), to see where it goes; at the end, the steps of the
// fastest reload.
std::chrono::steady_clock::time_point gLastPhase;

// The steps of the reload running now and of the fastest so far: each text with its time, the
// row counts of a loader's progress texts folded into one step.
using Steps = std::vector<std::pair<std::string, double>>;
Steps gSteps, gFastestSteps;
double gFastestTotal = 0;

void Phase(const char* text) {
  if (!gPhases) return;
  const auto now = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double>(now - gLastPhase).count() * 1000;
  std::fprintf(stderr, "%8.1f ms  %s\n", ms, text);
  gLastPhase = now;
  std::string step = text;
  const size_t count = step.rfind(" (");
  if (count != std::string::npos && step.ends_with(")") && step.find(" of ", count) != std::string::npos)
    step = step.substr(0, count) + " (rows)";
  if (!gSteps.empty() && gSteps.back().first == step)
    gSteps.back().second += ms;
  else
    gSteps.emplace_back(step, ms);
}

// Ends the reload's steps: kept when it was the fastest reload so far.
void EndSteps() {
  if (!gPhases) return;
  double total = 0;
  for (const auto& s : gSteps) total += s.second;
  if (gFastestSteps.empty() || total < gFastestTotal) {
    gFastestTotal = total;
    gFastestSteps = gSteps;
  }
  gSteps.clear();
}

void PrintFastestSteps() {
  if (!gPhases || gFastestSteps.empty()) return;
  std::printf("the fastest reload's steps (%.1f ms; each time is that of the step ending at the text):\n", gFastestTotal);
  for (const auto& [step, ms] : gFastestSteps) std::printf("%8.1f ms  %s\n", ms, step.c_str());
}

// A board started as a host starts it (the selection accepted on an empty day), then
// answering from the day.
struct Board {
  EventLoop loop;
  std::unique_ptr<Stavelin> board;
  bool full = false;
  // The large answers of the next reload, copied before it by Prepare and moved out when asked for.
  std::string users, routeOrders, poolOrders;

  void Prepare() {
    const Day& day = TheDay();
    users = day.users;
    routeOrders = day.routeOrders;
    poolOrders = day.poolOrders;
  }
  // A prepared answer handed over, or a copy of the day's when none is prepared.
  static std::string Take(std::string& prepared, const std::string& original) {
    return prepared.empty() ? original : std::exchange(prepared, std::string());
  }

  Board() {
    forms::Driver::OnForm("frmSelect", [](forms::Form& f) {
      forms::UserInput::Click(static_cast<frmSelect&>(f).cmdOK);
    });
    // A failure's dialog is written out and closed (the check then fails).
    forms::Driver::OnForm("frmError", [](forms::Form& f) {
      auto& d = static_cast<frmError&>(f);
      std::fprintf(stderr, "error %s: %s at %s\n", d.lblErrNum.Caption().c_str(), d.lblErrStr.Text().c_str(),
                   d.lblErrLoc.Caption().c_str());
      forms::UserInput::Click(d.cmdCont);
    });
    board = std::make_unique<Stavelin>("Stavelin1");
    board->Move(0, 0, 1280 * 15, 800 * 15);
    board->InitNew();
    board->ConnectRequest("GetSessionInfo", [](SVParams& p) {
      p.ResultXML =
          "<WebTable><Name>SessionInfo</Name><Head>LoginID,UserUID,EnterpriseID,OperatorID,TZ,DST,DomainName,BUID,"
          "BUIDUnionList,BUIDPermissionList,Language,PrivilegeList,LocalLanguageID,UserBUID</Head><Rows><Row>"
          "kbrandt,20017,VELDEN,OP-4471,EST,1,velden.example,PVN,PVN,PVN,EN,FMP|MCA,1033,PVN</Row></Rows></WebTable>";
    });
    board->ConnectRequest("GetMasterData", [](SVParams& p) {
      p.ResultXML =
          "<WebData><WebTable><Name>OriginalBusinessUnit</Name><Head>BUID,ParentBUID,Partition</Head><Rows>"
          "<Row>PVN,PVN,</Row></Rows></WebTable><WebTable><Name>UserStatus</Name><Head>UserStatus,DisplayCode,"
          "UserStatusDesc,AvailableFlag,MCAFlag,Category</Head><Rows><Row>ENR,ENR,En route,-1,0,WORK</Row>"
          "<Row>ONS,ONS,On site,0,0,WORK</Row></Rows></WebTable></WebData>";
    });
    board->ConnectRequest("GetTranslationTable", [](SVParams& p) {
      p.ResultXML = "<WebTable><Name>TranslationTable</Name><Head>PhraseCode,PhraseText</Head><Rows></Rows></WebTable>";
    });
    board->ConnectRequest("GetProfiles", [](SVParams& p) {
      p.ResultXML = "<WebProfiles><WebProfile><ProfileID>Default</ProfileID><WebData></WebData></WebProfile></WebProfiles>";
    });
    board->ConnectRequest("GetUsers", [this](SVParams& p) {
      p.ResultXML = full ? Take(users, TheDay().users) : "<WebTable><Name>FSR</Name><Head>" + std::string(kFsrHead) +
                                                "</Head><Rows></Rows></WebTable>";
    });
    board->ConnectRequest("GetWorkOrders", [this](SVParams& p) {
      const Day& day = TheDay();
      p.CurrentTimeXML = day.currentTime;
      if (!full)
        p.ResultXML = day.empty;
      else if (p.FilterJobStatus == "1|AS|IP|CP|JC|XO|ND")
        p.ResultXML = Take(routeOrders, day.routeOrders);
      else if (p.FilterJobStatus == "1|UN")
        p.ResultXML = Take(poolOrders, day.poolOrders);
      else
        p.ResultXML = day.empty;
    });
    board->ResetControl();
    full = true;
    board->Status.Connect([](const std::string& text) { Phase(text.c_str()); });
  }
};

std::unique_ptr<Board> gBoard;

Board& TheBoard() {
  if (!gBoard) gBoard = std::make_unique<Board>();
  return *gBoard;
}

void Reload() {
  Stavelin& board = *TheBoard().board;
  gLastPhase = std::chrono::steady_clock::now();
  board.RefreshAll(true);
  Phase("(end of the reload)");
  EndSteps();
}

// The lists a plain program showing the same board keeps beside its routes: each pool
// order's 36 texts as the pool list shows them, in the answer's order, and each technician's
// 9 texts as the technicians' list shows them. Each row is a vector of strings made from the
// row's fields; dates, times and numbers are written with the C library in the board's default
// (en-US) forms. The board's own structure (a row object per order, the filter's dialog, its
// second reading of the technicians) has no part in it.
struct PlainLists {
  std::vector<std::vector<std::string>> pool, technicians;

  // The fields of each row of a table, in the order of columns (blank for a missing one), from
  // the plain loop's split of the same rows (first: the table's first row there).
  template <size_t N, typename Build>
  static void EachRow(QorWebTable& table, const bench::PlainOrderLoop& plain, size_t first,
                      const char* const (&names)[N], Build build) {
    const auto& columns = *table.Wrapper()->ColumnSet();
    int32_t at[N];
    for (size_t c = 0; c < N; ++c) at[c] = columns.Find(names[c]);
    plain.EachRow(first, at, build);
  }

  static int Whole(std::string_view text) { return bench::PlainOrderLoop::Whole(text); }
  // "yyyy-mm-dd" as "m/d/yyyy"; with " hh:mm:ss" after it, the time as "h:mm:ss AM".
  static std::string DateText(std::string_view field) {
    if (field.size() < 10) return {};
    char text[40];
    int n = std::snprintf(text, sizeof text, "%d/%d/%d", Whole(field.substr(5, 2)), Whole(field.substr(8, 2)),
                          Whole(field.substr(0, 4)));
    if (field.size() >= 19) {
      const int hour = Whole(field.substr(11, 2));
      n += std::snprintf(text + n, sizeof text - n, " %d:%.2s:%.2s %s", hour % 12 == 0 ? 12 : hour % 12,
                         field.data() + 14, field.data() + 17, hour < 12 ? "AM" : "PM");
    }
    return std::string(text, n);
  }
  static std::string MinutesText(std::string_view field) {
    const int minutes = Whole(field);
    char text[16];
    return std::string(text, std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60));
  }
  static std::string NumberText(std::string_view field) {
    double value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
  }

  void AddPool(QorWebTable& table, const bench::PlainOrderLoop& plain, size_t first) {
    static const char* const names[] = {
        "WorkOrderID",    "JobID",          "JobTypeDesc",         "JobClassDesc",    "JobStatus",
        "SubStatus",      "CustFirstName",  "CustLastName",        "StreetAddress",   "City",
        "State",          "ZIP",            "CustomerPhone1",      "CustomerPhone2",  "Key1Desc",
        "Key2Desc",       "RoutingAreaCodeDesc", "ScheduleDate",   "OrderDateTime",   "DueDateTime",
        "PartitionID",    "Priority",       "TimeSlotDesc",        "TimeSlotStart",   "TimeSlotEnd",
        "EstJobDuration", "VersionID",      "Latitude",            "Longitude",       "IVRCallTypeDesc",
        "IVRCallStatusDesc", "AccountID",   "CallOutComeDesc",     "SMSJobNumber",    "ReworkFlag",
        "ReworkCount"};
    pool.reserve(pool.size() + table.Count());
    EachRow(table, plain, first, names, [&](const std::string_view (&f)[36]) {
      std::vector<std::string> row;
      row.reserve(36);
      for (int c = 0; c < 17; ++c) row.emplace_back(f[c]);
      row.push_back(DateText(f[17].substr(0, 10)));
      row.push_back(DateText(f[18]));
      row.push_back(DateText(f[19]));
      row.emplace_back(f[20]);
      row.push_back(std::to_string(Whole(f[21])));
      row.emplace_back(f[22]);
      row.push_back(MinutesText(f[23]));
      row.push_back(MinutesText(f[24]));
      row.push_back(std::to_string(Whole(f[25])));
      row.emplace_back(f[26]);
      row.push_back(NumberText(f[27]));
      row.push_back(NumberText(f[28]));
      for (int c = 29; c < 34; ++c) row.emplace_back(f[c]);
      row.emplace_back(f[34] == "1" ? "1" : "No");
      row.push_back(std::to_string(Whole(f[35])));
      pool.push_back(std::move(row));
    });
  }

  void AddTechnicians(QorWebTable& table, const bench::PlainOrderLoop& plain, size_t first) {
    static const char* const names[] = {"LoginID",       "FirstName", "LastName",  "BUIDDesc",   "Key1Desc",
                                        "Key2Desc",      "ShiftRoleDesc", "GPSUnitID", "PhoneNumber"};
    technicians.reserve(technicians.size() + table.Count());
    EachRow(table, plain, first, names, [&](const std::string_view (&f)[9]) {
      technicians.emplace_back(std::begin(f), std::end(f));
    });
  }
};

// The reference gets the answers as the reload does (copied before the timed run, let go of in
// it), so both sides meet the same heap. With a plain loop, the technicians and both order
// lists also go through it (the floor under the reload's build).
void LoadAnswers(bench::PlainOrderLoop* plain, PlainLists* lists = nullptr) {
  const Day& day = TheDay();
  Board& host = TheBoard();
  const std::string users = Board::Take(host.users, day.users);
  const std::string routeOrders = Board::Take(host.routeOrders, day.routeOrders);
  const std::string poolOrders = Board::Take(host.poolOrders, day.poolOrders);
  for (const std::string* text : {&users, &routeOrders, &poolOrders, &day.empty, &day.empty, &day.currentTime}) {
    QorWebTable table;
    table.LoadXMLString(*text);
    // The lists take their texts from the rows the plain loop split: a program splits once.
    if (plain && text == &users) {
      const size_t first = plain->AddTechnicians(table);
      if (lists) lists->AddTechnicians(table, *plain, first);
    }
    if (plain && (text == &routeOrders || text == &poolOrders)) {
      const size_t first = plain->AddOrders(table);
      if (lists && text == &poolOrders) lists->AddPool(table, *plain, first);
    }
    benchmark::DoNotOptimize(table);
  }
}

void BareLoad() { LoadAnswers(nullptr); }

// The floor: the same loads, the route model's records and the board's lists.
void PlainLoopInto(PlainLists& lists) {
  bench::PlainOrderLoop plain;
  LoadAnswers(&plain, &lists);
  benchmark::DoNotOptimize(plain.Finish(630));
}

void PlainLoop() {
  PlainLists lists;
  PlainLoopInto(lists);
  benchmark::DoNotOptimize(lists);
}

// The floor's lists against the board's grids, row by row and text by text: the pool list's
// 36 cells of each order from its second column on, the technicians' 9 from their fourth.
bool SameLists() {
  PlainLists lists;
  TheBoard().Prepare();
  PlainLoopInto(lists);
  Stavelin& b = *TheBoard().board;
  const auto same = [](forms::ListGrid& grid, const std::vector<std::vector<std::string>>& rows, int first,
                       const char* what) {
    if (grid.Rows() != static_cast<int>(rows.size())) {
      std::fprintf(stderr, "%s: %d rows in the board's list, %zu in the floor's\n", what, grid.Rows(), rows.size());
      return false;
    }
    for (int r = 1; r <= grid.Rows(); ++r)
      for (size_t c = 0; c < rows[r - 1].size(); ++c)
        if (grid.CellText(r, first + static_cast<int>(c)) != rows[r - 1][c]) {
          std::fprintf(stderr, "%s, row %d, text %zu: \"%s\" in the board's list, \"%s\" in the floor's\n", what, r,
                       c + 1, grid.CellText(r, first + static_cast<int>(c)).c_str(), rows[r - 1][c].c_str());
          return false;
        }
    return true;
  };
  return same(b.PoolScheds1().grFSR, lists.pool, 2, "pool") &&
         same(b.GantScheds1().grFSR, lists.technicians, 4, "technicians");
}

// The reload must be right before its speed counts: every technician with its break and its
// orders, the pool with the unassigned orders.
bool Check() {
  Reload();
  Stavelin& b = *TheBoard().board;
  if (b.FSRs()->Count() != gTechnicians || b.StepText() != "50.After EnableControls ") {
    std::fprintf(stderr, "%d technicians, step \"%s\"\n", b.FSRs()->Count(), b.StepText().c_str());
    return false;
  }
  for (const auto& fsr : *b.FSRs())
    if (fsr->WOCount() != kRouteOrders || fsr->Count() != kRouteOrders + 3) return false;
  return b.Pool()->WOCount() == gTechnicians * kPoolOrders;
}

using bench::Side;

const Side kReload{.prepare = [] { TheBoard().Prepare(); }, .run = Reload};
const Side kBare{.prepare = [] { TheBoard().Prepare(); }, .run = BareLoad};
const Side kPlain{.prepare = [] { TheBoard().Prepare(); }, .run = PlainLoop};

void FullReloadOfTheDay(benchmark::State& state) {
  bench::RunSide(state, kReload);
  state.counters["technicians"] = gTechnicians;
}
void BareWebDataLoad(benchmark::State& state) {
  bench::RunSide(state, kBare);
  state.counters["technicians"] = gTechnicians;
}

BENCHMARK(FullReloadOfTheDay)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareWebDataLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--technicians=", &gTechnicians}, {"--rounds=", &gRounds}, {"--phases=", &gPhases}});
  bench::SteadyHeap();
  Clock::UseManual(Date{DateSerial(2025, 3, 18).serial + 630 / 1440.0});
  benchmark::Initialize(&argc, argv);
  if (!Check()) {
    std::fprintf(stderr, "the day loaded by the reload is wrong\n");
    return 1;
  }
  const bool same = SameLists();
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Floored best = bench::FlooredRounds(kReload, kBare, kPlain, gRounds);
  std::printf("%d technicians, %d route and %d pool orders each; the fastest of %d rounds of the three in turn\n",
              gTechnicians, kRouteOrders, kPoolOrders, gRounds);
  bench::PrintFloored("full reload of the day", "plain loop over the answers", "technician", gTechnicians, best, 3.5, same);
  PrintFastestSteps();
  std::fflush(stdout);
  // The board goes before the statics it uses.
  gBoard.reset();
  return 0;
}
