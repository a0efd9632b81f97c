#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/ScheduleAssignment/tests/FrmShiftTesting.h"

namespace qor::marrowby::test {
namespace {

// The schedule document's T1 works DAY (08:00 to 17:00, lunch 12:00 for 60) on weekdays;
// 2026-03-10 is a Tuesday.
class FrmShiftDayTest : public FrmShiftFixture {
 protected:
  FrmShiftDayTest() {
    tree.Rows("UserShift", {"T1,2026-01-01,P1,"});
    tree.Rows("UserBreakException", {"T1,2026-03-10,10:00,15,0,,2026-03-10,L,Tea",
                                     "T1,2026-03-10,14:00,30,0,,2026-03-10,V,Doctor"});
    tree.Rows("UserShiftException", {"T1,2026-03-11,2026-03-11,OFF", "T1,2026-03-12,2026-03-12,"});
    tree.Rows("WeeklyRoutingArea", {"WR,Week,R1,R1,R1,R1,R1,R1,R1"});
    tree.Rows("RoutingAreaPattern", {"RP,Routing,WR"});
    tree.Rows("UserRoutingArea", {"T1,2026-01-01,RP,"});
    tree.Rows("UserRoutingAreaException", {"T1,2026-03-11,2026-03-11,R2,,"});
    tree.Rows("WeeklyQuotaArea", {"WQ,Week,QA1,QA1,QA1,QA1,QA1,QA1,QA1"});
    tree.Rows("QuotaAreaPattern", {"QP,Quota,WQ"});
    tree.Rows("BUQuotaArea", {"MID,2026-03-01,QP,"});
    tree.Rows("BUQuotaAreaException", {"ROOT,2026-03-11,2026-03-11,QA1"});
    LoadTree();
  }
  // The cells as letters: . empty, S pattern shift, X exception shift, T time off, B break,
  // E break exception.
  std::string Cells() {
    std::string out;
    for (int k = 1; k <= DayTimeLine::kCells; ++k) {
      switch (editor->lblTimeLine(k).BackColor()) {
        case DayTimeLine::kEmpty: out += '.'; break;
        case DayTimeLine::kPatternShift: out += 'S'; break;
        case DayTimeLine::kExceptionShift: out += 'X'; break;
        case DayTimeLine::kTimeOffShift: out += 'T'; break;
        case DayTimeLine::kBreak: out += 'B'; break;
        case DayTimeLine::kBreakException: out += 'E'; break;
        default: out += '?'; break;
      }
    }
    return out;
  }
  static std::string Span(std::string line, int from, int to, char c) {
    for (int k = from; k <= to; ++k) line[static_cast<size_t>(k - 1)] = c;
    return line;
  }
  void PickDate(forms::MonthView& calendar, const std::string& day) {
    Date d{};
    modFormats::ReadIsoDate(day, d);
    calendar.SetValue(Variant(d));
    calendar.DateClick.Raise(d);
  }
  const std::string empty = std::string(48, '.');
};

TEST_F(FrmShiftDayTest, TheDayViewPaintsTheShiftItsBreaksAndTheDaysExceptions) {
  FrmShift& e = Open(UsrSched, {"T1"});
  const std::string tuesday = Span(Span(Span(Span(empty, 17, 34, 'S'), 25, 26, 'B'), 21, 21, 'E'), 29, 29, 'T');
  EXPECT_EQ(Cells(), tuesday);
  EXPECT_EQ(e.lblDisplayTimeLine(1).Caption(), "08:00");
  EXPECT_EQ(e.lblDisplayTimeLine(2).Caption(), "17:00");
  EXPECT_EQ(e.txtShiftToolTip.Text(), "Sh: 08:00-17:00, Br: 12:00-13:00(L), Br. Ex: 10:00-10:15(L),14:00-14:30(V)");
  forms::UserInput::MouseMove(e.lblTimeLine(30), 0, 0, 10, 10);
  EXPECT_EQ(e.lblTimeLine(30).ToolTipText(), e.txtShiftToolTip.Text());

  struct Case {
    const char* day;
    std::string cells;
    const char* start;  // the start label: a time or the day-off text
    gfx::Color startColour;
  };
  const Case cases[] = {
      {"2026-03-11", std::string(48, 'T'), "00:00", 0},  // a time-off exception: the whole day
      {"2026-03-12", empty, "<Day Off>", 0x008000},      // an exception without a shift
      {"2026-03-14", empty, "", 0},                       // a Saturday without a shift
      {"2026-03-10", tuesday, "08:00", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    PickDate(e.Cal, c.day);
    EXPECT_EQ(Cells(), c.cells);
    EXPECT_EQ(e.lblDisplayTimeLine(1).Caption(), c.start);
    EXPECT_EQ(e.lblDisplayTimeLine(1).ForeColor(), c.startColour);
    EXPECT_EQ(modFormats::FormatIsoDate(e.EditDate()), c.day);
  }
}

TEST_F(FrmShiftDayTest, SeveralMembersShowTheLastAndNoMemberNothing) {
  Open(UsrSched, {"T2", "T1"});
  EXPECT_NE(Cells(), empty);
  Open(UsrSched, {"T1", "T2"});
  EXPECT_EQ(Cells(), empty);
  Open(UsrSched, {});
  EXPECT_EQ(Cells(), empty);
  EXPECT_EQ(editor->Caption(), "User Shift");
}

TEST_F(FrmShiftDayTest, TheAreaLineFollowsTheDateAndItsOrigin) {
  FrmShift& e = Open(UsrRout, {"T1"});
  struct Case {
    const char* day;
    const char* model;
    gfx::Color back;
    bool areas;
  };
  const Case cases[] = {
      {"2026-03-10", "R1", 0xFF8000, true},  // the pattern
      {"2026-03-11", "R2", 0x008000, true},  // the exception
      {"2025-12-01", "", 0xFFFFFF, false},   // nothing in effect
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    PickDate(e.Cal, c.day);
    EXPECT_EQ(e.lblCurModel.Caption(), c.model);
    EXPECT_EQ(e.lblRoutAreas.BackColor(), c.back);
    EXPECT_EQ(!e.lblRoutAreas.Text().empty(), c.areas);
    EXPECT_EQ(e.txtRoutAreasToolTip.Text(), e.lblRoutAreas.Text());
  }
  // An exception's codes join with the day-off text for the empty ones.
  e.DisplayRoutLine("Exception", "A||B", "x");
  EXPECT_EQ(e.lblCurModel.Caption(), "A|<Day Off>|B");
  EXPECT_EQ(e.lblCurModel.ToolTipText(), "A|<Day Off>|B");
}

TEST_F(FrmShiftDayTest, TheQuotaChartFollowsTheDateAndIsEmptiedWithoutAModel) {
  // MID's own pattern; ROOT's exception on the 11th and nothing else.
  FrmShift& mid = Open(BUSchedQuota, {"MID"});
  EXPECT_EQ(mid.fraChartLine.picLegend.Rows(), 2);
  EXPECT_EQ(mid.fraChartLine.Frame1.BackColor(), 0xFF8000u);
  EXPECT_EQ(mid.fraChartLine.lblModel.Caption(), "QA1 Two areas");
  EXPECT_EQ(mid.fraChartLine.lblModelFor.Caption(), "Model");
  FrmShift& e = Open(BUSchedQuota, {"ROOT"}, "2026-03-11");
  EXPECT_EQ(e.fraChartLine.Frame1.BackColor(), 0x008000u);
  EXPECT_EQ(e.fraChartLine.picLegend.Rows(), 2);
  // A date without a pattern or exception of its own keeps no bars of the date before.
  PickDate(e.Cal, "2026-03-10");
  EXPECT_EQ(e.fraChartLine.picLegend.Rows(), 0);
  EXPECT_EQ(e.fraChartLine.Frame1.BackColor(), gfx::vbButtonFace);
}

}  // namespace
}  // namespace qor::marrowby::test
