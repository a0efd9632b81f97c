#pragma once
// FrmDefinitions: the calendar's definitions editor, one modal window in which a planner
// browses and maintains the definitions schedules are built from. Its Mode (a DisplayMode
// the calendar sets before showing it) fixes for the window's life which group it serves:
// shifts (break types, breaks, shifts, weekly shifts, shift patterns), routing areas, quota
// areas, groups or sources, plant areas or market areas, with their models, weekly models
// and patterns. The tab strip gets the group's tabs; every tab has its own definition list,
// entry frame and buttons (members of per-tab arrays, Index = tab number 1 to 5).
//
// Changes are allowed only with the privilege "SC"; opening needs "SC" or "SCV" (the
// calendar checks that). A refused Apply, New or Delete shows the view-only message and
// changes nothing. Apply and Delete first ask the owner through TimeOut whether the
// session has ended (the window then unloads at once); New asks the same; Close unloads
// whatever the answer. A tab switch and Close drop unsaved edits without a question; New
// and a choice in a definition list first ask whether to save them (SaveChanges).
//
// The per-kind add, update, delete and clearing procedures are reached through
// IDefinitionChanges, the area displays through IAreaDefinitions (without one the area
// tabs list nothing). A failure reaching a button or list handler is shown in the
// calendar's error dialog with its location, and the window stays open.
//
// Sources: the shell and the lists (FrmDefinitions.cpp), modes and tabs
// (FrmDefinitionsTabs.cpp), clearing and list helpers (FrmDefinitionsLists.cpp), the shift
// displays (FrmDefinitionsShifts.cpp), texts (FrmDefinitionsTexts.cpp) and entry rules
// (FrmDefinitionsRules.cpp), the code panels' scrolling (FrmDefinitionsScroll.cpp).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/TreeView.h"
#include "Platform/Forms/ViewportScrollBars.h"
#include "Platform/Runtime/Event.h"
#include "Web/ControlKit/ConfigTextBox.h"
#include "Web/Marrowby/CalendarWidgets/ConfigClock.h"
#include "Web/Marrowby/CalendarWidgets/ListColl.h"
#include "Web/Marrowby/DefinitionsViews/CodePanel.h"
#include "Web/Marrowby/DefinitionsViews/DefinitionTabs.h"
#include "Web/Marrowby/DefinitionsViews/PatternPage.h"
#include "Web/Marrowby/DefinitionsViews/TabMembers.h"
#include "Web/Marrowby/DefinitionsViews/WeeklyPage.h"
#include "Web/Marrowby/DefinitionsViews/cPlantAreaTree.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"

namespace qor {
class Error;
}  // namespace qor

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class IAreaDefinitions;
class IDefinitionChanges;
class MasterDataController;
class MemberSet;
class QIMController;

class FrmDefinitions : public forms::Form {
 public:
  using TextBoxes = forms::ControlArray<kit::ConfigTextBox>;

  FrmDefinitions();
  ~FrmDefinitions() override;

  // --- what the calendar sets and reads -----------------------------------------------
  // True once Apply or Delete passed the privilege rule; the calendar resets it.
  bool Changed = false;
  // Set before the window is shown; never changed by the window.
  DisplayMode Mode = UsrSched;

  void SetTranslate(std::shared_ptr<const kit::Translate> Translator) { m_Translate = std::move(Translator); }
  // Keeps the controller and its master-data store.
  void SetController(std::shared_ptr<QIMController> Controller);
  void SetUsers(std::shared_ptr<MemberSet> Users) { m_Users = std::move(Users); }
  // The per-kind procedures and the area displays (observers; nullptr for none).
  void SetChanges(IDefinitionChanges* Changes) { changes_ = Changes; }
  void SetAreaDefinitions(IAreaDefinitions* Areas) { areas_ = Areas; }
  // Shows the window modally over Owner's form; returns once it has been unloaded.
  void ShowModal(forms::Control* Owner);

  // Asks the owner whether the session has timed out: the handler sets the answer.
  Event<bool&> TimeOut;

  // --- the shell -----------------------------------------------------------------------
  // Asks whether to save the shown definition's edits: Yes applies them, No shows the
  // stored definition again (or clears the fields when the tab's list is empty).
  void SaveChanges();
  // Deselects every entry of the list.
  void UnselectListBreaks(forms::ListBox& List);
  // True when the user may only view: "SC" missing (no privileges at all included).
  bool ViewOnly() const;

  void Form_Load();
  void Form_Unload();
  void cmdApply_Click(int16_t Index);
  void cmdNew_Click(int16_t Index);
  void cmdDelete_Click(int16_t Index);
  void cmdClose_Click(int16_t Index);
  void cmdMove_Click(int16_t Index);
  void cmdPattern_Click(int16_t Index);
  void cmdCodesUncheck_Click(CodeFamily Family);
  void chkCodes_Click(CodeFamily Family);
  // A code row's check box of list Index was pressed: past 40 checked rows the press is
  // undone with the family's limit message, else the code joins or leaves the shown model.
  void lvCodes_ItemCheck(CodeFamily Family, int16_t Index, forms::ListItem& Item);
  // The family's codes leave the shown model (the tab's list empty: the details hide).
  void UncheckCodes(CodeFamily Family, int16_t Index);
  void TabSched_Click();
  void lstTableData_Click(int16_t Index);
  // The plant area of the tree's selected node becomes the list's current entry.
  void tv_Click();
  void tv_MouseMove(int16_t Button, int16_t Shift, float X, float Y);

  // --- modes and tabs --------------------------------------------------------------------
  DefinitionGroup Group() const { return DefinitionTabs::GroupOf(Mode); }
  void DisplayForm();
  void DisplayFrameOneTwoThreeFour();
  void DisplayTab();
  void PrepareModelLists();
  // Sets the scroll range of the family's code rows from its frame and viewport (the
  // bars of the viewport the window's scroll bars are attached to).
  void picRpt_Resize(CodeFamily Family);
  // A bar of the attached scroll bars moved: the shown panel's frame follows it.
  void m_cScroll_Scroll(int Bar);
  void SetCurrentDate();
  // The number of the selected tab (0 when there is none).
  int16_t SelectedTab() const;
  // The tab's applied pattern list and its list to choose from, by the mode's group.
  PatternPage* PatternsOfMode();
  CodePanel* CodesOf(CodeFamily Family);

  // --- lists and clearing ------------------------------------------------------------------
  void RefreshTabData(int16_t Index);
  void CleanList(int16_t Index);
  void CleanTableBreaks();
  void CleanTableShifts();
  void CleanTableWeeklyShifts();
  void CleanTableShiftPattern();
  void CleanPlantArea();
  void ClearTypeFields(const std::string& TableName);
  void CleanLVCodes(CodeFamily Family, int16_t Index);
  void ClearCodeChecks(CodeFamily Family);
  void EmptyList(forms::ListBox& List);
  void EmptyList(forms::ComboBox& List);
  void UnselectList(forms::ListBox& List);
  void ExistsInList(const forms::ListBox& List, const std::string& Text, bool& Found) const;

  // --- the shift definitions -------------------------------------------------------------
  void PopulateBreakTypeColl(const std::string& TableName);
  void FillBreakTypeList();
  void FillBreakList();
  void FillShiftList();
  void FillWeeklyShiftList();
  void FillShiftPatternList();
  void FillBreakTypeData();
  void FillBreaksData();
  void FillShiftsData();
  void FillWeeklyShiftData();
  void FillPattern();
  void FillList(forms::ComboBox& Combo, const std::string& TableName, const std::string& Column);
  void SelectListBox(forms::ListBox& List, const std::vector<std::string>& Values, bool ByItemData);

  // --- texts -------------------------------------------------------------------------------
  void TranslateCaptions();
  void TranslateModelCaptions(CodeFamily Family);
  // False, after a message naming the field, when Text holds "|" or "~".
  bool CheckSpecialChars(const std::string& Caption, const std::string& Text);
  std::string Phrase(const std::string& Key, const std::string& Default) const;
  // The refusal of a deletion: "Can't delete " (phrase "msg-CantDelete"), a blank and Text,
  // OK only. Every refusal of the editor, the models tab's included, reads alike.
  void ShowCantDelete(const std::string& Text) const;

  // --- entry rules -------------------------------------------------------------------------
  void AutoEditable(int32_t Mode, int16_t Tab, bool Lock);
  void txtProportion_KeyPress(int16_t Index, int& KeyAscii);
  void txtProportion_Validate(int16_t Index, bool& Cancel);
  void txtPriority_KeyPress(CodeFamily Family, int16_t Index, int& KeyAscii);
  void txtPriority_Validate(CodeFamily Family, int16_t Index, bool& Cancel);

  // --- the form's state (the change procedures read and write it) ---------------------
  std::shared_ptr<QIMController> m_Controller;
  std::shared_ptr<MasterDataController> m_MasterData;
  std::shared_ptr<const kit::Translate> m_Translate;
  std::shared_ptr<MemberSet> m_Users;
  // The rows of "BreakType" (shift modes) or "PlantAreaType" (plant modes); loaded once.
  std::shared_ptr<ListColl::Codes> m_BreakTypes;
  std::vector<int32_t> m_Proportions;
  std::vector<float> m_Percents;
  bool m_ProportionEdited = false;
  std::string m_DetailsCaption;
  // Per weekday control of the shown weekly definition: the list position it showed.
  std::vector<std::string> m_WeeklyShown;
  int m_ShownListIndex = -1;
  int m_ShownPredecessorIndex = -1;
  bool m_Edited = false;
  // Set while the shown model cannot be stored (it holds more codes than a model may):
  // Apply does nothing, also when the save question is answered Yes.
  bool m_ApplyBlocked = false;
  std::string m_AddCaption, m_UpdateCaption;
  std::string m_MsgSaveChanges, m_MsgRecordSaved, m_MsgRecordDeleted, m_MsgCreateRecord, m_MsgOverwriteRecord;
  // The viewport the code-bar scrolling is attached to (nullptr: not attached yet), and how
  // many times it was attached.
  forms::Control* m_ScrollViewport = nullptr;
  int m_ScrollAttachments = 0;
  // The scroll bars of that viewport.
  std::unique_ptr<forms::ViewportScrollBars> m_cScroll;
  // The plant modes' tree of plant areas, bound to tv (nullptr until the areas are loaded).
  std::unique_ptr<cPlantAreaTree> m_PlantTree;

  // --- controls ------------------------------------------------------------------------------
  forms::TabStrip TabSched{*this, "TabSched"};
  forms::ControlArray<forms::Frame> fraTableData{*this, "fraTableData", {1, 2, 3, 4, 5}};
  TabMembers<forms::ListBox> lstTableData{fraTableData, "lstTableData"};
  TabMembers<forms::CommandButton> cmdNew{fraTableData, "cmdNew"};
  TabMembers<forms::CommandButton> cmdApply{fraTableData, "cmdApply"};
  TabMembers<forms::CommandButton> cmdDelete{fraTableData, "cmdDelete"};
  TabMembers<forms::CommandButton> cmdClose{fraTableData, "cmdClose"};
  TabMembers<forms::Label> lblReqField{fraTableData, "lblReqField"};
  forms::ListView lvTableData{fraTableData(1), "lvTableData"};
  forms::ControlArray<forms::Frame> fraTabOne{fraTableData(1), "fraTabOne", {1, 2, 3, 4, 5}};
  forms::ControlArray<forms::Frame> fraTabTwo{fraTableData(2), "fraTabTwo", {1, 2, 3, 4, 5}};
  forms::ControlArray<forms::Frame> fraTabThree{fraTableData(3), "fraTabThree", {1, 2, 3, 4, 5}};
  forms::ControlArray<forms::Frame> fraTabFour{fraTableData(4), "fraTabFour", {1, 2, 4, 5}};
  forms::ControlArray<forms::Frame> fraTabFive{fraTableData(5), "fraTabFive", {1, 3, 4}};

  // Shifts: break types, breaks, shifts, weekly shifts, shift patterns.
  TextBoxes txtBreaksType{fraTabOne(1), "txtBreaksType", {1, 2}};
  forms::CheckBox chkPTOBreakType{fraTabOne(1), "chkPTOBreakType"};
  TextBoxes txtBreaks{fraTabTwo(1), "txtBreaks", {1, 2, 3, 5}};
  ConfigClock FraBreakStart{fraTabTwo(1), "FraBreakStart"};
  forms::Label lblBreakType{fraTabTwo(1), "lblBreakType"};
  forms::ComboBox lstBreakTypes{fraTabTwo(1), "lstBreakTypes"};
  TextBoxes txtShifts{fraTabThree(1), "txtShifts", {1, 2}};
  forms::ControlArray<ConfigClock> FraShiftTime{fraTabThree(1), "FraShiftTime", {1, 2}};
  forms::Label lstBreaks{fraTabThree(1), "lstBreaks"};
  forms::ListBox lstShiftBreaks{fraTabThree(1), "lstShiftBreaks"};
  forms::Label lblRole{fraTabThree(1), "lblRole"};
  forms::ComboBox lstShiftRole{fraTabThree(1), "lstShiftRole"};
  forms::CheckBox chkShiftPTO{fraTabThree(1), "chkShiftPTO"};
  forms::CheckBox chkShiftNotAtWork{fraTabThree(1), "chkShiftNotAtWork"};
  forms::ControlArray<forms::Label> lbl24Hour{fraTabThree(1), "lbl24Hour", {0, 1}};
  forms::Label lbl24HourBreak{fraTabTwo(1), "lbl24Hour"};  // lbl24Hour(2)
  WeeklyPage<forms::ComboBox> shiftWeek{fraTabFour(1), "txtWeeklyShifts", "lblShift", "cboWeeklyShifts"};
  TextBoxes& txtWeeklyShifts = shiftWeek.txtBoxes;
  forms::ControlArray<forms::ComboBox>& cboWeeklyShifts = shiftWeek.cboDays;
  // The shift patterns' entry frame (the group has no member of fraTabFive).
  forms::Frame fraShiftPatterns{fraTableData(5), "fraShiftPatterns"};
  PatternPage shiftPatterns{fraShiftPatterns, {"txtShiftPatterns", "lblWeeklyShifts", "lstPatternBreaks", 1, 1}};
  TextBoxes& txtShiftPatterns = shiftPatterns.txtBoxes;
  forms::ListBox& lstPatternBreaks = shiftPatterns.lstAvailable;
  forms::ListBox& lstPatternBreaksApplied = shiftPatterns.lstApplied;

  // Routing areas.
  TextBoxes txtRoutAreas{fraTabOne(2), "txtRoutAreas", {1, 2, 3}};
  forms::ControlArray<forms::Label> lblRoutArea{fraTabOne(2), "lblRoutArea", {1, 2}};
  CodePanel routCodes{fraTabTwo(2), CodeFamily::Routing};
  TextBoxes txtRoutAreaModels{routCodes.fraModel, "txtRoutAreaModels", {1, 2, 3}};
  forms::Label lblRACode{routCodes.fraModel, "lblRACode"};
  forms::Label lblRADesc{routCodes.fraModel, "lblRADesc"};
  forms::Label lblRAZip{routCodes.fraModel, "lblRAZip"};
  forms::ControlArray<forms::TextBox> txtRoutAreaModelsDisabled{routCodes.fraModel, "txtRoutAreaModelsDisabled", {1, 2}};
  WeeklyPage<forms::ListBox> routWeek{fraTabThree(2), "txtWeeklyModel", "lblRout", "lstWeeklyModels"};
  PatternPage routPatterns{fraTabFour(2), {"txtRoutAreaPatterns", "lblWeeklyModelList", "lstPatternModels", 5, 3}};

  // Quota areas, groups and sources.
  CodePanel quotaCodes{fraTabOne(3), CodeFamily::Quota};
  TextBoxes txtQAreas{quotaCodes.fraModel, "txtQAreas", {1, 2}};
  forms::Label lblQACode{quotaCodes.fraModel, "lblQACode"};
  forms::Label lblQADesc{quotaCodes.fraModel, "lblQADesc"};
  forms::Label lblRedistribute{quotaCodes.fraModel, "lblRedistribute"};
  forms::ListBox lstRedistribute{quotaCodes.fraModel, "lstRedistribute"};
  forms::Label lblRebalancing{quotaCodes.fraModel, "lblRebalancing"};
  forms::ComboBox cmbRebalancing{quotaCodes.fraModel, "cmbRebalancing"};
  WeeklyPage<forms::ComboBox> quotaWeek{fraTabTwo(3), "txtWeeklyQs", "lblQ", "cboWeeklyQs"};
  PatternPage quotaPatterns{fraTabThree(3), {"txtQPatterns", "lblWeeklyQs", "lstPatternQs", 9, 5}};

  // Plant areas.
  TextBoxes txtPlantAreaType{fraTabOne(4), "txtPlantAreaType", {1, 2}};
  forms::CheckBox chkPlantAreaType{fraTabOne(4), "chkPlantAreaType"};
  TextBoxes txtPlantArea{fraTabTwo(4), "txtPlantArea", {1, 2}};
  forms::Label lblPlantPredecessor{fraTabTwo(4), "lblPlantPredecessor"};
  forms::ComboBox lstPlantPredecessor{fraTabTwo(4), "lstPlantPredecessor"};
  forms::Label lblPlantType{fraTabTwo(4), "lblPlantType"};
  forms::ComboBox lstPlantType{fraTabTwo(4), "lstPlantType"};
  // The plant areas by predecessor; a click on a node chooses its area in the list.
  forms::TreeView tv{fraTabTwo(4), "tv"};
  CodePanel plantCodes{fraTabThree(4), CodeFamily::Plant};
  TextBoxes txtPlantAreaModels{plantCodes.fraModel, "txtPlantAreaModels", {1, 2}};
  forms::Label lblPAMCode{plantCodes.fraModel, "lblPAMCode"};
  forms::Label lblPAMDesc{plantCodes.fraModel, "lblPAMDesc"};
  WeeklyPage<forms::ListBox> plantWeek{fraTabFour(4), "txtWeeklyModelP", "lblPlant", "lstWeeklyModelsP"};
  PatternPage plantPatterns{fraTabFive(4), {"txtPlantAreaPatterns", "lblWeeklyModelListP", "lstPatternModelsP", 17, 9}};

  // Market areas.
  TextBoxes txtMarketArea{fraTabOne(5), "txtMarketArea", {1, 2}};
  CodePanel marketCodes{fraTabTwo(5), CodeFamily::Market};
  TextBoxes txtMarketAreaModels{marketCodes.fraModel, "txtMarketAreaModels", {1, 2}};
  forms::Label lblMACode{marketCodes.fraModel, "lblMACode"};
  forms::Label lblMADesc{marketCodes.fraModel, "lblMADesc"};
  WeeklyPage<forms::ListBox> marketWeek{fraTabThree(5), "txtWeeklyModelM", "lblMarket", "lstWeeklyModelsM"};
  PatternPage marketPatterns{fraTabFour(5), {"txtMarketAreaPatterns", "lblWeeklyModelListM", "lstPatternModelsM", 13, 7}};

  // The name-box arrays whose key-down marks the shown definition as edited.
  std::vector<TextBoxes*> EditedBoxes();

 private:
  void Layout();
  void Connect();
  // Runs a handler's body; a failure goes to the calendar's error dialog under Location.
  template <class F>
  void Guarded(const char* Location, F&& Body);
  void ShowError(const Error& Failure, const char* Location);
  void ArrangeTabOne();
  void ArrangeTabTwo();
  void ArrangeTabThree();
  void ArrangeTabFour();
  void ArrangeTabFive();
  // Shows member Shown of the array at (Top, Left) and hides the others.
  void ShowOnly(forms::ControlArray<forms::Frame>& Frames, int Shown, int Top, int Left);
  // The field rules of a name-box pair: code and description lengths.
  static void Lengths(TextBoxes& Boxes, int Code, int Description);
  // Raises TimeOut; true when the owner answered that the session has ended.
  bool AskTimeOut();
  // The view-only message when the user may not change; true when refused.
  bool Refused();
  IDefinitionChanges& Changes();
  void EnableCodeLists();
  // A weekday control's Validate: edited when its position differs from the one shown.
  void WeeklyValidate(int16_t Index, int ListIndex);
  void ShowTabList(int16_t Index);
  void AttachScrollBars(forms::PictureBox& Viewport);
  // Deletes the model chosen on the models tab after the question and the reference check;
  // false when removing its code list failed (the buttons then keep their state).
  bool DeleteModel(int16_t Tab, int16_t Index);

  IDefinitionChanges* changes_ = nullptr;
  IAreaDefinitions* areas_ = nullptr;
};

}  // namespace qor::marrowby
