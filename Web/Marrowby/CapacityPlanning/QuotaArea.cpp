#include "Web/Marrowby/CapacityPlanning/QuotaArea.h"

#include <algorithm>
#include <cmath>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/ScheduleModel/ModelArea.h"
#include "Web/Marrowby/ScheduleModel/codelist.h"

namespace qor::marrowby {
namespace {

// Half to even, as RoundHalfEven gives it. The member loop rounds some thirty products a
// member and slot, whole minutes well inside 32 bits: those are rounded here, inline; any
// other value (beyond a billion, infinite or not a number) by the platform's routine.
// Inlined into the loop (left to itself the compiler calls it, some thirty calls a member).
[[gnu::always_inline]] inline int32_t Rounded(float Value) {
  const double x = static_cast<double>(Value);
  if (!(std::fabs(x) < 1e9)) return static_cast<int32_t>(RoundHalfEven(x));
  const double whole = std::floor(x);
  const double part = x - whole;
  int32_t rounded = static_cast<int32_t>(whole);
  if (part > 0.5 || (part == 0.5 && (rounded & 1) != 0)) ++rounded;
  return rounded;
}

}  // namespace

void QuotaArea::Initialize(UserSearch& Run, QorWebRow& Row) {
  Code = Row.Field(Variant("Code"));
  Desc = Row.Field(Variant("Desc"));
  overbooking_ = static_cast<float>(Val(Row.Field(Variant("Overbooking"))) / 100.0);
  travelTime = CInt(Variant(RoundHalfEven(Val(Row.Field(Variant("TravelTime"))))));
  discrete = Row.Field(Variant("Discrete")) == "1";
  tz_ = Row.Field(Variant("TZ"));
  dst_ = Row.Field(Variant("DST"));
  Owner = &Run;
}

void QuotaArea::DefaultInit(UserSearch& Run) {
  Code = "@";
  overbooking_ = 1.0f;
  travelTime = 0;
  discrete = true;
  tz_.clear();
  dst_.clear();
  Owner = &Run;
}

QuotaSlot& QuotaArea::AddQuotaSlot(const std::shared_ptr<QuotaSlot>& Slot) {
  KeySlots();
  // One search of the keys: a key already held raises 457, as adding it would, and changes nothing.
  if (!Slots.TryAdd(Slot, Slot->Key())) Raise(err::KeyAlreadyAssociated);
  return *Slot;
}

void QuotaArea::EnterSlot(const std::shared_ptr<QuotaSlot>& Slot, const QuotaDate& Date) {
  std::string key = Slot->Key();
  if (!keyed_ && Date.heldBy_ == this && Date.ScheduleDate == Date.heldAs_ &&
      std::count(key.begin(), key.end(), '~') == 1) {
    slotKeys_.emplace_back(Slot, std::move(key));
    return;
  }
  KeySlots();
  if (!Slots.TryAdd(Slot, key)) Raise(err::KeyAlreadyAssociated);
}

void QuotaArea::KeySlots() {
  if (keyed_) return;
  keyed_ = true;
  for (auto& [slot, key] : slotKeys_) Slots.TryAdd(std::move(slot), key);  // all different
  slotKeys_.clear();
  slotKeys_.shrink_to_fit();
}

void QuotaArea::Terminate() {
  for (const DatePtr& date : Dates) date->Terminate();
  Dates.Clear();
  Slots.Clear();
  slotKeys_.clear();
  keyed_ = false;
  Owner = nullptr;
}

QuotaArea::DatePtr QuotaArea::Add(const std::string& Day) {
  auto date = std::make_shared<QuotaDate>();
  Dates.Add(date, std::string_view(Day));
  date->heldBy_ = this;
  date->heldAs_ = Day;
  date->Initialize(*this, Day);
  return date;
}

void QuotaArea::Remove(int32_t Index) {
  KeySlots();  // a date added again under the removed one's text makes keys held already
  Dates.Remove(Index);
}

QuotaArea::DatePtr QuotaArea::item(const std::string& Day) const {
  const DatePtr* date = Dates.Lookup(Day);
  return date ? *date : nullptr;
}

QuotaArea::DatePtr QuotaArea::Load(const std::string& Day, bool Compute) {
  if (DatePtr date = item(Day)) return date;
  DatePtr date = Add(Day);
  if (Compute) {
    PlanDate(*date);
    CheckDatePlans(*date);
  }
  return date;
}

void QuotaArea::Replan(const std::string& Day) {
  DatePtr date = Load(Day, false);
  PlanDate(*date);
  date->planned = true;
}

void QuotaArea::ReplanAdHocDates() {
  for (const DatePtr& date : Dates) {
    if (date->planned) date->planned = false;
    else PlanDate(*date);
  }
}

void QuotaArea::ReplanFinish() {
  for (const DatePtr& date : Dates) date->CheckPlan(0);
}

void QuotaArea::CheckDatePlans(QuotaDate& Date) {
  for (const QuotaDate::SlotPtr& slot : Date.NewEnum()) slot->CheckPlan(0);
}

void QuotaArea::PlanDate(QuotaDate& Date) {
  // The members of a unit mostly share one area model: its proportion of this area is read
  // once for a run of members holding it. The member days hold the models for the date.
  shareModel_ = nullptr;
  for (MemberDay& member : Owner->MemberDays(Date.ScheduleDate)) AddUserMinutes(member, Date);
  shareModel_ = nullptr;
}

void QuotaArea::AddUserMinutes(MemberDay& Member, QuotaDate& Date) {
  if (!Member.Active) return;
  try {
    MemberDay& day = Member;
    if (!day.Area) {  // reading the area model failed
      if (day.Failure) throw *day.Failure;
      return;
    }
    if (day.Area.get() != shareModel_) {
      shareModel_ = day.Area.get();
      share_ = day.Area->Proportion(Code) * overbooking_;
    }
    const float share = share_;
    if (share <= 0) return;
    Owner->ReadFacts(day, Date.ScheduleDate);
    if (day.Failure) throw *day.Failure;
    if (!day.Works) return;
    const int16_t unit = Date.BUIDindex(day.BUID, *day.Area, day.RedistGroup, day.RedistSource);
    size_t at = 0;
    for (const QuotaDate::SlotPtr& slot : Date.NewEnum()) {
      if (at >= day.SlotMinutes.size()) break;
      int32_t minutes = Rounded(share * static_cast<float>(day.SlotMinutes[at++]));
      slot->IncrementOrgPlan(unit, minutes);
      // A share of 0 adds 0 minutes, which leaves the cell as it is: it is not added.
      const int16_t groups = slot->GroupCount();
      for (int16_t g = 0; g <= groups; ++g)
        if (const float part = day.GroupShares[static_cast<size_t>(g)]; part != 0)
          slot->IncrementGroupPlan(unit, g, Rounded(part * static_cast<float>(minutes)));
      minutes = Rounded(day.NetProficiency * static_cast<float>(minutes));
      const int16_t sources = slot->SourceCount();
      for (int16_t s = 0; s <= sources; ++s)
        if (const float part = day.SourceShares[static_cast<size_t>(s)]; part != 0)
          slot->IncrementSourcePlan(unit, s, Rounded(part * static_cast<float>(minutes)));
    }
  } catch (const Error& e) {
    forms::MsgBox("Error in AddUserMinutes: " + e.Description());
  }
}

void QuotaArea::Persist(DetailRecords& Details) {
  // The codes of the run's lists by position, read once for every record.
  auto codesOf = [](const codelist& Codes) {
    std::vector<std::string> codes;
    for (int16_t j = 0; j <= Codes.Count(); ++j) codes.push_back(Codes.Code(j));
    return codes;
  };
  const std::vector<std::string> groups = codesOf(*Owner->QuotaGroups), sources = codesOf(*Owner->QuotaSources);
  std::vector<std::string> units;
  for (const DatePtr& date : Dates) {
    units.clear();
    for (int16_t i = 0; i < static_cast<int16_t>(date->BusUnits.Count()); ++i) units.push_back(date->BUIDbyIndex(i));
    QuotaSlot::RecordBlocks blocks(static_cast<size_t>(date->Count()), units.size(), groups.size() + sources.size());
    for (const QuotaDate::SlotPtr& slot : date->NewEnum())
      slot->Persist(Details, blocks, *date, Code, Desc, units, groups, sources);
    EventLoop::Current().DoEvents();
  }
}

void QuotaArea::BookJob(const std::string& Day, const std::string& SlotCode, int16_t Group, int16_t Source,
                        int16_t Minutes) {
  DatePtr date = Load(Day, true);
  QuotaSlot& slot = date->item(SlotCode);
  const int32_t total = static_cast<int32_t>(travelTime) + Minutes;
  if (total > INT16_MAX || total < INT16_MIN) Raise(err::Overflow, "QuotaArea.BookJob");
  slot.BookJob(Group, Source, total);
}

}  // namespace qor::marrowby
