// FrmDefinitions: emptying a tab before it is loaded again, and the list helpers of the
// whole editor.

#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/ListComboFullView.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/IAreaDefinitions.h"

namespace qor::marrowby {

namespace {

// Every entry removed, the last first.
void RemoveAll(forms::ListItems& List) {
  // Counting down keeps the indexes still to be visited valid, because a removal shifts only the
  // entries behind it: three entries go as 2, 1, 0. An empty list starts at -1 and is left at
  // once.
  for (int i = List.ListCount() - 1; i >= 0; --i) List.RemoveItem(i);
}

void ClearTexts(FrmDefinitions::TextBoxes& Boxes) {
  for (kit::ConfigTextBox* box : Boxes.Elements()) box->SetText("");
}

}  // namespace

// Shifts and Plant go by Index, the other groups by the selected tab. The Fill methods append to
// their lists, so a list that is not emptied here would show its entries twice after the next
// load.
void FrmDefinitions::CleanList(int16_t Index) {
  const int16_t selected = SelectedTab();
  // The range test must come first: SelectedTab gives 0 when no tab is selected, and 0 must not
  // reach lstTableData. Tabs 1 and 2 of Shifts and Plant are left untouched when this is false.
  const bool selectedHolds = selected >= 1 && selected <= 5 && lstTableData(selected).ListCount() > 0;
  auto empty = [this](int k) { EmptyList(lstTableData(k)); };
  auto emptyDays = [this](auto& days) {
    for (auto* day : days.Elements()) EmptyList(*day);
  };
  auto emptyPattern = [this](PatternPage& page) {
    EmptyList(page.lstAvailable);
    EmptyList(page.lstApplied);
  };
  // The codes are unchecked while list 1 still has its rows; after CleanLVCodes there would be
  // nothing left to uncheck.
  auto codes = [this, &empty](int k, CodeFamily family) {
    empty(k);
    UncheckCodes(family, 1);
    CleanLVCodes(family, 1);
    CleanLVCodes(family, 2);
  };
  switch (Group()) {
    case DefinitionGroup::Shifts:
      switch (Index) {
        case 1: if (selectedHolds) { empty(Index); ClearTypeFields("BreakType"); } break;
        case 2: if (selectedHolds) { empty(Index); CleanTableBreaks(); } break;
        case 3: empty(Index); CleanTableShifts(); break;
        case 4: empty(Index); CleanTableWeeklyShifts(); break;
        case 5: empty(Index); CleanTableShiftPattern(); break;
        default: break;
      }
      break;
    case DefinitionGroup::Plant:
      switch (Index) {
        case 1: if (selectedHolds) { empty(Index); ClearTypeFields("PlantAreaType"); } break;
        case 2: if (selectedHolds) { empty(Index); CleanPlantArea(); } break;
        case 3: codes(3, CodeFamily::Plant); break;
        case 4: empty(4); emptyDays(plantWeek.cboDays); break;
        case 5: empty(5); emptyPattern(plantPatterns); break;
        default: break;
      }
      break;
    case DefinitionGroup::Routing:
    case DefinitionGroup::Market: {
      // Routing and Market have the same four tabs in the same order, so one switch serves both
      // and this flag picks the family's own controls.
      const bool routing = Group() == DefinitionGroup::Routing;
      switch (selected) {
        case 1: empty(1); break;
        case 2: codes(2, routing ? CodeFamily::Routing : CodeFamily::Market); break;
        case 3: empty(3); emptyDays(routing ? routWeek.cboDays : marketWeek.cboDays); break;
        case 4: empty(4); emptyPattern(routing ? routPatterns : marketPatterns); break;
        default: break;
      }
      break;
    }
    case DefinitionGroup::QuotaArea:
    case DefinitionGroup::QuotaGroup:
    case DefinitionGroup::QuotaSource:
      switch (selected) {
        case 1: codes(1, CodeFamily::Quota); EmptyList(lstRedistribute); break;
        case 2: empty(2); emptyDays(quotaWeek.cboDays); break;
        case 3: empty(3); emptyPattern(quotaPatterns); break;
        default: break;
      }
      break;
    case DefinitionGroup::None: break;
  }
}

// A table name other than these two changes nothing.
void FrmDefinitions::ClearTypeFields(const std::string& TableName) {
  if (TableName == "BreakType") {
    ClearTexts(txtBreaksType);
  } else if (TableName == "PlantAreaType") {
    ClearTexts(txtPlantAreaType);
    chkPlantAreaType.SetValue(0);
  }
}

// FillBreakList appends a blank entry and the break types to lstBreakTypes, so the combo is
// emptied along with the entry fields.
void FrmDefinitions::CleanTableBreaks() {
  ClearTexts(txtBreaks);
  FraBreakStart.Reset();
  EmptyList(lstBreakTypes);
}

// Both choice lists are refilled by appending in FillShiftList, the breaks as well as the roles.
void FrmDefinitions::CleanTableShifts() {
  ClearTexts(txtShifts);
  FraShiftTime(1).Reset();
  FraShiftTime(2).Reset();
  RemoveAll(lstShiftBreaks);
  EmptyList(lstShiftRole);
}

void FrmDefinitions::CleanTableWeeklyShifts() {
  ClearTexts(txtWeeklyShifts);
  for (forms::ComboBox* day : cboWeeklyShifts.Elements()) RemoveAll(*day);
}

void FrmDefinitions::CleanTableShiftPattern() {
  ClearTexts(txtShiftPatterns);
  RemoveAll(lstPatternBreaks);
  // A hidden applied list keeps its entries here; FillPattern empties it again before it adds the
  // weeks of the chosen pattern.
  if (lstPatternBreaksApplied.Visible()) RemoveAll(lstPatternBreaksApplied);
}

void FrmDefinitions::CleanPlantArea() {
  ClearTexts(txtPlantArea);
  EmptyList(lstPlantPredecessor);
  EmptyList(lstPlantType);
}

// The number of passes is fixed at the start, while the entry to remove is looked up anew as the
// current last one. The horizontal scroll width is set again after each removal, which RemoveAll
// does not do.
void FrmDefinitions::EmptyList(forms::ListBox& List) {
  for (int n = List.ListCount(); n > 0; --n) {
    List.RemoveItem(List.ListCount() - 1);
    kit::ListComboFullView::SetListHorizScrollWidth(List, false);
  }
}

void FrmDefinitions::EmptyList(forms::ComboBox& List) { RemoveAll(List); }

void FrmDefinitions::UnselectList(forms::ListBox& List) { UnselectListBreaks(List); }

// The comparison is exact, including case and blanks. Found is reset first, so an empty list
// answers false whatever the caller passed in.
void FrmDefinitions::ExistsInList(const forms::ListBox& List, const std::string& Text, bool& Found) const {
  Found = false;
  for (int i = 0; i < List.ListCount() && !Found; ++i) Found = List.List(i) == Text;
}

void FrmDefinitions::CleanLVCodes(CodeFamily Family, int16_t Index) {
  // Failures while removing rows are passed over and leave no error behind.
  TryStep([&] {
    auto& items = CodesOf(Family)->lvCodes(Index).ListItems();
    // Rows count from 1. Each removal has its own TryStep, so a row that fails does not keep the
    // rows before it from being removed.
    for (int i = items.Count(); i >= 1; --i) TryStep([&] { items.Remove(i); });
  });
  Err().Clear();
}

void FrmDefinitions::ClearCodeChecks(CodeFamily Family) {
  auto& items = CodesOf(Family)->lvCodes(1).ListItems();
  for (int i = items.Count(); i >= 1; --i) {
    const auto item = items(i);
    // The state is read before it is cleared, so that CodeChecked is called just for rows whose
    // check really goes away.
    const bool wasChecked = item->Checked();
    item->SetChecked(false);
    if (wasChecked && areas_) areas_->CodeChecked(*this, Family, *item);
  }
  // Reset after the loop, so an edit mark set during the CodeChecked calls does not outlast the
  // clearing.
  m_Edited = false;
}

}  // namespace qor::marrowby
