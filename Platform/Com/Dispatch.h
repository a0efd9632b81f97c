#pragma once
// Late binding: an object whose members a caller reaches by name at run time, as a dialog
// that holds "some member" calls a refresh by name without knowing the member's class. A
// class answers its names through Invoke; MemberTable is the usual way to keep them (names
// compare without regard to letter case, arguments are Variants in the caller's order).
// A name the object does not have raises 438 ("Object doesn't support this property or
// method") with the object's and the member's names as source; a member's own failure
// reaches the caller as it is.

#include <functional>
#include <string>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Variant.h"

namespace qor::com {

using Arguments = std::vector<Variant>;

class IDispatch {
 public:
  virtual ~IDispatch() = default;
  // Runs the member of that name with the arguments (a member may write back into them).
  virtual Variant Invoke(const std::string& Name, Arguments& Args) = 0;
};

// Calls Name on the object; 91 when there is no object.
Variant CallByName(IDispatch* Target, const std::string& Name, Arguments Args = {});

class MemberTable {
 public:
  using Member = std::function<Variant(Arguments&)>;

  // Owner names the object in the source of a 438.
  explicit MemberTable(std::string Owner) : owner_(std::move(Owner)) {}
  // Adds a member; a name already held raises 457.
  void Add(const std::string& Name, Member Call);
  bool Has(const std::string& Name) const { return members_.Exists(Name); }
  Variant Invoke(const std::string& Name, Arguments& Args) const;

 private:
  std::string owner_;
  Collection<Member> members_;
};

}  // namespace qor::com
