#include "Web/Stavelin/DispatchSelection/frmConfiguration.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/UserInput.h"
#include "Web/ControlKit/tests/TranslateTesting.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

using forms::Driver;
using forms::UserInput;

class frmConfigurationTest : public NeighbourTest {
 protected:
  void SetUp() override {
    NeighbourTest::SetUp();
    config.GetConfig.Connect([this](std::shared_ptr<QorWebData>& d) { d = profile; });
    config.PutConfig.Connect([this](std::shared_ptr<QorWebTable>&) { events.push_back("PutConfig"); });
    config.ConfigChanged.Connect([this] { events.push_back("ConfigChanged"); });
  }
  // The settings row holding these columns, the dialog answered by Act.
  bool Open(const std::string& head, const std::string& values, std::function<void(frmConfiguration&)> act,
            bool kph = false) {
    profile = std::make_shared<QorWebData>();
    profile->AddTable("FMConfiguration", head)->AddRowQuick(values);
    config.Initialize(nullptr, xlat, "");
    config.SetSpeedInKMS(kph);
    Driver::OnForm<frmConfiguration>("frmConfiguration", [act](frmConfiguration& d) { act(d); });
    return config.Show(nullptr);
  }
  std::string Stored(const char* column) { return config.ConfigRow()->Field(Variant(column)); }
  static void Type(forms::TextBox& box, const std::string& text) {
    ASSERT_TRUE(UserInput::Click(box));
    box.SetText("");
    UserInput::Type(text);
  }

  std::shared_ptr<QorWebData> profile;
  std::shared_ptr<Translate> xlat = kit::test::MakeTranslate({{"frmConf-cchkRule1", "Start in Time Slot"}});
  FMConfiguration config;
  std::vector<std::string> events;
};

TEST_F(frmConfigurationTest, OpeningWritesItsDefaultsEvenWhenCancelled) {
  std::vector<std::string> shown;
  EXPECT_FALSE(Open("JeopThreshold,TipDelay,CapacitySupport,NumberOfDays", "2000,,-1,9", [&](frmConfiguration& d) {
    for (forms::TextBox* box : {&d.txtRefreshPeriod, &d.txtJeopThresh, &d.txtOptSpeed, &d.txtMaxTravel,
                                &d.txtScrollThreshold, &d.txtTipDelay})
      shown.push_back(box->Text());
    EXPECT_TRUE(d.optTipDelay(0).Value());
    EXPECT_EQ(d.chkCapacitySupport.Value(), forms::vbUnchecked);
    EXPECT_FALSE(d.txtNumberOfDays.Enabled());
    EXPECT_TRUE(d.optStartTime.Value());
    // A rule box without a phrase shows the missing-phrase marker.
    EXPECT_EQ(d.cchkRule(0).Caption(), "###UNKNOWN-frmConf-cchkRule0###");
    EXPECT_EQ(d.cchkRule(1).Caption(), "Start in Time Slot");
    EXPECT_EQ(d.cchkOther(0).Caption(), "Audible Alarm");
    EXPECT_EQ(d.lblOptSpeed.Caption(), "Speed for Routing (mph):");
    UserInput::Click(d.cmdCancel);
  }));
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "1440", "30", "15", "15", ""}));
  EXPECT_TRUE(events.empty());
  const std::pair<const char*, const char*> stored[] = {
      {"RefreshPeriod", "10"}, {"TipDelay", "-1"},     {"AudibleAlarm", "0"}, {"AssignedTips", "0"},
      {"RulePastTime", "0"},   {"OptSpeed", "30"},     {"Confirm", ""},       {"JeopThreshold", "2000"},
      {"NumberOfDays", "9"},   {"ComplianceType", "0"},
  };
  for (const auto& [column, value] : stored) EXPECT_EQ(Stored(column), value) << column;
}

TEST_F(frmConfigurationTest, NumberBoxesKeepDigitsWithinTheirRange) {
  struct Case {
    forms::TextBox frmConfiguration::*box;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {&frmConfiguration::txtRefreshPeriod, "150", "120"}, {&frmConfiguration::txtJeopThresh, "2000", "1440"},
      {&frmConfiguration::txtScrollScroll, "23", "2"},     {&frmConfiguration::txtScrollThreshold, "a7b", "7"},
      {&frmConfiguration::txtMinDur, "61", "60"},          {&frmConfiguration::txtScrollInitial, "9x9", "99"},
  };
  Open("TipDelay", "250", [&](frmConfiguration& d) {
    EXPECT_TRUE(d.optTipDelay(1).Value());
    EXPECT_EQ(d.txtTipDelay.Text(), "250");
    for (const Case& c : cases) {
      forms::TextBox& box = d.*c.box;
      Type(box, c.typed);
      EXPECT_EQ(box.Text(), c.shown) << c.typed;
      EXPECT_EQ(box.SelStart(), static_cast<int>(box.Text().size())) << c.typed;
    }
    // A scroll setting of 0 becomes 1 once the box is left; an emptied box stays empty.
    Type(d.txtScrollDelay, "0");
    UserInput::PressKey(forms::vbKeyTab);
    EXPECT_EQ(d.txtScrollDelay.Text(), "1");
    Type(d.txtScrollInitial, "");
    d.ConfigTabs.Tabs()(3)->SetSelected(true);
    Type(d.txtMaxJobs, "1a2");
    EXPECT_EQ(d.txtMaxJobs.Text(), "12");
    Type(d.txtOptSpeed, "0");
    UserInput::Click(d.cmdOK);
  });
  const std::pair<const char*, const char*> stored[] = {
      {"RefreshPeriod", "120"}, {"JeopThreshold", "1440"}, {"ScrollScroll", "2"}, {"ScrollThreshold", "7"},
      {"ScrollDelay", "1"},     {"ScrollInitial", ""},      {"MaxJobs", "12"},     {"OptSpeed", "1"},
      {"TipDelay", "250"},      {"MinDispJobDuration", "60"},
  };
  for (const auto& [column, value] : stored) EXPECT_EQ(Stored(column), value) << column;
  EXPECT_EQ(events, (std::vector<std::string>{"PutConfig", "ConfigChanged"}));
}

TEST_F(frmConfigurationTest, OkWritesFlagsOptionsAndTheCapacityCoupling) {
  EXPECT_TRUE(Open("CapacitySupport,NumberOfDays,PoolResched,RuleShift", "-1,9,0,1", [&](frmConfiguration& d) {
    EXPECT_EQ(d.chkReschedule.Value(), forms::vbChecked);
    EXPECT_EQ(d.cchkRule(9).Value(), 1);
    EXPECT_EQ(d.lblOptSpeed.Caption(), "Speed for Routing (kph):");
    UserInput::Click(d.chkCapacitySupport);
    EXPECT_TRUE(d.txtNumberOfDays.Enabled());
    Type(d.txtNumberOfDays, "7");
    UserInput::Click(d.optCompletionTime);
    UserInput::Click(d.chkConfirm);  // clears the default yes
    UserInput::Click(d.cchkOther(0));
    UserInput::Click(d.cmdOK);
  }, true));
  const std::pair<const char*, const char*> stored[] = {
      {"CapacitySupport", "0"}, {"NumberOfDays", "7"}, {"ComplianceType", "1"}, {"Confirm", "-1"},
      {"AutoAck", "0"},         {"PoolResched", "0"},  {"RuleShift", "1"},      {"AudibleAlarm", "1"},
  };
  for (const auto& [column, value] : stored) EXPECT_EQ(Stored(column), value) << column;
  // Capacity support off: the number of days is left as stored.
  EXPECT_TRUE(Open("CapacitySupport,NumberOfDays", "-1,9", [&](frmConfiguration& d) {
    EXPECT_EQ(d.lblOptSpeed.Caption(), "Speed for Routing (mph):");
    UserInput::Click(d.cmdOK);
  }));
  EXPECT_EQ(Stored("NumberOfDays"), "9");
}

TEST_F(frmConfigurationTest, AStoredValueThatIsNoNumberStopsTheOpeningAndChangesNothing) {
  for (const char* column : {"RuleSkills", "AudibleAlarm", "TipDelay", "ComplianceType"}) {
    SCOPED_TRACE(column);
    profile = std::make_shared<QorWebData>();
    auto table = profile->AddTable("FMConfiguration", std::string(column) + ",MaxJobs");
    table->AddRowQuick(std::string("many,"));
    config.Initialize(nullptr, xlat, "");
    const std::string head = table->RawHead(), text = config.ConfigRow()->RawText();
    bool opened = false;
    Driver::OnForm<frmConfiguration>("frmConfiguration", [&](frmConfiguration& d) {
      opened = true;
      UserInput::Click(d.cmdCancel);
    });
    EXPECT_EQ(qor::test::ErrorOf([&] { config.Show(nullptr); }), err::TypeMismatch);
    EXPECT_FALSE(opened);
    EXPECT_EQ(table->RawHead(), head);
    EXPECT_EQ(config.ConfigRow()->RawText(), text);
    EXPECT_TRUE(events.empty());
  }
}

}  // namespace
}  // namespace qor::stavelin::test
