#pragma once
// cBar: one chart value of a quota-area, quota-group or quota-source model (ChartValues): a
// member's share, description, bar colour, code, priority and proportion as the assignment
// editor draws them. The definitions editor keeps its edited members in such records too.

#include <string>

#include "Platform/Gfx/Color.h"

namespace qor::marrowby {

struct cBar {
  // The share in percent rounded to one decimal, no trailing zeros ("25", "12.5"); "-1" for
  // a negative share in the quota-group and quota-source charts.
  std::string Percent;
  std::string DisplayText;
  gfx::Color FGcolor = 0;
  std::string Code;
  // Quota area: the allocation priority; quota group: the proficiency in percent; quota
  // source: empty.
  std::string Priority;
  // Quota area and group: the share with two decimals ("0.25"); quota source: as Percent, or
  // the share's own text when negative.
  std::string Proportion;
  // Not filled by the models.
  std::string NetProportion;
};

}  // namespace qor::marrowby
