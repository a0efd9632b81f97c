#pragma once
// The members of a quota model (areas, groups, sources) as the three loaders read them: the
// member rows of the list table in table order, each one's code, its description from the
// base table's first row of that code, and its raw proportion: the member row's
// "Proportion", raised by the base row's "Overbooking" percent when both are above 0.
// Position 0 of each list stays empty (code empty, proportion 0).

#include <string>
#include <vector>

#include "Web/Marrowby/ScheduleModel/IModel.h"

namespace qor {
class QorWebRows;
}  // namespace qor

namespace qor::marrowby::quota {

struct QuotaMembers {
  std::vector<WebRowPtr> Rows;
  std::vector<std::string> Codes;
  std::vector<std::string> Descriptions;
  std::vector<float> Proportions;
  int16_t Count() const { return static_cast<int16_t>(Codes.size() - 1); }
};

// The members of the found rows. A code the base table lacks fails (9), as does a row or base
// row without a column read; more than 32767 members raise 6.
QuotaMembers LoadMembers(const QorWebRows& MemberRows, QorWebTable& BaseTable);

// The redistribution flags of a definition's "Redistribute" text (frequency codes joined by
// "|", each read as a number and rounded half to even): positions 0 to the largest code,
// true at each listed code at or above 0. An empty text gives no flags; a code beyond the
// 16-bit range raises 6.
std::vector<bool> RedistributionFlags(const std::string& Redistribute);
// The flag of a frequency: false below 1 and beyond the flags.
bool FlagAt(const std::vector<bool>& Flags, int16_t Frequency);

}  // namespace qor::marrowby::quota
