/*
 * Fills the tabs of the definitions editor's area groups from the master tables and shows the
 * definition chosen there. FillAreaTab loads the collections and appends codes to the tab's lists;
 * ShowAreaDefinition later takes the chosen list entry as a code and looks its row up in the
 * tables again, so a tab has to be filled before it can show a choice. Both use the AreaTables
 * entry of the editor's group to find the helper and table names, and return at once without that
 * entry or without master data. Showing a model also replaces ModelCodes with a copy of its loaded
 * records.
 */
#include "Web/Marrowby/DefinitionsViews/AreaDefinitions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ListComboFullView.h"
#include "Web/Marrowby/DefinitionsViews/AreaTables.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/Module1.h"

namespace qor::marrowby {

namespace {


std::string Field(QorWebRow& Row, const std::string& Column) { return Row.Field(Variant(Column)); }

// A flag or code text as a whole number; empty or not a number reads 0.
int32_t WholeOrZero(const std::string& Text) {
  const Variant value(Text);
  // CLng is reached only for a non-empty numeric text, so "" and "x" give 0 without being
  // converted.
  return !Text.empty() && IsNumeric(value) ? CLng(value) : 0;
}

// The part of a list entry before its first "~".
std::string ModelCodeOf(const std::string& Entry) { return Entry.substr(0, Entry.find('~')); }

// With nothing chosen the result is an empty string, which the callers look up like any other
// code.
std::string ChosenEntry(const forms::ListBox& List) {
  return List.ListIndex() >= 0 ? List.List(List.ListIndex()) : std::string();
}

// The first row of the table whose "code" equals Code, or nullptr.
MasterDataController::RowPtr FindRow(const MasterDataController& Store, const std::string& Table,
                                     const std::string& Code) {
  return Store.Find(Table, "code", Code);
}

// Appends one entry per row in table order and neither clears the target nor skips repeated codes,
// so the target must be empty beforehand unless adding to it is wanted, as after the empty entry
// of a combo box.
template <class List>
void AddCodes(List& Target, const MasterDataController& Store, const std::string& Table) {
  for (const auto& row : Store.Table(Table)->NewEnum()) Target.AddItem(Field(*row, "Code"));
}

// Member 1 is the list of all areas, member 2 the list of the codes chosen for the shown model.
forms::ListView& CodeList(FrmDefinitions& Editor, CodeFamily Family, int Member) {
  return Editor.CodesOf(Family)->lvCodes(Member);
}

// The model text boxes of a family.
FrmDefinitions::TextBoxes& ModelBoxes(FrmDefinitions& Editor, CodeFamily Family) {
  switch (Family) {
    case CodeFamily::Routing: return Editor.txtRoutAreaModels;
    case CodeFamily::Plant: return Editor.txtPlantAreaModels;
    case CodeFamily::Market: return Editor.txtMarketAreaModels;
    case CodeFamily::Quota: break;
  }
  // Quota leaves the switch and is answered here, so the function has a result on every path.
  return Editor.txtQAreas;
}

PatternPage& PatternsOf(FrmDefinitions& Editor, CodeFamily Family) {
  switch (Family) {
    case CodeFamily::Routing: return Editor.routPatterns;
    case CodeFamily::Plant: return Editor.plantPatterns;
    case CodeFamily::Market: return Editor.marketPatterns;
    case CodeFamily::Quota: break;
  }
  return Editor.quotaPatterns;
}

// Fills every weekday control with the model codes (combo boxes after an empty entry).
template <class Choice>
void FillDays(WeeklyPage<Choice>& Page, const MasterDataController& Store, const std::string& Models) {
  for (Choice* day : Page.cboDays.Elements()) {
    // The test is settled at compile time from the page's type. A combo box holds one code, so it
    // needs the empty entry for a day without a model; its codes then start at index 1. A list box
    // can have several or no entries selected, and its codes start at index 0.
    if constexpr (std::is_same_v<Choice, forms::ComboBox>) {
      day->AddItem("");
      AddCodes(*day, Store, Models);
      kit::ListComboFullView::SetComboDropDownWidth(*day, false);
    } else {
      AddCodes(*day, Store, Models);
      kit::ListComboFullView::SetListHorizScrollWidth(*day, false);
    }
  }
}

// Shows a weekly definition of list-box weekdays: every found row in turn; each weekday's
// codes selected, their positions kept (joined by "|", "0" for a day without codes).
void ShowListDays(FrmDefinitions& Editor, WeeklyPage<forms::ListBox>& Page, const MasterDataController& Store,
                  const std::string& Table, const std::string& Code) {
  const auto found = Store.Search(Table, "code", Code);
  // The found rows are written to the same controls one after the other, so with a repeated code
  // the last row stays on view, unless a row with empty raw text ends the loop first. FindRow,
  // used for the other displays, takes the first row instead.
  for (const auto& row : found.Item(1)->NewEnum()) {
    Page.txtBoxes(1).SetText(Field(*row, "code"));
    if (row->RawText().empty()) return;
    Page.txtBoxes(2).SetText(Field(*row, "desc"));
    Editor.m_WeeklyShown.assign(WeeklyPage<forms::ListBox>::kDays, "");
    for (int d = 1; d <= WeeklyPage<forms::ListBox>::kDays; ++d) {
      forms::ListBox& day = Page.cboDays(d);
      // The weekday fields are read by position, not by name: day 1 is field 3, day 2 is field 4
      // and so on, so the column order of the weekly table matters here.
      const std::string field = row->Field(Variant(d + 2));
      Editor.UnselectList(day);
      std::string positions;
      // An empty field gives no pieces, which leaves positions empty. For the field "A|C" with A
      // at index 0 and C at index 2, positions grows to "|0|2" and is kept as "0|2". A code the
      // list lacks selects nothing, but its negative position is still recorded.
      for (const std::string& code : field.empty() ? std::vector<std::string>{} : Split(field, "|")) {
        const int at = Module1::FindListIndex(day, code);
        if (at >= 0) day.SetSelected(at, true);
        positions += "|" + std::to_string(at);
      }
      Editor.m_WeeklyShown[static_cast<size_t>(d - 1)] = positions.empty() ? "0" : positions.substr(1);
    }
  }
}


}  // namespace

// --- the tabs' lists -------------------------------------------------------------------------

void AreaDefinitions::FillAreaTab(FrmDefinitions& Editor, int16_t Tab) {
  const AreaTables* tables = AreaTables::Of(Editor.Group());
  if (!tables || !Editor.m_MasterData) return;
  const MasterDataController& store = *Editor.m_MasterData;
  // Taken before PopulateAreas, which fills the collection and would make the test false. The
  // plant tree is thus built when the areas are first loaded, not each time a tab is filled.
  const bool loading = Collections.Areas.empty();
  Collections.PopulateAreas(store, tables->Areas);
  if (loading && Editor.Group() == DefinitionGroup::Plant) LoadPlantTree(Editor);
  Collections.PopulateModels(store, tables->Models);
  Collections.PopulateLists(store, tables->Lists);
  const DefinitionGroup group = Editor.Group();
  if (Tab == tables->ModelTab) {
    if (tables->Family == CodeFamily::Quota) FillQuotaChoices(Editor);
    // The area list must be filled before a model can be shown, since FillModelCodes checks its
    // items and copies them to the chosen list.
    PopulateLVCodes(Editor, tables->Family);
    FillModelList(Editor, Tab);
  } else if (Tab == tables->WeeklyTab) {
    FillWeeklyLists(Editor, *tables);
  } else if (Tab == tables->PatternTab) {
    FillPatternLists(Editor, *tables);
  } else if (Tab == 1 && (group == DefinitionGroup::Routing || group == DefinitionGroup::Market)) {
    FillAreasView(Editor, tables->Areas, group == DefinitionGroup::Routing);
    // The entries come from the table itself, so a repeated code is listed again here although
    // Collections.Areas keeps it once.
    AddCodes(Editor.lstTableData(1), store, tables->Areas);
  } else if (Tab == 2 && group == DefinitionGroup::Plant) {
    AddCodes(Editor.lstTableData(2), store, "PlantArea");
    FillListPredecessor(Editor);
    Editor.FillList(Editor.lstPlantType, "PlantAreaType", "Code");
  }
}

// The tree object is made once and reused, so each call starts by clearing the nodes of the call
// before.
void AreaDefinitions::LoadPlantTree(FrmDefinitions& Editor) {
  if (!Editor.m_PlantTree) Editor.m_PlantTree = std::make_unique<cPlantAreaTree>(Editor.tv);
  cPlantAreaTree& tree = *Editor.m_PlantTree;
  tree.ClearTree();
  // A repeated code keeps its first row, as the area list does.
  for (const auto& row : Editor.m_MasterData->Table("PlantArea")->NewEnum()) TryStep([&] { tree.AddPArea(*row); });
  // A row that fails in AddPArea is passed over, and the error it may have left is dropped here so
  // that it is not taken for a failure of a later step.
  Err().Clear();
  // Linking waits until every row has been tried, so a predecessor may stand further down in the
  // table than the area that names it.
  tree.LinkTree();
}

void AreaDefinitions::FillModelList(FrmDefinitions& Editor, int16_t Tab) {
  forms::ListBox& list = Editor.lstTableData(Tab);
  for (size_t i = 0; i < Collections.Models.size(); ++i) {
    list.AddItem(Collections.Models[i].Code);
    // The item data is the model's position in Collections.Models counted from 1, so the first
    // model carries 1. NewIndex gives the place the entry really took in the list.
    list.SetItemData(list.NewIndex(), static_cast<int32_t>(i + 1));
  }
}

void AreaDefinitions::FillQuotaChoices(FrmDefinitions& Editor) {
  const MasterDataController& store = *Editor.m_MasterData;
  // Both lists are emptied first because this runs each time the quota model tab is filled.
  Editor.EmptyList(Editor.lstRedistribute);
  Editor.EmptyList(Editor.cmbRebalancing);
  for (const auto& row : store.Table("QuotaRedistribute")->NewEnum()) {
    Editor.lstRedistribute.AddItem(Field(*row, "Desc"));
    // The list shows the description and carries the code as item data. A code that is not a
    // number is carried as 0.
    Editor.lstRedistribute.SetItemData(Editor.lstRedistribute.NewIndex(), WholeOrZero(Field(*row, "Code")));
  }
  Editor.cmbRebalancing.AddItem("");
  for (const auto& row : store.Table("QuotaRebalance")->NewEnum()) {
    Editor.cmbRebalancing.AddItem(Field(*row, "Desc"));
    Editor.cmbRebalancing.SetItemData(Editor.cmbRebalancing.NewIndex(), WholeOrZero(Field(*row, "Code")));
  }
}

void AreaDefinitions::PopulateLVCodes(FrmDefinitions& Editor, CodeFamily Family) {
  forms::ListView& all = CodeList(Editor, Family, 1);
  // Items present mean the list was filled before: its columns exist already, and only the checks,
  // items and code rows of the last model have to go. Otherwise the columns of both lists are made
  // first.
  if (all.ListItems().Count() > 0) {
    Editor.CleanLVCodes(Family, 2);
    Editor.CleanLVCodes(Family, 1);
    HideCodesDetails(Editor, Family);
  } else {
    // The 1400 taken off leaves room for the description column of 1320: a list 5000 wide gets
    // 3600 + 1320 = 4920. The width of list 1 is used for both lists.
    const double width = all.Width() - 1400;
    for (int member : {1, 2}) {
      forms::ColumnHeaders& columns = CodeList(Editor, Family, member).ColumnHeaders();
      columns.Clear();
      columns.Add(1, "ShiftDesc", Editor.Phrase("Code", "Code"), width);
      columns.Add(2, "ShiftTime", Editor.Phrase("Description", "Description"), 1320);
    }
  }
  for (size_t i = 0; i < Collections.Areas.size(); ++i) {
    // Code "12" gets the key "x12". FillModelCodes gives the copy in the chosen list the same key,
    // and RemoveCode finds both items by it, so the two must stay equal. Collections.Areas holds
    // each code once, which keeps the keys distinct.
    const auto item = all.ListItems().Add(0, "x" + Collections.Areas[i].Code, Collections.Areas[i].Code);
    // The tag is the area's position in Collections.Areas counted from 1.
    item->SetTag(Variant(static_cast<int32_t>(i + 1)));
    item->SetSubItems(1, Collections.Areas[i].Desc);
  }
}

void AreaDefinitions::FillAreasView(FrmDefinitions& Editor, const char* Table, bool TravelTime) {
  forms::ListView& view = Editor.lvTableData;
  view.ListItems().Clear();
  // The columns are made again each time, from the view's width at that moment.
  const double half = view.Width() / 2 - 400;
  forms::ColumnHeaders& columns = view.ColumnHeaders();
  columns.Clear();
  view.SetView(forms::lvwReport);
  if (TravelTime) {
    // For a view 6000 wide half is 2600, so the three columns take 2600 + 2600 + 400 = 5600.
    columns.Add(1, "Code", Editor.Phrase("frmDetails-Code", "Code"), half);
    columns.Add(2, "Desc", Editor.Phrase("frmDetails-Desc", "Desc"), half);
    columns.Add(3, "TravelTime", Editor.Phrase("frmDetails-Time", "TravelTime"), 400);
  } else {
    columns.Add(1, "Code", Editor.Phrase("frmDetails-MACodelist", "Code"), half);
    columns.Add(2, "Desc", Editor.Phrase("frmDetails-MADesclist", "Desc"), 400);
  }
  // Sorting is on before the rows are added, so an item's place in the view need not be its place
  // in the table.
  view.SetSorted(true);
  for (const auto& row : Editor.m_MasterData->Table(Table)->NewEnum()) {
    const std::string code = Field(*row, "Code");
    const auto item = view.ListItems().Add(0, "id_" + code, code);
    item->SetSubItems(1, Field(*row, "Desc"));
    if (TravelTime) item->SetSubItems(2, Field(*row, "TravelTime"));
  }
}

void AreaDefinitions::FillListPredecessor(FrmDefinitions& Editor) {
  const MasterDataController& store = *Editor.m_MasterData;
  forms::ComboBox& combo = Editor.lstPlantPredecessor;
  // The empty entry is the choice for an area without a predecessor.
  combo.AddItem("");
  const auto types = store.Table("PlantAreaType");
  for (const auto& area : store.Table("PlantArea")->NewEnum()) {
    const std::string type = Field(*area, "PlantAreaType");
    for (const auto& row : types->NewEnum()) {
      // Any number other than 0 allows children, so "1" and "-1" both qualify, while an empty flag
      // does not. A type row that matches without the flag does not end the search.
      if (Field(*row, "Code") == type && WholeOrZero(Field(*row, "AllowChildren")) != 0) {
        combo.AddItem(Field(*area, "Code"));
        // One fitting type row is enough; going on would add the area again if the type code were
        // repeated.
        break;
      }
    }
  }
  kit::ListComboFullView::SetComboDropDownWidth(combo, false);
}

void AreaDefinitions::FillWeeklyLists(FrmDefinitions& Editor, const AreaTables& Tables) {
  const MasterDataController& store = *Editor.m_MasterData;
  AddCodes(Editor.lstTableData(static_cast<int16_t>(Tables.WeeklyTab)), store, Tables.Weekly);
  // The weekdays offer model codes, as a weekly definition assigns models to days. The quota page
  // has combo boxes and the other pages list boxes, and FillDays adapts to the type of the page it
  // is given.
  switch (Tables.Family) {
    case CodeFamily::Quota: FillDays(Editor.quotaWeek, store, Tables.Models); break;
    case CodeFamily::Routing: FillDays(Editor.routWeek, store, Tables.Models); break;
    case CodeFamily::Plant: FillDays(Editor.plantWeek, store, Tables.Models); break;
    case CodeFamily::Market: FillDays(Editor.marketWeek, store, Tables.Models); break;
  }
}

void AreaDefinitions::FillPatternLists(FrmDefinitions& Editor, const AreaTables& Tables) {
  const MasterDataController& store = *Editor.m_MasterData;
  AddCodes(Editor.lstTableData(static_cast<int16_t>(Tables.PatternTab)), store, Tables.Patterns);
  forms::ListBox& available = PatternsOf(Editor, Tables.Family).lstAvailable;
  // A pattern is made up of weekly definitions, so the available entries are the codes of the
  // weekly table.
  for (const auto& row : store.Table(Tables.Weekly)->NewEnum()) {
    available.AddItem(Field(*row, "Code"));
    kit::ListComboFullView::SetListHorizScrollWidth(available, false);
  }
}

// --- showing a chosen definition ---------------------------------------------------------

void AreaDefinitions::ShowAreaDefinition(FrmDefinitions& Editor, int16_t Tab) {
  const AreaTables* tables = AreaTables::Of(Editor.Group());
  if (!tables || !Editor.m_MasterData) return;
  const DefinitionGroup group = Editor.Group();
  if (Tab == tables->ModelTab) {
    // The text boxes are filled first, so a model that FillModelCodes then refuses still shows its
    // code and description.
    FillModelData(Editor, *tables);
    FillModelCodes(Editor, *tables);
  } else if (Tab == tables->WeeklyTab) {
    FillWeeklyData(Editor, *tables);
  } else if (Tab == tables->PatternTab) {
    FillPatternData(Editor, *tables);
  } else if (Tab == 1 && (group == DefinitionGroup::Routing || group == DefinitionGroup::Market)) {
    FillAreasView(Editor, tables->Areas, group == DefinitionGroup::Routing);
    FillAreaData(Editor, tables->Areas, 1);
  } else if (Tab == 1 && group == DefinitionGroup::Plant) {
    FillPlantTypeData(Editor);
  } else if (Tab == 2 && group == DefinitionGroup::Plant) {
    FillAreaData(Editor, "PlantArea", 2);
  }
}

void AreaDefinitions::FillAreaData(FrmDefinitions& Editor, const char* Table, int16_t Tab) {
  const std::string table = Table;
  // Any table other than the routing and market areas is taken as plant areas, so a new area table
  // needs its own case here.
  FrmDefinitions::TextBoxes& boxes = table == "RoutingArea"  ? Editor.txtRoutAreas
                                     : table == "MarketArea" ? Editor.txtMarketArea
                                                             : Editor.txtPlantArea;
  const auto row = FindRow(*Editor.m_MasterData, table, ChosenEntry(Editor.lstTableData(Tab)));
  if (!row) return;
  boxes(1).SetText(Field(*row, "code"));
  // A row with empty raw text shows only its code; the other fields keep what they held.
  if (row->RawText().empty()) return;
  boxes(2).SetText(Field(*row, "desc"));
  if (table == "RoutingArea") {
    boxes(3).SetText(Field(*row, "TravelTime"));
  } else if (table == "PlantArea") {
    // A predecessor or type the combo lacks leaves it without a choice.
    const int predecessor = Module1::FindListIndex(Editor.lstPlantPredecessor, Field(*row, "Predecessor"));
    Editor.lstPlantPredecessor.SetListIndex(predecessor);
    Editor.m_ShownPredecessorIndex = predecessor;
    const int type = Module1::FindListIndex(Editor.lstPlantType, Field(*row, "PlantAreaType"));
    Editor.lstPlantType.SetListIndex(type);
    Editor.m_ShownListIndex = type;
    // The node is found by the text just put into the code box, which for this table is boxes(1),
    // so this has to follow the filling of the boxes. Without a tree there is nothing to select.
    if (Editor.m_PlantTree) Editor.m_PlantTree->PreSelectNode(Editor.txtPlantArea(1).Text());
  }
}

void AreaDefinitions::FillPlantTypeData(FrmDefinitions& Editor) {
  const auto row = FindRow(*Editor.m_MasterData, "PlantAreaType", ChosenEntry(Editor.lstTableData(1)));
  if (!row) return;
  Editor.txtPlantAreaType(1).SetText(Field(*row, "code"));
  if (row->RawText().empty()) return;
  Editor.txtPlantAreaType(2).SetText(Field(*row, "desc"));
  // Only the value 1 ticks the box; an empty or non-numeric flag reads 0 and clears it.
  Editor.chkPlantAreaType.SetValue(WholeOrZero(Field(*row, "AllowChildren")) == 1 ? 1 : 0);
  Editor.m_ShownListIndex = Editor.lstPlantType.ListIndex();
}

void AreaDefinitions::FillModelData(FrmDefinitions& Editor, const AreaTables& Tables) {
  // An entry "M1~North" is cut to "M1". Without a "~" find returns npos and substr keeps the whole
  // entry.
  const std::string code = ModelCodeOf(ChosenEntry(Editor.lstTableData(static_cast<int16_t>(Tables.ModelTab))));
  const auto row = FindRow(*Editor.m_MasterData, Tables.Models, code);
  // Unlike the area displays, a row with empty raw text leaves even the code box as it was.
  if (!row || row->RawText().empty()) return;
  FrmDefinitions::TextBoxes& boxes = ModelBoxes(Editor, Tables.Family);
  boxes(1).SetText(Field(*row, "code"));
  boxes(2).SetText(Field(*row, "desc"));
  if (Tables.Family == CodeFamily::Routing) {
    boxes(3).SetText(Field(*row, "ZIP"));
    Editor.txtRoutAreaModelsDisabled(1).SetText(Field(*row, "Latitude"));
    Editor.txtRoutAreaModelsDisabled(2).SetText(Field(*row, "Longitude"));
  } else if (Tables.Family == CodeFamily::Quota) {
    // The selection of the model shown before is removed first, since the next call adds to what
    // is selected.
    Editor.UnselectList(Editor.lstRedistribute);
    const std::string redistribute = Field(*row, "Redistribute");
    Editor.SelectListBox(Editor.lstRedistribute, redistribute.empty() ? std::vector<std::string>{} : Split(redistribute, "|"),
                         true);
    forms::ComboBox& rebalancing = Editor.cmbRebalancing;
    // Clears the earlier model's choice, which would otherwise stay when no item matches below.
    rebalancing.SetListIndex(-1);
    const std::string rebalance = Field(*row, "Rebalance");
    // The comparison is between texts: item data 3 matches a stored "3" but not "03".
    for (int i = 0; i < rebalancing.ListCount(); ++i)
      if (std::to_string(rebalancing.ItemData(i)) == rebalance) rebalancing.SetListIndex(i);
  }
}

void AreaDefinitions::FillModelCodes(FrmDefinitions& Editor, const AreaTables& Tables) {
  const CodeFamily family = Tables.Family;
  CodePanel& panel = *Editor.CodesOf(family);
  const int16_t tab = static_cast<int16_t>(Tables.ModelTab);
  const std::string code = ModelCodeOf(ChosenEntry(Editor.lstTableData(tab)));
  panel.fraDetails.SetCaption(Editor.m_DetailsCaption + " " + code);
  // Unchecking the old items can call CodeChecked, which would take each one for a change by the
  // user, remove codes and mark the editor as edited. The flag makes it return at once. It must be
  // off again afterwards, or later checks would be ignored too.
  resetting_ = true;
  ReportAndEnd([&] { Editor.UncheckCodes(family, 1); }, [](const Error&) {});
  resetting_ = false;
  Err().Clear();
  // These two lines undo what RefuseModel did for a model shown earlier.
  EnableModel(Editor, family, true);
  Editor.m_ApplyBlocked = false;
  const AreaCollections::Records* loaded = Collections.ListOf(code);
  // A model without loaded records gets an empty list, so no codes of the model before remain. The
  // copy also lets codes be added and removed without touching Collections.
  ModelCodes = loaded ? *loaded : AreaCollections::Records{};
  // A model with exactly kCodeRows codes is still accepted.
  if (ModelCodes.size() > static_cast<size_t>(CodePanel::kCodeRows)) {
    RefuseModel(Editor, family, tab);
    return;
  }
  if (!loaded) {
    HideCodesDetails(Editor, family);
    return;
  }
  forms::ListView& all = panel.lvCodes(1);
  forms::ListView& chosen = panel.lvCodes(2);
  // n is the next position in the chosen list, counted from 1, so after the loop it is one more
  // than the number of copied items.
  int n = 1;
  // The loop runs over the areas, not over the records, so the chosen list follows the area order.
  // With areas A, B, C and a model holding C and A, it gets A at 1 and C at 2, n ends at 3 and the
  // caption reads "2/40".
  for (int i = 1; i <= all.ListItems().Count(); ++i) {
    const auto item = all.ListItems()(i);
    const bool member = std::any_of(ModelCodes.begin(), ModelCodes.end(),
                                    [&](const cBar& record) { return record.Code == item->Text(); });
    if (!member) continue;
    item->SetChecked(true);
    const auto copy = chosen.ListItems().Add(n, item->Key(), item->Text());
    copy->SetSubItems(1, item->SubItems(1));
    copy->SetChecked(true);
    ++n;
  }
  // All rows are hidden before drawing because DisplayCodesDetails only shows the rows it needs;
  // rows of a longer model shown before would stay visible.
  HideCodesDetails(Editor, family);
  // Passing false takes the proportions from the records, as the editor's arrays still belong to
  // the model shown before.
  DisplayCodesDetails(Editor, family, false);
  panel.lblCount.SetCaption(std::to_string(n - 1) + "/40");
  Editor.picRpt_Resize(family);
}

void AreaDefinitions::RefuseModel(FrmDefinitions& Editor, CodeFamily Family, int16_t Tab) {
  CodePanel& panel = *Editor.CodesOf(Family);
  forms::MsgBox(Editor.Phrase("msg-RecordCanNotBeDisplayed", "Record can not be displayed.") + " " +
                    panel.lblMaxCodes.Caption(),
                forms::vbOKOnly);
  Editor.cmdDelete(Tab).SetEnabled(false);
  Editor.cmdApply(Tab).SetEnabled(false);
  // The flag is kept besides the disabled button and is lifted when FillModelCodes shows the next
  // model.
  Editor.m_ApplyBlocked = true;
  EnableModel(Editor, Family, false);
  ModelCodes.clear();
  HideCodesDetails(Editor, Family);
}

void AreaDefinitions::EnableModel(FrmDefinitions& Editor, CodeFamily Family, bool On) {
  CodePanel& panel = *Editor.CodesOf(Family);
  // The quota boxes stay enabled even for a refused model; the code lists and the two controls
  // beside them follow On in every family.
  if (Family != CodeFamily::Quota)
    for (kit::ConfigTextBox* box : ModelBoxes(Editor, Family).Elements()) box->SetEnabled(On);
  panel.lvCodes(1).SetEnabled(On);
  panel.lvCodes(2).SetEnabled(On);
  panel.chkCodes.SetEnabled(On);
  panel.cmdCodesUncheck.SetEnabled(On);
}

void AreaDefinitions::FillWeeklyData(FrmDefinitions& Editor, const AreaTables& Tables) {
  const MasterDataController& store = *Editor.m_MasterData;
  const std::string code = ChosenEntry(Editor.lstTableData(static_cast<int16_t>(Tables.WeeklyTab)));
  // Routing, plant and market days can hold several codes and are shown by ShowListDays. A quota
  // day holds one code in a column found by name, and is handled below.
  switch (Tables.Family) {
    case CodeFamily::Routing: ShowListDays(Editor, Editor.routWeek, store, Tables.Weekly, code); return;
    case CodeFamily::Plant: ShowListDays(Editor, Editor.plantWeek, store, Tables.Weekly, code); return;
    case CodeFamily::Market: ShowListDays(Editor, Editor.marketWeek, store, Tables.Weekly, code); return;
    case CodeFamily::Quota: break;
  }
  const auto row = FindRow(store, Tables.Weekly, code);
  if (!row) return;
  WeeklyPage<forms::ComboBox>& page = Editor.quotaWeek;
  page.txtBoxes(1).SetText(Field(*row, "code"));
  if (row->RawText().empty()) return;
  page.txtBoxes(2).SetText(Field(*row, "desc"));
  Editor.m_WeeklyShown.assign(WeeklyPage<forms::ComboBox>::kDays, "");
  for (int d = 1; d <= WeeklyPage<forms::ComboBox>::kDays; ++d) {
    forms::ComboBox& day = page.cboDays(d);
    // A code the list lacks selects nothing.
    day.SetListIndex(Module1::FindListIndex(day, Field(*row, kWeekdayColumns[d - 1])));
    // Days count from 1 and the vector from 0. The combo's index is noted as text, read back after
    // the choice was made.
    Editor.m_WeeklyShown[static_cast<size_t>(d - 1)] = std::to_string(day.ListIndex());
  }
}

void AreaDefinitions::FillPatternData(FrmDefinitions& Editor, const AreaTables& Tables) {
  PatternPage& page = PatternsOf(Editor, Tables.Family);
  // Both lists are reset before the lookup, so a code that is not found leaves no pieces of the
  // pattern shown before.
  Editor.UnselectListBreaks(page.lstAvailable);
  Editor.EmptyList(page.lstApplied);
  const auto row = FindRow(*Editor.m_MasterData, Tables.Patterns,
                           ChosenEntry(Editor.lstTableData(static_cast<int16_t>(Tables.PatternTab))));
  if (!row) return;
  page.txtBoxes(1).SetText(Field(*row, "code"));
  if (row->RawText().empty()) return;
  page.txtBoxes(2).SetText(Field(*row, "desc"));
  const std::string weekly = Field(*row, "weekly");
  // The pieces are added in stored order and may repeat: "W1|W2|W1" gives three entries.
  for (const std::string& piece : Split(weekly, "|")) {
    page.lstApplied.AddItem(piece);
    if (Tables.Family == CodeFamily::Quota) kit::ListComboFullView::SetListHorizScrollWidth(page.lstApplied, false);
  }
}

}  // namespace qor::marrowby
