/*
 * Keeps a model's areas as one text and does all merging on that text. Initialize writes it from
 * the list table, and MergeList splits it, combines it with a second list and joins it again.
 * Merge and ExceptionModel both end in MergeList, the first with a list read from another
 * definition row, the second with one made from an exception row.
 */
#include "Web/Marrowby/ScheduleModel/AreaListModel.h"

#include <vector>

#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/MasterData/modFormats.h"

namespace qor::marrowby {

namespace {

// For "A7~2" Code is "A7" and Priority() is "2". Priority() may be asked only when HasPriority is
// true, since without "~" the offset lies past the end of Text and substr throws. The view points
// into Text and ends with any change to it.
struct AreaEntry {
  std::string Text;  // "code~priority" as it came
  std::string Code;
  bool HasPriority;
  std::string_view Priority() const { return std::string_view(Text).substr(Code.size() + 1); }
};

std::vector<AreaEntry> Entries(const std::string& List) {
  std::vector<AreaEntry> entries;
  for (std::string& text : Split(List, "|")) {
    const size_t tilde = text.find('~');
    // Without "~" the position is npos, so the whole text becomes the code.
    std::string code = text.substr(0, tilde);
    entries.push_back(AreaEntry{std::move(text), std::move(code), tilde != std::string::npos});
  }
  return entries;
}

}  // namespace

int16_t AreaListModel::Count() const { return static_cast<int16_t>(PieceCount(areaList_, '|')); }

void AreaListModel::Initialize(QorWebRow& Row, QorWebTable& ListTable) {
  Code = Row.Field(Variant("Code"));
  Desc = Row.Field(Variant("desc"));
  ReadDefinition(Row);
  std::vector<std::string> entries;
  const auto members = ListTable.Find("Model", Code);
  // Rows are taken as they come: a code listed twice gives two entries here.
  for (const WebRowPtr& member : members->NewEnum())
    entries.push_back(member->Field(Variant("Code")) + "~" + member->Field(Variant("Priority")));
  areaList_ = Join(entries, "|");
}

void AreaListModel::CopyCodeAndList(const AreaListModel& Other) {
  Code = Other.Code;
  areaList_ = Other.areaList_;
}

// With "A~3|B~1" here, incoming "A~2|B~4|C~5" gives "A~2|B~1|C~5".
void AreaListModel::MergeList(const std::string& Incoming) {
  std::vector<AreaEntry> own = Entries(areaList_);
  std::vector<std::string> added;
  for (AreaEntry& in : Entries(Incoming)) {
    AreaEntry* match = nullptr;
    for (AreaEntry& e : own)
      if (e.Code == in.Code) {
        match = &e;
        break;
      }
    if (!match) {
      added.push_back(std::move(in.Text));
      continue;
    }
    // Raised before areaList_ is written, so a failed merge leaves the old list whole.
    if (!in.HasPriority || !match->HasPriority) Raise(err::SubscriptOutOfRange, "MergeList");
    // On equal priorities the entry already here keeps its text.
    if (Val(in.Priority()) < Val(match->Priority())) match->Text = match->Code + "~" + std::string(in.Priority());
  }
  std::vector<std::string> merged;
  // Entries with empty text are dropped, so the joined list gets no empty piece.
  for (AreaEntry& e : own)
    if (!e.Text.empty()) merged.push_back(std::move(e.Text));
  for (std::string& text : added)
    if (!text.empty()) merged.push_back(std::move(text));
  areaList_ = Join(merged, "|");
}

ModelPtr AreaListModel::ExceptionModel(QorWebRow& ExceptionRow) const {
  const std::string priority = modFormats::PointDecimal(DoubleToText(Val(ExceptionRow.Field(Variant("Priority")))));
  std::vector<std::string> incoming;
  // Trimmed because MergeList compares codes exactly: " R2" would be added beside "R2" instead of
  // merging with it.
  for (const std::string& part : Split(ExceptionRow.Field(Variant(std::string(areaColumn_))), "|"))
    incoming.push_back(Trim(part) + "~" + priority);
  std::shared_ptr<AreaListModel> model = NewOfKind();
  model->CopyCodeAndList(*this);
  model->MergeList(Join(incoming, "|"));
  return model;
}

// Only the areas are taken over; this model's code and description stay, and the scratch model is
// dropped.
void AreaListModel::Merge(const WebRowPtr& Row, const WebTablePtr&, const WebTablePtr& ListTable, const CodeListPtr&) {
  if (!ListTable) Raise(err::ObjectVariableNotSet, "AreaListModel.Merge");
  std::shared_ptr<AreaListModel> other = NewOfKind();
  other->Initialize(*Row, *ListTable);
  MergeList(other->areaList_);
}

ModelPtr AreaListModel::CloneRow(const WebRowPtr& Row, const WebTablePtr&, const WebTablePtr& ListTable,
                                 const CodeListPtr&) {
  if (!ListTable) Raise(err::ObjectVariableNotSet, "AreaListModel.Clone");
  std::shared_ptr<AreaListModel> model = NewOfKind();
  model->Initialize(*Row, *ListTable);
  return model;
}

// The cast is unchecked, so each kind's NewDefault must return a class derived from AreaListModel.
std::shared_ptr<AreaListModel> AreaListModel::NewOfKind() const {
  return std::static_pointer_cast<AreaListModel>(NewDefault(nullptr));
}

}  // namespace qor::marrowby
