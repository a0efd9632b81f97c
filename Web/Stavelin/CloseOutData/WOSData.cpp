// WOSData: the stores, the loading of a close-out, the restore of a saved one, the table access
// and the master lookups. The row operations are in WOSDataRows.cpp, the event times in
// WOSDataTimes.cpp, the signal measures in WOSDataSignals.cpp, the windows' questions and the
// survey requirements in WOSDataQueries.cpp.

#include "Web/Stavelin/CloseOutData/WOSData.h"

#include "Framework/QorWebData/QorWebRows.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/CloseOutData/Internal/CloseOutRows.h"

namespace qor::stavelin {

using closeout::FieldOr;
using closeout::SetField;

namespace {

// The loaded tables in declaration order.
constexpr const char* kLoadedNames[] = {"WO",    "Equipment", "Material", "ExpectedMaterial", "Payments",
                                        "Services", "Comments", "Survey", "Task", "Tasks",
                                        "Fixes", "Findings", "Faults", "Problems", "SignalMeasure"};
// The event-time columns as the host delivers them (minutes after midnight).
constexpr const char* kEventColumns[] = {"EstSTDatetime", "ActENDatetime", "ActSTDatetime", "ActCPDateTime",
                                         "ActWUDateTime"};

// Turns a null table pointer into a raised error before anything dereferences it. Initialize does
// not catch that error, so a missing table ends the load at that point.
const QorWebTable& Given(const std::shared_ptr<QorWebTable>& table) {
  if (!table) Raise(err::ObjectVariableNotSet, "WOSData.Initialize");
  return *table;
}

// Probes by reading the field: the flag is set only after the read returns, so a raise inside the
// step leaves it false.
bool HasColumn(QorWebRow& row, const std::string& column) {
  bool has = false;
  TryStep([&] { row.Field(Variant(column)); has = true; });
  return has;
}

}  // namespace

WOSData::WOSData(std::shared_ptr<const kit::ControlContext> Context)
    : context_(std::move(Context)),
      changedFields_(std::make_shared<WOSTexts>()),
      masterData_(std::make_shared<QorWebData>()),
      workOrderAtStart_(std::make_shared<QorWebTable>()),
      changedTables_(std::make_shared<WOSTables>()) {
  // Each table is created once and later refilled in place, so a pointer handed out by Loaded
  // stays the current one across loads.
  for (const char* name : kLoadedNames) tables_.Add(std::make_shared<QorWebTable>(), name);
}

WOSData::~WOSData() = default;

// Hands out the stored table itself, not a copy. What is written through it is seen by
// FindRightTable too, because loadedTables_ is given the same pointers.
std::shared_ptr<QorWebTable> WOSData::Loaded(const std::string& TableName) const { return tables_.Item(TableName); }

// Takes the time from the control context when there is one, otherwise from the system clock, and
// drops the time of day.
Date WOSData::Today() const {
  const Date now = context_ ? context_->Now() : Clock::Now();
  return DatePartOnly(now);
}

// Fills the loaded tables first, then either restores the saved close-out of this work order or
// starts a new one, and last derives the lookups. The order matters: the restore compares against
// the loaded tables, and the outlet list reads tables through FindRightTable, which must already
// know them. savedWorkOrders_ is not reset here, which is how an earlier close-out is found again.
void WOSData::Initialize(const std::shared_ptr<QorWebData>& MasterData, const std::shared_ptr<QorWebTable>& WorkOrderTable,
                         const std::shared_ptr<QorWebTable>& Equipment, const std::shared_ptr<QorWebTable>& Material,
                         const std::shared_ptr<QorWebTable>& ExpectedMaterial,
                         const std::shared_ptr<QorWebTable>& Payments, const std::shared_ptr<QorWebTable>& Services,
                         const std::shared_ptr<QorWebTable>& Comments,
                         const std::shared_ptr<QorWebTable>& ProcessingCodes, const std::shared_ptr<QorWebTable>& Survey,
                         const std::shared_ptr<QorWebTable>& SignalMeasure, const std::shared_ptr<QorWebTable>& Task,
                         const std::string& StatusCode, const WOSTexts& ProcTableColl, bool AllowDuplicateProcCode) {
  allowDuplicateProcCode_ = AllowDuplicateProcCode;
  outletList_ = WOSTexts();
  // A new object instead of clearing the old one: after a restore this pointer, like
  // changedTables_ below, came from a saved work order.
  changedFields_ = std::make_shared<WOSTexts>();
  masterData_ = MasterData;
  changedTables_ = std::make_shared<WOSTables>();
  loadedTables_ = WOSTables();

  // The close-out works on a copy of the board's order: an abandoned close-out leaves the
  // board's order as it was. An actual duration of 0 counts as not reported, and a reason of
  // another status is not carried into this close-out.
  const auto order = Given(WorkOrderTable).Clone();
  auto row = order->Row(1);
  for (const char* duration : {"ActTravelDuration", "ActJobDuration", "ActWrapUpDuration"}) {
    if (HasColumn(*row, duration) && FieldOr(*row, duration) == "0") SetField(*row, duration, "");
  }
  // Both conditions must hold. With the same status the reason stays, and a reason code without a
  // description is left alone.
  if (FieldOr(*row, "JobStatus") != StatusCode && !FieldOr(*row, "ReasonCodeDesc").empty()) {
    SetField(*row, "ReasonCode", "");
    SetField(*row, "ReasonCodeDesc", "");
  }

  // The order's copies read and write the columns the host did not send as the board's own
  // table does (its auto-create flag).
  Loaded("WO")->LoadXMLString(order->XML());
  Loaded("WO")->SetAutoCreate(WorkOrderTable->AutoCreate());
  Loaded("Equipment")->LoadXMLString(Given(Equipment).XML());
  MarkPlannedEquipment();
  Loaded("Material")->LoadXMLString(Given(Material).XML());
  Loaded("ExpectedMaterial")->LoadXMLString(Given(ExpectedMaterial).XML());
  Loaded("Payments")->LoadXMLString(Given(Payments).XML());
  Loaded("Services")->LoadXMLString(Given(Services).XML());
  Loaded("Comments")->LoadXMLString(Given(Comments).XML());
  Loaded("SignalMeasure")->LoadXMLString(Given(SignalMeasure).XML());
  Loaded("Task")->LoadXMLString(Given(Task).XML());
  // Called only for its null check, since the next line dereferences the pointer.
  Given(ProcessingCodes);
  LoadProcessingCodes(*ProcessingCodes);

  // No material yet: the expected material is offered as material rows of quantity 0.
  const auto material = Loaded("Material");
  const auto expected = Loaded("ExpectedMaterial");
  // A single reported material row is enough to suppress the offer. With no material and two
  // expected rows, the close-out starts with two rows of quantity 0.
  if (material->Count() == 0) {
    for (int32_t i = 1; i <= expected->Count(); ++i) {
      auto from = expected->Row(i);
      auto to = material->AddRow();
      for (const char* column : {"MaterialClass", "MaterialClassDesc", "MaterialCategory"})
        SetField(*to, column, from->Field(Variant(column)));
      SetField(*to, "MaterialQuantity", "0");
    }
  }
  // Until a table is registered here, FindRightTable cannot fall back to it. The five
  // processing-code tables were already registered by LoadProcessingCodes.
  for (const char* name : {"WO", "Equipment", "Material", "ExpectedMaterial", "Payments", "Services", "Comments", "Task"})
    loadedTables_.Add(Loaded(name), name);
  Given(Survey);
  LoadSurvey(*Survey);
  loadedTables_.Add(Loaded("SignalMeasure"), "SignalMeasure");

  const int32_t uid = CLng(Variant(order->Row(1)->Field(Variant("Workorderuid"))));
  // Both branches leave a "WO" table in changedTables_, which WorkRow depends on. Event times are
  // converted only for a new close-out, because RestoreSaved copies the host's minute counts from
  // Loaded("WO").
  if (savedWorkOrders_.Exists(Variant(uid))) {
    RestoreSaved(savedWorkOrders_.item(Variant(uid)));
  } else {
    workOrderAtStart_->LoadXMLString(order->XML());
    workOrderAtStart_->SetAutoCreate(WorkOrderTable->AutoCreate());
    // Rewrites Loaded("WO") only. The working order was loaded from the separate copy above and
    // keeps the minute counts.
    ConvertEventTimes();
    changedTables_->Add(workOrderAtStart_, "WO");
  }

  // Each remaining step is guarded on its own, so a missing master table costs only the data
  // derived from it and the load still completes.
  TryStep([&] { RefreshSignalMeasures(); });
  TryStep([&] { LoadParameters(); });
  TryStep([&] { BuildCodeTableNames(); });
  procTableColl_ = ProcTableColl;
  TryStep([&] { BuildOutletList(); });
}

// Takes over the saved tables and changed-field list, then merges the freshly loaded host data
// into them. It needs Loaded("WO") and Loaded("Task") filled, with event times still in minutes,
// and the saved tables must include "WO" with a first row.
void WOSData::RestoreSaved(const std::shared_ptr<WOSWorkOrder>& Saved) {
  changedTables_ = Saved->woColl();
  changedFields_ = Saved->woFldsChanged();
  const auto saved = changedTables_->Item("WO");
  saved->SetAutoCreate(Loaded("WO")->AutoCreate());
  workOrderAtStart_->LoadXMLString(saved->XML());
  workOrderAtStart_->SetAutoCreate(Loaded("WO")->AutoCreate());

  // The host's current value wins for every column the close-out did not change; changed
  // event times go back to minute counts, as the host delivers them.
  auto w = saved->Row(1);
  const auto host = Loaded("WO");
  auto l = host->Row(1);
  for (int32_t i = 1; i <= saved->ColumnCount(); ++i) {
    // Guarded per column, so a value that cannot be converted or written does not stop the columns
    // after it.
    TryStep([&] {
      const std::string name = saved->ColumnName(i);
      if (!changedFields_->Exists(name)) {
        // A column the host's row lacks keeps its saved value.
        if (host->Exists(name)) w->SetField(Variant(i), l->Field(Variant(name)));
        return;
      }
      // The changed-field list holds the names upper-cased; the head spells them as the host does.
      const std::string value = w->Field(Variant(i));
      const std::string upper = UCase(name);
      // The estimated start may already be a minute count. Such a count has at most four digits
      // (1439 is the last minute of a day), so only longer text is treated as a time.
      if (upper == "ACTENDATETIME" || upper == "ACTSTDATETIME" || upper == "ACTCPDATETIME" ||
          upper == "ACTWUDATETIME" || (upper == "ESTSTDATETIME" && Len(value) > 4)) {
        w->SetField(Variant(i), std::to_string(kit::modTimeLine::TimeToMinutes(value)));
      }
    });
  }

  // Job tasks take the host's marks and status where the saved task is still on the order.
  const auto loadedTasks = Loaded("Task");
  // Pairs tasks by outlet number and task code. A saved task without a partner keeps its own
  // values, and a host task missing from the saved table is not added.
  if (loadedTasks->Count() > 0 && changedTables_->Exists("Task")) {
    const auto savedTasks = changedTables_->Item("Task");
    for (int32_t s = 1; s <= savedTasks->Count(); ++s) {
      auto task = savedTasks->Row(s);
      for (int32_t t = 1; t <= loadedTasks->Count(); ++t) {
        auto host = loadedTasks->Row(t);
        if (FieldOr(*host, "OutletNum") != FieldOr(*task, "OutletNum") ||
            FieldOr(*host, "TaskCode") != FieldOr(*task, "TaskCode"))
          continue;
        // Guarded per column: where the host cannot supply one of these, the saved task keeps its
        // value.
        for (const char* column : {"Action", "TaskStatus", "TaskStatusDesc", "TaskComment"})
          TryStep([&] { SetField(*task, column, host->Field(Variant(column))); });
        // The first host task that matches decides; later ones with the same outlet and code are
        // not looked at.
        break;
      }
    }
  }
  TryStep([&] { AlignSignalMeasures(); });
}

// Moves the "#" mark from Action to OriginalState, so a marked row starts with an empty Action
// while its origin stays readable. Rows with another Action are untouched, and a row that raises
// is passed over.
void WOSData::MarkPlannedEquipment() {
  const auto equipment = Loaded("Equipment");
  for (int32_t i = 1; i <= equipment->Count(); ++i) {
    TryStep([&] {
      auto row = equipment->Row(i);
      if (row->Field(Variant("Action")) != "#") return;
      SetField(*row, "Action", "");
      SetField(*row, "OriginalState", "#");
    });
  }
}

// Splits the one processing-code table into five by CodeType. The parts get the source's full
// column list, so whole rows can be added to them. A row whose type is none of the five letters
// lands in no table.
void WOSData::LoadProcessingCodes(QorWebTable& Codes) {
  std::string head;
  for (int32_t i = 1; i <= Codes.ColumnCount(); ++i) head += (i > 1 ? "," : "") + Codes.ColumnName(i);
  // One table per code type, in the order they are added to the loaded tables.
  constexpr std::pair<const char*, const char*> kinds[] = {
      {"T", "Tasks"}, {"S", "Fixes"}, {"X", "Faults"}, {"F", "Findings"}, {"P", "Problems"}};
  std::vector<std::shared_ptr<QorWebTable>> parts;
  for (const auto& [type, name] : kinds) {
    parts.push_back(std::make_shared<QorWebTable>());
    parts.back()->InitializeNew(name, head);
  }
  for (int32_t i = 1; i <= Codes.Count(); ++i) {
    auto row = Codes.Row(i);
    const std::string type = UCase(row->Field(Variant("CodeType")));
    // The type was upper-cased above, so "t" goes to Tasks just as "T" does.
    for (size_t k = 0; k < parts.size(); ++k) {
      if (type == kinds[k].first) parts[k]->AddRow(Variant(row));
    }
  }
  for (size_t k = 0; k < parts.size(); ++k) {
    Loaded(kinds[k].second)->LoadXMLString(parts[k]->XML());
    loadedTables_.Add(Loaded(kinds[k].second), kinds[k].second);
  }
}

// Rebuilds the survey in a separate table, so that the expected values and the questions demanded
// by the requirements are in place before Loaded("Survey") is filled from it.
void WOSData::LoadSurvey(QorWebTable& Survey) {
  std::string head = Survey.RawHead();
  // Appends the column only when the host did not send it, so it never appears twice in the head:
  // "A,B" becomes "A,B,SurveyExpectedValues".
  if (!Survey.Exists("SurveyExpectedValues")) head += (head.empty() ? "" : ",") + std::string("SurveyExpectedValues");
  auto built = std::make_shared<QorWebTable>();
  built->InitializeNew("Survey", head);
  std::shared_ptr<QorWebTable> questions;
  // Fetched once before the loop. If the master table is missing, the pointer stays null and the
  // rows are still copied, just without expected values.
  TryStep([&] { questions = MasterTable("SurveyQuestion"); });
  for (int32_t i = 1; i <= Survey.Count(); ++i) {
    auto from = Survey.Row(i);
    auto to = built->AddRow();
    for (const char* column : {"SurveyName", "SurveyText", "SurveyValue"}) SetField(*to, column, FieldOr(*from, column));
    if (questions) {
      TryStep([&] {
        auto found = questions->Find("Code", FieldOr(*from, "SurveyName"));
        if (found->Count() > 0) SetField(*to, "SurveyExpectedValues", found->Row(1)->Field(Variant("Responses")));
      });
    }
    for (const char* column : {"RequiredToClose", "RequiredToCancel", "CustomerResponse", "OriginalSurvey"})
      SetField(*to, column, FieldOr(*from, column));
  }
  // A master table that lacks a column ends the requirements there; the questions added so
  // far stay in the table.
  TryStep([&] { LoadSurveyRequirements(*built); });
  Loaded("Survey")->LoadXMLString(built->XML());
  loadedTables_.Add(Loaded("Survey"), "Survey");
}

// Turns the loaded order's minute counts into full date-times on the effective schedule date:
// "570" becomes 09:30:00 of that day. If no base date can be had, the conversion raises inside
// each column's step and the columns keep their minute counts.
void WOSData::ConvertEventTimes() {
  auto row = Loaded("WO")->Row(1);
  std::string base;
  TryStep([&] { base = EffectiveScheduleDate(row->Field(Variant("ScheduleDate"))); });
  for (const char* column : kEventColumns) {
    TryStep([&] {
      const std::string text = row->Field(Variant(column));
      // This is a text comparison: "570" sorts after "0" and is converted, while "0" and a
      // negative count such as "-5" are left as they are.
      if (text.empty() || !(text > std::string("0"))) return;
      const auto minutes = static_cast<int32_t>(closeout::WholeNumberOf(text));
      SetField(*row, column, closeout::EventTimeText(closeout::MinutesPast(base, minutes)));
    });
  }
}

// Maps each parameter's code to its value. The map is built aside and moved in at the end, so a
// raise while fetching the master table leaves the previous parameters in place.
void WOSData::LoadParameters() {
  const auto table = MasterTable("MCAParameter");
  WOSTexts parameters;
  for (int32_t i = 1; i <= table->Count(); ++i) {
    TryStep([&] {
      auto row = table->Row(i);
      parameters.TryAdd(row->Field(Variant("value")), row->Field(Variant("code")));
    });
  }
  parameters_ = std::move(parameters);
}

// Maps a code type letter to its table name. The pairs must agree with those in
// LoadProcessingCodes, which decide where the rows of each type go.
void WOSData::BuildCodeTableNames() {
  codeTableNames_ = WOSTexts();
  codeTableNames_.Add("Tasks", "T");
  codeTableNames_.Add("Fixes", "S");
  codeTableNames_.Add("Problems", "P");
  codeTableNames_.Add("Findings", "F");
  codeTableNames_.Add("Faults", "X");
}

// Collects the outlet numbers in use, starting with "0" whether or not a row names it. Reading
// through FindRightTable means a restored close-out contributes its changed tables instead of the
// loaded ones.
void WOSData::BuildOutletList() {
  outletList_.TryAdd("0", "0");
  for (const char* name : {"Equipment", "Services"}) {
    const auto table = FindRightTable(name);
    if (!table) continue;
    for (int32_t i = 1; i <= table->Count(); ++i) {
      TryStep([&] {
        const std::string outlet = table->Row(i)->Field(Variant("OutletNum"));
        outletList_.TryAdd(outlet, outlet);
      });
    }
  }
}

// A changed table hides the loaded one of the same name. After a new load "WO" comes from
// changedTables_, while "Equipment" comes from the loaded tables until a changed one is added. The
// result is null when neither has the name, and callers must check for that.
std::shared_ptr<QorWebTable> WOSData::FindRightTable(const std::string& TableName) const {
  if (const auto* changed = changedTables_->Lookup(TableName)) return *changed;
  if (const auto* loaded = loadedTables_.Lookup(TableName)) return *loaded;
  return nullptr;
}

// An unknown name raises instead of counting 0, which keeps it distinct from an empty table.
int32_t WOSData::GetCount(const std::string& TableName) const {
  const auto table = FindRightTable(TableName);
  if (!table) Raise(err::ObjectRequired, "WOSData.GetCount");
  return table->Count();
}

std::shared_ptr<QorWebRow> WOSData::WorkRow() const { return changedTables_->Item("WO")->Row(1); }

// Writes to the working order, not to Loaded("WO"). A failed write is swallowed without a sign to
// the caller, and the name is not entered in changedFields_, the list RestoreSaved goes by.
void WOSData::UpdateWO(const std::string& FieldName, const std::string& Value) {
  TryStep([&] { SetField(*WorkRow(), FieldName, Value); });
}

// Raises when there is no master data. Callers that can do without the table wrap the call in
// TryStep.
std::shared_ptr<QorWebTable> WOSData::MasterTable(const std::string& TableName) const {
  if (!masterData_) Raise(err::ObjectVariableNotSet, "WOSData");
  return masterData_->Table(Variant(TableName));
}

namespace {

// The column of the first master row whose search column equals the value; fallback when
// the table, the row or the column is missing.
std::string FirstMasterField(const std::function<std::shared_ptr<QorWebTable>()>& table, const std::string& column,
                             const std::string& value, const std::string& read, const std::string& fallback) {
  std::string result = fallback;
  // The table is fetched inside the step, so a raise from MasterTable also ends in the fallback. A
  // row that is found but holds an empty field returns the empty text, not the fallback.
  TryStep([&] { result = table()->Find(column, value)->Row(1)->Field(Variant(read)); });
  return result;
}

}  // namespace

// An unknown payment type counts as category "1".
std::string WOSData::GetPaymentCategory(const std::string& PaymentType) const {
  return FirstMasterField([&] { return MasterTable("PaymentType"); }, "PaymentType", PaymentType, "PaymentCategory", "1");
}

std::string WOSData::GetMaterialCategory(const std::string& MaterialClass) const {
  return FirstMasterField([&] { return MasterTable("MaterialClass"); }, "Code", MaterialClass, "MaterialCategory", "1");
}

std::string WOSData::GetMaterialUnits(const std::string& MaterialClass) const {
  return FirstMasterField([&] { return MasterTable("MaterialClass"); }, "Code", MaterialClass, "Units", "");
}

// The fallback is empty, so an unknown equipment type does not require an ID.
bool WOSData::GetEquipmentRequired(const std::string& EquipType) const {
  return FirstMasterField([&] { return MasterTable("EquipmentType"); }, "EquipType", EquipType, "EquipIDRequired", "") ==
         "1";
}

// Unlike the lookups above, this one is unguarded: an error while reading the option reaches the
// caller. Any nonzero Enabled value counts as on.
bool WOSData::IsRemoteSignalMeasure() const {
  auto row = MasterTable("MCAOption")->Find("Code", "RemoteSignalMeasure")->Row(1);
  return CInt(Variant(row->Field(Variant("Enabled")))) != 0;
}

namespace {

// The columns of a row of a table (empty when the table, the row or a column is missing).
std::vector<std::string> RowFields(const std::shared_ptr<QorWebTable>& table, int32_t index,
                                   std::initializer_list<const char*> columns) {
  // Sized to the requested columns before any early return, so callers can index the result even
  // when the table or row is missing.
  std::vector<std::string> values(columns.size());
  if (!table) return values;
  std::shared_ptr<QorWebRow> row;
  if (!TryStep([&] { row = table->Row(index); })) return values;
  size_t i = 0;
  for (const char* column : columns) values[i++] = FieldOr(*row, column);
  return values;
}

}  // namespace

// Reads the close-out's own measures, changed or loaded; rows count from 1. A missing row gives
// false.
bool WOSData::NoManualEntry(int32_t RowIndex) const {
  return RowFields(FindRightTable("SignalMeasure"), RowIndex, {"NoManualEntry"})[0] == "1";
}

bool WOSData::IsOriginalMeasure(int32_t RowIndex) const {
  return RowFields(FindRightTable("SignalMeasure"), RowIndex, {"OriginalMeasure"})[0] == "1";
}

bool WOSData::IsOriginalSurvey(int32_t RowIndex) const {
  return RowFields(FindRightTable("Survey"), RowIndex, {"OriginalSurvey"})[0] == "1";
}

// An empty Action or a confirmed payment blocks the change. A missing row reads as an empty Action
// and so also blocks it.
bool WOSData::DonotAllowPaymentChange(int32_t RowIndex) const {
  const auto v = RowFields(FindRightTable("Payments"), RowIndex, {"Action", "PaymentConfirmed"});
  return v[0].empty() || v[1] == "1";
}

// Confirmation marks "1" and "2" both lock the row; a missing row or column reads as empty and
// does not.
bool WOSData::DonotAllowMaterialEdit(int32_t RowIndex) const {
  const std::string confirmed = RowFields(FindRightTable("Material"), RowIndex, {"MaterialConfirmed"})[0];
  return confirmed == "1" || confirmed == "2";
}

// Tests the "#" mark directly in Action, since only equipment rows have it moved to OriginalState
// on loading.
bool WOSData::DonotAllowMaterialTypeEdit(int32_t RowIndex) const {
  return RowFields(FindRightTable("Material"), RowIndex, {"Action"})[0] == "#";
}

// RowIndex is a position in the master SignalMeasure table here, whereas NoManualEntry takes a row
// of the close-out's own table. Without the master table the answer is false.
bool WOSData::DoNotAllowSignalEdit(int32_t RowIndex) const {
  std::shared_ptr<QorWebTable> master;
  TryStep([&] { master = MasterTable("SignalMeasure"); });
  return RowFields(master, RowIndex, {"NoManualEntry"})[0] == "1";
}

}  // namespace qor::stavelin
