#include "Web/ControlKit/Picker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/TableWrapper.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ListComboFullView.h"

namespace qor::kit {
namespace {

constexpr double kBoxHeight = 255;     // twips
constexpr double kButtonHeight = 285;  // twips
constexpr double kGap = 30;            // twips between the parts
constexpr double kLayoutMargin = 315;  // the columns of the layout leave this much
constexpr double kRefreshMargin = 60;  // the columns set by RefreshColumns leave this much
constexpr int kCtrlA = 1;

double Room(double v) { return std::max(0.0, v); }

}  // namespace

Picker::Picker(forms::Control& container, std::string name) : UserControl(container, std::move(name), "Picker") {
  // The focus goes to the inner controls; Tab passes the control itself by.
  SetTabStop(false);
  chkPicker.SetCaption("Pick List");
  chkPicker.Move(0, 0, 1200, kBoxHeight);
  cmdClear.SetCaption("Clear");
  cmdReset.SetCaption("Reset");
  cmdClear.Move(0, 0, 600, kButtonHeight);
  cmdReset.Move(0, 0, 600, kButtonHeight);
  PickList.SetView(forms::lvwReport);
  PickList.ColumnHeaders().Add();
  PickList.SetFullRowSelect(true);
  PickList.SetMultiSelect(true);
  PickList.SetSorted(true);
  PickList.SetHideSelection(false);

  // The box: its notice first; unticked, nothing stays selected.
  chkPicker.Click.Connect([this] {
    Notice();
    if (chkPicker.Value() == forms::vbUnchecked)
      for (const auto& item : PickList.ListItems()) item->SetSelected(false);
  });
  cmdClear.Click.Connect([this] {
    for (const auto& item : PickList.ListItems()) item->SetSelected(false);
    chkPicker.SetValue(forms::vbUnchecked);
    Notice();
  });
  cmdReset.Click.Connect([this] {
    Setselected(storedSelection_);
    Notice();
  });
  // A click on an entry is always told; a click in the list ticks the box.
  PickList.ItemClick.Connect([this](forms::ListItem&) { SelectionChanged.Raise(); });
  PickList.Click.Connect([this] {
    if (chkPicker.Value() == forms::vbUnchecked) chkPicker.SetValue(forms::vbChecked);
    Notice();
  });
  PickList.KeyPress.Connect([this](int& keyAscii) {
    if (keyAscii != kCtrlA) return;
    for (const auto& item : PickList.ListItems()) item->SetSelected(true);
    Notice();
  });
  InitProperties.Connect([this] { UserControl_InitProperties(); });
  ReadProperties.Connect([this](forms::PropertyBag& bag) { UserControl_ReadProperties(bag); });
  WriteProperties.Connect([this](forms::PropertyBag& bag) { UserControl_WriteProperties(bag); });
  Resize.Connect([this] { Arrange(); });
}

void Picker::Notice() {
  if (!quiet_) SelectionChanged.Raise();
}

void Picker::SetButtons(const Translate& translator, const std::string& codePrefix) {
  cmdClear.SetCaption(translator.Phrase(codePrefix + "Clear", "Clear"));
  cmdReset.SetCaption(translator.Phrase(codePrefix + "Reset", "Reset"));
}

void Picker::SetEnabled(bool on) {
  enabled_ = on;
  PickList.SetEnabled(on);
  chkPicker.SetEnabled(on);
  cmdClear.SetEnabled(on);
  cmdReset.SetEnabled(on);
  PropertyChanged("Enabled");
}

void Picker::SetFullRowSelect(bool on) {
  PickList.SetFullRowSelect(on);
  PropertyChanged("FullRowSelect");
}

void Picker::SetHideSelection(bool on) {
  PickList.SetHideSelection(on);
  PropertyChanged("HideSelection");
}

void Picker::SetMultiSelect(bool on) {
  PickList.SetMultiSelect(on);
  PropertyChanged("MultiSelect");
}

void Picker::Preselect(bool flag) {
  if (!flag || PickList.ListItems().Count() == 0) return;
  Setselected("1|" + CStr(PickList.ListItems()(1)->Tag()));
}

std::string Picker::SelectionText(bool codes) const {
  std::string text = std::to_string(chkPicker.Value());
  for (const auto& item : PickList.ListItems())
    if (item->Selected()) text += "|" + (codes ? CStr(item->Tag()) : item->Text());
  return text;
}

void Picker::Setselected(const std::string& text) {
  Quietly(text, [&] { ApplySelection(text); });
}

void Picker::selectedSpecific(const std::string& text) {
  Quietly(text, [&] {
    if (auto current = PickList.SelectedItem()) current->SetSelected(false);
    if (text.empty()) {
      chkPicker.SetValue(forms::vbUnchecked);
      return;
    }
    chkPicker.SetValue(forms::vbChecked);
    const std::string code = Trim(text.substr(0, text.find('-')));
    for (const auto& item : PickList.ListItems()) {
      item->SetSelected(false);
      if (TextEquals(CStr(item->Tag()), code)) {
        item->SetSelected(true);
        PickList.SetHideSelection(false);
        break;
      }
    }
  });
}

void Picker::Clear() {
  if (auto current = PickList.SelectedItem()) current->SetSelected(false);
}

template <class F>
void Picker::Quietly(const std::string& text, F&& apply) {
  quiet_ = true;
  storedSelection_ = text;
  try {
    apply();
  } catch (const Error&) {
    quiet_ = false;
    throw;
  }
  quiet_ = false;
  PropertyChanged("Selected");
}

void Picker::ApplySelection(const std::string& text) {
  const bool all = checkAloneSelectsAll_ && text == "1";
  const std::vector<std::string> parts = text.empty() ? std::vector<std::string>{} : Split(text, "|");
  if (parts.empty()) {
    chkPicker.SetValue(forms::vbUnchecked);
  } else {
    // Stored requests may hold anything first: only 0, 1 and 2 are box states.
    const std::string& box = parts[0];
    chkPicker.SetValue(box == "1" ? forms::vbChecked : box == "2" ? forms::vbGrayed : forms::vbUnchecked);
  }
  for (const auto& item : PickList.ListItems()) {
    item->SetSelected(false);
    const std::string tag = CStr(item->Tag());
    for (size_t i = 1; i < parts.size(); ++i)
      if (TextEquals(tag, parts[i])) {
        item->SetSelected(true);
        break;
      }
  }
  if (all)
    for (const auto& item : PickList.ListItems()) item->SetSelected(true);
}

void Picker::SetFont(const gfx::Font& font) {
  chkPicker.SetFont(font);
  PropertyChanged("Font");
}

void Picker::ShowParts(bool on) {
  PickList.SetVisible(on);
  chkPicker.SetVisible(on);
  cmdClear.SetVisible(on);
  cmdReset.SetVisible(on);
}

std::string Picker::StartLoad() {
  std::string firstKey;
  if (auto first = PickList.GetFirstVisible()) firstKey = first->Key();
  PickList.ListItems().Clear();
  return firstKey;
}

void Picker::EndLoad(const std::string& firstKey) {
  if (!firstKey.empty() && PickList.ListItems().Exists(firstKey)) PickList.ListItems()(firstKey)->EnsureVisible();
}

std::shared_ptr<forms::ListItem> Picker::AddItem(int position, const std::string& code, const std::string& text) {
  // A repeated code keeps its first entry.
  if (PickList.ListItems().Exists("_" + code)) return nullptr;
  auto item = PickList.ListItems().Add(position, "_" + code, text);
  item->SetTag(Variant(code));
  return item;
}

void Picker::LoadList(QorWebTable& table, int16_t codeColumn, int16_t descColumn, int16_t secondColumn,
                      int16_t filterColumn) {
  const std::string firstKey = StartLoad();
  const int32_t rows = table.Count();
  if (rows == 0) {
    count_ = 0;
    ShowParts(false);
    return;
  }
  if (rows > std::numeric_limits<int16_t>::max()) Raise(err::Overflow, "Picker.LoadList");
  count_ = static_cast<int16_t>(rows);
  ShowParts(true);
  int position = 1;
  for (int32_t r = 1; r <= rows; ++r) {
    auto row = table.Row(r);
    if (filterColumn != 0 && !row->Field(Variant(filterColumn)).empty()) continue;
    const std::string code = row->Field(Variant(codeColumn));
    // A sorted list places the item by its text, not at the position asked for.
    auto item = AddItem(position, code, row->Field(Variant(descColumn)));
    if (!item) continue;
    if (secondColumn != 0 && doubleColumn_) item->SetSubItems(1, row->Field(Variant(secondColumn)));
    ++position;
  }
  EndLoad(firstKey);
  // The entries are measured on the shared screen context: the picker's own hDC would first
  // make its whole persistent image for nothing but the measuring.
  if (PickList.ColumnHeaders().Count() == 1)
    ListComboFullView::SetPickListHorizScrollWidth(PickList, gfx::DeviceContext::Measuring(), false);
}

Picker::Listing Picker::ListingOf(QorWebTable& table, int16_t codeColumn, int16_t descColumn, int16_t secondColumn,
                                  int16_t filterColumn) const {
  Listing listing;
  const int32_t rows = table.Count();
  if (rows > std::numeric_limits<int16_t>::max()) Raise(err::Overflow, "Picker.LoadList");
  listing.items.reserve(static_cast<size_t>(rows));
  std::unordered_set<std::string> listed;
  const Variant code(codeColumn), desc(descColumn), second(secondColumn), filter(filterColumn);
  // One row object is bound to each row in turn, as the table's Row binds a new one: the
  // walk only reads.
  QorWebRow row;
  const std::shared_ptr<TableWrapper>& wrapper = table.Wrapper();
  for (int32_t r = 1; r <= rows; ++r) {
    const dom::Node element = wrapper->RowAt(r);
    if (!element) Raise(kWebDataErrors, qorwderrTableInvalidRow);
    row.BindRow(element, wrapper, r);
    if (filterColumn != 0 && !row.Field(filter).empty()) continue;
    std::string c = row.Field(code);
    std::string d = row.Field(desc);
    if (!listed.insert(c).second) continue;
    // The second column is read for an item made, as LoadList reads it (it may fail).
    std::string t = secondColumn != 0 && doubleColumn_ ? row.Field(second) : std::string();
    listing.items.push_back({std::move(c), std::move(d), std::move(t)});
  }
  return listing;
}

std::string Picker::SelectedIn(const Listing& listing, const std::string& text) const {
  // The box as ApplySelection sets it, then each item it would select.
  const std::vector<std::string> parts = text.empty() ? std::vector<std::string>{} : Split(text, "|");
  const bool all = checkAloneSelectsAll_ && text == "1";
  std::string result = parts.empty() ? "0" : parts[0] == "1" ? "1" : parts[0] == "2" ? "2" : "0";
  const auto selects = [&](const Listing::Item& item) {
    bool on = all;
    for (size_t i = 1; i < parts.size() && !on; ++i) on = TextEquals(item.code, parts[i]);
    return on;
  };
  std::vector<const Listing::Item*> chosen;
  const int key = PickList.SortKey();
  const bool ascending = PickList.SortOrder() == forms::lvwAscending;
  const auto before = [ascending](const std::string& a, const std::string& b) {
    const int c = StrComp(a, b, vbTextCompare);
    return ascending ? c < 0 : c > 0;
  };
  if (!PickList.Sorted()) {
    for (const Listing::Item& item : listing.items)
      if (selects(item)) chosen.push_back(&item);
  } else if (key == 0) {
    // A list sorted by its text puts each new item after those that do not sort after it:
    // a stable sort by the description.
    for (const Listing::Item& item : listing.items)
      if (selects(item)) chosen.push_back(&item);
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](const Listing::Item* x, const Listing::Item* y) { return before(x->desc, y->desc); });
  } else {
    // Sorted by a sub-item: each item is placed as it is added, before its second column is
    // written (its own sort text then empty), among the items placed so far with theirs.
    static const std::string kNone;
    const auto placed = [key](const Listing::Item* item) -> const std::string& {
      return key == 1 ? item->second : kNone;
    };
    std::vector<const Listing::Item*> order;
    for (const Listing::Item& item : listing.items)
      order.insert(std::upper_bound(order.begin(), order.end(), &item,
                                    [&](const Listing::Item*, const Listing::Item* x) { return before(kNone, placed(x)); }),
                   &item);
    for (const Listing::Item* item : order)
      if (selects(*item)) chosen.push_back(item);
  }
  for (const Listing::Item* item : chosen) result.append("|").append(item->code);
  return result;
}

void Picker::LoadBUID(const std::string& codeList) {
  const std::string firstKey = StartLoad();
  // Only an empty text hides the parts: a user with one business unit must still see it and
  // be able to pick it.
  if (codeList.empty()) {
    ShowParts(false);
    return;
  }
  ShowParts(true);
  int position = 1;
  for (const std::string& pair : Split(codeList, "|")) {
    const std::vector<std::string> parts = Split(pair, "=");
    if (parts.size() < 2) Raise(err::SubscriptOutOfRange, "Picker.LoadBUID");
    if (AddItem(position, parts[0], parts[1])) ++position;
  }
  EndLoad(firstKey);
}

void Picker::SetCaption(const std::string& caption) {
  chkPicker.SetCaption(caption);
  PropertyChanged("Caption");
}

void Picker::SetDoubleColumn(bool on) {
  doubleColumn_ = on;
  RefreshColumns();
  PropertyChanged("DoubleColumn");
}

void Picker::SetColumnCodeValue(const std::string& caption) {
  codeCaption_ = caption;
  RefreshColumns();
}

void Picker::SetColumnDescValue(const std::string& caption) {
  descCaption_ = caption;
  RefreshColumns();
}

void Picker::SetFirstColumnRatio(float ratio) {
  firstColumnRatio_ = (ratio > 0 && ratio < 1) ? ratio : 1.0f;
  PropertyChanged("FirstColumnRatio");
}

void Picker::SetConfigID(const std::string& id) {
  configID_ = id;
  PropertyChanged("ConfigID");
}

void Picker::SetResourceID(int16_t id) {
  resourceID_ = id;
  PropertyChanged("ResourceID");
}

void Picker::SetConfigTable(const std::string& table) {
  configTable_ = table;
  PropertyChanged("ConfigTable");
}

void Picker::RefreshColumns() {
  auto& columns = PickList.ColumnHeaders();
  columns(1)->SetText(codeCaption_);
  const double width = Room(PickList.Width() - kRefreshMargin);
  if (doubleColumn_) {
    if (columns.Count() == 1) {
      columns.Add(0, "", descCaption_);
      columns(1)->SetWidth(width * firstColumnRatio_);
      columns(2)->SetWidth(width - columns(1)->Width());
    }
    columns(2)->SetText(descCaption_);
  } else if (columns.Count() == 2) {
    columns.Remove(2);
    columns(1)->SetWidth(width);
  }
}

void Picker::Arrange() {
  const double w = UserControl::Width(), h = UserControl::Height();
  chkPicker.Move(0, 0, w);
  const double listTop = chkPicker.Top() + chkPicker.Height() + kGap;
  PickList.Move(0, listTop, w, Room(h - cmdClear.Height() - chkPicker.Height() - 2 * kGap));
  const double clearWidth = Room(static_cast<double>(static_cast<int64_t>(std::round(w)) / 2) - kGap);
  cmdClear.Move(0, PickList.Top() + PickList.Height() + kGap, clearWidth);
  cmdReset.Move(clearWidth + kGap, cmdClear.Top(), Room(w - clearWidth - kGap));
  auto& columns = PickList.ColumnHeaders();
  const double width = Room(PickList.Width() - kLayoutMargin);
  PickList.SetHideColumnHeaders(!doubleColumn_);
  if (doubleColumn_ && columns.Count() == 2) {
    columns(1)->SetWidth(width * firstColumnRatio_);
    columns(2)->SetWidth(width - columns(1)->Width());
  } else {
    columns(1)->SetWidth(width);
  }
}

void Picker::UserControl_InitProperties() {
  enabled_ = true;
  chkPicker.SetCaption(GetExtender().Name());
  doubleColumn_ = false;
  firstColumnRatio_ = 1.0f;
  configID_.clear();
  configTable_.clear();
  resourceID_ = 0;
}

void Picker::UserControl_ReadProperties(forms::PropertyBag& bag) {
  SetEnabled(CBool(bag.ReadProperty("Enabled", Variant(true))));
  PickList.SetFullRowSelect(CBool(bag.ReadProperty("FullRowSelect", Variant(true))));
  PickList.SetHideSelection(CBool(bag.ReadProperty("HideSelection", Variant(false))));
  PickList.SetMultiSelect(CBool(bag.ReadProperty("MultiSelect", Variant(true))));
  PickList.SetSorted(CBool(bag.ReadProperty("Sorted", Variant(true))));
  Setselected(CStr(bag.ReadProperty("Selected", Variant(""))));
  chkPicker.SetFont(bag.ReadFont("Font", Ambient().Font));
  chkPicker.SetCaption(CStr(bag.ReadProperty("Caption", Variant(GetExtender().Name()))));
  firstColumnRatio_ = CSng(bag.ReadProperty("FirstColumnRatio", Variant(1.0f)));
  SetDoubleColumn(CBool(bag.ReadProperty("DoubleColumn", Variant(false))));
  configID_ = CStr(bag.ReadProperty("ConfigID", Variant("")));
  resourceID_ = CInt(bag.ReadProperty("ResourceID", Variant(int16_t(0))));
  configTable_ = CStr(bag.ReadProperty("ConfigTable", Variant("")));
}

void Picker::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("Enabled", Variant(enabled_), Variant(true));
  bag.WriteProperty("FullRowSelect", Variant(PickList.FullRowSelect()), Variant(true));
  bag.WriteProperty("HideSelection", Variant(PickList.HideSelection()), Variant(false));
  bag.WriteProperty("MultiSelect", Variant(PickList.MultiSelect()), Variant(true));
  bag.WriteProperty("Sorted", Variant(PickList.Sorted()), Variant(true));
  bag.WriteProperty("Selected", Variant(storedSelection_), Variant(""));
  bag.WriteFont("Font", chkPicker.Font(), Ambient().Font);
  bag.WriteProperty("Caption", Variant(chkPicker.Caption()), Variant(GetExtender().Name()));
  bag.WriteProperty("FirstColumnRatio", Variant(firstColumnRatio_), Variant(1.0f));
  bag.WriteProperty("DoubleColumn", Variant(doubleColumn_), Variant(false));
  bag.WriteProperty("ConfigID", Variant(configID_), Variant(""));
  bag.WriteProperty("ResourceID", Variant(resourceID_), Variant(int16_t(0)));
  bag.WriteProperty("ConfigTable", Variant(configTable_), Variant(""));
}

}  // namespace qor::kit
