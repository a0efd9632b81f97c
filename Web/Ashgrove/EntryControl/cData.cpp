/*
 * Parses the incoming work-order set once, then keeps each table as XML text plus a base table
 * parsed from that text. Edits go to a working table that is parsed afresh from the same text the
 * first time a change needs it, so base rows are not touched by them and can serve as the source
 * for a reset. Initialize has to run first, because lookups, changes and resets all depend on the
 * names it fills in. Lookups and a full reset raise on an unknown name, while the transaction
 * steps swallow their failures and carry on.
 */
#include "Web/Ashgrove/EntryControl/cData.h"

#include <utility>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/ScreenConfig.h"

namespace qor::ashgrove {

namespace {

struct CodeRoute {
  const char* CodeType;
  const char* Table;
};
// One list drives both directions of the lookup and the split in Initialize, so a new code type
// needs just one entry here. The CodeType is held in upper case because TableOfCodeType compares
// it with upper-cased input: "s" becomes "S" and finds "Fixes".
constexpr CodeRoute kRoutes[] = {
    {"T", "Tasks"}, {"S", "Fixes"}, {"X", "Faults"}, {"F", "Findings"}, {"P", "Problems"},
};

// Columns count from 1 and the comma goes in front of every name but the first, so columns A, B
// and C give "A,B,C" and a table without columns gives "".
std::string ColumnList(const QorWebTable& table) {
  std::string columns;
  for (int32_t i = 1; i <= table.ColumnCount(); ++i) columns += (i > 1 ? "," : "") + table.ColumnName(i);
  return columns;
}

std::shared_ptr<QorWebTable> TableFromXml(const std::string& xml) {
  auto table = std::make_shared<QorWebTable>();
  table->LoadXMLString(xml);
  return table;
}

// Rethrows a failure with its number and description from source.
template <class F>
auto Sourced(const char* source, F&& body) {
  // Only Error is caught and renamed; an exception of another type passes through with nothing
  // changed.
  try {
    return body();
  } catch (const Error& e) {
    throw Error(e.Number(), e.Description(), source);
  }
}

}  // namespace

std::string cData::TableOfCodeType(const std::string& CodeType) {
  const std::string upper = UCase(CodeType);
  for (const CodeRoute& r : kRoutes) {
    if (upper == r.CodeType) return r.Table;
  }
  return {};
}

// The table name must match exactly, case included, unlike the code type in TableOfCodeType.
std::string cData::CodeTypeOfTable(const std::string& Table) {
  for (const CodeRoute& r : kRoutes) {
    if (Table == r.Table) return r.CodeType;
  }
  return {};
}

// The text is kept beside the parsed table because Working builds its copy from the text, which
// gives it rows of its own rather than rows shared with the base.
void cData::Keep(const std::string& Name, const std::string& Xml) {
  loaded_[Name] = Xml;
  base_[Name] = TableFromXml(Xml);
}

void cData::Initialize(const std::string& xml, std::shared_ptr<QorWebData> MasterData) {
  Sourced("cData.Initialize()", [&] {
    md_ = std::move(MasterData);
    // The old tables go before the new text is parsed, so after a failed load the previous work
    // order is no longer held.
    loaded_.clear();
    base_.clear();
    working_.clear();
    QorWebData set;
    set.LoadXMLString(xml);
    auto workOrder = set.Table(Variant("WorkOrder"));
    // The rest of the class addresses the work order as Row(1), so an empty table gets one blank
    // row before its text is kept; base and working copy then both have it.
    if (workOrder->Count() == 0) workOrder->AddRow();
    Keep("WorkOrder", workOrder->XML());
    Keep("WorkComment", set.Table(Variant("WorkComment"))->XML());
    auto codes = set.Table(Variant("ProcessingCodes"));
    const std::string columns = ColumnList(*codes);
    std::map<std::string, std::shared_ptr<QorWebTable>> split;
    for (const CodeRoute& r : kRoutes) {
      auto t = std::make_shared<QorWebTable>();
      // Each code table takes the full column list of ProcessingCodes, so that a row fits
      // whichever table it is routed to.
      t->InitializeNew(r.Table, columns);
      split[r.Table] = t;
    }
    // Without a CodeType column no row can be routed, and the five tables stay empty but still
    // exist under their names.
    if (codes->Exists("CodeType")) {
      for (int32_t i = 1; i <= codes->Count(); ++i) {
        auto row = codes->Row(i);
        const std::string table = TableOfCodeType(row->Field(Variant("CodeType")));
        // A row whose code type has no route is left out of all the tables.
        if (!table.empty()) split[table]->InsertRow(row);
      }
    }
    for (const CodeRoute& r : kRoutes) Keep(r.Table, split[r.Table]->XML());
    working_["WorkOrder"] = TableFromXml(loaded_["WorkOrder"]);
  });
}

std::shared_ptr<QorWebTable> cData::FindRightTable(const std::string& Name) {
  return Sourced("cData.FindRightTable()", [&] {
    if (auto w = working_.find(Name); w != working_.end()) return w->second;
    auto b = base_.find(Name);
    if (b == base_.end()) Raise(err::InvalidProcedureCall, "cData.FindRightTable()");
    return b->second;
  });
}

// Creates the working copy on first use, so merely asking for it makes FindRightTable switch from
// the base to this copy. After ResetTable has erased a copy, the next call starts again from the
// loaded text.
std::shared_ptr<QorWebTable> cData::Working(const std::string& Table) {
  if (auto w = working_.find(Table); w != working_.end()) return w->second;
  auto loaded = loaded_.find(Table);
  if (loaded == loaded_.end()) Raise(err::InvalidProcedureCall, "cData");
  auto table = TableFromXml(loaded->second);
  working_[Table] = table;
  return table;
}

void cData::UpdateWO(const std::string& Field, const std::string& Value) {
  TryStep([&] { Working("WorkOrder")->Row(1)->SetField(Variant(Field), Value); });
}

void cData::Store(QorWebTable& table, QorWebRow& row, const NameValueRecord& record, cData& data) {
  // Each entry is a step of its own, so one field that fails does not stop those after it. A name
  // that is no column of this table is taken as a work-order field; an empty name is skipped.
  for (const cNameValue& entry : record) {
    TryStep([&] {
      if (table.Exists(entry.Name)) {
        row.SetField(Variant(entry.Name), entry.Value);
      } else if (!entry.Name.empty()) {
        data.UpdateWO(entry.Name, entry.Value);
      }
    });
  }
}

// Only key fields present in the record are compared, and all of them must match; with none
// present nothing counts as a duplicate. Changing row 2 to key "12" skips row 2 itself but is
// refused if row 3 already holds "12". An Add passes index 0, which skips no row as rows start at
// 1.
bool cData::IsDuplicate(QorWebTable& table, const NameValueRecord& record, const std::vector<std::string>& keys,
                        int32_t index) {
  std::vector<const cNameValue*> keyed;
  for (const cNameValue& entry : record) {
    for (const std::string& k : keys) {
      if (entry.Name == k) {
        keyed.push_back(&entry);
        break;
      }
    }
  }
  if (keyed.empty()) return false;
  for (int32_t i = 1; i <= table.Count(); ++i) {
    if (i == index) continue;
    bool same = true;
    // A row that cannot be read counts as different, so it does not block the record.
    TryStep([&] {
      auto row = table.Row(i);
      for (const cNameValue* entry : keyed) {
        if (row->Field(Variant(entry->Name)) != entry->Value) {
          same = false;
          break;
        }
      }
    }) || (same = false);
    if (same) return true;
  }
  return false;
}

void cData::UpdateTransaction(const std::string& Table, const NameValueRecord& Record, int32_t Action,
                              int32_t Index, const dom::Node& KeyFields, bool& Accepted) {
  // Accepted turns false for a duplicate key only; an unknown table or a failed step still leaves
  // it true.
  Accepted = true;
  std::shared_ptr<QorWebTable> table;
  if (!TryStep([&] { table = Working(Table); })) return;
  if (Table == "WorkOrder") {
    for (const cNameValue& entry : Record) {
      UpdateWO(entry.Name, entry.Value);
      break;
    }
    return;
  }
  if ((Action == Add || Action == Change) &&
      IsDuplicate(*table, Record, ScreenConfig::ChildValues(KeyFields), Action == Change ? Index : 0)) {
    Accepted = false;
    return;
  }
  switch (Action) {
    case Add:
      TryStep([&] {
        auto row = table->AddRow();
        Store(*table, *row, Record, *this);
        const std::string code = CodeTypeOfTable(Table);
        // Set after the record is stored, so the table decides the code even if the record carries
        // a CodeType: a row added to "Faults" gets "X".
        if (!code.empty()) row->SetField(Variant("CodeType"), code);
      });
      break;
    case Change:
      TryStep([&] {
        auto row = table->Row(Index);
        if (Table == "Tasks") {
          // Runs before Store so that an Action value in the record has the last word, and in its
          // own step so that a failure here does not keep the record from being stored.
          TryStep([&] {
            if (row->Field(Variant("Action")) == "C") row->SetField(Variant("Action"), "Y");
          });
        }
        Store(*table, *row, Record, *this);
      });
      break;
    case Delete:
      TryStep([&] { table->RemoveRow(Index); });
      break;
    default:
      break;
  }
}

void cData::ResetTable(const std::string& Table, const dom::Node& Screen) {
  TryStep([&] {
    if (ScreenConfig::Value(Screen, "ScreenType") != "Tab") {
      working_.erase(Table);
      return;
    }
    auto base = base_.at("WorkOrder")->Row(1);
    auto work = Working("WorkOrder")->Row(1);
    // Only the fields on this screen are put back, one step each; work-order edits made on other
    // screens stay.
    for (const dom::Node& field : ScreenConfig::Fields(Screen)) {
      const std::string id = ScreenConfig::Value(field, "FieldID");
      TryStep([&] { work->SetField(Variant(id), base->Field(Variant(id))); });
    }
  });
}

void cData::ResetWorkOrder(std::shared_ptr<QorWebRow>& BaseRow, std::shared_ptr<QorWebRow>& WorkRow,
                           const std::string& Table) {
  auto base = base_.find(Table);
  if (base == base_.end()) Raise(err::InvalidProcedureCall, "cData.ResetWorkOrder()");
  BaseRow = base->second->Row(1);
  WorkRow = Working(Table)->Row(1);
  // Copies by column number, which works because base and working copy come from the same text and
  // so share their column order.
  for (int32_t i = 1; i <= base->second->ColumnCount(); ++i) {
    WorkRow->SetField(Variant(i), BaseRow->Field(Variant(i)));
  }
}

// After this every table name is unknown, so FindRightTable raises until Initialize runs again.
void cData::Terminate() {
  loaded_.clear();
  base_.clear();
  working_.clear();
  md_.reset();
}

}  // namespace qor::ashgrove
