#include "Web/Marrowby/MasterData/QorUsers.h"

#include <gtest/gtest.h>

#include <map>

#include "Web/Marrowby/MasterData/QorUser.h"
#include "Web/Marrowby/MasterData/tests/MemberScheduleTesting.h"

namespace qor::marrowby::test {
namespace {

const Extra kStaff = {{"User",
                       {"T3,MID,t3,Tad,Three,TECH,K3,K2,,,,,1990-01-01,,MCA,,,",
                        "T4,ROOT,t4,Tim,Four,TECH,K1,K9,,,,,1990-01-01,,MCA,,,"}},
                      {"UserShift", {"T2,2001-01-01,PD,"}}};

std::vector<std::string> Keys(const QorUsers& users) {
  std::vector<std::string> keys;
  for (const auto& member : users.NewEnum()) keys.push_back(member->UID);
  return keys;
}

TEST(QorUsersTest, TheFilterGroupsPickTheMembers) {
  const struct {
    const char *units, *role, *key1, *key2;
    std::vector<std::string> members;
  } cases[] = {
      {"MID", "", "", "", {"T1", "T3"}},
      {"MID|ROOT", "", "", "", {"T1", "T2", "T3", "T4"}},
      {"MID|ROOT", "TECH", "", "", {"T1", "T3", "T4"}},
      {"ROOT,MID", "TECH|LEAD", "K1", "", {"T1", "T2", "T4"}},
      {"MID|ROOT", "TECH", "K1", "K2", {"T1"}},
      {"MID|ROOT", "", "", "K9|K2", {"T1", "T3", "T4"}},
      {"OTHER", "", "", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.units) + " / " + c.role + " / " + c.key1 + " / " + c.key2);
    MemberCalendar calendar(kStaff);
    calendar.controller.FilterRole = c.role;
    calendar.controller.FilterKey1 = c.key1;
    calendar.controller.FilterKey2 = c.key2;
    QorUsers users;
    std::string units = c.units;
    users.Initialize(calendar.controller, "selection", units);
    EXPECT_EQ(Keys(users), c.members);
    EXPECT_EQ(units.find('|'), std::string::npos);  // the caller's text has "," in place of "|"
  }
}

TEST(QorUsersTest, FilterTextsBecomeColumnAndValueGroups) {
  MemberCalendar calendar;
  calendar.controller.FilterRole = "TECH";
  QorUsers users;
  std::string units = "10|20";
  users.Initialize(calendar.controller, "", units);
  std::vector<std::string> columns, values;
  users.GetFilterParms(units, columns, values);
  EXPECT_EQ(units, "10,20");
  EXPECT_EQ(columns, (std::vector<std::string>{"BUID,BUID", "Role"}));
  EXPECT_EQ(values, (std::vector<std::string>{"10,20", "TECH"}));
}

// One row's minutes: the counters of its weekday that are not 0, by index (h + 1).
TEST(QorUsersTest, ARowsMinutesPerHour) {
  using Counts = std::map<int, int>;
  const struct {
    const char* label;
    const char *start, *stop, *breaks, *exceptions;
    Counts counts;  // Monday 2026-03-09
  } cases[] = {
      {"a day shift", "08:00", "17:00", "", "",
       {{9, 60}, {10, 60}, {11, 60}, {12, 60}, {13, 60}, {14, 60}, {15, 60}, {16, 60}, {17, 60}}},
      {"a break of an hour", "08:00", "11:00", "09:00~60~10", "", {{9, 60}, {10, 0}, {11, 60}}},
      {"a break over two hours takes what it overlaps of each", "08:00", "11:00", "09:30~60~0", "",
       {{9, 60}, {10, 30}, {11, 30}}},
      {"an entry in both lists counts once", "08:00", "10:00", "08:00~30~0", "|08:00~30~0", {{9, 30}, {10, 60}}},
      {"two breaks of one hour never below 0", "08:00", "10:00", "08:00~45~0", "|08:15~30~0", {{9, 0}, {10, 60}}},
      {"a shift starting on the half hour counts its hour", "08:30", "10:00", "", "", {{9, 60}, {10, 60}}},
      {"overnight: the hours past 23 and their breaks in the last counter", "22:00", "02:00", "01:00~30~0", "",
       {{23, 60}, {24, 150}}},
      {"no shift", "", "", "", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto table = QorSchedule::NewTable();
    const auto row = table->AddRow(Variant(std::string("2026-03-09,1,") + c.start + "," + c.stop + "," + c.breaks +
                                           "," + c.exceptions + ",0,0,,,0,0,0,0,0,0,0"));
    QorUsers users;
    users.AddRowMinutes(*row);
    Counts got;
    for (size_t d = 0; d < 7; ++d)
      for (size_t i = 0; i < 25; ++i)
        if (users.Chart()[d][i] != 0 || (d == 1 && c.counts.count(static_cast<int>(i)))) {
          EXPECT_EQ(d, 1u) << "weekday " << d;
          got[static_cast<int>(i)] = users.Chart()[d][i];
        }
    EXPECT_EQ(got, c.counts);
  }
}

TEST(QorUsersTest, AListWithoutMembersChartsZeros) {
  QorUsers users;
  const auto chart = users.SetChartValues(Variant(), DateSerial(2026, 3, 8));
  EXPECT_EQ(chart.Keys(), (std::vector<std::string>{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
  for (const auto& counters : chart.Items()) EXPECT_EQ(counters, std::vector<int32_t>(25, 0));
}

TEST(QorUsersTest, TheWeekOfEveryMember) {
  MemberCalendar calendar(kStaff);
  QorUsers users;
  std::string units = "ROOT";
  users.Initialize(calendar.controller, "", units);
  ASSERT_EQ(Keys(users), (std::vector<std::string>{"T2", "T4"}));
  const auto chart = users.SetChartValues(Variant(), DateSerial(2026, 3, 8));
  // T2 works DAY (08:00 to 17:00, lunch 12:00 for an hour) every day; T4 has no shift.
  std::vector<int32_t> day(25, 0);
  for (int h = 8; h < 17; ++h) day[h + 1] = h == 12 ? 0 : 60;
  for (const auto& counters : chart.Items()) EXPECT_EQ(counters, day);
  EXPECT_EQ(users.item("T4")->UID, "T4");
  users.Terminate();
  EXPECT_EQ(users.Count(), 0);
}

}  // namespace
}  // namespace qor::marrowby::test
