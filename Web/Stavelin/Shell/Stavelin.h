#pragma once
// Stavelin: the dispatch board, the public user control of StavelinCtl. A host creates it,
// starts it with ResetControl, answers its request events, stops it with StopControl and
// releases it (or calls DoCommit). The control never talks to a server: every piece of data
// it needs and every change it makes reaches the host as a request event carrying one
// SVParams record, which the host answers before the event returns.
//
// The 38 host events keep their dispatch identifiers (EventId, EventName), declared once in
// BoardRequests: every event but 16 `Status` takes an SVParams by reference; `Status` takes a
// text. A host connects to a request by id or name (ConnectRequest, RequestEvent), or to
// every event at once (ConnectAll).
//
// State the original kept library-wide (the session language, the regional settings, the
// login, the privileges, the phrase table) is kept in the board's own context
// (kit::ControlContext), handed to its sub-objects and dialogs, so two boards in one host
// never share it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/Image.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/HostRequests.h"
#include "Web/ControlKit/RegionalFormats.h"
#include "Web/Stavelin/Common/StateLabel.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/ScrollSide.h"
#include "Web/Stavelin/GanttBoard/TimeLine.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Model/PoolPlaces.h"
#include "Web/Stavelin/Shell/BUItem.h"
#include "Web/Stavelin/Shell/BoardRequests.h"
#include "Web/Stavelin/Common/SVParams.h"

namespace qor {
class QorTimer;
class QorWebData;
class QorWebProfiles;
class QorWebTable;
}  // namespace qor

namespace qor::forms {
class Timer;
}  // namespace qor::forms

namespace qor::kit {
class ControlContext;
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class FMConfiguration;
class FMFilter;
class FMSelect;
class FSR;
class FSRList;
class IRoute;
class MapControl;
class Messages;
class Optimizer;
class ScheduleHelper;
class SmartGap;
using kit::Translate;
class UndoStack;
class AssignmentRules;
class WorkOrders;
class IRouteEntity;
using RouteEntityRef = std::shared_ptr<IRouteEntity>;
class WOAvailableSlots;
class WOFSRMenus;
class WOHouseCheck;
class WOQuotaReschedule;
class WOSMain;
class Workorder;
class frmGenAbout;
class frmGotoTech;
class frmGotoWO;
class frmResponses;
class GoToWOFilter;

class Stavelin : public forms::UserControl {
 public:
  // The host events' table (ids, names, answer fields) and the record's fields.
  using Requests = BoardRequests;
  static constexpr int EventCount = Requests::Events.Count();

  // The event's name ("GetWorkOrders" for 1); empty for an unknown id.
  static constexpr std::string_view EventName(int id) { return Requests::Events.Name(id); }
  // The id of an event name (exact spelling); 0 when there is none.
  static constexpr int EventId(std::string_view name) { return Requests::Events.Id(name); }

  // An instance hosted alone (a top-level window of its own), and one inside a container.
  explicit Stavelin(std::string name = "Stavelin1");
  Stavelin(forms::Control& container, std::string name);
  ~Stavelin() override;

  std::string TypeName() const override { return "Stavelin"; }

  // --- public members, in the order of the interface ---------------------------------
  // Sets the current time of the time line, the boards, the map and the technician lists
  // and, unless DontCenter, centres the boards on it.
  void CenterToNow(Date& CurrentTime);
  void CenterToNow(Date& CurrentTime, bool& DontCenter);
  // Starts or restarts the control; never passes a failure to the host.
  void ResetControl();
  // The URI escaped; empty when that fails.
  std::string URIEscape(std::string& URI);
  // Stops the control: empty master data and profiles, empty boards, only the toolbar on.
  void StopControl();
  // Whether a reset ended with an accepted selection.
  bool IsStarted() const { return mStarted; }
  // The answer check: whether data (a text or a web-data object) holds an "Error" table;
  // a non-zero error is shown in the error dialog and remembered.
  bool CheckError(Variant& data, std::string location);
  // Kept for the host; the control never reads it.
  bool StandAloneFlag = false;
  // Runs the teardown at once.
  void DoCommit();
  // Switches toolbar, map, boards, scroll strips, time line, state labels and icons together.
  void DoEnable(bool& flag);
  // Reads the regional settings from the master data.
  void GetRegionalFormats();
  // The signal-measurement business unit of BUID; empty when the unit is unknown.
  std::string GetSMIBU(std::string& BUID);

  // --- inside the library --------------------------------------------------------------
  WOSMain* CloseOutController() const { return mWOSMain.get(); }
  int32_t LastErrorNumber() const { return mLastErrorNumber; }
  const std::string& LastErrorDescription() const { return mLastErrorDescription; }
  void ClearError();
  // Creates or replaces the file Path and writes Text into it in UTF-16.
  void WriteTextFile(const std::string& Path, const std::string& Text);

  // --- host events (the rows of BoardRequests) --------------------------------------
 private:
  // What the answer check found in a request's answer: whether it held an error table, and
  // the table it read from a plain table answer or the document it read from a data answer
  // (for the loader of the same answer).
  struct CheckedAnswer {
    bool Error = false;
    std::shared_ptr<QorWebTable> Table;
    std::shared_ptr<QorWebData> Data;
    explicit operator bool() const { return Error; }
  };
  // The board's answer rule: the answer check of the request's "ResultXML".
  CheckedAnswer CheckRequest(SVParams& params, const std::string& location);
  kit::HostRequests<Requests, CheckedAnswer> requests_{
      "Stavelin", [this](SVParams& params, const std::string& location) { return CheckRequest(params, location); }};

 public:
  // Progress and result texts (event 16).
  Event<const std::string&>& Status = requests_.TextOf("Status");

  // The request event of an id or name; nullptr for 16 (Status, a text event) and unknown ones.
  Event<SVParams&>* RequestEvent(int id) { return requests_.Find(id); }
  Event<SVParams&>* RequestEvent(std::string_view name) { return requests_.Find(name); }
  // Connects a handler to the request event of an id or name; raises 5 for Status or an
  // unknown event.
  Connection ConnectRequest(int id, std::function<void(SVParams&)> handler) {
    return requests_.Connect(id, std::move(handler));
  }
  Connection ConnectRequest(std::string_view name, std::function<void(SVParams&)> handler) {
    return requests_.Connect(name, std::move(handler));
  }
  // One handler for every event, in the order raised: a request comes with its id and
  // record (status null), Status with id 16 and its text (params null).
  using AnyEventHandler = std::function<void(int id, SVParams* params, const std::string* status)>;
  void ConnectAll(AnyEventHandler handler) { requests_.ConnectAll(std::move(handler)); }
  // The same for a host that knows the record by its field names only.
  void ConnectHost(kit::HostedControl::HostHandler handler) { requests_.ConnectHost(std::move(handler)); }

  // --- members the board's toolbar, keys and layout call -------------------------------
  // Puts the child controls into a state: 0 busy (everything off), 1 started (everything
  // on, "Gantt" or "Map" off by the view, "Reset" and "Commit" only with pending changes),
  // 2 not started (only the "Select" button usable). Other values do nothing.
  void UpdateControlStates(int state);
  // Lays out the child controls for the size, view, pool share and zoom, and writes the
  // view settings ("UnaRatio", "ZoomLevel", "ZoomLevelMap") into the settings row; a step
  // that fails is skipped (first: unused, kept for the callers of the first display).
  void ArrangeControls(bool first);
  // Gives the pool board the height (twips) when it lies strictly between 600 and the
  // height that leaves the technician board its smallest height (at most the inner height
  // less 300), then lays out again; any other height changes nothing.
  void SetPoolHeight(float height);
  // The largest pool height the splitter can give (exclusive).
  float PoolHeightLimit();
  // The views: the toolbar's "Gantt" and "Map" buttons, "MapMode" in the settings row, the
  // layout and the host's Status text.
  void SwitchToGanttView();
  void SwitchToMapView();
  // Enables or disables the seven status labels (stopping at the first that refuses).
  void EnableStatusLabels(bool on);
  // The time of day the boards treat as now: 00:00:00 for a later work date, 23:59:59 for
  // an earlier one, the current time's for today.
  Date GetBoardTime();
  // Minutes one arrow step moves the time line: the settings' scroll unit x 10 less the zoom
  // level, at least one minute.
  int32_t ScrollStep();
  // The key handler (F5 runs the quick reload).
  void UserControl_KeyDown(int16_t KeyCode, int16_t Shift);

  // The reload (Full: the full reload by selection, else the quick one). A reload asked for
  // while one or a mail poll runs (from a timer tick, a key or a host call at one of its yield
  // points) is deferred: it runs once the running one has ended (a full one asked for wins
  // over a quick one), so two runs never interleave on the same lists.
  void RefreshAll(bool Full);
  // Whether a reload is under way.
  bool Reloading() const { return reloading_; }
  // The step text of the last reload: the last step it finished.
  const std::string& StepText() const { return mStepText; }
  // The current time from the host's last work-order answer.
  Date CurrentTime() const { return mCurrentTime; }
  // The login of the last full reload (the close-out builds its identifiers from it).
  const std::string& CurrentLoginID() const { return mCurrentLoginID; }
  // The map data (made by the first reload's finish).
  const std::shared_ptr<MapControl>& Map() const { return mMap; }

  // --- transaction responses ----------------------------------------------------------
  // The three response tables.
  const std::shared_ptr<QorWebTable>& WOMResponse() const { return mWOMResponse; }
  const std::shared_ptr<QorWebTable>& BookResponse() const { return mBookResponse; }
  const std::shared_ptr<QorWebTable>& SMIResponse() const { return mSMIResponse; }
  // Copies the error rows of a booking or quota answer into "BookResponse", the failed rows of
  // a signal-measurement answer into "SMIResponse"; then renews the indicator.
  void AddCQMResponses(const std::string& XML);
  void AddSMIResponses(const std::string& XML);
  // Shows the blinking indicator while any response table has a row, hides it otherwise.
  void ShowResponseIndicator();
  // The indicator's blink timer (750 ms).
  QorTimer* RespTim() const { return RespTim_.get(); }
  // The responses window of the last click on the indicator.
  const std::shared_ptr<frmResponses>& ResponsesWindow() const { return RespForm; }
  // The work order of a WorkOrderID and SMSID on the pool or a technician's route; nullptr.
  std::shared_ptr<Workorder> FindWorkOrder(const std::string& WorkOrderID, const std::string& SMSID);
  // The house-check stores filled from the signal answers (measures, surveys).
  WOHouseCheck* HouseCheckMeasures() const { return mHouseCheck1.get(); }
  WOHouseCheck* HouseCheckSurveys() const { return mHouseCheck2.get(); }
  // Asks the undo handling to refresh the pool board once the pending changes are put back.
  bool PoolRefresh() const { return mPoolRefresh; }

  // Where a person sees a technician, an order, or either on the map (IStavelin::Locate): x
  // and y in pixels of the board's top-level window; reads the board and changes nothing.
  std::optional<std::pair<int, int>> Locate(const std::string& What, const std::string& Key, int32_t Minute) const;

  // --- child controls, in the control's order (for the host's tests and pictures) ------
  GantScheds& GantScheds1() const { return gantScheds1_; }
  GantScheds& PoolScheds1() const { return poolScheds1_; }
  TimeLine& TimeLine1() const { return timeLine1_; }
  MapCtl& MapCtl1() const { return mapCtl1_; }
  forms::Toolbar& tbMain() const { return tbMain_; }
  ScrollSide& ScrollSide1() const { return scrollSide1_; }
  ScrollSide& ScrollSide2() const { return scrollSide2_; }
  StateLabel& stlOptimize() const { return stlOptimize_; }
  StateLabel& stlRefresh() const { return stlRefresh_; }
  StateLabel& stlRules() const { return stlRules_; }
  StateLabel& stlSmartAssign() const { return stlSmartAssign_; }
  StateLabel& stlStatusDisplay() const { return stlStatusDisplay_; }
  StateLabel& stlTechFiltered() const { return stlTechFiltered_; }
  StateLabel& stlUnaFiltered() const { return stlUnaFiltered_; }
  forms::PictureBox& picStretch() const { return picStretch_; }
  forms::PictureBox& picMail() const { return picMail_; }
  forms::PictureBox& picMailPic() const { return picMailPic_; }
  forms::PictureBox& picHighImpPic() const { return picHighImpPic_; }
  forms::PictureBox& picResponse() const { return picResponse_; }
  forms::PictureBox& picRespPic() const { return picRespPic_; }
  forms::ComboBox& cmbSortBy() const { return cmbSortBy_; }
  forms::Label& lblSortBy() const { return lblSortBy_; }
  forms::CheckBox& chkJeop() const { return chkJeop_; }

  // --- state the tests and the host read ----------------------------------------------
  const std::shared_ptr<QorWebData>& MasterData() const;
  // The board's context: its translator, regional formats, master data, session and clock.
  kit::ControlContext& Context() const { return *mContext; }
  const std::shared_ptr<kit::ControlContext>& SharedContext() const { return mContext; }
  const std::shared_ptr<QorWebProfiles>& Profiles() const { return mProfiles; }
  const std::shared_ptr<QorWebTable>& ConfigTable() const { return mConfigTable; }
  const std::shared_ptr<Translate>& Translator() const;
  FMConfiguration* Config() const { return Config_.get(); }
  // All loaded technicians, the technicians shown, and the pool entry.
  const std::shared_ptr<FSRList>& FSRs() const { return mFSRList; }
  const std::shared_ptr<FSRList>& ShownFSRs() const { return mFSRShowList; }
  const std::shared_ptr<FSR>& Pool() const { return mPoolList; }
  // The dispatcher's pending changes.
  UndoStack* PendingChanges() const { return Undo.get(); }
  FMSelect* Selector() const { return Selector_.get(); }
  FMFilter* Filter() const { return Filter_.get(); }
  QorTimer* timRefresh() const { return timRefresh_.get(); }
  QorTimer* timMsg() const { return timMsg_.get(); }
  QorTimer* timResponse() const { return timResponse_.get(); }
  const std::string& LoginID() const;
  int32_t UserUID() const { return mUserUID; }
  const std::string& OperatorID() const;
  const std::string& BUIDUnionList() const { return mBUIDUnionList; }
  const std::string& Language() const;
  const std::string& PrivilegeList() const;
  const std::string& UserBUID() const { return mUserBUID; }
  bool DispatchMail() const { return mDispatchMail; }
  bool RulesOffAllowed() const { return mRulesOffAllowed; }
  // The pool's share of the usable height; a stored one is read into this range.
  float UnaRatio() const { return mUnaRatio; }
  static constexpr double kLeastPoolShare = 0.05;
  static constexpr double kMostPoolShare = 0.8;
  bool MapMode() const { return mMapMode; }
  int32_t RequestTimeout() const { return mRequestTimeout; }
  // The control's own regional settings (read by GetRegionalFormats, kept in its context).
  using RegionalSettings = kit::RegionalFormats;
  const RegionalSettings& Regional() const;
  // The mail store, the icon's blink timer (750 ms) and the number of polls run.
  Messages* MailStore() const { return Messages_.get(); }
  QorTimer* MailTim() const { return MailTim_.get(); }
  int Polls() const { return polls_; }
  // Whether a mail poll is under way.
  bool Polling() const { return polling_; }
  // The mail store's high-importance flag as its last mail state left it (the captions' mail
  // tool tips follow it).
  bool HighImportanceMail() const { return mHighImportanceMail; }
  void SetHighImportanceMail(bool on) { mHighImportanceMail = on; }
  // The pool board's drag of a work order is under way (the refresh tick waits).
  bool PoolDragging() const { return mPoolDragging; }
  void SetPoolDragging(bool on) { mPoolDragging = on; }
  // The first mail poll is pending (settings changes leave timMsg alone).
  bool FirstPoll() const { return mFirstPoll; }
  void SetFirstPoll(bool on) { mFirstPoll = on; }
  // How many reloads ran, full and quick (the reload itself is filled in later).
  int FullReloads() const { return fullReloads_; }
  int QuickReloads() const { return quickReloads_; }

 private:
  struct Impl;
  // The mouse pointers the control shows.
  static constexpr int kHourglass = 11;
  static constexpr int kDefaultPointer = 0;
  // The object a step needs; a released one (after DoCommit) fails the step like a missing object.
  template <class P>
  static auto& Need(const P& p) {
    if (!p) Raise(err::ObjectVariableNotSet, "Stavelin");
    return *p;
  }

  void Construct();
  // The window's and the child controls' events, and the contained objects' (StavelinEvents).
  void ConnectChildControls();
  void ConnectContainedObjects();
  void UserControl_Initialize();
  void UserControl_Terminate();
  void UserControl_ReadProperties();
  void UserControl_Resize();
  void SetSessionInfo(const std::string& SessionXML);
  void UpdateMasterData(const std::string& BUID, const std::string& TableNames);
  std::shared_ptr<QorWebData> UpdateMasterDataBUID(const std::string& BUID, const std::string& TableNames);
  std::string MissingTables(const std::string& List);
  void GetLanguage();
  void BuildBusinessUnitList(QorWebData& MasterData);
  void GetConfig();
  void SetConfigurations();
  void SetCaptions();
  void InitResponseTables();
  void timRefresh_Tick();
  void timResponse_Tick();
  void Config_ConfigChanged();
  void Config_GetConfig(std::shared_ptr<QorWebData>& doc);
  void Filter_FilterChanged(bool& flag);
  void Selector_GetMasterData(std::string& BUID, std::string& TableNames, std::shared_ptr<QorWebData>& data,
                              std::string& UserUID);
  void Selector_PutMasterData(const std::string& BUID, const std::string& WebDataXML, const std::string& Action,
                              const std::string& Version);
  void Selector_SettingsChanged();
  // A toolbar button's click: the board disabled, the key's command, the board enabled again
  // (also after a failure, which the error dialog shows).
  void tbMain_ButtonClick(const std::string& key);
  void RunToolbarCommand(const std::string& key);
  void ShowAboutBox();
  void DoEvents();
  void EnsureCreated();
  void ConnectScheduleHelper(ScheduleHelper& helper, bool overrides);
  void NewQuotaReschedule();
  void NewAvailableSlots();
  // The board view (StavelinLayout, StavelinTimeNavigation, StavelinLabels): the sizes the
  // layout relies on, the splitter, the boards' list/chart ratio, the strips, the time line
  // and the status labels.
  void SetDesignSizes();
  void ConnectViewHandlers();
  void WriteSetting(const char* column, const std::string& value);
  void WriteRatio(const char* column, float ratio);
  // The toolbar's width and its buttons' for the control's width W (twips).
  void FitToolbar(float W);
  // The toolbar's view buttons, the flag, its setting and the layout of a view.
  void SetViewMode(bool map);
  void picStretch_MouseDown();
  void picStretch_MouseMove(float Y);
  void picStretch_MouseUp();
  void GantScheds1_Stretch();
  void PoolScheds1_Stretch();
  void ScrollSide1_ArrowClick();
  void ScrollSide2_ArrowClick();
  void MoveStart(int direction);
  void ScrollSide2_ZoomInClick();
  void ScrollSide2_ZoomOutClick();
  void TimeLine1_MouseMove(float X);
  void stlRules_Click();
  void stlRefresh_Click();
  void stlStatusDisplay_Click();
  void stlOptimize_Click();
  std::shared_ptr<QorWebData> FirstProfileData() const;
  static bool ListContains(const std::string& List, const std::string& Item);

  // The reload and its loaders.
  struct ReloadRun;
  class RouteIndex;
  void RunRefreshAll(bool Full);
  void FullReload(ReloadRun& run);
  void QuickReload(ReloadRun& run);
  void FinishReload(ReloadRun& run);
  void Checkpoint(ReloadRun& run);
  void SetStep(const char* text);
  void AddWODspFilterRow(std::shared_ptr<QorWebTable>& Table, const std::string& FilterType,
                         const std::string& JobStatus, const std::string& Substatus, const std::string& BUID,
                         const std::string& ScheduleDateGE, const std::string& ScheduleDateLE,
                         const std::string& JobType, const std::string& JobClass, const std::string& RoutingArea,
                         const std::string& Key1, const std::string& Key2, const std::string& DateValue,
                         const std::string& Role);
  // read: the answer's table as the answer check read it (none: read from XML here).
  bool SetUsers(const std::string& XML, std::shared_ptr<QorWebTable> read = nullptr);
  void SetBreaks(const std::string& BreakList, IRoute& Route);
  void InitialBreakCheck();
  bool SetWorkOrders2(const std::string& XML, bool NoPool, const std::string& StatusText, bool UnschedOnly,
                      std::shared_ptr<QorWebTable> read = nullptr);
  void RemoveWOFromRoutes(Workorder& Order);
  void RemoveWOFromRoutes(Workorder& Order, RouteIndex& Index);
  // The same with the order's UniqueID read already.
  void RemoveWOFromRoutes(Workorder& Order, const std::string& key, RouteIndex& Index);
  void AddResponses(const std::string& XML);
  void RefreshWOHouseCheck(std::string& XML);
  void picResponse_Click();
  void RespForm_ClearResponses();
  void RespTim_Timer();
  void Undo_UpdateWorkOrder(const std::shared_ptr<Workorder>& Order);
  void Undo_Cleared();
  // The pending changes and their commit (StavelinCommit): the stack's handlers, the
  // toolbar's Commit and Reset, the boards' commit, undo and reschedule of one order.
  void ConnectUndo(UndoStack& undo);
  // A schedule date as "yyyy-mm-dd".
  static std::string DayText(Date d);
  void ConnectPendingHandlers();
  void ShowPending(bool pending);
  void Undo_AddedWorkOrder();
  void Undo_ClearedOne(const std::string& id);
  void CommitAll();
  void ResetAll();
  // Undoes the pending change of the order of that UniqueID; the pool board shows an order
  // that went back to the pool.
  void UndoOne(const std::string& id);
  void Undo_CommitPending(const std::shared_ptr<Workorder>& order);
 public:
  // Sends the order's assignment (PutAssignment); whether the host took it (no error table),
  // and only then is the order marked submitted.
  bool Undo_CommitWorkOrder(Workorder& WO);
  void SendQuotaRequest(Workorder& WO, const std::string& StartDate, int16_t Days, const std::string& OverrideHandle,
                        std::shared_ptr<QorWebTable>& Result);
  // Sends a booking (PutBookRequest); whether it stands (a "-" release always does).
  bool Undo_BookRequest(Workorder& WO, const std::string& Action, Workorder* OldWO);
  // The quota dialog's booking of a chosen slot (or a release, "-") and its answer.
  void WOQReschedule_BookRequest(std::shared_ptr<Workorder>& WO, const std::string& Action,
                                 const std::string& OverrideHandle, const std::string& AcceptText,
                                 std::shared_ptr<Workorder>& OldWO);
 private:
  bool ReadBookAnswer(const std::string& XML);
  SVParams BookParams(Workorder& WO, const std::string& Action, Workorder* OldWO);
  void BookingConfirmed(const std::shared_ptr<Workorder>& WO);
  void GantScheds1_CommitPending(std::shared_ptr<Workorder>& WO);
  // The boards' drag and drop and their other events (StavelinDrop, StavelinBoardEvents).
  void ConnectBoardHandlers();
  AssignmentRules Rules();
  void GantScheds1_WODragOver(std::shared_ptr<WorkOrders>& Orders, std::shared_ptr<FSR>& Tech, int16_t Minute,
                              bool& Allowed, RouteEntityRef& Entity);
  void GantScheds1_WODragDrop(std::shared_ptr<WorkOrders>& Orders, std::shared_ptr<FSR>& Tech, int16_t Minute);
  void PoolScheds1_PoolDragOver(std::shared_ptr<WorkOrders>& Orders, bool& Allowed);
  void PoolScheds1_PoolDragDrop(std::shared_ptr<WorkOrders>& Orders);
  void GantScheds1_FSRDragOver(std::shared_ptr<FSR>& Source, std::shared_ptr<FSR>& Target);
  void GantScheds1_FSRDragDrop(std::shared_ptr<FSR>& Source, std::shared_ptr<FSR>& Target);
  void PlaceOrder(const std::shared_ptr<Workorder>& wo, const std::shared_ptr<FSR>& Tech, int32_t Minute, Date workDate);
  // The drop's roads of a later day: the quota dialog (booked: true) and the available-slot
  // search (a slot chosen: true).
  bool DropByCapacity(const std::shared_ptr<Workorder>& wo, const std::shared_ptr<FSR>& Tech, int32_t Minute,
                      Date workDate);
  bool DropBySlotSearch(const std::shared_ptr<Workorder>& wo, const std::shared_ptr<FSR>& Tech, Date workDate);
  // The reasons of an order's business unit, asked with the hourglass shown.
  std::shared_ptr<QorWebData> ReasonsOf(Workorder& WO);
  // The board's own order of the UniqueID of a listed one (a drag's data names it).
  std::shared_ptr<Workorder> ModelOrder(const std::shared_ptr<Workorder>& listed);
  // Asks the time slot, priority and reason of an order changing day; false when cancelled.
  bool AskTimeSlot(Workorder& WO, const std::string& dateText);
  void Scheds_StatusChange(std::shared_ptr<Workorder>& WO, const std::string& JobStatus, const std::string& SubStatus,
                           const std::string& ReasonCode, bool pool);
  void GantScheds1_BoxHit(std::shared_ptr<Workorder>& WO);
  void GantScheds1_Optimize(std::shared_ptr<FSR>& Tech);
  // Smart assignment and the board events that start and end it (StavelinSmart).
  bool SmartOn() const;
  std::shared_ptr<FSRList> FilteredTechs();
  void ConnectSmartAssign();
  void stlSmartAssign_Click();
  void PoolScheds1_WOSelected(std::shared_ptr<WorkOrders>& Selected);
  void GantScheds1_WODragStart(std::shared_ptr<WorkOrders>& Dragged);
  void PoolScheds1_WODragStart(std::shared_ptr<WorkOrders>& Dragged);
  void GantScheds1_WODragComplete(std::shared_ptr<WorkOrders>& Dragged);
  void GantScheds1_FSRSelected(std::shared_ptr<FSR>& Tech);
  void RefreshPoolList();
  void Scheds_GetMasterData(const std::string& List, const std::string& Tables, std::shared_ptr<QorWebData>& Data,
                            std::string& User);
  void mOpt_Optimizing(bool& Restrict, int32_t& Minute);
 public:
  // Narrows the technicians shown to those the first order fits (Prepare: without showing
  // them); recomputes every shown technician's gaps for an order.
  void SmartAssignForOrders(std::shared_ptr<WorkOrders>& Orders, bool& Prepare);
  void FindSmartGaps(Workorder& WO);
  // Records a gap with its detour between the entities before and after it; a detour with a
  // leg that cannot be measured is unknown (-1) and never the smallest.
  void RecordSmartGap(FSR& Tech, Workorder& WO, const RouteEntityRef& Before, const RouteEntityRef& After,
                      int32_t Start, int32_t End, int32_t Duration, std::shared_ptr<SmartGap>& Gap);
  void ShowOnlyIfQualified(const std::shared_ptr<Workorder>& WO);
  void RestoreTechBoard();
  // Narrows the pool to the orders that fit one of the technician's gaps, and back.
  void SmartAssignForTech(std::shared_ptr<FSR>& Tech, bool& Force);
  void RestorePoolBoard(bool& Force);
  // The assignment rules at this moment (DispatchActions/AssignmentRules).
  bool ApplyRules(const std::shared_ptr<Workorder>& WO, FSR* Tech, int32_t StartMinute, const std::string& Leading,
                  bool Silent);
  // Miles between two entities, -1 when a coordinate is missing (Kms then left as it was).
  double EntityDistance(IRouteEntity& P, IRouteEntity& Q, double& Kms);
  void MoveRouteOrders(FSR& Source, FSR& Destination);
  void RecordOptimizedRoute(FSR& Tech, const std::vector<std::shared_ptr<Workorder>>& Changed);
  // The quota rescheduling (with capacity support) and the available-slot search (with the
  // privilege "EXTAVLSCHD"); none while the board is not started so.
  WOQuotaReschedule* QuotaReschedule() const { return WOQReschedule.get(); }
  WOAvailableSlots* AvailableSlots() const { return WASchedule.get(); }
  // The route optimizer.
  Optimizer* RouteOptimizer() const { return mOpt.get(); }
  // The technician the last drop on a row went to.
  const std::shared_ptr<FSR>& LastAssigned() const { return mLastAssigned; }
 private:
  void Scheds_UndoPending(std::shared_ptr<Workorder>& WO);
  void Scheds_Reschedule(std::shared_ptr<Workorder>& WO, bool pool);
  void ConnectTechnicianList(FSRList& list);
  // The right-click menus' handlers (StavelinMenus) and the go-to buttons (StavelinGoTo).
  // The board's own order of a menu's order; none (reported at location) when it is gone.
  std::shared_ptr<Workorder> MenuOrder(const std::shared_ptr<Workorder>& WO, const char* location);
  void ConnectMenuHandlers(WOFSRMenus& menus);
  // The map's requests and the technician board's details request (StavelinMap).
  void ConnectMap();
  void MapCtl1_RetrieveMap(double CenterLat, double CenterLong, double DegWidth, double DegHeight, int32_t PixelWidth,
                           int32_t PixelHeight, int32_t ProjectionType, int32_t PanRange, gfx::Picture& Map);
  void MapCtl1_Status(const std::string& Text);
  void GantScheds1_FSRInfoRequested(std::shared_ptr<FSR>& Tech);
  void RequestWorkOrderInfo(const RouteEntityRef& Entity);
  void RClickMenus_BeforeQuickAssign(std::shared_ptr<FSRList>& Techs, std::shared_ptr<Workorder>& WO);
  void RClickMenus_QuickAssign(std::shared_ptr<Workorder>& WO, std::shared_ptr<FSR>& Tech, int32_t& StartMin);
  void RClickMenus_IVRCall(std::shared_ptr<Workorder>& WO, std::string& IVRCallType);
  void RClickMenus_FSRInfoRequested(std::shared_ptr<FSR>& Tech);
  void RClickMenus_FSRSendMessage(const std::string& Recipients, const std::string& Text);
  void RClickMenus_UndoPending(std::shared_ptr<Workorder>& WO);
  void RClickMenus_StatusChange(std::shared_ptr<Workorder>& WO, std::string& JobStatus, std::string& SubStatus,
                                std::string& ReasonCode);
  // Sends a status change (PutStatusChange, or PutAssignment for "UN"); the order is marked
  // submitted (when asked) only when the host took it.
  bool SendStatusChange(Workorder& wo, const std::string& JobStatus, const std::string& SubStatus,
                        const std::string& ReasonCode, bool markSubmitted);
  void GotoTech_Click();
  void GoToWO_Click();
  // The first order of the pool, then of each technician's route, that matches; route
  // receives where it was found.
  std::shared_ptr<Workorder> FindByFilter(const GoToWOFilter& f, std::shared_ptr<FSR>& route);
  // The close-out bridge (StavelinCloseOut): the close-out's requests and updates, and the
  // merges of the house-check answers into an order's measures and survey.
  void ConnectCloseOut(WOSMain& wos);
  void mWOSMain_GetInformation(std::shared_ptr<Workorder>& WO, const std::vector<std::shared_ptr<QorWebTable>*>& tables,
                               bool& Loaded);
  // kind 0 a status change, 1 a job completion, 2 an equipment update.
  void SendCloseOutUpdate(std::shared_ptr<Workorder>& WO, SVParams& params, int kind);
  void mWOSMain_HouseCheck(std::shared_ptr<Workorder>& WO, SVParams& params);
 public:
  void MergeHouseCheckResponse(std::shared_ptr<QorWebTable>& SignalMeasure, Workorder& WO);
  void MergeHouseCheckSurvey(std::shared_ptr<QorWebTable>& Survey, const std::string& WorkOrderID);
  // The right-click menu controller of the last start.
  const std::shared_ptr<WOFSRMenus>& Menus() const { return RClickMenus; }
 private:
  // Technician mail (StavelinMail): the store's and the timers' wiring, the poll (deferred
  // while a reload or another poll waits at a yield point), the icon and the requests.
  void ConnectMail();
  void timMsg_Tick();
  void RunPoll();
  void Messages_NewMail();
  void Messages_OldMailOnly();
  void Messages_NoMail();
  void MailTim_Timer();
  void picMail_Click();
  void OpenMailWindow(forms::Control* owner, bool newMailFirst);
  void Messages_MessageRequest(const char* event, const std::string& MessageID);
  void Messages_SendMessage(const std::string& Recipients, const std::string& Subject, const std::string& Body,
                            int16_t Importance, bool Ack);
  std::string Phrase(const char* code, const char* text) const;
  // The answer text as a table: read when the answer check read it already, else a new one
  // read from the text (a failure to read reaches the caller).
  std::shared_ptr<QorWebTable> AnswerTable(const std::string& XML, std::shared_ptr<QorWebTable> read);
  // The answer check of a text without copying it; the table it read from a plain table
  // answer goes to *read and the document it read from a data answer to *readData (each when
  // given), for the loader of the same answer.
  bool CheckAnswer(const std::string& text, const std::string& location, std::shared_ptr<QorWebTable>* read,
                   std::shared_ptr<QorWebData>* readData = nullptr);
  bool CheckAnswer(const std::string* answerText, const Variant& data, const std::string& location,
                   std::shared_ptr<QorWebTable>* read, std::shared_ptr<QorWebData>* readData = nullptr);

  // Child controls, members in the order they are made (the window's order of its children).
  // They are the window's parts, not the board's state: a const board hands them out too.
  mutable forms::Toolbar tbMain_{*this, "tbMain"};
  mutable TimeLine timeLine1_{*this, "TimeLine1"};
  mutable ScrollSide scrollSide1_{*this, "ScrollSide1"};
  mutable ScrollSide scrollSide2_{*this, "ScrollSide2"};
  mutable GantScheds gantScheds1_{*this, "GantScheds1"};
  mutable forms::PictureBox picStretch_{*this, "picStretch"};
  mutable GantScheds poolScheds1_{*this, "PoolScheds1"};
  mutable MapCtl mapCtl1_{*this, "MapCtl1"};
  mutable StateLabel stlOptimize_{*this, "stlOptimize"};
  mutable StateLabel stlRefresh_{*this, "stlRefresh"};
  mutable StateLabel stlRules_{*this, "stlRules"};
  mutable StateLabel stlSmartAssign_{*this, "stlSmartAssign"};
  mutable StateLabel stlStatusDisplay_{*this, "stlStatusDisplay"};
  mutable StateLabel stlTechFiltered_{*this, "stlTechFiltered"};
  mutable StateLabel stlUnaFiltered_{*this, "stlUnaFiltered"};
  mutable forms::PictureBox picMail_{*this, "picMail"};
  mutable forms::PictureBox picMailPic_{*this, "picMailPic"};
  mutable forms::PictureBox picHighImpPic_{*this, "picHighImpPic"};
  mutable forms::PictureBox picResponse_{*this, "picResponse"};
  mutable forms::PictureBox picRespPic_{*this, "picRespPic"};
  mutable forms::Label lblSortBy_{*this, "lblSortBy"};
  mutable forms::ComboBox cmbSortBy_{*this, "cmbSortBy"};
  mutable forms::CheckBox chkJeop_{*this, "chkJeop"};
  mutable forms::Image imgFM_{*this, "imgFM"};


  // Contained objects.
  std::shared_ptr<FSRList> mFSRList;
  std::shared_ptr<FSRList> mFSRShowList;
  std::shared_ptr<FSR> mPoolList;
  std::shared_ptr<FMFilter> Filter_;
  std::shared_ptr<FMSelect> Selector_;
  std::shared_ptr<FMConfiguration> Config_;
  std::shared_ptr<UndoStack> Undo;
  std::shared_ptr<frmResponses> RespForm;
  std::shared_ptr<WOSMain> mWOSMain;
  std::shared_ptr<Optimizer> mOpt;
  std::shared_ptr<WOFSRMenus> RClickMenus;
  std::shared_ptr<WOQuotaReschedule> WOQReschedule;
  std::shared_ptr<WOAvailableSlots> WASchedule;
  std::shared_ptr<QorTimer> timRefresh_;
  std::shared_ptr<QorTimer> timMsg_;
  std::shared_ptr<QorTimer> timResponse_;
  std::shared_ptr<QorTimer> RespTim_;
  std::shared_ptr<Messages> Messages_;
  std::shared_ptr<QorTimer> MailTim_;
  std::shared_ptr<MapControl> mMap;
  std::shared_ptr<WOHouseCheck> mHouseCheck1;
  std::shared_ptr<WOHouseCheck> mHouseCheck2;
  std::shared_ptr<frmGenAbout> mAbout;
  std::shared_ptr<frmGotoWO> mGotoWO;
  std::shared_ptr<frmGotoTech> mGotoTech;

  // The board's context (shared with the sub-objects that keep it, such as tool-tip
  // generators).
  std::shared_ptr<kit::ControlContext> mContext;
  std::shared_ptr<QorWebProfiles> mProfiles;
  std::shared_ptr<QorWebTable> mConfigTable;
  std::shared_ptr<QorWebTable> mWOMResponse;
  std::shared_ptr<QorWebTable> mBookResponse;
  std::shared_ptr<QorWebTable> mSMIResponse;
  Collection<std::shared_ptr<BUItem>> mBusinessUnits;

  // Session members (the login, operator, language and privileges are the context's).
  int32_t mUserUID = 0;
  std::string mBUIDUnionList;
  std::string mUserBUID;
  bool mDispatchMail = false;
  bool mRulesOffAllowed = false;

  float mUnaRatio = 0.2f;
  bool mMapMode = false;
  // The splitter is being dragged; a layout runs (one asked for meanwhile runs after it).
  bool mStretching = false;
  bool arranging_ = false;
  bool arrangeAgain_ = false;
  int32_t mRequestTimeout = 0;
  bool mStarted = false;
  int32_t mLastErrorNumber = 0;
  std::string mLastErrorDescription;
  bool mHighImportanceMail = false;
  bool mPoolDragging = false;
  bool mFirstPoll = false;
  bool created_ = false;
  int fullReloads_ = 0;
  int quickReloads_ = 0;
  // The reload's state: running, and the deferred one (0 none, 1 quick, 2 full).
  bool reloading_ = false;
  int deferredReload_ = 0;
  // The mail poll's state: running, one asked for meanwhile, and how many ran.
  bool polling_ = false;
  bool deferredPoll_ = false;
  int polls_ = 0;
  std::string mStepText;
  Date mCurrentTime;
  std::string mCurrentLoginID;
  bool mPoolRefresh = false;
  // Where the pool's orders stand, for an undo to put an order back there.
  PoolPlaces mPoolPlaces;
  // Orders whose booking the host rejected during a commit, with their unchanged copies.
  std::map<std::string, std::shared_ptr<Workorder>> mBookRejected;
  std::shared_ptr<FSR> mLastAssigned;
  // The refresh switch's state saved while a close-out runs.
  int32_t mSavedRefreshState = 0;
  // Set by a confirmed quota booking (the drop's capacity road reads it).
  bool mBookConfirmed = false;
  // A drop is being handled (its dialogs may be open): the refresh tick waits.
  bool mDropping = false;
  // Smart assignment: a pool selection narrowing the technicians is under way; the positions
  // the boards are given back.
  bool mPoolSelecting = false;
  std::shared_ptr<FSR> mSmartFirstTech;
  std::shared_ptr<Workorder> mSmartFirstOrder;
  std::shared_ptr<WorkOrders> mSmartSelectedOrders;
};

}  // namespace qor::stavelin
