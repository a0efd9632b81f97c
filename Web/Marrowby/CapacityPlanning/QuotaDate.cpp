/*
 * Makes a slot per template for a date, files each in the date and then in the area, and numbers
 * the business units as members bring them. Planning asks for a unit's position first and adds
 * minutes to the slots under it; the slots later walk the same unit list to check plans and book
 * jobs. QuotaArea::Add has to set the holder and its text before initialization, because entering
 * a slot in the area reads both.
 */
#include "Web/Marrowby/CapacityPlanning/QuotaDate.h"

#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/CapacityPlanning/QuotaArea.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/ScheduleModel/ModelArea.h"
#include "Web/Marrowby/ScheduleModel/ModelGroup.h"
#include "Web/Marrowby/ScheduleModel/ModelSource.h"

namespace qor::marrowby {

QuotaDate::QuotaDate() {
  // BUCount stays 0 here, so the next unit gets position 1 and a unit's Index equals its place in
  // BusUnits.
  auto catchAll = std::make_shared<BUElement>();
  catchAll->Code = "#";
  BusUnits.Add(catchAll, std::string_view("#"));
}

void QuotaDate::Initialize(QuotaArea& Area, const std::string& Day) {
  // Date text and owner come before the slots: each slot's key reads the one, and MakeSlot calls
  // the area through the other.
  ScheduleDate = Day;
  Owner = &Area;
  // The slots of the templates in one block (it lives while any of them is held).
  const auto& templates = Area.Owner->QuotaSlotTemplates;
  const size_t count = static_cast<size_t>(templates.Count());
  Slots.Reserve(static_cast<size_t>(Slots.Count()) + count);
  const auto block = std::make_shared<QuotaSlot[]>(count);
  size_t next = 0;
  for (const auto& slotTemplate : templates)
    MakeSlot(slotTemplate, next < count ? SlotPtr(block, &block[next++]) : nullptr);
}

QuotaDate::SlotPtr QuotaDate::MakeSlot(std::shared_ptr<QuotaSlotTemplate> SlotTemplate, SlotPtr Slot) {
  if (!SlotTemplate) Raise(err::ObjectVariableNotSet, "QuotaDate.item");
  SlotPtr slot = Slot ? std::move(Slot) : std::make_shared<QuotaSlot>();
  slot->Initialize(*this, SlotTemplate);
  // One search of the keys: a code already held raises 457, as adding it would, and changes nothing.
  if (!Slots.TryAdd(slot, SlotTemplate->Code)) Raise(err::KeyAlreadyAssociated);
  // The area comes last because its unkeyed path relies on the code being new in the date, which
  // TryAdd has just proved.
  Owner->EnterSlot(slot, *this);
  return slot;
}

void QuotaDate::Terminate() {
  for (const SlotPtr& slot : Slots) slot->Terminate();
  Slots.Clear();
  heldBy_ = nullptr;  // slots made again would repeat keys the area holds
  Owner = nullptr;
}

void QuotaDate::CheckPlan(int16_t Measure) {
  for (const SlotPtr& slot : Slots) slot->CheckPlan(Measure);
}

QuotaSlot& QuotaDate::item(const std::string& SlotCode) {
  if (const SlotPtr* slot = Slots.Lookup(SlotCode)) return **slot;
  return *MakeSlot(Owner->Owner->GetQuotaSlotTemplate(SlotCode));
}

// Takes the lowest level above Priority, then every unit on it. With priorities 0, 1, 3, 3, a
// start at 0 gives level 1, then level 3 with two units, then 0 and none.
std::vector<QuotaDate::UnitPtr> QuotaDate::NextBuPriority(int16_t& Priority) const {
  const int16_t after = static_cast<int16_t>(Priority + 1);
  int16_t level = 0;
  for (const UnitPtr& unit : BusUnits) {
    if (unit->Priority == after) {
      level = after;
      break;
    }
    if (unit->Priority > after && (level == 0 || unit->Priority < level)) level = unit->Priority;
  }
  Priority = level;
  std::vector<UnitPtr> units;
  if (level == 0) return units;
  for (const UnitPtr& unit : BusUnits)
    if (unit->Priority == level) units.push_back(unit);
  return units;
}

std::string QuotaDate::BUIDbyIndex(int16_t Position) const {
  if (Position < 0 || Position >= BusUnits.Count()) return {};
  return BusUnits.Item(Position + 1)->Code;
}

int16_t QuotaDate::BUIDindex(const std::string& UnitId, const ModelArea& Area, const ModelGroup& Group,
                             const ModelSource& Source) {
  return BUIDindex(UnitId, Area, RedistributesAnywhere(Group), RedistributesAnywhere(Source));
}

int16_t QuotaDate::BUIDindex(const std::string& UnitId, const ModelArea& Area, bool RedistGroup, bool RedistSource) {
  const UnitPtr* held = BusUnits.Lookup(UnitId);
  UnitPtr unit;
  if (held) {
    unit = *held;
  } else {
    if (BUCount == INT16_MAX) Raise(err::Overflow, "QuotaDate.BUIDindex");
    unit = std::make_shared<BUElement>();
    unit->Index = ++BUCount;
    unit->Code = UnitId;
    unit->Priority = Area.AllocationPriority(Owner->Code);
    BusUnits.Add(unit, std::string_view(UnitId));
  }
  // Priority 0 counts as not yet known, so the area model of the next member is asked again.
  if (unit->Priority == 0) unit->Priority = Area.AllocationPriority(Owner->Code);
  unit->RedistGroup = RedistGroup;
  unit->RedistSource = RedistSource;
  return unit->Index;
}

void QuotaDate::ReinitializeActuals() {
  for (const SlotPtr& slot : Slots) slot->ReinitializeActuals();
}

}  // namespace qor::marrowby
