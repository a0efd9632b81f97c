#pragma once
// MemberQuotaDate: one date of a member's re-planning: the date ("yyyy-mm-dd"), whether it is
// marked for re-planning, and what its last plan found: the member's working minutes that
// day (0 when it does not work or is not active) and the quota area model in effect then
// (empty without working minutes).

#include <cstdint>
#include <string>

namespace qor::marrowby {

struct MemberQuotaDate {
  std::string Day;
  bool Replan = false;
  bool Planned = false;
  int32_t AvailableMinutes = 0;
  std::string QuotaAreaModel;
};

}  // namespace qor::marrowby
