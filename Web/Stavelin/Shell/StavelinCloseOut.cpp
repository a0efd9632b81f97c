// Stavelin: the close-out bridge. The close-out screens (mWOSMain) ask the board for its
// translator, master data and everything about one work order, and hand it their updates;
// the board answers from its own state or sends them to the host. House-check answers kept
// from the signal responses are merged into the order's measures and survey.
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/CloseOutConfig/WOSMain.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/WOHouseCheck.h"
#include "Web/Stavelin/DispatchActions/WOQuotaReschedule.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Shell/Stavelin.h"

namespace qor::stavelin {

namespace {

using Table = std::shared_ptr<QorWebTable>;

// Serves the close-out screens: it wires their events to the board, loads the ten tables of one
// work order and passes updates and house checks to the host. Loading also folds in kept
// house-check answers, measurements from mHouseCheck1 and survey values from mHouseCheck2, before
// the screens receive a table. Both stores are looked up by WorkOrderID, while the load request
// itself filters by UniqueID. An order is marked submitted only after an update that the host
// accepted.
std::string HouseField(QorWebRow& row, const char* column) { return row.Field(Variant(column)); }

// The key a house-check measurement is matched by.
std::string MeasureKey(QorWebRow& row) {
  // LocationName takes part, so an answer row must have its name rebuilt before its key is
  // compared. With "W1", "Outlet 2", "DB" and "5" the key is "W1Outlet 2DB5".
  return HouseField(row, "WorkorderID") + HouseField(row, "LocationName") + HouseField(row, "MeasureCode") +
         HouseField(row, "OriginalMeasure");
}

// An error text of a measurement: a ":" within its first 15 characters.
bool IsResponseError(const std::string& text) {
  // Only the first colon counts, at index 0 to 14. "E12: no signal" has it at 3 and is an error;
  // an empty text has none and is not.
  const size_t at = text.find(':');
  return at != std::string::npos && at < 15;
}

}  // namespace

// The handlers capture this board by pointer, so the screens must not raise these events once the
// board is gone.
void Stavelin::ConnectCloseOut(WOSMain& wos) {
  wos.GetTranslationTable.Connect([this](std::shared_ptr<Translate>& xlat) { xlat = Translator(); });
  wos.GetMasterData.Connect([this](const std::string& buid, const std::string& tables, std::shared_ptr<QorWebData>& data) {
    TryStep([&] { data = UpdateMasterDataBUID(buid, tables); });
  });
  wos.GetInformation.Connect([this](std::shared_ptr<Workorder>& wo, Table& codes, Table& comments, Table& material,
                                    Table& expected, Table& payments, Table& services, Table& equipment, Table& survey,
                                    Table& measures, Table& tasks, bool& loaded) {
    // The order of this list is a contract with kNames in mWOSMain_GetInformation: tables are
    // paired by position, so a swap here would hand a screen the wrong table without an error.
    mWOSMain_GetInformation(wo, {&codes, &comments, &material, &expected, &payments, &services, &equipment, &survey,
                                 &measures, &tasks},
                            loaded);
  });
  // The last argument picks the request in SendCloseOutUpdate: 0 status change, 1 job complete, 2
  // equipment update.
  wos.StatusChange.Connect([this](std::shared_ptr<Workorder>& wo, SVParams& p) { SendCloseOutUpdate(wo, p, 0); });
  wos.WorkorderComplete.Connect([this](std::shared_ptr<Workorder>& wo, SVParams& p) { SendCloseOutUpdate(wo, p, 1); });
  wos.EquipmentUpdate.Connect([this](std::shared_ptr<Workorder>& wo, SVParams& p) { SendCloseOutUpdate(wo, p, 2); });
  wos.HouseCheck.Connect([this](std::shared_ptr<Workorder>& wo, SVParams& p) { mWOSMain_HouseCheck(wo, p); });
  // The booking goes the quota rescheduling's way to the host.
  wos.BookRequest.Connect([this](std::shared_ptr<Workorder>& wo, std::string& action, std::string& handle,
                                 std::string& accept, std::shared_ptr<Workorder>& old) {
    Need(WOQReschedule).BookRequest.Raise(wo, action, handle, accept, old);
  });
}

void Stavelin::mWOSMain_GetInformation(std::shared_ptr<Workorder>& WO, const std::vector<Table*>& tables,
                                       bool& Loaded) {
  // Stays false on each early exit and on an error, so the caller can tell that the tables were
  // not delivered.
  Loaded = false;
  // Positions matter twice: they match the caller's list, and the merges below address Survey as
  // index 7 and SignalMeasure as index 8. Adding a name before those shifts both.
  static const char* const kNames[] = {"ProcessingCodes", "Comments", "Material", "ExpectedMaterial", "Payments",
                                       "Services",        "Equipment", "Survey",  "SignalMeasure",    "Task"};
  try {
    DoEvents();
    Workorder& wo = Need(WO);
    const std::string id = wo.UniqueID();
    // The filter is "|"-joined: a value holding "|" would read as two.
    if (id.find('|') != std::string::npos)
      Raise(err::InvalidProcedureCall, "Stavelin.mWOSMain_GetInformation", "Invalid procedure call or argument");
    SVParams params;
    params.FilterWorkOrder = "1|" + id;
    auto doc = std::make_shared<QorWebData>();
    // A true result means refused. The method then leaves with Loaded false and the caller's
    // tables untouched.
    if (requests_.Ask("GetAllInformation", params, "GetAllInformation")) return;
    doc->LoadXMLString(params.ResultXML);
    // Every table or none: the close-out never opens on part of the order.
    std::vector<Table> found;
    for (const char* name : kNames) found.push_back(doc->Table(Variant(name)));
    // The two merges fail differently. An Error from the survey merge reaches the catch below and
    // stops the load, while the measurement merge reports its own and lets the load go on.
    if (mHouseCheck2 && mHouseCheck2->Exists(wo.WorkOrderID())) MergeHouseCheckSurvey(found[7], wo.WorkOrderID());
    if (mHouseCheck1) MergeHouseCheckResponse(found[8], wo);
    // The caller's pointers are written only now, after the fetches and merges, so an earlier
    // failure cannot leave a mix of new and old tables.
    for (size_t i = 0; i < found.size() && i < tables.size(); ++i) *tables[i] = found[i];
    Loaded = true;
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "Stavelin.mWOSMain_GetInformation", Translator(), this);
  }
}

// The screen has already filled the params; only operator, confirmation and return tag are added
// here. A kind other than 0 or 1 goes out as an equipment update.
void Stavelin::SendCloseOutUpdate(std::shared_ptr<Workorder>& WO, SVParams& params, int kind) {
  EndQuietlyOnError([&] {
    Workorder& wo = Need(WO);
    params.OperatorID = OperatorID();
    params.Confirm = Need(Config_).Confirm();
    params.ReturnTag = params.JOBSTATUS;
    // Marked only when the host took it.
    const bool refused = kind == 0   ? bool(requests_.Ask("PutStatusChange", params, "PutStatusChange"))
                         : kind == 1 ? bool(requests_.Ask("PutJobComplete", params, "PutJobComplete"))
                                     : bool(requests_.Ask("PutEquipmentUpdate", params, "PutEquipmentUpdate"));
    if (refused) return;
    // A status change leaves the pending mark as it was.
    if (kind != 0) wo.SetPending(true);
    wo.SetSubmitted(true);
  });
}

void Stavelin::mWOSMain_HouseCheck(std::shared_ptr<Workorder>& WO, SVParams& params) {
  EndQuietlyOnError([&] {
    Workorder& wo = Need(WO);
    params.OperatorID = OperatorID();
    params.Confirm = Need(Config_).Confirm();
    // Must precede the JOBSTATUS assignment below: the tag keeps the status the screen asked for,
    // while JOBSTATUS is then overwritten with the order's present one.
    params.ReturnTag = params.JOBSTATUS;
    params.SMSID = wo.SMSID();
    params.partitionID = wo.partitionID();
    params.WorkOrderID = wo.WorkOrderID();
    params.Version = wo.VersionID();
    params.JOBSTATUS = wo.JOBSTATUS();
    params.SubStatus = wo.SubStatus();
    params.StatusDesc = wo.StatusDesc();
    params.ReasonCode = wo.ReasonCode();
    params.SchedDate = DayText(wo.SchedDate());
    params.FsrUserUID = std::to_string(wo.FsrUserUID());
    params.FSRLoginID = wo.FSRLoginID();
    params.FSRBUID = wo.FSRBUID();
    params.BUID = wo.BUID();
    params.JobType = wo.JobType();
    params.JobTypeDesc = wo.JobTypeDesc();
    params.JobClass = wo.JobClass();
    params.JobClassDesc = wo.JobClassDesc();
    params.Key1 = wo.Key1();
    params.Key2 = wo.Key2();
    params.RoutingAreaCode = wo.RoutingArea();
    params.RequirementList = wo.RequirementList();
    params.OrderDateTime = wo.OrderDate();
    params.SMSDateTime = "";
    std::string buid = wo.BUID();
    params.SMIBUID = GetSMIBU(buid);
    // Raised rather than asked: no result is examined here, and the order is not marked submitted
    // or pending.
    requests_.Raise("PutHouseCheck", params);
  });
}

// Works in two passes: the first updates or adds measure rows, the second marks failures. The
// marks come second so that rows added by the first pass can receive them too.
void Stavelin::MergeHouseCheckResponse(Table& SignalMeasure, Workorder& WO) {
  const std::string id = WO.WorkOrderID();
  if (!mHouseCheck1 || !mHouseCheck1->Exists(id)) return;
  try {
    QorWebTable& measures = Need(SignalMeasure);
    std::string location;
    if (MasterData() && MasterData()->Exists("SignalLocation"))
      location = MasterData()->Table(Variant("SignalLocation"))->Find("SignalLocation", "O")->Row(1)->Field(
          Variant("SignalLocationDesc"));
    // The merge rewrites LocationName in the answer rows, so it works on a clone and leaves the
    // kept answer as it came.
    Table answer = mHouseCheck1->item(id)->Clone();
    auto named = [&](QorWebRow& r) {
      // Builds the name from the location description and the outlet, for instance "Outlet" and
      // "2" to "Outlet 2". Without a description the name starts with the blank. Repeating it on
      // the same row gives the same name, so the second pass can call it again.
      r.SetField(Variant("LocationName"), location + " " + HouseField(r, "OutletNum"));
      return MeasureKey(r);
    };
    // The first measure row of an outlet with the key; nullptr when none.
    auto match = [&](const std::string& outlet, const std::string& key) -> std::shared_ptr<QorWebRow> {
      // The count is read afresh on each call, so rows added during the merge are searched too. A
      // second answer row with the same outlet and key updates the added row instead of adding
      // another.
      for (int i = 1; i <= measures.Count(); ++i) {
        auto s = measures.Row(i);
        if (HouseField(*s, "OutletNum") == outlet && MeasureKey(*s) == key) return s;
      }
      return nullptr;
    };
    for (int i = 1; i <= answer->Count(); ++i) {
      auto r = answer->Row(i);
      const std::string key = named(*r);
      if (auto s = match(HouseField(*r, "OutletNum"), key)) {
        // Only the value is taken over; limits and flags of the existing row stay. An empty value
        // overwrites as well, and the second pass then marks that row as failed.
        s->SetField(Variant("MeasuredValue"), HouseField(*r, "MeasuredValue"));
        continue;
      }
      auto added = measures.AddRow();
      added->SetField(Variant("Workorderuid"), WO.UniqueID());
      added->SetField(Variant("WorkorderID"), HouseField(*r, "WorkorderID"));
      for (const char* column : {"MeasureCode", "LocationCode", "LocationName", "MinValue", "MaxValue",
                                 "RequiredToClose", "RequiredToCancel", "NoManualEntry", "OutletNum",
                                 "MeasuredValue", "OriginalMeasure"})
        added->SetField(Variant(column), HouseField(*r, column));
      // The answer's column has another name than the close-out's.
      added->SetField(Variant("MustBeInRange"), HouseField(*r, "MustInRange"));
    }
    for (int i = 1; i <= answer->Count(); ++i) {
      auto r = answer->Row(i);
      const std::string outlet = HouseField(*r, "OutletNum");
      if (IsResponseError(HouseField(*r, "ResponseError"))) {
        // An error text concerns the whole outlet, so each of its measure rows is marked, whereas
        // an empty value below marks just the one matching row.
        for (int k = 1; k <= measures.Count(); ++k) {
          auto s = measures.Row(k);
          if (HouseField(*s, "OutletNum") == outlet) s->SetField(Variant("FailedToMeasureCount"), "1");
        }
      } else if (HouseField(*r, "MeasuredValue").empty()) {
        if (auto s = match(outlet, named(*r))) s->SetField(Variant("FailedToMeasureCount"), "1");
      }
    }
    // Measurements are merged once.
    mHouseCheck1->Remove(id);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "Stavelin.MergeHouseCheckResponse", Translator(), this);
  }
}

// Survey answers are not removed after the merge, so they are applied again each time the order is
// loaded.
void Stavelin::MergeHouseCheckSurvey(Table& Survey, const std::string& WorkOrderID) {
  if (!mHouseCheck2 || !mHouseCheck2->Exists(WorkOrderID)) return;
  QorWebTable& survey = Need(Survey);
  Table answer = mHouseCheck2->item(WorkOrderID)->Clone();
  for (int i = 1; i <= answer->Count(); ++i) {
    auto r = answer->Row(i);
    const std::string name = HouseField(*r, "SURVEYNAME");
    const std::string value = HouseField(*r, "SURVEYVALUE");
    bool seen = false;
    for (int k = 1; k <= survey.Count(); ++k) {
      auto s = survey.Row(k);
      if (HouseField(*s, "SURVEYNAME") != name) continue;
      seen = true;
      // An empty answer does not erase: a stored "yes" stays "yes". There is no break, so each row
      // with this name receives the value.
      if (!value.empty()) s->SetField(Variant("SURVEYVALUE"), value);
    }
    // A known name adds no row even when its answer was empty; an unknown one is added with
    // whatever value it has.
    if (seen) continue;
    auto added = survey.AddRow();
    for (const char* column : {"SURVEYNAME", "SURVEYTEXT", "SURVEYVALUE", "REQUIREDTOCLOSE", "REQUIREDTOCANCEL",
                               "CUSTOMERRESPONSE"})
      added->SetField(Variant(column), HouseField(*r, column));
  }
}

}  // namespace qor::stavelin
