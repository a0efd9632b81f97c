#include "Web/Marrowby/ScheduleModel/ModelArea.h"

#include <algorithm>
#include <numeric>

#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/ScheduleModel/Internal/QuotaMembers.h"
#include "Web/Marrowby/ScheduleModel/Internal/QuotaText.h"

namespace qor::marrowby {

namespace {
constexpr KindNames kQuotaAreaNames{"QuotaAreaModel",
                                    "QAMList",
                                    "",
                                    "QuotaArea",
                                    "WeeklyQuotaArea",
                                    "QuotaAreaPattern",
                                    "",
                                    "",
                                    {"", "BUQuotaArea", ""},
                                    {"", "BUQuotaAreaException", ""},
                                    {"", "", ""},
                                    mtQuotaArea};
}  // namespace

ModelArea::ModelArea() : ModelKind(kQuotaAreaNames) {}

float ModelArea::Proportion(const std::string& AreaCode) const {
  for (int16_t i = 1; i <= count_; ++i)
    if (codes_[static_cast<size_t>(i)] == AreaCode) return proportions_[static_cast<size_t>(i)];
  return 0;
}

int16_t ModelArea::AllocationPriority(const std::string& AreaCode) const {
  for (int16_t i = 1; i <= count_; ++i)
    if (codes_[static_cast<size_t>(i)] == AreaCode) return priorities_[static_cast<size_t>(i)];
  return 99;
}

std::string ModelArea::PriorityPercentList() const {
  std::vector<std::string> entries;
  for (size_t i = 1; i <= static_cast<size_t>(count_); ++i) {
    if (codes_[i].empty()) continue;
    entries.push_back(Concat({codes_[i], " ", descriptions_[i], "~", std::to_string(priorities_[i]), "(",
                              quota::PercentText(proportions_[i]), ")"}));
  }
  return Join(entries, "|");
}

std::string ModelArea::ProportionList() const {
  std::vector<std::string> entries;
  for (size_t i = 1; i <= static_cast<size_t>(count_); ++i)
    entries.push_back(codes_[i] + "~" + quota::PlainNumber(proportions_[i]));
  return Join(entries, "|");
}

std::vector<cBar> ModelArea::ChartValues() const {
  if (count_ < 1) Raise(err::SubscriptOutOfRange, "ModelArea.ChartValues");
  std::vector<cBar> bars;
  std::vector<int16_t> priorities;
  for (size_t i = 1; i <= static_cast<size_t>(count_); ++i) {
    cBar bar;
    bar.Code = codes_[i];
    bar.DisplayText = descriptions_[i];
    bar.FGcolor = quota::BarColour(i);
    priorities.push_back(AllocationPriority(codes_[i]));
    bar.Priority = std::to_string(priorities.back());
    bar.Proportion = quota::TwoDecimals(proportions_[i]);
    bar.Percent = quota::OneDecimalPlain(proportions_[i] * 100);
    bars.push_back(std::move(bar));
  }
  // By ascending priority, equal priorities in member order.
  std::vector<size_t> order(bars.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return priorities[a] < priorities[b]; });
  std::vector<cBar> sorted;
  sorted.reserve(bars.size());
  for (size_t i : order) sorted.push_back(std::move(bars[i]));
  return sorted;
}

void ModelArea::Initialize(QorWebRow& Row, QorWebTable& ListTable, QorWebTable& BaseTable) {
  Code = Row.Field(Variant("Code"));
  Desc = Row.Field(Variant("desc"));
  quota::QuotaMembers members = quota::LoadMembers(*ListTable.Find("Model", Code), BaseTable);
  std::vector<int16_t> priorities(1, 0);
  double sum = 0;
  for (size_t i = 1; i < members.Rows.size(); ++i) {
    sum += members.Proportions[i];
    priorities.push_back(CInt(Val(members.Rows[i]->Field(Variant("AllocationPriority")))));
  }
  if (sum != 0)
    for (float& p : members.Proportions) p = static_cast<float>(p / sum);
  count_ = members.Count();
  proportions_ = std::move(members.Proportions);
  priorities_ = std::move(priorities);
  codes_ = std::move(members.Codes);
  descriptions_ = std::move(members.Descriptions);
}

void ModelArea::DefaultInit() {
  count_ = 1;
  codes_ = {std::string(), "@"};
  descriptions_ = {std::string(), std::string()};
  proportions_ = {0.0f, 1.0f};
  priorities_ = {0, 99};
}

ModelPtr ModelArea::NewDefault(const CodeListPtr&) const {
  auto model = std::make_shared<ModelArea>();
  model->DefaultInit();
  return model;
}

ModelPtr ModelArea::CloneRow(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                             const CodeListPtr&) {
  if (!BaseTable || !ListTable) Raise(err::ObjectVariableNotSet, "ModelArea.Clone");
  auto model = std::make_shared<ModelArea>();
  model->Initialize(*Row, *ListTable, *BaseTable);
  return model;
}

}  // namespace qor::marrowby
