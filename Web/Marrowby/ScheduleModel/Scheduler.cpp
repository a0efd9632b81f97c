/*
 * Fills a calendar member from its master-data row, tells what a technician's skills allow, and
 * hands out one held row set per model kind. Initialize stores the leaf flag and the archetype set
 * before it loads the fields, because loading branches on the one and computes skill fitness from
 * the other. The row-set getters meet in RowSetOf, which climbs the Parent chain before it fills
 * its own slot. Walks down the tree go through LiveChildren, since children are held weakly. After
 * Reset or ResetInvocations a released row set is built anew on the next request; after Terminate
 * that request raises 91, because the archetype set is gone too.
 */
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"
#include "Web/Marrowby/ScheduleModel/ToolTipSource.h"
#include "Web/Marrowby/ScheduleModel/codelist.h"
#include "Web/Marrowby/ScheduleModel/Internal/RowField.h"

namespace qor::marrowby {

using internal::RowField;

// Row sets are shared, so dropping the pointers would not end one that somebody else still holds;
// each is terminated explicitly.
Scheduler::~Scheduler() {
  for (RowSetPtr& set : rowSets_)
    if (set) set->Terminate();
}

std::string Scheduler::ToolTipFSR() {
  if (!tips_) Raise(err::ObjectVariableNotSet, "Scheduler.ToolTipFSR");
  return tips_->GetToolTip(*this, "");
}

std::string Scheduler::ToolTipSched(const std::string& Day) {
  if (!schedTips_) Raise(err::ObjectVariableNotSet, "Scheduler.ToolTipSched");
  return schedTips_->GetToolTip(*this, Day);
}

void Scheduler::Initialize(std::shared_ptr<Archetypes> Set, QorWebRow& Row, bool Leaf) {
  UID = RowField(Row, "UID");
  leafFlag = Leaf;
  Tables = std::move(Set);
  LoadFields(Row);
}

void Scheduler::LoadFields(QorWebRow& Row) {
  if (!leafFlag) {
    // A business unit's own key is in the "UID" column, so BUID equals UID here. For a technician
    // BUID names the unit it belongs to, and ParentBUID repeats it.
    BUID = RowField(Row, "UID");
    BUIDDesc = RowField(Row, "BusinessUnitDesc");
    ParentBUID = RowField(Row, "ParentBUID");
    // No activation dates are read for a business unit; it gets a fixed wide range instead, as ISO
    // text.
    activation = "2000-01-01";
    deactivation = "9999-01-01";
    return;
  }
  BUID = RowField(Row, "BUID");
  ParentBUID = BUID;
  activation = RowField(Row, "ActivationDate");
  deactivation = RowField(Row, "DeactivationDate");
  LoginID = RowField(Row, "LoginID");
  FirstName = RowField(Row, "FirstName");
  LastName = RowField(Row, "LastName");
  Role = RowField(Row, "Role");
  Key1 = RowField(Row, "UserKey1");
  Key2 = RowField(Row, "UserKey2");
  RoleDesc = RowField(Row, "RoleDesc");
  Key1Desc = RowField(Row, "UserKey1Desc");
  Key2Desc = RowField(Row, "UserKey2Desc");
  Phone = RowField(Row, "PhoneNumber");
  // With another load type, or without a set, the fitness tables stay unfilled and CanDo raises 9
  // for the two quota kinds.
  if (Tables && Tables->loadType() == 0) ComputeSkillFitness(Row);
}

// The weakest required skill decides. Required "A" and "B" against "A~80" and "B~60" gives true
// with Fitness 0.6; with "B" not held the result is false and 0. An empty Required gives true and
// 1. Codes are compared exactly, including letter case, and the first matching entry counts.
bool Scheduler::MatchSkills(const std::vector<std::string>& Required, const std::vector<std::string>& Skills,
                            float& Fitness) {
  // "Not found yet" is kept apart from a proficiency of 0, which is a real minimum.
  bool anyFound = false;
  double lowest = 0;
  for (const std::string& skill : Required) {
    const std::string* held = nullptr;
    for (const std::string& entry : Skills) {
      const size_t tilde = entry.find('~');
      // Entries are checked as the search reaches them, so a malformed one behind the match raises
      // nothing for that skill.
      if (tilde == std::string::npos) Raise(err::SubscriptOutOfRange, "Scheduler.MatchSkills");
      if (std::string_view(entry).substr(0, tilde) == skill) {
        held = &entry;
        break;
      }
    }
    if (!held) {
      Fitness = 0;
      return false;
    }
    const double p = Val(held->substr(held->find('~') + 1));
    if (!anyFound || p < lowest) lowest = p;
    anyFound = true;
  }
  Fitness = static_cast<float>(anyFound ? lowest / 100.0 : 1.0);
  return true;
}

// Builds one table for quota groups and one for quota sources, both addressed by the code's index
// in the set's code list. CanDo later looks up through the same lists, so the positions must
// agree.
void Scheduler::ComputeSkillFitness(QorWebRow& Row) {
  Role = RowField(Row, "Role");
  const std::string skillList = RowField(Row, "SkillList");
  const std::vector<std::string> skills = skillList.empty() ? std::vector<std::string>() : Split(skillList, "|");
  if (!Tables->QuotaAreaArchetype().BaseTable) return;
  auto fill = [&](Archetype& kind, const CodeListPtr& codes, std::unique_ptr<Fitness>& into) {
    if (!Tables->TestFlag(3) || !kind.BaseTable) return;
    // One slot more than there are rows, because code indexes start at 1 and 0 stands for "@" or
    // an unlisted code: three codes need slots 0 to 3.
    const size_t n = static_cast<size_t>(kind.BaseTable->Count()) + 1;
    // The code list may be longer than the table, so the larger count sets the size and an index
    // from the list stays within the arrays.
    const size_t size = std::max(n, codes ? static_cast<size_t>(codes->Count()) + 1 : n);
    auto fitness = std::make_unique<Fitness>();
    fitness->CanDo.assign(size, false);
    fitness->Value.assign(size, 0.0f);
    for (const WebRowPtr& row : kind.BaseTable->NewEnum()) {
      const std::string required = RowField(*row, "RequiredSkill");
      bool can = true;
      float value = 1.0f;
      // A row that requires no skill keeps the defaults: allowed, with fitness 1.
      if (!required.empty()) can = MatchSkills(Split(required, "|"), skills, value);
      // Without a code list all rows fall on slot 0, where the last one wins; so do rows whose
      // code is not in the list.
      const size_t at = codes ? static_cast<size_t>(codes->Index(RowField(*row, "code"))) : 0;
      fitness->CanDo[at] = can;
      fitness->Value[at] = value;
    }
    // Handed over once complete: if MatchSkills raises on a malformed skill entry, the previous
    // table stays in place.
    into = std::move(fitness);
  };
  fill(Tables->QuotaGroupArchetype(), Tables->QuotaGroups, groups_);
  fill(Tables->QuotaSourceArchetype(), Tables->QuotaSources, sources_);
}

bool Scheduler::CanDo(const std::string& Kind, const std::string& Code, float& Fitness) const {
  if (!leafFlag) {
    Fitness = 1.0f;
    return true;
  }
  const Scheduler::Fitness* table = nullptr;
  CodeListPtr codes;
  if (Kind == "QuotaGroup") {
    table = groups_.get();
    codes = Tables ? Tables->QuotaGroups : nullptr;
  } else if (Kind == "QuotaSource") {
    table = sources_.get();
    codes = Tables ? Tables->QuotaSources : nullptr;
  } else {
    Fitness = 0;
    return false;
  }
  if (!table || !codes) Raise(err::SubscriptOutOfRange, "Scheduler.CanDo");
  // An unknown code gives index 0 and so reads slot 0, which is false and 0 unless a row was
  // stored there.
  const size_t at = static_cast<size_t>(codes->Index(Code));
  // The code list is shared and can grow after the table was sized; an index past the end raises 9
  // instead of reading outside the arrays.
  if (at >= table->Value.size()) Raise(err::SubscriptOutOfRange, "Scheduler.CanDo");
  Fitness = table->Value[at];
  return table->CanDo[at];
}

// The fitness tables stay, but their code lists go with the set, so a technician's CanDo raises 9
// for the quota kinds afterwards.
void Scheduler::Terminate() {
  Tables.reset();
  Parent.reset();
  children_.reset();
  ResetInvocations(0);
}

// Locks the weak links and skips children that are already gone. The returned pointers keep the
// others alive while the caller walks them.
std::vector<std::shared_ptr<Scheduler>> Scheduler::LiveChildren() const {
  std::vector<std::shared_ptr<Scheduler>> live;
  if (children_)
    for (const auto& child : *children_)
      if (auto c = child.lock()) live.push_back(std::move(c));
  return live;
}

void Scheduler::ClearSearch() {
  if (!leafFlag)
    for (const auto& child : LiveChildren()) child->ClearSearch();
  for (RowSetPtr& set : rowSets_)
    if (set) set->ClearSearch();
}

void Scheduler::Reset() {
  Parent.reset();
  children_.reset();
  for (int s = 0; s < kSlots; ++s) ReleaseRowSet(static_cast<Slot>(s));
  if (dDaySchedule) {
    // The store is shared, so it is emptied before the pointer is dropped; other holders then see
    // no stale day entries either.
    dDaySchedule->RemoveAll();
    dDaySchedule.reset();
  }
}

void Scheduler::AddChild(const std::shared_ptr<Scheduler>& Child) {
  if (!children_) children_ = std::make_unique<std::vector<std::weak_ptr<Scheduler>>>();
  children_->push_back(Child);
}

int16_t Scheduler::GetLevel() {
  // The recursion stores the level in the ancestors it passes: below a root at 1 and a unit at 2,
  // a technician gets 3.
  if (level == 0) level = static_cast<int16_t>(Parent ? Parent->GetLevel() + 1 : 1);
  return level;
}

void Scheduler::FindChildren(Members& Found) {
  if (leafFlag) {
    // shared_from_this needs a member already owned by a shared_ptr; one created on the stack
    // would throw here.
    Found.TryAdd(shared_from_this(), UID);
    return;
  }
  for (const auto& child : LiveChildren()) child->FindChildren(Found);
}

void Scheduler::FindChildrenOnLevel(const std::string& ChildUID, Members& Found) {
  if (leafFlag) {
    Found.Add(shared_from_this());
    return;
  }
  for (const auto& child : LiveChildren()) {
    if (child->UID == ChildUID) {
      child->FindChildrenOnLevel(ChildUID, Found);
      return;
    }
  }
}

void Scheduler::ReleaseRowSet(Slot Which) {
  if (rowSets_[Which]) {
    rowSets_[Which]->Terminate();
    rowSets_[Which].reset();
  }
}

// Releases this member's own sets and leaves the parent's alone, so a rebuilt set links to the one
// the parent still holds. An unknown kind releases no row set but still drops the day store.
void Scheduler::ResetInvocations(int32_t Kind) {
  switch (Kind) {
    case 0:
      for (int s = 0; s < kSlots; ++s) ReleaseRowSet(static_cast<Slot>(s));
      break;
    case 1:
      ReleaseRowSet(kShift);
      ReleaseRowSet(kBrExcep);
      break;
    case 2: ReleaseRowSet(kQuotaArea); break;
    case 3:
      ReleaseRowSet(kQuotaGroup);
      ReleaseRowSet(kQuotaProf);
      break;
    case 4: ReleaseRowSet(kQuotaSource); break;
    case 5: ReleaseRowSet(kRouting); break;
    case 6: ReleaseRowSet(kPlant); break;
    case 7: ReleaseRowSet(kMarket); break;
    default: break;
  }
  if (dDaySchedule) {
    dDaySchedule->RemoveAll();
    dDaySchedule.reset();
  }
}

Archetypes& Scheduler::Set() const {
  if (!Tables) Raise(err::ObjectVariableNotSet, "Scheduler.Tables");
  return *Tables;
}

Scheduler::RowSetPtr Scheduler::RowSetOf(Slot Which, Archetype& Kind, CodeListPtr Codes,
                                         const std::function<RowSetPtr(Scheduler&)>& OfParent) {
  if (rowSets_[Which]) return rowSets_[Which];
  auto set = std::make_shared<RowSet>();
  // OfParent runs the same getter on the parent, so for a technician under a unit the root's set
  // is made first, then the unit's, then this one. The root passes null.
  set->Initialize(Parent ? OfParent(*Parent) : nullptr, Kind, *this, std::move(Codes));
  // Stored after Initialize has returned, so a failure leaves the slot empty and the next request
  // tries again.
  rowSets_[Which] = set;
  return set;
}

Scheduler::RowSetPtr Scheduler::ShiftRowSet() {
  // Tables is tested along with the slot so that a member without its set falls through to Set()
  // and raises 91, even while a row set is still held. The other getters follow the same pattern.
  if (Tables && rowSets_[kShift]) return rowSets_[kShift];  // held: as RowSetOf hands it out
  return RowSetOf(kShift, Set().ShiftArchetype(), nullptr, [](Scheduler& p) { return p.ShiftRowSet(); });
}
Scheduler::RowSetPtr Scheduler::QuotaAreaRowSet() {
  if (Tables && rowSets_[kQuotaArea]) return rowSets_[kQuotaArea];  // held: as RowSetOf hands it out
  return RowSetOf(kQuotaArea, Set().QuotaAreaArchetype(), nullptr, [](Scheduler& p) { return p.QuotaAreaRowSet(); });
}
Scheduler::RowSetPtr Scheduler::QuotaGroupRowSet(CodeListPtr Codes) {
  // Once a row set is held, the Codes argument has no effect until the slot is released.
  if (Tables && rowSets_[kQuotaGroup]) return rowSets_[kQuotaGroup];  // held: as RowSetOf hands it out
  CodeListPtr codes = Codes ? Codes : Set().QuotaGroups;
  // The lambda captures the argument, not the fallback: given null, the parent picks the list of
  // its own set.
  return RowSetOf(kQuotaGroup, Set().QuotaGroupArchetype(), codes,
                  [Codes](Scheduler& p) { return p.QuotaGroupRowSet(Codes); });
}
Scheduler::RowSetPtr Scheduler::QuotaProfRowSet() {
  if (Tables && rowSets_[kQuotaProf]) return rowSets_[kQuotaProf];  // held: as RowSetOf hands it out
  return RowSetOf(kQuotaProf, Set().QuotaProfArchetype(), nullptr, [](Scheduler& p) { return p.QuotaProfRowSet(); });
}
Scheduler::RowSetPtr Scheduler::BrExcepRowSet() {
  if (Tables && rowSets_[kBrExcep]) return rowSets_[kBrExcep];  // held: as RowSetOf hands it out
  return RowSetOf(kBrExcep, Set().BrExcepArchetype(), nullptr, [](Scheduler& p) { return p.BrExcepRowSet(); });
}
Scheduler::RowSetPtr Scheduler::QuotaSourceRowSet() {
  if (Tables && rowSets_[kQuotaSource]) return rowSets_[kQuotaSource];  // held: as RowSetOf hands it out
  return RowSetOf(kQuotaSource, Set().QuotaSourceArchetype(), Set().QuotaSources,
                  [](Scheduler& p) { return p.QuotaSourceRowSet(); });
}
Scheduler::RowSetPtr Scheduler::RoutingAreaRowSet() {
  if (Tables && rowSets_[kRouting]) return rowSets_[kRouting];  // held: as RowSetOf hands it out
  return RowSetOf(kRouting, Set().RoutingAreaArchetype(), nullptr, [](Scheduler& p) { return p.RoutingAreaRowSet(); });
}
Scheduler::RowSetPtr Scheduler::PlantAreaRowSet() {
  if (Tables && rowSets_[kPlant]) return rowSets_[kPlant];  // held: as RowSetOf hands it out
  return RowSetOf(kPlant, Set().PlantAreaArchetype(), nullptr, [](Scheduler& p) { return p.PlantAreaRowSet(); });
}
Scheduler::RowSetPtr Scheduler::MarketAreaRowSet() {
  if (Tables && rowSets_[kMarket]) return rowSets_[kMarket];  // held: as RowSetOf hands it out
  return RowSetOf(kMarket, Set().MarketAreaArchetype(), nullptr, [](Scheduler& p) { return p.MarketAreaRowSet(); });
}

}  // namespace qor::marrowby
