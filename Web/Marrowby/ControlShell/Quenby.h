#pragma once
// Quenby: the technician calendar a host places in one of its windows. It never talks to a
// server: everything it needs it asks of its host through the events of CalendarRequests
// (one CalParams record per request, answered in ResultXML before the event returns), and
// every answer passes CheckError first. ResetControl starts it (session, phrases, profiles,
// the calendar selection, the toolbar shaped by the privileges); the grid's requests are
// relayed to the host; DoCommit sends the pending master-data changes and, with bUnload,
// releases the control's data. A failed request locks the control (toolbar and date picker
// disabled) until the next ResetControl.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Forms/CommonDialog.h"
#include "Platform/Forms/DTPicker.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/HostRequests.h"
#include "Web/Marrowby/CalendarGrid/SRQDetail.h"
#include "Web/Marrowby/ControlShell/CalTitle.h"
#include "Web/Marrowby/ControlShell/CalendarRequests.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"

namespace qor {
class QorWebData;
class QorWebProfiles;
class QorWebRow;
class QorWebTable;
}  // namespace qor

namespace qor::kit {
class ErrorDialog;
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class FrmDefinitions;
class PTOController;
class QIMController;
class UserSearch;
class frmFilter;
class frmFilterClient;
class frmGotoTech;

class Quenby : public forms::UserControl {
  // First, so the child controls below find them made.
  std::shared_ptr<kit::ControlContext> context_ = std::make_shared<kit::ControlContext>("marrowby/RW.log");
  std::unique_ptr<ConfigGlobals> globals_ = std::make_unique<ConfigGlobals>(context_);

 public:
  using Requests = CalendarRequests;
  using Events = kit::HostRequests<CalendarRequests, bool>;

  explicit Quenby(std::string name = "Quenby1");
  Quenby(forms::Control& container, std::string name);
  ~Quenby() override;

  std::string TypeName() const override { return "Quenby"; }

  // --- public members, in the order of the interface -----------------------------------
  DisplayMode FilterWhat() const { return filterWhat_; }
  void SetFilterWhat(DisplayMode Mode) { filterWhat_ = Mode; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string Text);
  // True when the answer (text, table, document, profiles or one profile) carries an "Error"
  // table; shows a numbered report (and keeps its number) and an "MDMErrorResponse" report.
  bool CheckError(Variant& data, const std::string& Location);
  void ResetControl();
  void RefreshWindowName();
  void Resize();
  std::string URIEscape(std::string& URI) const;
  void DoCommit(bool& bUnload);
  void DoCommit() {
    bool no = false;
    DoCommit(no);
  }
  void SetCalendarSettings();

  // --- what the host and the tests see ---------------------------------------------------
  Events& HostEvents() { return events_; }
  bool IsStarted() const { return started_; }
  kit::ControlContext& Context() const { return *context_; }
  ConfigGlobals& Globals() const { return *globals_; }
  const std::shared_ptr<QorWebData>& MasterData() const { return masterData_; }
  const std::shared_ptr<QorWebProfiles>& Profiles() const { return profiles_; }
  const std::shared_ptr<kit::Translate>& Translator() const { return translator_; }
  int32_t LastErrorNumber() const { return lastErrorNumber_; }
  bool TimedOut() const { return timedOut_; }
  const std::string& LastActivity() const { return lastActivity_; }
  void SetLastActivity(std::string Text) { lastActivity_ = std::move(Text); }
  const std::string& TimeOut() const { return timeOut_; }
  const std::string& LoginID() const { return loginID_; }
  int32_t UserUID() const { return userUID_; }
  const std::string& Language() const { return language_; }
  const std::string& PrivilegeList() const { return privilegeList_; }
  const std::string& BUIDUnionList() const { return buidUnionList_; }
  int32_t MemberKind() const { return memberKind_; }
  int32_t ViewMemberKind() const { return viewMemberKind_; }
  bool Reloading() const { return reloading_; }
  const std::shared_ptr<QIMController>& Controller() const { return controller_; }
  const std::string& SelectionList() const { return selectionList_; }
  const std::string& FilterBUID() const { return filterBUID_; }
  // The calendar selection dialog, one per control.
  frmFilter& SelectionDialog();
  // The capacity report selection, modal; the grid is refreshed after a report was shown.
  void OpenCapacityReport();
  // The session check before a user action: true when the session has timed out.
  bool CheckTimeOut();
  // The grid's session check.
  void GridTimeOut(std::string& LastCheck, std::string& TimeOutText, bool& Flag);
  // Opens the definitions editor for the current mode (with "SC" or "SCV"), modally; when it
  // changed definitions the grid is drawn again.
  void ShowDefinitions();
  // The time-off policy window over the signed-in user's business units.
  void ShowPTOPolicy();
  // The review window of the technicians' time-off requests; the grid redrawn after it.
  void ShowPTORequests();

  // --- child controls, in the order they are made ---------------------------------------
  forms::Frame frmRW{*this, "frmRW"};
  forms::ImageList imNormal{frmRW, "imNormal"};
  forms::ImageList imHot{frmRW, "imHot"};
  forms::Toolbar tbToolBar{frmRW, "tbToolBar"};
  CalTitle CalTitle1{frmRW, "CalTitle1", *globals_};
  forms::DTPicker DatePicker1{frmRW, "DatePicker1"};
  forms::Label lblDisplay{frmRW, "lblDisplay"};
  SRQDetail SRQDetail1{frmRW, "SRQDetail1", *globals_};
  forms::CommonDialog CommonDialog1{frmRW, "CommonDialog1"};

  // The toolbar's commands (also what its clicks run).
  void ButtonClicked(const std::string& Key);
  void MenuChosen(const std::string& Key);

 private:
  void Construct();
  void BuildToolbar();
  void Relay();

  // --- the start (QuenbyStart.cpp) ------------------------------------------------------
  void SetSessionInfo(const std::string& Answer);
  void LoadTranslation();
  void LoadProfiles();
  void ApplySessionPrivileges();
  void ApplyToolbarPrivileges(bool Shifts, bool Quota, bool Routing, bool Plant, bool Market, bool Policy);
  bool SelectionHolds(std::string_view Code) const;
  void ShowSelection();
  void StatusText(const char* Code, const char* Default);
  void RaiseStatus(const std::string& Text);
  std::string Phrase(const std::string& Code, const std::string& Default) const;

  // --- lock, time-out (QuenbyRelays.cpp) ------------------------------------------------
  void LockControl();
  void EnableToolbar(bool Enable);
  void DisableAll();
  void AskTimeOut(std::string& LastCheck, bool& Flag);
  void SessionTimedOut();
  bool ReportError(const std::shared_ptr<QorWebTable>& Table, const std::string& Location);
  // An answer the web-data library could not read: its error in the error dialog, and its
  // number kept, so the start locks the control.
  void ReportBadAnswer(const Error& Failure, const std::string& Location);
  void ShowErrorDialog(int32_t Number, const std::string& Description, const std::string& Location);

  // --- relays (QuenbyRelays.cpp) --------------------------------------------------------
  void RequestMasterData(const std::string& Unused, CalParams& Record);
  void GridGetMasterData(CalParams& Record, std::shared_ptr<QorWebData>& Document);
  void GridPutMasterData(CalParams& Record, std::shared_ptr<QorWebData>& Document);
  void GridPutPTOStatusChange(CalParams& Record);
  void CopyTables();
  void ReleaseData();

  // --- the title bar, the date picker and the dialogs (QuenbyDialogs.cpp) ------------------
  void PeriodChanged();
  void DateChosen();
  void SelectionMasterData(std::shared_ptr<QorWebData>& Data);
  void DisplayCalendar(const std::string& Mode, int32_t Member, const std::shared_ptr<QorWebRow>& ConfigRow);
  void BuildBusinessUnitIndex();
  void ExpandSelection();

  // --- toolbar and views (QuenbyToolbar.cpp) --------------------------------------------
  void TranslateToolbar();
  void ApplyViewAttributes();
  void SetAttributeMenus(bool Shift);
  void ShowUserView(DisplayMode Mode, const std::string& Name);
  void ShowBUView(DisplayMode Mode, const std::string& Name);
  void ApplyView(int32_t Kind, DisplayMode Mode, bool Changed);
  void SetMenu(const char* Button, const char* Item, bool Enabled);
  void SetMenuShown(const char* Button, const char* Item, bool On);
  void SetButton(const char* Key, bool Enabled);
  void RemoveButton(const char* Key);
  std::string MenuText(const char* Button, const char* Item) const;
  void PrintCalendar();

  // --- toolbar commands (QuenbyCommands.cpp) ----------------------------------------------
  void OpenClientFilter();
  void ApplyClientFilter();
  // Asks to save pending changes first, then starts over with the calendar selection.
  void ReloadCalendar();
  void SaveProfiles();
  void GoToMember();
  void ExportCalendar();
  void ShowAboutBox();

  // The answer rule: the check of the answer text under the request's location.
  Events events_{"Quenby", [this](CalParams& r, const std::string& location) {
                   Variant answer(r.ResultXML);
                   return CheckError(answer, location);
                 }};
  std::unique_ptr<kit::ErrorDialog> errorDialog_;
  std::unique_ptr<frmFilter> fFilter_;
  std::unique_ptr<FrmDefinitions> fDefinitions_;  // while the definitions editor is open
  std::unique_ptr<frmFilterClient> fFilterClient_;
  std::unique_ptr<frmGotoTech> fGotoTech_;

  DisplayMode filterWhat_ = UsrSched;
  std::shared_ptr<QorWebData> masterData_;
  std::string caption_;
  bool reloading_ = false;
  std::shared_ptr<QorWebProfiles> profiles_;
  std::shared_ptr<kit::Translate> translator_;
  int32_t lastErrorNumber_ = 0;
  std::shared_ptr<UserSearch> capacitySearch_;
  std::string loginID_;
  int32_t userUID_ = 0;
  std::string userUIDText_;  // as the host wrote it; what the selection dialog gets
  std::string enterpriseID_, tz_, dst_, domainName_, buidListNames_, buidUnionList_, buidPermissionList_, language_,
      operatorID_, privilegeList_, timeOut_;
  std::string filterBUID_, filterRole_, filterKey1_, filterKey2_;
  std::string lastActivity_;
  bool timedOut_ = false;
  std::string selectionList_;
  // The "BusinessUnit" rows of the master data by "UID", in table order.
  Dictionary<std::string, std::shared_ptr<QorWebRow>> businessUnits_;
  std::shared_ptr<QIMController> controller_;
  std::shared_ptr<PTOController> timeOffController_;
  int32_t memberKind_ = 0;
  int32_t viewMemberKind_ = 0;
  std::shared_ptr<QorWebRow> selectionProfileRow_;
  static constexpr int kDefaultPointer = 0;
  bool started_ = false;
  bool updateAccepted_ = false;  // the last master-data update passed the answer check
};

}  // namespace qor::marrowby
