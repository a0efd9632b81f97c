// FrmDefinitions: the window's texts, set once while it loads from the user's phrase table
// (each text a phrase key with its default), and the check of a code's characters.

#include <string>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"

namespace qor::marrowby {

namespace {

// One row of the caption table: the group whose window caption it gives, the phrase key to look up
// and the default text handed over with that key.
struct Title {
  DefinitionGroup Group;
  const char* Key;
  const char* Text;
};

// TranslateCaptions scans these rows for the editor's own group, so a group without a row keeps
// the window caption it had and gets no model captions either. The group order has no effect.
constexpr Title kTitles[] = {
    {DefinitionGroup::Shifts, "frmDetails-Captions", "Shift Definitions"},
    {DefinitionGroup::Routing, "frmDetails-Captionr", "Route Definitions"},
    {DefinitionGroup::QuotaArea, "frmDetails-Captionqa", "Quota Area Definitions"},
    {DefinitionGroup::QuotaGroup, "frmDetails-Captionqg", "Quota Group Definitions"},
    {DefinitionGroup::QuotaSource, "frmDetails-Captionqs", "Quota Source Definitions"},
    {DefinitionGroup::Plant, "frmDetails-Captionp", "Plant Definitions"},
    {DefinitionGroup::Market, "frmDetails-Captionm", "Market Definitions"},
};

// The three quota groups share one family and reach it through the default branch. Shifts would
// come out as Quota too, so a caller has to rule that group out first, as TranslateCaptions does.
CodeFamily FamilyOf(DefinitionGroup Group) {
  switch (Group) {
    case DefinitionGroup::Routing: return CodeFamily::Routing;
    case DefinitionGroup::Plant: return CodeFamily::Plant;
    case DefinitionGroup::Market: return CodeFamily::Market;
    default: return CodeFamily::Quota;
  }
}

}  // namespace

// With m_Translate null the lookup goes to a default-constructed translator kept for the whole
// run, so callers need no null check of their own.
std::string FrmDefinitions::Phrase(const std::string& Key, const std::string& Default) const {
  static const kit::Translate kNone;
  return (m_Translate ? *m_Translate : kNone).Phrase(Key, Default);
}

// Sets the group's window caption first, then the texts of all tab pages whatever the group is.
// The order matters towards the end, where captions and tool tips are read back from controls set
// earlier in this method.
void FrmDefinitions::TranslateCaptions() {
  const DefinitionGroup group = Group();
  for (const Title& t : kTitles) {
    if (t.Group != group) continue;
    SetCaption(Phrase(t.Key, t.Text));
    // Shifts have no code panel of their own, and FamilyOf would answer Quota for them, so they
    // stop at the window caption.
    if (group != DefinitionGroup::Shifts) {
      TranslateModelCaptions(FamilyOf(group));
      // Read back from the panel, so it has to follow TranslateModelCaptions; taken earlier, it
      // would hold the caption from before the translation.
      m_DetailsCaption = CodesOf(FamilyOf(group))->fraDetails.Caption();
    }
  }

  // Once on every tab page.
  const std::string required = Phrase("RequiredField", "Required Field");
  const std::string newText = Phrase("New", "New"), close = Phrase("Close", "Close"), remove = Phrase("Delete", "Delete");
  // Both captions are kept in members; the loop below starts every Apply button with the Add text.
  m_AddCaption = Phrase("Add", "Add");
  m_UpdateCaption = Phrase("Update", "Update");
  // Members count from 1, and kCount is the template's default of 5. TabMembers raises an error
  // for an index outside 1 to kCount.
  for (int i = 1; i <= TabMembers<forms::Frame>::kCount; ++i) {
    lblReqField(i).SetCaption(required);
    cmdNew(i).SetCaption(newText);
    cmdClose(i).SetCaption(close);
    cmdDelete(i).SetCaption(remove);
    cmdApply(i).SetCaption(m_AddCaption);
  }
  // Looked up once and shared by three labels; lbl24Hour, unlike the arrays above, counts from 0.
  const std::string hour = Phrase("24Hour", "24Hour Format");
  lbl24Hour(0).SetCaption(hour);
  lbl24Hour(1).SetCaption(hour);
  lbl24HourBreak.SetCaption(hour);
  m_MsgSaveChanges = Phrase("msg-SaveChanges", "Would you like to save recent changes?");
  m_MsgRecordSaved = Phrase("msg-RecordSaved", "Record has been saved");
  m_MsgRecordDeleted = Phrase("msg-RecordDeleted", "Record has been deleted");
  // This default and the overwrite one begin with a space because they continue a sentence whose
  // subject is put in front. A translated phrase needs its own leading space.
  m_MsgCreateRecord = Phrase("msg-CreateRecord", " does not exist. Would you like to create it?");
  m_MsgOverwriteRecord = Phrase("msg-OverwriteRecord", " record exists. Would you like to update it?");

  // The four helpers differ only in the control type they take; each looks up the key with its
  // default and sets the result as caption.
  auto box = [this](kit::ConfigTextBox& b, const char* key, const char* text) { b.SetCaption(Phrase(key, text)); };
  auto clock = [this](ConfigClock& c, const char* key, const char* text) { c.SetCaption(Phrase(key, text)); };
  auto label = [this](forms::Label& l, const char* key, const char* text) { l.SetCaption(Phrase(key, text)); };
  auto check = [this](forms::CheckBox& c, const char* key, const char* text) { c.SetCaption(Phrase(key, text)); };

  // Breaks and break types.
  label(lblBreakType, "frmDetails-BreakType", "Break Type");
  box(txtBreaksType(1), "frmDetails-BreakTypeCode", "Break Type Code");
  box(txtBreaksType(2), "frmDetails-BreakTypeDesc", "Break Type Description");
  check(chkPTOBreakType, "frmDetails-PTORelated", "PTO Related");
  box(txtBreaks(1), "frmDetails-BreakCode", "Break Code");
  box(txtBreaks(2), "frmDetails-BreakDesc", "Break Description");
  box(txtBreaks(3), "frmDetails-BreakDuration", "Break Duration");
  clock(FraBreakStart, "frmDetails-BreakStart", "Break Start");
  box(txtBreaks(5), "frmDetails-BreakVariance", "Break Variance");
  // Shifts, weekly shifts and shift patterns.
  box(txtShifts(1), "frmDetails-ShiftCode", "Shift Code");
  box(txtShifts(2), "frmDetails-ShiftDesc", "Shift Description");
  check(chkShiftNotAtWork, "frmDetails-NotAtWork", "Not Routable");
  // Same key as chkPTOBreakType, so one entry in the phrase table changes both boxes.
  check(chkShiftPTO, "frmDetails-PTORelated", "PTO Related");
  clock(FraShiftTime(1), "frmDetails-ShiftStart", "Shift Start Time");
  clock(FraShiftTime(2), "frmDetails-ShiftEnd", "Shift Stop Time");
  // Passed to the label helper, so lstBreaks is a label here in spite of its prefix.
  label(lstBreaks, "frmDetails-lstBreaks", "List of Breaks");
  label(lblRole, "frmDetails-lstRole", "Role");
  box(txtWeeklyShifts(1), "frmDetails-WeekCode", "Weekly Shift Code");
  box(txtWeeklyShifts(2), "frmDetails-WeekDesc", "Shift Description");
  // The rows run Sunday to Saturday, the order of lblDays, because the loop below pairs the two by
  // index: d = 1 puts "Monday Shift" on the second day label.
  static const char* const kShiftDays[][2] = {
      {"frmDetails-ShiftSun", "Sunday Shift"},   {"frmDetails-ShiftMon", "Monday Shift"},
      {"frmDetails-ShiftTue", "Tuesday Shift"},  {"frmDetails-ShiftWed", "Wednesday Shift"},
      {"frmDetails-ShiftThu", "Thursday Shift"}, {"frmDetails-ShiftFri", "Friday Shift"},
      {"frmDetails-ShiftSat", "Saturday Shift"}};
  for (int d = 0; d < 7; ++d) label(*shiftWeek.lblDays[d], kShiftDays[d][0], kShiftDays[d][1]);
  box(txtShiftPatterns(1), "frmDetails-PatternCode", "Pattern Code");
  box(txtShiftPatterns(2), "frmDetails-PatternDesc", "Pattern Description");
  // Member 1 stands above the available list and member 2 above the applied one, as PatternPage
  // places them.
  label(shiftPatterns.lblLists(1), "frmDetails-WeeklyShifts", "Weekly Shifts");
  label(shiftPatterns.lblLists(2), "frmDetails-WeeklyShiftsApplied", "Weekly Shifts Applied");
  // Routing areas and models.
  box(txtRoutAreas(1), "frmDetails-RACode", "Routing Area Code");
  box(txtRoutAreas(2), "frmDetails-RADesc", "Routing Area Description");
  box(txtRoutAreas(3), "frmDetails-TravelTime", "Travel Time");
  label(lblRACode, "frmDetails-RAMCode", "Model Code");
  label(lblRADesc, "frmDetails-RAMesc", "Model Description");
  label(lblRAZip, "frmDetails-RAMPostalCode", "Zip");
  label(lblRoutArea(1), "frmDetails-DepotLat", "Depot Latitude");
  label(lblRoutArea(2), "frmDetails-DepotLong", "Depot Longitude");
  // Plant types, areas and models.
  box(txtPlantAreaType(1), "frmDetails-PlantTypeCode", "Plant Type Code");
  box(txtPlantAreaType(2), "frmDetails-PlantTypeDesc", "Plant Type Description");
  check(chkPlantAreaType, "frmDetails-PlantTypeAllowChildren", "Allow Children");
  box(txtPlantArea(1), "frmDetails-PlantAreaCode", "Plant Code");
  box(txtPlantArea(2), "frmDetails-PlantAreaDesc", "Plant Description");
  label(lblPlantPredecessor, "frmDetails-PlantPredecessor", "Predecessor");
  label(lblPlantType, "frmDetails-PlantType", "Plant Type");
  label(lblPAMCode, "frmDetails-PAMCode", "Model Code");
  label(lblPAMDesc, "frmDetails-PAMDesc", "Model Description");
  // Market areas and models.
  box(txtMarketArea(1), "frmDetails-MarketAreaCode", "Market Code");
  box(txtMarketArea(2), "frmDetails-MarketAreaDesc", "Market Description");
  label(lblMACode, "frmDetails-MAMCode", "Model Code");
  label(lblMADesc, "frmDetails-MAMDesc", "Model Description");
  // Quota areas, groups and sources.
  label(lblQACode, "frmDetails-QCode", "Code");
  label(lblQADesc, "frmDetails-QDesc", "Description");
  label(lblRedistribute, "frmDetails-QuotaRedistribute", "Redistribution Frequencies");
  label(lblRebalancing, "frmDetails-QuotaRebalancing", "Same Day Rebalancing");
  // Set before the other code panels copy their priority caption from it further down.
  label(quotaCodes.lblPriority, "frmDetails-QAbyModelPriority", "Priority");
  // Weekly models and patterns of the three area kinds: one default, a key per kind.
  struct KindTexts {
    // Typed for pages with list boxes as day choices, so a weekly page with another choice control
    // can't be a row of this table.
    WeeklyPage<forms::ListBox>* Week;
    PatternPage* Patterns;
    const char* Suffix;      // of the weekly keys
    const char* Day;         // "frmDetails-" + Day + "Sun"
    const char* Pattern;     // "frmDetails-" + Pattern + "PatternName"
    const char* ListSuffix;  // "frmDetails-WeeklyModels" + ListSuffix
  };
  // The plant row, for example, yields the keys "frmDetails-WeekModelCodeP", "frmDetails-PlantSun"
  // and "frmDetails-PAPatternName". Quota has no row, since its pages copy the routing captions
  // afterwards.
  const KindTexts kinds[] = {{&routWeek, &routPatterns, "", "Rout", "RA", ""},
                             {&plantWeek, &plantPatterns, "P", "Plant", "PA", "P"},
                             {&marketWeek, &marketPatterns, "M", "Market", "MA", "M"}};
  // The first column ends the key, the second ends the default: "Sun" gives "frmDetails-PlantSun"
  // with "Model for Sunday".
  static const char* const kDays[][2] = {{"Sun", "Sunday"},     {"Mon", "Monday"}, {"Tue", "Tuesday"},
                                         {"Wed", "Wednesday"}, {"Thu", "Thursday"}, {"Fri", "Friday"},
                                         {"Sat", "Saturday"}};
  // A std::string, because the key parts are plain character pointers and two of those can't be
  // joined with +.
  const std::string prefix = "frmDetails-";
  for (const KindTexts& k : kinds) {
    k.Week->txtBoxes(1).SetCaption(Phrase(prefix + "WeekModelCode" + k.Suffix, "Weekly Model Code"));
    k.Week->txtBoxes(2).SetCaption(Phrase(prefix + "WeekModelDesc" + k.Suffix, "Weekly Model Description"));
    for (int d = 0; d < 7; ++d)
      k.Week->lblDays[d]->SetCaption(Phrase(prefix + k.Day + kDays[d][0], std::string("Model for ") + kDays[d][1]));
    k.Patterns->txtBoxes(1).SetCaption(Phrase(prefix + k.Pattern + "PatternName", "Pattern Name"));
    k.Patterns->txtBoxes(2).SetCaption(Phrase(prefix + k.Pattern + "PatternDesc", "Pattern Description"));
    k.Patterns->lblLists(1).SetCaption(Phrase(prefix + "WeeklyModels" + k.ListSuffix, "Weekly Models"));
    // The suffix goes before "Applied", so market asks for "frmDetails-WeeklyModelsMApplied".
    k.Patterns->lblLists(2).SetCaption(Phrase(prefix + "WeeklyModels" + k.ListSuffix + "Applied", "Weekly Models Applied"));
  }

  // Texts taken from other controls.
  for (CodePanel* p : {&routCodes, &plantCodes, &marketCodes}) p->lblPriority.SetCaption(quotaCodes.lblPriority.Caption());
  // The quota pages repeat the routing wording. This has to run after the loop over the kinds, or
  // the captions copied would be those from before the translation.
  for (int k = 1; k <= 2; ++k) {
    quotaWeek.txtBoxes(k).SetCaption(routWeek.txtBoxes(k).Caption());
    quotaPatterns.txtBoxes(k).SetCaption(routPatterns.txtBoxes(k).Caption());
    quotaPatterns.lblLists(k).SetCaption(routPatterns.lblLists(k).Caption());
  }
  for (int d = 0; d < 7; ++d) quotaWeek.lblDays[d]->SetCaption(routWeek.lblDays[d]->Caption());

  // Tool tips of the list-move and order buttons: the first group's, then copies.
  PatternPage* pages[] = {&shiftPatterns, &routPatterns, &quotaPatterns, &marketPatterns, &plantPatterns};
  // In the order of the page's buttons ">", "<", ">>" and "<<", so button k takes row k - 1.
  static const char* const kPatternTips[][2] = {{"frmDetails-TTip-Add", "Add"},
                                                {"frmDetails-TTip-Remove", "Remove"},
                                                {"frmDetails-TTip-AddAll", "Add All"},
                                                {"frmDetails-TTip-RemoveAll", "Remove All"}};
  for (int k = 1; k <= 4; ++k) shiftPatterns.cmdPattern(k).SetToolTipText(Phrase(kPatternTips[k - 1][0], kPatternTips[k - 1][1]));
  shiftPatterns.cmdMove(1).SetToolTipText(Phrase("frmDetails-TTip-MoveUp", "Move Up"));
  shiftPatterns.cmdMove(2).SetToolTipText(Phrase("frmDetails-TTip-MoveDown", "Move Down"));
  // Each page owns four consecutive indexes, so pages must be listed in the order of their first
  // index. n = 5 gives pages[1], routing, and copies button 1, "Add"; n = 20 gives pages[4],
  // plant, and copies button 4, "Remove All".
  for (int n = 5; n <= 20; ++n)
    pages[(n - 1) / 4]->cmdPattern(n).SetToolTipText(shiftPatterns.cmdPattern((n - 1) % 4 + 1).ToolTipText());
  // Two buttons a page, the odd index moving up and the even one down: n = 3 is routing's up
  // button, n = 10 plant's down button.
  for (int n = 3; n <= 10; ++n)
    pages[(n - 1) / 2]->cmdMove(n).SetToolTipText(shiftPatterns.cmdMove(n % 2 == 1 ? 1 : 2).ToolTipText());
}

// Captions the panel of the given family and leaves the other panels as they are. CodesOf has to
// return a panel for the family, since its result is dereferenced at once.
void FrmDefinitions::TranslateModelCaptions(CodeFamily Family) {
  CodePanel& panel = *CodesOf(Family);
  panel.fraModel.SetCaption(Phrase("frmDetails-CaptionfraModelDetails", "Model Details"));
  panel.fraDetails.SetCaption(Phrase("frmDetails-CaptionfraDetails", "Code Details for Model"));
  // The 40 is wording only; no limit is applied here.
  panel.lblMaxCodes.SetCaption(Phrase("frmDetails-MaxCodes", "Max 40 Codes are allowed"));
  // The proportion label gets its caption in the quota family alone.
  if (Family == CodeFamily::Quota) panel.lblProportion.SetCaption(Phrase("frmDetails-Proportion", "Proportion"));
  panel.chkCodes.SetCaption(Phrase("frmDetails-SelectedCodes", "Selected Items Only"));
  panel.cmdCodesUncheck.SetCaption(Phrase("frmDetails-cmdUncheckAll", "Uncheck All"));
}

// True when Text holds neither "|" nor "~", which includes an empty text. Otherwise the user is
// told here, so a caller only has to stop on false.
bool FrmDefinitions::CheckSpecialChars(const std::string& Caption, const std::string& Text) {
  if (Text.find_first_of("|~") == std::string::npos) return true;
  // For the caption "Shift Code" and the text "A|1" the default message reads "Shift Code can not
  // have |,~". The comma separates the two characters and is itself allowed.
  forms::MsgBox(Caption + " " + Phrase("msg-CantHave", "can not have") + " |,~", forms::vbOKOnly);
  return false;
}

}  // namespace qor::marrowby
