/*
 * Checks date arithmetic, reading and writing of dates on a serial number whose whole part is a
 * day, counted from day 0 on 30 December 1899, and whose fraction is the time of day. Most tests
 * walk a table of inputs and expected results, and SCOPED_TRACE or a streamed value names the row
 * that failed. Expected dates are mostly built with DateSerial and TimeSerial, so the tests that
 * compare those two with plain numbers carry the rest. Parsing and text output depend on the
 * regional profile in force, and a date without a year depends on the clock. Both are shared state
 * that a test sets before it calls the code.
 */
#include "Platform/Runtime/DateTime.h"

#include <gtest/gtest.h>

#include "testing/QorTesting.h"

#include <cmath>
#include <functional>

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/RegionalSettings.h"

namespace qor {
namespace {

Date D(int y, int m, int d) { return DateSerial(y, m, d); }
// Adding the two serials works from day 0 onwards. Before it the fraction still counts forward
// while the sign is negative: -1 plus 0.25 gives -0.75, which is 18:00 on day 0 and not 06:00 on
// the 29th. Rows for such days therefore write the serial out.
Date DT(int y, int m, int d, int h, int n, int s) {
  const Date day = DateSerial(y, m, d);
  const Date time = TimeSerial(h, n, s);
  return Date{day.serial + time.serial};
}

using qor::test::ErrorOf;

TEST(DateTimeTest, SerialsAndParts) {
  struct Case {
    double serial;
    // Weekdays run from 1 for Sunday to 7 for Saturday.
    int y, m, d, h, n, s, weekday;
  };
  const Case cases[] = {
      {0, 1899, 12, 30, 0, 0, 0, 7},          // day 0 is a Saturday
      {1, 1899, 12, 31, 0, 0, 0, 1},
      {2, 1900, 1, 1, 0, 0, 0, 2},
      {60, 1900, 2, 28, 0, 0, 0, 4},          // no 29 February 1900
      {61, 1900, 3, 1, 0, 0, 0, 5},
      {36526.5, 2000, 1, 1, 12, 0, 0, 7},
      {2958465, 9999, 12, 31, 0, 0, 0, 6},
      {2958101, 9999, 1, 1, 0, 0, 0, 6},
      {-1, 1899, 12, 29, 0, 0, 0, 6},
      {-1.25, 1899, 12, 29, 6, 0, 0, 6},      // the fraction is the time on both sides
      {-0.75, 1899, 12, 30, 18, 0, 0, 7},     // whole part 0: the day itself
      {-657434, 100, 1, 1, 0, 0, 0, 6},
      {0.99999999, 1899, 12, 31, 0, 0, 0, 1},  // rounds up to the next midnight
      {40000.04166, 2009, 7, 6, 0, 59, 59, 2},  // 0:59:59.4 rounds to the second
  };
  // All parts have to come from one instant rounded to the second. 0.99999999 lies 0.000864
  // seconds before midnight, so the hour becomes 0 and the day must move on to the 31st with it.
  // 40000.04166 is 3599.424 seconds into its day and rounds down to 0:59:59.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serial);
    const Date d{c.serial};
    EXPECT_EQ(Year(d), c.y);
    EXPECT_EQ(Month(d), c.m);
    EXPECT_EQ(Day(d), c.d);
    EXPECT_EQ(Hour(d), c.h);
    EXPECT_EQ(Minute(d), c.n);
    EXPECT_EQ(Second(d), c.s);
    EXPECT_EQ(Weekday(d), c.weekday);
  }
  // The first two values lie one day outside the accepted range, whose ends -657434 and 2958465
  // are rows in the table above. NaN compares false with everything, so a check that looks for
  // "too small or too large" would let it through.
  for (double bad : {-657435.0, 2958466.0, 1e300, std::nan("")}) {
    EXPECT_EQ(ErrorOf([&] { Year(Date{bad}); }), err::InvalidProcedureCall) << bad;
    // Adding zero days still has to check the date it is given.
    EXPECT_EQ(ErrorOf([&] { DateAdd("d", 0, Date{bad}); }), err::InvalidProcedureCall) << bad;
  }
}

// Months and days outside their usual range carry into the neighbouring year or month. Month 0 is
// December of the year before, so month -13 of 2012 is thirteen months before December 2011, which
// is November 2010. Day 0 is the last day of the previous month.
TEST(DateTimeTest, DateSerialRollsOver) {
  struct Case {
    int y, m, d;
    int ey, em, ed;
  };
  // Years 0 to 99 are shorthand: 29 becomes 2029 and 30 becomes 1930. This happens before the
  // months carry, so year 99 with month 13 is January 2000; carrying first would give the year
  // 100, which is taken as written.
  const Case cases[] = {
      {2012, 13, 1, 2013, 1, 1},   {2012, 0, 1, 2011, 12, 1},  {2012, -13, 1, 2010, 11, 1},
      {2012, 3, 0, 2012, 2, 29},   {2011, 3, 0, 2011, 2, 28},  {2012, 1, 32, 2012, 2, 1},
      {2012, 2, 30, 2012, 3, 1},   {2012, 1, -1, 2011, 12, 30}, {2000, 2, 29, 2000, 2, 29},
      {2012, 12, 31 + 7, 2013, 1, 7}, {12, 5, 1, 2012, 5, 1},  {29, 1, 1, 2029, 1, 1},
      {30, 1, 1, 1930, 1, 1},      {99, 13, 1, 2000, 1, 1},    {100, 1, 1, 100, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    const Date d = DateSerial(c.y, c.m, c.d);
    EXPECT_EQ(Year(d), c.ey);
    EXPECT_EQ(Month(d), c.em);
    EXPECT_EQ(Day(d), c.ed);
  }
  EXPECT_EQ(DateSerial(1899, 12, 30).serial, 0);
  EXPECT_EQ(DateSerial(9999, 1, 1).serial, 2958101);
  EXPECT_EQ(ErrorOf([] { DateSerial(10000, 1, 1); }), err::InvalidProcedureCall);
  // Each argument is near its normal range here; it is the day reached after the carry, 1 January
  // 10000, that is out of range.
  EXPECT_EQ(ErrorOf([] { DateSerial(9999, 12, 32); }), err::InvalidProcedureCall);
}

// Negative or large parts carry as well, and hours past 24 run into the next day instead of
// wrapping: 25 hours is 1 + 1/24.
TEST(DateTimeTest, TimeSerial) {
  EXPECT_DOUBLE_EQ(TimeSerial(12, 0, 0).serial, 0.5);
  EXPECT_DOUBLE_EQ(TimeSerial(6, -15, 0).serial, TimeSerial(5, 45, 0).serial);
  EXPECT_DOUBLE_EQ(TimeSerial(0, 90, 0).serial, TimeSerial(1, 30, 0).serial);
  EXPECT_DOUBLE_EQ(TimeSerial(25, 0, 0).serial, 1 + 1.0 / 24);
  // Before midnight of day 0: 23:00 of the day before, written the platform's way.
  const Date before = TimeSerial(-1, 0, 0);
  // The whole part -1 names 29 December and 23/24 is the time on it. Plain arithmetic would give
  // -1/24, which reads as 01:00 on day 0.
  EXPECT_DOUBLE_EQ(before.serial, -1 - 23.0 / 24);
  EXPECT_EQ(Day(before), 29);
  EXPECT_EQ(Hour(before), 23);
}

TEST(DateTimeTest, WeekdayWithFirstDay) {
  // A Monday. Its number is its place in a week that begins on the given day: with Tuesday (3)
  // first, Monday comes last and is 7.
  const Date monday = D(2012, 1, 9);
  const int expected[8] = {2, 2, 1, 7, 6, 5, 4, 3};  // first day 0 (system = Sunday) .. 7
  for (int first = 0; first <= 7; ++first) EXPECT_EQ(Weekday(monday, first), expected[first]) << first;
  EXPECT_EQ(ErrorOf([&] { Weekday(monday, 8); }), err::InvalidProcedureCall);
  EXPECT_EQ(WeekdayName(1), "Sunday");
  // The number counts from the first day passed in, so 1 is Monday here and Sunday in the line
  // above.
  EXPECT_EQ(WeekdayName(1, true, vbMonday), "Mon");
  EXPECT_EQ(MonthName(12, true), "Dec");
}

// The rule picks week 1: the week holding 1 January, the first with at least four days in the
// year, or the first full one. Days before week 1 take their number from the year before. With
// Monday weeks and the full-week rule, 1 January 2012 is a Sunday before week 1; 2011's week 1
// began on 3 January, which makes it week 52.
TEST(DateTimeTest, WeekOfYear) {
  struct Case {
    Date d;
    int firstDay, rule, week;
  };
  const Case cases[] = {
      {D(2012, 1, 1), vbSunday, vbFirstJan1, 1},    // a Sunday
      {D(2012, 1, 7), vbSunday, vbFirstJan1, 1},
      {D(2012, 1, 8), vbSunday, vbFirstJan1, 2},
      {D(2011, 1, 1), vbSunday, vbFirstJan1, 1},    // a Saturday: week 1 is one day long
      {D(2011, 1, 2), vbSunday, vbFirstJan1, 2},
      {D(2011, 12, 31), vbSunday, vbFirstJan1, 53},
      {D(2012, 12, 31), vbSunday, vbFirstJan1, 53},
      {D(2011, 1, 2), vbMonday, vbFirstJan1, 1},
      {D(2011, 1, 3), vbMonday, vbFirstJan1, 2},
      {D(2010, 1, 4), vbMonday, vbFirstFourDays, 1},  // Jan 1 2010 is a Friday
      {D(2010, 1, 3), vbMonday, vbFirstFourDays, 53}, // belongs to 2009's last week
      {D(2009, 1, 1), vbMonday, vbFirstFourDays, 1},  // a Thursday
      {D(2012, 1, 1), vbMonday, vbFirstFullWeek, 52},
      {D(2012, 1, 2), vbMonday, vbFirstFullWeek, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Year(c.d) << "-" << Month(c.d) << "-" << Day(c.d) << " " << c.firstDay << "/"
                                    << c.rule);
    EXPECT_EQ(WeekOfYear(c.d, c.firstDay, c.rule), c.week);
    // DatePart must pass both the first day and the rule on, or the rows with other settings would
    // differ.
    EXPECT_EQ(DatePart("ww", c.d, c.firstDay, c.rule), c.week);
  }
}

// Month, quarter and year steps move the calendar month and then clamp the day: 30 November plus a
// quarter is 28 February 2013. The other intervals add a length of time, and "w" counts plain
// days, not working days. Interval names ignore case, as the "M" row shows.
TEST(DateTimeTest, DateAdd) {
  struct Case {
    const char* interval;
    double number;
    Date from, expected;
  };
  // Rows before day 0 show why the number can't simply be added to the serial. -1.25 is 06:00 on
  // 29 December, and two days later is 06:00 on the 31st, which is 1.25; plain addition would give
  // 0.75, 18:00 on the 30th.
  const Case cases[] = {
      {"m", 1, D(1995, 1, 31), D(1995, 2, 28)},       // clamped to the month's end
      {"m", 1, D(1996, 1, 31), D(1996, 2, 29)},
      {"m", -1, D(2012, 3, 31), D(2012, 2, 29)},
      {"M", 13, D(2011, 12, 15), D(2013, 1, 15)},
      {"yyyy", 1, D(2012, 2, 29), D(2013, 2, 28)},
      {"yyyy", -4, D(2012, 2, 29), D(2008, 2, 29)},
      {"q", 1, D(2012, 11, 30), D(2013, 2, 28)},
      {"d", 1, D(2012, 2, 28), D(2012, 2, 29)},
      {"y", -1, D(2012, 3, 1), D(2012, 2, 29)},
      {"w", 7, D(2012, 1, 1), D(2012, 1, 8)},
      {"ww", -1, D(2012, 1, 1), D(2011, 12, 25)},
      {"d", 1.5, D(2012, 1, 1), D(2012, 1, 3)},       // rounded half to even
      {"d", 2.5, D(2012, 1, 1), D(2012, 1, 3)},
      {"h", 1, DT(2012, 1, 1, 23, 30, 0), DT(2012, 1, 2, 0, 30, 0)},
      {"n", -90, DT(2012, 1, 1, 0, 30, 0), DT(2011, 12, 31, 23, 0, 0)},
      {"s", 86400, DT(2012, 1, 1, 10, 0, 0), DT(2012, 1, 2, 10, 0, 0)},
      {"d", 1, DT(2012, 1, 1, 6, 0, 0), DT(2012, 1, 2, 6, 0, 0)},   // time kept
      {"d", 1, Date{-2.25}, Date{-1.25}},                           // before day 0
      {"d", 2, Date{-1.25}, Date{1.25}},
      {"h", 12, Date{-1.75}, Date{0.25}},  // 1899-12-29 18:00 + 12h = 1899-12-30 06:00
      {"h", 1, Date{-0.25}, Date{0.291666666666667}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " " << c.number << " " << c.from.serial);
    // Times are binary fractions of a day, so results may differ in the last digits. 1e-9 of a day
    // is about 0.09 milliseconds, far below the one-second resolution of the parts.
    EXPECT_NEAR(DateAdd(c.interval, c.number, c.from).serial, c.expected.serial, 1e-9);
  }
  EXPECT_EQ(ErrorOf([] { DateAdd("x", 1, Date{0}); }), err::InvalidProcedureCall);
  // This lands in the year 0, before the first accepted year, 100.
  EXPECT_EQ(ErrorOf([] { DateAdd("yyyy", -2000, D(2000, 1, 1)); }), err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([] { DateAdd("d", 1, D(9999, 12, 31)); }), err::InvalidProcedureCall);
}

// Counts the boundaries crossed, not the time elapsed. From 10:00:00 back to 9:55:01 is 4 minutes
// 59 seconds, yet the minute number falls from 600 to 595, so the answer is -5. "w" differs: it
// counts whole groups of seven days, so 13 days give 1. "ww" counts week starts after the first
// date, up to and including the second.
TEST(DateTimeTest, DateDiffCountsBoundaries) {
  struct Case {
    const char* interval;
    Date a, b;
    int64_t expected;
  };
  const Case cases[] = {
      {"yyyy", D(2011, 12, 31), D(2012, 1, 1), 1},
      {"yyyy", D(2012, 1, 1), D(2012, 12, 31), 0},
      {"yyyy", D(2012, 1, 1), D(2011, 12, 31), -1},
      {"q", D(2012, 3, 31), D(2012, 4, 1), 1},
      {"m", D(2012, 1, 31), D(2012, 2, 1), 1},
      {"m", D(2012, 1, 1), D(2012, 1, 31), 0},
      {"d", DT(2012, 1, 1, 23, 59, 59), DT(2012, 1, 2, 0, 0, 0), 1},
      {"d", DT(2012, 1, 1, 0, 0, 0), DT(2012, 1, 1, 23, 59, 59), 0},
      {"d", D(2012, 2, 28), D(2012, 3, 1), 2},
      {"d", D(2011, 2, 28), D(2011, 3, 1), 1},
      {"y", D(2012, 3, 1), D(2012, 2, 28), -2},
      {"d", Date{-1.75}, Date{0.25}, 1},
      {"h", DT(2012, 1, 1, 10, 59, 59), DT(2012, 1, 1, 11, 0, 0), 1},
      {"h", DT(2012, 1, 1, 10, 0, 0), DT(2012, 1, 1, 10, 59, 59), 0},
      {"h", Date{-1.75}, Date{-0.25}, 12},
      {"n", DT(2012, 1, 1, 23, 59, 59), DT(2012, 1, 2, 0, 0, 0), 1},
      {"n", DT(2012, 1, 1, 10, 0, 0), DT(2012, 1, 1, 9, 55, 1), -5},
      {"s", DT(2012, 1, 1, 23, 59, 59), DT(2012, 1, 2, 0, 0, 1), 2},
      {"w", D(2012, 1, 2), D(2012, 1, 15), 1},   // Mondays after the first up to the 15th
      {"w", D(2012, 1, 2), D(2012, 1, 16), 2},
      {"w", D(2012, 1, 16), D(2012, 1, 2), -2},
      {"ww", D(2012, 1, 7), D(2012, 1, 8), 1},   // Saturday to Sunday crosses a week start
      {"ww", D(2012, 1, 8), D(2012, 1, 14), 0},  // date1's Sunday does not count
      {"ww", D(2011, 12, 31), D(2012, 1, 1), 1},
      {"ww", D(2012, 1, 14), D(2012, 1, 1), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " " << c.a.serial << " " << c.b.serial);
    EXPECT_EQ(DateDiff(c.interval, c.a, c.b), c.expected);
  }
  // Week starts on Monday: Sunday to Monday is one boundary, Saturday to Sunday none.
  EXPECT_EQ(DateDiff("ww", D(2012, 1, 8), D(2012, 1, 9), vbMonday), 1);
  EXPECT_EQ(DateDiff("ww", D(2012, 1, 7), D(2012, 1, 8), vbMonday), 0);
  // Times that are a hair off the second still count whole minutes.
  EXPECT_EQ(DateDiff("n", Date{0.25}, Date{0.25 + 600.0 / 86400 - 1e-10}), 10);
  // An interval name must match as a whole; starting with a valid letter is not enough.
  EXPECT_EQ(ErrorOf([] { DateDiff("hh", Date{0}, Date{1}); }), err::InvalidProcedureCall);
}

TEST(DateTimeTest, DatePart) {
  // Day 222 is 213 days up to the end of July in a leap year plus 9. As 2012 began on a Sunday,
  // that day falls in week 32.
  const Date d = DT(2012, 8, 9, 14, 5, 7);  // a Thursday
  const std::pair<const char*, int> cases[] = {{"yyyy", 2012}, {"q", 3}, {"m", 8},  {"y", 222}, {"d", 9},
                                               {"w", 5},       {"ww", 32}, {"h", 14}, {"n", 5},   {"s", 7}};
  for (const auto& [interval, expected] : cases) EXPECT_EQ(DatePart(interval, d), expected) << interval;
  EXPECT_EQ(DatePart("w", d, vbMonday), 4);
  EXPECT_EQ(DayOfYear(D(2012, 12, 31)), 366);
}

TEST(DateTimeTest, ParsesIsoAndRegionalForms) {
  // The order of numbers in a slash date comes from the profile in force, so it is set here to
  // month first.
  ScopedRegionalSettings us(RegionalSettings::UnitedStates());
  struct Case {
    const char* text;
    Date expected;
  };
  const Case cases[] = {
      {"2012-01-09", D(2012, 1, 9)},
      {"9999-01-01", D(9999, 1, 1)},
      {"8888-01-01", D(8888, 1, 1)},
      {"2012-01-09 10:30", DT(2012, 1, 9, 10, 30, 0)},
      {"2012-01-09 10:30:15", DT(2012, 1, 9, 10, 30, 15)},
      {"2012-01-09T10:30:15", DT(2012, 1, 9, 10, 30, 15)},
      {"2012/01/09", D(2012, 1, 9)},
      {"  1/9/2012  ", D(2012, 1, 9)},
      {"01/09/2012 08:05:00 PM", DT(2012, 1, 9, 20, 5, 0)},
      {"1/9/2012 12:00:00 AM", D(2012, 1, 9)},
      {"1/9/2012 12:30 PM", DT(2012, 1, 9, 12, 30, 0)},
      {"1/9/12", D(2012, 1, 9)},
      {"1/9/45", D(1945, 1, 9)},
      {"13/1/2012", D(2012, 1, 13)},   // not valid month-first: read day-first
      {"1-9-2012", D(2012, 1, 9)},
      {"January 9, 2012", D(2012, 1, 9)},
      {"9 Jan 2012", D(2012, 1, 9)},
      {"Monday, January 9, 2012", D(2012, 1, 9)},
      {"10:30", TimeSerial(10, 30, 0)},
      {"10:30:59 pm", TimeSerial(22, 30, 59)},
      {"5 PM", TimeSerial(17, 0, 0)},
      {"0:00", Date{0}},
      {"2012-02-29", D(2012, 2, 29)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects -99, so a parser that reports success without storing a date is caught.
    Date d{-99};
    ASSERT_TRUE(TryParseDate(c.text, d));
    EXPECT_NEAR(d.serial, c.expected.serial, 1e-9);
  }
}

TEST(DateTimeTest, RejectsTextThatIsNoDate) {
  ScopedRegionalSettings us(RegionalSettings::UnitedStates());
  // A bare number is not a date, and the whole text must be used up: a valid date followed by
  // "xyz", a semicolon or a second time fails. An hour above 12 can't be combined with PM.
  const char* cases[] = {"",           "   ",        "abc",        "5",           "2012",
                         "2011-02-29", "2012-13-01", "2012-00-10", "2012-01-32",  "32/32/2012",
                         "25:00",      "10:60",      "10:30:60",   "13:00 PM",    "2012-01-",
                         "-2012-01-01", "1/2/3/4",   "2012-01-09 10:30 xyz", "10:30 10:45",
                         "10000-01-01", "0099-01-01x", "1/9/2012;"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    Date d{42};
    EXPECT_FALSE(TryParseDate(text, d));
    EXPECT_EQ(d.serial, 42);  // left untouched
    EXPECT_FALSE(IsDate(Variant(text)));
  }
}

// The two readings are compared with each other and not with fixed dates, so a mistake they share
// would pass here. The expected values are held by the tables in the other parsing tests.
TEST(DateTimeTest, NumericDatesReadAsTheGeneralReadingReadsThem) {
  // A leading blank takes the general reading; the bare text is read directly. Both agree under
  // each profile, also where the regional time separator makes the numbers a time, for times
  // between colons and for stamps of a date and a time.
  RegionalSettings dashTime = RegionalSettings::UnitedStates();
  // The dash now separates times too, so texts such as 3-18-25 can be taken for a time.
  dashTime.timeSeparator = "-";
  RegionalSettings german = RegionalSettings::UnitedStates();
  german.shortDate = "dd.MM.yyyy";
  german.dateSeparator = ".";
  // Date and time share one separator, which makes dotted numbers ambiguous.
  german.timeSeparator = ".";
  const char* cases[] = {"2012-01-09", "2012-1-9",   "2012-12-31", "0099-01-01", "0000-02-29", "2011-02-29",
                         "2012-13-01", "2012-00-10", "2012-01-32", "2012-011-1", "2012-1-",    "201-01-01",
                         "2012-a1-01", "9999-12-31", "1899-12-30", "0100-03-01", "3/18/2025",  "18/3/2025",
                         "13/13/2025", "1/2/3",      "18.03.2025", "2025/03/18", "45/1/2025",  "3-18-25",
                         "12/31/99",   "3/18/2025/", "03/18/20251234567890", "1.2.3.4", "3/18",  "2/30/2024",
                         // times of two or three numbers between colons
                         "12:00", "7:45:30", "0:0", "23:59:59", "24:00", "12:60", "1:00:60", "1:2:3:4", "12:",
                         ":30", "12::30", "123456789012:00", "007:05", "12:00:", "9:5",
                         // stamps of a date and a time
                         "2025-03-11 11:21:00", "2024-02-29 23:59:59", "2023-02-29 10:00:00", "0000-01-01 00:00:00",
                         "2025-03-11 24:00:00", "2025-03-11 12:60:00", "2025-03-11 12:00:60", "2025-13-11 11:21:00",
                         "2025-03-11 1a:21:00", "2025-03-11T11:21:00", "2025-03-11 11:21", "2025-03-11 11-21-00",
                         "2025-03-11-11:21:00", "2025-03-11 11:21:0a"};
  RegionalSettings blankTime = RegionalSettings::UnitedStates();
  // The same character now separates the numbers of a time and divides a date from its time.
  blankTime.timeSeparator = " ";
  for (const RegionalSettings& settings : {RegionalSettings::UnitedStates(), dashTime, german, blankTime}) {
    ScopedRegionalSettings scoped(settings);
    for (const char* text : cases) {
      SCOPED_TRACE(text);
      // Both start at the same value, so the comparison of serials also holds for text that is
      // refused, provided neither call writes to its date on failure.
      Date direct{42}, general{42};
      const bool read = TryParseDate(text, direct);
      EXPECT_EQ(read, TryParseDate(std::string(" ") + text, general));
      // Exact equality is meant: both ways must reach the same bits, not just nearly the same
      // time.
      EXPECT_EQ(direct.serial, general.serial);
    }
  }
}

TEST(DateTimeTest, ShortDateTextFollowsTheProfile) {
  const Date d = D(2025, 3, 18);
  ScopedRegionalSettings us(RegionalSettings::UnitedStates());
  EXPECT_EQ(ShortDateText(d), "3/18/2025");
  // Asking again, then for another day, then for the first day under another profile makes sure
  // that a text produced earlier is not handed out for a different day or profile.
  EXPECT_EQ(ShortDateText(d), "3/18/2025");
  EXPECT_EQ(ShortDateText(D(2025, 3, 19)), "3/19/2025");
  RegionalSettings german = RegionalSettings::UnitedStates();
  german.shortDate = "dd.MM.yyyy";
  // This profile is set while the first is still in force; the two objects are destroyed in
  // reverse order at the end of the test.
  ScopedRegionalSettings scoped(german);
  EXPECT_EQ(ShortDateText(d), "18.03.2025");
}

// The profile's short date pattern decides whether 01/09/2012 is 9 January or 1 September. It is a
// preference only: 12/31/2012 can't be day first and is read the other way, and a leading
// four-digit year is read as year, month, day under the British profile too.
TEST(DateTimeTest, RegionalOrderDecidesAmbiguousDates) {
  RegionalSettings german = RegionalSettings::UnitedStates();
  german.shortDate = "dd.MM.yyyy";
  german.dateSeparator = ".";
  RegionalSettings british = RegionalSettings::UnitedStates();
  british.shortDate = "dd/MM/yyyy";
  RegionalSettings iso = RegionalSettings::UnitedStates();
  iso.shortDate = "yyyy/MM/dd";
  struct Case {
    // Points at the profiles declared in this test, which must outlive the table.
    const RegionalSettings* settings;
    const char* text;
    Date expected;
  };
  const RegionalSettings us = RegionalSettings::UnitedStates();
  const Case cases[] = {
      {&us, "01/09/2012", D(2012, 1, 9)},      {&british, "01/09/2012", D(2012, 9, 1)},
      {&german, "09.01.2012", D(2012, 1, 9)},  {&german, "31.12.2012", D(2012, 12, 31)},
      {&british, "12/31/2012", D(2012, 12, 31)},  // not valid day-first: read month-first
      {&iso, "2012/01/09", D(2012, 1, 9)},     {&british, "2012-01-09", D(2012, 1, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScopedRegionalSettings pin(*c.settings);
    Date d;
    ASSERT_TRUE(TryParseDate(c.text, d));
    EXPECT_EQ(d.serial, c.expected.serial);
  }
}

TEST(DateTimeTest, DayAndMonthWithoutYearTakeThisYear) {
  // Fixes the current date so that the year filled in is known to be 2014.
  Clock::UseManual(DT(2014, 6, 15, 8, 0, 0));
  Date d;
  // EXPECT lets the test continue after a failure. ASSERT would return at once and skip the call
  // that restores the clock.
  EXPECT_TRUE(TryParseDate("3/4", d));
  EXPECT_EQ(d.serial, D(2014, 3, 4).serial);
  // The clock is shared, so leaving it fixed would carry 2014 into tests that run later in the
  // same process.
  Clock::UseSystem();
}

// Each function drops the half it isn't asked for: 18:00 gives 0.75 with no day. Unreadable text
// raises a type mismatch, unlike the invalid call raised for a date out of range.
TEST(DateTimeTest, DateValueTimeValueIsDate) {
  EXPECT_EQ(DateValue("2012-01-09 10:30").serial, D(2012, 1, 9).serial);
  EXPECT_DOUBLE_EQ(TimeValue("2012-01-09 18:00").serial, 0.75);
  EXPECT_EQ(ErrorOf([] { DateValue("nope"); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { TimeValue(""); }), err::TypeMismatch);
  // The type held decides, not the value: a Date is a date even at 0, while a plain number is
  // refused although 40000 would be a valid serial.
  EXPECT_TRUE(IsDate(Variant(Date{0})));
  EXPECT_TRUE(IsDate(Variant("9999-01-01")));
  EXPECT_FALSE(IsDate(Variant(40000.0)));  // a number is not a date
  EXPECT_FALSE(IsDate(Variant()));
  EXPECT_FALSE(IsDate(Variant::Null()));
}

TEST(DateTimeTest, GeneralDateText) {
  ScopedRegionalSettings us(RegionalSettings::UnitedStates());
  struct Case {
    Date d;
    const char* text;
  };
  // A time of midnight is left out, and so is the date on day 0. Date{0} has both, and then the
  // time is written so that the text isn't empty.
  const Case cases[] = {
      {D(2012, 1, 9), "1/9/2012"},
      {DT(2012, 1, 9, 20, 5, 3), "1/9/2012 8:05:03 PM"},
      {DT(2012, 1, 9, 0, 0, 1), "1/9/2012 12:00:01 AM"},
      {Date{0}, "12:00:00 AM"},
      {TimeSerial(13, 0, 0), "1:00:00 PM"},
      {D(9999, 1, 1), "1/1/9999"},
      {Date{-1.25}, "12/29/1899 6:00:00 AM"},
  };
  for (const Case& c : cases) EXPECT_EQ(DateToText(c.d), c.text) << c.d.serial;

  RegionalSettings german = RegionalSettings::UnitedStates();
  german.shortDate = "dd.MM.yyyy";
  german.timeFormat = "HH:mm:ss";
  // Only the patterns change in this copy, so the day and month names remain English in the long
  // date below.
  german.longDate = "dddd, d. MMMM yyyy";
  ScopedRegionalSettings pin(german);
  EXPECT_EQ(DateToText(DT(2012, 1, 9, 20, 5, 3)), "09.01.2012 20:05:03");
  EXPECT_EQ(LongDateText(D(2012, 1, 9)), "Monday, 9. January 2012");
  // Text read back under the same profile gives the same date.
  Date back;
  ASSERT_TRUE(TryParseDate(DateToText(DT(2012, 1, 9, 20, 5, 3)), back));
  EXPECT_NEAR(back.serial, DT(2012, 1, 9, 20, 5, 3).serial, 1e-9);
}

}  // namespace
}  // namespace qor
