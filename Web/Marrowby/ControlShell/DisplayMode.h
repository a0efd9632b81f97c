#pragma once
// DisplayMode: what the calendar paints, rows and content (32-bit values; 17 to 24 unused).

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
