/*
 * Shares a capacity among quota groups held in parallel vectors, with the members at positions 1
 * to count_ and position 0 left out of the calculation. Initialize or DefaultInit fills the
 * vectors with raw proportions, SetProficiency weights them into net_, and the readers take their
 * shares from there. The index cache of SetProficiency depends on codes_, so whatever replaces the
 * codes must also drop it.
 */
#include "Web/Marrowby/ScheduleModel/ModelGroup.h"

#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/ScheduleModel/Internal/QuotaMembers.h"
#include "Web/Marrowby/ScheduleModel/Internal/QuotaText.h"

namespace qor::marrowby {

namespace {
// Filled by position, so the order must stay that of KindNames' fields. ModelKind keeps only a
// pointer to it, which namespace scope keeps valid.
constexpr KindNames kQuotaGroupNames{"QuotaGroupModel",
                                     "QGMList",
                                     "",
                                     "QuotaGroup",
                                     "WeeklyQuotaGroup",
                                     "QuotaGroupPattern",
                                     "",
                                     "",
                                     {"", "BUQuotaGroup", ""},
                                     {"", "BUQuotaGroupException", ""},
                                     {"UserQuotaProficiency", "BUQuotaProficiency", ""},
                                     mtQuotaGroup};
}  // namespace

ModelGroup::ModelGroup() : ModelKind(kQuotaGroupNames) {}

const ModelProficiency& ModelGroup::Applied() const {
  if (!proficiency_) Raise(err::ObjectVariableNotSet, "ModelGroup.Proficiency");
  return *proficiency_;
}

std::string ModelGroup::Proficiency(const std::string& GroupCode) const {
  return quota::PlainNumber(Applied().Proficiency(GroupCode));
}

float ModelGroup::Proportion(int16_t Position) {
  // Returns before lastProportion_ is written, so an outside position leaves the text of the
  // previous reading.
  if (Position < 0 || Position > count_) return 0;
  const float net = net_[static_cast<size_t>(Position)];
  lastProportion_ = quota::PlainNumber(net);
  return net;
}

float ModelGroup::ProportionNet(int16_t Position) const {
  return Position < 0 || Position > count_ ? 0.0f : net_[static_cast<size_t>(Position)];
}

std::string ModelGroup::ProportionList() {
  std::vector<std::string> entries;
  for (int16_t i = 1; i <= count_; ++i)
    entries.push_back(codes_[static_cast<size_t>(i)] + "~" + quota::PercentText(Proportion(i)));
  return Join(entries, "|");
}

void ModelGroup::SetProficiency(std::shared_ptr<ModelProficiency> Proficiency) {
  proficiency_ = std::move(Proficiency);
  const ModelProficiency& applied = Applied();
  double sum = 0;
  // Computed aside (net_ stays as it was when a proficiency fails), in the room of the net
  // proportions before: a capacity run sets a proficiency per member and date.
  std::vector<float>& net = spareNet_;
  net.assign(proportions_.size(), 0.0f);
  // The members' codes are looked up in the proficiencies' list once while that list stays
  // (every member of a run shares it); each is looked up where the reading would fail.
  const CodeListPtr& list = applied.Codes();
  // The cached indexes hold only for the same list object in the same generation and for as many
  // members; otherwise the codes are looked up again.
  const bool known = list && list == indexesIn_ && list->Generation() == indexesGeneration_ &&
                     indexes_.size() == proportions_.size();
  if (!known) {
    // Dropped before the indexes are overwritten: if a lookup below throws, the half-filled vector
    // is not taken for valid on the next call.
    indexesIn_.reset();
    indexes_.assign(proportions_.size(), 0);
  }
  for (size_t i = 1; i < proportions_.size(); ++i) {
    sum += proportions_[i];
    if (!known) indexes_[i] = applied.IndexOf(codes_[i]);
    net[i] = applied.ProficiencyAt(indexes_[i]) * proportions_[i];
  }
  if (!known && list) {
    indexesIn_ = list;
    indexesGeneration_ = list->Generation();
  }
  float total = 0;
  for (float& n : net) {
    // Dividing by the raw total takes overbooking out: raw 0.6 and 0.6 with proficiencies 0.5 and
    // 1 give 0.3 / 1.2 = 0.25 and 0.6 / 1.2 = 0.5, so NetProficiency becomes 0.75. A raw total of
    // 0 gives zeros instead of a division by zero.
    n = sum == 0 ? 0.0f : static_cast<float>(n / sum);
    total += n;
  }
  net_.swap(net);
  NetProficiency = total;
}

void ModelGroup::Initialize(QorWebRow& Row, QorWebTable& ListTable, const CodeListPtr&, QorWebTable& BaseTable) {
  Code = Row.Field(Variant("Code"));
  Desc = Row.Field(Variant("desc"));
  // Find needs the Code just read. Members and flags are loaded into locals first, so a failure in
  // either leaves the vectors unchanged.
  quota::QuotaMembers members = quota::LoadMembers(*ListTable.Find("Model", Code), BaseTable);
  std::vector<bool> flags = quota::RedistributionFlags(Row.Field(Variant("Redistribute")));
  count_ = members.Count();
  net_.assign(members.Proportions.size(), 0.0f);
  proportions_ = std::move(members.Proportions);
  codes_ = std::move(members.Codes);
  // New codes may equal the old ones in number and be used with the same list, which the checks in
  // SetProficiency would accept, so the cache is dropped here.
  indexesIn_.reset();
  descriptions_ = std::move(members.Descriptions);
  redistribute_ = std::move(flags);
}

std::vector<cBar> ModelGroup::ChartValues() {
  if (count_ < 1) Raise(err::SubscriptOutOfRange, "ModelGroup.ChartValues");
  const ModelProficiency& applied = Applied();
  std::vector<cBar> bars;
  for (int16_t i = 1; i <= count_; ++i) {
    const auto at = static_cast<size_t>(i);
    cBar bar;
    bar.Code = codes_[at];
    bar.DisplayText = descriptions_[at];
    bar.FGcolor = quota::BarColour(at);
    // Proportion and not ProportionNet, because Percent below tests the text it notes: a share
    // whose text starts with "-" is given as "-1".
    const float p = Proportion(i);
    bar.Proportion = quota::TwoDecimals(p);
    bar.Priority = quota::PlainNumber(applied.Proficiency(codes_[at]) * 100);
    bar.Percent = lastProportion_.starts_with("-") ? "-1" : quota::OneDecimalPlain(p * 100);
    bars.push_back(std::move(bar));
  }
  return bars;
}

void ModelGroup::DefaultInit() {
  count_ = 1;
  // ModelProficiency takes "@" as index 0 without searching its code list, so a proficiency can be
  // applied to the default model too.
  codes_ = {std::string(), "@"};
  indexesIn_.reset();
  descriptions_ = {std::string(), std::string()};
  proportions_ = {0.0f, 1.0f};
  net_ = {0.0f, 1.0f};
  redistribute_.clear();
}

const std::string& ModelGroup::MemberCode(int16_t Position) const {
  static const std::string kNone;
  return Position < 1 || Position > count_ ? kNone : codes_[static_cast<size_t>(Position)];
}

bool ModelGroup::Redistributes(int16_t Frequency) const { return quota::FlagAt(redistribute_, Frequency); }

ModelPtr ModelGroup::NewDefault(const CodeListPtr&) const {
  auto model = std::make_shared<ModelGroup>();
  model->DefaultInit();
  return model;
}

ModelPtr ModelGroup::CloneRow(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                              const CodeListPtr& Codes) {
  if (!BaseTable || !ListTable) Raise(err::ObjectVariableNotSet, "ModelGroup.Clone");
  auto model = std::make_shared<ModelGroup>();
  model->Initialize(*Row, *ListTable, Codes, *BaseTable);
  return model;
}

}  // namespace qor::marrowby
