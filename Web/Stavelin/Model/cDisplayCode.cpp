#include "Web/Stavelin/Model/cDisplayCode.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Runtime/Error.h"

namespace qor::stavelin {

namespace {

void ReadTable(QorWebData& data, const char* name, const char* keyColumn, Collection<std::string>& into) {
  // Every table is read on its own: a missing table or a failing row ends that table only.
  TryStep([&] {
    if (!data.Exists(name)) return;
    const auto table = data.Table(Variant(name));
    for (const auto& row : table->NewEnum()) {
      std::string value = row->Field(Variant("DisplayCode"), "");
      const std::string key = row->Field(Variant(keyColumn), "");
      into.Add(std::move(value), key);
    }
  });
}

}  // namespace

void cDisplayCode::Initialize(QorWebData& masterData) {
  ReadTable(masterData, "JobType", "JobType", jobTypes_);
  ReadTable(masterData, "IVRCallType", "Code", callTypes_);
  ReadTable(masterData, "IVRCallStatus", "Code", callStatuses_);
}

std::string cDisplayCode::Lookup(const Collection<std::string>& table, const std::string& code) {
  if (!table.Exists(code)) return code;
  const std::string& found = table.Item(code);
  return found.empty() ? code : found;
}

std::string cDisplayCode::UpdateJobTypeDisplayCode(const std::string& jobType) const {
  if (jobType.empty() || jobType == "BRK") return jobType;
  return Lookup(jobTypes_, jobType);
}

std::string cDisplayCode::UpdateIVRCallTypeDisplayCode(const std::string& code) const {
  return Lookup(callTypes_, code);
}

std::string cDisplayCode::UpdateIVRCallStatusDisplayCode(const std::string& code) const {
  return Lookup(callStatuses_, code);
}

}  // namespace qor::stavelin
