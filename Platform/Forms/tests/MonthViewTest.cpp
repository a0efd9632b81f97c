#include <gtest/gtest.h>

#include "Platform/Forms/MonthCalendar.h"
#include "Platform/Forms/MonthView.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Forms/tests/PickersFixture.h"

namespace qor::forms::test {
namespace {

class frmCal : public Form {
 public:
  frmCal() : Form("frmCal") {
    SetClientSize(6000, 3000);
    MyCal.Move(3000, 0);
  }
  MonthView mvDates{*this, "mvDates"};
  MonthCalendar MyCal{*this, "MyCal"};
};

class MonthViewTest : public PickersTest {};

TEST_F(MonthViewTest, StartsOnTodayWithTheWholeDateRange) {
  frmCal f;
  EXPECT_EQ(f.mvDates.Value(), Day(2026, 12, 17));
  EXPECT_EQ(f.mvDates.Month(), 12);
  EXPECT_EQ(f.mvDates.Year(), 2026);
  EXPECT_EQ(f.mvDates.MinDate(), Day(1753, 1, 1));
  EXPECT_EQ(f.mvDates.MaxDate(), Day(9999, 12, 31));
  EXPECT_EQ(f.mvDates.MaxSelCount(), 7);
}

// What setting the bounds and the selection does: the error, or where the selection
// ends up.
TEST_F(MonthViewTest, BoundsKeepTheSelectionInsideThem) {
  struct Case {
    const char* what;
    Date min, max;    // set first (min then max)
    Variant value;    // then the value
    int error;        // of the value's setter
    Date expected;    // the value after
  };
  const Date d1 = Day(2026, 1, 1), d31 = Day(2026, 12, 31);
  const Case cases[] = {
      {"inside", d1, d31, Variant(Day(2026, 6, 15)), 0, Day(2026, 6, 15)},
      {"on the lower bound", d1, d31, Variant(d1), 0, d1},
      {"on the upper bound", d1, d31, Variant(d31), 0, d31},
      {"a day before", d1, d31, Variant(Day(2025, 12, 31)), 380, Day(2026, 12, 17)},
      {"a day after", d1, d31, Variant(Day(2027, 1, 1)), 380, Day(2026, 12, 17)},
      {"as yyyy-mm-dd text", d1, d31, Variant("2026-03-04"), 0, Day(2026, 3, 4)},
      {"as m/d/yyyy text", d1, d31, Variant("3/5/2026"), 0, Day(2026, 3, 5)},
      {"not a date", d1, d31, Variant("soon"), 13, Day(2026, 12, 17)},
      {"a time part is dropped", d1, d31, Variant(Date{Day(2026, 2, 2).serial + 0.75}), 0, Day(2026, 2, 2)},
  };
  for (const Case& c : cases) {
    frmCal f;
    f.mvDates.SetMinDate(Variant(c.min));
    f.mvDates.SetMaxDate(Variant(c.max));
    EXPECT_EQ(ErrorOf([&] { f.mvDates.SetValue(c.value); }), c.error) << c.what;
    EXPECT_EQ(f.mvDates.Value(), c.expected) << c.what;
    EXPECT_EQ(f.mvDates.Month(), qor::Month(c.expected)) << c.what << ": the month shown";
  }
}

TEST_F(MonthViewTest, NewBoundsMoveTheSelectionAndRefuseToCross) {
  frmCal f;  // today, 2026-12-17
  f.mvDates.SetMaxDate(Variant(Day(2026, 12, 10)));
  EXPECT_EQ(f.mvDates.Value(), Day(2026, 12, 10));
  f.mvDates.SetMinDate(Variant(Day(2026, 12, 10)));  // one day left
  EXPECT_EQ(ErrorOf([&] { f.mvDates.SetMinDate(Variant(Day(2026, 12, 11))); }), 380);
  EXPECT_EQ(ErrorOf([&] { f.mvDates.SetMaxDate(Variant(Day(2026, 12, 9))); }), 380);
  EXPECT_EQ(f.mvDates.MinDate(), Day(2026, 12, 10));
  EXPECT_EQ(f.mvDates.MaxDate(), Day(2026, 12, 10));
}

TEST_F(MonthViewTest, RangesStayWithinMaxSelCount) {
  frmCal f;
  f.mvDates.SetMultiSelect(true);
  f.mvDates.SetSelStart(Variant(Day(2026, 12, 1)));
  f.mvDates.SetSelEnd(Variant(Day(2026, 12, 7)));  // 7 days: the limit
  EXPECT_EQ(f.mvDates.SelEnd(), Day(2026, 12, 7));
  EXPECT_EQ(ErrorOf([&] { f.mvDates.SetSelEnd(Variant(Day(2026, 12, 8))); }), 380);
  EXPECT_EQ(ErrorOf([&] { f.mvDates.SetSelEnd(Variant(Day(2026, 11, 30))); }), 380);  // before the start
  f.mvDates.SetMaxSelCount(3);  // cuts the range from its start
  EXPECT_EQ(f.mvDates.SelEnd(), Day(2026, 12, 3));
  f.mvDates.SetSelStart(Variant(Day(2026, 12, 10)));  // keeps the length
  EXPECT_EQ(f.mvDates.SelEnd(), Day(2026, 12, 12));
  EXPECT_EQ(ErrorOf([&] { f.mvDates.SetMaxSelCount(0); }), 380);
  f.mvDates.SetMultiSelect(false);
  EXPECT_EQ(f.mvDates.SelStart(), f.mvDates.SelEnd());
}

TEST_F(MonthViewTest, APersonsClickSelectsThenReportsTheDay) {
  frmCal f;
  f.Show();
  Log log;
  Record(f.mvDates, log);
  f.mvDates.SelChange.Connect([&](Date s, Date e, bool&) {
    log.push_back("SelChange " + FormatPicture(s, "yyyy-MM-dd") + " " + FormatPicture(e, "yyyy-MM-dd"));
  });
  f.mvDates.DateClick.Connect([&](Date d) { log.push_back("DateClick " + FormatPicture(d, "yyyy-MM-dd")); });
  // Code changes raise nothing.
  f.mvDates.SetValue(Variant(Day(2026, 12, 3)));
  EXPECT_TRUE(log.empty());
  ASSERT_TRUE(f.mvDates.ClickDate(Variant(Day(2026, 12, 9))));
  const Log expected{"mvDates.MouseDown1", "SelChange 2026-12-09 2026-12-09",
                     "mvDates.MouseUp1", "DateClick 2026-12-09", "mvDates.Click"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(f.mvDates.Value(), Day(2026, 12, 9));
}

TEST_F(MonthViewTest, PersonsPickOutsideTheBoundsOrCancelledChangesNothing) {
  frmCal f;
  f.Show();
  f.mvDates.SetMinDate(Variant(Day(2026, 12, 5)));
  f.mvDates.SetMaxDate(Variant(Day(2026, 12, 20)));
  int dateClicks = 0;
  f.mvDates.DateClick.Connect([&](Date) { ++dateClicks; });
  EXPECT_TRUE(f.mvDates.ClickDate(Variant(Day(2026, 12, 4))));  // shown, but out of bounds
  EXPECT_EQ(f.mvDates.Value(), Day(2026, 12, 17));
  EXPECT_EQ(dateClicks, 0);
  EXPECT_FALSE(f.mvDates.ClickDate(Variant(Day(2027, 3, 1))));  // not shown
  // The arrows turn only to months that hold a day in the bounds.
  EXPECT_TRUE(f.mvDates.ClickNextMonth());
  EXPECT_EQ(f.mvDates.Month(), 12);
  EXPECT_TRUE(f.mvDates.ClickPreviousMonth());
  EXPECT_EQ(f.mvDates.Month(), 12);
  // A cancelled SelChange puts the old selection back and reports no day.
  f.mvDates.SelChange.Connect([](Date, Date, bool& cancel) { cancel = true; });
  f.mvDates.ClickDate(Variant(Day(2026, 12, 10)));
  EXPECT_EQ(f.mvDates.Value(), Day(2026, 12, 17));
  EXPECT_EQ(dateClicks, 0);
}

TEST_F(MonthViewTest, ShiftClickExtendsARangeUpToMaxSelCount) {
  frmCal f;
  f.Show();
  f.mvDates.SetMultiSelect(true);
  f.mvDates.SetMaxSelCount(5);
  f.mvDates.ClickDate(Variant(Day(2026, 12, 10)));
  f.mvDates.ClickDate(Variant(Day(2026, 12, 12)), vbShiftMask);
  EXPECT_EQ(f.mvDates.SelStart(), Day(2026, 12, 10));
  EXPECT_EQ(f.mvDates.SelEnd(), Day(2026, 12, 12));
  f.mvDates.ClickDate(Variant(Day(2026, 12, 20)), vbShiftMask);  // 11 days: cut to 5
  EXPECT_EQ(f.mvDates.SelStart(), Day(2026, 12, 10));
  EXPECT_EQ(f.mvDates.SelEnd(), Day(2026, 12, 14));
  f.mvDates.ClickDate(Variant(Day(2026, 12, 8)), vbShiftMask);  // backwards from the anchor
  EXPECT_EQ(f.mvDates.SelStart(), Day(2026, 12, 8));
  EXPECT_EQ(f.mvDates.SelEnd(), Day(2026, 12, 10));
}

TEST_F(MonthViewTest, TrailingDaysAndArrowsTurnTheMonth) {
  frmCal f;
  f.Show();
  // December 2026 starts on a Tuesday: the first row shows 29 and 30 November.
  EXPECT_EQ(f.mvDates.HitDate(2, 40), std::optional<Date>(Day(2026, 11, 29)));
  f.mvDates.ClickDate(Variant(Day(2026, 11, 30)));
  EXPECT_EQ(f.mvDates.Month(), 11);
  f.mvDates.ClickNextMonth();
  f.mvDates.ClickNextMonth();
  EXPECT_EQ(f.mvDates.Month(), 1);
  EXPECT_EQ(f.mvDates.Year(), 2027);
  EXPECT_EQ(f.mvDates.Value(), Day(2026, 11, 30));  // turning the month selects nothing
}

TEST_F(MonthViewTest, PageKeysMoveTheDayByAMonth) {
  struct Case {
    Date from;
    int key;
    Date to;
  };
  const Case cases[] = {
      {Day(2026, 3, 14), vbKeyPageDown, Day(2026, 4, 14)},
      {Day(2026, 3, 31), vbKeyPageDown, Day(2026, 4, 30)},   // April is shorter
      {Day(2026, 1, 31), vbKeyPageUp, Day(2025, 12, 31)},    // into the year before
      {Day(2028, 3, 30), vbKeyPageUp, Day(2028, 2, 29)},     // a leap year's February
      {Day(2028, 12, 20), vbKeyPageDown, Day(2028, 12, 31)}, // stops at MaxDate
  };
  for (const Case& c : cases) {
    frmCal f;
    f.Show();
    f.mvDates.SetMaxDate(Variant(Day(2028, 12, 31)));
    f.mvDates.SetValue(Variant(c.from));
    int changes = 0;
    f.mvDates.SelChange.Connect([&](Date, Date, bool&) { ++changes; });
    f.mvDates.SetFocus();
    UserInput::PressKey(c.key, 0, &f);
    EXPECT_EQ(f.mvDates.Value(), c.to) << c.from.serial;
    EXPECT_EQ(f.mvDates.Month(), qor::Month(c.to));
    EXPECT_EQ(changes, 1);
  }
}

TEST_F(MonthViewTest, BoldDaysAreKeptPerDay) {
  frmCal f;
  f.mvDates.SetDayBold(Variant(Day(2026, 12, 24)), true);
  EXPECT_TRUE(f.mvDates.DayBold(Variant(Day(2026, 12, 24))));
  EXPECT_TRUE(f.mvDates.DayBold(Variant("2026-12-24")));
  EXPECT_FALSE(f.mvDates.DayBold(Variant(Day(2026, 12, 25))));
  f.mvDates.SetDayBold(Variant(Day(2026, 12, 24)), false);
  EXPECT_FALSE(f.mvDates.DayBold(Variant(Day(2026, 12, 24))));
}

TEST_F(MonthViewTest, TheDialogsCalendarTakesItsBoundsAndDatesAsTexts) {
  frmCal f;
  f.MyCal.SetMin(Variant("1/1/2020"));
  f.MyCal.SetMax(Variant("2032-12-31"));
  f.MyCal.SetValue(Variant("2026-02-11"));
  f.MyCal.SetDisplayStyle(6);
  f.MyCal.SetTitleBackColor(gfx::vbBlue);
  EXPECT_EQ(f.MyCal.Min(), Day(2020, 1, 1));
  EXPECT_EQ(f.MyCal.Max(), Day(2032, 12, 31));
  EXPECT_EQ(FormatPicture(f.MyCal.Value(), "yyyy-MM-dd"), "2026-02-11");
  EXPECT_EQ(f.MyCal.DisplayStyle(), 6);
  EXPECT_EQ(f.MyCal.TypeName(), "MonthCalendar");
  EXPECT_EQ(ErrorOf([&] { f.MyCal.SetValue(Variant("2019-12-31")); }), 380);
}

}  // namespace
}  // namespace qor::forms::test
