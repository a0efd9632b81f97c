/*
 * Runs the capacity calculation and keeps its results for booking and reporting. InitializeQuota
 * loads the code lists, slot templates and areas and then calls Replan, which computes date by
 * date and turns the areas' plans into the records in Details. MemberDays and ReadFacts supply the
 * members' facts from a cache that holds one date at a time. BookJob and Rebook work on the areas
 * the run left behind, and GetData groups Details into report rows, so they need a run first.
 * Initialize is a separate use that fills Members with the technicians under some units.
 */
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"

#include "Framework/QorUtility/QorUtility.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/CapacityPlanning/QuotaDate.h"
#include "Web/Marrowby/CapacityPlanning/cRptOut.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/Archetype.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/ModelArea.h"
#include "Web/Marrowby/ScheduleModel/ModelGroup.h"
#include "Web/Marrowby/ScheduleModel/ModelShift.h"
#include "Web/Marrowby/ScheduleModel/ModelSource.h"
#include "Web/Marrowby/ScheduleModel/codelist.h"

namespace qor::marrowby {
namespace {

// A model's shares by position of the run's code list: each member's share goes to its
// code's position ("@", an empty or unknown code to 0).
// The code-list positions of a model's members are found once per model and run (one model
// object serves every member holding its code; the run holds the model, so that its address
// names no other).
template <class Model, class Share>
void SharesByCode(const std::shared_ptr<Model>& M, const codelist& Codes, UserSearch::CodePositions& Known,
                  Share ShareAt, std::vector<float>& shares) {
  // The positions are cached but the shares are not: the same model can give other shares for the
  // next member, because ReadFacts sets the proficiency on it per member.
  auto [found, added] = Known.try_emplace(M.get());
  std::vector<int16_t>& positions = found->second.second;
  if (added) {
    found->second.first = M;
    for (int16_t p = 1; p <= M->Count(); ++p) positions.push_back(Codes.Index(M->MemberCode(p)));
  }
  // Adding, not assigning, matters because several members may land on one position. With three
  // codes, positions 2, 0, 2 and shares 0.5, 0.2, 0.3 give 0.2, 0, 0.8, 0.
  shares.assign(static_cast<size_t>(Codes.Count()) + 1, 0.0f);
  for (int16_t p = 1; p <= static_cast<int16_t>(positions.size()); ++p)
    shares[static_cast<size_t>(positions[static_cast<size_t>(p - 1)])] += ShareAt(p);
}

}  // namespace

void UserSearch::Initialize(QIMController& Controller, const std::string& BusinessUnits) {
  controller_ = &Controller;
  businessUnits_.clear();
  Collection<std::string> keys;
  // "12|7,,12" gives 12 and 7: empty parts are dropped and the first appearance sets the order.
  for (const std::string& key : Split(Replace(BusinessUnits, "|", ","), ","))
    if (!key.empty() && keys.TryAdd(key, key)) businessUnits_.push_back(key);
  if (Controller.BUMembers) Controller.BUMembers->LookUpChildren(businessUnits_, Members);
}

void UserSearch::InitializeQuota(QIMController* Controller, const std::vector<std::string>& AreaCodes,
                                 const std::string& StartDate, int16_t Days) {
  // A null controller is stored as well, so such a call unbinds the earlier one but leaves the
  // areas and records of the last run in place.
  controller_ = Controller;
  if (!Controller) return;
  // Areas and templates are emptied before the checks below, so a failure there leaves no areas.
  // Details is replaced at the end of Replan and still holds the last completed run.
  Areas = {};
  QuotaSlotTemplates = {};
  unknownSlots_.clear();
  memberDay_.clear();
  memberDays_.clear();
  // The quota models are loaded only under the quota privileges; without them nothing plans.
  const auto& kinds = Controller->UserArchetypes;
  if (!kinds || !kinds->QuotaAreaArchetype().ModelTable || !kinds->QuotaGroupArchetype().ModelTable ||
      !kinds->QuotaSourceArchetype().ModelTable)
    Raise(err::ObjectVariableNotSet, "UserSearch.InitializeQuota");
  MasterDataController& store = Controller->Enterprise();
  // The code lists come before the templates, which take their group and source counts from them.
  QuotaGroups = store.CodeIndicies("QuotaGroup");
  QuotaSources = store.CodeIndicies("QuotaSource");
  const auto slots = store.Table("TimeSlot");
  for (int32_t r = 1; r <= slots->Count(); ++r) {
    auto slot = std::make_shared<QuotaSlotTemplate>();
    slot->InitializeAsTemplate(*slots->Row(r), QuotaGroups->Count(), QuotaSources->Count());
    QuotaSlotTemplates.Add(slot, std::string_view(slot->Code));
  }
  const auto areas = store.Table("QuotaArea");
  for (const std::string& code : AreaCodes) {
    if (!RaiseStatus("calc", code, {})) break;
    if (Areas.Exists(code)) continue;  // listed twice: taken once
    const auto rows = areas->FindwClause("Code", code, qorwdsoEqual, qorwAND);
    for (int32_t r = 1; r <= rows->Count(); ++r) Add(*rows->Row(r));
  }
  Replan(StartDate, Days);
}

bool UserSearch::RaiseStatus(const std::string& Phase, const std::string& Area, const std::string& Day) {
  // Pending messages run first, so a cancel clicked meanwhile can already be known to the handler.
  // The handler gets copies, so its changes to the texts do not reach the caller. Without a
  // handler cancel stays false and the run goes on.
  EventLoop::Current().DoEvents();
  std::string phase = Phase, area = Area, spare1, day = Day, spare2, spare3;
  bool cancel = false;
  Status.Raise(phase, area, spare1, day, spare2, spare3, cancel);
  return !cancel;
}

// Dates form the outer loop because MemberDays holds a single date: the areas of one date share
// its facts, while the opposite nesting would read them anew for each area and date.
void UserSearch::Replan(const std::string& StartDate, int16_t Days) {
  // Cleared here as well as at the end, since a cancelled or failed run leaves early and its
  // positions belong to that run's code lists.
  groupPositions_.clear();
  sourcePositions_.clear();
  Date start{};
  // With Days 0 the start text is not parsed at all, so it cannot raise. Day n is the start plus n
  // - 1: three days from 2023-02-27 are the 27th, the 28th and 2023-03-01.
  if (Days > 0 && !modFormats::ReadIsoDate(StartDate, start)) start = CDate(Variant(StartDate));
  for (int16_t n = 1; n <= Days; ++n) {
    const std::string day = modFormats::FormatIsoDate(DateAdd("d", n - 1, start));
    for (const auto& area : Areas) {
      // Leaving here skips the writing, so Details keeps the records of the last completed run.
      if (!RaiseStatus("calc", area->Code + " " + area->Desc, day)) return;
      area->Replan(day);
    }
  }
  // One record per area, date and slot, written in turn.
  auto details = std::make_shared<DetailRecords>();
  // The slot counts are known once the dates are computed; two areas of three dates with four
  // slots each reserve 24 records.
  size_t records = 0;
  for (const auto& area : Areas)
    for (const auto& date : area->NewEnum()) records += static_cast<size_t>(date->Count());
  details->Reserve(records);
  for (const auto& area : Areas) {
    area->ReplanFinish();
    area->Persist(*details);
  }
  // The new records replace the old ones only after each area has been written, so an error in
  // between leaves the earlier set whole. The caches go afterwards because they hold models and
  // point to members.
  Details = std::move(details);
  memberDays_.clear();
  memberDay_.clear();
  groupPositions_.clear();
  sourcePositions_.clear();
}

void UserSearch::RebuildUserTree(QIMController& Controller) {
  // The old set is reset before the new one is built. The new one reaches the controller only
  // after Load, and without a business-unit tree it stays unlinked.
  if (Controller.UserMembers) Controller.UserMembers->Reset();
  auto users = std::make_shared<MemberSet>();
  users->Initialize(0, Controller.UserArchetypes);
  users->Load(true);
  Controller.UserMembers = users;
  if (Controller.BUMembers) users->LinkTheTree(*Controller.BUMembers);
}

void UserSearch::Rebook() {
  for (const auto& area : Areas) area->Rebook();
}

// The returned list is reused: asking for another date overwrites it, so a caller must not keep
// the reference or its elements across dates. The entries are given plain member pointers, which
// hold only as long as the controller's member set lives.
std::vector<MemberDay>& UserSearch::MemberDays(const std::string& Day) {
  if (Day == memberDay_) return memberDays_;
  memberDay_ = Day;
  if (!controller_ || !controller_->UserMembers) {
    memberDays_.clear();
    return memberDays_;
  }
  const auto& members = controller_->UserMembers->NewEnum();
  // The dates of a run read the same members: each date's facts take the room of the last
  // date's, so a run does not make and free their lists member by member and date by date.
  memberDays_.resize(static_cast<size_t>(members.Count()));
  size_t at = 0;
  for (const auto& member : members) {
    MemberDay& day = memberDays_[at++];
    day.Renew(member.get());
    day.Active = modFormats::ActiveOn(Day, member->activation, member->deactivation);
    if (!day.Active) continue;
    try {
      // Only the area is read up front; the costlier facts wait for ReadFacts. A missing model or
      // one of another type is raised here too, so that it ends in the same catch.
      day.Area = std::dynamic_pointer_cast<ModelArea>(member->QuotaAreaRowSet()->CurrentModel(Day));
      if (!day.Area) Raise(err::TypeMismatch, "QuotaArea.AddUserMinutes");
    } catch (const Error& e) {
      // The error is stored with its member and the loop goes on. Read is set so that ReadFacts
      // does not try this member again and overwrite the failure.
      day.Read = true;
      day.Failure = e;
    }
  }
  return memberDays_;
}

void UserSearch::ReadFacts(MemberDay& Day, const std::string& Date) {
  if (Day.Read) return;
  // Set before the work, so a failed read is remembered and not repeated for the next area. Works
  // turns true only as the last step.
  Day.Read = true;
  try {
    Scheduler& member = *Day.Member;
    const auto shifts = member.ShiftRowSet();
    const auto shift = std::dynamic_pointer_cast<ModelShift>(shifts->CurrentModel(Date));
    if (!shift) return;
    Scheduler* shiftUnit = shifts->CurrentBU();
    // The shift model is shared between members, so this member's breaks must be set before its
    // minutes are asked for. With no shift or no minutes the method returns without a failure, and
    // group and source are not read.
    shift->SetBreaks(shifts->CurrentBreakExceptions(Date));
    if (shift->AvailableMinutes() == 0) return;
    // SlotMinutes follows the order of QuotaSlotTemplates: entry 0 belongs to the first template.
    Day.SlotMinutes.reserve(static_cast<size_t>(QuotaSlotTemplates.Count()));
    for (const auto& slot : QuotaSlotTemplates)
      Day.SlotMinutes.push_back(
          shift->Intersect(static_cast<int16_t>(slot->StartTime), static_cast<int16_t>(slot->endTime)));

    const auto groups = member.QuotaGroupRowSet(QuotaGroups);
    const auto group = std::dynamic_pointer_cast<ModelGroup>(groups->CurrentModel(Date));
    if (!group) Raise(err::TypeMismatch, "QuotaArea.AddUserMinutes");
    Scheduler* groupUnit = groups->CurrentBU();
    // The group model is shared too: the proficiency has to be set before ProportionNet and
    // NetProficiency are read below.
    group->SetProficiency(groups->CurrentProficiency());
    const auto sources = member.QuotaSourceRowSet();
    const auto source = std::dynamic_pointer_cast<ModelSource>(sources->CurrentModel(Date));
    if (!source) Raise(err::TypeMismatch, "QuotaArea.AddUserMinutes");
    Scheduler* sourceUnit = sources->CurrentBU();

    // The deepest unit wins; on equal depth the shift's before the group's before the source's.
    Scheduler* unit = groupUnit->GetLevel() >= sourceUnit->GetLevel() ? groupUnit : sourceUnit;
    // Levels 2 for shift, 3 for group and 3 for source keep the group's unit; with 3 for all three
    // the shift's unit takes over.
    if (shiftUnit->GetLevel() >= unit->GetLevel()) unit = shiftUnit;
    Day.BUID = unit->BUID;
    Day.RedistGroup = RedistributesAnywhere(*group);
    Day.RedistSource = RedistributesAnywhere(*source);
    SharesByCode(group, *QuotaGroups, groupPositions_, [&](int16_t p) { return group->ProportionNet(p); },
                 Day.GroupShares);
    Day.NetProficiency = group->NetProficiency;
    SharesByCode(source, *QuotaSources, sourcePositions_, [&](int16_t p) { return source->Proportion(p); },
                 Day.SourceShares);
    Day.Works = true;
  } catch (const Error& e) {
    // Facts filled before the error, such as SlotMinutes, remain, so Works must be checked before
    // they are used.
    Day.Works = false;
    Day.Failure = e;
  }
}

void UserSearch::GetFilterParms(std::string BusinessUnits, std::vector<std::string>& Names,
                                std::vector<std::string>& Values) const {
  BusinessUnits = Replace(BusinessUnits, "|", ",");
  const QorUtility utility;
  auto repeated = [&](const std::string& Name, const std::string& List) {
    std::string names;
    const size_t fields = utility.SplitToArray(List).size();
    // The column name is repeated once per value: units "3|8" give the names "BUID,BUID" beside
    // the values "3,8".
    for (size_t i = 0; i < fields; ++i) names += (i ? "," : "") + Name;
    return names;
  };
  Names = {repeated("BUID", BusinessUnits)};
  Values = {BusinessUnits};
  if (!controller_) return;
  const std::pair<const char*, std::string> lists[] = {
      {"Role", controller_->FilterRole}, {"UserKey1", controller_->FilterKey1}, {"UserKey2", controller_->FilterKey2}};
  for (size_t i = 0; i < 3; ++i) {
    if (lists[i].second.empty()) continue;
    const std::string list = Replace(lists[i].second, "|", ",");
    // Each filter has a fixed place: role 1, first key 2, second key 3. If only the second key is
    // set, both lists grow to four entries and places 1 and 2 stay empty text.
    Names.resize(i + 2);
    Values.resize(i + 2);
    Names[i + 1] = repeated(lists[i].first, list);
    Values[i + 1] = list;
  }
}

void UserSearch::Terminate() {
  // The areas stay in the list and the records in Details. Without the controller MemberDays
  // returns an empty list for a new date.
  for (const auto& area : Areas) area->Terminate();
  controller_ = nullptr;
}

std::shared_ptr<QuotaSlotTemplate> UserSearch::GetQuotaSlotTemplate(const std::string& SlotCode) {
  if (const auto* slot = QuotaSlotTemplates.Lookup(SlotCode)) return *slot;
  if (std::find(unknownSlots_.begin(), unknownSlots_.end(), SlotCode) == unknownSlots_.end())
    unknownSlots_.push_back(SlotCode);
  return nullptr;
}

QuotaArea& UserSearch::Add(QorWebRow& Row) {
  auto area = std::make_shared<QuotaArea>();
  // Initialize comes first because the area's Code, read from the row, is the key it is added
  // under.
  area->Initialize(*this, Row);
  Areas.Add(area, std::string_view(area->Code));
  return *area;
}

void UserSearch::BookJob(const std::string& AreaCode, const std::string& Day, const std::string& SlotCode,
                         const std::string& GroupCode, const std::string& SourceCode, int16_t Minutes) {
  // Codes become positions of the run's lists here, as the slots are addressed by position;
  // without a list the position is 0.
  const int16_t group = QuotaGroups ? QuotaGroups->Index(GroupCode) : int16_t{0};
  const int16_t source = QuotaSources ? QuotaSources->Index(SourceCode) : int16_t{0};
  Areas.Item(AreaCode)->BookJob(Day, SlotCode, group, source, Minutes);
}

std::string UserSearch::GetData(int32_t GroupBy, int32_t ReportBy, const std::string& TSCodes,
                                const std::string& TSDescs, const std::string& QACodes, const std::string& QADescs,
                                const std::string& BUCodes, const std::string& BUDescs, const std::string& QGCodes,
                                const std::string& QGDescs, const std::string&, int16_t, std::vector<std::string>& Dates,
                                ReportData& Data, int32_t& Rows, gfx::DeviceContext* Dc, const gfx::Font* Font) {
  cRptOut report;
  // The report's status is passed on by reference, so a cancel set by this object's handler
  // reaches the report.
  report.Status.Connect([this](std::string& a, std::string& b, std::string& c, std::string& d, std::string& e,
                               std::string& f, bool& cancel) { Status.Raise(a, b, c, d, e, f, cancel); });
  std::string result;
  // Any other ReportBy or GroupBy gives an empty result and leaves Dates, Data and Rows as the
  // caller passed them; the widths are then those of a fresh report.
  if (ReportBy == 1 || ReportBy == 2) {
    const auto kind = static_cast<int16_t>(ReportBy);
    if (GroupBy == 1)
      result = report.GroupByBUReport(kind, Details.get(), TSCodes, TSDescs, QACodes, QADescs, BUCodes, BUDescs,
                                      QGCodes, QGDescs, Dates, Data, Rows, Dc, Font);
    else if (GroupBy == 2)
      result = report.GroupByQAReport(kind, Details.get(), TSCodes, TSDescs, QACodes, QADescs, BUCodes, BUDescs,
                                      QGCodes, QGDescs, Dates, Data, Rows, Dc, Font);
  }
  BUDescWidth = report.mBUDescWidth;
  QADescWidth = report.mQADescWidth;
  QGDescWidth = report.mQGDescWidth;
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  maxPlanMins = static_cast<int32_t>(RoundHalfEven(static_cast<double>(report.maxPlanMins)));
  return result;
}

}  // namespace qor::marrowby
