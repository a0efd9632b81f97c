/*
 * Fills the tabbed detail area with the configured screens, either as a list of table rows or as a
 * grid of field and value pairs. Initialize stores the shared data, controls and configuration and
 * builds the tabs; AddToList and AddToFlexGrid then each look up a screen by name, fill their own
 * control, lay it over the tab strip and hide the other one. Both record the screen name in the
 * tag of fraMisc and set the buttons to suit the view. Initialize must come first, as both return
 * false without controls and screens.
 */
#include "Web/Ashgrove/Screens/cFrame.h"

#include <cmath>
#include <utility>
#include <vector>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/FlexGrid.h"
#include "Platform/Forms/FlexGridConstants.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/Ashgrove/EntryControl/ScreenConfig.h"
#include "Web/Ashgrove/EntryControl/cData.h"

namespace qor::ashgrove {
namespace {

constexpr gfx::Color kLinkBlue = gfx::RGB(0, 0, 255);

}  // namespace

std::string cFrame::T(const std::string& key) const { return translator_ ? translator_->Translate(key) : key; }

// Data and Screens are kept as plain pointers and must outlive their use here. Calling it again
// rebuilds the tabs from nothing.
void cFrame::Initialize(cData& Data, const DetailControls& Controls, std::shared_ptr<const QorTranslator> Translator,
                        const ScreenConfig& Screens) {
  data_ = &Data;
  controls_.emplace(Controls);
  translator_ = std::move(Translator);
  screens_ = &Screens;
  const DetailControls& c = *controls_;
  c.cmdAdd.SetCaption(T("Add"));
  c.cmdEdit.SetCaption(T("Edit"));
  c.cmdReset.SetCaption(T("Reset"));
  c.cmdDelete.SetCaption(T("Delete"));
  c.tsCommon.Tabs().Clear();
  for (const dom::Node& screen : Screens.Screens()) {
    const std::string type = ScreenConfig::Value(screen, "ScreenType");
    // Other screen types, such as "Dlg", get no tab.
    if (type != "Tab" && type != "TabList") continue;
    const std::string name = ScreenConfig::Value(screen, "ScreenName");
    // The untranslated name goes in beside the translated caption, so the name in the
    // configuration stays available in every language.
    auto tab = c.tsCommon.Tabs().Add(0, name, T(name));
    tab->SetTag(Variant(type));
  }
  // The selection below needs a first tab, and the collection counts from 1.
  if (c.tsCommon.Tabs().Count() == 0) {
    Raise(err::InvalidProcedureCall, "cFrame.Initialize", "The screen configuration holds no tab screen.");
  }
  c.tsCommon.Tabs().Item(1)->SetSelected(true);
}

void cFrame::PlaceOverTabs(forms::Control& View) const {
  const forms::TabStrip& tabs = controls_->tsCommon;
  // Leaves 60 twips free at the left, right and bottom and 450 at the top for the tabs themselves,
  // hence 2 * 60 = 120 off the width and 450 + 60 = 510 off the height.
  View.Move(tabs.Left() + 60, tabs.Top() + 450, tabs.Width() - 120, tabs.Height() - 510);
}

// Extends a stored code with its description from the master data: a KEY1 value "A" whose Desc is
// "North" becomes "A - North". Fields outside the table, empty values and codes without a matching
// row come back unchanged.
std::string cFrame::DisplayValue(const std::string& FieldID, const std::string& Value) const {
  struct Special {
    const char* id;
    const char* table;
    const char* match;
    std::vector<const char*> shown;
  };
  static const Special specials[] = {
      {"FSRLOGINID", "User", "LoginID", {"FirstName", "LastName"}},
      {"KEY1", "WorkOrderKey1", "Code", {"Desc"}},
      {"KEY2", "WorkOrderKey2", "Code", {"Desc"}},
      {"TIMESLOTCODE", "TimeSlot", "Code", {"TimeSlotStart", "TimeSlotEnd"}},
  };
  if (Value.empty() || !data_->MD()) return Value;
  const std::string id = UCase(FieldID);
  for (const Special& s : specials) {
    if (id != s.id) continue;
    std::string shown = Value;
    // A missing master table or row shows the bare value.
    TryStep([&] {
      auto table = data_->MD()->Table(Variant(s.table));
      for (int32_t r = 1; r <= table->Count(); ++r) {
        auto row = table->Row(r);
        if (row->Field(Variant(s.match)) != Value) continue;
        // Built in a separate string, so that a column failing halfway leaves the bare value in
        // shown.
        std::string text = Value;
        for (const char* column : s.shown) text += " - " + row->Field(Variant(column));
        shown = text;
        return;
      }
    });
    return shown;
  }
  return Value;
}

// An unknown screen returns false before any control is touched. A missing table also returns
// false, but by then the empty list with its headings is already on display.
bool cFrame::AddToList(const std::string& Name) {
  if (Name.empty() || !controls_ || !screens_) return false;
  const dom::Node screen = screens_->FindScreen(Name);
  if (screen.IsNull()) return false;
  const DetailControls& c = *controls_;
  forms::ListView& list = c.lvCommon;
  const std::string tableName = ScreenConfig::Value(screen, "ScreenTable");
  list.ListItems().Clear();
  list.ColumnHeaders().Clear();
  const std::vector<dom::Node> fields = ScreenConfig::Fields(screen);
  std::vector<std::string> ids;
  for (const dom::Node& f : fields) {
    ids.push_back(ScreenConfig::Value(f, "FieldID"));
    list.ColumnHeaders().Add(0, "", T(ids.back()))->SetTag(ids.back());
  }
  list.SetVisible(true);
  PlaceOverTabs(list);
  c.fraMisc.SetTag(ScreenConfig::Value(screen, "ScreenName"));
  c.fgCommon.SetVisible(false);
  auto table = data_->GetTable(tableName);
  if (!table) return false;
  for (int32_t r = 1; r <= table->Count(); ++r) {
    auto row = table->Row(r);
    std::shared_ptr<forms::ListItem> item;
    int sub = 0;
    for (const std::string& id : ids) {
      std::string value;
      // A column the table lacks is left out: the later values move one column left.
      if (!TryStep([&] { value = row->Field(Variant(id)); })) continue;
      if (!item) {
        // The first readable value creates the item and the later ones become its subitems; a row
        // without a readable column gets no item.
        item = list.ListItems().Add(0, "", value);
      } else {
        item->SetSubItems(++sub, value);
      }
    }
    // Holds the row number in the table, which can differ from the position in the list when rows
    // were left out.
    if (item) item->SetTag(Variant(r));
  }
  // Sized to the entries and their headings, so that a short code keeps its heading readable.
  if (list.ListItems().Count() > 0) AutoSizeColumns(list, nullptr, true);
  c.cmdAdd.SetEnabled(true);
  c.cmdEdit.SetEnabled(false);
  c.cmdDelete.SetEnabled(false);
  return true;
}

bool cFrame::AddToFlexGrid(const std::string& Name) {
  if (!controls_ || !screens_) return false;
  const DetailControls& c = *controls_;
  forms::FlexGrid& grid = c.fgCommon;
  grid.SetCols(2);
  // Cuts the grid back to its heading row, which drops the fields of the screen shown before.
  grid.SetRows(1);
  grid.SetTextMatrix(0, 0, T("Field"));
  grid.SetTextMatrix(0, 1, T("Value"));
  const dom::Node screen = screens_->FindScreen(Name);
  if (screen.IsNull()) return false;
  // The grid shows the first work order only. This read is not guarded, so an error here reaches
  // the caller.
  auto row = data_->GetTable("WorkOrder")->Row(1);
  const std::string screenName = ScreenConfig::Value(screen, "ScreenName");
  int i = 0;
  for (const dom::Node& field : ScreenConfig::Fields(screen)) {
    // Row 0 holds the headings, so the first field goes into row 1.
    ++i;
    // Each step of a row may fail alone: the row then shows what it got.
    TryStep([&] {
      grid.AddItem("");
      grid.SetRow(i);
      grid.SetCol(1);
    });
    std::string id, value;
    TryStep([&] { id = ScreenConfig::Value(field, "FieldID"); });
    TryStep([&] { value = row->Field(Variant(id)); });
    TryStep([&] { value = DisplayValue(id, value); });
    // Has to run while column 1 is current, because the next step moves to column 0 for the
    // caption.
    TryStep([&] { grid.SetText(" " + value); });
    TryStep([&] {
      grid.SetCol(0);
      grid.SetCellFontSize(8);
      grid.SetText(T(id));
      grid.SetCellFontUnderline(true);
      grid.SetCellForeColor(kLinkBlue);
    });
  }
  grid.SetVisible(true);
  PlaceOverTabs(grid);
  // Both columns get the same rounded half: a strip 9000 wide gives 4500 each.
  const int half = static_cast<int>(std::nearbyint(c.tsCommon.Width() / 2.0));
  grid.SetColWidth(0, half);
  grid.SetColWidth(1, half);
  grid.SetColAlignment(1, forms::flexAlignLeftCenter);
  c.fraMisc.SetTag(screenName);
  c.lvCommon.SetVisible(false);
  c.cmdAdd.SetEnabled(false);
  c.cmdEdit.SetEnabled(false);
  c.cmdDelete.SetEnabled(false);
  return true;
}

}  // namespace qor::ashgrove
