// WOSData: working copies, the rows a dialog or a tick changes (equipment, job tasks, codes and
// the other tables), the duplicate check and the code deletion along the prerequisites.

#include "Framework/QorWebData/QorWebRows.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/CloseOutData/Internal/CloseOutRows.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"

namespace qor::stavelin {

using closeout::FieldOr;
using closeout::SetField;

namespace {

// The value of the first pair of a name; "" when there is none.
std::string ValueOf(const WOSNameValues& values, const std::string& name, bool* found = nullptr) {
  // The optional found flag tells a pair with an empty value apart from a missing pair, which the
  // returned text alone cannot do.
  for (const WOSNameValue& v : values) {
    if (v.Name == name) {
      if (found) *found = true;
      return v.Value;
    }
  }
  if (found) *found = false;
  return {};
}

// Expects a name already in upper case, as NeedsDuplicateCheck passes it; "Tasks" as written would
// not match.
bool IsCodeTable(const std::string& upper) {
  return upper == "TASKS" || upper == "FIXES" || upper == "PROBLEMS" || upper == "FINDINGS" || upper == "FAULTS";
}

// The type letter the code tables give their rows.
std::string CodeTypeOf(const std::string& tableName) {
  // The comparison is exact in case, and a table without codes gives "", which UpdateTransaction
  // takes as "write no CodeType".
  if (tableName == "Tasks") return "T";
  if (tableName == "Fixes") return "S";
  if (tableName == "Faults") return "X";
  if (tableName == "Findings") return "F";
  if (tableName == "Problems") return "P";
  return {};
}

}  // namespace

// Copy on first use: the loaded table is cloned through its XML, so edits to the working rows
// leave the loaded ones as they were for later comparison. A name that was not loaded gets an
// empty table.
std::shared_ptr<QorWebTable> WOSData::WorkingTable(const std::string& TableName) {
  if (const auto* changed = changedTables_->Lookup(TableName)) return *changed;
  auto copy = std::make_shared<QorWebTable>();
  if (const auto* loaded = loadedTables_.Lookup(TableName)) {
    const auto from = *loaded;
    TryStep([&] { copy->LoadXMLString(from->XML()); });
  }
  // Registered even when nothing could be copied, so later calls for this name share one table and
  // keep each other's changes.
  changedTables_->Add(copy, TableName);
  return copy;
}

// Pairs are written in list order, so the last pair of a repeated name stands, whereas ValueOf
// reads the first.
void WOSData::WriteValues(const WOSNameValues& Values, QorWebRow& Row) {
  for (const WOSNameValue& v : Values) {
    // A column the row lacks belongs to the work order.
    if (!TryStep([&] { SetField(Row, v.Name, v.Value); })) UpdateWO(v.Name, v.Value);
  }
}

// Material rows may repeat freely, the five code tables may repeat only when
// allowDuplicateProcCode_ is set, and other tables are checked. The name is compared without
// regard to case.
bool WOSData::NeedsDuplicateCheck(const std::string& TableName) const {
  const std::string upper = UCase(TableName);
  if (IsCodeTable(upper)) return !allowDuplicateProcCode_;
  return upper != "MATERIAL";
}

// Caps a schedule date at today. With today at 2024-05-10, 2024-05-12 becomes 2024-05-10 and
// 2024-05-08 stays.
std::string WOSData::EffectiveScheduleDate(const std::string& ScheduleDate) const {
  Date d;
  const std::string scheduled = TryParseDate(ScheduleDate, d) ? FormatPicture(d, "yyyy-MM-dd") : ScheduleDate;
  const std::string today = FormatPicture(Today(), "yyyy-MM-dd");
  // Comparing text is enough because yyyy-MM-dd sorts in date order; a date that could not be
  // parsed is compared as the text it is.
  return scheduled > today ? today : scheduled;
}

// Looks for the device by outlet and type, and by ID only when the type requires one. Two devices
// of a type without required IDs on one outlet therefore count as the same device. Returns 0 when
// there is no match or the search fails, which AddEquipment takes as "add a new row".
int32_t WOSData::FindEquipmentRow(const WOSNameValues& Values, QorWebTable& Table) const {
  int32_t result = 0;
  TryStep([&] {
    const std::string id = ValueOf(Values, "EquipmentID");
    const std::string type = ValueOf(Values, "EquipmentType");
    const auto found = Table.FindwithIndex("OutletNum", ValueOf(Values, "OutletNum"));
    const bool idRequired = GetEquipmentRequired(type);
    for (int32_t i = 1; i <= found->Count(); ++i) {
      auto row = found->Row(i);
      if (FieldOr(*row, "EquipmentType") != type) continue;
      if (idRequired && FieldOr(*row, "EquipmentID") != id) continue;
      // The row's own Index is returned, not its place i among the found rows, because
      // AddEquipment passes the number to Table.Row.
      result = row->Index();
      return;
    }
  });
  return result;
}

// The first row with the same outlet, type and ID decides. If it is marked "-", it is handed back
// in Twin and the result is false; with another Action the result is true and the change is
// refused. RowIndex is passed over so that the edited row does not match itself.
bool WOSData::FindDuplicateEquipment(const std::string& OutletNum, const std::string& EquipmentType,
                                     const std::string& EquipmentID, int32_t RowIndex, QorWebTable& Table,
                                     std::shared_ptr<QorWebRow>& Twin) const {
  Twin = nullptr;
  bool refused = false;
  TryStep([&] {
    for (int32_t i = 1; i <= Table.Count(); ++i) {
      if (i == RowIndex) continue;
      auto row = Table.Row(i);
      if (FieldOr(*row, "EquipmentType") != EquipmentType || FieldOr(*row, "EquipmentID") != EquipmentID ||
          FieldOr(*row, "OutletNum") != OutletNum)
        continue;
      const std::string action = FieldOr(*row, "Action");
      // A row with neither an Action nor an OriginalState does not stand in the way, and the
      // search goes on behind it.
      if (action.empty() && FieldOr(*row, "OriginalState").empty()) continue;
      if (action == "-")
        Twin = row;
      else
        refused = true;
      return;
    }
  });
  return refused;
}

// Copies the type's defaults into the row. Each column has its own TryStep, so one that cannot be
// written does not keep the others from being filled. An unknown type leaves the row unchanged.
void WOSData::FillEquipmentType(QorWebRow& Row) const {
  TryStep([&] {
    const auto found = MasterTable("EquipmentType")->Find("EquipType", FieldOr(Row, "EquipmentType"));
    if (found->Count() == 0) return;
    auto type = found->Row(1);
    for (const char* column : {"EquipMake", "EquipModel", "EquipHitFlag", "EquipIDRequired", "ServiceCategory"})
      TryStep([&] { SetField(Row, column, type->Field(Variant(column))); });
  });
}

std::string WOSData::RemotelyMeasurable(const std::string& EquipType) const {
  std::string result;
  TryStep([&] {
    const auto found = MasterTable("EquipmentType")->Find("EquipType", EquipType);
    if (found->Count() > 0) result = found->Row(1)->Field(Variant("RemotelyMeasurable"));
  });
  return result;
}

// True means refused, which UpdateTransaction turns round for its caller. A device not found gets
// a new row; one marked "-" is revived as "*"; one with an empty Action becomes "+" unless it is
// planned. A row already at "+" is refused as a repeat.
bool WOSData::AddEquipment(const WOSNameValues& Values, QorWebTable& Table) {
  const int32_t n = FindEquipmentRow(Values, Table);
  std::shared_ptr<QorWebRow> row;
  if (n == 0) {
    if (!TryStep([&] { row = Table.AddRow(); })) return false;
  } else {
    if (!TryStep([&] { row = Table.Row(n); })) return false;
    const std::string action = FieldOr(*row, "Action");
    const std::string state = FieldOr(*row, "OriginalState");
    if (action == "-") {
      TryStep([&] { SetField(*row, "Action", "*"); });  // the deleted device comes back
    } else if (action.empty()) {
      if (state == "#") return true;  // a planned device is confirmed by ticking it
      TryStep([&] { SetField(*row, "Action", "+"); });
    } else if (action == "*") {
      return false;
    } else {
      return true;
    }
  }
  WriteValues(Values, *row);
  // Must follow WriteValues, because the type is read back from the row.
  FillEquipmentType(*row);
  TryStep([&] { SetField(*row, "EquipReasonCode", ""); });
  // Only a new row gets its origin marks. OriginalState "N" is what later lets DeleteEquipment
  // take the row out altogether, and OriginalOutletNum keeps the first outlet when OutletNum is
  // edited afterwards.
  if (n == 0) {
    TryStep([&] { SetField(*row, "OriginalOutletNum", row->Field(Variant("OutletNum"))); });
    TryStep([&] { SetField(*row, "OriginalState", "N"); });
    TryStep([&] { SetField(*row, "Action", "+"); });
    TryStep([&] { SetField(*row, "RemotelyMeasurable", RemotelyMeasurable(FieldOr(*row, "EquipmentType"))); });
  }
  return false;
}

// True means refused, as in AddEquipment. The values are first compared with the row, then the
// change ends in one of four ways: nothing differs, a revived device is replaced, a deleted twin
// takes over, or the row is edited in place.
bool WOSData::ModifyEquipment(const WOSNameValues& Values, QorWebTable& Table, int32_t RowIndex) {
  std::shared_ptr<QorWebRow> row;
  if (!TryStep([&] { row = Table.Row(RowIndex); })) return false;
  bool changed = false, keyChanged = false;
  // These start from the row and are overwritten by the dialog's values, so the duplicate search
  // sees the full resulting key even when the dialog sends only part of it.
  std::string id = FieldOr(*row, "EquipmentID"), type = FieldOr(*row, "EquipmentType"),
              outlet = FieldOr(*row, "OutletNum");
  for (const WOSNameValue& v : Values) {
    std::string current;
    // A name the row cannot give is passed over and does not count as a change.
    if (!TryStep([&] { current = row->Field(Variant(v.Name)); })) continue;
    const bool differs = current != v.Value;
    changed = changed || differs;
    if (v.Name == "EquipmentID" || v.Name == "EquipmentType") {
      (v.Name == "EquipmentID" ? id : type) = v.Value;
      // Only ID and type make a different device; moving the same device to another outlet sets
      // changed but not keyChanged.
      keyChanged = keyChanged || differs;
    } else if (v.Name == "OutletNum") {
      outlet = v.Value;
    }
  }
  auto confirmPlanned = [&](QorWebRow& r) {
    if (FieldOr(r, "OriginalState") == "#" && FieldOr(r, "Action").empty())
      TryStep([&] { SetField(r, "Action", "+"); });
  };
  if (!changed) {
    confirmPlanned(*row);  // opening a planned device and confirming it unchanged confirms it
    return false;
  }
  // The new device is added before the old row is touched, so a refusal leaves the old one as it
  // stood.
  if (FieldOr(*row, "Action") == "*" && keyChanged) {
    // The device came back and is now replaced by another one.
    if (AddEquipment(Values, Table)) return true;
    TryStep([&] { DeleteEquipment(Values, Table, RowIndex); });
    return false;
  }
  std::shared_ptr<QorWebRow> twin;
  if (FindDuplicateEquipment(outlet, type, id, RowIndex, Table, twin)) return true;
  if (twin) {
    // The same device was deleted earlier in this close-out: it comes back instead.
    TryStep([&] { Table.RemoveRow(RowIndex); });
    // The twin was fetched as a row and not as an index, so the removal above cannot shift it onto
    // a neighbour. One row for the device remains.
    row = twin;
    TryStep([&] { SetField(*row, "Action", "*"); });
    TryStep([&] { SetField(*row, "EquipReturnReason", ""); });
  } else {
    confirmPlanned(*row);
  }
  // Written after the switch to the twin, so the dialog's values land in the row that survives.
  WriteValues(Values, *row);
  if (keyChanged) FillEquipmentType(*row);
  return false;
}

// The caller must expect errors from here, since the row lookup is not wrapped; both callers use
// TryStep. State "N" with Action "+" is removed, state "=" with Action "+" is kept, and an Action
// of "*" goes back to "-".
void WOSData::DeleteEquipment(const WOSNameValues& Values, QorWebTable& Table, int32_t RowIndex) {
  auto row = Table.Row(RowIndex);
  const std::string action = FieldOr(*row, "Action");
  const std::string state = FieldOr(*row, "OriginalState");
  if (action != "*" && !state.empty() && !(action == "+" && state == "=")) {
    Table.RemoveRow(RowIndex);  // added here ("N") or planned ("#"): the row goes
  } else {
    if (action == "*") SetField(*row, "Action", "-");
    bool found = false;
    const std::string reason = ValueOf(Values, "EquipReturnReason", &found);
    if (found) SetField(*row, "EquipReturnReason", reason);
  }
  // The shared pointer keeps the row object alive after its removal, and values without a column
  // in it still reach the work order.
  WriteValues(Values, *row);
}

// For job tasks the "#" stands in Action and marks a task added here, while for equipment it
// stands in OriginalState and marks a planned device. The result is false in all cases and
// UpdateTransaction does not read it.
bool WOSData::AddJobTask(const WOSNameValues& Values, QorWebTable& Table) {
  std::shared_ptr<QorWebRow> row;
  if (!TryStep([&] { row = Table.AddRow(); })) return false;
  WriteValues(Values, *row);
  TryStep([&] { SetField(*row, "OriginalOutletNum", row->Field(Variant("OutletNum"))); });
  TryStep([&] { SetField(*row, "OriginalState", NewTaskStamp()); });
  TryStep([&] { SetField(*row, "Action", "#"); });
  return false;
}

// Only a task added here or one without an Action is removed; one marked "&" by a change stays.
// EnableDeleteForJobTask applies the same test, so the two must be changed together.
bool WOSData::DeleteJobTask(QorWebTable& Table, int32_t RowIndex) {
  TryStep([&] {
    const std::string action = FieldOr(*Table.Row(RowIndex), "Action");
    if (action == "#" || action.empty()) Table.RemoveRow(RowIndex);
  });
  return false;
}

std::string WOSData::NewTaskStamp() const {
  // The hyphen belongs to the date picture, so without a context the stamp simply begins with it.
  const std::string login = context_ ? context_->LoginID() : std::string();
  return login + FormatPicture(Today(), "-yyyy-MM-dd-HH:mm:ss");
}

// Asking creates the working copy if the table has none yet, so this is not a pure query.
bool WOSData::EnableDeleteForJobTask(const std::string& TableName, int32_t RowIndex) {
  std::string action;
  TryStep([&] { action = FieldOr(*WorkingTable(TableName)->Row(RowIndex), "Action"); });
  return action == "#" || action.empty();
}

void WOSData::AddChangedField(const std::string& Name) {
  // Upper case as the key makes different spellings of one field a single entry.
  const std::string upper = UCase(Name);
  changedFields_->TryAdd(upper, upper);
}

// A row is a duplicate when it agrees in all key columns the dialog sent, and the first such row
// ends the search. Removed and RemovedIndex are written only for a row marked "-", so the caller
// has to set them beforehand.
bool WOSData::CheckDuplicateRow(const std::vector<std::string>& KeyFields, const WOSNameValues& Values,
                                QorWebTable& Table, bool& Removed, int32_t& RemovedIndex, int32_t EditedIndex) const {
  // The key columns the dialog gives values for; without one there is nothing to compare.
  std::vector<const WOSNameValue*> keys;
  for (const WOSNameValue& v : Values) {
    for (const std::string& k : KeyFields) {
      if (v.Name == k) keys.push_back(&v);
    }
  }
  if (keys.empty()) return false;
  for (int32_t i = 1; i <= Table.Count(); ++i) {
    if (i == EditedIndex) continue;
    auto row = Table.Row(i);
    bool same = true;
    for (const WOSNameValue* k : keys) {
      std::string value;
      // A column the table lacks never matches.
      same = same && TryStep([&] { value = row->Field(Variant(k->Name)); }) && value == k->Value;
    }
    if (!same) continue;
    // In Services a match is reported as a plain duplicate whatever its Action, so a row there is
    // never offered for revival.
    if (Table.Name() != "Services" && FieldOr(*row, "Action") == "-") {
      Removed = true;
      RemovedIndex = i;
    }
    return true;
  }
  return false;
}

// Looks at the ID alone, whatever the outlet or type. An empty ID never exists, so devices without
// one do not collide.
bool WOSData::EquipmentIDExists(const WOSNameValues& Values, QorWebTable& Table) const {
  const std::string id = ValueOf(Values, "EquipmentID");
  if (id.empty()) return false;
  bool exists = false;
  TryStep([&] { exists = Table.Find("EquipmentID", id)->Count() > 0; });
  return exists;
}

// Tasks switch between "Y" and "C". Elsewhere only planned rows react: a tick turns an empty
// Action into "+", and taking the tick away turns "+" into "-".
void WOSData::UpdateStatus(const std::string& TableName, int32_t RowIndex, bool Ticked) {
  TryStep([&] {
    auto row = WorkingTable(TableName)->Row(RowIndex);
    if (TableName == "Tasks") {
      SetField(*row, "Action", Ticked ? "Y" : "C");
      return;
    }
    if (FieldOr(*row, "OriginalState") != "#") return;
    const std::string action = FieldOr(*row, "Action");
    if (Ticked && action.empty()) SetField(*row, "Action", "+");
    if (!Ticked && action == "+") SetField(*row, "Action", "-");
  });
}

// False is returned only for a refusal: equipment turned down, or a duplicate that is still live.
// A row that cannot be added or found ends the call with true.
bool WOSData::UpdateTransaction(const std::string& TableName, const WOSNameValues& Values, int32_t Action,
                                int32_t RowIndex, const std::vector<std::string>& KeyFields) {
  // Work order fields have no row to edit here; they go straight to UpdateWO and are noted as
  // changed.
  if (TableName == "WO") {
    for (const WOSNameValue& v : Values) {
      UpdateWO(v.Name, v.Value);
      AddChangedField(v.Name);
    }
    return true;
  }
  const auto table = WorkingTable(TableName);
  if (TableName == "Equipment") {
    bool refused = false;
    if (Action == WOSAdd) refused = AddEquipment(Values, *table);
    if (Action == WOSChange) refused = ModifyEquipment(Values, *table, RowIndex);
    if (Action == WOSDelete) TryStep([&] { DeleteEquipment(Values, *table, RowIndex); });
    // Outlet measures are generated from the working equipment rows, so they are rebuilt after
    // each equipment transaction.
    TryStep([&] { RefreshSignalMeasures(); });
    return !refused;
  }
  // Adding and deleting job tasks have their own marks, while a changed task goes on to the common
  // branch below, without a duplicate check.
  if (TableName == "Task" && Action != WOSChange) {
    if (Action == WOSAdd) AddJobTask(Values, *table);
    if (Action == WOSDelete) DeleteJobTask(*table, RowIndex);
    return true;
  }
  bool removed = false;
  int32_t removedIndex = 0;
  if ((Action == WOSAdd || Action == WOSChange) && TableName != "Task" && NeedsDuplicateCheck(TableName)) {
    bool duplicate = false;
    TryStep([&] { duplicate = CheckDuplicateRow(KeyFields, Values, *table, removed, removedIndex, RowIndex); });
    // A duplicate marked "-" does not refuse the entry; the add branch uses its index to revive
    // it.
    if (duplicate && !removed) return false;
  }
  if (Action == WOSAdd) {
    std::shared_ptr<QorWebRow> row;
    if (!TryStep([&] { row = table->AddRow(); })) return true;
    WriteValues(Values, *row);
    if (TableName == "Services") {
      // Zero counts mark a service that exists only in this close-out, which the change branch
      // below relies on when it drops rows.
      TryStep([&] { SetField(*row, "CurrentCnt", "0"); });
      TryStep([&] { SetField(*row, "OrderedCnt", "0"); });
      TryStep([&] { if (row->Field(Variant("InstallCnt")).empty()) SetField(*row, "InstallCnt", "1"); });
    } else if (removed) {
      // The new row stands for the revived entry as "*", and the row marked "-" goes, so that one
      // row holds the key.
      TryStep([&] { SetField(*row, "Action", "*"); });
      TryStep([&] { table->RemoveRow(removedIndex); });
    } else {
      TryStep([&] { SetField(*row, "Action", "+"); });
    }
    // PrerequisiteList builds its key from CodeType, so a code row without it would never find its
    // prerequisites.
    const std::string type = CodeTypeOf(TableName);
    if (!type.empty()) TryStep([&] { SetField(*row, "CodeType", type); });
  } else if (Action == WOSChange) {
    std::shared_ptr<QorWebRow> row;
    if (!TryStep([&] { row = table->Row(RowIndex); })) return true;
    const std::string action = FieldOr(*row, "Action");
    if (TableName == "Tasks" && action == "C") TryStep([&] { SetField(*row, "Action", "Y"); });
    // A task added here keeps "#" and so stays deletable; others are marked "&".
    if (TableName == "Task" && action != "#") TryStep([&] { SetField(*row, "Action", "&"); });
    // Comes after the marks, so an Action among the dialog's values overrides them.
    WriteValues(Values, *row);
    if (TableName == "Services") {
      TryStep([&] {
        // With CurrentCnt and OrderedCnt both "0", an InstallCnt of "0" or blank removes the row.
        // With CurrentCnt "2" and a blank InstallCnt the row stays and the blank becomes "0".
        const std::string install = FieldOr(*row, "InstallCnt");
        if (FieldOr(*row, "CurrentCnt") == "0" && FieldOr(*row, "OrderedCnt") == "0" &&
            (install == "0" || install.empty()))
          table->RemoveRow(RowIndex);
        else if (install.empty())
          SetField(*row, "InstallCnt", "0");
      });
    }
  } else if (Action == WOSDelete) {
    // A row added here vanishes, while others stay as "-" so that the deletion remains on record.
    TryStep([&] {
      auto row = table->Row(RowIndex);
      if (FieldOr(*row, "Action") == "+")
        table->RemoveRow(RowIndex);
      else
        SetField(*row, "Action", "-");
    });
  }
  return true;
}

// --- processing codes ------------------------------------------------------------------------

std::string WOSData::PrerequisiteList(QorWebRow& Code) const {
  // The key has the form of the list entries themselves: CodeType "T" and Code "12" give "T~12".
  const std::string key = FieldOr(Code, "CodeType") + "~" + FieldOr(Code, "Code");
  const std::string* list = procTableColl_.Lookup(key);
  return list ? *list : std::string();
}

// For "T~12" the letter "T" names the table and "12" the code. One matching row not marked "-" is
// enough; an unknown letter or an absent table counts as not present.
bool WOSData::PrerequisitePresent(const std::string& Entry) const {
  if (Entry.empty()) return false;
  const std::string* name = codeTableNames_.Lookup(Entry.substr(0, 1));
  if (!name) return false;
  const auto table = FindRightTable(*name);
  if (!table) return false;
  // The length test keeps substr from being asked for a position past the end of a one-letter
  // entry.
  const std::string code = Entry.size() > 2 ? Entry.substr(2) : std::string();
  bool present = false;
  TryStep([&] {
    const auto found = table->Find("Code", code);
    for (int32_t i = 1; i <= found->Count() && !present; ++i) present = FieldOr(*found->Row(i), "Action") != "-";
  });
  return present;
}

// Reads the prerequisites backwards: it builds the key of the given row and looks for a code, in
// any of the code tables, whose list contains that text.
bool WOSData::ProcChildExists(const std::string& TableName, int32_t RowIndex) const {
  const auto table = FindRightTable(TableName);
  if (!table) return false;
  std::shared_ptr<QorWebRow> row;
  if (!TryStep([&] { row = table->Row(RowIndex); })) return false;
  const std::string key = FieldOr(*row, "CodeType") + "~" + FieldOr(*row, "Code");
  for (const std::string& name : codeTableNames_) {
    const auto codes = FindRightTable(name);
    if (!codes) continue;
    for (int32_t i = 1; i <= codes->Count(); ++i) {
      std::shared_ptr<QorWebRow> code;
      if (!TryStep([&] { code = codes->Row(i); })) continue;
      const std::string list = PrerequisiteList(*code);
      if (!list.empty() && InStr(list, key) > 0) return true;
    }
  }
  return false;
}

// Unlike the delete in UpdateTransaction, this one also clears the codes that depended on the row.
void WOSData::DeleteRow(const std::string& TableName, int32_t RowIndex) {
  const auto table = WorkingTable(TableName);
  auto row = table->Row(RowIndex);
  if (row->Field(Variant("Action")) == "+")
    table->RemoveRow(RowIndex);
  else
    SetField(*row, "Action", "-");
  // Has to run after the row is removed or marked, since PrerequisitePresent must already see it
  // as gone.
  RemoveOrphanedCodes();
}

void WOSData::CodeTablesInUse(WOSTexts& Names) const {
  TryStep([&] {
    for (const std::string& name : codeTableNames_) {
      const auto table = FindRightTable(name);
      // Rows marked "-" count too, so a table holding only deleted rows is still listed.
      if (table && table->Count() > 0) Names.Add(name, name);
    }
  });
}

// Repeats until a pass changes nothing, because each removal can orphan further codes, even in a
// table already walked. If S~2 needs T~1 and P~3 needs S~2, deleting T~1 takes S~2 and then P~3.
// It ends because each change removes a row or marks it "-", and marked rows are skipped.
void WOSData::RemoveOrphanedCodes() {
  while (true) {
    WOSTexts names;
    CodeTablesInUse(names);
    int32_t changed = 0, walked = 0;
    for (const std::string& name : names) {
      const auto table = WorkingTable(name);
      ++walked;
      for (int32_t i = 1; i <= table->Count(); ++i) {
        TryStep([&] {
          auto row = table->Row(i);
          const std::string action = FieldOr(*row, "Action");
          if (action == "-") return;
          const std::string list = PrerequisiteList(*row);
          // A code without prerequisites stands on its own and is never an orphan.
          if (list.empty()) return;
          for (const std::string& entry : Split(list, "|")) {
            // One prerequisite still present keeps the code; the return leaves only the step for
            // this row.
            if (PrerequisitePresent(entry)) return;
          }
          if (action == "+") {
            table->RemoveRow(i);
            --i;  // the next row moved into this place
          } else {
            SetField(*row, "Action", "-");
          }
          ++changed;
        });
      }
    }
    if (names.Count() == 0 || (changed == 0 && walked == names.Count())) return;
  }
}

// ReasonDesc must come in trimmed, because only the table's side is trimmed here. A row with a
// blank JobType serves as the fallback, the last such row standing, until a row of the exact job
// type ends the search.
std::string WOSData::GetReasonCode(const std::string& JobStatus, const std::string& JobType,
                                   const std::string& ReasonDesc) const {
  std::string result;
  TryStep([&] {
    const auto found = MasterTable("Reason")->Find("JobStatus", JobStatus);
    for (int32_t i = 1; i <= found->Count(); ++i) {
      auto row = found->Row(i);
      if (Trim(FieldOr(*row, "ReasonDesc")) != ReasonDesc) continue;
      const std::string type = Trim(FieldOr(*row, "JobType"));
      if (!type.empty() && type != JobType) continue;
      result = FieldOr(*row, "Reason");
      if (!type.empty()) return;  // a reason of the job type wins
    }
  });
  return result;
}

}  // namespace qor::stavelin
