// WOSData: resetting an activity's changes, keeping the close-out for later, and the
// status-update record that carries the close-out to the host.
#include <utility>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutData/Internal/CloseOutRows.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/Common/SVParamsFields.h"

namespace qor::stavelin {

using closeout::CopyOf;
using closeout::FieldOr;

namespace {

// The child tables the status update carries, each in its record field, in this order.
struct TableField {
  const char* table;
  std::string SVParams::*field;
};
constexpr TableField kStatusTables[] = {
    {"Equipment", &SVParams::EquipmentXML}, {"Material", &SVParams::MaterialXML},
    {"Payments", &SVParams::PayXML},        {"Comments", &SVParams::CommXML},
    {"Services", &SVParams::ServiceXML},    {"Faults", &SVParams::FaultXML},
    {"Fixes", &SVParams::FixXML},           {"Findings", &SVParams::FindingXML},
    {"Problems", &SVParams::ProblemXML},    {"Tasks", &SVParams::TaskXML},
    {"Survey", &SVParams::SurveyXML},       {"SignalMeasure", &SVParams::SignalMeasureXML},
    {"Task", &SVParams::JobTaskXML},
};

// Sets the record's field of the name, letter case aside; a name the record lacks is passed
// over, a text the field cannot take raises.
void SetByName(SVParams& Params, const std::string& Name, const std::string& Text) {
  const std::string upper = UCase(Name);
  for (const auto& field : SVParamsFields.Fields()) {
    if (UCase(field.Name) != upper) continue;
    field.SetText(Params, Text);
    return;
  }
}

}  // namespace

void WOSData::ResetTable(const std::string& TableName, const IWOSListScreen* Screen) {
  if (Screen && Screen->ScreenType() == 1) {
    // A list with information: only the screen's own work-order columns go back.
    TryStep([&] {
      auto loaded = Loaded("WO")->Row(1);
      auto working = WorkRow();
      for (const std::string& column : Screen->DBFields())
        TryStep([&] { working->SetField(Variant(column), loaded->Field(Variant(column))); });
    });
    return;
  }
  // The working order is the close-out itself: its columns go back only screen by screen.
  if (UCase(TableName) == "WO") return;
  if (changedTables_->Exists(TableName)) TryStep([&] { changedTables_->Remove(TableName); });
  const std::string upper = UCase(TableName);
  if (upper == "EQUIPMENT" || upper == "SIGNALMEASURE") TryStep([&] { RefreshSignalMeasures(); });
}

std::string WOSData::SaveData() {
  // Without its identifier the order is not kept: two such orders would share one entry.
  int32_t uid = 0;
  if (!TryStep([&] { uid = CLng(Variant(WorkRow()->Field(Variant("WorkorderUID")))); })) return Err().Description;
  std::string failure;
  const auto step = [&](auto&& body) {
    if (!TryStep(body)) failure = Err().Description;
  };
  step([&] {
    if (savedWorkOrders_.Exists(Variant(uid))) savedWorkOrders_.Remove(Variant(uid));
  });
  auto copies = std::make_shared<WOSTables>();
  for (const auto& table : *changedTables_) {
    step([&] {
      const std::string name = table->Name() == "WorkOrder" ? std::string("WO") : table->Name();
      copies->Add(CopyOf(*table), name);
    });
  }
  step([&] { savedWorkOrders_.Add(uid, copies, changedFields_); });
  return failure;
}

std::string WOSData::SendStatusUpdate(const std::string& Kind, SVParams& Params) const {
  TryStep([&] {
    const auto* working = changedTables_->Lookup("WO");
    if (!working) return;
    const auto table = *working;
    auto row = table->Row(1);
    for (int32_t i = 1; i <= table->ColumnCount(); ++i) {
      TryStep([&] {
        const std::string name = table->ColumnName(i);
        SetByName(Params, name, FieldOr(*row, name));
      });
    }
  });
  // After the order's columns, so that its own "JobStatus" or "SubStatus" never stays.
  Params.JOBSTATUS = Kind;
  Params.SubStatus.clear();
  for (const TableField& t : kStatusTables) {
    TryStep([&] {
      if (const auto* changed = changedTables_->Lookup(t.table)) {
        Params.*t.field = (*changed)->XML();
      } else if (const auto* loaded = loadedTables_.Lookup(t.table); loaded && (*loaded)->Count() > 0) {
        Params.*t.field = (*loaded)->XML();
      }
    });
  }
  return {};
}

}  // namespace qor::stavelin
