#include "Web/Marrowby/ScheduleModel/Internal/QuotaMembers.h"

#include <algorithm>

#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::marrowby::quota {

QuotaMembers LoadMembers(const QorWebRows& MemberRows, QorWebTable& BaseTable) {
  if (MemberRows.Count() > INT16_MAX) Raise(err::Overflow, "LoadMembers");
  const size_t n = static_cast<size_t>(MemberRows.Count());
  QuotaMembers members;
  members.Rows.reserve(n + 1);
  members.Rows.emplace_back();
  members.Codes.assign(1, std::string());
  members.Descriptions.assign(1, std::string());
  members.Proportions.assign(1, 0.0f);
  for (const WebRowPtr& row : MemberRows.NewEnum()) {
    const std::string code = row->Field(Variant("Code"));
    const WebRowPtr base = BaseTable.Find("Code", code)->Row(1);
    double proportion = static_cast<float>(Val(row->Field(Variant("Proportion"))));
    const double overbooking = Val(base->Field(Variant("Overbooking")));
    if (proportion > 0 && overbooking > 0) proportion = proportion * overbooking / 100;
    members.Rows.push_back(row);
    members.Codes.push_back(code);
    members.Descriptions.push_back(base->Field(Variant("Desc")));
    members.Proportions.push_back(static_cast<float>(proportion));
  }
  return members;
}

std::vector<bool> RedistributionFlags(const std::string& Redistribute) {
  std::vector<int16_t> codes;
  for (const std::string& part : Split(Redistribute, "|")) codes.push_back(CInt(Val(part)));
  std::vector<bool> flags;
  if (codes.empty()) return flags;
  const int16_t largest = *std::max_element(codes.begin(), codes.end());
  if (largest >= 0) flags.assign(static_cast<size_t>(largest) + 1, false);
  for (int16_t code : codes)
    if (code >= 0) flags[static_cast<size_t>(code)] = true;
  return flags;
}

bool FlagAt(const std::vector<bool>& Flags, int16_t Frequency) {
  return Frequency >= 1 && static_cast<size_t>(Frequency) < Flags.size() && Flags[static_cast<size_t>(Frequency)];
}

}  // namespace qor::marrowby::quota
