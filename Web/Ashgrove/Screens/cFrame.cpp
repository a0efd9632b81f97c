#include "Web/Ashgrove/Screens/cFrame.h"

#include <utility>

#include "Framework/QorUtility/QorTranslator.h"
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
#include "Web/Ashgrove/EntryControl/ScreenConfig.h"
#include "Web/Ashgrove/EntryControl/cData.h"

namespace qor::ashgrove {

std::string cFrame::T(const std::string& key) const { return translator_ ? translator_->Translate(key) : key; }

void cFrame::Initialize(cData& Data, const DetailControls& Controls, std::shared_ptr<const QorTranslator> Translator,
                        const ScreenConfig& Screens) {
  data_ = &Data;
  controls_.emplace(Controls);
  translator_ = std::move(Translator);
  screens_ = &Screens;
  const DetailControls& c = *controls_;
  for (forms::CommandButton* b : {&c.cmdAdd, &c.cmdEdit, &c.cmdDelete, &c.cmdReset}) {
    TryStep([&] { b->SetCaption(T(b->Tag())); });
  }
  c.tsCommon.Tabs().Clear();
  for (const dom::Node& screen : Screens.Screens()) {
    const std::string type = ScreenConfig::Value(screen, "ScreenType");
    if (type != "Tab" && type != "TabList") continue;
    const std::string name = ScreenConfig::Value(screen, "ScreenName");
    auto tab = c.tsCommon.Tabs().Add(0, name, T(name));
    tab->SetTag(Variant(type));
  }
  if (c.tsCommon.Tabs().Count() == 0) {
    Raise(err::InvalidProcedureCall, "cFrame.Initialize", "The screen configuration holds no tab screen.");
  }
  c.tsCommon.Tabs().Item(1)->SetSelected(true);
}

bool cFrame::AddToList(const std::string& Name) {
  if (!controls_ || !screens_) return false;
  const dom::Node screen = screens_->FindScreen(Name);
  if (screen.IsNull()) return false;
  const DetailControls& c = *controls_;
  forms::ListView& list = c.lvCommon;
  list.ListItems().Clear();
  list.ColumnHeaders().Clear();
  const std::vector<dom::Node> fields = ScreenConfig::Fields(screen);
  for (const dom::Node& f : fields) {
    const std::string id = ScreenConfig::Value(f, "FieldID");
    list.ColumnHeaders().Add(0, id, T(id))->SetTag(id);
  }
  auto table = data_->GetTable(ScreenConfig::Value(screen, "ScreenTable"));
  for (int32_t r = 1; r <= table->Count(); ++r) {
    auto row = table->Row(r);
    std::shared_ptr<forms::ListItem> item;
    for (size_t i = 0; i < fields.size(); ++i) {
      std::string value;
      const std::string id = ScreenConfig::Value(fields[i], "FieldID");
      TryStep([&] { value = row->Field(Variant(id)); });
      if (i == 0) {
        item = list.ListItems().Add(0, "", value);
        item->SetTag(Variant(r));
      } else {
        item->SetSubItems(static_cast<int>(i), value);
      }
    }
  }
  c.fraMisc.SetTag(Name);
  c.fgCommon.SetVisible(false);
  list.SetVisible(true);
  c.cmdAdd.SetEnabled(true);
  c.cmdEdit.SetEnabled(false);
  c.cmdDelete.SetEnabled(false);
  return true;
}

bool cFrame::AddToFlexGrid(const std::string& Name) {
  if (!controls_ || !screens_) return false;
  const dom::Node screen = screens_->FindScreen(Name);
  if (screen.IsNull()) return false;
  const DetailControls& c = *controls_;
  forms::FlexGrid& grid = c.fgCommon;
  const std::vector<dom::Node> fields = ScreenConfig::Fields(screen);
  grid.SetCols(2);
  grid.SetRows(static_cast<int>(fields.size()) + 1);
  // The field names in a third of the grid, the values in the rest, left aligned.
  const int names = static_cast<int>(grid.Width() / 3);
  grid.SetColWidth(0, names);
  grid.SetColWidth(1, static_cast<int>(grid.Width()) - names - 360);
  grid.SetColAlignment(1, forms::flexAlignLeftCenter);
  grid.SetTextMatrix(0, 0, T("Field"));
  grid.SetTextMatrix(0, 1, T("Value"));
  auto row = data_->GetTable("WorkOrder")->Row(1);
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string id = ScreenConfig::Value(fields[i], "FieldID");
    std::string value;
    TryStep([&] { value = row->Field(Variant(id)); });
    grid.SetTextMatrix(static_cast<int>(i) + 1, 0, T(id));
    grid.SetTextMatrix(static_cast<int>(i) + 1, 1, value);
  }
  c.fraMisc.SetTag(Name);
  c.lvCommon.SetVisible(false);
  grid.SetVisible(true);
  c.cmdAdd.SetEnabled(false);
  c.cmdEdit.SetEnabled(false);
  c.cmdDelete.SetEnabled(false);
  return true;
}

}  // namespace qor::ashgrove
