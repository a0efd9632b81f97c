#include "Web/Marrowby/CalendarGrid/CellContent.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Dictionary.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/ScheduleModel/AreaListModel.h"
#include "Web/Marrowby/ScheduleModel/ModelArea.h"
#include "Web/Marrowby/ScheduleModel/ModelGroup.h"
#include "Web/Marrowby/ScheduleModel/ModelShift.h"
#include "Web/Marrowby/ScheduleModel/ModelSource.h"
#include "Web/Marrowby/ScheduleModel/RowSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby {
namespace {

constexpr int16_t kTrue = -1;

int16_t Flag(bool On) { return On ? kTrue : 0; }

int16_t ItemCount(const std::string& List) {
  if (List.empty()) return 0;
  int16_t n = 1;
  for (char c : List) n += c == '|';
  return n;
}

std::shared_ptr<RowSet> RowSetOf(Scheduler& Member, CellContent::Kind Which) {
  switch (Which) {
    case CellContent::SS: return Member.ShiftRowSet();
    case CellContent::RS: return Member.RoutingAreaRowSet();
    case CellContent::PS: return Member.PlantAreaRowSet();
    case CellContent::KS: return Member.MarketAreaRowSet();
    case CellContent::QA: return Member.QuotaAreaRowSet();
    case CellContent::GS: return Member.QuotaGroupRowSet();
    case CellContent::QS: return Member.QuotaSourceRowSet();
    default: return nullptr;
  }
}

// The frame every content operation shares: the cached record, else a new one with the row
// set's flags for the date, filled by Fill and cached.
template <class F>
RowDataPtr CellOf(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member, CellContent::Kind Which, F&& Fill) {
  if (!Dates) Dates = std::make_shared<CellDates>();
  if (auto found = Dates->Records.find(Day); found != Dates->Records.end()) return found->second;
  const std::shared_ptr<RowSet> rows = RowSetOf(Member, Which);
  ModelPtr model = rows->CurrentModel(Day);
  auto record = std::make_shared<cRowData>();
  record->IsBUException = Flag(rows->IsBUException());
  record->IsException = Flag(rows->IsException());
  record->IsBUModel = Flag(rows->IsBUModel());
  const std::string level = record->IsBUModel || record->IsBUException ? rows->BUSRQLevel() : std::string();
  Fill(*record, *rows, model, level);
  Dates->Records.emplace(Day, record);
  return record;
}

// Routing, plant and market: one design, three sets of fields.
RowDataPtr AreaCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member, CellContent::Kind Which,
                    std::string cRowData::*Code, std::string cRowData::*Count, std::string cRowData::*List,
                    std::string cRowData::*Level) {
  return CellOf(Dates, Day, Member, Which, [&](cRowData& r, RowSet&, const ModelPtr& model, const std::string& level) {
    r.*Level = level;
    auto area = std::dynamic_pointer_cast<AreaListModel>(model);
    if (!area) return;
    r.*Code = area->ModelCode();
    r.*List = area->AreaList();
    r.*Count = std::to_string(area->Count());
  });
}

}  // namespace

const char* CellContent::Key(Kind Which) {
  static const char* const kKeys[kKinds] = {"SS", "RS", "PS", "KS", "QA", "GS", "QS"};
  return Which >= 0 && Which < kKinds ? kKeys[Which] : "";
}

CellDatesPtr CellContent::GetCellSource(Scheduler& Member, Kind Which) {
  if (!Member.dDaySchedule) return nullptr;
  const Variant* held = Member.dDaySchedule->Find(Key(Which));
  return held ? held->AsObjectOf<CellDates>() : nullptr;
}

void CellContent::SaveCellCache(Scheduler& Member, Kind Which, CellDatesPtr& Dates) {
  if (Dates && Member.dDaySchedule && !Member.dDaySchedule->Exists(Key(Which)))
    Member.dDaySchedule->Add(Key(Which), Variant(Dates));
  Dates.reset();
}

void CellContent::SaveCellCaches(Scheduler& Member, RowCaches& Caches) {
  for (int k = 0; k < kKinds; ++k) SaveCellCache(Member, static_cast<Kind>(k), Caches[k]);
}

bool CellContent::IsTimeOffBreak(const std::string& BreakType) const {
  if (BreakType.empty() || !store_) return false;
  auto lookUp = [&] {
    auto row = store_->Find("BreakType", "Code", BreakType);
    return row && row->Field(Variant("PTORelated")) == "1";
  };
  // Every break exception of a week asks; the break types change only with the document.
  if (!store_->Tables()) return lookUp();
  const uint64_t stamp = store_->Tables()->GetElement().ChangeStamp();
  if (stamp != timeOffTypes_.Stamp) {
    timeOffTypes_.Types.clear();
    timeOffTypes_.Stamp = stamp;
  }
  if (const auto kept = timeOffTypes_.Types.find(BreakType); kept != timeOffTypes_.Types.end()) return kept->second;
  const bool timeOff = lookUp();
  timeOffTypes_.Types.emplace(BreakType, timeOff);
  return timeOff;
}

void CellContent::FillShift(cRowData& r, RowSet& Rows) {
  r.ExceptionShift = Rows.ExceptionShift();
  r.ShiftParentBUIDDesc = r.IsBUModel || r.IsBUException ? Rows.BUSRQLevel() : std::string();
}

RowDataPtr CellContent::GetShiftCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const {
  if (Dates && Dates->Records.count(Day)) return Dates->Records[Day];
  // Building a shift record reads the schedule tables: the hourglass while it works.
  forms::Screen::SetMousePointer(forms::vbHourglass);
  RowDataPtr record = CellOf(Dates, Day, Member, SS, [&](cRowData& r, RowSet& rows, const ModelPtr& model, const std::string&) {
    FillShift(r, rows);
    if (!model) {
      r.ModelShift = "Nothing";
      return;
    }
    if (model->ModelCode().empty()) return;
    r.ModelShiftCode = model->ModelCode();
    auto shift = std::dynamic_pointer_cast<ModelShift>(model);
    if (!shift) return;
    r.Breaks = shift->BreakList(Collection<WebRowPtr>());
    r.BreakCount = ItemCount(r.Breaks);
    const Collection<WebRowPtr>& exceptions = rows.CurrentBreakExceptions(Day);
    shift->SetBreaks(exceptions);
    std::string items;
    for (const WebRowPtr& row : exceptions) {
      items += "|" + row->Field(Variant("StartTime")) + "~" + row->Field(Variant("Duration"));
      if (IsTimeOffBreak(row->Field(Variant("BreakType")))) items += "~PTO";
    }
    if (!items.empty()) r.BreakExps = items.substr(1);
    r.BreakExceptionCount = static_cast<int16_t>(exceptions.Count());
    r.ModelShiftStart = shift->ShiftStart;
    r.ModelShiftStop = shift->ShiftStop;
    r.ModelShiftPTORelated = shift->IsPTORelated;
  });
  forms::Screen::SetMousePointer(forms::vbDefault);
  return record;
}

RowDataPtr CellContent::GetRouteCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const {
  return AreaCell(Dates, Day, Member, RS, &cRowData::RAMCode, &cRowData::RAMCount, &cRowData::raList,
                  &cRowData::RAParentBUIDDesc);
}

RowDataPtr CellContent::GetPlantCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const {
  return AreaCell(Dates, Day, Member, PS, &cRowData::PAMCode, &cRowData::PAMCount, &cRowData::paList,
                  &cRowData::PAParentBUIDDesc);
}

RowDataPtr CellContent::GetMarketCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const {
  return AreaCell(Dates, Day, Member, KS, &cRowData::MAMCode, &cRowData::MAMCount, &cRowData::maList,
                  &cRowData::MAParentBUIDDesc);
}

RowDataPtr CellContent::GetQuotaAreaCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const {
  return CellOf(Dates, Day, Member, QA, [&](cRowData& r, RowSet&, const ModelPtr& model, const std::string& level) {
    r.QAParentBUIDDesc = level;
    auto area = std::dynamic_pointer_cast<ModelArea>(model);
    if (!area) return;
    r.QAList = area->PriorityPercentList();
    r.QAMCode = area->ModelCode();
    r.QACount = std::to_string(area->Count());
  });
}

RowDataPtr CellContent::GetQuotaGroupCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const {
  return CellOf(Dates, Day, Member, GS, [&](cRowData& r, RowSet& rows, const ModelPtr& model, const std::string& level) {
    auto group = std::dynamic_pointer_cast<ModelGroup>(model);
    if (group) group->SetProficiency(rows.CurrentProficiency());
    r.BreakExceptionCount = Flag(rows.IsExtra());
    r.QGParentBUIDDesc = level;
    if (!group) return;
    r.QGList = group->ProportionList();
    r.QGMCode = group->ModelCode();
    r.QGCount = std::to_string(group->Count());
  });
}

RowDataPtr CellContent::GetQuotaSourceCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const {
  return CellOf(Dates, Day, Member, QS, [&](cRowData& r, RowSet&, const ModelPtr& model, const std::string& level) {
    r.QSParentBUIDDesc = level;
    auto source = std::dynamic_pointer_cast<ModelSource>(model);
    if (!source) return;
    r.QSList = source->ProportionList();
    r.QSMCode = source->ModelCode();
    r.QSCount = std::to_string(source->Count());
  });
}

RowDataPtr CellContent::GetCell(Kind Which, CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const {
  switch (Which) {
    case SS: return GetShiftCell(Dates, Day, Member);
    case RS: return GetRouteCell(Dates, Day, Member);
    case PS: return GetPlantCell(Dates, Day, Member);
    case KS: return GetMarketCell(Dates, Day, Member);
    case QA: return GetQuotaAreaCell(Dates, Day, Member);
    case GS: return GetQuotaGroupCell(Dates, Day, Member);
    case QS: return GetQuotaSourceCell(Dates, Day, Member);
    default: return nullptr;
  }
}

}  // namespace qor::marrowby
