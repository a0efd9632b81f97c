/*
 * Builds close-outs for the tests from sample files that are parsed once and shared. Each load
 * filters one business unit's master data and one order's rows into new tables, so a test can
 * alter its own without touching the shared sample. Prepare fills master, order and details, and
 * Initialize hands them to the WOSData; a test that needs altered input changes them between the
 * two calls.
 */
#include "Web/Stavelin/CloseOutData/tests/CloseOutTesting.h"

#include "Platform/Runtime/Strings.h"

namespace qor::stavelin::test {

namespace {

const std::string kDay = std::string(QOR_SAMPLES) + "/day/";
// Initialize passes these tables by position, so the order is fixed: index 4 is "Services", index
// 9 is "Task".
constexpr const char* kDetails[] = {"Equipment", "Material", "ExpectedMaterial", "Payments", "Services",
                                    "Comments", "ProcessingCodes", "Survey", "SignalMeasure", "Task"};

}  // namespace

bool FieldNames::Exists(const std::string& Name) const {
  for (const std::string& n : names_) {
    if (UCase(n) == UCase(Name)) return true;
  }
  return false;
}

const SampleDay& SampleDay::Get() {
  static const SampleDay day = [] {
    SampleDay d;
    d.information = std::make_shared<QorWebData>();
    d.information->LoadXMLFile(kDay + "GetAllInformation.xml");
    d.master = std::make_shared<QorWebData>();
    d.master->LoadXMLFile(kDay + "GetMasterData.xml");
    d.orders = std::make_shared<QorWebTable>();
    d.orders->LoadXMLFile(kDay + "GetWorkOrders.xml");
    return d;
  }();
  return day;
}

std::shared_ptr<QorWebTable> RowsOf(QorWebTable& table, const std::string& column, const std::string& value) {
  auto kept = std::make_shared<QorWebTable>();
  // The head is taken over unchanged because rows are added below as raw text, which fits only the
  // same columns.
  kept->InitializeNew(table.Name(), table.RawHead());
  const bool filtered = table.Exists(column);
  for (int32_t i = 1; i <= table.Count(); ++i) {
    auto row = table.Row(i);
    if (!filtered || row->Field(Variant(column)) == value) kept->AddRowQuick(row->RawText());
  }
  return kept;
}

std::shared_ptr<QorWebData> MasterOf(const std::string& buid) {
  auto data = std::make_shared<QorWebData>();
  for (const auto& table : SampleDay::Get().master->NewEnum()) data->InsertTable(RowsOf(*table, "BUID", buid));
  return data;
}

std::shared_ptr<QorWebTable> WorkOrderTable(const std::string& uid) {
  auto table = RowsOf(*SampleDay::Get().orders, "WorkOrderUID", uid);
  // A uid without exactly one row fails the test here but does not stop it; the table is returned
  // regardless.
  EXPECT_EQ(table->Count(), 1) << uid;
  table->SetAutoCreate(true);
  return table;
}

std::shared_ptr<QorWebTable> Detail(const std::string& uid, const std::string& name) {
  return RowsOf(*SampleDay::Get().information->Table(Variant(name)), "WorkOrderUID", uid);
}

WOSTexts Prerequisites(QorWebData& master) {
  WOSTexts list;
  auto codes = master.Table(Variant("ProcessingCode"));
  for (int32_t i = 1; i <= codes->Count(); ++i) {
    auto row = codes->Row(i);
    // The prerequisite is the item and type "~" code its key: type "T" with code "110" is looked
    // up as "T~110".
    list.TryAdd(row->Field(Variant("PreRequisite")),
                row->Field(Variant("ProcessingType")) + "~" + row->Field(Variant("processingCode")));
  }
  return list;
}

std::string Column(QorWebTable& table, const std::string& column) {
  std::string out;
  // Empty fields keep their comma, so a value's place shows its row: ",#,," is a mark on the
  // second of four rows.
  for (int32_t i = 1; i <= table.Count(); ++i) out += (i > 1 ? "," : "") + table.Row(i)->Field(Variant(column));
  return out;
}

std::string Fields(QorWebRow& row, const std::vector<std::string>& columns) {
  std::string out;
  for (size_t i = 0; i < columns.size(); ++i) out += (i ? "," : "") + row.Field(Variant(columns[i]));
  return out;
}

CloseOutTest::CloseOutTest() : context(std::make_shared<kit::ControlContext>("")) {
  context->SetLoginID("kbrandt");
  // A date serial counts days, so 10.5 / 24 = 0.4375 adds 10:30 to the date.
  context->SetClock([] { return Date{DateSerial(2025, 3, 18).serial + 10.5 / 24}; });
  data = std::make_shared<WOSData>(context);
}

// The same WOSData serves each call within a test, so a later Load of an order finds what SaveData
// kept earlier.
void CloseOutTest::Load(const std::string& uid, const std::string& status, bool allowDuplicates,
                        const std::string& buid) {
  Prepare(uid, buid);
  Initialize(status, allowDuplicates);
}

void CloseOutTest::Prepare(const std::string& uid, const std::string& buid) {
  master = MasterOf(buid);
  order = WorkOrderTable(uid);
  // Without this, a second call would append after the first order's tables and Initialize would
  // still read the old ones.
  details.clear();
  for (const char* name : kDetails) details.push_back(Detail(uid, name));
}

void CloseOutTest::Initialize(const std::string& status, bool allowDuplicates) {
  const auto& t = details;
  data->Initialize(master, order, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], status,
                   Prerequisites(*master), allowDuplicates);
}

}  // namespace qor::stavelin::test
