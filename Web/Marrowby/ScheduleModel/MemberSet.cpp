#include "Web/Marrowby/ScheduleModel/MemberSet.h"

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/ErrorTable.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"

namespace qor::marrowby {

namespace {

Error Report(const ErrorDef& Def, const std::string& Member, const std::string& Parent) {
  const std::string values[] = {Member, Parent};
  return Error(Def.Number, ErrorText(Def, values), std::string(Def.Source));
}

}  // namespace

MemberSet::MemberSet() : Tables(std::make_shared<Archetypes>()) {}

void MemberSet::Initialize(int32_t MemberKind, std::shared_ptr<Archetypes> Set) {
  kind_ = MemberKind;
  Tables = std::move(Set);
}

bool MemberSet::HasMCAPrivilege(QorWebRow& Row) {
  for (const std::string& entry : Split(Row.Field(Variant("PrivilegeList")), "|"))
    if (entry == "MCA") return true;
  return false;
}

void MemberSet::Load(bool /*Technicians*/) {
  if (kind_ != 0 && kind_ != 1) return;
  const WebTablePtr table = Tables->MemberTable();
  if (!table) Raise(err::ObjectVariableNotSet, "MemberSet.Load");
  for (const WebRowPtr& row : table->NewEnum()) {
    if (kind_ == 0 && !HasMCAPrivilege(*row)) continue;
    auto member = std::make_shared<Scheduler>();
    member->Initialize(Tables, *row, kind_ == 0);
    members_.Add(member, member->UID);
  }
}

std::vector<Error> MemberSet::LinkTheTree(MemberSet& BusinessUnits) {
  std::vector<Error> reports;
  for (const MemberPtr& m : members_) {
    MemberPtr parent = BusinessUnits.item(m->ParentBUID);
    if (parent == m) parent = nullptr;  // a root names itself
    if (!parent && m->ParentBUID != m->UID) {
      reports.push_back(Report(kErrMemberNoParent, m->UID, m->ParentBUID));
    } else if (parent) {
      // The chains linked so far are trees, so this walk ends; meeting m closes a cycle.
      bool cycle = false;
      for (Scheduler* up = parent.get(); up && !cycle; up = up->Parent.get()) cycle = up == m.get();
      if (cycle) {
        reports.push_back(Report(kErrMemberParentCycle, m->UID, m->ParentBUID));
        parent = nullptr;
      }
    }
    m->Parent = parent;
    if (parent) parent->AddChild(m);
  }
  for (const MemberPtr& m : members_)
    if (m->level == 0) m->level = m->GetLevel();
  return reports;
}

void MemberSet::LookUpChildren(const std::vector<std::string>& Keys, Scheduler::Members& Found) {
  for (const std::string& key : Keys)
    if (const MemberPtr member = item(key)) member->FindChildren(Found);
}

void MemberSet::ClearSearch(const std::vector<std::string>& Keys) {
  for (const std::string& key : Keys)
    if (const MemberPtr member = item(key)) member->ClearSearch();
}

void MemberSet::Reset() {
  for (const MemberPtr& m : members_) m->Reset();
}

void MemberSet::Add(QorWebRow& Row) {
  auto member = std::make_shared<Scheduler>();
  member->Initialize(Tables, Row, kind_ == 0 || kind_ == 2);
  members_.Add(member, member->UID);
}

void MemberSet::Terminate() {
  for (const MemberPtr& m : members_) m->Terminate();
  if (Tables) Tables->Terminate();
}

MemberSet::MemberPtr MemberSet::item(const Collection<MemberPtr>::Index& PositionOrKey) const {
  return members_.Exists(PositionOrKey) ? members_.Item(PositionOrKey) : nullptr;
}

void MemberSet::Remove(const Collection<MemberPtr>::Index& PositionOrKey) {
  if (!members_.Exists(PositionOrKey)) return;
  const MemberPtr member = members_.Item(PositionOrKey);
  members_.Remove(PositionOrKey);
  member->Terminate();
}

}  // namespace qor::marrowby
