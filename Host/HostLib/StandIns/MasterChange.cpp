#include "Host/HostLib/StandIns/MasterChange.h"

#include <cstdint>
#include <memory>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Variant.h"

namespace qor::host {

namespace {

// The position of the stored row holding the key values of row; 0 when none.
int32_t Find(QorWebTable& stored, QorWebRow& row, const std::vector<std::string>& keys) {
  std::vector<std::string> wanted;
  for (const std::string& key : keys) wanted.push_back(row.Field(Variant(key)));
  for (int32_t i = 1; i <= stored.Count(); ++i) {
    auto candidate = stored.Row(i);
    bool same = true;
    for (size_t k = 0; k < keys.size() && same; ++k) same = candidate->Field(Variant(keys[k])) == wanted[k];
    if (same) return i;
  }
  return 0;
}

void CopyFields(QorWebTable& change, QorWebRow& from, QorWebRow& to) {
  for (int32_t c = 1; c <= change.ColumnCount(); ++c)
    to.SetField(Variant(change.ColumnName(c)), from.Field(Variant(c)));
}

}  // namespace

void MasterChange::Apply(QorWebTable& stored, QorWebTable& change, const std::vector<std::string>& keys, Kind kind) {
  for (int32_t r = 1; r <= change.Count(); ++r) {
    auto row = change.Row(r);
    const int32_t at = kind == Kind::Add ? 0 : Find(stored, *row, keys);
    if (at > 0) stored.RemoveRow(at);
    if (kind != Kind::Remove) CopyFields(change, *row, *stored.AddRow());
  }
}

}  // namespace qor::host
