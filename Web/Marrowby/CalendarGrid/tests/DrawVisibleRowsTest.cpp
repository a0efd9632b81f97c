// The drawing pass on a fixture week, through a recording surface: what each member's day
// cell shows in the shift view (own pattern, break exceptions plain and time-off related,
// approved time off, an exception removing the shift, one giving other times, a pattern
// inherited from the unit, a deactivation inside the week), in the routing view, for
// business units and their quota views, and in a mode without cells. Each cell is summed up from its primitives:
//   kind  P blue pattern, E green exception, T maroon time off, - green outline, . nothing
//   then  h when hatched, the caption, f for the amber frame, sN yellow slots, m: marks
//         (a amber, m maroon).
#include "Web/Marrowby/CalendarGrid/tests/GridTesting.h"

#include <algorithm>
#include <cmath>

#include "Web/Marrowby/MasterData/DisplayMode.h"

namespace qor::marrowby::test {
namespace {

using Week = std::vector<std::string>;

class DrawVisibleRowsTest : public GridTest {
 protected:
  void SetUp() override {
    Data({{"User",
           {UserRow("T3", "MID", "t3", "Tia", "Three", "TECH"),
            UserRow("T4", "MID", "t4", "Tor", "Four", "TECH", "2026-01-01", "2026-03-10")}},
          {"UserShift", {"T1,2026-01-01,PD,", "T4,2026-01-01,PD,"}},
          {"BUShift", {"MID,2026-01-01,PL,"}},
          {"UserShiftException", {"T1,2026-03-12,2026-03-12,", "T1,2026-03-13,2026-03-13,LATE"}},
          {"UserBreakException",
           {"T1,2026-03-09,10:00,15,0,,2026-03-09,L,Tea", "T1,2026-03-10,14:00,30,0,,2026-03-10,V,Leave"}},
          {"UserRoutingArea", {"T1,2026-01-01,RP1,"}}},
         {"T1,2026-03-01,09:00,S,2026-03-11,2026-03-11,,,OFF,AP,CF,,8",
          "T1,2026-03-01,09:30,S,2026-03-14,2026-03-14,,,OFF,CF,AP,,8"});
  }

  // The cells of the displayed rows, as summed up above.
  std::vector<Week> Cells() {
    RecordingSurface surface;
    grid.PaintVisibleRows(surface);
    const double day = std::lround(grid.CalHeader1.WidthWeekHeader() / 7.0);
    const double row = 2 * std::lround(grid.grFSR.RowHeight(1) * 15.0 / 2);
    std::vector<Week> cells(static_cast<size_t>(grid.grFSR.Rows()), Week(7));
    std::vector<std::vector<std::vector<Op>>> ops(cells.size(), std::vector<std::vector<Op>>(7));
    for (const Op& op : surface.ops) {
      if (op.op == "hatch" || op.op == "width") {
        for (auto& r : ops)
          for (auto& c : r) c.push_back(op);
        continue;
      }
      const auto r = static_cast<size_t>(op.y / row), d = static_cast<size_t>(op.x / day);
      if (r < ops.size() && d < 7) ops[r][d].push_back(op);
    }
    for (size_t r = 0; r < ops.size(); ++r)
      for (size_t d = 0; d < 7; ++d) cells[r][d] = Summary(ops[r][d]);
    return cells;
  }

  static std::string Summary(const std::vector<Op>& ops) {
    std::string kind = ".", caption, marks;
    bool hatched = false, framed = false, drawn = false, hatch = false;
    int slots = 0;
    for (const Op& op : ops) {
      if (op.op == "hatch") hatch = op.value != 0;
      if (op.op == "width") continue;
      if (op.op == "hatch") continue;
      if (op.op == "text") {
        caption = op.text;
        continue;
      }
      if (!drawn) {
        drawn = true;
        kind = op.op == "outline" ? "-" : op.color == kBlue ? "P" : op.color == kGreen ? "E" : op.color == kMaroon ? "T" : "?";
        continue;
      }
      if (op.op == "outline" && op.color == kAmber) framed = true;
      else if (op.op == "outline" && hatch) hatched = true;
      if (op.op == "solid" && op.color == kYellow) ++slots;
      if (op.op == "solid" && (op.color == kAmber || op.color == kMaroon))
        marks += op.color == kAmber ? "a" : "m";
    }
    const bool anything =
        std::any_of(ops.begin(), ops.end(), [](const Op& op) { return op.op != "hatch" && op.op != "width"; });
    if (!anything) return "";
    if (!drawn && caption.empty()) return ".";
    std::string s = kind;
    if (hatched) s += " h";
    if (!caption.empty()) s += " " + caption;
    if (framed) s += " f";
    if (drawn && kind != "-" && kind != "T") s += " s" + std::to_string(slots);
    if (!marks.empty()) s += " m:" + marks;
    return s;
  }
};

TEST_F(DrawVisibleRowsTest, TheShiftViewOfAFixtureWeek) {
  Start(UsrSched);
  const std::vector<Week> cells = Cells();
  ASSERT_EQ(cells.size(), 3u);
  const std::string day = "P 08:00-17:00 s1";
  EXPECT_EQ(cells[0], (Week{day, "P 08:00-17:00 f s0 m:a", "P 08:00-17:00 f s0 m:m", "T", "-", "E 12:00-20:00 s1", day}));
  EXPECT_EQ(cells[1], Week(7, "P h 12:00-20:00 s1"));
  EXPECT_EQ(cells[2], (Week{day, day, day, "", "", "", ""}));
  // Every later repaint comes from the cached records and shows the same.
  EXPECT_EQ(Cells(), cells);
}

TEST_F(DrawVisibleRowsTest, OtherViewsAndMembers) {
  Start(UsrRout);
  std::vector<Week> cells = Cells();
  ASSERT_EQ(cells.size(), 3u);
  // A day without a shift shows blanks, though the routing model goes on.
  EXPECT_EQ(cells[0], (Week{"P R1 s2", "P R1 s2", "P R1 s2", "P R1 s2", ".", "P R1 s2", "P R1 s2"}));
  EXPECT_EQ(cells[1], Week(7, "."));

  // Business units: no time off in their shift view; the root has no shift at all.
  grid.SetMember(1);
  grid.SetFilterWhat(BUSched);
  grid.RefreshControl(false);
  cells = Cells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], Week(7, "."));
  EXPECT_EQ(cells[1], Week(7, "P 12:00-20:00 s1"));

  // A mode without a rule paints nothing.
  grid.SetFilterWhat(Routing);
  RecordingSurface surface;
  grid.PaintVisibleRows(surface);
  EXPECT_TRUE(surface.ops.empty());
}


TEST_F(DrawVisibleRowsTest, QuotaViewsOfTheUnits) {
  globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf("SS|SQ"));
  Extra rows = QuotaRows();
  rows["BUShift"] = {"MID,2026-01-01,PL,"};
  Data(rows);
  AddSkillColumns();
  struct Case {
    int32_t mode;
    const char* mid;  // the unit MID's day; the root has no shift and shows nothing
  };
  const Case cases[] = {
      {BUSchedQuota, "P QA1 s2"},
      {BUSchedQuotaGroup, "P QG1 s2"},
      {BUSchedQuotaSource, "P QS1 s2"},
  };
  Start(BUSchedQuota, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    grid.SetFilterWhat(c.mode);
    grid.RefreshControl(false);
    const std::vector<Week> cells = Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], Week(7, "."));
    EXPECT_EQ(cells[1], Week(7, c.mid));
  }
}

}  // namespace
}  // namespace qor::marrowby::test
