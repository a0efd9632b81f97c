#pragma once
// The calendar's display modes: what the grid shows for its members. The per-member
// schedule builder and the member record decide by them which rows to build.

#include <cstdint>

namespace qor::marrowby {

enum DisplayMode : int32_t {
  UsrSched = 0,
  Routing = 1,
  UsrRout = 2,
  Quota = 3,
  UsrQuota = 4,
  UsrProf = 5,
  BUSched = 6,
  BURouting = 7,
  BUSchedRout = 8,
  BUquota = 9,
  BUSchedQuota = 10,
  BUSchedQuotaGroup = 11,
  BUSchedQuotaSource = 12,
  BUSchedQuotaProf = 13,
  UsrSkill = 14,
  UsrPlant = 15,
  UsrMarket = 16,
  BUSchedPlant = 25,
  BUSchedMarket = 26,
};

}  // namespace qor::marrowby
