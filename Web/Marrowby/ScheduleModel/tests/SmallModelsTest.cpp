/*
 * Checks three small schedule models on their own, without a store: factors that multiply when
 * merged, and two models filled from a table row. Rows come from small tables made in each test,
 * and new models are made by calling Clone on a prototype. The tests also fix which error is
 * raised for an unknown code, mismatched lists, an object not yet initialized and a table that
 * lacks columns.
 */
#include <gtest/gtest.h>

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/ScheduleModel/ModelBrExcep.h"
#include "Web/Marrowby/ScheduleModel/ModelProf.h"
#include "Web/Marrowby/ScheduleModel/ModelProficiency.h"
#include "Web/Marrowby/ScheduleModel/tests/ScheduleModelTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;

TEST(ModelProficiencyTest, FactorsStartAtOneAndMultiplyDownTheTree) {
  ModelProficiency own, inherited;
  own.Initialize(CodeListOf({"G1", "G2", "G3"}));
  inherited.Initialize(CodeListOf({"G1", "G2", "G3"}));
  // Lower-case "g2" finds G2, and "@" has a factor although the list was not given that code.
  for (const char* code : {"G1", "g2", "G3", "@"}) EXPECT_EQ(own.Proficiency(code), 1.0f) << code;
  own.SetProficiency("G1", 0.8f);
  inherited.SetProficiency("G1", 0.5f);
  inherited.SetProficiency("@", 0.9f);
  // Slot by slot: G1 becomes 0.8 * 0.5 = 0.4, G2 stays 1 * 1, and "@", which is at index 0,
  // becomes 1 * 0.9.
  own.Merge(inherited);
  EXPECT_FLOAT_EQ(own.Proficiency("G1"), 0.4f);
  EXPECT_EQ(own.Proficiency("G2"), 1.0f);
  EXPECT_FLOAT_EQ(own.ValueAt(0), 0.9f);
  EXPECT_EQ(ErrorOf([&] { own.Proficiency("G9"); }), err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { own.SetProficiency("G9", 1); }), err::InvalidProcedureCall);
  ModelProficiency shorter;
  shorter.Initialize(CodeListOf({"G1"}));
  // An object made from three codes cannot take the factors of one made from a single code.
  EXPECT_EQ(ErrorOf([&] { own.Merge(shorter); }), err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([] { ModelProficiency().Proficiency("G1"); }), err::ObjectVariableNotSet);
}

TEST(ModelProfTest, CopiesAreIndependent) {
  auto row = MakeTable("QuotaGroup", "code,desc", {"G1,Repairs"})->Row(1);
  ModelProf prototype;
  auto built = std::dynamic_pointer_cast<ModelProf>(prototype.Clone(row, nullptr, nullptr, nullptr));
  EXPECT_EQ(built->Code + "/" + built->Desc + "/" + built->Prof, "G1/Repairs/");
  built->Prof = "80";
  ModelProf copy;
  copy.Copy(*built);
  built->Prof = "60";
  built->Desc = "Changed";
  EXPECT_EQ(copy.Code + "/" + copy.Desc + "/" + copy.Prof, "G1/Repairs/80");
  // Reading a row again into a used object therefore carries over the earlier Prof.
  built->Initialize(*row);
  EXPECT_EQ(built->Prof, "60");  // Initialize leaves Prof
  auto def = prototype.Clone(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(def->ModelCode() + def->ModelDesc(), "");
}

TEST(ModelBrExcepTest, TheCodeIsTheStartDateAndTime) {
  const char* head = "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType,desc";
  auto table = MakeTable("UserBreakException", head, {"U1,2004-03-01,12:30,30,5,7,2004-03-31,L,Tea", "U1,,,,,,,,"});
  ModelBrExcep prototype;
  auto first = std::dynamic_pointer_cast<ModelBrExcep>(prototype.Clone(table->Row(1), nullptr, nullptr, nullptr));
  EXPECT_EQ(first->Code, "2004-03-01~12:30");
  const std::vector<std::string> fields = {first->Desc,       first->SchedDate,    first->StartTime,
                                           first->Duration,   first->Variance,     first->Recurrence,
                                           first->SchedDateEnd, first->BreakType};
  EXPECT_EQ(fields, (std::vector<std::string>{"Tea", "2004-03-01", "12:30", "30", "5", "7", "2004-03-31", "L"}));
  // With date and time both empty, the separator alone remains as the code.
  EXPECT_EQ(std::dynamic_pointer_cast<ModelBrExcep>(prototype.Clone(table->Row(2), nullptr, nullptr, nullptr))->Code, "~");
  ModelBrExcep copy;
  copy.Copy(*first);
  first->StartTime = "13:00";
  first->Code = "changed";
  EXPECT_EQ(copy.Code, "2004-03-01~12:30");
  EXPECT_EQ(copy.StartTime, "12:30");
  EXPECT_EQ(copy.Recurrence, "7");
  // This table has no ScheduleDate column, among others, and Clone raises an error instead of
  // leaving fields empty.
  auto narrow = MakeTable("Break", "Code,StartTime", {"B1,12:00"});
  EXPECT_EQ(ErrorOf([&] { prototype.Clone(narrow->Row(1), nullptr, nullptr, nullptr); }), qorwderrTableInvalidColumn);
}

}  // namespace
}  // namespace qor::marrowby::test
