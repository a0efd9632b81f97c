#include "Web/Marrowby/MasterData/cUndoTables.h"

#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"

namespace qor::marrowby {
namespace {

constexpr std::string_view kCommitOrder[] = {
    "BUQuotaSource", "BUQuotaSourceException", "BUQuotaGroup", "BUQuotaGroupException", "BUQuotaProficiency",
    "UserQuotaProficiency", "BUQuotaArea", "BUQuotaAreaException",
    "BUPlantArea", "UserPlantArea", "BUPlantAreaException", "UserPlantAreaException", "BUMarketArea",
    "UserMarketArea", "BUMarketAreaException", "UserMarketAreaException",
    "BURoutingArea", "UserRoutingArea", "BURoutingAreaException", "UserRoutingAreaException", "BUShift", "UserShift",
    "BUShiftException", "UserShiftException", "BUBreakException", "UserBreakException", "UserSkill",
    "UserSkillException",
    "ShiftPattern", "WeeklyShift", "Shift", "Break", "BreakType",
    "QuotaSourcePattern", "WeeklyQuotaSource", "QSMList", "QuotaSourceModel", "QuotaSource",
    "QuotaGroupPattern", "WeeklyQuotaGroup", "QGMList", "QuotaGroupModel", "QuotaGroup",
    "QuotaAreaPattern", "WeeklyQuotaArea", "QAMList", "QuotaAreaModel", "QuotaArea",
    "RoutingAreaPattern", "WeeklyRoutingArea", "RAMList", "RoutingAreaModel", "RoutingArea",
    "PlantAreaPattern", "WeeklyPlantArea", "PAMList", "PlantAreaModel", "PlantArea", "PlantAreaType",
    "MarketAreaPattern", "WeeklyMarketArea", "MAMList", "MarketAreaModel", "MarketArea",
};
static_assert(std::size(kCommitOrder) == 64);

}  // namespace

std::span<const std::string_view> cUndoTables::CommitOrder() { return kCommitOrder; }

std::shared_ptr<cUndoTable> cUndoTables::Add(const std::string& TableName, const RowPtr& OldRow, const RowPtr& NewRow) {
  if (!master_) Raise(err::ObjectVariableNotSet, "cUndoTables.Add");
  if (buffers_.Exists(TableName)) Raise(err::KeyAlreadyAssociated, "cUndoTables.Add");
  auto buffer = std::make_shared<cUndoTable>();
  buffer->SetName(TableName);
  buffer->SetRawHead(GetHostHead(*master_->Table(Variant(TableName))));
  buffer->AddQorWebRow(OldRow, NewRow);
  buffers_.Add(buffer, TableName);
  return buffer;
}

cUndoTables cUndoTables::Copy() const {
  cUndoTables copy;
  copy.master_ = master_;
  for (const auto& buffer : buffers_) copy.buffers_.Add(buffer->Copy(), buffer->Name());
  return copy;
}

std::shared_ptr<cUndoTable> cUndoTables::item(const std::string& TableName) const {
  const auto* buffer = buffers_.Lookup(TableName);
  return buffer ? *buffer : nullptr;
}

std::shared_ptr<QorWebData> cUndoTables::CommitAll() const {
  if (buffers_.Count() == 0) return nullptr;
  // The buffers of the 64 names in that order (the name compared exactly), then the others.
  std::vector<std::shared_ptr<cUndoTable>> ordered;
  std::vector<bool> placed(static_cast<size_t>(buffers_.Count()), false);
  for (std::string_view name : kCommitOrder) {
    for (int32_t i = buffers_.Count(); i >= 1; --i) {
      const auto& buffer = buffers_.Item(i);
      if (!placed[i - 1] && buffer->Name() == name) {
        ordered.push_back(buffer);
        placed[i - 1] = true;
      }
    }
  }
  for (int32_t i = 1; i <= buffers_.Count(); ++i)
    if (!placed[i - 1]) ordered.push_back(buffers_.Item(i));

  auto merged = std::make_shared<QorWebData>();
  std::string markers;
  for (const auto& buffer : ordered) {
    auto part = buffer->Commit(*master_);
    const std::string marks = CStr(part->Tag());
    if (!marks.empty()) markers += (markers.empty() ? "" : ",") + marks;
    for (const auto& table : part->NewEnum()) merged->InsertTable(table);
  }
  if (markers.empty()) return nullptr;
  merged->SetTag(Variant(markers));
  return merged;
}

void cUndoTables::ClearAll() {
  for (const auto& buffer : buffers_) buffer->Clear({});
}

std::string cUndoTables::GetHostHead(const QorWebTable& Table) {
  std::vector<std::string> names;
  for (int32_t i = 1; i <= Table.ColumnCount(); ++i) names.push_back(Table.ColumnName(i));
  return ConfigGlobals::GetHostColumnNames(Table, Join(names, ","));
}

}  // namespace qor::marrowby
