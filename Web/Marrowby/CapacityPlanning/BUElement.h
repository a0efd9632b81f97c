#pragma once
// BUElement: one business unit of a capacity date: its position, its id ("#" at position
// 0), the area's allocation priority in the unit's area model (smaller first, 99 when the
// area is not in the model, 0 not yet known) and whether its group and slot plans are
// redistributed by the plan check.

#include <cstdint>
#include <string>

namespace qor::marrowby {

struct BUElement {
  int16_t Index = 0;
  std::string Code;
  int16_t Priority = 0;
  float MeanLat = 0;
  float MeanLon = 0;
  bool RedistGroup = false;
  bool RedistSource = false;
};

}  // namespace qor::marrowby
