// FrmDefinitions: the window's shape for its mode: the tabs, the entry frames and their
// field rules, bringing a tab up, the code-bar viewport and clearing for a new definition.

#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PropertyBag.h"
#include "Platform/Forms/Screen.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/IDefinitionChanges.h"

namespace qor::marrowby {

namespace {

// From the lists' top at 300 this height reaches 5040, which leaves 60 twips above the button row
// at 5100.
constexpr int kListHeight = 4740;

// The width of a name box's text box, a design property: given as a stored design.
void DesignBoxWidth(kit::ConfigTextBox& Box, int16_t Width) {
  // The width goes in through Load, as if read from a saved design. The last argument is the
  // property's default; the widths passed in Layout, 2000 and 2200, both differ from it.
  forms::PropertyBag design;
  design.WriteProperty("BoxWidth", Variant(Width), Variant(int16_t(600)));
  Box.Load(design);
}

}  // namespace

// Gives the controls their places for all modes at once, so many overlap. Which of them are seen
// is settled later by DisplayForm and DisplayTab, which also move some frames again.
void FrmDefinitions::Layout() {
  Move(0, 0, 8200, 6900);
  TabSched.Move(60, 60, 7935, 6300);
  // The pages lie on top of one another in the same rectangle, and DisplayTab shows the one
  // selected. The buttons are 1000 wide and 1080 apart, so the last ends at 7600, inside the
  // page's 7935.
  for (int i = 1; i <= TabMembers<forms::Frame>::kCount; ++i) {
    fraTableData(i).Move(60, 420, 7935, 5900);
    lstTableData(i).Move(120, 300, 3100, kListHeight);
    lblReqField(i).Move(120, 5160, 2400, 240);
    cmdNew(i).Move(3360, 5100, 1000, 360);
    cmdApply(i).Move(4440, 5100, 1000, 360);
    cmdDelete(i).Move(5520, 5100, 1000, 360);
    cmdClose(i).Move(6600, 5100, 1000, 360);
  }
  // Takes the same place as the list box of a page; DisplayForm shows it for Routing and hides it
  // for Shifts, Plant and Market.
  lvTableData.Move(120, 300, 3100, kListHeight);
  // This is a common starting place and size. ShowOnly later changes just the position, so the
  // size of 4400 by 4300 set here remains.
  for (auto* frames : {&fraTabOne, &fraTabTwo, &fraTabThree, &fraTabFour, &fraTabFive})
    for (forms::Frame* f : frames->Elements()) f->Move(3360, 300, 4400, 4300);
  fraShiftPatterns.Move(3360, 300, 4400, 4300);
  fraShiftPatterns.SetCaption("");
  for (auto* frames : {&fraTabOne, &fraTabTwo, &fraTabThree, &fraTabFour, &fraTabFive})
    for (forms::Frame* f : frames->Elements()) f->SetCaption("");
  // A drop-down list takes no typed text, so the user can choose only entries that the Fill
  // methods have loaded.
  for (forms::ComboBox* c : {&lstBreakTypes, &lstShiftRole, &lstPlantPredecessor, &lstPlantType, &cmbRebalancing})
    c->SetStyle(forms::vbComboDropdownList);
  // A weekday of the shift and quota weeks is a combo box and holds one choice, unlike the list
  // boxes of the area families further down.
  for (auto* days : {&shiftWeek.cboDays, &quotaWeek.cboDays})
    for (forms::ComboBox* c : days->Elements()) c->SetStyle(forms::vbComboDropdownList);

  // Break types and breaks.
  txtBreaksType(1).Move(0, 240, 4000, 315);
  txtBreaksType(2).Move(0, 640, 4000, 315);
  chkPTOBreakType.Move(0, 1080, 2500, 300);
  txtBreaks(1).Move(0, 240, 4000, 315);
  txtBreaks(2).Move(0, 640, 4000, 315);
  txtBreaks(3).Move(0, 1040, 4000, 315);
  // The break boxes have no number 4 in use here; box 5 takes the fourth row, 400 below box 3.
  txtBreaks(5).Move(0, 1440, 4000, 315);
  FraBreakStart.Move(0, 1840, 4000, 315);
  lbl24HourBreak.SetIndex(2);
  lbl24HourBreak.Move(2000, 2200, 2000, 240);
  lblBreakType.Move(0, 2640, 1900, 240);
  lstBreakTypes.Move(2000, 2600, 2000, 315);
  // Shifts.
  txtShifts(1).Move(0, 240, 4000, 315);
  txtShifts(2).Move(0, 640, 4000, 315);
  FraShiftTime(1).Move(0, 1040, 4000, 315);
  // These labels count from 0 but the time fields from 1, so label 0 stands under field 1 and
  // label 1 under field 2.
  lbl24Hour(0).Move(2000, 1380, 2000, 240);
  FraShiftTime(2).Move(0, 1640, 4000, 315);
  lbl24Hour(1).Move(2000, 1980, 2000, 240);
  lstBreaks.Move(0, 2300, 2000, 240);
  lstShiftBreaks.Move(0, 2560, 2000, 1500);
  // A shift can have several breaks: FillShiftsData splits the stored text at the bars and selects
  // each part it finds in this list.
  lstShiftBreaks.SetMultiSelect(forms::vbMultiSelectSimple);
  lblRole.Move(2200, 2300, 1800, 240);
  lstShiftRole.Move(2200, 2560, 1800, 315);
  chkShiftPTO.Move(2200, 3000, 1800, 300);
  chkShiftNotAtWork.Move(2200, 3360, 1800, 300);
  // Routing areas and their models.
  for (int k = 1; k <= 3; ++k) txtRoutAreas(k).Move(0, 240 + (k - 1) * 400, 4000, 315);
  lblRoutArea(1).Move(0, 1500, 2000, 240);
  lblRoutArea(2).Move(0, 1900, 2000, 240);
  forms::Label* modelLabels[] = {&lblRACode, &lblRADesc, &lblRAZip};
  for (int k = 1; k <= 3; ++k) {
    modelLabels[k - 1]->Move(60, 240 + (k - 1) * 280, 1500, 240);
    // The third box is cut to 800 and ends at 2400, which makes room on its row for the two
    // shown-only boxes. They start at 2450 and 3150, and the second ends at 3800, level with the
    // wider boxes above.
    txtRoutAreaModels(k).Move(1600, 240 + (k - 1) * 280, k == 3 ? 800 : 2200, 270);
  }
  // Latitude and longitude beside the ZIP, shown only.
  for (int k = 1; k <= 2; ++k) {
    txtRoutAreaModelsDisabled(k).Move(2450 + (k - 1) * 700, 800, 650, 270);
    // Locked as well as disabled, so the user can neither change the text nor move the focus into
    // the box.
    txtRoutAreaModelsDisabled(k).SetLocked(true);
    txtRoutAreaModelsDisabled(k).SetEnabled(false);
  }
  // Quota models.
  lblQACode.Move(60, 240, 1500, 240);
  txtQAreas(1).Move(1600, 240, 2200, 270);
  lblQADesc.Move(60, 520, 1500, 240);
  txtQAreas(2).Move(1600, 520, 2200, 270);
  lstRedistribute.SetMultiSelect(forms::vbMultiSelectSimple);
  // A weekday of an area family's weekly model holds several models.
  for (WeeklyPage<forms::ListBox>* week : {&routWeek, &plantWeek, &marketWeek})
    for (forms::ListBox* day : week->cboDays.Elements()) day->SetMultiSelect(forms::vbMultiSelectSimple);
  // Redistribution and rebalancing take a row each, below them the code details (CodePanel).
  lblRedistribute.Move(60, 820, 2100, 240);
  lstRedistribute.Move(2200, 800, 1650, 270);
  lblRebalancing.Move(60, 1100, 2100, 240);
  cmbRebalancing.Move(2200, 1080, 1650, 270);
  // Plant types, plant areas, plant models.
  txtPlantAreaType(1).Move(0, 240, 4000, 315);
  txtPlantAreaType(2).Move(0, 640, 4000, 315);
  chkPlantAreaType.Move(0, 1080, 2500, 300);
  txtPlantArea(1).Move(0, 240, 4000, 315);
  txtPlantArea(2).Move(0, 640, 4000, 315);
  lblPlantPredecessor.Move(0, 1080, 1900, 240);
  lstPlantPredecessor.Move(2000, 1040, 2000, 315);
  lblPlantType.Move(0, 1480, 1900, 240);
  lstPlantType.Move(2000, 1440, 2000, 315);
  tv.Move(0, 1900, 4000, 2700);
  tv.SetHideSelection(false);
  lblPAMCode.Move(60, 240, 1500, 240);
  txtPlantAreaModels(1).Move(1600, 240, 2200, 270);
  lblPAMDesc.Move(60, 520, 1500, 240);
  txtPlantAreaModels(2).Move(1600, 520, 2200, 270);
  // Market areas and models.
  txtMarketArea(1).Move(0, 240, 4000, 315);
  txtMarketArea(2).Move(0, 640, 4000, 315);
  lblMACode.Move(60, 240, 1500, 240);
  txtMarketAreaModels(1).Move(1600, 240, 2200, 270);
  lblMADesc.Move(60, 520, 1500, 240);
  txtMarketAreaModels(2).Move(1600, 520, 2200, 270);
  // Codes and descriptions get wide boxes; the number boxes keep the narrow one.
  std::vector<TextBoxes*> named = EditedBoxes();
  // The weekly shift boxes are added to the groups from EditedBoxes so that they get their widths
  // in the same pass.
  named.push_back(&txtWeeklyShifts);
  for (TextBoxes* boxes : named) {
    for (kit::ConfigTextBox* box : boxes->Elements()) {
      // This pass must stay behind the Move calls, because it tells the two kinds of box apart by
      // their left edge. A box at 0 becomes 4300 wide with 2000 for the text, which leaves about
      // 2300 for its caption; a box at 1600 has a label of its own.
      if (box->Left() == 0) box->SetWidth(4300);  // a captioned box: the caption takes the rest
      // The boxes are compared by address. The three left out are the ones that the Arrange
      // methods later turn into number fields.
      if (box != &txtBreaks(3) && box != &txtBreaks(5) && box != &txtRoutAreas(3))
        DesignBoxWidth(*box, box->Left() == 0 ? 2000 : 2200);
    }
  }
}

// --- the tabs ------------------------------------------------------------------------------

int16_t FrmDefinitions::SelectedTab() const {
  const auto tab = TabSched.SelectedItem();
  // Tabs count from 1, so 0 can stand for no selection; callers must test for it before using the
  // result as a page number.
  return tab ? static_cast<int16_t>(tab->Index()) : 0;
}

// Builds the tab strip for the current group and arranges the entry frames and field limits. It
// loads no definitions; that is left to DisplayTab.
void FrmDefinitions::DisplayForm() {
  // The old tabs go from the last to the first, so the numbers of those still to be removed do not
  // change.
  for (int i = TabSched.Tabs().Count(); i >= 1; --i) TabSched.Tabs().Remove(i);
  const DefinitionGroup group = Group();
  const auto tabs = DefinitionTabs::TabsOf(group);
  // A group without tabs ends here with an empty strip, and the frames stay as they were.
  if (tabs.empty()) return;
  int number = 0;
  for (const DefinitionTab& t : tabs) {
    const std::string caption = Phrase(std::string(t.PhraseKey), std::string(t.Caption));
    const auto tab = TabSched.Tabs().Add(0, std::string(t.Key), caption);
    tab->SetToolTipText(caption);
    // The tag carries the tab's place in the group, counted from 1.
    tab->SetTag(Variant(++number));
  }
  // This frame is not part of the tab frame arrays, so ShowOnly cannot hide it and its visibility
  // has to be set here for every group that has tabs.
  fraShiftPatterns.SetVisible(group == DefinitionGroup::Shifts);
  switch (group) {
    case DefinitionGroup::Shifts:
      lvTableData.SetVisible(false);
      DisplayFrameOneTwoThreeFour();
      // The pattern page of Shifts uses fraShiftPatterns instead of a frame of fraTabFive, so the
      // limits are set here and ArrangeTabFive is not called.
      Lengths(txtShiftPatterns, 10, 30);
      break;
    case DefinitionGroup::Routing:
      lvTableData.SetVisible(true);
      DisplayFrameOneTwoThreeFour();
      ArrangeTabFive();
      break;
    case DefinitionGroup::Plant:
    case DefinitionGroup::Market:
      lvTableData.SetVisible(false);
      DisplayFrameOneTwoThreeFour();
      ArrangeTabFive();
      break;
    default: DisplayFrameOneTwoThreeFour(); break;
  }
}

// Each call prepares one page for the current group and may make it visible; DisplayTab afterwards
// hides the pages of the tabs that are not selected.
void FrmDefinitions::DisplayFrameOneTwoThreeFour() {
  ArrangeTabOne();
  ArrangeTabTwo();
  ArrangeTabThree();
  ArrangeTabFour();
}

// Frames are matched by their control index, not by their place in the array, and Shown must exist
// because it is moved without a test. Top comes before Left in the parameters, the reverse of
// Move.
void FrmDefinitions::ShowOnly(forms::ControlArray<forms::Frame>& Frames, int Shown, int Top, int Left) {
  for (forms::Frame* f : Frames.Elements()) f->SetVisible(f->Index() == Shown);
  Frames(Shown).Move(Left, Top);
}

// The array must have boxes 1 and 2, the code and the description. The limits are in characters.
void FrmDefinitions::Lengths(TextBoxes& Boxes, int Code, int Description) {
  Boxes(1).SetMaxLength(Code);
  Boxes(2).SetMaxLength(Description);
}

// The frame number stands for the group and is the same on tabs 1 to 4: 1 Shifts, 2 Routing, 3
// Quota, 4 Plant, 5 Market. A new group would need its own frame in each of these arrays.
void FrmDefinitions::ArrangeTabOne() {
  fraTableData(1).SetVisible(true);
  switch (Group()) {
    case DefinitionGroup::Shifts:
      lstTableData(1).SetHeight(kListHeight);
      ShowOnly(fraTabOne, 1, 600, 3360);
      Lengths(txtBreaksType, 10, 30);
      break;
    case DefinitionGroup::Routing:
      lstTableData(1).SetHeight(kListHeight);
      ShowOnly(fraTabOne, 2, 300, 3360);
      Lengths(txtRoutAreas, 10, 30);
      // The third routing box takes a number and falls back on 10, while the two before it are
      // plain text.
      txtRoutAreas(3).SetIsNumber(true);
      txtRoutAreas(3).SetDefaultValue("10");
      break;
    case DefinitionGroup::Plant:
      lstTableData(1).SetHeight(kListHeight);
      ShowOnly(fraTabOne, 4, 300, 3360);
      Lengths(txtPlantAreaType, 10, 30);
      break;
    case DefinitionGroup::Market:
      lstTableData(1).SetHeight(kListHeight);
      ShowOnly(fraTabOne, 5, 300, 3360);
      Lengths(txtMarketArea, 10, 30);
      break;
    case DefinitionGroup::QuotaArea:
    case DefinitionGroup::QuotaGroup:
    case DefinitionGroup::QuotaSource:
      ShowOnly(fraTabOne, 3, 300, 3360);
      lvTableData.SetVisible(false);
      // This test looks at the mode itself because all three quota groups share the case, and the
      // priority label is hidden for just two of them.
      if (Mode == BUSchedQuotaGroup || Mode == BUSchedQuotaSource) quotaCodes.lblPriority.SetVisible(false);
      break;
    case DefinitionGroup::None: break;
  }
}

void FrmDefinitions::ArrangeTabTwo() {
  switch (Group()) {
    case DefinitionGroup::Shifts:
      lstTableData(2).SetHeight(kListHeight);
      ShowOnly(fraTabTwo, 1, 340, 3360);
      // Shift definitions have no area codes, so the code frames of all four families are hidden.
      for (CodePanel* p : {&quotaCodes, &routCodes, &plantCodes, &marketCodes}) p->fraModel.SetVisible(false);
      fraTableData(2).SetVisible(true);
      Lengths(txtBreaks, 10, 30);
      // FillBreaksData puts the duration into box 3 and the variance into box 5. Both are numbers,
      // and only the variance gets a default, 15.
      txtBreaks(3).SetIsNumber(true);
      txtBreaks(5).SetIsNumber(true);
      txtBreaks(5).SetDefaultValue("15");
      break;
    case DefinitionGroup::Routing:
      ShowOnly(fraTabTwo, 2, 350, 3360);
      fraTableData(2).SetVisible(true);
      quotaCodes.fraModel.SetVisible(false);
      break;
    case DefinitionGroup::Plant:
      lstTableData(2).SetHeight(kListHeight);
      ShowOnly(fraTabTwo, 4, 340, 3360);
      for (CodePanel* p : {&quotaCodes, &routCodes, &marketCodes}) p->fraModel.SetVisible(false);
      fraTableData(2).SetVisible(true);
      // Plant area codes may have 20 characters, twice the 10 allowed for the other codes limited
      // in these methods.
      Lengths(txtPlantArea, 20, 30);
      break;
    case DefinitionGroup::Market:
      lstTableData(2).SetHeight(3180);
      ShowOnly(fraTabTwo, 5, 350, 3360);
      for (CodePanel* p : {&routCodes, &plantCodes, &quotaCodes}) p->fraModel.SetVisible(false);
      fraTableData(2).SetVisible(true);
      break;
    case DefinitionGroup::QuotaArea:
    case DefinitionGroup::QuotaGroup:
    case DefinitionGroup::QuotaSource:
      lstTableData(2).SetHeight(kListHeight);
      ShowOnly(fraTabTwo, 3, 350, 3390);
      // The quota panel is left out of this loop because its codes belong to this group; the other
      // three families are hidden.
      for (CodePanel* p : {&routCodes, &marketCodes, &plantCodes}) p->fraModel.SetVisible(false);
      Lengths(quotaWeek.txtBoxes, 10, 30);
      break;
    case DefinitionGroup::None: break;
  }
}

void FrmDefinitions::ArrangeTabThree() {
  switch (Group()) {
    case DefinitionGroup::Shifts:
      lstTableData(3).SetHeight(kListHeight);
      ShowOnly(fraTabThree, 1, 350, 3360);
      plantCodes.fraModel.SetVisible(false);
      marketCodes.fraModel.SetVisible(false);
      fraTableData(3).SetVisible(true);
      Lengths(txtShifts, 10, 30);
      break;
    case DefinitionGroup::Routing:
      lstTableData(3).SetHeight(kListHeight);
      lstTableData(1).SetHeight(kListHeight);
      ShowOnly(fraTabThree, 2, 720, 3280);
      plantCodes.fraModel.SetVisible(false);
      marketCodes.fraModel.SetVisible(false);
      fraTableData(3).SetVisible(true);
      Lengths(routWeek.txtBoxes, 10, 30);
      break;
    case DefinitionGroup::Plant:
      ShowOnly(fraTabThree, 4, 350, 3280);
      fraTableData(3).SetVisible(true);
      // Plant keeps its codes on tab 3, the tab for which CleanList clears the plant code lists,
      // so its code frame is switched on here while those of Routing and Market go off.
      plantCodes.fraModel.SetVisible(true);
      routCodes.fraModel.SetVisible(false);
      marketCodes.fraModel.SetVisible(false);
      break;
    case DefinitionGroup::Market:
      lstTableData(1).SetHeight(kListHeight);
      lstTableData(3).SetHeight(kListHeight);
      ShowOnly(fraTabThree, 5, 720, 3280);
      for (CodePanel* p : {&quotaCodes, &routCodes, &plantCodes}) p->fraModel.SetVisible(false);
      fraTableData(5).SetVisible(true);
      Lengths(marketWeek.txtBoxes, 10, 30);
      break;
    case DefinitionGroup::QuotaArea:
    case DefinitionGroup::QuotaGroup:
    case DefinitionGroup::QuotaSource:
      lstTableData(3).SetHeight(kListHeight);
      ShowOnly(fraTabThree, 3, 600, 3360);
      plantCodes.fraModel.SetVisible(false);
      marketCodes.fraModel.SetVisible(false);
      // Quota has its patterns on tab 3, one tab earlier than Routing and Market.
      Lengths(quotaPatterns.txtBoxes, 10, 30);
      break;
    case DefinitionGroup::None: break;
  }
}

void FrmDefinitions::ArrangeTabFour() {
  fraTableData(4).SetVisible(true);
  switch (Group()) {
    case DefinitionGroup::Shifts:
      ShowOnly(fraTabFour, 1, 500, 3300);
      Lengths(txtWeeklyShifts, 10, 30);
      break;
    case DefinitionGroup::Routing:
      lstTableData(1).SetHeight(kListHeight);
      ShowOnly(fraTabFour, 2, 420, 3500);
      Lengths(routPatterns.txtBoxes, 10, 30);
      break;
    case DefinitionGroup::Plant:
      lstTableData(1).SetHeight(kListHeight);
      ShowOnly(fraTabFour, 4, 720, 3280);
      Lengths(plantWeek.txtBoxes, 10, 30);
      break;
    case DefinitionGroup::Market:
      lstTableData(1).SetHeight(kListHeight);
      ShowOnly(fraTabFour, 5, 420, 3500);
      Lengths(marketPatterns.txtBoxes, 10, 30);
      break;
    // The quota groups end here, since their weeks and patterns are already set up on tabs 2 and
    // 3.
    default: break;
  }
}

// DisplayForm calls this for Routing, Plant and Market. The frame numbers do not follow the group
// here as they do on the other tabs: Plant uses frame 4, the others share frame 1.
void FrmDefinitions::ArrangeTabFive() {
  fraTableData(5).SetVisible(true);
  if (Group() == DefinitionGroup::Plant) {
    fraTabFive(3).SetVisible(false);
    fraTabFive(1).SetVisible(false);
    fraTabFive(4).SetVisible(true);
    fraTabFive(4).Move(3300, 500);
    Lengths(plantPatterns.txtBoxes, 10, 30);
    return;
  }
  fraTabFive(4).SetVisible(false);
  fraTabFive(3).SetVisible(false);
  fraTabFive(1).SetVisible(true);
  // Both pattern pages get their limits whichever of the two groups is active; the values are
  // those ArrangeTabFour sets as well.
  Lengths(routPatterns.txtBoxes, 10, 30);
  Lengths(marketPatterns.txtBoxes, 10, 30);
}

// Shows the page of the selected tab, loads its data and chooses the first entry. The tabs must
// already have been built by DisplayForm, as the loop runs over them.
void FrmDefinitions::DisplayTab() {
  // The pointer is put back on the last line, so a return added in between would leave the
  // hourglass showing.
  forms::Screen::SetMousePointer(forms::vbHourglass);
  TabSched.SetWidth(7935);
  const int16_t selected = SelectedTab();
  for (int i = 1; i <= TabSched.Tabs().Count(); ++i) {
    if (i != selected) {
      fraTableData(i).SetVisible(false);
      continue;
    }
    fraTableData(i).SetVisible(true);
    // The page is fitted to the room inside the tab control, which replaces the rectangle from
    // Layout. The tab width is set before the loop because this area depends on it.
    fraTableData(i).Move(TabSched.ClientLeft(), TabSched.ClientTop(), TabSched.ClientWidth(), TabSched.ClientHeight());
    // SelectedItem can be used without a test, since this line is reached only when i equals the
    // selected tab's number.
    fraTableData(i).SetCaption(Phrase("ListOf", "List Of") + " " + TabSched.SelectedItem()->Caption());
  }
  m_Edited = false;
  // Without a selected tab there is no page to load, and 0 would be no valid index for
  // lstTableData.
  if (selected >= 1) {
    RefreshTabData(selected);
    // The first entry is chosen after the refresh has filled the list; an empty list has no entry
    // 0 to choose.
    if (lstTableData(selected).ListCount() > 0) lstTableData(selected).SetListIndex(0);
  }
  forms::Screen::SetMousePointer(forms::vbDefault);
}

// --- the code bars and the clearing ------------------------------------------------------

CodePanel* FrmDefinitions::CodesOf(CodeFamily Family) {
  switch (Family) {
    case CodeFamily::Routing: return &routCodes;
    case CodeFamily::Plant: return &plantCodes;
    case CodeFamily::Market: return &marketCodes;
    case CodeFamily::Quota: break;
  }
  // Quota and any value outside the cases end here, so the result is never null and callers use it
  // without a test.
  return &quotaCodes;
}

PatternPage* FrmDefinitions::PatternsOfMode() {
  switch (Group()) {
    case DefinitionGroup::Shifts: return &shiftPatterns;
    case DefinitionGroup::Routing: return &routPatterns;
    case DefinitionGroup::QuotaArea:
    case DefinitionGroup::QuotaGroup:
    case DefinitionGroup::QuotaSource: return &quotaPatterns;
    case DefinitionGroup::Plant: return &plantPatterns;
    case DefinitionGroup::Market: return &marketPatterns;
    case DefinitionGroup::None: break;
  }
  // With no group there is no pattern page, so callers must be ready for null.
  return nullptr;
}

// Attaches the window's scroll bars to the code viewport of the current group, which picRpt_Resize
// then compares with the viewport it is asked to arrange.
void FrmDefinitions::PrepareModelLists() {
  CodePanel* panel = nullptr;
  switch (Group()) {
    case DefinitionGroup::Routing: panel = &routCodes; break;
    case DefinitionGroup::Plant: panel = &plantCodes; break;
    case DefinitionGroup::Market: panel = &marketCodes; break;
    case DefinitionGroup::QuotaArea:
    case DefinitionGroup::QuotaGroup:
    case DefinitionGroup::QuotaSource:
      // Quota attaches only while no viewport has been recorded yet; the other three families
      // attach again on each call.
      if (!m_ScrollViewport) panel = &quotaCodes;
      break;
    default: break;
  }
  // Shifts, no group, and Quota with a viewport already recorded leave the present scroll bars
  // alone.
  if (!panel) return;
  m_ScrollViewport = &panel->picRpt;
  ++m_ScrollAttachments;
  AttachScrollBars(panel->picRpt);
  // The frame goes back to the unscrolled position. m_cScroll_Scroll places it at minus the bar's
  // value in twips, so at 15 twips per pixel a value of 30 would put it at -450.
  panel->fraCodes.Move(0, 0);
}

// Sets no date itself: it passes the window to the clearing routine of the current group, and does
// nothing when there is no group.
void FrmDefinitions::SetCurrentDate() {
  switch (Group()) {
    case DefinitionGroup::Shifts: Changes().ClearFieldSched(*this); break;
    case DefinitionGroup::Routing: Changes().ClearFieldRout(*this); break;
    case DefinitionGroup::QuotaArea:
    case DefinitionGroup::QuotaGroup:
    case DefinitionGroup::QuotaSource: Changes().ClearFieldQuota(*this); break;
    case DefinitionGroup::Plant: Changes().ClearFieldPlant(*this); break;
    case DefinitionGroup::Market: Changes().ClearFieldMarket(*this); break;
    case DefinitionGroup::None: break;
  }
}

}  // namespace qor::marrowby
