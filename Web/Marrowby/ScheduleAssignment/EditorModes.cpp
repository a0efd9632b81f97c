/*
 * Holds the fixed table from which the editor learns the tabs, frames, captions, privilege codes
 * and lower area of a display mode. Builder functions each fill one EditorMode, WithCaptions adds
 * the window captions, and Table pairs the results with mode values. EditorModes::Of searches that
 * table and hands out references into it, so a set-up is shared by its callers and must stay
 * constant.
 */
#include "Web/Marrowby/ScheduleAssignment/EditorModes.h"

#include "Web/Marrowby/MasterData/DisplayMode.h"

namespace qor::marrowby {

namespace {

constexpr ModePhrase kQuotaPatternList{"frmShift-fraQuotaPattern", "QuotaPatternList"};
constexpr ModePhrase kQuotaExceptionList{"frmShift-fraQuotaExcept", "QuotaExceptionList"};
// A caption that is present but blank. In ListCaptions this differs from std::nullopt, which
// leaves the frame's caption as it was.
constexpr ModePhrase kEmpty{"", ""};
// The three headers each carry a whole column list in one phrase, split by "|"; the leading "|"
// makes the first column's title blank. A translated text has to keep the same number of
// separators to keep its columns in place.
constexpr ModePhrase kHeaderA{"frmShift-tabQAPattern-QAHeader", "|Code|Desc|Proportion|%|#(Priority)"};
constexpr ModePhrase kHeaderB{"frmShift-tabQGPattern-QGHeader", "|Code|Desc|Proportion|Net Proportion(%)|Net Proficiency"};
constexpr ModePhrase kHeaderC{"frmShift-tabQGPattern-QSHeader", "|Code|Desc|Proportion(%)"};
// Shared by QuotaGroup as its third tab and by QuotaProf as its only one. The key also appears on
// a tab of Sched and of Skill, so a key identifies a page's content only together with the mode.
constexpr ModeTab kProfTab{{"frmShift-tabQGProf", "Quota Proficiency"}, "UserBreakException"};

// The two-tab area modes (routing, plant, market): frames 1 and 2, the area line.
EditorMode AreaMode(ModeKind Kind, std::string_view View, std::string_view Edit, ModeTab Tab1, ModeTab Tab2,
                    ModePhrase List1, ModePhrase List2, ModePhrase LineCaption) {
  EditorMode m;
  m.Kind = Kind;
  m.ViewCode = View;
  m.EditCode = Edit;
  // Slot i of Tabs, Frames and ListCaptions describes page i + 1, so the three lines have to
  // agree: no third tab, no third frame, no third caption. StartTab is left at 0, which means the
  // selected tab.
  m.Tabs = {Tab1, Tab2, std::nullopt};
  m.Frames = {true, true, false};
  m.ListCaptions = {List1, List2, std::nullopt};
  m.Below = BelowTabs::AreaLine;
  m.BelowCaption = LineCaption;
  return m;
}

// Four table entries use this set-up: Routing, UsrRout, BURouting and BUSchedRout. A change here
// reaches them all; only their window captions and the name field differ.
EditorMode RoutingMode() {
  return AreaMode(ModeKind::Rout, "SRV", "SR",
                  {{"frmShift-tabRoutingPattern", "Routing Pattern"}, "UserRoutingArea"},
                  {{"frmShift-tabRoutingException", "Routing Area Exception"}, "UserRoutingAreaException"},
                  {"frmShift-fraRoutPattern", "RoutingPatternList"}, {"frmShift-fraRoutExcept", "RoutingExceptionList"},
                  {"frmShift-lblRoutFor", "RoutingFor"});
}

// Serves the technician and the business-unit plant modes alike. In each tab the inner braces hold
// the phrase code and its default text, and the string after them is the tab's key.
EditorMode Plant() {
  return AreaMode(ModeKind::Plant, "SPV", "SP", {{"frmShift-tabPlantPattern", "Plant Pattern"}, "UserPlantArea"},
                  {{"frmShift-tabPlantException", "Plant Area Exception"}, "UserPlantAreaException"},
                  {"frmShift-fraPlantPattern", "PlantPatternList"}, {"frmShift-fraPlantExcept", "PlantExceptionList"},
                  {"frmShift-lblPlantFor", "PlantFor"});
}

EditorMode Market() {
  return AreaMode(ModeKind::Market, "SMV", "SM", {{"frmShift-tabMarketPattern", "Market Pattern"}, "UserMarketArea"},
                  {{"frmShift-tabMarketException", "Market Area Exception"}, "UserMarketAreaException"},
                  {"frmShift-fraMarketPattern", "MarketPatternList"}, {"frmShift-fraMarketExcept", "MarketExceptionList"},
                  {"frmShift-lblMarketFor", "MarketFor"});
}

// The quota modes with pattern and exception tabs: the chart below.
EditorMode QuotaMode(ModeKind Kind, ModeTab Tab1, ModeTab Tab2, ModePhrase Header) {
  EditorMode m;
  m.Kind = Kind;
  m.ViewCode = "SQV";
  m.EditCode = "SQ";
  m.Tabs = {Tab1, Tab2, std::nullopt};
  m.Frames = {true, true, false};
  // The third caption is blank rather than absent although frame 3 starts hidden. QuotaGroup
  // builds on this result, shows frame 3 and keeps that blank caption.
  m.ListCaptions = {kQuotaPatternList, kQuotaExceptionList, kEmpty};
  m.Below = BelowTabs::Chart;
  m.BelowCaption = Header;
  return m;
}

EditorMode Sched() {
  EditorMode m;
  m.Kind = ModeKind::Sched;
  m.ViewCode = "SSV";
  m.EditCode = "SS";
  m.Tabs = {ModeTab{{"frmShift-tabShiftPattern", "Shift Pattern"}, "UserShift"},
            ModeTab{{"frmShift-tabShiftException", "Shift Exception"}, "UserShiftException"},
            ModeTab{{"frmShift-tabBreakException", "Break Exception"}, "UserBreakException"}};
  m.Frames = {true, true, true};
  m.ListCaptions = {ModePhrase{"frmShift-fraSchedPattern", "Shift Pattern List"},
                    ModePhrase{"frmShift-fraSchedShiftExcept", "Shift Exception List"},
                    ModePhrase{"frmShift-fraSchedBreakExcept", "List"}};
  // Nothing is a decided state, unlike NotSetUp, which is the default that a mode without a set-up
  // keeps.
  m.Below = BelowTabs::Nothing;
  return m;
}

// Takes the set-up by value and returns the changed copy, so one builder can serve several modes:
// Sched() gets technician captions for UsrSched and unit captions for BUSched. ByUnit has to match
// the captions, as it decides whether BUIDDesc or LoginID follows the single-member text.
EditorMode WithCaptions(EditorMode m, ModePhrase Single, ModePhrase Several, bool ByUnit) {
  m.Single = Single;
  m.Several = Several;
  m.NamedByUnit = ByUnit;
  return m;
}

EditorMode QuotaArea() {
  return QuotaMode(ModeKind::QuotaArea, {{"frmShift-tabQAPattern", "Quota Area Pattern"}, "UserRoutingArea"},
                   {{"frmShift-tabQAException", "Quota Area Exception"}, "UserRoutingAreaException"}, kHeaderA);
}

EditorMode QuotaGroup() {
  EditorMode m = QuotaMode(ModeKind::QuotaGroup, {{"frmShift-tabQGPattern", "Quota Group Pattern"}, "UserShift"},
                           {{"frmShift-tabQGException", "Quota Group Exception"}, "UserShiftException"}, kHeaderB);
  // Index 2 is page 3. The tab and its frame are switched on together here because QuotaMode
  // leaves both off.
  m.Tabs[2] = kProfTab;
  m.Frames[2] = true;
  m.ProficiencyTree = true;
  return m;
}

EditorMode QuotaSource() {
  return QuotaMode(ModeKind::QuotaSource, {{"frmShift-tabQSPattern", "Quota Source Pattern"}, "UserRoutingArea"},
                   {{"frmShift-tabQSException", "Quota Source Exception"}, "UserRoutingAreaException"}, kHeaderC);
}

EditorMode QuotaProf() {
  EditorMode m;
  m.Kind = ModeKind::QuotaProf;
  m.ViewCode = "SQV";
  m.EditCode = "SQ";
  // The only tab sits in slot 0, yet StartTab and the blank list caption refer to page 3. Slot
  // number and page number therefore differ in this mode, and code must not derive one from the
  // other. No frame is marked visible at set-up; Form_Load passes 3 to DisplayTab.
  m.Tabs = {kProfTab, std::nullopt, std::nullopt};
  m.ListCaptions = {std::nullopt, std::nullopt, kEmpty};
  m.Below = BelowTabs::Chart;
  m.BelowCaption = kHeaderB;
  m.StartTab = 3;
  m.ProficiencyTree = true;
  return m;
}

EditorMode Skill() {
  EditorMode m;
  m.Kind = ModeKind::Skill;
  m.ViewCode = "SKV";
  m.EditCode = "SK";
  // The closing true on the second tab sets NeedsSkillExceptions, so that tab depends on the "SKE"
  // condition while the first does not. As in QuotaProf, the mode starts on page 3 with no frame
  // marked visible.
  m.Tabs = {ModeTab{{"frmShift-tabSkill", "User Skills"}, "UserBreakException"},
            ModeTab{{"frmShift-tabSkillException", "User Skill Exception"}, "UserSkillException", true}, std::nullopt};
  m.ListCaptions = {std::nullopt, std::nullopt, kEmpty};
  m.Below = BelowTabs::Nothing;
  m.StartTab = 3;
  m.TreeHidden = true;
  return m;
}

// The proficiency mode without a set-up keeps its privilege pair and its tree button.
EditorMode UnitQuotaProf() {
  // Kind stays None and Single stays empty, so WindowCaption keeps the initial caption. The codes
  // still matter: with them MayOpen asks for a privilege, whereas a mode missing from the table
  // has an empty ViewCode and opens for everyone.
  EditorMode m;
  m.ViewCode = "SQV";
  m.EditCode = "SQ";
  m.ProficiencyTree = true;
  return m;
}

// Pairs a display-mode value with its finished set-up; Of compares Mode and returns a reference to
// SetUp.
struct Entry {
  int32_t Mode;
  EditorMode SetUp;
};

// The array size has to follow the number of entries. Too small a size does not compile, but too
// large a one does, and it leaves trailing entries with Mode 0 and an empty set-up.
const std::array<Entry, 17>& Table() {
  // Built once, on the first call, and kept until the program ends. The string views inside point
  // at string literals, so they stay valid as long as the table does.
  static const std::array<Entry, 17> table{{
      {UsrSched, WithCaptions(Sched(), {"frmShift-Caption1", "Sched For Tech:"},
                              {"frmShiftMulti-Caption1", "Sched For Multiple Techs"}, false)},
      {Routing, WithCaptions(RoutingMode(), {"frmShift-CaptionRout1", "Routing For Tech:"},
                             {"frmShiftMulti-CaptionRout1", "Routing For Multiple Techs"}, false)},
      {UsrRout, WithCaptions(RoutingMode(), {"frmShift-CaptionRout1", "Routing For Tech:"},
                             {"frmShiftMulti-CaptionRout1", "Routing For Multiple Techs"}, false)},
      {UsrQuota, WithCaptions(QuotaArea(), {"frmShift-CaptionQA1", "Quota Area For Tech:"},
                              {"frmShiftMulti-CaptionQA1", "Quota Area For Multiple Techs"}, false)},
      {UsrProf, WithCaptions(QuotaProf(), {"frmShift-CaptionQProf", "Quota Proficiencies For Tech:"},
                             {"frmShiftMulti-CaptionQProf", "Quota Proficiencies For Multiple Techs"}, false)},
      {BUSched, WithCaptions(Sched(), {"frmShift-Caption2", "Sched For Techs in BUID:"},
                             {"frmShiftMulti-Caption2", "Sched For Multiple Business Units"}, true)},
      {BURouting, WithCaptions(RoutingMode(), {"frmShift-CaptionRout2", "Routing For Techs in BUID"},
                               {"frmShiftMulti-CaptionRout2", "Routing For Multiple Busniess Units"}, true)},
      {BUSchedRout, WithCaptions(RoutingMode(), {"frmShift-CaptionRout2", "Routing For Techs in BUID"},
                                 {"frmShiftMulti-CaptionRout2", "Routing For Multiple Busniess Units"}, true)},
      {BUSchedQuota, WithCaptions(QuotaArea(), {"frmShift-CaptionQA2", "Quota Area For Business Unit:"},
                                  {"frmShiftMulti-CaptionQA2", "Quota Area For Mulitple Business Units"}, true)},
      {BUSchedQuotaGroup, WithCaptions(QuotaGroup(), {"frmShift-CaptionQG1", "Quota Group For Business Unit:"},
                                       {"frmShiftMulti-CaptionQG1", "Quota Group For Multiple Business Units"}, true)},
      {BUSchedQuotaSource, WithCaptions(QuotaSource(), {"frmShift-CaptionQS1", "Quota Source For Business Unit:"},
                                        {"frmShiftMulti-CaptionQS1", "Quota Source For Multiple Business Units"}, true)},
      {BUSchedQuotaProf, UnitQuotaProf()},
      {UsrSkill, WithCaptions(Skill(), {"frmShift-CaptionSkill", "Skills for Tech:"},
                              {"frmShiftMulti-CaptionSkill", "Skills for Multiple Techs"}, false)},
      {UsrPlant, WithCaptions(Plant(), {"frmShift-CaptionPlant1", "Plant For Tech:"},
                              {"frmShiftMulti-CaptionPlant1", "Plant For Multiple Techs"}, false)},
      {UsrMarket, WithCaptions(Market(), {"frmShift-CaptionMarket1", "Market For Tech:"},
                               {"frmShiftMulti-CaptionMarket1", "Market For Multiple Techs"}, false)},
      {BUSchedPlant, WithCaptions(Plant(), {"frmShift-CaptionPlant2", "Plant For Techs in BUID"},
                                  {"frmShiftMulti-CaptionPlant2", "Plant For Multiple Business Units"}, true)},
      {BUSchedMarket, WithCaptions(Market(), {"frmShift-CaptionMarket2", "Market For Techs in BUID"},
                                   {"frmShiftMulti-CaptionMarket2", "Market For Multiple Business Units"}, true)},
  }};
  return table;
}

}  // namespace

// Searches in table order, so the first entry wins if a mode value is listed twice. The reference
// stays valid after the call, for unknown values too.
const EditorMode& EditorModes::Of(int32_t Mode) {
  static const EditorMode kNothing{};
  for (const Entry& e : Table())
    if (e.Mode == Mode) return e.SetUp;
  // An unknown mode gets empty codes: MayOpen then answers true and MayChange false, because Holds
  // refuses an empty code.
  return kNothing;
}

}  // namespace qor::marrowby
