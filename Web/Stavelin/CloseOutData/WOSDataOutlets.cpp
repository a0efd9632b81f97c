// WOSData: moves and swaps of services and equipment between outlets.
#include <cmath>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutData/Internal/CloseOutRows.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"

namespace qor::stavelin {

using closeout::FieldOr;
using closeout::SetField;

// Gathers an outlet's rows into a list before rewriting them, so a row that has just received its
// new number is not picked up a second time. A service move merges each source row into the target
// by service code and then clears it from the source; a count too large for 16 bits puts the whole
// table back. Equipment keeps its rows: the limit is checked on the current table before a working
// copy is made, then the outlet numbers are rewritten, and last the signal measures are refreshed
// to follow them.
std::vector<std::shared_ptr<QorWebRow>> WOSData::RowsOnOutlet(QorWebTable& Table, const std::string& OutletNum) const {
  std::vector<std::shared_ptr<QorWebRow>> rows;
  const auto found = Table.Find("OutletNum", OutletNum);
  for (int32_t i = 1; i <= found->Count(); ++i) rows.push_back(found->Row(i));
  return rows;
}

std::string WOSData::GetSMSType() const {
  const auto* value = parameters_.Lookup("SMSType");
  return value ? *value : std::string("EXTSMS");
}

// A missing parameter or a text CSng cannot convert leaves 0. With 0 a move of any equipment is
// refused, except to outlet "0" under "EXTSMS", and a swap lets outlet "0" take part only when it
// is empty.
float WOSData::GetMaxEquipmentCount() const {
  float count = 0;
  TryStep([&] {
    const auto* value = parameters_.Lookup("MaxEquipmentCount");
    if (value) count = CSng(Variant(*value));
  });
  return count;
}

void WOSData::MergeService(QorWebTable& Working, QorWebRow& Source, const std::string& Target, bool& Failed) {
  const std::string code = FieldOr(Source, "ServiceCode");
  bool onTarget = false;
  std::vector<std::shared_ptr<QorWebRow>> targets;
  if (!TryStep([&] { targets = RowsOnOutlet(Working, Target); })) Failed = true;
  for (const auto& target : targets) {
    if (FieldOr(*target, "ServiceCode") != code) continue;
    // Set before the zero check below, so a target row with the same code prevents a copy even
    // when there is nothing to add.
    onTarget = true;
    // Counts are 16-bit numbers; a sum beyond them raises 6 and the caller refuses the move.
    const int16_t moved = CInt(Val(FieldOr(Source, "InstallCnt")));
    if (moved == 0) continue;
    // For example, 2 on the target and 3 moved give "5"; 32767 and 1 raise before the target's
    // text is written.
    const int16_t sum = CInt(Val(FieldOr(*target, "InstallCnt")) + moved);
    SetField(*target, "InstallCnt", std::to_string(sum));
  }
  if (onTarget) return;
  // The target lacks the service: the copy takes every column of the source row, marks and count
  // included, and only the outlet differs.
  if (!TryStep([&] {
        auto copy = Working.AddRow();
        for (int32_t c = 1; c <= Working.ColumnCount(); ++c) {
          const std::string column = Working.ColumnName(c);
          copy->SetField(Variant(c), UCase(column) == "OUTLETNUM" ? Target : FieldOr(Source, column));
        }
      }))
    Failed = true;
}

void WOSData::ClearMovedService(QorWebTable& Working, QorWebRow& Source, const std::string& SourceOutlet,
                                bool& Failed) {
  const std::string code = FieldOr(Source, "ServiceCode");
  bool cameOnSource = false;
  if (!TryStep([&] {
        // Asks the loaded table, not the working copy, because only the loaded one tells whether
        // the service came with the order on this outlet.
        for (const auto& row : RowsOnOutlet(*Loaded("Services"), SourceOutlet))
          if (FieldOr(*row, "ServiceCode") == code) cameOnSource = true;
      }))
    Failed = true;
  if (cameOnSource) {
    if (!TryStep([&] { SetField(Source, "InstallCnt", "0"); })) Failed = true;
    return;
  }
  // Added in this close-out: it leaves the outlet.
  if (!TryStep([&] {
        // Source does not carry its position, so the row is looked up again by outlet and code.
        // The loop ends at the removal, which shifts the rows behind it.
        for (int32_t i = 1; i <= Working.Count(); ++i) {
          auto row = Working.Row(i);
          if (FieldOr(*row, "OutletNum") == SourceOutlet && FieldOr(*row, "ServiceCode") == code) {
            Working.RemoveRow(i);
            break;
          }
        }
      }))
    Failed = true;
}

bool WOSData::MoveService(const std::string& Source, const std::string& Target) {
  // Must be read before WorkingTable, which makes the copy. It decides how an overflow is undone:
  // an earlier copy is reloaded from its XML, one made only for this move is dropped and the name
  // reads as loaded again.
  const bool hadCopy = changedTables_->Exists("Services");
  const auto working = WorkingTable("Services");
  const std::string before = working->XML();
  bool failed = false, overflow = false;
  std::vector<std::shared_ptr<QorWebRow>> sources;
  if (!TryStep([&] { sources = RowsOnOutlet(*working, Source); })) failed = true;
  for (const auto& source : sources) {
    try {
      MergeService(*working, *source, Target, failed);
    } catch (const Error& e) {
      Err().Set(e);
      failed = true;
      if (e.Number() == err::Overflow) overflow = true;
    }
    if (overflow) break;
    ClearMovedService(*working, *source, Source, failed);
  }
  if (overflow) {
    // A count beyond 16 bits refuses the whole move: the table goes back as it was.
    if (hadCopy) {
      TryStep([&] { working->LoadXMLString(before); });
    } else {
      changedTables_->Remove("Services");
    }
  }
  return !failed;
}

bool WOSData::SwapService(const std::string& First, const std::string& Second) {
  const auto working = WorkingTable("Services");
  bool failed = false;
  std::vector<std::shared_ptr<QorWebRow>> first, second;
  if (!TryStep([&] { first = RowsOnOutlet(*working, First); })) failed = true;
  if (!TryStep([&] { second = RowsOnOutlet(*working, Second); })) failed = true;
  for (const auto& row : first)
    if (!TryStep([&] { SetField(*row, "OutletNum", Second); })) failed = true;
  for (const auto& row : second)
    if (!TryStep([&] { SetField(*row, "OutletNum", First); })) failed = true;
  return !failed;
}

bool WOSData::EquipmentMoveFits(const std::string& Source, const std::string& Target) const {
  std::vector<std::shared_ptr<QorWebRow>> onSource, onTarget;
  TryStep([&] {
    const auto current = FindRightTable("Equipment");
    onSource = RowsOnOutlet(*current, Source);
    onTarget = RowsOnOutlet(*current, Target);
  });
  if (onSource.empty()) return true;
  const double count = static_cast<double>(onSource.size()) + static_cast<double>(onTarget.size());
  // With a limit of 8, 3 items moved to an outlet with 5 make 8 and fit; moved to one with 6 they
  // make 9 and are refused.
  return count <= GetMaxEquipmentCount() || (GetSMSType() == "EXTSMS" && Target == "0");
}

bool WOSData::EquipmentSwapFits(const std::string& First, const std::string& Second) const {
  std::vector<std::shared_ptr<QorWebRow>> first, second;
  TryStep([&] {
    const auto current = FindRightTable("Equipment");
    first = RowsOnOutlet(*current, First);
    second = RowsOnOutlet(*current, Second);
  });
  const float limit = GetMaxEquipmentCount();
  // Only outlet "0" is tested, by what it holds before the swap: with a limit of 4, "0" with 5
  // items refuses, while outlet "2" with 5 may trade with "0" holding 3.
  const auto acceptable = [&](const std::string& outlet, size_t count) {
    return outlet != "0" || static_cast<double>(count) <= limit;
  };
  return acceptable(First, first.size()) && acceptable(Second, second.size());
}

bool WOSData::MoveEquipment(const std::string& Source, const std::string& Target) {
  if (!EquipmentMoveFits(Source, Target)) return false;
  const auto working = WorkingTable("Equipment");
  std::vector<std::shared_ptr<QorWebRow>> onSource;
  TryStep([&] { onSource = RowsOnOutlet(*working, Source); });
  if (onSource.empty()) return true;
  for (const auto& row : onSource) TryStep([&] { SetField(*row, "OutletNum", Target); });
  TryStep([&] { RefreshSignalMeasures(); });
  return true;
}

bool WOSData::SwapEquipment(const std::string& First, const std::string& Second) {
  if (!EquipmentSwapFits(First, Second)) return false;
  const auto working = WorkingTable("Equipment");
  std::vector<std::shared_ptr<QorWebRow>> first, second;
  TryStep([&] { first = RowsOnOutlet(*working, First); });
  TryStep([&] { second = RowsOnOutlet(*working, Second); });
  for (const auto& row : first) TryStep([&] { SetField(*row, "OutletNum", Second); });
  for (const auto& row : second) TryStep([&] { SetField(*row, "OutletNum", First); });
  // Runs once, after both directions are written, so the measures are not built from a
  // half-swapped state.
  TryStep([&] { RefreshSignalMeasures(); });
  return true;
}

}  // namespace qor::stavelin
