#pragma once
// FrmShift: the schedule assignment editor, a modal window over the calendar grid that edits
// one kind of assignment (its FormMode, a display mode) of one member (SetUser) or several
// (SetUsers): shift patterns and exceptions, routing, plant, market and quota areas, quota
// groups, sources and proficiencies, or skills. The grid sets every property before it shows
// the editor, and reads ScheduleChanged after the editor has closed.
//
// The mode fixes the tab pages, the frames, the list captions and what lies below the tabs
// (EditorModes); the window shows under the tabs the day view of the chosen date: its shift,
// the shift's breaks and the day's break exceptions on 48 half-hour cells (DayTimeLine), and
// for the area modes the area line, for the quota modes the proportion chart (Chart).
//
// Rights deny by default: opening needs the mode's view or edit code, every change its edit
// code (a mode without a pair changes nothing). A refused action shows the view-only message
// and changes nothing. Every action that would change stored data first asks the owner
// through TimeOut whether the session has expired, and the editor then unloads at once; Close
// asks too and unloads whatever the answer. A failure reaching a handler is shown in the
// calendar's error dialog with its location, and the editor stays usable.
//
// Each tab page lists the assignments of its kind (AssignmentLists) for the member, or the
// ones every member of the set shares; Add and a double-click open the schedule item dialog
// on the page's kind (the dialog writes the member tables and refreshes the lists), Delete
// removes the selected rows from the member tables into the calendar's undo stack. A list
// row carries its stored values (UIDs, key values, cells) beside its shown texts, so nothing
// is parsed back from a formatted date.
//
// Sources: the shell (FrmShift.cpp), the tabs and frames (FrmShiftTabs.cpp), the day view
// (FrmShiftDay.cpp), the area and quota lines (FrmShiftLines.cpp), the lists
// (FrmShiftLists.cpp), adding and changing (FrmShiftItems.cpp), deleting (FrmShiftDelete.cpp).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/MonthView.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Event.h"
#include "Web/Marrowby/DefinitionsViews/TabMembers.h"
#include "Web/Marrowby/MasterData/IShiftEditor.h"
#include "Web/Marrowby/ScheduleAssignment/AssignmentLists.h"
#include "Web/Marrowby/ScheduleAssignment/Chart.h"
#include "Web/Marrowby/ScheduleAssignment/DayTimeLine.h"
#include "Web/Marrowby/ScheduleAssignment/EditorModes.h"

namespace qor {
class Error;
}  // namespace qor

namespace qor::kit {
class ToolTip;
}  // namespace qor::kit

namespace qor::marrowby {

class IScheduleItemDialog;
class MasterDataController;
class RowSet;
class frmBUExtra;
struct cTableColumns;

class FrmShift : public forms::Form, public IShiftEditor {
 public:
  FrmShift();
  ~FrmShift() override;

  // --- what the grid sets and reads (each setter only stores its value) ----------------
  void SetDate(Date Day) override { date_ = Day; }
  void SetUser(std::shared_ptr<Scheduler> Member) override { user_ = std::move(Member); }
  void SetUsers(std::shared_ptr<Scheduler::Members> Members) override { users_ = std::move(Members); }
  void Controller(QIMController* Shared) override { controller_ = Shared; }
  void FormMode(int32_t Mode) override { mode_ = Mode; }
  void FormMember(int32_t MemberKind) override { memberKind_ = MemberKind; }
  void SetTranslate(std::shared_ptr<const kit::Translate> Translator) override { translator_ = std::move(Translator); }
  void SetBUID(std::string Unit) { buid_ = std::move(Unit); }
  // The calendar's one schedule item dialog, which Add and a double-click open (none: they
  // report calErrNoItemDialog). Not owned.
  void ItemDialog(IScheduleItemDialog* Dialog) { itemDialog_ = Dialog; }
  IScheduleItemDialog* ItemDialog() const { return itemDialog_; }

  const Date& EditDate() const { return date_; }
  const std::shared_ptr<Scheduler>& User() const { return user_; }
  const std::shared_ptr<Scheduler::Members>& Users() const { return users_; }
  QIMController* SharedController() const { return controller_; }
  int32_t Mode() const { return mode_; }
  int32_t MemberKind() const { return memberKind_; }
  const std::string& BUID() const { return buid_; }
  const std::shared_ptr<const kit::Translate>& Translator() const { return translator_; }

  // True once an item was applied since the editor opened; the grid then redraws.
  bool ScheduleChanged = false;
  // The single member's name (LoginID, or BUIDDesc in the business-unit modes); empty for
  // several members or none.
  const std::string& MemberName() const { return memberName_; }
  const std::string& DayOffText() const { return dayOffText_; }
  // Set when a month calendar or list gets the focus: a release over Close or Add then
  // performs the button's Click, when the press delivered none.
  bool PendingClick = false;

  // Asks the owner whether the session has timed out; the handler sets the flag.
  Event<bool&> TimeOut;
  // Raises TimeOut and answers the flag the owner set (false when nobody answers).
  bool SessionTimedOut();

  // Shows the editor (modally over Owner's window by default) when the operator may open
  // its mode; otherwise shows the view-only message and answers false.
  bool Open(forms::Form* Owner, bool Modal = true);

  // --- rights ---------------------------------------------------------------------------
  const EditorMode& ModeSetUp() const { return EditorModes::Of(mode_); }
  // Whether the operator holds the privilege code (none without a controller or a set).
  bool Holds(std::string_view Code) const;
  bool MayOpen() const;
  bool MayChange() const;
  // Asks TimeOut (unloading on an expired session), then the edit right (the view-only
  // message when refused); true when the change may go on.
  bool ChangeAllowed();

  // --- the shell ------------------------------------------------------------------------
  void Form_Load();
  void Form_Unload();
  void TranslateCaptions();
  void cmdClose_Click(int16_t Index);
  void cmdAdd_Click(int16_t Index);
  void cmdDelete_Click(int16_t Index);
  void cmdProfList_Click();
  // The release over Close or Add: performs its Click while PendingClick is set.
  void cmdClose_MouseUp(int16_t Index);
  void cmdAdd_MouseUp(int16_t Index);
  std::string Phrase(const std::string& Code, const std::string& Default) const;

  // --- tabs and frames --------------------------------------------------------------------
  void DisplayForm();
  void AddTab(int16_t Index, const std::string& Key, const std::string& Caption);
  void DisplayTab(int16_t Index);
  void DisplayFrame(int16_t Index);
  void ShowFrame(int16_t Index);
  void TabSched_Click();
  // The lists of the selected tab page, by mode.
  void DisplaySched();
  void DisplayRout();
  void DisplayPlant();
  void DisplayMarket();
  void DisplayQA();
  void DisplayQG();
  void DisplayQSource();
  void DisplayQProf();
  void DisplaySkill();
  // The index of the selected tab page (0 when the strip has none).
  int16_t SelectedTab() const;

  // --- the day view -----------------------------------------------------------------------
  // Redraws the day view for the date of the tab page's calendar (0: the selected page,
  // whose index is written back).
  void DisplayFullSchedule(int16_t& Tab);
  void DisplayTimeLine();
  void DisplayCalendar(int16_t Tab);
  void ShowTabDate(int16_t& Tab);
  // The calendar and the list of a tab page (0: the selected one, written back); nullptr
  // outside 1 to 3.
  forms::MonthView* GetTabCalendar(int16_t& Tab);
  forms::ListView* GetTabList(int16_t& Tab);
  void CalendarDateClick(int16_t Tab);
  const DayTimeLine& TimeLine() const { return timeLine_; }

  // --- the assignment lists ----------------------------------------------------------------
  // Each Show routine sets up its list's columns on its tab page and fills it; each Fill
  // routine rebuilds the rows from the member tables (the item dialog's write-back calls them
  // after it changed a table). Failures while filling: a row that cannot be listed (its key
  // taken, a key part holding ",", "~" or "|") is left out; for one member the pattern,
  // exception, break and area lists then stop, the other lists go on.
  void ShowLVPattern();
  void ShowlvShift();
  void ShowlvQA();
  void ShowlvQG();
  void ShowlvQSource();
  void ShowlvBreak();
  void ShowlvRout();
  void ShowlvPlant();
  void ShowlvMarket();
  void ShowlvQProf(int16_t& Tab);
  void ShowlvSkill();
  void ShowlvSkillException();
  void FillLVPattern();
  void FillLVShift();
  void FillLVBreak();
  void FillLVRout();
  void FillLVPlant();
  void FillLVMarket();
  void FillLVProf(int16_t& Tab);
  void FillLVSkill(int16_t& Tab);
  void FillLVSkillException(int16_t& Tab);
  // Rebuilds the list of a tab page (1 to 3) as its kind in the current mode fills it; a
  // page without a list kind is left as it is.
  void RefillTab(int16_t Tab);

  using RowList = Collection<WebRowPtr>;
  // The rows of the member or members for the mode, in table order (empty: nothing to show).
  void GetPatternRows(RowList& Rows);
  void GetExceptionRows(RowList& Rows);
  void GetExtraRows(RowList& Rows);
  // The rows whose fields after UID every one of Members members has (compared as decoded
  // fields; a member's second such row counts once), one row standing for each, in
  // first-seen order.
  static std::vector<WebRowPtr> GetCommonRows(const RowList& Rows, int16_t Members);

  // A list row's stored values: the UIDs of its members, its key values and the unformatted
  // value of each column (first column first).
  struct StoredRow {
    std::vector<std::string> UIDs, Keys, Cells;
  };
  // The stored values of a row of lvShift(List); a row the editor did not list is read from
  // its key and its shown texts.
  StoredRow RowValues(int16_t List, const forms::ListItem& Row) const;
  // The list kind shown on a tab page in the current mode (none outside its pages).
  std::optional<ListKind> KindOfTab(int16_t Tab) const;

  // --- adding, changing and deleting ------------------------------------------------------
  void lvShift_Click(int16_t Index);
  void lvShift_DblClick(int16_t& Index);
  // Hands one member (none: the editor's single member) and the page's kind to the dialog.
  void DisplayfrmAddSchedule(int16_t& Index, const std::shared_ptr<Scheduler>& Member);
  // The number of selected rows of a list.
  static int16_t GetSelectedCount(const forms::ListView& List);
  // Row key to first-column text of the selected rows, in list order.
  using Selection = std::vector<std::pair<std::string, std::string>>;
  // Removes the selected rows of lvShift(Index) from the member table of the selected tab,
  // recording each in the undo stack with its tag (UID "," key values).
  void UpdateScheduleArcheType(const Selection& Rows, int16_t Index);

  // --- the area and quota lines -------------------------------------------------------
  void DisplayFullRouting();
  void DisplayFullPlant();
  void DisplayFullMarket();
  void DisplayFullQuota();
  // Source: "Pattern", "Exception", "BUException" or "" (nothing in effect).
  void DisplayRoutLine(const std::string& Source, const std::string& Code, const std::string& Areas);
  void DisplayModeLine();

  // --- controls -------------------------------------------------------------------------
  forms::TabStrip TabSched{*this, "TabSched"};
  forms::ControlArray<forms::Frame> FraSched{*this, "FraSched", {1, 2, 3}};
  TabMembers<forms::ListView, 3> lvShift{FraSched, "lvShift"};
  TabMembers<forms::Label, 3> LblLstShift{FraSched, "LblLstShift"};
  TabMembers<forms::Label, 3> LblDate{FraSched, "LblDate"};
  TabMembers<forms::CommandButton, 3> cmdAdd{FraSched, "cmdAdd"};
  TabMembers<forms::CommandButton, 3> cmdDelete{FraSched, "cmdDelete"};
  TabMembers<forms::CommandButton, 3> cmdClose{FraSched, "cmdClose"};
  forms::MonthView Cal{FraSched(1), "Cal"};
  forms::MonthView CalShiftException{FraSched(2), "CalShiftException"};
  forms::MonthView calBreakException{FraSched(3), "calBreakException"};
  forms::CommandButton cmdProfList{FraSched(3), "cmdProfList"};

  forms::Label lblScheduleFor{*this, "lblScheduleFor"};
  forms::Label lblStartTime{*this, "lblStartTime"};
  forms::Label lblEndTime{*this, "lblEndTime"};
  forms::ControlArray<forms::Label> lblDisplayTimeLine{*this, "lblDisplayTimeLine", {1, 2}};
  forms::Label Label3{*this, "Label3"};
  forms::ControlArray<forms::Label> Label4{*this, "Label4", {0}};
  forms::ControlArray<forms::Label> lblHourStart{*this, "lblHourStart", {0}};
  forms::ControlArray<forms::Label> lblTimeLine{*this, "lblTimeLine", {1}};
  forms::TextBox txtShiftToolTip{*this, "txtShiftToolTip"};

  forms::Frame FraRoutLine{*this, "FraRoutLine"};
  forms::Label lblRoutinFor{FraRoutLine, "lblRoutinFor"};
  forms::Label lblModel{FraRoutLine, "lblModel"};
  forms::Label lblCurModel{FraRoutLine, "lblCurModel"};
  forms::Label lblAreas{FraRoutLine, "lblAreas"};
  forms::TextBox lblRoutAreas{FraRoutLine, "lblRoutAreas"};
  forms::TextBox txtRoutAreasToolTip{FraRoutLine, "txtRoutAreasToolTip"};
  // lblCurDate(1) above the time line, lblCurDate(2) on the area line.
  forms::Label lblCurDateDay{*this, "lblCurDate"};
  forms::Label lblCurDateLine{FraRoutLine, "lblCurDate"};
  forms::Label& lblCurDate(int Index) { return Index == 2 ? lblCurDateLine : lblCurDateDay; }

  Chart fraChartLine{*this, "fraChartLine"};

 private:
  void Layout();
  void Connect();
  template <class F>
  void Guarded(const char* Location, F&& Body);
  void ShowError(const Error& Failure, const char* Location);
  // The member the day view and the lines read: the single one, else the last of the set.
  std::shared_ptr<Scheduler> ShownMember() const;
  // The day's text of a calendar ("yyyy-mm-dd").
  static std::string DayOf(const forms::MonthView& Calendar);
  std::string RegionalDate(const std::string& Day) const;
  // "Pattern", "Exception", "BUException" or "" from the flags CurrentModel left.
  static std::string SourceOf(const RowSet& Rows);
  void ShowDayOff(const RowSet& Rows);
  // The area line of a kind: its row set and the model's code and areas.
  void DisplayFullArea(const std::shared_ptr<RowSet>& Rows);
  void WindowCaption();
  void ViewOnlyMessage();
  // Lists: set up the columns of a kind on a tab's list and fill it.
  void ShowList(ListKind Kind, int16_t Tab);
  void FillList(ListKind Kind, int16_t Tab);
  void LookUp(RowSource Source, RowList& Rows);
  // Adds one row of Source for the members UIDs to the list; raises when it cannot be listed.
  void AddListRow(forms::ListView& List, int16_t Tab, const AssignmentList& Spec, QorWebRow& Source,
                  const std::vector<std::string>& UIDs);
  std::string CellText(const ListColumn& Column, QorWebRow& Source, std::string& Stored) const;
  std::string SkillDescription(const std::string& Code) const;
  std::vector<std::string> MemberUIDs() const;
  // Adding and changing.
  IScheduleItemDialog& Dialog(const char* Action);
  void PrepareForMembers(int16_t& Index);
  void UpdateChanged();
  cTableColumns SkillsRecord(bool Change, int16_t& Index);
  // The selected row of a list that has rows; none when it has none selected.
  std::shared_ptr<forms::ListItem> SelectedRow(int16_t List);
  // A stored date as a date; the editor's date when it is not one.
  Date DateOf(const std::string& Stored) const;
  bool VerifySelectedDeletion(const std::string& Text);
  void RemoveScheduleRows(MasterDataController& Store, QorWebTable& Table,
                          const std::vector<std::string_view>& KeyColumns, const StoredRow& Row);
  // The UIDs and key values a row key holds (a row the editor did not list).
  static StoredRow KeyValues(const std::string& Key);

  Date date_{};
  std::shared_ptr<Scheduler> user_;
  std::shared_ptr<Scheduler::Members> users_;
  QIMController* controller_ = nullptr;
  int32_t mode_ = 0;
  int32_t memberKind_ = 0;
  std::string buid_;
  std::shared_ptr<const kit::Translate> translator_;
  std::string memberName_;
  std::string dayOffText_ = "<Day Off>";
  std::unique_ptr<kit::ToolTip> routAreasTip_;
  IScheduleItemDialog* itemDialog_ = nullptr;
  std::unique_ptr<frmBUExtra> buExtra_;
  // The stored values of the rows the editor listed, per list, by row key.
  std::array<std::unordered_map<std::string, StoredRow>, 3> listed_;
  DayTimeLine timeLine_;
  // Whether the press on Close or Add delivered its Click (then its release runs nothing).
  bool clicked_ = false;
};

}  // namespace qor::marrowby
