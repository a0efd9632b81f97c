#pragma once
// MemberSet: the members of one kind, technicians (users, kind 0) or business units (kind 1),
// each a Scheduler keyed by UID in load order. It loads them from its archetype set's member
// table (only users whose "PrivilegeList" holds the whole entry "MCA" are technicians), links
// each to its parent in a business-unit set (the set itself for business units) and finds
// members by key.
//
// Linking makes a tree whatever the data: a member whose parent key names no business unit
// of the set becomes a root, and a link that would close a parent cycle is not made (the
// member that would close it becomes a root); both are reported and the members after them
// still link, so no lookup up the tree runs without end.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby {

class Archetypes;

class MemberSet {
 public:
  using MemberPtr = std::shared_ptr<Scheduler>;

  // The set the members are loaded from and handed to; a new empty one at first.
  std::shared_ptr<Archetypes> Tables;

  MemberSet();

  void Initialize(int32_t MemberKind, std::shared_ptr<Archetypes> Set);
  // Fills the set from Tables's member table (the flag changes nothing). Two rows of one UID
  // fail with the collection's duplicate-key error (457).
  void Load(bool Technicians);
  // Links every member to its parent in BusinessUnits, then computes the levels; answers the
  // reports of missing parents (calErrMemberNoParent) and of cycles (calErrMemberParentCycle).
  // Linking twice without Reset appends the children again.
  std::vector<Error> LinkTheTree(MemberSet& BusinessUnits);
  // Every technician at or below the listed members, keyed by UID, without repeats; keys
  // without a member are skipped.
  void LookUpChildren(const std::vector<std::string>& Keys, Scheduler::Members& Found);
  void ClearSearch(const std::vector<std::string>& Keys);
  // Every member's Reset, before linking again.
  void Reset();
  // A new member from the row (a leaf for kinds 0 and 2), with no privilege check.
  void Add(QorWebRow& Row);
  // Every member's Terminate, then the archetype set's.
  void Terminate();
  // The member at a position (1-based) or of a key; nullptr when none.
  MemberPtr item(const Collection<MemberPtr>::Index& PositionOrKey) const;
  int32_t Count() const { return members_.Count(); }
  // Removes and terminates the member; a missing one is ignored.
  void Remove(const Collection<MemberPtr>::Index& PositionOrKey);
  const Collection<MemberPtr>& NewEnum() const { return members_; }
  int32_t MemberKind() const { return kind_; }

  // Whether the row's "PrivilegeList" has an entry "MCA" (exact).
  static bool HasMCAPrivilege(QorWebRow& Row);

 private:
  Collection<MemberPtr> members_;
  int32_t kind_ = 0;
};

}  // namespace qor::marrowby
