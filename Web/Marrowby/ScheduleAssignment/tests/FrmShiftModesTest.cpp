/*
 * Checks how the display mode shapes the schedule editor: its tabs, visible frame, captions,
 * height and the area below the lists. Small helpers turn the state of the open form into strings,
 * which are compared with one table row per mode, first for a single member and then for two. The
 * helpers read the fixture's editor pointer, so a form must have been opened before they are
 * called. Two shorter tests cover tab switching, including a missing privilege, and translated
 * captions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/ScheduleAssignment/tests/FrmShiftTesting.h"

namespace qor::marrowby::test {
namespace {

// Adds no table rows of its own, since the expectations concern the layout and not the contents of
// the lists.
class FrmShiftModesTest : public FrmShiftFixture {
 protected:
  FrmShiftModesTest() { LoadTree(); }

  // Every tab as "caption/key/tag/tip".
  std::vector<std::string> Tabs() {
    // The tab collection counts from 1. The tag goes through CInt so that it prints as a plain
    // number, as in "Shift Pattern/UserShift/1/Shift Pattern".
    std::vector<std::string> out;
    for (int i = 1; i <= editor->TabSched.Tabs().Count(); ++i) {
      const auto tab = editor->TabSched.Tabs()(i);
      out.push_back(tab->Caption() + "/" + tab->Key() + "/" + std::to_string(CInt(tab->Tag())) + "/" + tab->ToolTipText());
    }
    return out;
  }
  std::string VisibleFrames() {
    // The digits of the visible frames are joined, so "1" also proves that frames 2 and 3 are
    // hidden, and two frames shown together would give "13".
    std::string out;
    for (int i = 1; i <= 3; ++i)
      if (editor->FraSched(i).Visible()) out += std::to_string(i);
    return out;
  }
  std::vector<std::string> ListCaptions() {
    // Captions are read whether or not their frame is visible, which is why modes that open on
    // frame 3 still expect three entries, all empty.
    return {editor->LblLstShift(1).Caption(), editor->LblLstShift(2).Caption(), editor->LblLstShift(3).Caption()};
  }
};

TEST_F(FrmShiftModesTest, EachModeSetsUpItsTabsFramesCaptionsAndHeight) {
  struct Case {
    int32_t mode;
    const char* member;  // the single member edited
    std::vector<std::string> tabs;
    std::string frames;  // visible once opened
    std::vector<std::string> lists;
    std::string below;  // "line <caption>", "chart <columns>" or ""
    int height;
    std::string caption, several;
    const char* tree;  // "" when hidden
  };
  const std::string sp = "Shift Pattern/UserShift/1/Shift Pattern";
  const std::string rp = "Routing Pattern/UserRoutingArea/1/Routing Pattern",
                    re = "Routing Area Exception/UserRoutingAreaException/2/Routing Area Exception";
  const std::string qaHeader = "|Code|Desc|Proportion|%|#(Priority)";
  const std::string qgHeader = "|Code|Desc|Proportion|Net Proportion(%)|Net Proficiency";
  // Tab keys do not follow the captions: the quota group tabs carry the shift keys, the quota
  // source tabs the routing ones. Height goes with the area below: 6860 with the line, 7870 with
  // the chart, 5485 with neither, except for the skill mode's 4525. The last three modes have no
  // setup of their own and expect no tabs, no frames and the plain "User Shift" caption.
  const Case cases[] = {
      {UsrSched, "T1",
       {sp, "Shift Exception/UserShiftException/2/Shift Exception", "Break Exception/UserBreakException/3/Break Exception"},
       "1", {"Shift Pattern List", "Shift Exception List", "List"}, "", 5485, "Sched For Tech: t1",
       "Sched For Multiple Techs", "Exception Tree"},
      {BUSched, "MID", {sp, "Shift Exception/UserShiftException/2/Shift Exception",
                        "Break Exception/UserBreakException/3/Break Exception"},
       "1", {"Shift Pattern List", "Shift Exception List", "List"}, "", 5485, "Sched For Techs in BUID: Middle unit",
       "Sched For Multiple Business Units", "Exception Tree"},
      {Routing, "T1", {rp, re}, "1", {"RoutingPatternList", "RoutingExceptionList", ""}, "line RoutingFor", 6860,
       "Routing For Tech: t1", "Routing For Multiple Techs", "Exception Tree"},
      {BUSchedRout, "MID", {rp, re}, "1", {"RoutingPatternList", "RoutingExceptionList", ""}, "line RoutingFor", 6860,
       "Routing For Techs in BUID Middle unit", "Routing For Multiple Busniess Units", "Exception Tree"},
      {BUSchedPlant, "MID",
       {"Plant Pattern/UserPlantArea/1/Plant Pattern", "Plant Area Exception/UserPlantAreaException/2/Plant Area Exception"},
       "1", {"PlantPatternList", "PlantExceptionList", ""}, "line PlantFor", 6860, "Plant For Techs in BUID Middle unit",
       "Plant For Multiple Business Units", "Exception Tree"},
      {UsrMarket, "T1",
       {"Market Pattern/UserMarketArea/1/Market Pattern",
        "Market Area Exception/UserMarketAreaException/2/Market Area Exception"},
       "1", {"MarketPatternList", "MarketExceptionList", ""}, "line MarketFor", 6860, "Market For Tech: t1",
       "Market For Multiple Techs", "Exception Tree"},
      {UsrQuota, "T1",
       {"Quota Area Pattern/UserRoutingArea/1/Quota Area Pattern",
        "Quota Area Exception/UserRoutingAreaException/2/Quota Area Exception"},
       "1", {"QuotaPatternList", "QuotaExceptionList", ""}, "chart " + qaHeader, 7870, "Quota Area For Tech: t1",
       "Quota Area For Multiple Techs", "Exception Tree"},
      {BUSchedQuotaGroup, "MID",
       {"Quota Group Pattern/UserShift/1/Quota Group Pattern", "Quota Group Exception/UserShiftException/2/Quota Group Exception",
        "Quota Proficiency/UserBreakException/3/Quota Proficiency"},
       "1", {"QuotaPatternList", "QuotaExceptionList", ""}, "chart " + qgHeader, 7870,
       "Quota Group For Business Unit: Middle unit", "Quota Group For Multiple Business Units", "Proficiency Tree"},
      {BUSchedQuotaSource, "MID",
       {"Quota Source Pattern/UserRoutingArea/1/Quota Source Pattern",
        "Quota Source Exception/UserRoutingAreaException/2/Quota Source Exception"},
       "1", {"QuotaPatternList", "QuotaExceptionList", ""}, "chart |Code|Desc|Proportion(%)", 7870,
       "Quota Source For Business Unit: Middle unit", "Quota Source For Multiple Business Units", "Exception Tree"},
      {UsrProf, "T1", {"Quota Proficiency/UserBreakException/1/Quota Proficiency"}, "3", {"", "", ""},
       "chart " + qgHeader, 7870, "Quota Proficiencies For Tech: t1", "Quota Proficiencies For Multiple Techs",
       "Proficiency Tree"},
      {UsrSkill, "T1",
       {"User Skills/UserBreakException/1/User Skills", "User Skill Exception/UserSkillException/2/User Skill Exception"},
       "3", {"", "", ""}, "", 4525, "Skills for Tech: t1", "Skills for Multiple Techs", ""},
      {Quota, "T1", {}, "", {"", "", ""}, "", 5485, "User Shift", "User Shift", "Exception Tree"},
      {BUSchedQuotaProf, "MID", {}, "", {"", "", ""}, "", 5485, "User Shift", "User Shift", "Proficiency Tree"},
      {20, "T1", {}, "", {"", "", ""}, "", 5485, "User Shift", "User Shift", "Exception Tree"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    FrmShift& e = Open(c.mode, {c.member});
    ASSERT_TRUE(e.Loaded());
    EXPECT_EQ(Tabs(), c.tabs);
    EXPECT_EQ(VisibleFrames(), c.frames);
    EXPECT_EQ(ListCaptions(), c.lists);
    // The line is assigned and the chart appended, so if both areas were visible the combined text
    // would match no case.
    std::string below;
    if (e.FraRoutLine.Visible()) below = "line " + e.lblRoutinFor.Caption();
    if (e.fraChartLine.Visible()) below += "chart " + e.fraChartLine.ColumnList();
    EXPECT_EQ(below, c.below);
    EXPECT_EQ(e.Height(), c.height);
    EXPECT_EQ(e.Caption(), c.caption);
    // The std::string wrapper matters: comparing the const char* directly with a literal would
    // compare addresses, not text.
    const std::string name = std::string(c.member) == "MID" ? "Middle unit" : "t1";
    // Modes that keep the plain "User Shift" caption do not look up a name either, even though one
    // member is open.
    EXPECT_EQ(e.MemberName(), c.caption == "User Shift" ? "" : name);
    EXPECT_EQ(e.cmdProfList.Visible() ? e.cmdProfList.Caption() : "", c.tree);
    forms::Unload(e);
    // Several members: the caption without a name, and no member name.
    FrmShift& many = Open(c.mode, {c.member[0] == 'M' ? "MID" : "T1", c.member[0] == 'M' ? "ROOT" : "T2"});
    // For the three modes without tabs this is the same text as for a single member; the others
    // change to a wording without a name.
    EXPECT_EQ(many.Caption(), c.several);
    EXPECT_EQ(many.MemberName(), "");
    EXPECT_EQ(many.Height(), c.height);
    forms::Unload(many);
  }
}

TEST_F(FrmShiftModesTest, TabClicksSwitchFramesAndTheSkillFrameStays) {
  FrmShift& e = Open(UsrRout, {"T1"});
  ChooseTab(2);
  EXPECT_EQ(VisibleFrames(), "2");
  ChooseTab(1);
  EXPECT_EQ(VisibleFrames(), "1");
  // Switching tabs must leave the height set by the mode untouched.
  EXPECT_EQ(e.Height(), 6860);
  Open(UsrSkill, {"T1"});
  ChooseTab(2);
  // Both skill tabs share frame 3, so the tab number cannot be used as the frame number here. The
  // break calendar and its date label must stay hidden in it.
  EXPECT_EQ(VisibleFrames(), "3");
  EXPECT_FALSE(editor->calBreakException.Visible());
  EXPECT_FALSE(editor->LblDate(1).Visible());
  // Without "SKE" the skill exceptions have no tab.
  globals.SetPrivileges(ConfigGlobals::PrivilegesOf("SK"));
  // The form is opened again after the privileges change, because the tabs are set up on opening.
  // The second tab clicked above needs "SKE", which is now absent.
  Open(UsrSkill, {"T1"});
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"User Skills/UserBreakException/1/User Skills"}));
  // An empty strip shows nothing when clicked.
  Open(Quota, {"T1"});
  // The handler is called directly, as there is no tab to choose; it has to cope with a strip that
  // has no selected tab.
  editor->TabSched_Click();
  EXPECT_EQ(VisibleFrames(), "");
}

TEST_F(FrmShiftModesTest, CaptionsComeFromThePhraseTable) {
  // The table is replaced before the form opens, so that its captions are drawn from it. One
  // phrase is found by a form-specific key, the other by its English text.
  translator = kit::test::MakeTranslate({{"frmShift-CaptionPlant1", "Usine:"}, {"Close", "Fermer"}});
  FrmShift& e = Open(UsrPlant, {"T1"});
  // The phrase replaces only the prefix; the member's name is added after it, giving "Usine:" plus
  // " t1".
  EXPECT_EQ(e.Caption(), "Usine: t1");
  EXPECT_EQ(e.cmdClose(2).Caption(), "Fermer");
  // Phrases absent from the table fall back to their English text, including the trailing space.
  EXPECT_EQ(e.lblStartTime.Caption(), "Start Time: ");
  EXPECT_EQ(e.lblScheduleFor.Caption(), "Schedule For: ");
  EXPECT_EQ(e.DayOffText(), "<Day Off>");
}

}  // namespace
}  // namespace qor::marrowby::test
