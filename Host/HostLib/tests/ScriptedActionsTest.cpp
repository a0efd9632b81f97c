#include "Host/HostLib/ScriptedActions.h"

#include <gtest/gtest.h>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/DateTime.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

class frmAsk : public forms::Form {
 public:
  frmAsk() : Form("frmAsk") {
    cmdOK.Click.Connect([this] { accepted = true; Hide(); });
  }
  forms::TextBox txtDate{*this, "txtDate"};
  forms::CheckBox chkAll{*this, "chkAll"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  bool accepted = false;
};

// The scripts set the clock themselves.
class ScriptedActionsTest : public qor::test::HeadlessUiTest {
 protected:
  ScriptedActionsTest() : HeadlessUiTest(qor::test::HeadlessUi::SystemClock{}) {}
};

TEST_F(ScriptedActionsTest, RunsAFormsActionsWhenItOpensAndAnswersMessageBoxes) {
  const ScriptedActions script = ScriptedActions::Parse(
      "# the dispatcher\n"
      "clock 2025-03-18 10:30\n"
      "\n"
      "form frmAsk\n"
      "  text txtDate 2025-03-18 (a Tuesday)\n"
      "  check chkAll 1\n"
      "\tclick cmdOK\n"
      "msgbox 7\n");
  ASSERT_EQ(script.Forms().size(), 1u);
  EXPECT_EQ(script.Forms()[0].steps.size(), 3u);
  script.Apply();
  EXPECT_TRUE(Clock::IsManual());
  const Date now = Clock::Now();
  EXPECT_EQ(Year(now) * 10000 + Month(now) * 100 + Day(now), 20250318);
  EXPECT_EQ(Hour(now) * 100 + Minute(now), 1030);
  frmAsk form;
  form.Show(forms::vbModal);
  EXPECT_TRUE(form.accepted);
  EXPECT_EQ(form.txtDate.Text(), "2025-03-18 (a Tuesday)");
  EXPECT_EQ(form.chkAll.Value(), 1);
  EXPECT_EQ(forms::MsgBox("Sure?", 4), 7);
}

TEST_F(ScriptedActionsTest, UnknownLinesAndControlsAreErrors) {
  for (const char* bad : {"click cmdOK\n", "key F5\n", "key 116 x\n", "  key 116\n", "form\n", "form frmAsk\n  press cmdOK\n", "form frmAsk\n  check chkAll 2\n",
                          "form frmAsk\n  click cmdOK now\n", "msgbox yes\n", "  text txtDate x\n"}) {
    EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse(bad); }), err::InvalidProcedureCall) << bad;
  }
  EXPECT_EQ(qor::test::ErrorOf([] { ScriptedActions::Load("/nonexistent/actions.txt"); }), err::FileNotFound);
  ScriptedActions::Parse("form frmAsk\n  click cmdMissing\n").Apply();
  frmAsk form;
  EXPECT_EQ(qor::test::ErrorOf([&] { form.Show(forms::vbModal); }), err::InvalidProcedureCall);
}

TEST_F(ScriptedActionsTest, KeysArePressedOnTheWindowAndWaitsRunTheClockInOrder) {
  // A wait runs the manual clock the script pins.
  const ScriptedActions script = ScriptedActions::Parse("clock 2026-03-09 10:30\nkey 116\nwait 5000\nkey 116 2\n");
  script.Apply();
  forms::Form form("frmBare");  // nothing in it takes the focus: the form gets the keys
  std::vector<std::pair<int, int>> pressed;
  const Date start = Clock::Now();
  std::vector<double> seconds;  // when each key came, seconds after the start
  form.KeyDown.Connect([&](int& key, int shift) {
    pressed.emplace_back(key, shift);
    seconds.push_back((Clock::Now().serial - start.serial) * 86400);
  });
  form.Show();
  script.PressKeys(form);
  EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{116, 0}, {116, 2}}));
  ASSERT_EQ(seconds.size(), 2u);
  EXPECT_NEAR(seconds[0], 0, 1e-3);
  EXPECT_NEAR(seconds[1], 5, 1e-3);
  EXPECT_EQ(qor::test::ErrorOf([] { ScriptedActions::Parse("wait soon\n"); }), err::InvalidProcedureCall);
}

TEST_F(ScriptedActionsTest, TheSampleDaysScriptReads) {
  const ScriptedActions script = ScriptedActions::Load(std::string(QOR_SAMPLES) + "/day/actions.txt");
  ASSERT_EQ(script.Forms().size(), 1u);
  EXPECT_EQ(script.Forms()[0].form, "frmSelect");
  EXPECT_EQ(script.Forms()[0].steps.back().control, "cmdOK");
  EXPECT_EQ(script.Clock(), "2025-03-18 10:30");
}

}  // namespace
}  // namespace qor::host
