#include <gtest/gtest.h>
#include <bit>
#include <cstdint>
#include <functional>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Web/Stavelin/Model/ModelText.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Model/tests/ModelTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

using WorkorderTest = ModelTest;


// Two orders from one row: one loaded as the board loads it (its own table made later) and one
// given a template of the row's head (its table made at once).
struct LoadedTwice {
  Workorder later, atOnce;
  explicit LoadedTwice(const std::shared_ptr<QorWebRow>& row) {
    auto shape = std::make_shared<QorWebTable>();
    shape->InitializeNew("WorkOrder", row->RawHead());
    later.InitWorkOrderFromWebData(row);
    atOnce.InitWorkOrderFromWebData(row, shape);
  }
};

TEST_F(WorkorderTest, LoadsRouteValuesFromItsRowAndWritesThemBack) {
  auto wo = SampleOrder(1);
  EXPECT_EQ(wo->UniqueID(), "558201");
  EXPECT_EQ(wo->JOBSTATUS(), "IP");
  EXPECT_EQ(wo->EntityID(), reWorkOrder);
  EXPECT_EQ(wo->StartMin(), 500);  // EstSTDateTime of a movable order
  EXPECT_EQ(wo->Duration(), 90);
  EXPECT_EQ(wo->SlotStart(), 480);
  EXPECT_EQ(wo->SlotEnd(), 720);
  EXPECT_EQ(wo->SchedDate(), DateSerial(2025, 3, 18));
  EXPECT_DOUBLE_EQ(wo->Latitude(), 41.6031);
  EXPECT_EQ(wo->EntityClass().AsString(), "IP-CF");
  EXPECT_EQ(wo->ShortDesc(), "INS");
  EXPECT_EQ(wo->TravelMin(), 15);
  // The date goes back into the row in the short date form; the order owns a copy of the row.
  EXPECT_EQ(wo->WORow()->Field(Variant("ScheduleDate")), "3/18/2025");
  EXPECT_EQ(wo->WOTable()->Name(), "WorkOrder");
  EXPECT_EQ(wo->WOTable()->Count(), 1);
  EXPECT_TRUE(wo->Tag().IsString());  // the samples carry an empty "Tag" column
  EXPECT_FALSE(wo->Pending());
  // The lateness and lag minutes the route's computation keeps, each in its own column.
  wo->SetLastTardyMin(12);
  wo->SetLastLagMin(-3);
  EXPECT_EQ(wo->LastTardyMin(), 12);
  EXPECT_EQ(wo->LastLagMin(), -3);
  EXPECT_EQ(wo->WORow()->Field(Variant("LastTardyMin")), "12");
  EXPECT_EQ(wo->WORow()->Field(Variant("LastLagMin")), "-3");
}

TEST_F(WorkorderTest, ColumnPropertiesAndTheirFallbacks) {
  auto wo = SampleOrder(2, [](QorWebRow& r) {
    Set(r, "BUIDDesc", "");
    Set(r, "ReasonCode", "RC1");
    Set(r, "StdJobDuration", "");
    Set(r, "EstJobDuration", "45");
    Set(r, "OrderDateTime", "2025-3-1");
  });
  EXPECT_EQ(wo->BUIDDesc(), "PVN");
  EXPECT_EQ(wo->ReasonCode(), "");  // only what was set through the object counts
  EXPECT_EQ(wo->ReasonCodeDesc(), "RC1");
  EXPECT_EQ(wo->StdJobDuration(), 45);
  EXPECT_EQ(wo->OrderDate(), "");  // nine characters or fewer
  EXPECT_EQ(wo->DueDate(), "3/18/2025 12:00:00 PM");
  EXPECT_EQ(wo->Address(), "Unit 4, 220 Harbour Road");
  EXPECT_EQ(wo->Phone1(), "555-0322");
  EXPECT_EQ(wo->FsrUserUID(), 10421);

  wo->SetReasonCode("RC9");
  EXPECT_EQ(wo->ReasonCode(), "RC9");
  EXPECT_EQ(wo->WORow()->Field(Variant("ReasonCode")), "RC9");
  // A whole-number column that is empty fails the property.
  EXPECT_EQ(qor::test::ErrorOf([&] { wo->ActJobDuration(); }), err::TypeMismatch);
}

TEST_F(WorkorderTest, MissingColumnsAreAddedToTheOrdersOwnTableAndExported) {
  auto wo = SampleOrder(1);
  EXPECT_FALSE(wo->WOTable()->Exists("QuotaArea"));
  EXPECT_EQ(wo->QuotaArea(), "");
  EXPECT_TRUE(wo->WOTable()->Exists("QuotaArea"));
  auto exported = wo->ExportWorkOrder();
  EXPECT_TRUE(exported->Exists("QuotaArea"));
  EXPECT_EQ(exported->Count(), 1);
  exported->Row(1)->SetField(Variant("JobType"), "XXX");
  EXPECT_EQ(wo->JobType(), "INS");  // detached
}

TEST_F(WorkorderTest, PendingFromTheHostAndTheFlagsResetOnReload) {
  auto pending = SampleOrder(5);
  EXPECT_TRUE(pending->Pending());
  EXPECT_TRUE(pending->Submitted());
  EXPECT_EQ(pending->DisplayClass(), 15);
  auto confirmed = SampleOrder(4);
  EXPECT_FALSE(confirmed->Pending());
  confirmed->SetError(true);
  confirmed->SetPending(true);
  EXPECT_EQ(confirmed->DisplayClass(), 11);
  confirmed->InitWorkOrderFromWebData(confirmed->WORow());
  EXPECT_FALSE(confirmed->Error());
  EXPECT_FALSE(confirmed->Pending());
}

TEST_F(WorkorderTest, SchedulingAndDisplayClassByStatus) {
  struct Case {
    const char* status;
    const char* sub;
    const char* actStart;
    int scheduling;
    int displayClass;
  };
  const std::vector<Case> cases = {
      {"JC", "", "", 1, 8},   {"ND", "CF", "", 0, 9},   {"ND", "ER", "", 0, 12}, {"IP", "EN", "", 0, 5},
      {"IP", "ST", "", 0, 6}, {"IP", "CF", "", 0, 4},   {"AS", "", "", 0, 4},    {"AS", "ER", "", 0, 12},
      {"CP", "CF", "", 1, 7}, {"CP", "ER", "", 0, 12},  {"XO", "", "", 1, 10},   {"XO", "ER", "", 0, 12},
      {"UN", "", "", 0, 1},   {"UN", "", "0", 0, 1},    {"UN", "", "610", 1, 1}, {"ZZ", "", "", 0, 0},
      // statuses of the most letters an order keeps, and of more
      {"ZZZZZZZZ", "", "", 0, 0}, {"WAITINGPARTS", "", "610", 1, 0},
  };
  // Row 8 gives its order a table at once; row 1 leaves it its copy.
  for (const int32_t index : {8, 1}) {
    for (const Case& c : cases) {
      auto wo = SampleOrder(index, [&](QorWebRow& r) {
        Set(r, "JobStatus", c.status);
        Set(r, "SubStatus", c.sub);
        Set(r, "ActSTDateTime", c.actStart);
      });
      SCOPED_TRACE(testing::Message() << "row " << index << " " << c.status << "-" << c.sub << " act " << c.actStart);
      EXPECT_EQ(wo->Scheduling(), c.scheduling);
      EXPECT_EQ(wo->DisplayClass(), c.displayClass);
      EXPECT_EQ(wo->JOBSTATUS(), c.status);
      EXPECT_TRUE(wo->StatusIs(c.status));
    }
  }
}

TEST_F(WorkorderTest, StartAndDurationOfFixedAndMovableOrders) {
  struct Case {
    const char* status;
    const char* actStart;
    const char* estStart;
    const char* slotStart;
    const char* actDuration;
    const char* estDuration;
    int start;
    int duration;
  };
  const std::vector<Case> cases = {
      {"JC", "", "480", "420", "", "30", 480, 30},  {"JC", "", "", "420", "", "", 420, 1},
      {"JC", "505", "480", "420", "50", "30", 505, 50},
      {"AS", "505", "480.6", "420", "50", "", 481, 1},  // movable: estimates only, leading numbers
      {"AS", "", "", "420", "", "0", 420, 1},
  };
  for (const Case& c : cases) {
    auto wo = SampleOrder(2, [&](QorWebRow& r) {
      Set(r, "JobStatus", c.status);
      Set(r, "ActSTDateTime", c.actStart);
      Set(r, "EstSTDateTime", c.estStart);
      Set(r, "TimeSlotStart", c.slotStart);
      Set(r, "ActJobDuration", c.actDuration);
      Set(r, "EstJobDuration", c.estDuration);
    });
    SCOPED_TRACE(std::string(c.status) + " " + c.actStart + "/" + c.estStart);
    EXPECT_EQ(wo->StartMin(), c.start);
    EXPECT_EQ(wo->Duration(), c.duration);
  }
  // A fixed order whose three start columns are empty starts at 0 once the window is read.
  EXPECT_EQ(qor::test::ErrorOf([] { SampleOrder(2, [](QorWebRow& r) { Set(r, "TimeSlotStart", ""); }); }),
            err::TypeMismatch);
}

TEST_F(WorkorderTest, EmptyScheduleDateIsTheNoDateAndIsWrittenBack) {
  auto wo = SampleOrder(8, [](QorWebRow& r) { Set(r, "ScheduleDate", ""); });
  EXPECT_EQ(wo->SchedDate(), DateSerial(9999, 1, 1));
  EXPECT_EQ(wo->WORow()->Field(Variant("ScheduleDate")), "1/1/9999");
  EXPECT_EQ(qor::test::ErrorOf([] { SampleOrder(8, [](QorWebRow& r) { Set(r, "ScheduleDate", "soon"); }); }),
            err::TypeMismatch);
}

TEST_F(WorkorderTest, ScheduleDatesReadAsDatesReadUnderEachProfile) {
  // Orders loaded one after another, under the time separators given: each order's date is the
  // text's date as read under the profile of its load, and a text that reads as no date fails.
  struct Case {
    const char* timeSeparator;
    const char* text;
  };
  const Case cases[] = {{":", "2025-03-18"}, {":", "2025-03-19"}, {":", "2025-03-18"}, {"-", "2025-03-18"},
                        {".", "2025-03-18"}, {":", "2025-02-30"}, {":", "03/18/2025"}, {":", "2025-03-18"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.timeSeparator) + " " + c.text);
    RegionalSettings profile;
    profile.timeSeparator = c.timeSeparator;
    ScopedRegionalSettings pinned(profile);
    Date expected;
    if (TryParseDate(c.text, expected)) {
      EXPECT_EQ(SampleOrder(2, [&](QorWebRow& r) { Set(r, "ScheduleDate", c.text); })->SchedDate(), expected);
    } else {
      EXPECT_EQ(qor::test::ErrorOf([&] { SampleOrder(2, [&](QorWebRow& r) { Set(r, "ScheduleDate", c.text); }); }),
                err::TypeMismatch);
    }
  }
}

TEST_F(WorkorderTest, JeopardyAtTheCurrentMinute) {
  struct Case {
    int16_t now;
    int32_t compliance;
    int32_t expected;
  };
  // Slot end 600, threshold 30, duration 45.
  const std::vector<Case> cases = {{570, 0, 1}, {569, 0, 0}, {600, 0, 1}, {601, 0, 2},
                                   {530, 1, 1}, {524, 1, 0}, {601, 1, 2}};
  auto wo = SampleOrder(2, [](QorWebRow& r) {
    Set(r, "TimeSlotEnd", "600");
    Set(r, "EstJobDuration", "45");
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.now) + " compliance " + std::to_string(c.compliance));
    EXPECT_EQ(wo->GetJeopardy(c.now, 30, c.compliance), c.expected);
  }
  // A 16-bit sum that overflows fails.
  EXPECT_EQ(qor::test::ErrorOf([&] { wo->GetJeopardy(500, 32700, 0); }), err::Overflow);
}

TEST_F(WorkorderTest, NoJeopardyForFixedUndeliveredOrPastOrders) {
  auto fixed = SampleOrder(2, [](QorWebRow& r) { Set(r, "JobStatus", "JC"); });
  EXPECT_EQ(fixed->GetJeopardy(1000, 30, 0), 0);
  auto notDone = SampleOrder(2, [](QorWebRow& r) { Set(r, "JobStatus", "ND"); });
  EXPECT_EQ(notDone->GetJeopardy(1000, 30, 0), 0);
  auto yesterday = SampleOrder(2, [](QorWebRow& r) {
    Set(r, "ScheduleDate", "2025-03-17");
    Set(r, "EstSTDateTime", "800");
  });
  EXPECT_EQ(yesterday->GetJeopardy(1000, 30, 0), 0);
  EXPECT_EQ(yesterday->GetProactJeopardy(0), 3);  // still judged by its estimates
}

TEST_F(WorkorderTest, StatusAndPositionChangedAfterLoadingAreSeen) {
  // Through the order's own writes, and through its row once others may hold it.
  auto wo = SampleOrder(2, [](QorWebRow& r) {
    Set(r, "JobStatus", "AS");
    Set(r, "TimeSlotEnd", "600");
    Set(r, "EstSTDateTime", "540");
    Set(r, "EstJobDuration", "45");
  });
  EXPECT_EQ(wo->GetJeopardy(601, 30, 0), 2);
  EXPECT_EQ(wo->GetProactJeopardy(1), 0);
  wo->SetEstJobDuration(75);
  EXPECT_EQ(wo->EstJobDuration(), 75);
  EXPECT_EQ(wo->GetProactJeopardy(1), 3);
  wo->SetEstJobDuration(45);
  wo->SetJOBSTATUS("JC");
  EXPECT_EQ(wo->Scheduling(), 1);
  EXPECT_EQ(wo->JOBSTATUS(), "JC");
  EXPECT_EQ(wo->GetJeopardy(601, 30, 0), 0);
  wo->SetJOBSTATUS("ND");
  EXPECT_EQ(wo->GetProactJeopardy(0), 0);
  wo->SetJOBSTATUS("CP");
  wo->SetSubStatus("ER");
  EXPECT_EQ(wo->Scheduling(), 0);
  EXPECT_EQ(wo->GetJeopardy(601, 30, 0), 2);
  wo->SetSubStatus("CF");
  EXPECT_EQ(wo->Scheduling(), 1);
  wo->SetSubStatus("ER");
  wo->SetCoordX(3.5);  // an unrelated write keeps the position
  const double latitude = wo->Latitude();
  wo->WORow()->SetField(Variant("JobStatus"), "JC");
  wo->WORow()->SetField(Variant("Latitude"), "12.25");
  EXPECT_EQ(wo->JOBSTATUS(), "JC");
  EXPECT_EQ(wo->GetJeopardy(601, 30, 0), 0);
  EXPECT_NE(wo->Latitude(), latitude);
  EXPECT_EQ(wo->Latitude(), 12.25);
  wo->WORow()->SetField(Variant("Longitude"), "-7.5");
  EXPECT_EQ(wo->Longitude(), -7.5);
  wo->WORow()->SetField(Variant("JobStatus"), "AS");
  wo->WORow()->SetField(Variant("EstSTDateTime"), "610");
  EXPECT_EQ(wo->EstSTDateTime(), 610);
  EXPECT_EQ(wo->GetProactJeopardy(0), 3);
}

TEST_F(WorkorderTest, TheEstimateAndTheSubStatusReadBackAsLastWritten) {
  // Every sample order (all but one keep their row's copy), after the route and the jeopardy
  // have read the kept estimate and status: each write, longer, shorter or empty, reads back
  // at once and in the table made afterwards.
  struct Write {
    int32_t minutes;
    const char* sub;
  };
  const Write writes[] = {{75, "ER"}, {5, ""}, {120, "CF"}, {0, "PN"}, {45, "EN"}};
  for (int32_t index = 1; index <= 10; ++index) {
    SCOPED_TRACE(testing::Message() << "row " << index);
    auto wo = SampleOrder(index);
    (void)wo->GetProactJeopardy(1);
    (void)wo->GetJeopardy(600, 30, 1);
    (void)wo->TravelMin();
    for (const Write& w : writes) {
      wo->SetEstJobDuration(w.minutes);
      EXPECT_EQ(wo->EstJobDuration(), w.minutes);
      wo->SetSubStatus(w.sub);
      EXPECT_EQ(wo->SubStatus(), w.sub);
      EXPECT_EQ(wo->EntityClass().AsString(), wo->JOBSTATUS() + "-" + w.sub);
      EXPECT_EQ(wo->EstJobDuration(), w.minutes);
    }
    EXPECT_EQ(wo->WORow()->Field(Variant("EstJobDuration")), "45");
    EXPECT_EQ(wo->WORow()->Field(Variant("SubStatus")), "EN");
    EXPECT_EQ(wo->EstJobDuration(), 45);
  }
}

TEST_F(WorkorderTest, RepeatedWritesOfGrowingAndShrinkingValuesReadBackAsWritten) {
  // Values written over and over, longer and shorter, into several fields: each field reads
  // its last value, and the table made afterwards holds the same.
  auto wo = SampleOrder(2);
  std::string desc, fsr, status;
  for (int i = 0; i < 300; ++i) {
    desc = std::string(static_cast<size_t>(i % 37), static_cast<char>('a' + i % 26));
    fsr = "F" + std::to_string(i * 7919 % 1000003);
    wo->SetTimeSlotDesc(desc);
    wo->SetFSRID(fsr);
    if (i % 3 == 0) {
      status = std::string(static_cast<size_t>(40 - i % 40), 'S');
      wo->SetStatusDesc(status);
    }
    ASSERT_EQ(wo->TimeSlotDesc(), desc);
    ASSERT_EQ(wo->FSRID(), fsr);
    ASSERT_EQ(wo->StatusDesc(), status);
  }
  const auto& row = wo->WORow();
  EXPECT_EQ(row->Field(Variant("TimeSlotDesc")), desc);
  EXPECT_EQ(row->Field(Variant("FSRID")), fsr);
  EXPECT_EQ(row->Field(Variant("StatusDesc")), status);
}

TEST_F(WorkorderTest, TravelFollowsItsColumnsAndTheSubStatus) {
  auto wo = SampleOrder(2, [](QorWebRow& r) {
    Set(r, "ActTravelDuration", "20");
    Set(r, "EstTravelDuration", "15");
    Set(r, "SubStatus", "CF");
  });
  EXPECT_EQ(wo->TravelMin(), 20);
  wo->SetSubStatus("ER");  // a failed order counts its estimate
  EXPECT_EQ(wo->TravelMin(), 15);
  wo->SetTravelMin(40);
  EXPECT_EQ(wo->TravelMin(), 40);
  wo->SetSubStatus("CF");
  EXPECT_EQ(wo->TravelMin(), 20);
  wo->WORow()->SetField(Variant("ActTravelDuration"), "0");
  EXPECT_EQ(wo->TravelMin(), 40);
}

TEST_F(WorkorderTest, ProactiveJeopardyFromTheEstimates) {
  struct Case {
    const char* estStart;
    int32_t compliance;
    int32_t expected;
  };
  const std::vector<Case> cases = {{"610", 0, 3}, {"610", 1, 3}, {"570", 0, 0}, {"570", 1, 3}, {"550", 1, 0}};
  for (const Case& c : cases) {
    auto wo = SampleOrder(2, [&](QorWebRow& r) {
      Set(r, "TimeSlotEnd", "600");
      Set(r, "EstSTDateTime", c.estStart);
      Set(r, "EstJobDuration", "45");
    });
    SCOPED_TRACE(std::string(c.estStart) + " compliance " + std::to_string(c.compliance));
    EXPECT_EQ(wo->GetProactJeopardy(c.compliance), c.expected);
  }
  auto noEstimate = SampleOrder(2, [](QorWebRow& r) { Set(r, "EstSTDateTime", ""); });
  EXPECT_EQ(qor::test::ErrorOf([&] { noEstimate->GetProactJeopardy(0); }), err::TypeMismatch);
}

TEST_F(WorkorderTest, CloneStartsAgainFromTheRow) {
  auto wo = SampleOrder(2);
  wo->SetStartMin(700);
  wo->SetReasonCode("RC");
  wo->SetCoordX(12.5);
  auto clone = wo->CloneWorkorder();
  EXPECT_NE(clone, wo);
  EXPECT_EQ(clone->StartMin(), 610);
  EXPECT_EQ(clone->ReasonCode(), "");
  EXPECT_DOUBLE_EQ(clone->CoordX(), 12.5);
  EXPECT_EQ(clone->TipGenerator(), nullptr);
  EXPECT_EQ(clone->UniqueID(), wo->UniqueID());
}

TEST_F(WorkorderTest, RescheduleAssignAndDurations) {
  auto wo = SampleOrder(2);
  EXPECT_EQ(qor::test::ErrorOf([&] { wo->Reschedule("PM", "high", "LATE"); }), err::TypeMismatch);
  EXPECT_EQ(wo->TimeSlotCode(), "AM");  // nothing written
  wo->Reschedule("PM", "7", "LATE");
  EXPECT_EQ(wo->TimeSlotCode(), "PM");
  EXPECT_EQ(wo->Priority(), 7);
  EXPECT_EQ(wo->ReasonCode(), "LATE");
  EXPECT_EQ(wo->SlotEnd(), 720);
  wo->AssignWorkOrder(10457, "glindqvist", "PVS");
  EXPECT_EQ(wo->FSRLoginID(), "glindqvist");
  EXPECT_EQ(wo->FSRBUID(), "PVS");
  wo->SetEstJobDuration(75);
  EXPECT_EQ(wo->Duration(), 75);
  EXPECT_EQ(wo->EstJobDuration(), 75);
  auto fixed = SampleOrder(2, [](QorWebRow& r) {
    Set(r, "JobStatus", "JC");
    Set(r, "ActJobDuration", "50");
  });
  fixed->SetEstJobDuration(75);
  EXPECT_EQ(fixed->Duration(), 50);  // the actual duration stays
  wo->SetTravelMin(25);
  EXPECT_EQ(wo->TravelMin(), 25);
  auto actual = SampleOrder(2, [](QorWebRow& r) { Set(r, "ActTravelDuration", "33"); });
  EXPECT_EQ(actual->TravelMin(), 33);
  auto failed = SampleOrder(2, [](QorWebRow& r) {
    Set(r, "ActTravelDuration", "33");
    Set(r, "SubStatus", "ER");
  });
  EXPECT_EQ(failed->TravelMin(), 15);
}

TEST_F(WorkorderTest, RescheduleWritesTheDateUnderTheProfileInForce) {
  // Moved to another day and back, and moved to the same day under another profile: the row
  // holds the last date in the profile of the last move (orders loaded as the board loads them).
  RegionalSettings dayFirst;
  dayFirst.shortDate = "dd.MM.yyyy";
  dayFirst.dateSeparator = ".";
  auto table = LoadTable("workorders.xml");
  Workorder back;
  back.InitWorkOrderFromWebData(table->Row(1));
  back.Reschedule(DateSerial(2025, 3, 19), 600);
  back.Reschedule(DateSerial(2025, 3, 20), 600);
  back.Reschedule(DateSerial(2025, 3, 19), 610);
  back.Reschedule(DateSerial(2025, 3, 20), 620);
  EXPECT_EQ(back.WORow()->Field(Variant("ScheduleDate")), "3/20/2025");
  Workorder moved;
  moved.InitWorkOrderFromWebData(table->Row(1));
  moved.Reschedule(DateSerial(2025, 3, 19), 600);
  {
    ScopedRegionalSettings pinned(dayFirst);
    moved.Reschedule(DateSerial(2025, 3, 19), 610);
  }
  EXPECT_EQ(moved.WORow()->Field(Variant("ScheduleDate")), "19.03.2025");
  EXPECT_EQ(moved.StartMin(), 610);
}

TEST_F(WorkorderTest, CoordinatesGoBackWithAPointAndFullPrecision) {
  // Under a comma-decimal profile the row still reads back the same number.
  RegionalSettings comma;
  comma.decimalSeparator = ",";
  comma.groupSeparator = ".";
  ScopedRegionalSettings pinned(comma);
  auto wo = SampleOrder(2, [](QorWebRow& r) { Set(r, "Latitude", "41.60781234567891"); });
  EXPECT_EQ(wo->WORow()->Field(Variant("Latitude")), "41.60781234567891");
  wo->SetCoordX(-1234.0000001);
  EXPECT_EQ(wo->WORow()->Field(Variant("CoordX")), "-1234.0000001");
  auto clone = wo->CloneWorkorder();
  EXPECT_DOUBLE_EQ(clone->Latitude(), 41.60781234567891);
  EXPECT_DOUBLE_EQ(clone->CoordX(), -1234.0000001);
  // Both at once, on an order still without its table.
  auto fresh = SampleOrder(3);
  fresh->SetCoords(0.1 + 0.2, -7.0);
  EXPECT_EQ(fresh->CoordY(), -7.0);
  EXPECT_EQ(fresh->WORow()->Field(Variant("CoordX")), "0.30000000000000004");
  EXPECT_EQ(fresh->WORow()->Field(Variant("CoordY")), "-7");
  // Loaded again from a row, an order reads that row's coordinates, whether or not the last
  // ones set had been written.
  auto table = LoadTable("workorders.xml");
  auto again = SampleOrder(3);
  again->SetCoords(5.5, 6.5);
  again->InitWorkOrderFromWebData(table->Row(3));
  EXPECT_EQ(again->CoordX(), Val(table->Row(3)->Field(Variant("CoordX"))));
  again->SetCoords(5.5, 6.5);
  again->InitWorkOrderFromWebData(table->Row(3), table);
  EXPECT_EQ(again->WORow()->Field(Variant("CoordY")), table->Row(3)->Field(Variant("CoordY")));
}

TEST_F(WorkorderTest, TagsAndTheFallbackToolTip) {
  auto wo = SampleOrder(1);
  wo->SetTag(Variant(int32_t{42}));
  EXPECT_EQ(wo->WORow()->Field(Variant("Tag")), "42");
  auto object = std::make_shared<Workorder>();
  wo->SetTagObject(Variant(object));
  EXPECT_EQ(wo->Tag().AsObjectOf<Workorder>(), object);
  EXPECT_EQ(wo->WORow()->Field(Variant("Tag")), "42");
  EXPECT_EQ(wo->LongDesc(), "WO WO-0318-001, Type: INS, Status: IP, Duration: 90 minutes, Addr: 14 Gull Lane, Version: 4");
}

// An order that reads and writes many of its fields, as the board does over a day; answers
// what it read.
std::vector<std::string> Exercise(Workorder& wo, bool many) {
  std::vector<std::string> seen;
  seen.push_back(wo.QuotaArea());  // a column the host did not send
  wo.SetStatusDesc("On the way");
  wo.SetJOBSTATUS(wo.JOBSTATUS());
  if (many) {
    wo.SetFSRID("F-17");  // written before it was ever read
    wo.AssignWorkOrder(10421, "jdoe", "PVN");
    wo.SetCoordX(12.5);
    wo.SetCoords(-0.1, 1234.0000001);
    wo.SetLastTardyMin(7);
    wo.SetTag(Variant("t"));
    wo.SetEstJobDuration(75);
    wo.Reschedule("PM", "3", "RC2");
    wo.SetIVRCallType("a\nb");
  }
  for (const std::string& v : {wo.JobType(), wo.StatusDesc(), wo.FSRID(), wo.TimeSlotCode(), wo.ReasonCodeDesc(),
                               wo.FSRLoginID(), wo.EntityClass().AsString(), wo.IVRCallType(), wo.CampaignCode()})
    seen.push_back(v);
  seen.push_back(std::to_string(wo.Priority()) + " " + std::to_string(wo.CoordX()) + " " +
                 std::to_string(wo.Duration()) + " " + std::to_string(wo.TravelMin()));
  seen.push_back(std::to_string(wo.LastTardyMin()) + " " + std::to_string(wo.LastLagMin()));
  return seen;
}

TEST_F(WorkorderTest, TheOwnTableMadeLaterIsTheOneMadeAtLoading) {
  // Each sample row (plain ones and those with quoted fields) loaded as the board loads it and
  // with a template of the same head (the table then made at once): the two orders read the
  // same and end with the same table, whether it is asked for before or after the changes.
  for (int32_t index = 1; index <= 10; ++index) {
    for (int step = 0; step < 3; ++step) {
      SCOPED_TRACE(testing::Message() << "row " << index << ", step " << step);
      auto table = LoadTable("workorders.xml");
      auto row = table->Row(index);
      LoadedTwice orders(row);
      Workorder& later = orders.later;
      Workorder& atOnce = orders.atOnce;
      if (step == 0) {
        EXPECT_EQ(later.WOTable()->XML(), atOnce.WOTable()->XML());
      }
      EXPECT_EQ(Exercise(later, step == 2), Exercise(atOnce, step == 2));
      EXPECT_EQ(later.WOTable()->XML(), atOnce.WOTable()->XML());
      EXPECT_EQ(later.ExportWorkOrder()->XML(), atOnce.ExportWorkOrder()->XML());
      EXPECT_EQ(later.WORow()->RawText(), atOnce.WORow()->RawText());
      // Only the order's own copy changed.
      EXPECT_EQ(row->Field(Variant("StatusDesc")), table->Row(index)->Field(Variant("StatusDesc")));
      EXPECT_NE(row->Field(Variant("StatusDesc")), "On the way");
    }
  }
}

// Runs of columns read from the orders of a load (a run's places found on the first order
// serve the next) read what the properties read one by one, and leave each order with the
// same table: the missing columns added, in the same order. Orders with a field written
// first, and orders that have their own table, come in between.
TEST_F(WorkorderTest, ARunOfColumnsReadsWhatTheColumnsReadOneByOne) {
  struct Run {
    Workorder::ColumnTexts columns;
    std::vector<std::string> (*one)(Workorder&);
  };
  Run runs[] = {
      {{"JobID", "QuotaArea", "CustFirstName", "SubStatus"},
       [](Workorder& w) { return std::vector<std::string>{w.JobID(), w.QuotaArea(), w.FirstName(), w.SubStatus()}; }},
      {{"QuotaGroup", "City", "CustomerPhone2"},
       [](Workorder& w) { return std::vector<std::string>{w.QuotaGroup(), w.City(), w.Phone2()}; }},
  };
  // The same runs read as views, by runs of their own.
  Workorder::ColumnTexts viewRuns[] = {{"JobID", "QuotaArea", "CustFirstName", "SubStatus"},
                                       {"QuotaGroup", "City", "CustomerPhone2"}};
  struct Order {
    const char* what;
    bool ownTable;
    void (*edit)(Workorder&);
  };
  const Order kinds[] = {
      {"loaded", false, [](Workorder&) {}},
      {"sub-status written", false, [](Workorder& w) { w.SetSubStatus("XY"); }},
      {"sub-status written that the copy cannot hold", false,
       [](Workorder& w) { w.SetSubStatus("a longer sub-status, \"quoted\""); }},
      {"with its own table", true, [](Workorder&) {}},
      {"a missing column read first", false, [](Workorder& w) { w.QuotaGroup(); }},
  };
  auto table = LoadTable("workorders.xml");
  table->SetAutoCreate(true);
  // The orders of a kind follow each other, as a load's do.
  for (const Order& kind : kinds) {
    for (int32_t index = 1; index <= table->Count(); ++index) {
      SCOPED_TRACE(testing::Message() << "row " << index << ", " << kind.what);
      auto row = table->Row(index);
      auto shape = std::make_shared<QorWebTable>();
      shape->InitializeNew("WorkOrder", row->RawHead());
      Workorder byRun, byViews, oneByOne;
      for (Workorder* w : {&byRun, &byViews, &oneByOne}) {
        w->InitWorkOrderFromWebData(row, kind.ownTable ? shape : nullptr);
        kind.edit(*w);
      }
      for (size_t r = 0; r < std::size(runs); ++r) {
        Run& run = runs[r];
        std::vector<std::string> texts(run.columns.Count());
        run.columns.Read(byRun, texts.data());
        std::vector<std::string_view> views(viewRuns[r].Count());
        viewRuns[r].ReadViews(byViews, views.data());
        const std::vector<std::string> one = run.one(oneByOne);
        EXPECT_EQ(texts, one);
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), one);
      }
      EXPECT_EQ(byRun.ExportWorkOrder()->XML(), oneByOne.ExportWorkOrder()->XML());
      EXPECT_EQ(byViews.ExportWorkOrder()->XML(), oneByOne.ExportWorkOrder()->XML());
      EXPECT_EQ(byRun.JobID(), oneByOne.JobID());
    }
  }
}

TEST_F(WorkorderTest, BothCoordinatesAtOnceWriteWhatTheTwoWritesWrite) {
  // Every sample row (some get their table at once), loaded with and without a template, after
  // none, five or six other changes (the copy then holds one or none more) and followed by
  // none or six (which may fill the copy while the coordinates are still kept), with values
  // old and new, and other columns read (one added) before the coordinates: SetCoords ends as
  // SetCoordY then SetCoordX end, read back, in the table made at once or later.
  struct Values {
    double x, y;
  };
  const Values values[] = {{0.1 + 0.2, -7.0}, {-1234.0000001, 41.60781234567891}, {12.5, 12.5}};
  const std::function<void(Workorder&)> changes[] = {
      [](Workorder& w) { w.SetStatusDesc("a"); },  [](Workorder& w) { w.SetTimeSlotDesc("b"); },
      [](Workorder& w) { w.SetFSRID("F-1"); },     [](Workorder& w) { w.SetIVRCallType("T"); },
      [](Workorder& w) { w.SetSubStatus("EN"); },  [](Workorder& w) { w.SetIVRCallStatus("S"); }};
  const std::pair<int, int> counts[] = {{0, 0}, {5, 0}, {6, 0}, {0, 6}, {5, 1}};  // changes before, after
  for (int32_t index = 1; index <= 10; ++index) {
    for (const bool templated : {false, true}) {
      for (const auto& [before, after] : counts) {
        SCOPED_TRACE(testing::Message() << "row " << index << (templated ? ", template" : "") << ", " << before
                                        << " then " << after);
        auto table = LoadTable("workorders.xml");
        std::shared_ptr<QorWebTable> shape;
        if (templated) {
          shape = std::make_shared<QorWebTable>();
          shape->InitializeNew("WorkOrder", table->Row(index)->RawHead());
        }
        Workorder both, apart;
        both.InitWorkOrderFromWebData(table->Row(index), shape);
        apart.InitWorkOrderFromWebData(table->Row(index), shape);
        for (Workorder* wo : {&both, &apart})
          for (int i = 0; i < before; ++i) changes[i](*wo);
        for (const Values& v : values) {
          both.SetCoords(v.x, v.y);
          apart.SetCoordY(v.y);
          apart.SetCoordX(v.x);
          for (Workorder* wo : {&both, &apart})
            for (int i = 0; i < after; ++i) changes[i](*wo);
          EXPECT_EQ(both.TravelMin(), apart.TravelMin());
          EXPECT_EQ(both.Scheduling(), apart.Scheduling());
          EXPECT_EQ(both.CoordX(), apart.CoordX());
          EXPECT_EQ(both.CoordY(), apart.CoordY());
        }
        both.SetCoords(-3.25, 0.5);
        apart.SetCoordY(0.5);
        apart.SetCoordX(-3.25);
        EXPECT_EQ(both.WOTable()->XML(), apart.WOTable()->XML());
        EXPECT_EQ(both.WORow()->RawText(), apart.WORow()->RawText());
      }
    }
  }
}

TEST_F(WorkorderTest, TravelMinutesReadAtTheLoadFollowEveryChange) {
  // Orders loaded without a template (keeping what they read) and with one (reading their row
  // at every call) answer the same travel minutes after each change that moves them, and end
  // with the same table (a missing actual column is added at the first read).
  struct Case {
    const char* actual;  // nullptr: no such column
    const char* estimated;
    const char* sub;
  };
  const Case cases[] = {{"", "15", "CF"}, {"20", "15", "CF"}, {"20", "15", "ER"}, {"0", "", "CF"},
                        {"12.6", "15", "CF"}, {"20", "7.5", "ER"}, {"-3", "15", ""}, {"20", "x", "ER"},
                        {nullptr, "15", "ER"}, {nullptr, "", "CF"}};
  const std::function<void(Workorder&)> changes[] = {
      [](Workorder&) {},
      [](Workorder& w) { w.SetTravelMin(33); },
      [](Workorder& w) { w.SetSubStatus("ER"); },
      [](Workorder& w) { w.SetSubStatus("CF"); },
      [](Workorder& w) { w.WORow()->SetField(Variant("ActTravelDuration"), "9"); },
      [](Workorder& w) { w.WORow()->SetField(Variant("EstTravelDuration"), "41"); },
      [](Workorder& w) { (void)w.QuotaArea(); },
      [](Workorder& w) { (void)qor::test::ErrorOf([&] { (void)w.ActTravelDuration(); }); },
  };
  for (const Case& c : cases) {
    for (size_t change = 0; change < std::size(changes); ++change) {
      SCOPED_TRACE(testing::Message() << (c.actual ? c.actual : "none") << "/" << c.estimated << "/" << c.sub << ", change " << change);
      auto table = LoadTable("workorders.xml");
      table->SetAutoCreate(true);
      auto row = table->Row(1);
      if (c.actual) Set(*row, "ActTravelDuration", c.actual);
      Set(*row, "EstTravelDuration", c.estimated);
      Set(*row, "SubStatus", c.sub);
      LoadedTwice orders(row);
      Workorder& kept = orders.later;
      Workorder& read = orders.atOnce;
      changes[change](kept);
      changes[change](read);
      EXPECT_EQ(kept.TravelMin(), read.TravelMin());
      EXPECT_EQ(kept.WOTable()->XML(), read.WOTable()->XML());
    }
  }
}

TEST_F(WorkorderTest, AssigningTheTechnicianAnOrderHoldsEndsAsTheWritesEnd) {
  // An order without its table and one with it, given the same technician fields and then
  // assigned: they read the same and end with the same table.
  struct Case {
    const char *uidField, *loginField, *buidField;
    int32_t uid;
    const char *login, *buid;
  };
  const Case cases[] = {
      {"10421", "aokafor", "PVN", 10421, "aokafor", "PVN"}, {"010421", "aokafor", "PVN", 10421, "aokafor", "PVN"},
      {"10421", "aokafor", "PVN", 10421, "jdoe", "PVN"},    {"10421", "aokafor", "PVN", 10421, "aokafor", "NTH"},
      {"10421", "aokafor", "PVN", 0, "", ""},               {"0", "", "", 0, "", ""},
      {"-5", "x", "y", -5, "x", "y"},                       {"10422", "aokafor", "PVN", 10421, "aokafor", "PVN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.uidField << "/" << c.loginField << "/" << c.buidField << " <- " << c.uid
                                    << "/" << c.login << "/" << c.buid);
    auto table = LoadTable("workorders.xml");
    auto row = table->Row(1);
    Set(*row, "FsrUserUID", c.uidField);
    Set(*row, "FsrLoginID", c.loginField);
    Set(*row, "FSRBUID", c.buidField);
    LoadedTwice orders(row);
    Workorder& copied = orders.later;
    Workorder& tabled = orders.atOnce;
    for (Workorder* wo : {&copied, &tabled}) wo->AssignWorkOrder(c.uid, c.login, c.buid);
    EXPECT_EQ(copied.FsrUserUID(), tabled.FsrUserUID());
    EXPECT_EQ(copied.FSRLoginID(), tabled.FSRLoginID());
    EXPECT_EQ(copied.FSRBUID(), tabled.FSRBUID());
    EXPECT_EQ(copied.DisplayClass(), tabled.DisplayClass());
    EXPECT_EQ(copied.WOTable()->XML(), tabled.WOTable()->XML());
    EXPECT_EQ(copied.WORow()->RawText(), tabled.WORow()->RawText());
  }
}

TEST_F(WorkorderTest, AValueBeyondWhatTheCopyHoldsReadsBackWhole) {
  // A value longer than a change of the copy holds, written after a short one: the order reads
  // it whole and ends with the table an order made with its table has.
  const std::string longText(70000, 'd');
  auto table = LoadTable("workorders.xml");
  LoadedTwice orders(table->Row(1));
  Workorder& later = orders.later;
  Workorder& atOnce = orders.atOnce;
  for (Workorder* wo : {&later, &atOnce}) {
    wo->SetTimeSlotDesc("AM");
    wo->SetTimeSlotDesc(longText);
    wo->SetStatusDesc("Late");
  }
  EXPECT_EQ(later.TimeSlotDesc(), longText);
  EXPECT_EQ(later.StatusDesc(), "Late");
  EXPECT_EQ(later.WOTable()->XML(), atOnce.WOTable()->XML());
}

TEST_F(WorkorderTest, AnOrderCopiesItsRowAsTheRowNowReads) {
  auto table = LoadTable("workorders.xml");
  auto stale = table->Row(1);
  // Another view of the same row changes it: the order reads the row's element as it is now.
  table->Row(1)->SetField(Variant("JobType"), "UPG");
  Workorder wo;
  wo.InitWorkOrderFromWebData(stale);
  EXPECT_EQ(stale->Field(Variant("JobType")), "INS");
  EXPECT_EQ(wo.JobType(), "UPG");
  // Writes to the source row after loading leave the order as it was.
  auto row = table->Row(3);
  Workorder third;
  third.InitWorkOrderFromWebData(row);
  row->SetField(Variant("JobType"), "XXX");
  table->Row(3)->SetField(Variant("StatusDesc"), "YYY");
  EXPECT_EQ(third.JobType(), "DROP");
  EXPECT_EQ(third.StatusDesc(), "Assigned");
  EXPECT_EQ(third.WORow()->Field(Variant("JobType")), "DROP");
}

TEST_F(WorkorderTest, AnOrderSeesChangesToItsRowMadeThroughAnyOtherHandle) {
  // The row read before the change is handed over; every other way of changing its element
  // is seen by the order, and a change elsewhere in the document leaves it reading its row.
  struct Case {
    const char* what;
    std::function<void(const std::shared_ptr<QorWebTable>&)> change;
    const char* jobType;
  };
  const Case cases[] = {
      {"a row of another table object over the element",
       [](const std::shared_ptr<QorWebTable>& t) {
         QorWebTable other;
         other.BindElement(t->GetElement());
         other.NewEnum().Item(1)->SetField(Variant("JobType"), "UPG");
       },
       "UPG"},
      {"the element's text node",
       [](const std::shared_ptr<QorWebTable>& t) {
         dom::Node text = t->Row(1)->GetElement().FirstChild();
         std::string value = text.Value();
         value.replace(value.find(",INS,"), 5, ",REP,");
         text.SetValue(value);
       },
       "REP"},
      {"another row", [](const std::shared_ptr<QorWebTable>& t) { t->Row(2)->SetField(Variant("JobType"), "UPG"); },
       "INS"},
      // The order's own row is a copy of the element, attribute included.
      {"an attribute of the element", [](const std::shared_ptr<QorWebTable>& t) { t->Row(1)->GetElement().SetAttribute("a", "1"); },
       "INS"},
  };
  for (const Case& c : cases) {
    auto table = LoadTable("workorders.xml");
    auto stale = table->NewEnum().Item(1);
    c.change(table);
    Workorder wo;
    wo.InitWorkOrderFromWebData(stale);
    EXPECT_EQ(wo.JobType(), c.jobType) << c.what;
    EXPECT_EQ(wo.WORow()->Field(Variant("JobType")), c.jobType) << c.what;
    EXPECT_EQ(wo.WORow()->GetElement().GetAttribute("a"), table->Row(1)->GetElement().GetAttribute("a")) << c.what;
  }
  // An element that held an attribute when the row read it, unchanged since.
  auto table = LoadTable("workorders.xml");
  table->Row(1)->GetElement().SetAttribute("a", "1");
  auto row = table->NewEnum().Item(1);
  Workorder wo;
  wo.InitWorkOrderFromWebData(row);
  EXPECT_EQ(wo.WORow()->GetElement().GetAttribute("a"), "1");
}

TEST_F(WorkorderTest, RowWithoutTagColumnGivesEmptyTag) {
  auto table = std::make_shared<QorWebTable>();
  table->InitializeNew("WorkOrder", "WorkOrderUID,JobStatus,TimeSlotStart,TimeSlotEnd,ScheduleDate");
  auto row = table->AddRow(Variant(VariantArray::FromList({Variant("1"), Variant("UN"), Variant("480"),
                                                           Variant("540"), Variant("2025-03-18")})));
  Workorder wo;
  wo.InitWorkOrderFromWebData(row);
  EXPECT_TRUE(wo.Tag().IsEmpty());
  EXPECT_EQ(wo.Duration(), 1);
  EXPECT_FALSE(table->Exists("Tag"));
}

TEST_F(WorkorderTest, ANameWithACommaOrAQuoteStaysTheRowsColumnInTheOrdersTableAndItsExport) {
  // The raw head of such a head reads as other names (here six, the fields moved by one).
  auto table = std::make_shared<QorWebTable>();
  table->InitializeNew("WorkOrder", R"(WorkOrderUID,"Note, ""first""",EstJobDuration,TimeSlotStart,TimeSlotEnd)");
  auto row = table->AddRow(Variant(VariantArray::FromList({Variant("1"), Variant("x"), Variant("45"), Variant("480"),
                                                           Variant("540")})));
  Workorder wo;
  wo.InitWorkOrderFromWebData(row);
  EXPECT_EQ(wo.Duration(), 45);
  EXPECT_EQ(wo.SlotStart(), 480);
  EXPECT_EQ(wo.WORow()->Field(Variant(R"(Note, "first")")), "x");
  auto exported = wo.ExportWorkOrder();
  Workorder again;
  ASSERT_EQ(qor::test::ErrorOf([&] { again.InitWorkOrderFromWebData(exported->Row(1)); }), 0);
  EXPECT_EQ(again.Duration(), 45);
  EXPECT_EQ(again.SlotEnd(), 540);
  EXPECT_EQ(again.WORow()->Field(Variant(R"(Note, "first")")), "x");
}

}  // namespace
}  // namespace qor::stavelin::test

namespace qor::stavelin::test {
namespace {

// A position's invariant text comes with its number only where the field is that text (the
// pool list writes it as the cell's digits), and at least where the source field was: a field
// written since it was read gives none or the new one.
TEST(WorkorderPositionTextTest, TheInvariantTextIsTheFieldOnlyWhereTheFieldIsTheNumbersText) {
  struct Case {
    const char* field;
    bool invariant;
  };
  const Case cases[] = {{"41.1234", true},   {"-70.0001", true},  {"0.00012", true},   {"123456789012345", true},
                        {"1200", true},      {"0", true},         {"41.12340", false}, {"041.5", false},
                        {"+41.5", false},    {".5", false},       {"5.", false},       {"-0", false},
                        {"4.1E+1", false},   {" 41.5", false},    {"1234567890123456", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    auto wo = SampleOrder(1, [&](QorWebRow& r) {
      Set(r, "Latitude", c.field);
      Set(r, "Longitude", "-12.75");
    });
    std::string_view latitudeText, longitudeText;
    const double latitude = wo->Latitude(latitudeText);
    const double longitude = wo->Longitude(longitudeText);
    EXPECT_EQ(std::bit_cast<uint64_t>(latitude), std::bit_cast<uint64_t>(wo->Latitude()));
    EXPECT_EQ(std::bit_cast<uint64_t>(longitude), std::bit_cast<uint64_t>(wo->Longitude()));
    // The load writes a position back in its invariant text where the field has another form,
    // so a text may come for those too: always the number's invariant text, as the row holds it.
    if (c.invariant) {
      EXPECT_EQ(latitudeText, c.field);
    }
    EXPECT_EQ(longitudeText, "-12.75");
    EXPECT_EQ(longitudeText, ModelText::InvariantNumber(longitude));
    if (!latitudeText.empty()) {
      // Kept first: the text lies in the order's copy, which handing out the row lets go.
      const std::string text(latitudeText);
      EXPECT_EQ(text, ModelText::InvariantNumber(latitude));
      EXPECT_EQ(wo->WORow()->Field(Variant("Latitude")), text);
    }
    // A new position written over the field: its text, not the old one.
    wo->InitRouteEntity(wo->SchedDate(), wo->SlotStart(), wo->SlotEnd(), wo->Duration(), wo->StartMin(), wo->TravelMin(),
                        12.5, -7.25);
    EXPECT_DOUBLE_EQ(wo->Latitude(latitudeText), 12.5);
    EXPECT_TRUE(latitudeText.empty() || latitudeText == "12.5") << latitudeText;
    EXPECT_DOUBLE_EQ(wo->Longitude(longitudeText), -7.25);
    EXPECT_TRUE(longitudeText.empty() || longitudeText == "-7.25") << longitudeText;
    EXPECT_EQ(wo->WORow()->Field(Variant("Latitude")), "12.5");
  }
}

}  // namespace
}  // namespace qor::stavelin::test
