#pragma once
// frmAddSchedule: the modal dialog with which the schedule assignment editor (its owner,
// FrmShift) adds or changes one schedule item for one or several members: a weekly pattern
// with its rotation offset (class 1), a dated exception (class 2, a skill exception in the
// skill mode) or an extra (class 3: a break exception, a proficiency or a skill). The owner's
// mode and the item class choose the page; OK writes the item as one row per member into
// the member's assignment table and the store's undo stack, then into the owner's list.
//
// The owner makes one dialog and keeps it: every per-member setter call of one opening
// reaches the same object, FormMode adding the current member to the dialog's members.
// Closing empties the member list; loading clears ItemSaved.
//
// OK itself asks the owner whether the session has expired (the dialog then unloads and
// writes nothing) and whether the operator holds the mode's edit code (otherwise the
// view-only message and nothing written).
//
// Sources: the shell (frmAddSchedule.cpp), the controls' places (frmAddScheduleLayout.cpp),
// the pattern grid (frmAddSchedulePattern.cpp), the pages and choice lists
// (frmAddSchedulePages.cpp), applying an item (frmAddScheduleApply.cpp) and the write-back
// into the owner (frmAddScheduleRefresh.cpp).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/DTPicker.h"
#include "Platform/Forms/FlexGrid.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/MonthView.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/TextBox.h"
#include "Web/ControlKit/ConfigTextBox.h"
#include "Web/Marrowby/CalendarWidgets/ConfigClock.h"
#include "Web/Marrowby/CalendarWidgets/cBorder.h"
#include "Web/Marrowby/DefinitionsViews/TabMembers.h"
#include "Web/Marrowby/ScheduleAssignment/IScheduleItemDialog.h"
#include "Web/Marrowby/ScheduleModel/Archetype.h"

namespace qor {
class Error;
}  // namespace qor

namespace qor::kit {
class ToolTip;
}  // namespace qor::kit

namespace qor::marrowby {

class frmAddSchedule : public forms::Form, public IScheduleItemDialog {
 public:
  frmAddSchedule();
  ~frmAddSchedule() override;

  // --- the setters, in the order the owner calls them ------------------------------------
  void SetShift(std::string Code) override { shift_ = std::move(Code); }
  void SetDate(Date Day) override { date_ = Day; }
  // Keeps Offset + 1; an offset of 32767 overflows (6).
  void SetRotationOffset(int16_t Offset) override;
  void SetBreakException(std::optional<cTableColumns> Row) override { breakException_ = std::move(Row); }
  void SetException(std::optional<cTableColumns> Row) override { exception_ = std::move(Row); }
  void SetSkills(std::optional<cTableColumns> Row) override { skills_ = std::move(Row); }
  void SetUser(std::shared_ptr<Scheduler> Member) override { user_ = std::move(Member); }
  void BUID(std::string Unit) override { buid_ = std::move(Unit); }
  void SetTranslate(std::shared_ptr<const kit::Translate> Translator) override { translator_ = std::move(Translator); }
  void Controller(QIMController* Shared) override { controller_ = Shared; }
  void Owner(FrmShift* Editor) override { owner_ = Editor; }
  void SetUsers(std::shared_ptr<Scheduler::Members> Members) override { users_ = std::move(Members); }
  void SetScheduleItem(int32_t ItemClass) override { itemClass_ = ItemClass; }
  // Keeps the mode and adds the current member to the dialog's members.
  void FormMode(int32_t Mode) override;
  void FormMember(int32_t MemberKind) override { memberKind_ = MemberKind; }

  // Shows the dialog modally (the interface's Show) or not (Modal false, for a host script
  // or a test that drives it); without an owner editor it raises 91.
  void Show(forms::Form* OwnerForm) override { Open(OwnerForm, true); }
  void Open(forms::Form* OwnerForm, bool Modal);
  bool ItemSaved() const override { return itemSaved_; }

  // The owner's list refill the write-back falls back on when the owner's list refuses a
  // row (Tab 1 to 3); unset, the write-back replaces the row of the same key itself.
  std::function<void(int16_t Tab)> RefillOwnerList;

  // --- what tests and the host read -----------------------------------------------------
  int32_t Mode() const { return mode_; }
  int32_t ItemClass() const { return itemClass_; }
  // The members the dialog was prepared for, in the order given.
  const std::vector<std::string>& MemberUIDs() const { return memberUIDs_; }
  int16_t RotationStart() const { return rotationStart_; }
  // The page shown: 1 to 5 (FraSched), 6 the skill exception page; 0 none.
  int Page() const { return page_; }
  forms::MonthView* FromCalendar() const { return fromCalendar_; }
  forms::MonthView* ToCalendar() const { return toCalendar_; }
  forms::MonthView* OwnerCalendar() const { return ownerCalendar_; }
  forms::ListView* ChoiceList() const { return choiceList_; }
  const std::string& GridToolTipText() const { return gridTip_; }

  // --- handlers (the controls' events reach these) ---------------------------------------
  void Form_Load();
  void Form_Resize();
  void cmdApply_Click(int16_t Index);
  void cmdClose_MouseUp(int16_t Index);
  void lstShift_Click();
  void cmdOffSet_Click(int16_t Index);
  void GridPattern_MouseMove();
  void cmdUncheckAll_Click();
  void optEndDate_Click(int16_t Index);
  void EnableEndDateRange();

  // --- controls ------------------------------------------------------------------------------
  forms::ControlArray<forms::Frame> FraSched{*this, "FraSched", {1, 2, 3, 4, 5}};
  forms::Frame fraSkillException{*this, "fraSkillException"};
  // cmdApply(1..5) and cmdClose(1..5) on FraSched(i), index 6 on the skill exception page.
  TabMembers<forms::CommandButton, 6> cmdApply{PageFrames(), "cmdApply"};
  TabMembers<forms::CommandButton, 6> cmdClose{PageFrames(), "cmdClose"};
  TabMembers<forms::Label, 3> lblReqField{ExtraFrames(), "lblReqField"};

  // The pattern page.
  forms::MonthView Cal{FraSched(1), "Cal"};
  forms::ListBox lstShift{FraSched(1), "lstShift"};
  forms::FlexGrid GridPattern{FraSched(1), "GridPattern"};
  forms::TextBox txtGrid{FraSched(1), "txtGrid"};
  forms::Frame fraShiftPatternHeader{FraSched(1), "fraShiftPatternHeader"};
  forms::ControlArray<forms::CommandButton> cmdOffSet{fraShiftPatternHeader, "cmdOffSet", {1, 2}};
  forms::Label lblRotationOffset{fraShiftPatternHeader, "lblRotationOffset"};
  forms::ControlArray<forms::Label> lblRotOffset{fraShiftPatternHeader, "lblRotOffset", {1}};
  forms::CommandButton cmdShiftPatternHeader{FraSched(1), "cmdShiftPatternHeader"};
  // lblSchedDate(1) on the pattern page, (2) on the unavailability page.
  TabMembers<forms::Label, 2> lblSchedDate{[this](int i) -> forms::Control& { return FraSched(i == 1 ? 1 : 3); },
                                           "lblSchedDate"};
  TabMembers<forms::Label, 2> LblLstShift{FraSched, "LblLstShift"};

  // The exception page.
  forms::ControlArray<forms::MonthView> CalShiftException{FraSched(2), "CalShiftException", {1, 2}};
  forms::ControlArray<forms::Label> lblSchedDateStart{FraSched(2), "lblSchedDateStart", {1}};
  forms::ControlArray<forms::Label> lblSchedDateEnd{FraSched(2), "lblSchedDateEnd", {1}};
  forms::ListView lvShift{FraSched(2), "lvShift"};
  forms::Frame fraAreas{FraSched(2), "fraAreas"};
  forms::ListView lvRoutAreas{fraAreas, "lvRoutAreas"};
  forms::TextBox txtPriority{fraAreas, "txtPriority"};
  // lblPriority(1) on the skill page, (2) beside the area list.
  TabMembers<forms::Label, 2> lblPriority{[this](int i) -> forms::Control& {
                                            if (i == 1) return FraSched(5);
                                            return fraAreas;
                                          },
                                          "lblPriority"};
  forms::CommandButton cmdUncheckAll{fraAreas, "cmdUncheckAll"};

  // The skill exception page.
  forms::ControlArray<forms::MonthView> CalSkillException{fraSkillException, "CalSkillException", {0, 1}};
  forms::ListView lvAddSkills{fraSkillException, "lvAddSkills"};
  forms::ListView lvRemoveSkills{fraSkillException, "lvRemoveSkills"};
  forms::ComboBox cboSkillLevel{fraSkillException, "cboSkillLevel"};
  forms::ComboBox cboSkillPreference{fraSkillException, "cboSkillPreference"};
  forms::Label lblSkillToAdd{fraSkillException, "lblSkillToAdd"};
  forms::Label lblSkillToRemove{fraSkillException, "lblSkillToRemove"};
  forms::Label lblASkillLevel{fraSkillException, "lblASkillLevel"};
  forms::Label lblASkillPreference{fraSkillException, "lblASkillPreference"};
  forms::Label lblSkillStartDate{fraSkillException, "lblSkillStartDate"};
  forms::Label lblSkillEndDate{fraSkillException, "lblSkillEndDate"};

  // The unavailability page.
  forms::MonthView calBreakException{FraSched(3), "calBreakException"};
  forms::Frame fraTime{FraSched(3), "fraTime"};
  ConfigClock FraClock{fraTime, "FraClock"};
  kit::ConfigTextBox txtDuration{fraTime, "txtDuration"};
  kit::ConfigTextBox txtVariance{fraTime, "txtVariance"};
  kit::ConfigTextBox txtRecurrence{fraTime, "txtRecurrence"};
  forms::ComboBox lstBreakTypes{fraTime, "lstBreakTypes"};
  forms::Label lblBreakType{fraTime, "lblBreakType"};
  forms::Frame fraDateRange{FraSched(3), "fraDateRange"};
  forms::DTPicker CalBreakExceptionEnd{fraDateRange, "CalBreakExceptionEnd"};
  forms::Frame fraEndDate{fraDateRange, "fraEndDate"};
  forms::ControlArray<forms::OptionButton> optEndDate{fraEndDate, "optEndDate", {0, 1}};

  // The proficiency page (cboQProf(1)) and the skill page (cboQProf(2)).
  forms::ComboBox cboQGroup{FraSched(4), "cboQGroup"};
  TabMembers<forms::ComboBox, 2> cboQProf{[this](int i) -> forms::Control& { return FraSched(i + 3); }, "cboQProf"};
  forms::Label lblLstQGroup{FraSched(4), "lblLstQGroup"};
  TabMembers<forms::Label, 2> lblLstQProf{[this](int i) -> forms::Control& { return FraSched(i + 3); },
                                          "lblLstQProf"};
  forms::ListView lvSkill{FraSched(5), "lvSkill"};
  forms::ComboBox cboPriority{FraSched(5), "cboPriority"};
  forms::Label lblSkillCode{FraSched(5), "lblSkillCode"};
  forms::Label lblSkillLevel{FraSched(5), "lblSkillLevel"};

 private:
  // The page frames of cmdApply and cmdClose, and of lblReqField (pages 3 to 5).
  std::function<forms::Control&(int)> PageFrames() {
    return [this](int i) -> forms::Control& { return i == 6 ? fraSkillException : FraSched(i); };
  }
  std::function<forms::Control&(int)> ExtraFrames() {
    return [this](int i) -> forms::Control& { return FraSched(i + 2); };
  }

  // --- the shell (frmAddSchedule.cpp) -----------------------------------------------------
  void Connect();
  template <class F>
  void Guarded(const char* Location, F&& Body);
  void ShowError(const Error& Failure, const char* Location);
  std::string Phrase(const std::string& Code, const std::string& Default) const;
  void TranslateCaptions();
  void DisplayForm();
  void DisplayControl();
  void SetCurrentDate();
  void SetFraSelection(int16_t Index);
  std::string GetFormCaption() const;
  void WindowCaption();
  bool ValidateBreakEntry();
  // The message box "Field <caption> <phrase>" and the focus on the box.
  void FieldMessage(const std::string& Caption, const std::string& Phrase, forms::Control& Focus);
  void RedrawOwner();
  void SyncOwnerCalendar(const forms::MonthView& From);
  void Close();
  // Whether Mode is one of the listed modes.
  bool ModeIn(std::initializer_list<int32_t> Modes) const;
  bool AreaMode() const;
  // The calendar-wide bounds and the regional date format (the controller's; none: defaults).
  std::string RegionalDateFormat() const;
  std::string RegionalDate(const std::string& IsoDay) const;
  // The owner date a page starts from.
  Date OwnerDate() const;

  // --- the controls' places (frmAddScheduleLayout.cpp) ------------------------------------
  void Layout();
  void MakePageTheWindow(forms::Frame& Page);

  // --- the pattern grid (frmAddSchedulePattern.cpp) ------------------------------------------
  void ShowGridPatternHeader();
  void ShowGridPattern(bool Header);
  void CleanGridPattern(bool Header);
  int16_t RotatedRow(int16_t Rows, int16_t Week);
  std::string GridSuffix() const;

  // --- the pages and the choice lists (frmAddSchedulePages.cpp) ---------------------------
  // Every page's lists emptied and boxes cleared, as the design holds them (each load).
  void ClearPages();
  void DisplayShiftPattern();
  void DisplayShiftException();
  void DisplayBreakException();
  void FillQGroups();
  void FillQProfsPriority(forms::ComboBox& Box, const std::string& Table);
  void FillSkills();
  void FillList();
  Archetype::DefinitionList GetModelRows();
  void ShowChoiceColumns(forms::ListView& List, const std::string& Code1, const std::string& Default1, int Width1,
                         const std::string& Code2, const std::string& Default2, int Width2);
  void FillLVShift();
  // The routing, plant and market model lists (and the quota lists through the routing one).
  void FillLVModels(std::initializer_list<int32_t> OwnModes, const std::string& ExceptionModels);
  // The area list of a kind's definitions table.
  void FillLVAreas(const WebTablePtr& Areas, const std::string& ExceptionAreas);
  void ShowlvSkills();
  void FillLVSkills(forms::ListView& List, const std::string& Codes);
  void FillBreakTypes();
  std::shared_ptr<Archetype::SkillDictionary> MemberSkillBase() const;

  // --- applying an item (frmAddScheduleApply.cpp) -----------------------------------------
  // Whether the session is alive and the operator may change the mode's items.
  bool MayApply();
  void ApplyPatternItem();
  void ApplyExceptionItem();
  void AddBreakException();
  void AddProficiency();
  void AddSkills();
  void AddSkillException();
  // The kind's archetype of the current member, after every member's cached rows of the kind
  // were released; nullptr for a mode without one.
  Archetype* GetKindArchetype();
  // The kind's archetype of the current member and the kind number of its cached rows.
  Archetype* ModeArchetype(int32_t* ResetKind = nullptr) const;
  void ResetMembers(int32_t Kind);
  // Writes the item for every member; a missing table (Role names it) raises calErrItemNoTable.
  void WriteRows(const WebTablePtr& Table, const char* Role, const std::vector<std::string>& Keys,
                 const std::vector<std::string>& Values);
  // The codes of the list's checked (check boxes) or selected rows, in list order.
  static std::vector<std::string> GetListCodes(const forms::ListView& List);
  // The code of a single-choice list's selected row; none when no row is selected.
  static std::optional<std::string> SelectedCode(const forms::ListView& List);
  bool ValidateSkills();
  // The duration after the midnight cut.
  std::string CutDuration() const;
  bool IsPast(const std::string& IsoDay) const;
  void Message(const std::string& Code, const std::string& Default);

  // --- the write-back (frmAddScheduleRefresh.cpp) ------------------------------------------
  std::string OwnerKey(const std::string& KeyText) const;
  // Replaces or adds the owner row of the key in the owner's list Tab; nullptr when the
  // list has no room for it even after the fallback.
  std::shared_ptr<forms::ListItem> PutOwnerRow(int16_t Tab, const std::string& Key, const std::string& Text);
  void RefreshShift();
  void RefreshShiftException(const std::string& Models, const std::string& Areas);
  void RefreshBrException(const std::string& Duration);
  void RefreshProf();
  void RefreshSkill(const std::vector<std::string>& Codes, const std::vector<std::string>& Descriptions);
  void RefreshSkillException(const std::string& Removed, const std::string& Added);

  // The setters' values.
  std::string shift_;
  Date date_{};
  int16_t rotationStart_ = 0;
  std::optional<cTableColumns> breakException_, exception_, skills_;
  std::shared_ptr<Scheduler> user_;
  std::string buid_;
  std::shared_ptr<const kit::Translate> translator_;
  QIMController* controller_ = nullptr;
  FrmShift* owner_ = nullptr;
  std::shared_ptr<Scheduler::Members> users_;
  int32_t itemClass_ = 0;
  int32_t mode_ = 0;
  int32_t memberKind_ = 0;
  std::vector<std::string> memberUIDs_;
  std::vector<std::shared_ptr<Scheduler>> members_;

  // The form's state.
  bool itemSaved_ = false;
  bool loaded_ = false;
  int page_ = 0;
  Archetype::DefinitionList patternRows_;
  std::shared_ptr<Archetype::SkillDictionary> memberSkills_;
  std::string dayOffText_ = "<Day Off>";
  std::string recordSavedText_ = "Record has been saved";
  forms::MonthView* fromCalendar_ = nullptr;
  forms::MonthView* toCalendar_ = nullptr;
  forms::FlexGrid* patternGrid_ = nullptr;
  forms::ListBox* patternList_ = nullptr;
  forms::ListView* choiceList_ = nullptr;
  forms::MonthView* ownerCalendar_ = nullptr;
  // Set by clicks and focus changes on the dialog's controls: closing then redraws the
  // owner's time line.
  bool clickPending_ = false;
  // Whether the press on an OK button delivered its Click (then its release runs nothing).
  bool clickSeen_ = false;
  std::unique_ptr<kit::ToolTip> gridToolTip_;
  std::string gridTip_;
  cBorder border_;
  int32_t minPatternWidth_ = 0, minPatternHeight_ = 5535;
};

}  // namespace qor::marrowby
