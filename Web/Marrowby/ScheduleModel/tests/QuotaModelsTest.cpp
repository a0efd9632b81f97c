/*
 * Checks how quota areas, groups and sources turn raw proportions into shares, and how the shares
 * appear in list texts and chart bars under a point or a comma as decimal separator. The builders
 * Area, Group and Source set up a model "M" from small tables, and ExpectBars compares the
 * resulting bars. Areas and sources have their shares once Initialize has run. A loaded group
 * first needs SetProficiency, which scales its shares by the factors of a ModelProficiency; until
 * then its net values are 0 and some calls fail.
 */
#include <gtest/gtest.h>

#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Web/Marrowby/ScheduleModel/ModelArea.h"
#include "Web/Marrowby/ScheduleModel/ModelGroup.h"
#include "Web/Marrowby/ScheduleModel/ModelSource.h"
#include "Web/Marrowby/ScheduleModel/tests/ScheduleModelTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;

// A profile writing "," before the decimals and "." between groups.
RegionalSettings CommaDecimals() {
  // Both separators are changed together, since otherwise "." would remain the group separator's
  // rival or "," would serve both roles.
  RegionalSettings s;
  s.decimalSeparator = ",";
  s.groupSeparator = ".";
  return s;
}

// Area members "code,proportion,priority" of the model "M" over the areas A1 North, A2 South
// (overbooking 150) and A3 East.
std::shared_ptr<ModelArea> Area(const std::vector<std::string>& members) {
  std::vector<std::string> rows;
  // The prefix "M," fills the Model column, which ties each member row to the definition row M.
  for (const std::string& m : members) rows.push_back("M," + m);
  auto list = MakeTable("QAMList", "Model,Code,Proportion,AllocationPriority", rows);
  // Overbooking is a percentage of the raw proportion: 150 turns 20 into 30. Both an empty value
  // and 0 leave the proportion as it is, which the cases with A1 and A3 rely on.
  auto base = MakeTable("QuotaArea", "Code,Desc,Overbooking", {"A1,North,", "A2,South,150", "A3,East,0"});
  auto def = MakeTable("QuotaAreaModel", "Code,desc", {"M,Model"});
  auto model = std::make_shared<ModelArea>();
  model->Initialize(*def->Row(1), *list, *base);
  return model;
}

// The expected texts of one chart bar; colour is the QBColor number, not a colour value.
struct Bar {
  std::string code, percent, proportion, priority;
  size_t colour;
};

void ExpectBars(const std::vector<cBar>& bars, const std::vector<Bar>& expected) {
  // ASSERT_EQ leaves only this helper, not the calling test, but it stops the loop from reading
  // past the shorter list.
  ASSERT_EQ(bars.size(), expected.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bars[i].Code, expected[i].code);
    EXPECT_EQ(bars[i].Percent, expected[i].percent);
    EXPECT_EQ(bars[i].Proportion, expected[i].proportion);
    EXPECT_EQ(bars[i].Priority, expected[i].priority);
    EXPECT_EQ(bars[i].FGcolor, gfx::QBColor(static_cast<int>(expected[i].colour)));
    EXPECT_EQ(bars[i].NetProportion, "");
  }
}

TEST(ModelAreaTest, SharesTextsAndChartsUnderEitherDecimalSeparator) {
  // The two list texts follow the order of the members, while the chart is sorted by rising
  // priority. The colour number stays with the member's position: in the first case A3 is the
  // second member, comes first in the chart and keeps colour 2.
  struct Case {
    const char* name;
    bool comma;
    std::vector<std::string> members;
    const char* proportions;
    const char* priorityPercents;
    std::vector<Bar> chart;
  };
  // With overbooking, A2 counts as 20 * 1.5 = 30 of 30 + 40 = 70, which is 0.4285714. Shares round
  // halves away from zero, so 0.125 shows as 0.13 and 6.25% as 6.3%, but priorities round halves
  // to even, so 2.5 becomes 2 and 3.5 becomes 4. In the last case the chart looks the priority up
  // by code, so the second A1 bar shows 1 although the list text shows 5.
  const Case cases[] = {
      {"two areas", false, {"A1,30,3", "A3,10,1"}, "A1~0.75|A3~0.25", "A1 North~3(75.0%)|A3 East~1(25.0%)",
       {{"A3", "25", "0.25", "1", 2}, {"A1", "75", "0.75", "3", 1}}},
      {"two areas, comma", true, {"A1,30,3", "A3,10,1"}, "A1~0,75|A3~0,25", "A1 North~3(75,0%)|A3 East~1(25,0%)",
       {{"A3", "25", "0,25", "1", 2}, {"A1", "75", "0,75", "3", 1}}},
      {"texts read with a point", true, {"A1,2.5,1", "A3,7.5,1"}, "A1~0,25|A3~0,75", "A1 North~1(25,0%)|A3 East~1(75,0%)",
       {{"A1", "25", "0,25", "1", 1}, {"A3", "75", "0,75", "1", 2}}},
      {"overbooking", false, {"A2,20,1", "A1,40,2"}, "A2~0.4285714|A1~0.5714286", "A2 South~1(42.9%)|A1 North~2(57.1%)",
       {{"A2", "42.9", "0.43", "1", 1}, {"A1", "57.1", "0.57", "2", 2}}},
      {"all zero", false, {"A1,0,1", "A3,0,2"}, "A1~0|A3~0", "A1 North~1(0.0%)|A3 East~2(0.0%)",
       {{"A1", "0", "0.00", "1", 1}, {"A3", "0", "0.00", "2", 2}}},
      {"equal priorities in member order", false, {"A1,1,2", "A2,1,1", "A3,2,2"}, "A1~0.2222222|A2~0.3333333|A3~0.4444444",
       "A1 North~2(22.2%)|A2 South~1(33.3%)|A3 East~2(44.4%)",
       {{"A2", "33.3", "0.33", "1", 2}, {"A1", "22.2", "0.22", "2", 1}, {"A3", "44.4", "0.44", "2", 3}}},
      {"halves go away from zero", false, {"A1,1,1", "A3,7,2"}, "A1~0.125|A3~0.875", "A1 North~1(12.5%)|A3 East~2(87.5%)",
       {{"A1", "12.5", "0.13", "1", 1}, {"A3", "87.5", "0.88", "2", 2}}},
      {"halves of percents", false, {"A1,1,1", "A3,15,2"}, "A1~0.0625|A3~0.9375", "A1 North~1(6.3%)|A3 East~2(93.8%)",
       {{"A1", "6.3", "0.06", "1", 1}, {"A3", "93.8", "0.94", "2", 2}}},
      {"halves, comma", true, {"A1,1,1", "A3,7,2"}, "A1~0,125|A3~0,875", "A1 North~1(12,5%)|A3 East~2(87,5%)",
       {{"A1", "12,5", "0,13", "1", 1}, {"A3", "87,5", "0,88", "2", 2}}},
      {"priorities rounded half to even", false, {"A1,1,2.5", "A3,1,3.5"}, "A1~0.5|A3~0.5", "A1 North~2(50.0%)|A3 East~4(50.0%)",
       {{"A1", "50", "0.50", "2", 1}, {"A3", "50", "0.50", "4", 2}}},
      {"a code twice answers for the first", false, {"A1,1,1", "A1,3,5"}, "A1~0.25|A1~0.75", "A1 North~1(25.0%)|A1 North~5(75.0%)",
       {{"A1", "25", "0.25", "1", 1}, {"A1", "75", "0.75", "1", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The profile is set before the model is built, so it covers both the reading of the numbers
    // and the writing of the texts. Input such as "2.5" is still read with a point under the comma
    // profile.
    ScopedRegionalSettings profile(c.comma ? CommaDecimals() : RegionalSettings::UnitedStates());
    auto area = Area(c.members);
    EXPECT_EQ(area->Count(), static_cast<int16_t>(c.members.size()));
    EXPECT_EQ(area->ProportionList(), c.proportions);
    EXPECT_EQ(area->PriorityPercentList(), c.priorityPercents);
    ExpectBars(area->ChartValues(), c.chart);
  }
}

TEST(ModelAreaTest, LookupsByCodeAndTheDefaultModel) {
  auto area = Area({"A1,30,3", "A3,10,1", "A1,60,7"});
  // The raw values add up to 30 + 10 + 60 = 100, and the first A1 answers with 0.3 and priority 3,
  // not the later one with 0.6 and 7.
  EXPECT_FLOAT_EQ(area->Proportion("A1"), 0.3f);
  EXPECT_EQ(area->AllocationPriority("A1"), 3);
  EXPECT_EQ(area->Proportion("a1"), 0.0f);  // codes compare exactly
  EXPECT_EQ(area->AllocationPriority("A9"), 99);
  // With a total of 0 the share stays 0 instead of being divided by zero.
  EXPECT_EQ(Area({"A1,0,1"})->Proportion("A1"), 0.0f);
  EXPECT_NE(ErrorOf([] { Area({"A7,1,1"}); }), 0);  // not a quota area

  ModelArea prototype;
  auto def = std::dynamic_pointer_cast<ModelArea>(prototype.Clone(nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(def->Count(), 1);
  EXPECT_EQ(def->Code, "");
  EXPECT_EQ(def->Proportion("@"), 1.0f);
  EXPECT_EQ(def->AllocationPriority("@"), 99);
  EXPECT_EQ(def->ProportionList(), "@~1");
  // The blank after "@" is the one that normally stands between code and description; the default
  // member has no description.
  EXPECT_EQ(def->PriorityPercentList(), "@ ~99(100.0%)");
  EXPECT_EQ(ErrorOf([] { ModelArea().ChartValues(); }), err::SubscriptOutOfRange);  // callers ask with members
}

// Quota-group members "code,proportion" of the model "M" over G1 (overbooking 110), G2, G3.
std::shared_ptr<ModelGroup> Group(const std::vector<std::string>& members, const std::string& redistribute = "") {
  std::vector<std::string> rows;
  for (const std::string& m : members) rows.push_back("M," + m);
  auto list = MakeTable("QGMList", "Model,Code,Proportion", rows);
  auto base = MakeTable("QuotaGroup", "code,desc,Overbooking", {"G1,Repairs,110", "G2,Installs,", "G3,Visits,"});
  // The redistribute text goes unchanged into the definition row, as a "|" list of numbers.
  auto def = MakeTable("QuotaGroupModel", "Code,desc,Redistribute", {"M,Model," + redistribute});
  auto model = std::make_shared<ModelGroup>();
  model->Initialize(*def->Row(1), *list, nullptr, *base);
  return model;
}

// Works like Group, with S1 as the member that has an overbooking of 110.
std::shared_ptr<ModelSource> Source(const std::vector<std::string>& members, const std::string& redistribute = "") {
  std::vector<std::string> rows;
  for (const std::string& m : members) rows.push_back("M," + m);
  auto list = MakeTable("QSMList", "Model,Code,Proportion", rows);
  auto base = MakeTable("QuotaSource", "Code,Desc,Overbooking", {"S1,Phone,110", "S2,Web,", "S3,Mail,"});
  auto def = MakeTable("QuotaSourceModel", "Code,desc,Redistribute", {"M,Model," + redistribute});
  auto model = std::make_shared<ModelSource>();
  model->Initialize(*def->Row(1), *list, nullptr, *base);
  return model;
}

// Proficiencies of G1, G2 and G3 (and "@" at 0).
std::shared_ptr<ModelProficiency> Proficiency(float g1, float g2, float g3 = 1, float at = 1) {
  auto p = std::make_shared<ModelProficiency>();
  p->Initialize(CodeListOf({"G1", "G2", "G3"}));
  p->SetProficiency("G1", g1);
  p->SetProficiency("G2", g2);
  p->SetProficiency("G3", g3);
  // The code "@" is not among those passed to CodeListOf, yet it takes a factor of its own, which
  // the default group reads.
  p->SetProficiency("@", at);
  return p;
}

TEST(ModelGroupTest, NetProportionsFollowTheProficiencyAppliedLast) {
  auto group = Group({"G2,60", "G3,40"});
  // Before a proficiency is applied every net value is 0.
  EXPECT_EQ(group->Proportion(1), 0.0f);
  EXPECT_EQ(group->ProportionNet(2), 0.0f);
  // Without a proficiency the shares read as 0, but asking for a factor or for the chart fails, so
  // callers have to apply one first.
  EXPECT_EQ(ErrorOf([&] { group->Proficiency("G2"); }), err::ObjectVariableNotSet);
  EXPECT_EQ(ErrorOf([&] { group->ChartValues(); }), err::ObjectVariableNotSet);

  EXPECT_EQ(group->NetProficiency, 0.0f);
  group->SetProficiency(Proficiency(1, 1, 0.5f));
  // 0.6 * 1 + 0.4 * 0.5 = 0.8.
  EXPECT_FLOAT_EQ(group->NetProficiency, 0.8f);  // what the proficiencies leave of the whole
  EXPECT_EQ(group->MemberCode(2), "G3");
  // Members are counted from 1, and a position past the end gives an empty code.
  EXPECT_EQ(group->MemberCode(3), "");
  EXPECT_FLOAT_EQ(group->ProportionNet(1), 0.6f);
  EXPECT_FLOAT_EQ(group->ProportionNet(2), 0.2f);
  EXPECT_EQ(group->ProportionNet(0), 0.0f);
  EXPECT_EQ(group->ProportionNet(3), 0.0f);
  EXPECT_EQ(group->ProportionList(), "G2~60.0%|G3~20.0%");
  EXPECT_EQ(group->NetProportionGroup(), "0.2");
  group->Proportion(9);  // outside: 0, the text stays
  EXPECT_EQ(group->NetProportionGroup(), "0.2");
  EXPECT_EQ(group->Proficiency("G3"), "0.5");
  // For groups the priority text of a bar carries the proficiency as a percentage, so the factor
  // 0.5 of G3 shows as 50.
  ExpectBars(group->ChartValues(), {{"G2", "60", "0.60", "100", 1}, {"G3", "20", "0.20", "50", 2}});
  {
    ScopedRegionalSettings comma(CommaDecimals());
    EXPECT_EQ(group->ProportionList(), "G2~60,0%|G3~20,0%");
    ExpectBars(group->ChartValues(), {{"G2", "60", "0,60", "100", 1}, {"G3", "20", "0,20", "50", 2}});
    EXPECT_EQ(group->NetProportionGroup(), "0,2");
  }
  // Another proficiency replaces the net values for every holder.
  group->SetProficiency(Proficiency(1, 0.5f, 1));
  // The net values are now 0.6 * 0.5 = 0.3 and 0.4 * 1 = 0.4.
  EXPECT_FLOAT_EQ(group->ProportionNet(1), 0.3f);
  EXPECT_FLOAT_EQ(group->ProportionNet(2), 0.4f);

  // Overbooking raises the raw proportion before the total is taken; zero shares stay zero.
  auto booked = Group({"G1,10", "G2,10"});
  booked->SetProficiency(Proficiency(1, 1));
  // G1 counts as 10 * 1.1 = 11, so the total is 11 + 10 = 21.
  EXPECT_FLOAT_EQ(booked->ProportionNet(1), 11.0f / 21);
  EXPECT_FLOAT_EQ(booked->NetProficiency, 1.0f);
  auto zero = Group({"G1,0", "G2,0"});
  zero->SetProficiency(Proficiency(1, 1));
  EXPECT_EQ(zero->ProportionNet(1), 0.0f);
  EXPECT_EQ(zero->ProportionList(), "G1~0.0%|G2~0.0%");

  // A member whose code the proficiency's list lacks fails.
  auto narrow = std::make_shared<ModelProficiency>();
  narrow->Initialize(CodeListOf({"G1"}));
  // G2 and G3 are both missing from this list, which holds only G1.
  EXPECT_EQ(ErrorOf([&] { group->SetProficiency(narrow); }), err::InvalidProcedureCall);
  // The net values stay those of the proficiency before, and the next one replaces them whole.
  EXPECT_FLOAT_EQ(group->ProportionNet(1), 0.3f);
  EXPECT_FLOAT_EQ(group->ProportionNet(2), 0.4f);
  EXPECT_FLOAT_EQ(group->NetProficiency, 0.7f);
  // The new net values come from the group's own shares and not from the net values before, so G2
  // returns from 0.3 to its full 0.6.
  group->SetProficiency(Proficiency(1, 1, 0.5f));
  EXPECT_FLOAT_EQ(group->ProportionNet(1), 0.6f);
  EXPECT_FLOAT_EQ(group->ProportionNet(2), 0.2f);

  // The same proficiencies again read their factors as they are then, and a code their list
  // no longer holds fails.
  auto shared = Proficiency(1, 1, 0.5f);
  group->SetProficiency(shared);
  shared->SetProficiency("G3", 0.25f);
  // The pointer is the same as before, so a shortcut that skips an unchanged proficiency object
  // would miss the new factor. The result is 0.4 * 0.25 = 0.1.
  group->SetProficiency(shared);
  EXPECT_FLOAT_EQ(group->ProportionNet(2), 0.1f);
  EXPECT_EQ(group->Proficiency("G3"), "0.25");
  shared->Codes()->Remove("G3");
  EXPECT_EQ(ErrorOf([&] { group->SetProficiency(shared); }), err::InvalidProcedureCall);
  // This failure, too, leaves the net values of the last successful call in place.
  EXPECT_FLOAT_EQ(group->ProportionNet(2), 0.1f);
}

TEST(ModelGroupTest, TheDefaultGroupGivesEverythingToAt) {
  ModelGroup prototype;
  auto def = std::dynamic_pointer_cast<ModelGroup>(prototype.Clone(nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(def->Count(), 1);
  // Unlike a loaded group, the default one has a net share of 1 before a proficiency is applied.
  EXPECT_EQ(def->ProportionNet(1), 1.0f);
  def->SetProficiency(Proficiency(1, 1, 1, 0.5f));
  EXPECT_FLOAT_EQ(def->ProportionNet(1), 0.5f);
  EXPECT_FLOAT_EQ(def->NetProficiency, 0.5f);
  EXPECT_EQ(def->MemberCode(1), "@");
  ExpectBars(def->ChartValues(), {{"@", "50", "0.50", "50", 1}});
  EXPECT_FALSE(def->Redistributes(1));
}

TEST(ModelSourceTest, ProportionsAreNormalisedWhenLoaded) {
  auto source = Source({"S2,3", "S3,1"});
  EXPECT_EQ(source->Count(), 2);
  // 3 / (3 + 1) = 0.75, available without any further call after loading.
  EXPECT_FLOAT_EQ(source->Proportion(1), 0.75f);
  EXPECT_EQ(source->Proportion(0), 0.0f);
  EXPECT_EQ(source->Proportion(3), 0.0f);
  EXPECT_EQ(source->ProportionList(), "S2~75.0%|S3~25.0%");
  // Source bars write the percentage into both the percent and the proportion text and leave the
  // priority empty, unlike the bars of areas and groups.
  ExpectBars(source->ChartValues(), {{"S2", "75", "75", "", 1}, {"S3", "25", "25", "", 2}});
  {
    ScopedRegionalSettings comma(CommaDecimals());
    auto thirds = Source({"S2,2", "S3,1"});
    EXPECT_EQ(thirds->ProportionList(), "S2~66,7%|S3~33,3%");
    ExpectBars(thirds->ChartValues(), {{"S2", "66,7", "66,7", "", 1}, {"S3", "33,3", "33,3", "", 2}});
  }
  // Only the positive shares are divided (here by 1).
  auto negative = Source({"S2,2", "S3,-1"});
  // The total is 2 - 1 = 1, so the negative share counts in the divisor although it is not divided
  // itself.
  EXPECT_EQ(negative->Proportion(1), 2.0f);
  EXPECT_EQ(negative->Proportion(2), -1.0f);
  // The positive share is shown as a percentage, 2 as 200, while the negative one appears as the
  // plain -1.
  ExpectBars(negative->ChartValues(), {{"S2", "200", "200", "", 1}, {"S3", "-1", "-1", "", 2}});
  EXPECT_FLOAT_EQ(Source({"S1,10", "S2,10"})->Proportion(1), 11.0f / 21);

  // The colours follow the position, round the 16 colours.
  std::vector<std::string> many;
  for (int i = 0; i < 17; ++i) many.push_back("S2,1");
  const auto bars = Source(many)->ChartValues();
  // The colour number is the position modulo 16: the sixteenth bar gets 0 and the seventeenth gets
  // 1 again.
  EXPECT_EQ(bars[15].FGcolor, gfx::QBColor(0));
  EXPECT_EQ(bars[16].FGcolor, gfx::QBColor(1));

  ModelSource prototype;
  auto def = std::dynamic_pointer_cast<ModelSource>(prototype.Clone(nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(def->Count(), 1);
  EXPECT_EQ(def->Proportion(1), 1.0f);
  // The default source has one member with an empty code, where areas and groups use "@".
  ExpectBars(def->ChartValues(), {{"", "100", "100", "", 1}});
}

TEST(QuotaModelsTest, RedistributionFlagsOfGroupsAndSources) {
  struct Case {
    const char* text;
    std::vector<int16_t> on;
  };
  // The text is split at "|" and each part is rounded to a whole number, halves to even: "2.5"
  // sets flag 2 and "3.5" sets flag 4. "12" is one number and not the flags 1 and 2, and 0 and -1
  // set nothing.
  const Case cases[] = {{"1|3", {1, 3}}, {"", {}}, {"12", {12}}, {"0|2", {2}}, {"2.5|-1", {2}}, {"3.5", {4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto group = Group({"G2,1"}, c.text);
    auto source = Source({"S2,1"}, c.text);
    // The range begins below 1 so that flag numbers of 0 and less are also seen to answer false.
    for (int16_t f = -1; f <= 14; ++f) {
      const bool on = std::find(c.on.begin(), c.on.end(), f) != c.on.end();
      EXPECT_EQ(group->Redistributes(f), on) << f;
      EXPECT_EQ(source->Redistributes(f), on) << f;
    }
  }
  // A source whose shares add up to 0 has no flags, whatever its definition says.
  auto none = Source({"S2,0", "S3,0"}, "1|2");
  EXPECT_FALSE(none->Redistributes(1));
  EXPECT_FALSE(none->Redistributes(2));
  EXPECT_EQ(none->Proportion(1), 0.0f);
  // 40000 does not fit into 16 bits, whose upper limit is 32767, and the whole build fails instead
  // of the entry being ignored.
  EXPECT_EQ(ErrorOf([] { Group({"G2,1"}, "40000"); }), err::Overflow);
}

}  // namespace
}  // namespace qor::marrowby::test
