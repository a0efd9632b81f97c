// The cell records: the same record on every later request until the member's caches are
// emptied, the shift fields of a fixture week, the area and quota fields, the caches handed
// back by kind, and the break types' time-off answers after their rows change.
#include "Web/Marrowby/CalendarGrid/tests/GridTesting.h"

#include "Web/Marrowby/CalendarGrid/CellContent.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby::test {
namespace {

class CellContentTest : public GridTest {
 protected:
  void SetUp() override {
    Data(ShiftWeekRows({UserRow("T3", "MID", "t3", "Tia", "Three", "TECH")}));
    Start();
  }
  std::shared_ptr<Scheduler> Member(const char* uid) { return controller->UserTree()->item(uid); }
};

TEST_F(CellContentTest, ShiftRecordsOfTheWeek) {
  struct Case {
    const char* uid;
    const char* day;
    const char* code;
    const char* breaks;
    int16_t breakCount;
    const char* breakExps;
    int16_t exceptionCount;
    int16_t exception, inherited;
    const char* level;
  };
  const Case cases[] = {
      {"T1", "2026-03-08", "TWO", "12:00~60~10~L|15:00~15~5~L", 2, "", 0, 0, 0, ""},
      {"T1", "2026-03-09", "TWO", "12:00~60~10~L|15:00~15~5~L", 2, "10:00~15~PTO", 1, 0, 0, ""},
      {"T1", "2026-03-10", "TWO", "12:00~60~10~L|15:00~15~5~L", 2, "14:00~30", 1, 0, 0, ""},
      {"T1", "2026-03-12", "", "", 0, "", 0, -1, 0, ""},
      {"T3", "2026-03-08", "LATE", "15:00~15~5~L", 1, "", 0, 0, -1, "Middle unit"},
  };
  const CellContent& content = grid.Content();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uid) + " " + c.day);
    CellDatesPtr dates;
    const RowDataPtr r = content.GetShiftCell(dates, c.day, *Member(c.uid));
    EXPECT_EQ(r->ModelShiftCode, c.code);
    EXPECT_EQ(r->Breaks, c.breaks);
    EXPECT_EQ(r->BreakCount, c.breakCount);
    EXPECT_EQ(r->BreakExps, c.breakExps);
    EXPECT_EQ(r->BreakExceptionCount, c.exceptionCount);
    EXPECT_EQ(r->IsException, c.exception);
    EXPECT_EQ(r->IsBUModel, c.inherited);
    EXPECT_EQ(r->ShiftParentBUIDDesc, c.level);
  }
  CellDatesPtr routes;
  const RowDataPtr route = content.GetRouteCell(routes, "2026-03-08", *Member("T1"));
  EXPECT_EQ(route->RAMCode, "R1");
  EXPECT_EQ(route->raList, "A~2|B~1");
  EXPECT_EQ(route->RAMCount, "2");
  // T3 has no routing: the default model, without areas.
  CellDatesPtr others;
  const RowDataPtr none = content.GetRouteCell(others, "2026-03-08", *Member("T3"));
  EXPECT_EQ(none->RAMCode, "");
  EXPECT_EQ(none->raList, "");
  EXPECT_EQ(none->RAMCount, "0");
}

TEST_F(CellContentTest, OneRecordPerMemberKindAndDateUntilTheCachesAreEmptied) {
  Scheduler& t1 = *Member("T1");
  const CellContent& content = grid.Content();
  grid.RedrawControl(false);  // the pass fills and hands back the caches
  CellDatesPtr shifts = CellContent::GetCellSource(t1, CellContent::SS);
  ASSERT_TRUE(shifts);
  const RowDataPtr first = content.GetShiftCell(shifts, "2026-03-08", t1);
  // The master data changes; the cached record stays until the trees are relinked.
  controller->Enterprise().Table("Shift")->Find("Code", "TWO")->Row(1)->SetField(Variant("StartTime"), "06:00");
  CellDatesPtr again = CellContent::GetCellSource(t1, CellContent::SS);
  EXPECT_EQ(content.GetShiftCell(again, "2026-03-08", t1), first);
  // A dictionary handed back for a kind the member holds is dropped; one of a new kind kept.
  auto other = std::make_shared<CellDates>();
  CellContent::SaveCellCache(t1, CellContent::SS, other);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(CellContent::GetCellSource(t1, CellContent::SS), shifts);
  CellContent::RowCaches caches;
  caches[CellContent::PS] = std::make_shared<CellDates>();
  const CellDatesPtr plants = caches[CellContent::PS];
  CellContent::SaveCellCaches(t1, caches);
  EXPECT_EQ(CellContent::GetCellSource(t1, CellContent::PS), plants);
  EXPECT_EQ(CellContent::GetCellSource(t1, CellContent::QS), nullptr);
  grid.RedrawControl(true);
  Scheduler& relinked = *Member("T1");
  CellDatesPtr fresh = CellContent::GetCellSource(relinked, CellContent::SS);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, shifts);
}

TEST_F(CellContentTest, TimeOffBreakTypesFollowTheirRowsThroughChanges) {
  const CellContent& content = grid.Content();
  const auto types = controller->Enterprise().Table("BreakType");
  struct Step {
    const char* code;      // the row changed before the questions, none for no change
    const char* relation;  // its new "PTORelated"
    bool leave, lunch;     // the answers for V and L then
  };
  const Step steps[] = {
      {nullptr, "", true, false},  // asked twice: the kept answers
      {nullptr, "", true, false},
      {"V", "", false, false},
      {"L", "1", false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.code ? s.code : "unchanged");
    if (s.code) types->Find("Code", s.code)->Row(1)->SetField(Variant("PTORelated"), s.relation);
    EXPECT_EQ(content.IsTimeOffBreak("V"), s.leave);
    EXPECT_EQ(content.IsTimeOffBreak("L"), s.lunch);
  }
  EXPECT_FALSE(content.IsTimeOffBreak("NOSUCH"));
  EXPECT_FALSE(content.IsTimeOffBreak(""));
}

// The unit MID holds quota models through weekly patterns; its technician T1 inherits them.
class QuotaContentTest : public GridTest {
 protected:
  void SetUp() override {
    globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf("SS|SQ"));
    Data(QuotaRows());
    AddSkillColumns();
    Start(0, 1);
  }
};

TEST_F(QuotaContentTest, AreaGroupAndSourceRecordsOfTheUnitAndItsTechnician) {
  struct Case {
    bool unit;
    const char* id;
    CellContent::Kind kind;
    const char* code;
    const char* list;
    const char* count;
    const char* level;
  };
  const Case cases[] = {
      {true, "MID", CellContent::QA, "QA1", "A1 North~3(75.0%)|A3 East~1(25.0%)", "2", ""},
      {true, "MID", CellContent::GS, "QG1", "G1~60.0%|G2~40.0%", "2", ""},
      {true, "MID", CellContent::QS, "QS1", "S1~75.0%|S2~25.0%", "2", ""},
      {false, "T1", CellContent::QA, "QA1", "A1 North~3(75.0%)|A3 East~1(25.0%)", "2", "Middle unit"},
      {false, "T1", CellContent::GS, "QG1", "G1~60.0%|G2~40.0%", "2", "Middle unit"},
      {false, "T1", CellContent::QS, "QS1", "S1~75.0%|S2~25.0%", "2", "Middle unit"},
      // No quota of its own nor above it: the default model's one unnamed member.
      {true, "ROOT", CellContent::QA, "", "@ ~99(100.0%)", "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.kind));
    auto member = (c.unit ? controller->BusUnitTree() : controller->UserTree())->item(c.id);
    ASSERT_TRUE(member);
    CellDatesPtr dates;
    const RowDataPtr r = grid.Content().GetCell(c.kind, dates, "2026-03-10", *member);
    const bool area = c.kind == CellContent::QA, group = c.kind == CellContent::GS;
    EXPECT_EQ(area ? r->QAMCode : group ? r->QGMCode : r->QSMCode, c.code);
    EXPECT_EQ(area ? r->QAList : group ? r->QGList : r->QSList, c.list);
    EXPECT_EQ(area ? r->QACount : group ? r->QGCount : r->QSCount, c.count);
    EXPECT_EQ(area ? r->QAParentBUIDDesc : group ? r->QGParentBUIDDesc : r->QSParentBUIDDesc, c.level);
  }
}

}  // namespace
}  // namespace qor::marrowby::test
