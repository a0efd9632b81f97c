// The productivity model: reading the figures, the "TOTAL" job type and the grand totals,
// SafeDivide and the profile-name check.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Web/Pellory/Common/frmError.h"
#include "Web/Pellory/Model/BusinessUnits.h"
#include "Web/Pellory/Model/Globals.h"
#include "testing/HeadlessUi.h"
#include "testing/QorTesting.h"

namespace qor::pellory {
namespace {

constexpr const char* kDetailsHead =
    "BUID,JobType,JobClass,WOOpen,WOWarning,WOJeopardy,WOLate,WOCompleted,WOCanceled,WONotDone,"
    "PtsOpen,PtsWarning,PtsJeopardy,PtsLate,PtsCompleted,PtsCanceled,PtsNotDone";

// A web table of the given head and row lines.
QorWebTable Table(const char* name, const char* head, const std::vector<std::string>& rows) {
  QorWebTable t;
  t.InitializeNew(name, head);
  for (const std::string& r : rows) t.AddRowQuick(r);
  return t;
}

// A unit from its general row with the detail rows filed and its totals built.
BusinessUnits UnitWith(const std::string& general, const std::vector<std::string>& details) {
  BusinessUnits units;
  QorWebTable g = Table("BUGeneralInfo", "BUID,BUDesc,TechCount,HoursWorked,HoursRemaining", {general});
  RowFields generalRows = BusinessUnit::GeneralRows(g);
  generalRows.Read(1);
  BusinessUnit& unit = units.Add(generalRows);
  QorWebTable d = Table("BUDetailsInfo", kDetailsHead, details);
  RowFields detailRows = BusinessUnit::DetailRows(d);
  for (int i = 1; i <= detailRows.Count(); ++i) {
    detailRows.Read(i);
    unit.AddJobType(detailRows);
  }
  unit.CalcTotal();
  return units;
}

std::vector<int32_t> Counters(const JobClass& c) {
  std::vector<int32_t> out;
  for (int i = 0; i < kCounterCount; ++i) out.push_back(c.GetJobDetails(i));
  return out;
}

TEST(ModelNumbers, ReadsTheLeadingNumberRoundedHalfToEven) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"7.5", 8}, {"6.5", 6}, {"", 0}, {"12 hours", 12}, {" 1 2\t3\n", 123}, {"abc", 0},
               {"-2.5", -2}, {"3,7", 3}, {"2147483647", 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(ReadWholeNumber(c.text), c.value) << c.text;
  EXPECT_EQ(test::ErrorOf([] { ReadWholeNumber("2147483648"); }), 6);
}

TEST(ModelNumbers, SumsAddUpAsEachAddedInTurnAndStopWhereOneLeavesTheRange) {
  const struct {
    std::array<int32_t, 3> sums, values, after;
    bool fails;
  } cases[] = {{{1, -2, 3}, {4, 5, -6}, {5, 3, -3}, false},
               {{INT32_MAX - 1, INT32_MIN + 1, 0}, {1, -1, INT32_MIN}, {INT32_MAX, INT32_MIN, INT32_MIN}, false},
               {{1, INT32_MAX, 1}, {1, 1, 1}, {2, INT32_MAX, 1}, true},
               {{1, 2, INT32_MIN}, {1, 1, -1}, {2, 3, INT32_MIN}, true}};
  for (const auto& c : cases) {
    std::array<int32_t, 3> sums = c.sums;
    EXPECT_EQ(test::ErrorOf([&] { AddWholes(sums, c.values); }), c.fails ? 6 : 0) << c.sums[0];
    EXPECT_EQ(sums, c.after) << c.sums[0];
  }
}

TEST(ModelNumbers, SafeDivideRoundsToTwoDecimals) {
  const struct {
    int32_t n, d;
    float q;
  } cases[] = {{7, 3, 2.33f}, {2, 3, 0.67f}, {5, 0, 0.0f}, {1, 8, 0.12f}, {3, 8, 0.38f}, {1, 2, 0.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(SafeDivide(c.n, c.d), c.q) << c.n << "/" << c.d;
  EXPECT_EQ(RateText(SafeDivide(7, 3)), "2.33");
  EXPECT_EQ(RateText(SafeDivide(0, 3)), "0");
}

TEST(ModelNumbers, CheckRestrictedRefusesTheTwelveCharacters) {
  for (const char* name : {"", "Morning 2", "North region"}) EXPECT_TRUE(CheckRestricted(name)) << name;
  for (const char* name : {"a&b", "a,b", "O'Brien", "\"q\"", "a/b", "a\\b", "c:", "*", "?", "<", ">", "a|b"})
    EXPECT_FALSE(CheckRestricted(name)) << name;
}

// Codes of one to seven bytes pack alike exactly when they are spelt alike: every code of up
// to five bytes over three letters whose bits overlap, longer ones with each byte changed in
// turn (to a letter, a zero byte, a byte past ASCII); other lengths pack to 0.
TEST(ModelNumbers, PackedCodesAreAlikeExactlyWhenSpeltAlike) {
  std::vector<std::string> codes = {""};
  for (size_t from = 0; codes[from].size() < 5; ++from)
    for (const char c : {'A', 'B', 'C'}) codes.push_back(codes[from] + c);
  codes.erase(codes.begin());
  for (const std::string base : {"ABCDEF", "ABCDEFG"})
    for (size_t at = 0; at < base.size(); ++at)
      for (const char c : {'C', '\0', '\xff'}) {
        std::string other = base;
        other[at] = c;
        codes.push_back(other);
      }
  std::unordered_map<uint64_t, std::string> seen;
  for (const std::string& code : codes) {
    const uint64_t word = PackCode(code);
    EXPECT_NE(word, 0u) << code;
    const auto [at, added] = seen.emplace(word, code);
    EXPECT_TRUE(added) << code << " packs as " << at->second;
    // The bytes of a code are read where they stand: text around it changes nothing.
    const std::string around = "(" + code + "....)";
    EXPECT_EQ(PackCode(std::string_view(around).substr(1, code.size())), word) << code;
  }
  EXPECT_EQ(PackCode(""), 0u);
  EXPECT_EQ(PackCode("ABCDEFGH"), 0u);
}

TEST(ModelTotals, SharedClassesAddUpAndDuplicatesCountOnce) {
  BusinessUnits units = UnitWith("N1,North,4,7.5,6.5",
                                 {"N1,INST,RES,1,0,0,0,2,0,0,4,0,0,0,8,0,0", "N1,REPR,RES,3,1,0,0,1,0,0,6,2,0,0,2,0,0",
                                  "N1,REPR,BUS,2,0,1,0,0,0,1,4,0,2,0,0,0,2",
                                  // the same unit, type and class again: only the first counts
                                  "N1,repr,RES,9,9,9,9,9,9,9,9,9,9,9,9,9,9"});
  BusinessUnit& u = *units.Item("n1");
  EXPECT_EQ(u.HoursWorked, 8);
  EXPECT_EQ(u.HoursRemaining, 6);
  ASSERT_EQ(u.JobTypes.Count(), 2);
  EXPECT_EQ(u.JobTypes.Item("Repr")->Code(), "REPR");  // the first row's spelling
  EXPECT_EQ(u.TotalJobType->Code(), "TOTAL");
  ASSERT_EQ(u.TotalJobType->JobClasses.Count(), 2);
  EXPECT_EQ(Counters(*u.TotalJobType->JobClasses.Item("RES")),
            (std::vector<int32_t>{4, 1, 0, 0, 3, 0, 0, 10, 2, 0, 0, 10, 0, 0}));
  EXPECT_EQ(Counters(*u.TotalJobType->JobClasses.Item("BUS")),
            (std::vector<int32_t>{2, 0, 1, 0, 0, 0, 1, 4, 0, 2, 0, 0, 0, 2}));
  std::vector<int32_t> grand;
  for (int i = 0; i < kCounterCount; ++i) grand.push_back(u.GetGrandTotal(i));
  EXPECT_EQ(grand, (std::vector<int32_t>{6, 1, 1, 0, 3, 0, 1, 14, 2, 2, 0, 10, 0, 2}));
  EXPECT_EQ(test::ErrorOf([&] { u.GetGrandTotal(14); }), 9);
  EXPECT_EQ(test::ErrorOf([&] { u.TotalJobType->JobClasses.Item("RES")->GetJobDetails(-1); }), 9);
}

TEST(ModelTotals, AClassSpeltOtherwiseUnderAnotherTypeAddsToTheFirstSpelling) {
  BusinessUnits units = UnitWith("N1,North,1,1,1",
                                 {"N1,INST,Res,1,0,0,0,0,0,0,1,0,0,0,0,0,0", "N1,REPR,RES,2,0,0,0,0,0,0,2,0,0,0,0,0,0",
                                  "N1,REPR,LongClassCode,4,0,0,0,0,0,0,4,0,0,0,0,0,0",
                                  "N1,AUDT,longclasscode,8,0,0,0,0,0,0,8,0,0,0,0,0,0",
                                  "N1,AUDT,res,16,0,0,0,0,0,0,16,0,0,0,0,0,0"});
  const BusinessUnit& u = *units.Item("N1");
  std::vector<std::string> totals;
  for (const auto& total : u.TotalJobType->JobClasses)
    totals.push_back(total->Code() + "=" + std::to_string(total->GetJobDetails(0)));
  EXPECT_EQ(totals, (std::vector<std::string>{"Res=19", "LongClassCode=12"}));
  EXPECT_EQ(u.GetGrandTotal(7), 31);
}

TEST(ModelTotals, AUnitWithoutDetailsHasAnEmptyTotal) {
  BusinessUnits units = UnitWith("S1,South,,3,4", {});
  const BusinessUnit& u = *units.Item("S1");
  EXPECT_EQ(u.TechCount, 0);
  EXPECT_EQ(u.TotalJobType->JobClasses.Count(), 0);
  for (int i = 0; i < kCounterCount; ++i) EXPECT_EQ(u.GetGrandTotal(i), 0);
  EXPECT_EQ(units.Item("nope"), nullptr);
  EXPECT_EQ(test::ErrorOf([&] { units.Remove("nope"); }), 5);
}

TEST(ModelRows, ShortRowsReadEmptyAndAMissingColumnFailsOnReading) {
  QorWebTable t = Table("BUGeneralInfo", "BUID,buDesc,TechCount", {"N1,North,3", "S1"});
  RowFields rows(t, {"BUDesc", "BUID", "TechCount"});
  rows.Read(1);
  EXPECT_EQ(rows.Str(0), "North");  // column names without regard to letter case
  rows.Read(2);
  EXPECT_EQ(rows.Str(1), "S1");
  EXPECT_EQ(rows.Str(0), "");
  RowFields missing = BusinessUnit::GeneralRows(t);
  std::string description;
  EXPECT_NE(test::ErrorOf([&] { missing.Read(1); }, &description), 0);
  EXPECT_EQ(description, "The specified column does not exist.");
  // All rows in turn: the same fields, the same failure before the first row is handed out.
  std::vector<std::string> read;
  rows.ReadEach([&](int32_t i) { read.push_back(std::to_string(i) + ":" + rows.Str(0) + "|" + rows.Str(1)); });
  EXPECT_EQ(read, (std::vector<std::string>{"1:North|N1", "2:|S1"}));
  int handed = 0;
  description.clear();
  EXPECT_NE(test::ErrorOf([&] { missing.ReadEach([&](int32_t) { ++handed; }); }, &description), 0);
  EXPECT_EQ(description, "The specified column does not exist.");
  EXPECT_EQ(handed, 0);
}

// A row whose counter is beyond the range fails and leaves no class behind: the class's next
// row is read as its first.
TEST(ModelRows, AClassWhoseRowFailsIsNotKept) {
  QorWebTable d = Table("BUDetailsInfo", kDetailsHead,
                        {"N1,T,A,99999999999,2,3,4,5,6,7,8,9,10,11,12,13,14", "N1,T,A,1,2,3,4,5,6,7,8,9,10,11,12,13,14"});
  RowFields rows = BusinessUnit::DetailRows(d);
  BusinessUnit unit;
  rows.Read(1);
  EXPECT_EQ(test::ErrorOf([&] { unit.AddJobType(rows); }), 6);
  ASSERT_NE(unit.JobTypes.Item("T"), nullptr);
  EXPECT_EQ(unit.JobTypes.Item("T")->JobClasses.Count(), 0);
  rows.Read(2);
  unit.AddJobType(rows);
  const JobClass* added = unit.JobTypes.Item("T")->JobClasses.Item("A");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Counters(*added), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// A class's counters read in one pass are each field read alone, whatever the fields hold:
// plain, odd numbers, ten digits, a quoted field with a comma of its own, a short row, a digit
// with more after it, signs next to the digits, a field past the head, and counter columns that do not stand side by
// side in the head.
TEST(ModelRows, CountersReadInOnePassAreEachFieldReadAlone) {
  const std::vector<std::string> rows = {"N1,T,A,1,2,3,4,5,6,7,8,9,10,11,12,13,-14",
                                         "N1,T,B,-3,0,7.5,,12 hours,1,1,1,1,1,1,1,1,-",
                                         "N1,T,C,1234567890,1,1,1,1,1,1,1,1,1,1,1,1,0123456789",
                                         "N1,T,D,1,\"2,5\",3,4,5,6,7,8,9,10,11,12,13,14",
                                         "N1,T,E,1,2",
                                         "N1,T,F,1x,2,3,4,5,6,7,8,9,1,2,3,4,5",
                                         "N1,T,G,1,2,3,4,5,6,7,8,9,1,2,3,4,5x",
                                         "N1,T,H,1,2,3,4,5,6,7,8,9,1,2,3,4,5,6",
                                         "N1,T,I,1,2,3,4,5,:,7,8,9,1,2,3,4,5",
                                         "N1,T,J,1,2,3,4,5,6,7,8,/,1,2,3,4,5",
                                         "N1,T,K,1,2,3,4,5,6,7,8,9,1;2,3,4,5"};
  const std::string swapped = "BUID,JobType,JobClass,WOWarning,WOOpen,WOJeopardy,WOLate,WOCompleted,WOCanceled,"
                              "WONotDone,PtsOpen,PtsWarning,PtsJeopardy,PtsLate,PtsCompleted,PtsCanceled,PtsNotDone";
  for (const std::string& head : {std::string(kDetailsHead), swapped}) {
    QorWebTable t = Table("BUDetailsInfo", head.c_str(), rows);
    RowFields fields = BusinessUnit::DetailRows(t);
    for (int i = 1; i <= fields.Count(); ++i) {
      fields.Read(i);
      JobClass c;
      c.Initialize(fields);
      std::vector<int32_t> alone;
      for (size_t k = 0; k < kCounterCount; ++k) alone.push_back(ReadWholeNumber(fields.Text(kDetailFirstCounter + k)));
      EXPECT_EQ(Counters(c), alone) << head << " row " << i;
      EXPECT_EQ(c.Code(), fields.Str(kDetailJobClass));
    }
  }
}

class ModelDialogTest : public test::HeadlessUiTest {};

TEST_F(ModelDialogTest, ASumBeyondTheRangeIsReportedWithTheTotalsSoFar) {
  std::vector<std::string> shown;
  forms::Driver::OnForm<frmError>("frmError", [&](frmError& d) {
    shown.push_back(d.lblErrNum.Caption() + "|" + d.lblErrLoc.Caption() + "|" + d.Label1.Caption());
    forms::UserInput::Click(d.cmdCont);
  });
  BusinessUnits units = UnitWith("W1,West,1,1,1", {"W1,A,RES,2147483647,0,0,0,0,0,0,0,0,0,0,0,0,0",
                                                   "W1,B,RES,1,0,0,0,0,0,0,0,0,0,0,0,0,0"});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "6|BusinessUnit.CalcTotal|Pellory has experienced the following problem:");
  EXPECT_EQ(units.Item("W1")->GetGrandTotal(0), 2147483647);
}

// Figures too large together for the range add up one by one: sums that come back into it
// are no failure.
TEST_F(ModelDialogTest, LargeFiguresThatCancelAddUpWithoutAReport) {
  int shown = 0;
  forms::Driver::OnForm<frmError>("frmError", [&](frmError& d) {
    ++shown;
    forms::UserInput::Click(d.cmdCont);
  });
  BusinessUnits units = UnitWith("W1,West,1,1,1", {"W1,A,RES,2000000000,0,0,0,0,0,0,0,0,0,0,0,0,5",
                                                   "W1,B,RES,-1500000000,0,0,0,0,0,0,0,0,0,0,0,0,-7",
                                                   "W1,B,BUS,-600000000,0,0,0,0,0,0,0,0,0,0,0,0,1"});
  EXPECT_EQ(shown, 0);
  const BusinessUnit& u = *units.Item("W1");
  EXPECT_EQ(u.GetGrandTotal(0), -100000000);
  EXPECT_EQ(u.GetGrandTotal(13), -1);
  EXPECT_EQ(u.TotalJobType->JobClasses.Item("RES")->GetJobDetails(0), 500000000);
  EXPECT_EQ(u.TotalJobType->JobClasses.Item("BUS")->GetJobDetails(13), 1);
}

}  // namespace
}  // namespace qor::pellory
