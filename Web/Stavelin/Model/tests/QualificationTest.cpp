#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/MapView/SmartGaps.h"
#include "Web/Stavelin/MapView/TimeTracks.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/tests/ModelTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

// A technician with the skills and areas, an order with the requirements and area, and the
// settings with the two rules.
class QualificationTest : public ModelTest {
 protected:
  std::shared_ptr<FSR> Technician(const std::string& skills, const std::string& areas) {
    auto users = LoadTable("users.xml");
    users->Row(1)->SetField(Variant("SkillList"), skills);
    users->Row(1)->SetField(Variant("RoutingAreaList"), areas);
    auto fsr = std::make_shared<FSR>();
    fsr->InitFSRFromWebData(users, nullptr);
    return fsr;
  }
  std::shared_ptr<Workorder> Order(const std::string& requirements, const std::string& area = "N1",
                                   const std::string& standard = "60") {
    return SampleOrder(1, [&](QorWebRow& r) {
      r.SetField(Variant("RequirementList"), requirements);
      r.SetField(Variant("RoutingAreaCode"), area);
      r.SetField(Variant("StdJobDuration"), standard);
    });
  }
  FMConfiguration& Config(const std::string& routingArea, const std::string& skills) {
    settings = std::make_shared<QorWebData>();
    auto table = settings->AddTable("FMConfiguration", "RuleRoutingArea,RuleSkills");
    table->AddRowQuick(routingArea + "," + skills);
    config = std::make_unique<FMConfiguration>();
    config->GetConfig.Connect([this](std::shared_ptr<QorWebData>& data) { data = settings; });
    config->Initialize(nullptr, nullptr, "");
    return *config;
  }

  std::shared_ptr<QorWebData> settings;
  std::unique_ptr<FMConfiguration> config;
};

TEST_F(QualificationTest, JobDurationFromTheAverageProficiency) {
  struct Case {
    const char* skills;
    const char* requirements;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"A~200|B~100", "A|B", 40}, {"A~50", "A|C", 120},      {"A~50", "C", 60},  {"A~0", "A", 60},
      {"A~200|B~100|", "A|B", 40}, {"", "A", 60},             {"A~200", "", 60},  {"XA~50", "A", 60},
      {"A", "A", 60},              {"A~150|B~150", "B", 40},
  };
  for (const Case& c : cases) {
    auto fsr = Technician(c.skills, "");
    auto order = Order(c.requirements);
    SCOPED_TRACE(std::string(c.skills) + " for " + c.requirements);
    EXPECT_EQ(fsr->RecalculateJobDuration(*order), c.expected);
    EXPECT_EQ(order->StdJobDuration(), 60);  // the order is not changed
  }
}

TEST_F(QualificationTest, RulesOfRoutingAreaAndWholeSkillCodes) {
  struct Case {
    const char* routingRule;
    const char* skillRule;
    const char* areas;
    const char* skills;
    const char* requirements;
    const char* area;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"1", "0", "", "A~100", "A", "N1", false},        // routing rule with no areas
      {"1", "0", "N2~Mill|N1~Harbour", "", "A", "N1", true},
      {"1", "0", "N2|N3", "", "A", "N1", false},
      {"0", "1", "", "B2~100", "B2", "N9", true},
      {"0", "1", "", "XB2~100", "B2", "N9", false},   // whole codes: "B2" is not "XB2"
      {"0", "1", "", "B2~100", "B", "N9", false},
      {"0", "1", "", "", "B", "N9", false},
      {"0", "1", "", "", "", "N9", true},
      {"0", "1", "", "A~1||B~1|", "B|A", "N9", true},
      {"0", "0", "", "", "Z", "N9", true},
      {"True", "False", "N1", "", "Z", "N1", true},
  };
  for (const Case& c : cases) {
    auto fsr = Technician(c.skills, c.areas);
    auto order = Order(c.requirements, c.area);
    SCOPED_TRACE(std::string(c.routingRule) + c.skillRule + " " + c.areas + " " + c.skills + " / " + c.requirements);
    EXPECT_EQ(fsr->QualifiedForWO(*order, Config(c.routingRule, c.skillRule)), c.expected);
  }
}

TEST_F(QualificationTest, SettingsRowCreatedOnUseAndRuleTexts) {
  // A document without the settings table gets one with an empty row; the first read adds the
  // column with its default.
  settings = std::make_shared<QorWebData>();
  FMConfiguration empty;
  empty.GetConfig.Connect([this](std::shared_ptr<QorWebData>& data) { data = settings; });
  EXPECT_EQ(qor::test::ErrorOf([&] { empty.RuleSkills(); }), err::ObjectVariableNotSet);
  empty.Initialize(nullptr, nullptr, "");
  EXPECT_FALSE(empty.RuleSkills());
  EXPECT_EQ(settings->Table(Variant("FMConfiguration"))->Row(1)->Field(Variant("RuleSkills")), "0");
  EXPECT_EQ(qor::test::ErrorOf([&] { Config("maybe", "0").RuleRoutingArea(); }), err::TypeMismatch);
  EXPECT_TRUE(Config("", "-1").RuleSkills());
  EXPECT_FALSE(Config("", "-1").RuleRoutingArea());  // empty reads the default

  // No document: the failure is reported and the row stays empty.
  FMConfiguration unanswered;
  unanswered.Initialize(nullptr, nullptr, "");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].location, "FMConfiguration.GetConfigRow");
  EXPECT_EQ(unanswered.ConfigRow(), nullptr);
}

TEST_F(QualificationTest, PositionsAndCollectionsOfTheTechnician) {
  auto fsr = Technician("", "");
  EXPECT_FLOAT_EQ(fsr->LastLatitude(), 41.6032f);
  auto users = LoadTable("users.xml");
  users->Row(5)->SetField(Variant("LastLatitude"), "");
  FSR home;
  home.InitFSRFromWebData(users->Row(5), nullptr);
  EXPECT_FLOAT_EQ(home.LastLatitude(), 41.5655f);  // no last position: the home one
  EXPECT_EQ(fsr->GPSTracks(), fsr->GPSTracks());
  EXPECT_EQ(fsr->GPSTracks()->Count(), 0);
  EXPECT_NE(fsr->GPSTracks(), fsr->GISTracks());
  EXPECT_EQ(fsr->SmartGaps()->Count(), 0);
  auto shared = std::make_shared<SmartGaps>();
  fsr->SetSmartGaps(shared);
  EXPECT_EQ(fsr->SmartGaps(), shared);
  fsr->SetMinSmartDistMiles(2.5);
  EXPECT_DOUBLE_EQ(fsr->MinSmartDistMiles(), 2.5);
  EXPECT_DOUBLE_EQ(fsr->MinSmartDistKms(), 0);
}

}  // namespace
}  // namespace qor::stavelin::test
