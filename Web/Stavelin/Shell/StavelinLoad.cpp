// Stavelin: the reload, full and quick, with the finish both share.
#include "Web/Stavelin/Shell/Stavelin.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/WOHouseCheck.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMFilter.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Mail/Messages.h"
#include "Web/Stavelin/MapView/MapControl.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/ModelText.h"
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Platform/Runtime/QorTimer.h"
#include "Web/Stavelin/Common/StateLabel.h"

namespace qor::stavelin {

// --- the reload ------------------------------------------------------------------------

namespace {

// The extra columns every work-order request asks for.
constexpr const char* kAddlColumns = "LastTardyMin,LastLagMin,CoordX,CoordY,Tag,Pending,Error,Submitted,ErrorMessage";

// A checkpoint found a recorded answer error: the reload stops with its report.
struct CheckpointStop {};

// The technician filter row holds its flags as text, so GetSchedules and AtWorkOnly are written as
// these two words.
std::string FlagText(bool on) { return on ? "True" : "False"; }

// A field of the selection row (its table adds a missing column with the default).
std::string SelectField(QorWebRow& row, const char* column, const std::string& fallback = {}) {
  return row.Field(Variant(column), fallback);
}

}  // namespace

// The values one reload keeps while it runs.
struct Stavelin::ReloadRun {
  bool Full = false;
  std::shared_ptr<QorWebData> profile;
  // Openings of the status messages: prefix1 is shown before a request goes out, prefix2 once its
  // answer is being applied.
  std::string prefix1, prefix2;
  std::string workDate;
  std::shared_ptr<QorWebRow> selectRow;
  std::string buid, role, key1, key2, jobType, jobClass, routingArea;
  // Row limit of the unscheduled list, read from the selection row with "0" as the default and
  // sent as that request's MaxCount.
  int32_t unschedLimit = 0;
  bool atWorkOnly = false;
  // A full reload sets both flags; a quick one takes them from what SetUsers and SetWorkOrders2
  // return. Either one makes FinishReload initialize the filter again.
  bool techsChanged = false;
  bool ordersChanged = false;
  // Both tables are built up during a full reload and sent as XML with the dispatcher
  // subscription. A quick reload leaves them null.
  std::shared_ptr<QorWebTable> userFilter;
  std::shared_ptr<QorWebTable> woFilter;

  // The selection's technician filters, as every technician request of a reload carries them.
  void FillTechnicianFilters(SVParams& params, const std::string& date) const {
    params.GetSchedules = true;
    params.AtWorkOnly = atWorkOnly;
    params.FilterBUID = buid;
    params.FilterRole = role;
    params.FilterKey1 = key1;
    params.FilterKey2 = key2;
    params.WorkDate = date;
  }
};
// The text names the last stage that finished, not the one running. An exception out of SetUsers
// in a full reload is therefore reported with "7.After GetUsers".
void Stavelin::SetStep(const char* text) { mStepText = text; }

// Throws instead of returning a flag, so a recorded error leaves FullReload, QuickReload or
// FinishReload at once and lands in RunRefreshAll's handler. Whatever was applied before the
// checkpoint stays applied.
void Stavelin::Checkpoint(ReloadRun&) {
  if (mLastErrorNumber != 0) throw CheckpointStop{};
}

// Runs one reload at a time. A call that arrives during a reload or a mail poll only leaves a note
// in deferredReload_, and the loop below repeats until no note is left.
void Stavelin::RefreshAll(bool Full) {
  if (reloading_ || polling_) {
    // Asked for at a yield point of the running reload: it runs once that one has ended.
    deferredReload_ = std::max(deferredReload_, Full ? 2 : 1);
    return;
  }
  reloading_ = true;
  bool full = Full;
  for (;;) {
    if (full)
      ++fullReloads_;
    else
      ++quickReloads_;
    // The run reports its own failures; one of the report itself is left in Err() and the
    // deferred run still follows.
    TryStep([&] { RunRefreshAll(full); });
    if (deferredReload_ == 0) break;
    full = deferredReload_ == 2;
    // Cleared before the next pass starts, so a request made during that pass is noted afresh and
    // brings another one.
    deferredReload_ = 0;
  }
  // Cleared before the waiting mail poll is run, so the poll does not find a reload still marked
  // as running.
  reloading_ = false;
  // A mail poll asked for while the reload waited runs now.
  if (deferredPoll_) {
    // Reset ahead of the tick, so that a poll put off again from inside it would stay noted.
    deferredPoll_ = false;
    TryStep([&] { timMsg_Tick(); });
  }
}

// Prepares what both kinds of reload need, runs FullReload or QuickReload and then FinishReload.
// Failures in that part are caught and reported here, so RefreshAll can go on to a deferred run.
void Stavelin::RunRefreshAll(bool Full) {
  ReloadRun run;
  run.Full = Full;
  TryStep([&] { ClearError(); });
  SetStep("1.After ClearError");
  // A missing profile does not stop the reload: run.profile stays null, and the step text says so
  // until the next stage overwrites it.
  if (!TryStep([&] { run.profile = Need(mProfiles).Profile(Variant(int32_t{1}))->WebData(); }))
    SetStep("1.5 Error while setting profilewebdata ");
  // Every failure report begins with the step text, which is also raised as the status message, so
  // the user sees how far the reload came.
  auto report = [&](int32_t number, const std::string& source, const std::string& description) {
    frmError::ReportError(number, mStepText + " - " + source + " " + description, "Stavelin.RefreshAll",
                             Translator(), nullptr);
    Status.Raise(mStepText);
  };
  try {
    FMSelect& selector = Need(Selector_);
    run.workDate = selector.WorkDate;
    // The pool board gets the new work date before its lists are loaded or its display is rebuilt.
    poolScheds1_.WorkDate = selector.WorkDate;
    if (Full) {
      run.prefix1 = Phrase("SV-RefreshAll1", "Receiving") + " ";
      run.prefix2 = Phrase("SV-RefreshAll2", "Adding") + " ";
      // A full reload starts from new, empty list objects instead of emptying the old ones. The
      // new technician list therefore has to be connected again, and mFSRShowList stays a separate
      // list until FinishReload takes it from the filter.
      mPoolList = std::make_shared<FSR>();
      mPoolPlaces.Clear();
      mFSRList = std::make_shared<FSRList>();
      ConnectTechnicianList(*mFSRList);
      mFSRShowList = std::make_shared<FSRList>();
      SetConfigurations();
      SetStep("2.After SetConfigurations ");
      FMConfiguration& config = Need(Config_);
      mPoolList->SetTips(config.BreakTips(), config.TechTips(), config.UnassignedTips(), mContext);
      SetStep("3.After mPoolList.SetTips ");
      // Both filter switches return to state 0, captioned "All Techs Shown" and "All Pool Jobs
      // Shown", because the lists are starting over.
      stlTechFiltered_.SetCurrentState(0);
      stlUnaFiltered_.SetCurrentState(0);
    } else {
      run.prefix1 = Phrase("SV-RefreshAll3", "Requesting changed") + " ";
      run.prefix2 = Phrase("SV-RefreshAll4", "Updating") + " ";
    }
    // Called for its check alone: a missing selection row has to end the reload here, before the
    // reads below dereference it.
    Need(selector.SelectRow);
    run.selectRow = selector.SelectRow;
    run.buid = SelectField(*run.selectRow, "BUID");
    run.role = SelectField(*run.selectRow, "Role");
    run.key1 = SelectField(*run.selectRow, "Key1");
    run.key2 = SelectField(*run.selectRow, "Key2");
    run.unschedLimit = ModelText::StrictLong(SelectField(*run.selectRow, "UnscheduledLimit", "0"));
    // Value 2 restricts the technicians to those at work. Value 0 matters in QuickReload, which
    // then skips the technician request.
    run.atWorkOnly = selector.ScheduledTechs == 2;
    if (Full)
      FullReload(run);
    else
      QuickReload(run);
    FinishReload(run);
  } catch (const CheckpointStop&) {
    // A checkpoint stop carries no details of its own, so the report has number 0 and the step
    // text alone.
    report(0, "", "");
  } catch (const Error& e) {
    report(e.Number(), e.Source(), e.Description());
  } catch (const std::exception& e) {
    report(51, "Stavelin.RefreshAll", e.what());
  }
}

// Adds one row to a filter table that grows over the reload. Table is taken by reference because
// the first call creates it; later calls append to the same one.
void Stavelin::AddWODspFilterRow(std::shared_ptr<QorWebTable>& Table, const std::string& FilterType,
                                 const std::string& JobStatus, const std::string& Substatus, const std::string& BUID,
                                 const std::string& ScheduleDateGE, const std::string& ScheduleDateLE,
                                 const std::string& JobType, const std::string& JobClass,
                                 const std::string& RoutingArea, const std::string& Key1, const std::string& Key2,
                                 const std::string& DateValue, const std::string& Role) {
  // A failure ends the row without a report; the reload goes on.
  EndQuietlyOnError([&] {
    // The columns are fixed by the first row: Role exists only if that row had one. In FullReload
    // the technician row comes first and brings the selection's role, while the pool rows pass an
    // empty one.
    if (!Table) {
      Table = std::make_shared<QorWebTable>();
      Table->InitializeNew("WODspFilter",
                           Role.empty() ? "FilterType,JobStatus,Substatus,BUID,ScheduleDateLE,ScheduleDateGE,JobType,"
                                          "JobClass,RoutingArea,Key1,Key2,DateValue"
                                        : "FilterType,JobStatus,Substatus,BUID,ScheduleDateLE,ScheduleDateGE,JobType,"
                                          "JobClass,RoutingArea,Role,Key1,Key2,DateValue");
    }
    auto row = Table->AddRow();
    // Values are stored by column name, so it does no harm that the parameters have ScheduleDateGE
    // before ScheduleDateLE and the column list has them the other way round.
    auto put = [&](const char* column, const std::string& value) { row->SetField(Variant(column), value); };
    put("FilterType", FilterType);
    put("JobStatus", JobStatus);
    put("Substatus", Substatus);
    put("BUID", BUID);
    put("ScheduleDateGE", ScheduleDateGE);
    put("ScheduleDateLE", ScheduleDateLE);
    put("JobType", JobType);
    put("JobClass", JobClass);
    put("RoutingArea", RoutingArea);
    put("Key1", Key1);
    put("Key2", Key2);
    put("DateValue", DateValue);
    // Skipped when empty, since a table started without a role has no such column.
    if (!Role.empty()) put("Role", Role);
  });
}

// Loads everything anew in a fixed order: technicians, their orders of the day, the chosen pool
// lists, then the subscriptions. The boards are initialized again after the stages that brought
// something, so the display fills while the rest is still loading. RunRefreshAll has already
// checked Selector_ and its row.
void Stavelin::FullReload(ReloadRun& run) {
  FMSelect& selector = *Selector_;
  // The undo steps belong to the lists just replaced, so they go before the boards are set up with
  // the new ones.
  Need(Undo).Clear("");
  gantScheds1_.InitGantSched(mFSRList, run.profile, 1);
  SetStep("4.After GantScheds1.InitGantSched ");
  // The pool board works from the technician board's configuration table. It is taken over after
  // InitGantSched and before InitGantUNA, which gets no profile here.
  poolScheds1_.ConfigTable = gantScheds1_.ConfigTable;
  SetStep("5.After set PoolScheds1.ConfigTable ");
  {
    std::shared_ptr<QorWebData> none;
    poolScheds1_.InitGantUNA(mPoolList, none, 2);
  }
  SetStep("6.After PoolScheds1.InitGantUNA  ");

  // Technicians.
  const std::string techText = Phrase("SV-RefreshAll5", "Technicians...");
  Status.Raise(run.prefix1 + techText);
  {
    SVParams params;
    params.Initial = true;
    run.FillTechnicianFilters(params, selector.WorkDate);
    params.FilterPrivilege = "1|MCA";
    // The same filter values are kept twice: in params for this request, and in this row for the
    // dispatcher subscription further down. A filter added to one has to be added to the other.
    run.userFilter = std::make_shared<QorWebTable>();
    run.userFilter->InitializeNew(
        "UserDspFilter", "GetSchedules,AtWorkOnly,FilterBUID,FilterRole,FilterKey1,FilterKey2,FilterPrivilege,WorkDate");
    auto row = run.userFilter->AddRow();
    row->SetField(Variant("GetSchedules"), FlagText(params.GetSchedules));
    row->SetField(Variant("AtWorkOnly"), FlagText(params.AtWorkOnly));
    row->SetField(Variant("FilterBUID"), params.FilterBUID);
    row->SetField(Variant("FilterRole"), params.FilterRole);
    row->SetField(Variant("FilterKey1"), params.FilterKey1);
    row->SetField(Variant("FilterKey2"), params.FilterKey2);
    row->SetField(Variant("FilterPrivilege"), params.FilterPrivilege);
    row->SetField(Variant("WorkDate"), params.WorkDate);
    // Ask returns the parsed table and also leaves the answer's text in params.ResultXML; SetUsers
    // is given both.
    auto read = requests_.Ask("GetUsers", params, "GetUsers").Table;
    Status.Raise(run.prefix2 + techText);
    SetStep("7.After GetUsers  ");
    SetUsers(params.ResultXML, std::move(read));
    SetStep("8.After SetUsers  ");
    Checkpoint(run);
  }
  gantScheds1_.InitGantSched(mFSRList, run.profile, 1, false, "", true);
  SetStep("9.After GantScheds1.InitGantSched  ");

  // The technicians' work orders of the day.
  const std::string techOrders = Phrase("SV-RefreshAll6", "Technician Workorders...");
  Status.Raise(run.prefix1 + techOrders);
  {
    SVParams params;
    params.Initial = true;
    params.StartSchedDate = selector.WorkDate;
    params.EndSchedDate = selector.WorkDate;
    // This status list is repeated in the filter row below, which the subscription sends later.
    // The two have to stay equal, or the subscription would describe other orders than the ones
    // loaded.
    params.FilterJobStatus = "1|AS|IP|CP|JC|XO|ND";
    params.FilterFsrBUID = run.buid;
    params.FilterRole = run.role;
    params.WorkDate = selector.WorkDate;
    params.GetCurrentTime = true;
    params.AddlColumns = kAddlColumns;
    AddWODspFilterRow(run.woFilter, "TR", "1|AS|IP|CP|JC|XO|ND", "1|CF", run.buid, selector.WorkDate,
                      selector.WorkDate, "", "", "", run.key1, run.key2, selector.WorkDate, run.role);
    auto read = requests_.Ask("GetWorkOrders", params, "GetWorkorders").Table;
    SetStep("10.After GetWorkOrders (Technician)");
    auto time = std::make_shared<QorWebTable>();
    time->LoadXMLString(params.CurrentTimeXML);
    // The time comes as a small table of its own; the first field of its first row is the current
    // time.
    mCurrentTime = CDate(Variant(time->Row(1)->Field(Variant(int32_t{1}))));
    // A full reload passes false, a quick one true, so that only the full one asks for the time
    // line to be centred on the current time.
    bool dontCenter = false;
    CenterToNow(mCurrentTime, dontCenter);
    const std::string loaded = run.prefix2 + techOrders;
    Status.Raise(loaded);
    SetStep("11.Before SetWorkorders2 (Technician)");
    // The technician board is rebuilt and repainted only when SetWorkOrders2 returns true.
    // Otherwise the step text stays at 11, and a stop at the checkpoint below is reported with
    // that.
    if (SetWorkOrders2(params.ResultXML, true, loaded, false, std::move(read))) {
      SetStep("12.After SetWorkorders2 (Technician)");
      gantScheds1_.InitGantSched(mFSRList, run.profile, 1, false, "", true);
      SetStep("13.After GantScheds1.InitGantSched  (Technician)");
      Repaint();
      SetStep("14.After UserControl.Refresh (Technician)");
    }
    Checkpoint(run);
  }
  {
    // Messages are emptied and tied to the new technician list, which has to be loaded by now.
    Need(Messages_).Clear();
    std::shared_ptr<Translate> translator = Translator();
    Messages_->InitFSRs(mFSRList, Config_, translator);
  }
  SetStep("15.After Messages.InitFSRs ");

  // The pool lists, each only when the selection asks for it.
  struct PoolList {
    bool wanted;
    const char* prefix;  // of the six selection fields
    const char* code;
    const char* text;
    const char* filterType;
    const char* jobStatus;
    const char* substatus;
    const char* location;
    bool unschedOnly;
    bool repaint;
    // The fourth text is null in the rows without a repaint; it is read only when repaint is set,
    // so the two must be changed together.
    const char* steps[4];
    bool trace;
  };
  // The rows are loaded in this order. The last one depends on the same switch as the first and
  // shares its field prefix and date range; it differs in asking for status XO.
  const PoolList lists[] = {
      {selector.UnassignedJobs == 1, "Un", "SV-RefreshAll7", "Unassigned Workorders...", "UN", "1|UN", "1|CF",
       "GetWorkorders", true, true,
       {"16.After GetWorkOrders (Unassigned) ", "17.After SetWorkorders2 (Unassigned) ",
        "18.After PoolScheds1.InitGantUNA (Unassigned) ", "19.After UserControl.Refresh (Unassigned) "},
       true},
      {selector.UnscheduledJobs == 1, "Us", "SV-RefreshAll8", "Unscheduled Workorders...", "US", "1|UN", "1|CF",
       "GetWorkorders", false, false,
       {"20.After GetWorkOrders (Unscheduled) ", "21.After SetWorkorders2 (Unscheduled) ",
        "22.After PoolScheds1.InitGantUNA (Unscheduled) ", nullptr},
       false},
      {selector.DueDateJobs == 1, "Du", "SV-RefreshAll9", "Due Workorders...", "DU", "1|UN|AS", "1|CF",
       "GetWorkOrders", false, false,
       {"22(a).After GetWorkOrders (DueJobs) ", "22(b).After SetWorkorders2 (DueJobs) ",
        "22(c).After PoolScheds1.InitGantUNA (DueJobs) ", nullptr},
       false},
      {selector.AssignedJobs == 1, "As", "SV-RefreshAll9", "Other Assigned Workorders...", "AS", "1|AS|IP|CP|ND",
       "1|CF", "GetWorkOrders", false, true,
       {"23.After GetWorkOrders (Other Assigned ) ", "24.After SetWorkorders2 (Other Assigned ) ",
        "25.After PoolScheds1.InitGantUNA (Other Assigned ) ", "26.After UserControl.Refresh (Other Assigned ) "},
       false},
      {selector.UnassignedJobs == 1, "Un", "SV-RefreshAll7", "Cancel Error Workorders...", "XO", "1|XO", "1|ER",
       "GetWorkorders", true, true,
       {"27.After GetWorkOrders (Cancel Error) ", "28.After SetWorkorders2 (Cancel Error) ",
        "29.After PoolScheds1.InitGantUNA (Cancel Error) ", "30.After UserControl.Refresh (Cancel Error) "},
       true},
  };
  for (const PoolList& list : lists) {
    if (!list.wanted) continue;
    const std::string p = list.prefix;
    QorWebRow& row = *run.selectRow;
    // The prefix picks the list's own selection columns: "Us" reads UsBuid, UsJobType, UsJobClass,
    // UsRoutingArea, UsKey1 and UsKey2. The values replace those of the list before.
    run.buid = SelectField(row, (p + "Buid").c_str());
    run.jobType = SelectField(row, (p + "JobType").c_str());
    run.jobClass = SelectField(row, (p + "JobClass").c_str());
    run.routingArea = SelectField(row, (p + "RoutingArea").c_str());
    run.key1 = SelectField(row, (p + "Key1").c_str());
    run.key2 = SelectField(row, (p + "Key2").c_str());
    const std::string text = Phrase(list.code, list.text);
    Status.Raise(run.prefix1 + text);
    SVParams params;
    params.Initial = true;
    // The filter row's DateValue is the work date unless the unscheduled or due branch puts its
    // own limit date there.
    std::string dateGE, dateLE, dateValue = selector.WorkDate;
    if (p == "Us") {
      // Both ends of the schedule range get one fixed date, so that range does not narrow by the
      // user's choice. The chosen date limits the order date instead, and in the due list below
      // the due date.
      params.StartSchedDate = params.EndSchedDate = dateGE = dateLE = "9999-01-01";
      params.EndOrderDate = dateValue = selector.UnscheduledDate;
      params.MaxCount = run.unschedLimit;
    } else if (p == "Du") {
      params.StartSchedDate = params.EndSchedDate = dateGE = dateLE = "8888-01-01";
      params.EndDueDate = dateValue = selector.DueDate;
      params.MaxCount = ModelText::StrictLong(SelectField(row, "DueLimit"));
    } else if (p == "As") {
      params.StartSchedDate = dateGE = selector.AssignedDateStart;
      params.EndSchedDate = dateLE = selector.AssignedDateEnd;
    } else {
      // Reached by both "Un" rows, the unassigned orders and the cancel errors, which therefore
      // cover the same dates.
      params.StartSchedDate = dateGE = selector.UnassignedDateStart;
      params.EndSchedDate = dateLE = selector.UnassignedDateEnd;
    }
    params.FilterJobType = run.jobType;
    params.FilterJobClass = run.jobClass;
    params.FilterJobStatus = list.jobStatus;
    params.FilterRoutingArea = run.routingArea;
    params.FilterKey1 = run.key1;
    params.FilterKey2 = run.key2;
    params.FilterBUID = run.buid;
    params.AddlColumns = kAddlColumns;
    params.WorkDate = selector.WorkDate;
    AddWODspFilterRow(run.woFilter, list.filterType, list.jobStatus, list.substatus, run.buid, dateGE, dateLE,
                      run.jobType, run.jobClass, run.routingArea, run.key1, run.key2, dateValue, "");
    auto read = requests_.Ask("GetWorkOrders", params, list.location).Table;
    SetStep(list.steps[0]);
    const std::string loaded = run.prefix2 + text;
    Status.Raise(loaded);
    // Each list is added to the same mPoolList, and the pool board is rebuilt from everything
    // loaded so far. A list that changes nothing costs no rebuild.
    if (SetWorkOrders2(params.ResultXML, false, loaded, list.unschedOnly, std::move(read))) {
      SetStep(list.steps[1]);
      if (list.trace) mContext->Trace().Write(mStepText);
      std::shared_ptr<QorWebData> none;
      poolScheds1_.InitGantUNA(mPoolList, none, 0, "", false, nullptr, true);
      SetStep(list.steps[2]);
      if (list.trace) mContext->Trace().Write(mStepText);
      if (list.repaint) {
        Repaint();
        SetStep(list.steps[3]);
      }
    }
    Checkpoint(run);
  }

  // The dispatcher's subscription (only with the dispatch-mail privilege; its answer is not
  // checked).
  if (mDispatchMail) {
    SVParams params;
    params.Initial = true;
    run.FillTechnicianFilters(params, selector.WorkDate);
    params.FilterPrivilege = "1|MCA";
    params.DISPUserFilterXML = run.userFilter ? run.userFilter->XML() : std::string();
    params.OperatorID = OperatorID();
    params.UserUID = mUserUID;
    // The list is kept with bars and sent with commas: "A|B" goes out as "A,B".
    params.BUIDList = Replace(mBUIDUnionList, "|", ",");
    params.DateTime = FormatPicture(mContext->Now(), "yyyy-MM-dd HH:mm:ss");
    params.TechCount = mFSRList->Count();
    // By now the table holds the technician row and one row for each pool list that was wanted.
    params.DISPWOFilterXML = run.woFilter ? run.woFilter->XML() : std::string();
    requests_.Raise("DispatcherSubscription", params);
  }

  // The message subscription for the dispatcher and the technicians of the day.
  Status.Raise(Phrase("SV-RefreshAll10", "Subscribing to dispatcher messages...") +
               std::to_string(mFSRList->Count()));
  // The message timer rests while the subscription is renewed and starts again once it is through.
  // The check made here also covers the plain uses of timMsg_ below.
  Need(timMsg_).SetEnabled(false);
  {
    SVParams params;
    params.LoginID = LoginID();
    params.OperatorID = OperatorID();
    params.Expiration = "Auto";
    params.UserList = LoginID() + (mDispatchMail ? ",#DISPATCH" : "");
    std::string techs;
    // Each login is followed by a comma, the last one too: two technicians give "a,b,", none gives
    // an empty text.
    for (const auto& tech : *mFSRList) techs += tech->LoginID() + ",";
    params.TechList = techs;
    const char* step = "31.After SubscribeMessages ";
    requests_.Ask("SubscribeMessages", params, step + ("SubscribeMessages (Dispatcher/" + LoginID() + ")"));
    SetStep(step);
  }
  timMsg_->SetInterval(5000);
  mFirstPoll = true;
  timMsg_->SetEnabled(true);
  // Everything is new after a full reload, so FinishReload has to initialize the filter whatever
  // the setters returned.
  run.techsChanged = true;
  run.ordersChanged = true;
  mCurrentLoginID = LoginID();
}

// Asks only for changes, with Initial false, and applies them to the existing lists; the list
// objects, the undo stack and the filter switches are not reset here.
void Stavelin::QuickReload(ReloadRun& run) {
  FMSelect& selector = *Selector_;
  auto filters = [&](SVParams& params) {
    params.Initial = false;
    run.FillTechnicianFilters(params, selector.WorkDate);
  };
  if (selector.ScheduledTechs != 0) {
    const std::string techText = Phrase("SV-RefreshAll5", "Technicians...");
    Status.Raise(run.prefix1 + techText);
    SVParams params;
    filters(params);
    auto read = requests_.Ask("GetUsers", params, "GetUsers").Table;
    SetStep("30.After GetUsers (Refresh) ");
    Status.Raise(run.prefix2 + techText);
    run.techsChanged = SetUsers(params.ResultXML, std::move(read));
    SetStep("31.After SetUsers (Refresh) ");
    Checkpoint(run);
  }
  {
    SVParams params;
    filters(params);
    requests_.Ask("GetSMISignalResponse", params, "GetSMISignalResponse");
    SetStep("30.After GetSMISignalResponse (Refresh) ");
    // One answer serves two purposes: the house check is refreshed from it, then the responses are
    // added.
    RefreshWOHouseCheck(params.ResultXML);
    AddSMIResponses(params.ResultXML);
    Status.Raise(run.prefix2 + Phrase("SV-RefreshAll6", "GetSMISignalResponse...."));
    SetStep("31.After RefreshWOHouseCheck (Refresh) ");
    Checkpoint(run);
  }
  const std::string orderText = Phrase("SV-RefreshAll11", "Workorders...");
  Status.Raise(run.prefix1 + orderText);
  SVParams params;
  params.Initial = false;
  params.WorkDate = selector.WorkDate;
  params.GetCurrentTime = true;
  params.AddlColumns = kAddlColumns;
  auto read = requests_.Ask("GetWorkOrders", params, "GetWorkOrders").Table;
  SetStep("32.After GetWorkOrders (Refresh) ");
  // Checked before the answer is used, so a recorded error stops the reload with the time and the
  // work orders not yet updated.
  Checkpoint(run);
  SetStep("32-A.After GetWorkOrders (Refresh) ");
  // The time is optional here. Without it mCurrentTime keeps its earlier value and the time line
  // is left alone.
  if (!params.CurrentTimeXML.empty()) {
    auto time = std::make_shared<QorWebTable>();
    time->LoadXMLString(params.CurrentTimeXML);
    mCurrentTime = CDate(Variant(time->Row(1)->Field(Variant(int32_t{1}))));
    bool dontCenter = true;
    CenterToNow(mCurrentTime, dontCenter);
  }
  SetStep("32-B.After GetWorkOrders (Refresh) ");
  Status.Raise(run.prefix2 + orderText);
  SetStep("32-C.After GetWorkOrders (Refresh) ");
  run.ordersChanged = SetWorkOrders2(params.ResultXML, false, "", false, std::move(read));
  SetStep("33.After SetWorkorders2 (Refresh) ");
  Need(timMsg_).SetInterval(5000);
  mFirstPoll = true;
  timMsg_->SetEnabled(true);
}

// The end common to both reloads: filter, responses, map, then the boards. The filter comes before
// the boards because a full reload takes mFSRShowList from it.
void Stavelin::FinishReload(ReloadRun& run) {
  FMSelect& selector = *Selector_;
  if (run.techsChanged || run.ordersChanged) {
    bool full = run.Full;
    std::shared_ptr<QorWebData> masterData = MasterData();
    std::shared_ptr<Translate> translator = Translator();
    Need(Filter_).Initialize(mPoolList, mFSRList, full, run.profile, masterData, translator, true);
    SetStep("34.After Filter.Initialize ");
  }
  {
    SVParams params;
    params.WorkDate = selector.WorkDate;
    requests_.Ask("GetWOMResponses", params, "GetWOMResponses");
    SetStep("35.After GetWOMResponses ");
    // A recorded error stops the reload before the responses are added and before map and boards
    // are set up.
    Checkpoint(run);
    AddResponses(params.ResultXML);
    SetStep("36.After AddResponses ");
  }
  Status.Raise(Phrase("SV-RefreshAll15", "Initializing Map..."));
  // The map object is created once and kept; each reload initializes it again with the current
  // lists.
  if (!mMap) mMap = std::make_shared<MapControl>();
  if (run.Full) {
    // A full reload gives the map all technicians, as mFSRShowList is taken from the filter only
    // further down. A quick one uses the shown technicians.
    mMap->Initialize(mPoolList, mFSRList);
    SetStep("37.After AddResponses mMap.Initialize");
  } else {
    mMap->Initialize(mPoolList, mFSRShowList);
    SetStep("38.After AddResponses mMap.Initialize");
  }
  std::shared_ptr<Translate> translator = Translator();
  if (run.Full && !mMapMode) {
    // Behind the Gantt view the zoom's clear drops what InitMap draws: it is not recorded.
    mapCtl1_.InitMapZoomed(mMap, run.profile, MasterData(), translator, [&] { SetStep("39.After MapCtl1.InitMap "); });
  } else {
    // Only a full reload hands the map a profile; a quick one passes null.
    mapCtl1_.InitMap(mMap, run.Full, run.Full ? run.profile : nullptr, MasterData(), translator);
    SetStep("39.After MapCtl1.InitMap ");
    if (run.Full) {
      if (mMapMode) SwitchToMapView();
      mapCtl1_.ZoomComplete();
    }
  }

  Status.Raise(Phrase("SV-RefreshAll16", "Preparing for Display..."));
  poolScheds1_.ConfigTable = gantScheds1_.ConfigTable;
  SetStep("40.After PoolScheds1.ConfigTable ");
  // Selection and scroll position of both boards are noted before InitGantSched and InitGantUNA
  // rebuild them, and put back afterwards. What was not set is skipped, so the boards then keep
  // what the rebuild gave them.
  auto selectedWOs = poolScheds1_.SelectedWOs();
  auto firstWO = poolScheds1_.FirstDisplayedWO();
  auto selectedFSR = gantScheds1_.SelectedFSR();
  auto firstFSR = gantScheds1_.FirstDisplayedFSR();
  SetStep("41.After settign WOs,WOTop,FSR, and FSRTop ");
  // The last checkpoint: from here on a recorded error no longer stops the reload, only an
  // exception does.
  Checkpoint(run);
  if (run.Full) {
    gantScheds1_.InitGantSched(mFSRList, run.profile, 1);
    SetStep("44.After GantScheds1.InitGantSched ");
    // Both boards are built from the complete list here; the filtered one is stored for the map
    // and boards of the next quick reload.
    mFSRShowList = Need(Filter_).LastFilteredFsrs();
    poolScheds1_.InitGantUNA(mPoolList, run.profile, 2, "", true, mFSRList);
    SetStep("45.After PoolScheds1.InitGantUNA ");
  } else {
    gantScheds1_.InitGantSched(mFSRShowList, run.profile, 1);
    SetStep("46.After GantScheds1.InitGantSched ");
    poolScheds1_.InitGantUNA(mPoolList, run.profile, 2, "", true, mFSRShowList);
    SetStep("47.After PoolScheds1.InitGantUNA ");
  }
  if (selectedWOs) poolScheds1_.SetSelectedWOs(selectedWOs);
  if (firstWO) poolScheds1_.SetFirstDisplayedWO(firstWO);
  if (selectedFSR) gantScheds1_.SetSelectedFSR(selectedFSR);
  if (firstFSR) gantScheds1_.SetFirstDisplayedFSR(firstFSR);
  SetStep("48.After setting pool and gant WOs,WOTop,FSR, adn FSRTop ");
  Status.Raise(Phrase("SV-RefreshAll13", "All Done!"));
  InitialBreakCheck();
  SetStep("49.After InitialBreakCheck ");
  // Reached only when the whole reload went through; a checkpoint stop or an exception further up
  // skips it.
  UpdateControlStates(1);
  SetStep("50.After EnableControls ");
}

}  // namespace qor::stavelin
