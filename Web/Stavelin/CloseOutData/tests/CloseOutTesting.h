#pragma once
// Shared helpers of the close-out data's tests: one order of the host stand-in's sample day
// (Host/samples/day: its row of GetWorkOrders.xml, its rows of the ten detail tables of
// GetAllInformation.xml, the close-out master data of its business unit in GetMasterData.xml),
// loaded into a WOSData on the samples' day, 18 March 2025 at 10:30, by the dispatcher kbrandt.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "testing/QorFixtures.h"

namespace qor::stavelin {

// The tests' view of the close-out data's stores and private steps.
struct WOSDataPeer {
  static std::shared_ptr<QorWebTable> Loaded(WOSData& d, const std::string& name) {
    const auto* t = d.loadedTables_.Lookup(name);
    return t ? *t : nullptr;
  }
  static std::shared_ptr<QorWebTable> Changed(WOSData& d, const std::string& name) {
    const auto* t = d.changedTables_->Lookup(name);
    return t ? *t : nullptr;
  }
  static std::shared_ptr<QorWebTable> Working(WOSData& d, const std::string& name) { return d.WorkingTable(name); }
  static const std::shared_ptr<WOSTables>& ChangedTables(WOSData& d) { return d.changedTables_; }
  static void Refresh(WOSData& d) { d.RefreshSignalMeasures(); }
  static const std::shared_ptr<QorWebTable>& WorkOrderAtStart(WOSData& d) { return d.workOrderAtStart_; }
  static std::string EffectiveScheduleDate(WOSData& d, const std::string& date) { return d.EffectiveScheduleDate(date); }
  static bool NeedsDuplicateCheck(WOSData& d, const std::string& name) { return d.NeedsDuplicateCheck(name); }
  static const WOSWorkOrderList& Saved(WOSData& d) { return d.savedWorkOrders_; }
};

namespace test {

// A screen's field list of names.
class FieldNames : public IWOSFieldList {
 public:
  explicit FieldNames(std::vector<std::string> names) : names_(std::move(names)) {}
  bool Exists(const std::string& Name) const override;

 private:
  std::vector<std::string> names_;
};

// The sample day's files, read once.
struct SampleDay {
  std::shared_ptr<QorWebData> information, master;
  std::shared_ptr<QorWebTable> orders;
  static const SampleDay& Get();
};

// The rows of a table whose column equals the value (every row when the table lacks it), as a
// new table of the same name and head.
std::shared_ptr<QorWebTable> RowsOf(QorWebTable& table, const std::string& column, const std::string& value);
// The close-out master data of a business unit: tables with a "BUID" column keep that unit's rows.
std::shared_ptr<QorWebData> MasterOf(const std::string& buid);
// The order's own one-row "WorkOrder" table as the board keeps it (auto-create on).
std::shared_ptr<QorWebTable> WorkOrderTable(const std::string& uid);
// One detail table of the order from GetAllInformation.xml.
std::shared_ptr<QorWebTable> Detail(const std::string& uid, const std::string& table);
// The business unit's processing-code prerequisites ("T~110" -> "T~100").
WOSTexts Prerequisites(QorWebData& master);
// The column's values of a table, joined by ",".
std::string Column(QorWebTable& table, const std::string& column);
// A row's fields by name, joined by ",".
std::string Fields(QorWebRow& row, const std::vector<std::string>& columns);

class CloseOutTest : public ::testing::Test {
 protected:
  CloseOutTest();

  // Loads the order into data: its detail tables, the master data of "PVN" (or buid).
  void Load(const std::string& uid, const std::string& status = "CP", bool allowDuplicates = false,
            const std::string& buid = "PVN");
  // The two halves of Load: the order's tables from the samples, then the close-out's loading.
  void Prepare(const std::string& uid, const std::string& buid = "PVN");
  void Initialize(const std::string& status = "CP", bool allowDuplicates = false);
  std::shared_ptr<QorWebTable> Loaded(const std::string& name) { return WOSDataPeer::Loaded(*data, name); }
  std::shared_ptr<QorWebTable> Changed(const std::string& name) { return WOSDataPeer::Changed(*data, name); }
  std::shared_ptr<QorWebTable> Current(const std::string& name) { return data->FindRightTable(name); }

  std::shared_ptr<kit::ControlContext> context;
  std::shared_ptr<WOSData> data;
  std::shared_ptr<QorWebTable> order;  // the board's table of the order last loaded
  std::shared_ptr<QorWebData> master;
  std::vector<std::shared_ptr<QorWebTable>> details;  // in Initialize's order
};

}  // namespace test
}  // namespace qor::stavelin
