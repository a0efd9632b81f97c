#include "Web/Stavelin/DispatchSelection/FMSelect.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/Common/ConfigUtil.h"
#include "Web/Stavelin/DispatchSelection/CriterionText.h"
#include "Web/Stavelin/DispatchSelection/frmSelect.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

// The selection's dates with their row columns, in writing order.
struct DateColumn {
  const char* column;
  std::string FMSelect::*value;
};
constexpr DateColumn kDates[] = {
    {"WorkDate", &FMSelect::WorkDate},
    {"AssignedDateStart", &FMSelect::AssignedDateStart},
    {"AssignedDateEnd", &FMSelect::AssignedDateEnd},
    {"UnassignedDateStart", &FMSelect::UnassignedDateStart},
    {"UnassignedDateEnd", &FMSelect::UnassignedDateEnd},
    {"UnscheduledDate", &FMSelect::UnscheduledDate},
    {"DueDate", &FMSelect::DueDate},
};

struct FlagColumn {
  const char* column;
  const char* defaultValue;
  int32_t FMSelect::*value;
};
constexpr FlagColumn kFlags[] = {
    {"ScheduledTechs", "1", &FMSelect::ScheduledTechs}, {"AssignedJobs", "0", &FMSelect::AssignedJobs},
    {"UnassignedJobs", "1", &FMSelect::UnassignedJobs}, {"UnscheduledJobs", "0", &FMSelect::UnscheduledJobs},
    {"DueDateJobs", "0", &FMSelect::DueDateJobs},
};

// The "yyyy-mm-dd" day of a work-order date column ("" when it holds no date).
std::string DayOfColumn(Workorder& order, const char* column) {
  const auto& row = order.WORow();
  if (!row) return {};
  const std::string text = row->Field(Variant(column));
  if (text.size() <= 9) return {};
  return ConfigUtil::FormatIsoDate(CDate(Variant(text)));
}

}  // namespace

FMSelect::FMSelect() {
  const std::string today = ConfigUtil::FormatIsoDate(Clock::Today());
  WorkDate = AssignedDateStart = AssignedDateEnd = UnassignedDateStart = UnassignedDateEnd = UnscheduledDate =
      today;
}

bool FMSelect::Show(forms::Control* Owner) {
  Accepted = false;
  if (!MasterData) {
    std::string buid = "#";
    std::string tables = "BusinessUnit,Role,UserKey1,UserKey2,JobType,JobClass,RoutingArea,WorkOrderKey1,WorkOrderKey2";
    GetMasterData.Raise(buid, tables, MasterData, userUID_);
  }
  if (!Translator) GetTranslation.Raise(Translator);
  std::shared_ptr<QorWebData> profile;
  GetConfig.Raise(profile);
  if (!profile) Raise(err::ObjectVariableNotSet);
  SelectTable = profile->Exists("FMSelect") ? profile->Table(Variant("FMSelect")) : profile->AddTable("FMSelect", "");
  SelectTable->SetAutoCreate(true);
  SelectRow.reset();
  for (int32_t i = 1; i <= SelectTable->Count() && !SelectRow; ++i) {
    auto row = SelectTable->Row(i);
    if (row->Field(Variant("UserUID")) == userUID_) SelectRow = row;
  }
  if (!SelectRow) {
    SelectRow = SelectTable->AddRow();
    SelectRow->SetField(Variant("UserUID"), userUID_);
  }
  ReadSelectionRow();
  auto dialog = std::make_shared<frmSelect>();
  dialog->ShowSelection(*this, Owner);
  // What the closing of the window set off runs before the selection is stored.
  EventLoop::Current().DoEvents();
  if (Accepted) {
    WriteSelectionRow();
    SettingsChanged.Raise();
  }
  return Accepted;
}

void FMSelect::Reset() {
  MasterData.reset();
  SelectionReset.Raise();
}

void FMSelect::ReadSelectionRow() {
  for (const auto& f : kFlags) this->*f.value = CLng(Variant(SelectRow->Field(Variant(f.column), f.defaultValue)));
  const Date base = Clock::Today();
  for (const auto& d : kDates) {
    const int32_t offset = CLng(Variant(SelectRow->Field(Variant(d.column), "0")));
    this->*d.value = ConfigUtil::FormatIsoDate(DateAdd("d", offset, base));
  }
}

void FMSelect::WriteSelectionRow() {
  const Date now = Clock::Now();
  for (const auto& f : kFlags) SelectRow->SetField(Variant(f.column), std::to_string(this->*f.value));
  for (const auto& d : kDates) {
    const int64_t offset = DateDiff("d", now, CDate(Variant(this->*d.value)));
    SelectRow->SetField(Variant(d.column), std::to_string(offset));
  }
}

bool FMSelect::CriteriaAllow(const std::string& prefix, Workorder& order) {
  static constexpr const char* kSuffixes[6] = {"Buid", "JobType", "JobClass", "RoutingArea", "Key1", "Key2"};
  static const std::vector<std::string> kNone{std::string()};
  std::array<const std::vector<std::string>*, 6> parts;
  parts.fill(&kNone);
  if (SelectRow) {
    ListCriteria& c = criteria_[prefix == "Un" ? 0 : prefix == "Us" ? 1 : prefix == "Du" ? 2 : 3];
    QorWebRow& row = *SelectRow;
    if (c.row != SelectRow || c.fields.get() != row.FieldBlock().get() || c.columns.get() != row.ColumnSet().get()) {
      // All six are read (reading adds a missing column).
      for (size_t i = 0; i < 6; ++i) c.parts[i] = Split(row.Field(Variant(prefix + kSuffixes[i]), ""), "|");
      c.row = SelectRow;
      c.fields = row.FieldBlock();
      c.columns = row.ColumnSet();
    }
    for (size_t i = 0; i < 6; ++i) parts[i] = &c.parts[i];
  }
  std::string_view codes[6];
  codeColumns_.ReadViews(order, codes);
  bool allowed = true;
  for (size_t i = 0; i < 6; ++i) allowed = CriterionText::Allows(*parts[i], codes[i]) && allowed;
  return allowed;
}

const std::string& FMSelect::DayText(Date date) {
  const unsigned long generation = RegionalSettings::Generation();
  if (date.serial != daySerial_ || generation != dayGeneration_) {
    dayText_ = ConfigUtil::FormatIsoDate(date);
    daySerial_ = date.serial;
    dayGeneration_ = generation;
  }
  return dayText_;
}

bool FMSelect::ValidateWO(Workorder& Order) {
  const std::string status = Order.JOBSTATUS();
  const Date sched = Order.SchedDate();
  const std::string& day = DayText(sched);
  bool unassignedMissed = false;
  int missed = 0;
  if (UnassignedJobs == 1) {
    const bool isStatus = status == "UN" || (status == "XO" && Order.SubStatus() == "ER");
    if (isStatus && UnassignedDateStart <= day && day <= UnassignedDateEnd) return CriteriaAllow("Un", Order);
    unassignedMissed = true;
    ++missed;
  }
  if (UnscheduledJobs == 1) {
    const bool unscheduled = status == "UN" && sched == DateSerial(9999, 1, 1);
    if (unscheduled && DayOfColumn(Order, "OrderDateTime") <= UnscheduledDate) return CriteriaAllow("Us", Order);
    ++missed;
  }
  if (DueDateJobs == 1) {
    const bool due = (status == "UN" || status == "AS") && day == "8888-01-01";
    if (due && DayOfColumn(Order, "DueDateTime") <= DueDate) return CriteriaAllow("Du", Order);
    ++missed;
  }
  if (AssignedJobs == 1) {
    if (status != "UN" && AssignedDateStart <= day && day <= AssignedDateEnd) return CriteriaAllow("As", Order);
    ++missed;
  }
  if (missed == 4) return false;
  if (status == "UN" && UnassignedJobs == 0) return false;
  if (status == "UN" && unassignedMissed && day == "9999-01-01") return false;
  if (UnscheduledJobs == 0 && day != "9999-01-01") return false;
  if (DueDateJobs == 0 && day != "8888-01-01") return false;
  if (status != "UN" && AssignedJobs == 0) return false;
  return true;
}

}  // namespace qor::stavelin
