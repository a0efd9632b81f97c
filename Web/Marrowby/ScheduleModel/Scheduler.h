#pragma once
// Scheduler: one member shown in the calendar, a technician (a leaf of the business-unit
// tree) or a business unit: its master-data fields, its place in the tree, a technician's
// skill fitness for the quota groups and sources, its tool-tip sources and one row set per
// model kind, made on first use and linked to the parent's row set of the same kind (so
// asking a technician builds the chain up to the root, and a parent's row sets serve all
// its children).
//
// A member holds its parent (shared) and its children (weakly): the member sets own the
// members, and a technician keeps its business unit alive, never the other way round.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Marrowby/ScheduleModel/IModel.h"
#include "Web/Marrowby/ScheduleModel/RowSet.h"

namespace qor::marrowby {

class Archetype;
class Archetypes;
class ToolTipSource;

class Scheduler : public std::enable_shared_from_this<Scheduler> {
 public:
  using RowSetPtr = std::shared_ptr<RowSet>;
  using Members = Collection<std::shared_ptr<Scheduler>>;

  std::string UID;
  std::string BUID;
  std::string BUIDDesc;
  std::string ParentBUID;
  bool leafFlag = false;
  std::string activation;
  std::string deactivation;
  std::string LoginID;
  std::string FirstName;
  std::string LastName;
  std::string Role;
  std::string Key1;
  std::string Key2;
  std::string RoleDesc;
  std::string Key1Desc;
  std::string Key2Desc;
  std::string Phone;
  std::shared_ptr<Scheduler> Parent;
  // The calendar grid's per-member store of day entries; the member only empties and drops it.
  std::shared_ptr<Dictionary<std::string, Variant>> dDaySchedule;
  std::shared_ptr<Archetypes> Tables;
  // Depth in the tree, 1 at the root; 0 until computed.
  int16_t level = 0;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // The member-row and the day-cell tool-tip sources; the texts raise 91 without one.
  void SetTips(std::shared_ptr<ToolTipSource> Tips) { tips_ = std::move(Tips); }
  std::string ToolTipFSR();
  void SetSchedTips(std::shared_ptr<ToolTipSource> Tips) { schedTips_ = std::move(Tips); }
  std::string ToolTipSched(const std::string& Day);

  // Takes UID from the row, the leaf flag and the archetype set, then the fields: a
  // technician's from its "User" row (and its skill fitness when the set holds users), a
  // business unit's from its "BusinessUnit" row.
  void Initialize(std::shared_ptr<Archetypes> Set, QorWebRow& Row, bool Leaf);
  // Drops the set, the parent and the children, and every row set.
  void Terminate();
  // Clears the searches of the whole subtree: the children first, then the own row sets.
  void ClearSearch();
  // Unlinks the member for a new linking pass: parent, children and row sets go, and the
  // day store is emptied and dropped; the fields and the set stay.
  void Reset();
  void AddChild(const std::shared_ptr<Scheduler>& Child);
  // A business unit can do anything (fitness 1). A technician: kind "QuotaGroup" or
  // "QuotaSource" reads the fitness of the code's position in the set's code list; any other
  // kind false, fitness 0. Before the fitness is computed raises 9.
  bool CanDo(const std::string& Kind, const std::string& Code, float& Fitness) const;
  // level, computed on first request: 1 at the root, else the parent's level plus 1.
  int16_t GetLevel();
  // Every technician at or below this member, keyed by UID (one already there is skipped).
  void FindChildren(Members& Found);
  // A technician adds itself (no key); a business unit passes the call to its first child of
  // that UID only.
  void FindChildrenOnLevel(const std::string& ChildUID, Members& Found);
  // Releases the row sets of a kind group (0 all; 1 shift and break exception; 2 quota area;
  // 3 quota group and proficiency; 4 quota source; 5 routing; 6 plant; 7 market) and drops
  // the day store.
  void ResetInvocations(int32_t Kind);

  // The row sets of the kinds; a member without its archetype set raises 91.
  RowSetPtr ShiftRowSet();
  RowSetPtr QuotaAreaRowSet();
  // With the code list given, else the set's quota-group list; the parent is asked with the
  // same list.
  RowSetPtr QuotaGroupRowSet(CodeListPtr Codes = nullptr);
  RowSetPtr QuotaProfRowSet();
  RowSetPtr BrExcepRowSet();
  RowSetPtr QuotaSourceRowSet();
  RowSetPtr RoutingAreaRowSet();
  RowSetPtr PlantAreaRowSet();
  RowSetPtr MarketAreaRowSet();

  // Whether a technician with these skills ("code~percent" entries) has every required skill,
  // and the fitness: the lowest proficiency found over 100 (a skill held at 0 gives 0); a
  // required skill missing gives false and 0. An entry without "~" raises 9.
  static bool MatchSkills(const std::vector<std::string>& Required, const std::vector<std::string>& Skills,
                          float& Fitness);

 private:
  enum Slot { kShift, kQuotaArea, kQuotaGroup, kQuotaProf, kQuotaSource, kRouting, kBrExcep, kPlant, kMarket, kSlots };
  Archetypes& Set() const;
  RowSetPtr RowSetOf(Slot Which, Archetype& Kind, CodeListPtr Codes, const std::function<RowSetPtr(Scheduler&)>& OfParent);
  void ReleaseRowSet(Slot Which);
  void LoadFields(QorWebRow& Row);
  void ComputeSkillFitness(QorWebRow& Row);
  std::vector<std::shared_ptr<Scheduler>> LiveChildren() const;

  RowSetPtr rowSets_[kSlots];
  std::shared_ptr<ToolTipSource> tips_;
  std::shared_ptr<ToolTipSource> schedTips_;
  std::unique_ptr<std::vector<std::weak_ptr<Scheduler>>> children_;
  struct Fitness {
    std::vector<bool> CanDo;
    std::vector<float> Value;
  };
  std::unique_ptr<Fitness> groups_;
  std::unique_ptr<Fitness> sources_;
};

}  // namespace qor::marrowby
