#include "Web/Stavelin/DispatchActions/CloseOutRule.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"

namespace qor::stavelin {

namespace {

// Runs one step, ignoring its failure.
template <class F>
void Quietly(F&& step) {
  try {
    step();
  } catch (const Error&) {
  }
}

// A field of a row read by column name; "" when the table has no such column.
std::string FieldOf(QorWebTable& table, QorWebRow& row, const char* column) {
  return table.Exists(column) ? row.Field(Variant(column)) : std::string();
}

}  // namespace

void CloseOutRule::SMSColl(QorWebTable& SMS) {
  mSMSMap = std::make_unique<Collection<std::string>>();
  for (int i = 1; i <= SMS.Count(); ++i) {
    auto row = SMS.Row(i);
    const std::string smsid = row->Field(Variant("SMSID"));
    if (!mSMSMap->Exists(smsid)) mSMSMap->Add(row->Field(Variant("BUID")), smsid);
  }
}

std::string CloseOutRule::UnitOf(const std::string& key) const {
  if (mSMSMap && mSMSMap->Exists(key)) return mSMSMap->Item(key);
  return key;
}

void CloseOutRule::Initialize(const std::string& Key, bool KeyIsBUID, bool& Ready) {
  Ready = false;
  std::string unit = Key;
  Quietly([&] { unit = KeyIsBUID ? Key : UnitOf(Key); });
  if (mRuleCache.Exists(unit)) {
    Quietly([&] { Ready = mRuleCache.Item(unit)->Count() > 0; });
    return;
  }
  if (!KeyIsBUID)
    Quietly([&] {
      std::string tables = "MCARuleInvoke";
      GetMasterData.Raise(unit, tables, mMD);
    });
  std::shared_ptr<QorWebTable> invoke;
  Quietly([&] {
    if (mMD && mMD->Exists("MCARuleInvoke")) invoke = mMD->Table(Variant("MCARuleInvoke"));
  });
  // Without the table nothing is kept: the next popup asks again.
  if (!invoke) return;
  auto kept = std::make_shared<QorWebTable>();
  Quietly([&] {
    std::string head;
    for (int c = 1; c <= invoke->ColumnCount(); ++c) head += (c > 1 ? "," : "") + invoke->ColumnName(c);
    kept->InitializeNew(invoke->Name(), head);
  });
  Quietly([&] {
    auto found = invoke->Find("MCARule", ruleName_);
    if (found->Count() == 0) return;
    for (int i = 1; i <= found->Count(); ++i) {
      auto row = found->Row(i);
      const std::string section = FieldOf(*invoke, *row, "Section");
      if (section.empty() || section.find("FM") != std::string::npos) kept->InsertRow(row);
    }
    Ready = true;
  });
  Quietly([&] { mRuleCache.Add(kept, unit); });
}

std::shared_ptr<QorWebTable> CloseOutRule::CachedFor(const std::string& SMSID) const {
  std::shared_ptr<QorWebTable> table;
  Quietly([&] {
    const std::string unit = UnitOf(SMSID);
    if (mRuleCache.Exists(unit)) table = mRuleCache.Item(unit);
  });
  return table;
}

bool CloseOutRule::Allows(const std::string& SMSID, const std::string& JobType, const std::string& JobClass,
                          const std::function<bool(const std::string&)>& status) const {
  const std::shared_ptr<QorWebTable> table = CachedFor(SMSID);
  if (!table) return false;
  auto either = [&](QorWebRow& row, const char* column, const std::string& value) {
    const std::string cell = FieldOf(*table, row, column);
    return cell.empty() || cell == value;
  };
  for (int i = 1; i <= table->Count(); ++i) {
    auto row = table->Row(i);
    if (status(FieldOf(*table, *row, "JobStatus")) && either(*row, "JobType", JobType) &&
        either(*row, "JobClass", JobClass))
      return true;
  }
  return false;
}

}  // namespace qor::stavelin
