#include "Platform/Com/Dispatch.h"

#include "Platform/Runtime/Error.h"

namespace qor::com {

Variant CallByName(IDispatch* Target, const std::string& Name, Arguments Args) {
  if (!Target) Raise(err::ObjectVariableNotSet, "CallByName " + Name);
  return Target->Invoke(Name, Args);
}

void MemberTable::Add(const std::string& Name, Member Call) { members_.Add(std::move(Call), Name); }

Variant MemberTable::Invoke(const std::string& Name, Arguments& Args) const {
  const Member* member = members_.Lookup(Name);
  if (!member) Raise(err::ObjectDoesNotSupport, owner_ + "." + Name);
  return (*member)(Args);
}

}  // namespace qor::com
