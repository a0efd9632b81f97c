#pragma once
// QuotaDate: one date of one capacity area: a slot per time-slot template of the run, and
// the business units that received capacity on the date, each with its position and the
// area's allocation priority in its area model. The catch-all unit "#" holds position 0.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Web/Marrowby/CapacityPlanning/BUElement.h"
#include "Web/Marrowby/CapacityPlanning/QuotaSlot.h"

namespace qor::marrowby {

// Whether a group or source model lets any of its members redistribute its quota.
template <class Model>
bool RedistributesAnywhere(const Model& M) {
  for (int16_t p = 1; p <= M.Count(); ++p)
    if (M.Redistributes(p)) return true;
  return false;
}

class ModelArea;
class ModelGroup;
class ModelSource;
class QuotaArea;

class QuotaDate {
 public:
  using UnitPtr = std::shared_ptr<BUElement>;
  using SlotPtr = std::shared_ptr<QuotaSlot>;

  // The units by id in position order; "#" (priority 0) first.
  Collection<UnitPtr> BusUnits;
  bool planned = false;
  QuotaArea* Owner = nullptr;
  std::string ScheduleDate;

  QuotaDate();
  // Keeps the area (an observer) and the date, and makes a slot per template of the run,
  // entered in the area's slots too.
  void Initialize(QuotaArea& Area, const std::string& Day);
  void Terminate();
  void CheckPlan(int16_t Measure);
  // The slot of a time-slot code; made from the run's template when the date lacks it (91
  // when there is no template).
  QuotaSlot& item(const std::string& SlotCode);
  int32_t Count() const { return Slots.Count(); }
  const Collection<SlotPtr>& NewEnum() const { return Slots; }
  void Remove(int32_t) {}
  // The units of the next priority level after Priority, which becomes that level (0 and
  // none when there is no further level).
  std::vector<UnitPtr> NextBuPriority(int16_t& Priority) const;
  // The unit id at a position; empty when none.
  std::string BUIDbyIndex(int16_t Position) const;
  // The position of a unit, registered with the area's priority in its area model when new.
  // Its redistribution flags follow the models: set when the model redistributes at any of
  // its positions.
  int16_t BUIDindex(const std::string& UnitId, const ModelArea& Area, const ModelGroup& Group,
                    const ModelSource& Source);
  // Sets redistribution flags of the unit from flags already known (the run's reading).
  int16_t BUIDindex(const std::string& UnitId, const ModelArea& Area, bool RedistGroup, bool RedistSource);
  void ReinitializeActuals();

 private:
  // Makes Slot (a new slot, or none for one of its own) from the template.
  SlotPtr MakeSlot(std::shared_ptr<QuotaSlotTemplate> SlotTemplate, SlotPtr Slot = nullptr);

  Collection<SlotPtr> Slots;
  int16_t BUCount = 0;
  // The area that holds the date and the text it holds it under (set by QuotaArea::Add;
  // none once the date has let its slots go).
  friend class QuotaArea;
  const QuotaArea* heldBy_ = nullptr;
  std::string heldAs_;
};

}  // namespace qor::marrowby
