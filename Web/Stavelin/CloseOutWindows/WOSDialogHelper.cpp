// WOSDialogHelper: the list fillers of the generated close-out screens.
#include "Web/Stavelin/CloseOutWindows/WOSDialogHelper.h"

#include <algorithm>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/CloseOutConfig/WOSField.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreen.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/Common/ConfigUtil.h"

namespace qor::stavelin {

namespace {

// Fills combo and list boxes with entries built from master data rows, filtered by the field's
// where clause, the order and the current date. FillListFromMaster is the general route and hands
// outlet fields to FillOutletList and processing codes to FillProcessingCodes, while
// FillStatusReasonList has its own two-pass filter. Along the way the general route remembers
// which part of an entry is the code, which GetPickCode needs later, and the upsell rows behind
// the entries. The current screen decides several of the special cases.
std::string Cell(QorWebRow& Row, const std::string& Column) { return Row.Field(Variant(Column)); }

// The order's own field ("JobType", "JobClass") from row 1 of the close-out's "WO" table.
std::string OrderField(WOSData& Data, const std::string& Column) {
  std::string value;
  // A missing table, row or column leaves the value empty instead of stopping the fill.
  TryStep([&] { value = Cell(*Data.GetTable("WO")->Row(1), Column); });
  return value;
}

// Joins the trimmed cells with " - ", the same separator by which the entries are later taken
// apart, as in "12 - Broken lock".
std::string EntryText(QorWebRow& Row, const std::vector<std::string>& Columns) {
  std::string text;
  for (size_t i = 0; i < Columns.size(); ++i) text += (i ? " - " : "") + Trim(Cell(Row, Columns[i]));
  return text;
}

std::string ScreenName(const std::shared_ptr<WOSScreen>& Screen) { return Screen ? Screen->Name() : std::string(); }

}  // namespace

WOSDialogHelper::WOSDialogHelper(std::shared_ptr<const kit::ControlContext> Context) : context_(std::move(Context)) {}

template <class L>
void WOSDialogHelper::SetWidth(L& List, int32_t Longest) const {
  // The width is read back after it is set, so the fallback of 1238 applies to the control's
  // resulting width, not to the text length.
  List.SetWidth(W(Longest));
  if (List.Width() < 400) List.SetWidth(1238);
}

// Value is the key to preselect, but for some lists it also filters: it is the material class for
// "Material" rows and the package for a filtered "RateList". Second is the pricing category and
// matters for that rate list only.
template <class L>
void WOSDialogHelper::FillListFromMaster(WOSData& Data, L& List, WOSField& Field, const std::string& Value,
                                         const std::string& Second, bool Filter) {
  const std::string screen = ScreenName(currentScreen_);
  // Every fill on this screen starts a new collection, so it holds the rows of the latest fill
  // only.
  if (screen == "JobTaskAdd") upsellRows_ = std::make_shared<Collection<std::shared_ptr<QorWebRow>>>();
  int32_t longest = 0;
  if (Field.IsOutletList()) {
    if (currentScreen_ && currentScreen_->UseOutlet()) {
      FillOutletList(Data, List, Field, Value);
      longest = 10;
    }
    // When the screen does not use outlets the list stays empty and gets a width all the same.
    SetWidth(List, longest);
    return;
  }
  const std::string master = Field.MasterTable();
  if (master.empty()) return;
  const std::string jobType = master == "Reason" ? OrderField(Data, "JobType") : std::string();
  const std::string& name = Field.Name();
  // The blank entry is added first, so it is also the one selected at the end when no row matches
  // Value.
  if ((name == "CampaignList" && !Field.Required()) || (screen == "EquipmentEdit" && name == "EquipReturnReasonList") ||
      (name == "Location" && !Field.Required()))
    List.AddItem("");
  // The clause has the form "Column:Value"; with fewer than two parts the rows are not filtered by
  // it.
  const std::vector<std::string> where = Split(Field.WhereClause(), ":");
  if (LCase(master) == "processingcode") {
    FillProcessingCodes(List, Data, where.size() >= 2 ? where[1] : std::string(), longest);
    SetWidth(List, longest);
    return;
  }
  const std::vector<std::string> display = Field.DisplayFields().value_or(std::vector<std::string>{});
  // If the key field is not among the display fields, the first display column is compared with
  // Value instead.
  size_t keyAt = 0;
  std::string sortColumns;
  for (size_t i = 0; i < display.size(); ++i) {
    if (LCase(display[i]) == LCase(Field.KeyField())) {
      // Remembered per field name for GetPickCode. Display fields Desc, Code with key Code give 1.
      pickCodeIndex_[name] = static_cast<int32_t>(i);
      keyAt = i;
    }
    sortColumns += (i ? "," : "") + display[i];
  }
  if (screen == "JobTaskEdit" && context_) context_->Trace().Write("Str:," + sortColumns);
  std::shared_ptr<QorWebTable> table = Data.MasterData()->Table(Variant(master));
  // A failed sort is tolerated; the rows are then listed in whatever order the table has.
  TryStep([&] { table->Sort(sortColumns); });
  bool readFailed = false, found = false;
  const bool filtered = where.size() >= 2;
  for (const auto& row : table->NewEnum()) {
    try {
      if (master == "Reason" && filtered) {
        const std::string rowType = Cell(*row, "JobType");
        // A reason row must match the where clause and carry either no job type or the order's
        // own.
        if (Cell(*row, where[0]) != where[1] || (!rowType.empty() && rowType != jobType)) continue;
      } else if (filtered && Cell(*row, where[0]) != where[1]) {
        continue;
      }
      if (master == "Material" && Cell(*row, "MaterialClass") != Value) continue;
    } catch (const Error& e) {
      Err().Set(e);
      // The check after this block leaves the method for this same row, without a default
      // selection or a width.
      readFailed = true;
    }
    // A row that could not be read ends the filling at the next row that is offered.
    if (readFailed) return;
    try {
      const std::string text = EntryText(*row, display);
      if (name == "RateList") {
        // With the filter on, a rate needs the right package, an empty or equal pricing category
        // and a current activation period. With it off, the rates are listed unfiltered by these
        // and the list is disabled.
        if (Filter) {
          const std::string category = Cell(*row, "PricingCategory");
          if (Cell(*row, "Package") != Value || (!category.empty() && category != Second) ||
              !IsActiveToday(Cell(*row, "ActivationDate"), Cell(*row, "DeActivationDate")))
            continue;
        } else {
          List.SetEnabled(false);
        }
      }
      if (name == "TaskUpsellList") {
        // An upsell task is offered only while active and when the order already has all its
        // prerequisite tasks and services.
        if (!IsActiveToday(Cell(*row, "ActivationDate"), Cell(*row, "DeActivationDate")) ||
            !PrerequisitesPresent(Cell(*row, "TaskPreReq"), Data.GetTable("Task").get(), "TaskId") ||
            !PrerequisitesPresent(Cell(*row, "ServicePreReq"), Data.GetTable("Services").get(), "ServiceCode"))
          continue;
        // Entries are keyed by their text, so of two rows with the same text the first is the one
        // found on saving.
        if (upsellRows_ && !upsellRows_->Exists(text)) upsellRows_->Add(row, text);
      }
      List.AddItem(text);
      if (keyAt < display.size() && Trim(Cell(*row, display[keyAt])) == Value) {
        List.SetListIndex(List.NewIndex());
        found = true;
      }
      longest = std::max(longest, static_cast<int32_t>(Trim(text).size()));
    } catch (const Error& e) {
      Err().Set(e);
      // Unlike a failure in the filter block, this one lets the loop go on until another row
      // passes the filters. If none does, the selection and width below are still set.
      readFailed = true;
    }
  }
  if (!found && List.ListCount() > 0) {
    // Falls back to the first entry and keeps its text as the material class pick.
    List.SetListIndex(0);
    materialClassPick_ = List.Text();
  }
  // -1 clears the selection: always for upsells, so that the user has to choose, and for return
  // reasons when nothing matched.
  if (name == "TaskUpsellList" || (name == "MaterialReturnList" && !found)) List.SetListIndex(-1);
  SetWidth(List, longest);
}

// Lists each processing code once, using the row that fits the order's job type and class best. It
// selects nothing and only raises Longest; the caller sets the width.
template <class L>
void WOSDialogHelper::FillProcessingCodes(L& List, WOSData& Data, const std::string& Type, int32_t& Longest) {
  const std::string jobType = OrderField(Data, "JobType"), jobClass = OrderField(Data, "JobClass");
  std::shared_ptr<QorWebTable> table = Data.MasterData()->Table(Variant("ProcessingCode"));
  table->Sort("ProcessingCode");
  const std::shared_ptr<QorWebRows> rows = table->Find("ProcessingType", Type);
  struct Recorded {
    std::string code;
    std::shared_ptr<QorWebRow> row;
    int32_t score;
  };
  std::vector<Recorded> recorded;  // in the order the codes first came
  for (int32_t i = 1; i <= rows->Count(); ++i) {
    // A return inside this step skips just the one row, and so does a read error, whereas an error
    // in FillListFromMaster can end the fill.
    TryStep([&] {
      QorWebRow& row = *rows->Row(i);
      if (!IsActiveToday(Cell(row, "ActivationDate"), Cell(row, "DeActivationDate"))) return;
      const std::string prerequisite = Cell(row, "Prerequisite");
      if (!prerequisite.empty())
        for (const std::string& part : Split(prerequisite, "|"))
          if (!Data.CodeRowExists(part)) return;
      const std::string rowType = Cell(row, "JobType");
      std::string rowClass;
      // If the class cannot be read, the row is not rejected for it but earns no point either.
      const bool classRead = TryStep([&] { rowClass = Cell(row, "JobClass"); });
      // Job type weighs 2 and class 1, so a row matching both scores 3, type alone 2, class alone
      // 1. A match on type therefore beats a match on class.
      const int32_t score = (rowType == jobType ? 2 : 0) + (classRead && rowClass == jobClass ? 1 : 0);
      const bool matches = (rowType.empty() || rowType == jobType) && (!classRead || rowClass.empty() || rowClass == jobClass);
      if (!matches) return;
      const std::string code = Cell(row, "ProcessingCode");
      // A better row replaces the earlier one in place, keeping the code's position; on equal
      // scores the first row stays.
      auto at = std::find_if(recorded.begin(), recorded.end(), [&](const Recorded& r) { return r.code == code; });
      if (at == recorded.end())
        recorded.push_back({code, rows->Row(i), score});
      else if (score > at->score)
        *at = {code, rows->Row(i), score};
    });
  }
  for (const Recorded& r : recorded) {
    const std::string text = Cell(*r.row, "ProcessingCode") + " - " + Cell(*r.row, "ProcessingCodeDesc");
    List.AddItem(text);
    Longest = std::max(Longest, static_cast<int32_t>(Trim(text).size()));
  }
}

template <class L>
void WOSDialogHelper::FillOutletList(WOSData& Data, L& List, WOSField& Field, const std::string& Value) {
  // Outlet numbering starts at 0 or 1 and includes the maximum: without outlet zero, a maximum of
  // 4 offers 1 to 4.
  const int32_t first = Field.OutletZero() ? 0 : 1, last = Field.MaxOutlet(), limit = Field.MaxEquipCount();
  const int32_t category = currentScreen_ ? currentScreen_->Category() : 0;
  auto add = [&](const std::string& outlet) {
    TryStep([&] {
      List.AddItem(outlet);
      if (outlet == Value) List.SetListIndex(List.NewIndex());
    });
  };
  // These two categories take their outlets from the close-out data, with no number range or
  // equipment limit.
  if (category == 15 || category == 3) {
    for (const std::string& outlet : Data.OutletList()) add(outlet);
  } else {
    // The row's own outlet is offered the first time it comes, however full it is.
    bool ownSeen = false;
    for (int32_t n = first; n <= last; ++n) {
      bool offer = true;
      // Only category 2 checks how full an outlet is, and outlet 0 is exempt. With a limit of 2,
      // outlet 3 holding 2 pieces is offered only if it is the row's own.
      if (category == 2 && n != 0) {
        const bool own = !ownSeen && !Value.empty() && Val(Value) == n;
        if (own) ownSeen = true;
        int32_t count = 0;
        // If the count cannot be read it stays 0, so the outlet counts as empty.
        TryStep([&] { count = Data.GetEquipOutletCount(n); });
        offer = own || count < limit;
      }
      if (offer) add(std::to_string(n));
    }
  }
  // The first outlet is the default only when no Value was given; a Value that is not listed does
  // not lead to this default.
  if (Value.empty() && List.ListCount() > 0) TryStep([&] { List.SetListIndex(0); });
}

// Lists the reasons for one status, those of the edited task first and then the general ones,
// whose TaskCode is empty.
template <class L>
void WOSDialogHelper::FillStatusReasonList(WOSData& Data, L& List, WOSField& Field, const std::string& Status) {
  if (Field.MasterTable().empty()) return;
  const std::vector<std::string> display = Field.DisplayFields().value_or(std::vector<std::string>{});
  std::string sortColumns;
  for (size_t i = 0; i < display.size(); ++i) sortColumns += (i ? "," : "") + display[i];
  std::shared_ptr<QorWebTable> table = Data.MasterData()->Table(Variant(Field.MasterTable()));
  table->Sort(sortColumns);
  int32_t longest = 0;
  bool found = false;
  const bool complete = TryStep([&] {
    // Without an edited task the general pass is the only one (its rows would come twice).
    std::vector<std::string> passes{editedTaskCode_};
    if (!editedTaskCode_.empty()) passes.push_back("");
    for (const std::string& task : passes) {
      for (const auto& row : table->NewEnum()) {
        if (Cell(*row, "TaskCode") != task || Cell(*row, "TaskStatus") != Status) continue;
        const std::string text = EntryText(*row, display);
        List.AddItem(text);
        // Preselection compares the first display column with the status itself, not with a
        // separate value.
        if (!display.empty() && Trim(Cell(*row, display[0])) == Status) {
          List.SetListIndex(List.NewIndex());
          found = true;
        }
        longest = std::max(longest, static_cast<int32_t>(Trim(text).size()));
      }
    }
  });
  // After a failed read the entries added so far stay, but no default selection or width is set.
  if (!complete) return;
  if (!found && List.ListCount() > 0) List.SetListIndex(0);
  if (Field.Name() == "TaskUpsellList") List.SetListIndex(-1);
  SetWidth(List, longest);
}

bool WOSDialogHelper::IsActiveToday(const std::string& Activation, const std::string& Deactivation) const {
  // The comparison is on text, which follows the calendar only if the stored dates have the same
  // ISO form. Both end days count as active, and an empty bound is open.
  const std::string today = ConfigUtil::FormatIsoDate(context_ ? context_->Now() : Clock::Now());
  return (Activation.empty() || Activation <= today) && (Deactivation.empty() || Deactivation >= today);
}

// Every "|"-separated part must be found in the column. An empty list passes before the table is
// looked at, so a null table raises an error only when there is something to check.
bool WOSDialogHelper::PrerequisitesPresent(const std::string& Prerequisites, QorWebTable* Table,
                                           const std::string& Column) {
  if (Prerequisites.empty()) return true;
  if (!Table) Raise(err::ObjectVariableNotSet, "WOSDialogHelper.PrerequisitesPresent");
  for (const std::string& part : Split(Prerequisites, "|"))
    if (Table->Find(Column, part)->Count() == 0) return false;
  return true;
}

std::string WOSDialogHelper::GetPickCode(const std::string& Entry, const std::string& FieldName) const {
  const std::vector<std::string> parts = Split(Entry, " - ");
  const auto at = pickCodeIndex_.find(FieldName);
  // A field that FillListFromMaster has not recorded uses part 0. With index 1, "Broken lock - 12"
  // gives "12"; an entry with too few parts gives an empty code.
  const size_t index = at == pickCodeIndex_.end() || FieldName.empty() ? 0 : static_cast<size_t>(at->second);
  return index < parts.size() ? parts[index] : std::string();
}

#define QOR_DIALOG_LISTS(L)                                                                                   \
  template void WOSDialogHelper::FillListFromMaster<L>(WOSData&, L&, WOSField&, const std::string&,           \
                                                        const std::string&, bool);                             \
  template void WOSDialogHelper::FillProcessingCodes<L>(L&, WOSData&, const std::string&, int32_t&);          \
  template void WOSDialogHelper::FillOutletList<L>(WOSData&, L&, WOSField&, const std::string&);              \
  template void WOSDialogHelper::FillStatusReasonList<L>(WOSData&, L&, WOSField&, const std::string&);
// The template bodies are in this source file, so other sources can link only to the list types
// instantiated here. A new list type needs its own line.
QOR_DIALOG_LISTS(forms::ComboBox)
QOR_DIALOG_LISTS(forms::ListBox)
#undef QOR_DIALOG_LISTS

}  // namespace qor::stavelin
