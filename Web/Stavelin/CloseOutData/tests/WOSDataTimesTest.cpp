// The event times of WO-0003 (700003: estimated start 680, travel 15, job 105, wrap-up 10,
// scheduled for today, 18 March 2025): with and without pre-fill, reported times, the base
// date, and the columns recorded as changed.

#include "Web/Stavelin/CloseOutData/tests/CloseOutTesting.h"

namespace qor::stavelin::test {
namespace {

// Sets a work order's start and durations as the host would give them, runs the close-out's time
// calculation and checks the date-times and durations left in the working copy. Each case goes
// through Prepare, edits to the prepared order, then Initialize, because the edits have to be in
// place before the data is loaded. Expected values are minutes after midnight turned into clock
// times, so 680 is 11:20. The later tests cover the day the times fall on and how the loaded order
// differs from the working copy.
class WOSDataTimesTest : public CloseOutTest {};

// A full pre-fill writes all seven of these, hence the count of 7 in the cases. The estimated
// start is calculated too but is not counted.
const std::vector<std::string> kAllFields = {"ActENDateTime",     "ActSTDateTime",  "ActCPDateTime", "ActWUDateTime",
                                             "ActTravelDuration", "ActJobDuration", "ActWrapUpDuration"};
// The order here is the order of the comma-separated times in each case.
const std::vector<std::string> kTimes = {"EstSTDateTime", "ActENDateTime", "ActSTDateTime", "ActCPDateTime",
                                         "ActWUDateTime"};
const std::vector<std::string> kDurations = {"ActTravelDuration", "ActJobDuration", "ActWrapUpDuration"};

TEST_F(WOSDataTimesTest, TimesAreDerivedAndPrefilled) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> order;  // the host's values
    std::vector<std::string> fields;                        // on the event-times screen
    bool prefill;
    const char* times;      // estimated start, en route, start, complete, wrap-up end (hh:mm, "-" empty)
    const char* durations;  // the actual durations
    int32_t changed;
  };
  // The pre-filled en-route time is the estimated start less travel, 680 - 15 = 665 or 11:05, even
  // when a start was reported. Completion runs from the actual start: a reported 500 (08:20) plus
  // 105 gives 10:05. It uses the estimated job time, so a reported duration of 45 still ends at
  // 13:05.
  const Case cases[] = {
      {"nothing reported, pre-filled", {}, kAllFields, true, "11:20,11:05,11:20,13:05,13:15", "15,105,10", 7},
      {"nothing reported, no pre-fill", {}, kAllFields, false, "11:20,-,-,-,-", ",,", 0},
      {"an en-route time reported, no pre-fill", {{"ActENDateTime", "450"}}, kAllFields, false, "11:20,07:30,-,-,-",
       ",,", 0},
      {"a start reported, pre-filled", {{"ActSTDateTime", "500"}}, kAllFields, true, "11:20,11:05,08:20,10:05,10:15",
       "15,105,10", 7},
      {"a reported duration stays, a zero estimate is not copied",
       {{"ActJobDuration", "45"}, {"EstWrapUpDuration", "0"}}, kAllFields, true, "11:20,11:05,11:20,13:05,13:05",
       "15,45,", 5},
      {"a field not on the screen is only converted", {{"ActWUDateTime", "800"}},
       {"ActENDateTime", "ActSTDateTime", "ActCPDateTime"}, true, "11:20,11:05,11:20,13:05,13:20", ",,", 3},
      {"a job past midnight ends the next day", {{"EstSTDateTime", "1380"}, {"EstJobDuration", "90"}}, kAllFields,
       true, "23:00,22:45,23:00,+00:30,+00:40", "15,90,10", 7},
      {"a start that is no time of day gives the zero date-time", {{"EstSTDateTime", "1500"}}, kAllFields, true,
       "0,0,0,0,0", "15,105,10", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare("700003");
    for (const auto& [column, value] : c.order) order->Row(1)->SetField(Variant(column), value);
    Initialize();
    data->calculateDateTime("CP", FieldNames(c.fields), c.prefill);
    auto row = Changed("WO")->Row(1);
    std::string times;
    for (const std::string& column : kTimes) {
      const std::string value = row->Field(Variant(column));
      std::string shown = value.empty() ? "-" : value;
      // Today's times shrink to hh:mm and the next day's get a plus sign, so a wrong day shows up
      // in the comparison.
      if (value.rfind("2025-03-18 ", 0) == 0) shown = value.substr(11, 5);
      if (value.rfind("2025-03-19 ", 0) == 0) shown = "+" + value.substr(11, 5);
      if (value == "1899-12-30 00:00:00") shown = "0";
      times += (times.empty() ? "" : ",") + shown;
      // Five characters means a time of today; next-day, empty and zero values skip the check on
      // seconds.
      if (shown.size() == 5) {
        EXPECT_EQ(value.substr(16), ":00") << column;
      }
    }
    EXPECT_EQ(times, c.times);
    std::string durations;
    for (size_t i = 0; i < kDurations.size(); ++i) durations += (i ? "," : "") + row->Field(Variant(kDurations[i]));
    EXPECT_EQ(durations, c.durations);
    // Only columns written by the pre-fill count: converting a reported 450 to 07:30 without
    // pre-fill records nothing.
    EXPECT_EQ(data->ChangedFields().Count(), c.changed);
  }
  EXPECT_TRUE(data->ChangedFields().Exists("ACTWRAPUPDURATION"));
}

TEST_F(WOSDataTimesTest, TheBaseDateIsTheEarlierOfTodayAndTheScheduleDate) {
  Load("700003");
  struct Case {
    const char* scheduled;
    const char* base;
  };
  for (const Case& c : {Case{"2025-03-15", "2025-03-15"}, Case{"2025-03-18", "2025-03-18"},
                        Case{"2025-03-25", "2025-03-18"}, Case{"2025-03-15 09:00:00", "2025-03-15"}}) {
    EXPECT_EQ(WOSDataPeer::EffectiveScheduleDate(*data, c.scheduled), c.base) << c.scheduled;
  }
  // Times fall on the scheduled day of a close-out done late.
  Prepare("700003");
  order->Row(1)->SetField(Variant("ScheduleDate"), "2025-03-15");
  Initialize();
  // The estimated start is worked out even though pre-fill is off.
  data->calculateDateTime("XO", FieldNames(kAllFields), false);
  EXPECT_EQ(Changed("WO")->Row(1)->Field(Variant("EstSTDateTime")), "2025-03-15 11:20:00");
  EXPECT_EQ(Loaded("WO")->Row(1)->Field(Variant("EstSTDateTime")), "2025-03-15 11:20:00");
}

TEST_F(WOSDataTimesTest, TheLoadedOrderShowsTheHostsTimesAsDateTimes) {
  struct Case {
    const char* value;
    const char* shown;
  };
  // An empty text, "0" and a negative count stay; 1500 is no time of day.
  for (const Case& c : {Case{"510", "2025-03-18 08:30:00"}, Case{"0", "0"}, Case{"-5", "-5"}, Case{"", ""},
                        Case{"1500", "1500"}, Case{"510.5", "2025-03-18 08:30:00"}}) {
    Prepare("700003");
    order->Row(1)->SetField(Variant("ActSTDatetime"), c.value);
    Initialize();
    EXPECT_EQ(Loaded("WO")->Row(1)->Field(Variant("ActSTDatetime")), c.shown) << c.value;
    // Until calculateDateTime runs, the working copy keeps the host's raw minutes; only the loaded
    // order shows 510 as 08:30.
    EXPECT_EQ(Changed("WO")->Row(1)->Field(Variant("ActSTDatetime")), c.value);
  }
}

}  // namespace
}  // namespace qor::stavelin::test
