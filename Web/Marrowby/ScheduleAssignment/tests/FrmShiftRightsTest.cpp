/*
 * Checks who may open the assignment editor, who may change it, and how it reacts to an expired
 * session, a lost click and a failing handler. Privileges go into the fixture's globals before
 * Open, because opening already tests them. Open replaces the fixture's single editor, so a
 * reference from an earlier Open is dead afterwards. Refusals are read from the recorded message
 * boxes, and session checks from timeOutQuestions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Forms/UserInput.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/ScheduleAssignment/tests/FrmShiftTesting.h"

namespace qor::marrowby::test {
namespace {

using forms::UserInput;

// Compared as a whole string; the refused opening and each refused change must show exactly this
// text.
const std::string kViewOnly = "Please contact System Administrator for privileges to Add/Edit/Delete schedule.";

// These tests add no rows of their own, so the tree can be loaded once in the constructor.
class FrmShiftRightsTest : public FrmShiftFixture {
 protected:
  FrmShiftRightsTest() { LoadTree(); }
  // The prompts shown since the mark.
  std::vector<std::string> PromptsSince(size_t mark) {
    // The mark is an earlier Prompts().size(), so it can't lie past the end while boxes are only
    // added.
    const auto all = Prompts();
    return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
  }
};

TEST_F(FrmShiftRightsTest, OpeningNeedsTheViewOrEditCodeAndChangesTheEditCode) {
  struct Case {
    int32_t mode;
    const char* privileges;  // nullptr: no privilege set at all
    bool opens, changes;
  };
  // Codes count as whole entries: "SSVX|XSS" contains both SSV and SS as text, yet opens nothing.
  // The last row opens in Quota mode with two edit codes that still permit no change there.
  const Case cases[] = {
      {UsrSched, "SSV", true, false},   {UsrSched, "SS", true, true},      {UsrSched, "SQ|SR", false, false},
      {UsrSched, "SSVX|XSS", false, false}, {UsrSched, nullptr, false, false},
      {Routing, "SRV", true, false},    {BURouting, "SR", true, true},     {Routing, "SS", false, false},
      {UsrProf, "SQV", true, false},    {UsrProf, "SQ", true, true},       {UsrProf, "SS", false, false},
      {BUSchedPlant, "SPV", true, false}, {UsrMarket, "SM", true, true},   {UsrSkill, "SKV", true, false},
      {Quota, "SS|SQ", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + (c.privileges ? c.privileges : "none"));
    globals.SetPrivileges(c.privileges ? ConfigGlobals::PrivilegesOf(c.privileges) : nullptr);
    size_t mark = Prompts().size();
    FrmShift& e = Open(c.mode, {c.mode == BURouting || c.mode == BUSchedPlant ? "MID" : "T1"});
    EXPECT_EQ(e.Loaded(), c.opens);
    EXPECT_EQ(PromptsSince(mark), c.opens ? std::vector<std::string>{} : std::vector<std::string>{kViewOnly});
    if (!c.opens) continue;
    // Taken again so that only the prompts of the two presses below are compared.
    mark = Prompts().size();
    const int tab = c.mode == UsrProf || c.mode == UsrSkill ? 3 : 1;
    e.cmdAdd_Click(static_cast<int16_t>(tab));
    e.cmdDelete_Click(static_cast<int16_t>(tab));
    // Without the edit code, add and delete each refuse once, hence two equal prompts.
    EXPECT_EQ(PromptsSince(mark), c.changes ? std::vector<std::string>{} : std::vector<std::string>(2, kViewOnly));
    EXPECT_TRUE(e.Loaded());
    // Holds for permitted presses too: the recording dialog answers false from ItemSaved.
    EXPECT_FALSE(e.ScheduleChanged);
  }
}

TEST_F(FrmShiftRightsTest, AnExpiredSessionClosesTheEditorBeforeAnyChange) {
  struct Case {
    const char* what;
    std::function<void(FrmShift&)> press;
  };
  const Case cases[] = {
      {"add", [](FrmShift& e) { UserInput::Click(e.cmdAdd(1)); }},
      {"delete", [this](FrmShift& e) {
         ChooseTab(2);
         UserInput::Click(e.cmdDelete(2));
       }},
      {"tree", [this](FrmShift& e) {
         ChooseTab(3);
         UserInput::Click(e.cmdProfList);
       }},
  };
  globals.SetPrivileges(ConfigGlobals::PrivilegesOf("SSV"));  // a refusal would show; expiry comes first
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrmShift& e = Open(UsrSched, {"T1"});
    // Expires only after Open, and the count restarts, so the one expected question belongs to the
    // press.
    timedOut = true;
    timeOutQuestions = 0;
    const size_t mark = Prompts().size();
    c.press(e);
    EXPECT_FALSE(e.Loaded());
    EXPECT_EQ(timeOutQuestions, 1);
    EXPECT_TRUE(PromptsSince(mark).empty());
    // The fixture outlives the editor, so the next Open must start with a live session.
    timedOut = false;
  }
  // Close asks once and closes whatever the answer.
  for (bool answer : {false, true}) {
    FrmShift& e = Open(UsrSched, {"T1"});
    timedOut = answer;
    ChooseTab(3);
    // Reset after the tab change, so that the count covers Close alone.
    timeOutQuestions = 0;
    UserInput::Click(e.cmdClose(3));
    EXPECT_FALSE(e.Loaded());
    EXPECT_EQ(timeOutQuestions, 1);
  }
}

TEST_F(FrmShiftRightsTest, TheReclickFlagActsOnlyForAPressThatDeliveredNoClick) {
  // A calendar's focus sets the flag; a full click on Close runs Close once.
  FrmShift& e = Open(UsrSched, {"T1"});
  e.Cal.GotFocus.Raise();
  // Without the flag the rest would pass as an ordinary click and prove nothing about a double
  // close.
  ASSERT_TRUE(e.PendingClick);
  timeOutQuestions = 0;
  UserInput::Click(e.cmdClose(1));
  EXPECT_FALSE(e.Loaded());
  EXPECT_EQ(timeOutQuestions, 1);
  // A press released off the button delivers no Click: the release closes, once.
  FrmShift& f = Open(UsrSched, {"T1"});
  ChooseTab(2);
  f.CalShiftException.GotFocus.Raise();
  timeOutQuestions = 0;
  UserInput::MouseDown(f.cmdClose(2), forms::vbLeftButton, 0, 10, 10);
  // The far negative position puts the release outside the button, so no Click follows the press.
  UserInput::MouseUp(f.cmdClose(2), forms::vbLeftButton, 0, -3000, -3000);
  EXPECT_FALSE(f.Loaded());
  EXPECT_EQ(timeOutQuestions, 1);
  EXPECT_FALSE(f.PendingClick);
  // Without the flag such a release does nothing.
  FrmShift& g = Open(UsrSched, {"T1"});
  UserInput::MouseDown(g.cmdClose(1), forms::vbLeftButton, 0, 10, 10);
  UserInput::MouseUp(g.cmdClose(1), forms::vbLeftButton, 0, -3000, -3000);
  EXPECT_TRUE(g.Loaded());
}

TEST_F(FrmShiftRightsTest, AFailureInAHandlerIsShownAndTheEditorStaysUsable) {
  FrmShift& e = Open(UsrSched, {"T1"});
  // Joins the fixture's own handler on the same event, so the add button's session question fails
  // inside the editor's handler.
  e.TimeOut.Connect([](bool&) { Raise(err::ObjectVariableNotSet, "host"); });
  std::string shown;
  // Queued before the click, since the error dialog appears while that click is still running. The
  // caption is copied out because the dialog doesn't outlast its Continue button.
  forms::Driver::QueueForm([&](forms::Form& dialog) {
    shown = dynamic_cast<kit::ErrorDialog&>(dialog).lblErrLoc.Caption();
    UserInput::Click(dynamic_cast<kit::ErrorDialog&>(dialog).cmdCont);
  });
  UserInput::Click(e.cmdAdd(1));
  // The location is the editor's handler, not the "host" source given to Raise.
  EXPECT_EQ(shown, "FrmShift.cmdAdd_Click");
  EXPECT_TRUE(e.Loaded());
  // The tab strip still answers.
  ChooseTab(2);
  EXPECT_TRUE(e.FraSched(2).Visible());
}

}  // namespace
}  // namespace qor::marrowby::test
