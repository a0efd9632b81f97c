#pragma once
// SRQDetail: the calendar grid, the main view of the technician calendar. One row per member
// (technician or business unit) in the member list grFSR on the left; one cell per member and
// day of the shown week in the day area picSched on the right, under the day header
// CalHeader1. The calendar control drives it: it hands it the business units, the display
// mode, the member kind and the week, and answers its events, through which the grid asks for
// master data, hands back changes and asks whether the login has timed out.
//
// The list is the master of row order and height (33 pixels): the day area draws the list's
// displayed rows in its order, and a height in the day area means the member of the list's
// row there. Day cells are painted into picSched's persistent image from the cell records the
// content pass caches in each member (CellContent), so a repaint asks the model nothing.
//
// Refill versus repaint: RefreshControl rebuilds the list from the controller's member trees;
// RedrawControl(true) relinks the trees (emptying the members' caches) and refills first, then
// repaints; RedrawControl(false) and Redraw only repaint.
//
// A commit is handed over in two steps: PutMasterData keeps the record, the next InitControl
// raises PutMasterDataRequest once and clears the pending flag at once (also when the call
// ends there because mbUnloadMe was set), so no later InitControl sends the same changes.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorCallback/QorCallBack.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/FlatScrollBar.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Event.h"
#include "Web/Marrowby/CalendarGrid/CalHeader.h"
#include "Web/Marrowby/CalendarGrid/CellContent.h"
#include "Web/Marrowby/MasterData/CalParams.h"

namespace qor {
class QorWebData;
class QorWebRow;
class QorWebTable;
}  // namespace qor

namespace qor::kit {
class ToolTip;
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class CellSurface;
class ConfigGlobals;
class FrmShift;
class frmAddSchedule;
class PTOController;
class QIMController;
class Scheduler;
class ToolTipGenerator;
class UserSearch;

class SRQDetail : public forms::UserControl {
 public:
  SRQDetail(forms::Control& container, std::string name, ConfigGlobals& globals);
  ~SRQDetail() override;

  std::string TypeName() const override { return "SRQDetail"; }

  // --- events raised to the host, synchronously ------------------------------------------
  // 1: "#", the request record, the master-data document (the host hands back its master
  // data), the request text (not read).
  Event<std::string&, CalParams&, std::shared_ptr<QorWebData>&, std::string&> GetMasterData;
  // 2: the commit record, the document (the host may replace it with the refreshed one).
  Event<CalParams&, std::shared_ptr<QorWebData>&> PutMasterDataRequest;
  // 3: a time-off status change: record, document.
  Event<CalParams&, std::shared_ptr<QorWebData>&> PutPTOStatusChange;
  // 4: session check: two texts of the host's, the timed-out flag it sets.
  Event<std::string&, std::string&, bool&> TimeOut;
  // 15: every move while the vertical splitter is dragged.
  Event<> SplitterMoved;
  // 16: a progress text.
  Event<std::string&> Status;
  // The calendar's check of a host answer (answer, location), which the time-off controller's
  // answers pass; true when the answer holds an error table.
  std::function<bool(Variant&, const std::string&)> AnswerCheck;

  // --- public fields --------------------------------------------------------------------
  bool mbUnloadMe() const { return unloadMe_; }
  void SetmbUnloadMe(bool On) { unloadMe_ = On; }
  // The list row selected again after RefreshControl (0: none).
  int16_t grFSRSelectedRow() const { return selectedRow_; }
  void SetgrFSRSelectedRow(int16_t Row) { selectedRow_ = Row; }

  // --- properties -----------------------------------------------------------------------
  void SetBUID(std::string List) { buid_ = std::move(List); }
  const std::string& BUID() const { return buid_; }
  int32_t FilterWhat() const { return filterWhat_; }
  void SetFilterWhat(int32_t Mode) { filterWhat_ = Mode; }
  int32_t Member() const { return member_; }
  void SetMember(int32_t Kind) { member_ = Kind; }
  // The current date as a short-date text; writing "" means today (year "/" month "/" day).
  std::string Today() const;
  void SetToday(const std::string& Text);
  float MinWidth() const { return minWidth_; }
  void SetMinWidth(float Twips) { minWidth_ = Twips; }
  float MinHeight() const { return minHeight_; }
  void SetMinHeight(float Twips) { minHeight_ = Twips; }
  // Shares of the width (and height) the list takes; writing has no effect.
  float StretchRatio() const { return stretchRatio_; }
  void SetStretchRatio(float) {}
  float StretchRatioH() const { return stretchRatioH_; }
  void SetStretchRatioH(float) {}
  // The list, the menus and the day area follow the control's Enabled.
  void SetEnabled(bool On) override;

  // --- methods --------------------------------------------------------------------------
  // The header's captions of the range, kept as HeaderTexts.
  void CalHeaderText(const std::string& First, const std::string& Last);
  const std::vector<std::string>& HeaderTexts() const { return headerTexts_; }
  // The caption of shown day d (1..7), "" before the header made them.
  std::string HeaderText(int Day) const {
    return Day >= 1 && Day < static_cast<int>(headerTexts_.size()) ? headerTexts_[static_cast<size_t>(Day)] : "";
  }
  // Lays the children out (list, splitters, day area, header) and repaints.
  void Resize();
  // Reloads the model objects from the master data after the definitions changed.
  void RebuildArchetypes();
  // Rebuild: relink the member trees and refill first. Errors show "Error in RedrawControl:".
  void RedrawControl(bool Rebuild);
  // Rebuilds the list's columns and rows; Draw: repaint the day area as well.
  void RefreshControl(bool Draw);
  // Keeps the record of the next master-data update, sent by the next InitControl.
  void PutMasterData(std::shared_ptr<CalParams> Record);
  bool HasPendingUpdate() const { return pending_ != nullptr; }
  void Redraw();
  // Sets the grid up for a data set (see the class comment for the commit); hands back the
  // user cache, the new controller and the new time-off controller.
  void InitControl(std::shared_ptr<UserSearch>& UserCache, std::shared_ptr<QIMController>& Controller,
                   std::shared_ptr<PTOController>& TimeOffController, std::string& BUList,
                   const std::shared_ptr<QorWebData>& ProfileData, int32_t ProfileRow,
                   std::shared_ptr<QorWebData>& TranslationData, std::shared_ptr<CalParams>& Record);
  // Terminates the controller and the user cache of the last InitControl.
  void ClearCalendar();
  const std::shared_ptr<Scheduler>& SelectedUser() const { return selectedUser_; }
  // Stores the member and selects its row (none stored when it has none), focuses the list.
  void SetSelectedUser(std::shared_ptr<Scheduler> Member);
  // Reads the client filter ("RWFilter" Role, Key1, Key2) of the profile document.
  void SetFilterConfigData(const std::shared_ptr<QorWebData>& Profile);
  // A new day-cell tip generator for the display mode.
  void DisplaySchedTips();
  // A new technician set of the controller, only the members of its units and filters.
  void CheckClientFiltering();
  // Opens the assignment editor for attribute item Index on the selected members (row 1
  // selected first when none is): 0 the current mode, 1 routing, 2 skills, 3 proficiencies.
  void ViewAttributes(int16_t Index);
  // The last attribute item asked for.
  int16_t ShownAttributes() const { return attributes_; }
  // --- export and print (SRQDetailExport.cpp, SRQDetailPrint.cpp) ---------------------------
  // A day list: the member values, then the values of one day for the display mode.
  using DayList = std::vector<std::string>;
  // One member row of the export: its seven day lists.
  using ExportRow = std::array<DayList, 7>;
  // The kinds of day values, each with its captions.
  enum ExportKind : int {
    ShiftKind, RouteKind, PlantKind, MarketKind, QuotaAreaKind, QuotaGroupKind, QuotaSourceKind, kExportKinds
  };
  // The kind a display mode's days hold, or -1 for a mode without day values.
  static int ExportKindOf(int32_t Mode);
  // Writes the shown week of every list row to FileName (nothing when no row is shown) and
  // tells the user; a write failure is shown instead. Errors while the table is built reach
  // the caller before anything is written.
  void ExportFile(const std::string& FileName);
  // The table of all list rows; FirstDayIndex: 8 for technicians, 3 for units.
  void BuildExportData(int32_t& FirstDayIndex, std::vector<ExportRow>& Table);
  // The captions of the member values, in the export's order.
  std::vector<std::string> MemberCaptions() const;
  // A kind's translated captions, its caption line (each caption after a ",") and its
  // header row of the print page.
  const std::vector<std::string>& KindCaptions(int Kind) const { return kindCaptions_[Kind].captions; }
  const std::string& KindCaptionLine(int Kind) const { return kindCaptions_[Kind].line; }
  const std::string& KindHeaderRow(int Kind) const { return kindCaptions_[Kind].headerRow; }
  // Writes the week as the page "mbview.htm" in the user's private print folder, once the
  // user confirmed, and hands it to the opener; Caption's text is the heading.
  void PrintFile(forms::Control& Caption, forms::Control& Owner);
  // Starts a program with its arguments (never through a shell).
  using Opener = std::function<void(const std::string& Program, const std::vector<std::string>& Arguments)>;
  void SetOpener(Opener Open) { opener_ = std::move(Open); }
  // The folder the print page goes to ("" the default: a folder of the user's own in the
  // temporary folder).
  void SetPrintFolder(std::string Folder) { printFolder_ = std::move(Folder); }
  // The folder the next print uses, made (mode 0700) when missing; raises 75 when the
  // folder is not the user's own private one.
  std::string PrintFolder() const;
  std::string CaptionFontSize = "8pt", CaptionFontName = "Verdana", DoneText = "Done", OfText = "of";

  // --- member list (SRQDetailList.cpp) --------------------------------------------------
  void BuildMemberColumns(const std::shared_ptr<QorWebData>& TranslationSource);
  void InitRowHeight();
  void FillUserRows();
  void FillBusinessUnitRows();
  void SelectMemberRow();
  void SortBySelectedColumns(int Order);
  void ShowSelectedColumns(bool Show);
  void ShowAllColumns();
  // The member of the list's row at y (twips from the rows' top), or none.
  std::shared_ptr<Scheduler> MemberAtY(float Y) const;
  std::string MemberTipAtY(float X, float Y) const;

  // --- the list's arrangement (SRQDetailLayout.cpp) ----------------------------------------
  // Keeps the arrangement in the profile's "GantSchedConfig" table (added when missing), in
  // row Row (0 becomes 1, also in the caller's variable).
  void BindLayoutProfile(const std::shared_ptr<QorWebData>& Profile, int32_t& Row);
  // Writes the list's arrangement into the layout row; nothing while a restore runs.
  void SaveLayout();
  // Applies the layout row to the list.
  void RestoreLayout();
  // The layout table in use (a private one until a profile is bound).
  std::shared_ptr<QorWebTable> LayoutTable();

  // --- day cells (SRQDetailDraw.cpp) ----------------------------------------------------
  void DrawVisibleRows();
  // The cells of the list's displayed rows onto a surface (what DrawVisibleRows paints into
  // the day area, without its privilege check and clearing).
  void PaintVisibleRows(CellSurface& Surface);
  // The day column under x (twips of the day area): 1..7; the last pixels belong to Saturday.
  int16_t DayAtX(float X) const;
  Date DateAtX(float X, float Y) const;
  std::string CellToolTipAt(float X, float Y) const;

  // --- interaction (SRQDetailInput.cpp) -------------------------------------------------
  void MoveVerticalSplitter(float X);
  void MoveHorizontalSplitter(float Y);
  void mnuFSRList_Click(int Index);
  void mnuAttribute_Click(int Index) { ViewAttributes(static_cast<int16_t>(Index)); }
  // The largest selection the assignment editor opens for.
  static constexpr int kMaxEditorMembers = 200;

  // --- what the host and the tests see -----------------------------------------------------
  const std::shared_ptr<QorWebData>& Document() const { return document_; }
  const std::shared_ptr<QIMController>& Controller() const { return QIMControl; }
  const std::shared_ptr<PTOController>& TimeOffController() const { return PTOControl; }
  const std::shared_ptr<kit::Translate>& Translator() const { return translator_; }
  kit::ToolTip& Tips() const { return *toolTip_; }
  const CellContent& Content() const { return content_; }
  int32_t Refreshes() const { return refreshes_; }
  int32_t Redraws() const { return redraws_; }
  float RowHeight() const { return rowHeight_; }

  // --- children, in the order they are made ------------------------------------------------
  forms::ListGrid grFSR{*this, "grFSR"};
  forms::PictureBox picStretch{*this, "picStretch"};
  forms::PictureBox picSched{*this, "picSched"};
  CalHeader CalHeader1{*this, "CalHeader1"};
  forms::PictureBox picStretchH{*this, "picStretchH"};
  forms::FlatScrollBar fsbV{*this, "fsbV"};
  forms::FlatScrollBar fsbH{*this, "fsbH"};
  // The column menu, shown on a right click of the list's header while columns are selected.
  forms::Menu mnuFSRListMenu{*this, "mnuFSRListMenu"};
  forms::ControlArray<forms::Menu> mnuFSRList{mnuFSRListMenu, "mnuFSRList", {0, 1, 2, 3, 4}};
  // The attribute menu, shown on a right-button release over the technicians' list in the
  // shift and routing views.
  forms::Menu mnuAttributes{*this, "mnuAttributes"};
  forms::ControlArray<forms::Menu> mnuAttribute{mnuAttributes, "mnuAttribute", {0, 1, 2, 3}};

 private:
  void Connect();
  // Translated menu captions and the export and print captions.
  void LoadCaptions();
  int32_t GetMemberValues(const Scheduler& Member, DayList& List) const;
  std::vector<std::string> BuildCsvLines(const std::vector<ExportRow>& Table, int32_t FirstDayIndex) const;
  void WriteExportFile(const std::string& FileName, const std::vector<std::string>& Lines);
  std::string PrintHeaderRow(const std::string& CaptionLine) const;
  std::vector<std::string> BuildPrintLines(const std::vector<ExportRow>& Table, int32_t FirstDayIndex);
  std::string BuildPrintDayRow(const std::string& Width, const std::string& Joined, int Day) const;
  void WritePrintFile(const std::vector<std::string>& Lines, const std::string& Head);
  std::shared_ptr<QorWebRow> LayoutRow();
  // The attribute items the display mode offers (the others keep their visibility).
  void SetAttributeMenu();
  void FinishFill(int LastRow, int FirstColumn);
  void RequestMasterData(CalParams& Record, std::shared_ptr<QorWebData>& Document);
  void SetPTOControl(std::shared_ptr<PTOController> Controller);
  bool Privileged() const;
  bool Holds(const char* Code) const;
  std::string Phrase(const std::string& Code, const std::string& Default) const;
  void CallbackSched_GotMsg(uint32_t Msg, forms::WParam WParam, forms::LParam LParam);
  void grFSR_DblClick(int Row, int Col);
  void picSched_DblClick();
  void picSched_MouseMove(float X, float Y);
  void NewEditor();
  void ShowEditor();
  // Opens the editor made by NewEditor in Mode on the selected rows when two or more are
  // selected (refused past kMaxEditorMembers), else on Member.
  void OpenEditor(int32_t Mode, std::shared_ptr<Scheduler> Member);
  void ShowAssignmentEditor(int32_t Mode);
  bool SessionTimedOut();

  ConfigGlobals& globals_;
  forms::Control& frame_;
  std::shared_ptr<QorCallBack> CallbackSched;
  std::shared_ptr<QIMController> QIMControl;
  std::shared_ptr<PTOController> PTOControl;
  // The schedule item dialog every editor of this grid opens: made at its first use and kept
  // while the grid is loaded (declared first, so it outlives the editor).
  std::unique_ptr<frmAddSchedule> itemDialog_;
  std::unique_ptr<FrmShift> fShift;
  std::unique_ptr<kit::ToolTip> toolTip_;
  std::shared_ptr<kit::Translate> translator_;
  std::shared_ptr<ToolTipGenerator> rowTips_, cellTips_;
  std::shared_ptr<UserSearch> userCache_;
  std::shared_ptr<QorWebData> document_;
  CellContent content_;
  struct KindCaption {
    std::vector<std::string> captions;
    std::string line, headerRow;
  };
  std::array<KindCaption, kExportKinds> kindCaptions_;
  Opener opener_;
  std::string printFolder_;
  std::shared_ptr<QorWebTable> layoutTable_;
  int32_t layoutRow_ = 1;
  bool restoringLayout_ = false;

  std::string buid_, roleFilter_, key1Filter_, key2Filter_;
  int32_t filterWhat_ = 0, member_ = 0;
  Date today_{};
  std::vector<std::string> headerTexts_;
  float stretchRatio_ = 0.2f, stretchRatioH_ = 0.2f, minWidth_ = 0, minHeight_ = 0;
  float innerWidth_ = 0, innerHeight_ = 0;
  bool draggingV_ = false, draggingH_ = false, applyingLayout_ = false;
  float lastX_ = 0, lastY_ = 0;
  float rowHeight_ = 33;
  std::shared_ptr<Scheduler> selectedUser_;
  std::shared_ptr<Collection<std::shared_ptr<Scheduler>>> selectedUsers_;
  std::string requestText_;
  std::shared_ptr<CalParams> pending_;
  std::string timeOutText1_, timeOutText2_;
  bool timedOut_ = false, initialised_ = false, controllerLive_ = false, unloadMe_ = false;
  int16_t selectedRow_ = 0, attributes_ = 0;
  int32_t refreshes_ = 0, redraws_ = 0;
};

}  // namespace qor::marrowby
