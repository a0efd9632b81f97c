#pragma once
// MemberTag: what a row of the calendar grid's member list carries in its tag, the member
// itself, so the row's member moves with the row when the list is sorted.

#include <memory>
#include <string>

#include "Platform/Runtime/Variant.h"

namespace qor::marrowby {

class Scheduler;

class MemberTag : public Object {
 public:
  explicit MemberTag(std::shared_ptr<Scheduler> Member) : member(std::move(Member)) {}
  std::string TypeName() const override { return "MemberTag"; }
  // The member of a row tag; none for a tag that holds no member.
  static std::shared_ptr<Scheduler> Of(const Variant& Tag) {
    auto tag = Tag.AsObjectOf<MemberTag>();
    return tag ? tag->member : nullptr;
  }
  std::shared_ptr<Scheduler> member;
};

}  // namespace qor::marrowby
