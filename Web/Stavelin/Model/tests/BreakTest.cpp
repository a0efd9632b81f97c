#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Runtime/DateTime.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/tests/ModelTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

using BreakTest = ModelTest;

TEST_F(BreakTest, WindowFromNominalStartAndVariance) {
  struct Case {
    const char* start;
    int32_t variance;
    int32_t nominal;
    int32_t slotStart;
    int32_t slotEnd;
  };
  const std::vector<Case> cases = {
      {"08:00", 30, 480, 450, 510}, {"00:10", 30, 10, 1, 40},     {"23:50", 30, 1430, 1400, 1440},
      {"lunch", 30, -1, 1, 29},     {"2025-03-18 12:00", 0, 720, 720, 720},
  };
  for (const Case& c : cases) {
    Break b;
    b.InitBreak(DateSerial(2025, 3, 18), c.start, c.variance, 15);
    SCOPED_TRACE(c.start);
    EXPECT_EQ(b.OrigStart(), c.nominal);
    EXPECT_EQ(b.StartMin(), c.nominal);
    EXPECT_EQ(b.SlotStart(), c.slotStart);
    EXPECT_EQ(b.SlotEnd(), c.slotEnd);
    EXPECT_EQ(b.Duration(), 15);
    EXPECT_EQ(b.Variance(), c.variance);
  }
}

TEST_F(BreakTest, RescheduleOnlyInsideTheWindow) {
  Break b;
  b.InitBreak(DateSerial(2025, 3, 18), "08:00", 30, 15);
  const Date next = DateSerial(2025, 3, 19);
  b.Reschedule(next, 520);
  EXPECT_EQ(b.StartMin(), 480);
  EXPECT_EQ(b.SchedDate(), DateSerial(2025, 3, 18));
  for (int32_t minute : {500, 450, 510}) {
    b.Reschedule(next, minute);
    EXPECT_EQ(b.StartMin(), minute);
  }
  EXPECT_EQ(b.SchedDate(), next);
}

TEST_F(BreakTest, AnswersAsARouteEntity) {
  Break b;
  b.InitBreak(DateSerial(2025, 3, 18), "08:00", 30, 15);
  EXPECT_EQ(b.EntityID(), reBreak);
  EXPECT_EQ(b.DisplayClass(), 16);
  EXPECT_EQ(b.GetJeopardy(1439, 30, 1), 0);
  EXPECT_EQ(b.GetProactJeopardy(1), 0);
  EXPECT_FALSE(b.HasLocation());
  EXPECT_EQ(b.EntityClass().VarType(), vbInteger);
  b.SetTravelMin(20);
  EXPECT_EQ(b.TravelMin(), 0);
  EXPECT_EQ(b.ShortDesc(), "BRK");
  b.SetBreakDesc("Pause");
  EXPECT_EQ(b.ShortDesc(), "Pause");
  EXPECT_EQ(b.LongDesc(), "Break at 8:00:00 AM for 15 minutes");
}

TEST_F(BreakTest, LoadsFromItsRowAndExportsTheNominalStart) {
  auto table = LoadData("technician.xml")->Table(Variant("Break"));
  Break b;
  b.InitBreakFromWebData(table->Row(1));
  EXPECT_EQ(b.StartMin(), 720);
  EXPECT_EQ(b.SlotStart(), 705);
  EXPECT_EQ(b.SlotEnd(), 735);
  EXPECT_EQ(b.Duration(), 30);
  b.Reschedule(DateSerial(2025, 3, 19), 730);
  auto exported = b.ExportBreak();
  EXPECT_EQ(exported->RawHead(), "BreakStartDateTime,Variance,ScheduleDate,BreakDuration");
  EXPECT_EQ(exported->Count(), 1);
  EXPECT_EQ(exported->Row(1)->RawText(), "12:00,15,3/19/2025,30");

  table->Row(1)->SetField(Variant("BreakDuration"), "");
  Break empty;
  EXPECT_EQ(qor::test::ErrorOf([&] { empty.InitBreakFromWebData(table->Row(1)); }), err::TypeMismatch);
}

}  // namespace
}  // namespace qor::stavelin::test
