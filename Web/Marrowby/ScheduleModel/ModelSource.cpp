/*
 * Turns a quota source's definition rows into proportions that other code reads by position, as
 * text or as chart bars. A model is filled either by Initialize, from its row and two tables, or
 * by DefaultInit, which sets up a single member with the whole capacity. Both leave parallel
 * vectors that share one index, with count_ as the last position in use. The readers count from 1
 * and rely on these vectors being at least count_ + 1 long, so one of them must not be resized
 * without the others.
 */
#include "Web/Marrowby/ScheduleModel/ModelSource.h"

#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/ScheduleModel/Internal/QuotaMembers.h"
#include "Web/Marrowby/ScheduleModel/Internal/QuotaText.h"

namespace qor::marrowby {

namespace {
constexpr KindNames kQuotaSourceNames{"QuotaSourceModel",
                                      "QSMList",
                                      "",
                                      "QuotaSource",
                                      "WeeklyQuotaSource",
                                      "QuotaSourcePattern",
                                      "",
                                      "",
                                      {"", "BUQuotaSource", ""},
                                      {"", "BUQuotaSourceException", ""},
                                      {"", "", ""},
                                      mtQuotaSource};
}  // namespace

ModelSource::ModelSource() : ModelKind(kQuotaSourceNames) {}

float ModelSource::Proportion(int16_t Position) const {
  // Slot 0 of the vector is never handed out: with a count_ of 2, positions 1 and 2 read the
  // vector and 0 or 3 give 0.
  return Position < 1 || Position > count_ ? 0.0f : proportions_[static_cast<size_t>(Position)];
}

std::string ModelSource::ProportionList() const {
  std::vector<std::string> entries;
  for (int16_t i = 1; i <= count_; ++i)
    entries.push_back(codes_[static_cast<size_t>(i)] + "~" + quota::PercentText(Proportion(i)));
  return Join(entries, "|");
}

void ModelSource::Initialize(QorWebRow& Row, QorWebTable& ListTable, const CodeListPtr&, QorWebTable& BaseTable) {
  Code = Row.Field(Variant("Code"));
  Desc = Row.Field(Variant("desc"));
  quota::QuotaMembers members = quota::LoadMembers(*ListTable.FindwClause("Model", Code), BaseTable);
  double sum = 0;
  // The sum takes in negative proportions too, while only the positive ones are divided by it
  // below. Members of 3 and 1 add up to 4 and become 0.75 and 0.25.
  for (float p : members.Proportions) sum += p;
  std::vector<bool> flags;
  if (sum != 0) {
    for (float& p : members.Proportions)
      if (p > 0) p = static_cast<float>(p / sum);
    flags = quota::RedistributionFlags(Row.Field(Variant("Redistribute")));
  }
  // The count is taken before the moves below empty the local vectors.
  count_ = members.Count();
  proportions_ = std::move(members.Proportions);
  codes_ = std::move(members.Codes);
  descriptions_ = std::move(members.Descriptions);
  redistribute_ = std::move(flags);
}

void ModelSource::DefaultInit(const CodeListPtr&) {
  count_ = 1;
  codes_ = {std::string(), std::string()};
  descriptions_ = {std::string(), std::string()};
  proportions_ = {0.0f, 1.0f};
  redistribute_.assign(2, false);
}

std::vector<cBar> ModelSource::ChartValues() const {
  // A model that was constructed but not filled has a count_ of 0 and ends here.
  if (count_ < 1) Raise(err::SubscriptOutOfRange, "ModelSource.ChartValues");
  std::vector<cBar> bars;
  for (int16_t i = 1; i <= count_; ++i) {
    const auto at = static_cast<size_t>(i);
    cBar bar;
    bar.Code = codes_[at];
    bar.DisplayText = descriptions_[at];
    bar.FGcolor = quota::BarColour(at);
    const std::string text = quota::PlainNumber(Proportion(i));
    // A negative proportion is no share of the total, so its plain text is kept and Percent
    // becomes "-1". A proportion of 0.25 takes the other branch, where 25 is formatted and both
    // fields get the same text.
    if (text.starts_with("-")) {
      bar.Proportion = text;
      bar.Percent = "-1";
    } else {
      bar.Proportion = quota::OneDecimalPlain(Proportion(i) * 100);
      bar.Percent = bar.Proportion;
    }
    bars.push_back(std::move(bar));
  }
  return bars;
}

const std::string& ModelSource::MemberCode(int16_t Position) const {
  // The empty text is static because the method returns a reference, which must outlive the call.
  static const std::string kNone;
  return Position < 1 || Position > count_ ? kNone : codes_[static_cast<size_t>(Position)];
}

bool ModelSource::Redistributes(int16_t Frequency) const { return quota::FlagAt(redistribute_, Frequency); }

ModelPtr ModelSource::NewDefault(const CodeListPtr& Codes) const {
  auto model = std::make_shared<ModelSource>();
  model->DefaultInit(Codes);
  return model;
}

ModelPtr ModelSource::CloneRow(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                               const CodeListPtr& Codes) {
  // Initialize takes both tables by reference, so they have to be present before they are
  // dereferenced.
  if (!BaseTable || !ListTable) Raise(err::ObjectVariableNotSet, "ModelSource.Clone");
  auto model = std::make_shared<ModelSource>();
  model->Initialize(*Row, *ListTable, Codes, *BaseTable);
  return model;
}

}  // namespace qor::marrowby
