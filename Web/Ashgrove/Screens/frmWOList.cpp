#include "Web/Ashgrove/Screens/frmWOList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebFieldCursor.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/Ashgrove/EntryControl/cParams.h"
#include "Web/Ashgrove/Screens/ICallBack.h"
#include "Web/ControlKit/DialogLayout.h"
#include "Web/ControlKit/PickerFormat.h"

namespace qor::ashgrove {

namespace {

constexpr gfx::Color kSearchRed = gfx::RGB(192, 0, 0);
constexpr gfx::Color kTotalBlue = gfx::RGB(0, 0, 255);
constexpr std::string_view kNoSchedule = "8888-01-01";
constexpr std::string_view kViewOnlyOp = "QRT";
// Header key and shown column of the result list.
constexpr const char* kColumns[][2] = {{"WorkOrder", "WorkorderID"},   {"WorkSite", "AccountID"},
                                       {"JobType", "JobType"},         {"JobClass", "JobClass"},
                                       {"ScheduleDate", "ScheduleDate"}, {"DueDateTime", "DueDateTime"}};

using kit::DialogLayout;

// The answer's fields the list shows.
enum AnswerField { fWorkorderID, fAccountID, fJobType, fJobClass, fScheduleDate, fDueDateTime, fWorkorderUID,
                   fOrderingOperatorID, kAnswerFields };
constexpr const char* kAnswerFieldNames[kAnswerFields] = {"WorkorderID",  "AccountID",   "JobType",
                                                          "JobClass",     "ScheduleDate", "DueDateTime",
                                                          "WorkorderUID", "OrderingOperatorID"};

// A row's fields as Field reads them by name, each name's place in the head looked up once for
// all the rows (letter case ignored) and the rows read by a field cursor, without a row object
// each. When the head lacks a name every row is read through its row object, where Field fails,
// or adds the column, as it does.
class AnswerFields {
 public:
  explicit AnswerFields(QorWebTable& table) : table_(table), cursor_(table) {
    std::unordered_map<std::string, int> places;
    for (int32_t c = table.ColumnCount(); c >= 1; --c) places[LCase(table.ColumnName(c))] = c - 1;
    for (int f = 0; f < kAnswerFields; ++f) {
      const auto at = places.find(LCase(kAnswerFieldNames[f]));
      places_[f] = at == places.end() ? -1 : at->second;
      complete_ = complete_ && places_[f] >= 0;
    }
  }
  // Calls each with every row in turn, its fields then read.
  template <class Each>
  void ForEachRow(Each each) {
    if (complete_) return cursor_.ReadEach([&](int32_t) { each(); });
    for (int32_t r = 1; r <= table_.Count(); ++r) {
      const std::shared_ptr<QorWebRow> row = table_.Row(r);
      const uint32_t* block = row->FieldBlock().get();
      for (int f = 0; f < kAnswerFields; ++f) {
        if (places_[f] < 0) fields_[f] = row->Field(Variant(kAnswerFieldNames[f]));
        else {
          const auto at = static_cast<uint32_t>(places_[f]);
          fields_[f] = block && at < block[0] ? std::string(QorWebRow::BlockField(block, at)) : std::string();
        }
      }
      each();
    }
  }
  std::string_view operator()(AnswerField f) const {
    return complete_ ? cursor_.Field(static_cast<size_t>(places_[f])) : std::string_view(fields_[f]);
  }

 private:
  QorWebTable& table_;
  QorWebFieldCursor cursor_;
  int places_[kAnswerFields];
  bool complete_ = true;
  std::string fields_[kAnswerFields];  // the row's fields when read through its row object
};

// The day a picker shows (its time of day dropped).
double Day(const forms::DateTimePicker& picker) { return std::floor(CDate(picker.Value()).serial); }

// Restores the owner however the modal form ends.
struct OwnerSwitch {
  const DialogOwner& owner;
  explicit OwnerSwitch(const DialogOwner& o) : owner(o) {
    if (owner.Switch) owner.Switch(false);
  }
  ~OwnerSwitch() {
    if (owner.Switch) owner.Switch(true);
  }
  OwnerSwitch(const OwnerSwitch&) = delete;
  OwnerSwitch& operator=(const OwnerSwitch&) = delete;
};

}  // namespace

// Stored date texts in a regional pattern (an empty text stays empty); a text that stands
// in many rows, or came in an earlier answer, is formatted once while the pattern and the
// regional profile stay. A short text (16 bytes at most, as a date with its time is) is found
// first by its bytes, read as two numbers, in a small table of the texts met last.
class frmWOList::DateTexts {
 public:
  explicit DateTexts(const std::string& pattern)
      : pattern_(pattern), generation_(RegionalSettings::Generation()), recent_(kRecent) {}
  // True while the texts kept are still those the pattern makes (and not too many).
  bool Keeps(const std::string& pattern) const {
    return pattern == pattern_ && generation_ == RegionalSettings::Generation() && shown_.size() < kMostKept;
  }
  const std::string& operator()(std::string_view text) {
    if (text.size() > 16) return Shown(text);
    uint64_t high = 0, low = 0;
    if (!text.empty()) std::memcpy(&high, text.data(), std::min<size_t>(8, text.size()));
    if (text.size() > 8) std::memcpy(&low, text.data() + 8, text.size() - 8);
    const auto size = static_cast<uint32_t>(text.size());
    const uint64_t h = ((high ^ size) * 0x9E3779B97F4A7C15ull ^ low) * 0xC2B2AE3D27D4EB4Full;
    Recent& r = recent_[h >> (64 - kRecentBits)];
    if (r.shown && r.size == size && r.high == high && r.low == low) return *r.shown;
    r = Recent{high, low, size, &Shown(text)};
    return *r.shown;
  }

 private:
  const std::string& Shown(std::string_view text) {
    auto at = shown_.find(text);
    if (at == shown_.end()) {
      at = shown_.emplace(std::string(text), std::string()).first;
      if (!text.empty()) at->second = Format(Variant(CDate(Variant(at->first))), pattern_);
    }
    return at->second;
  }
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  static constexpr size_t kMostKept = 8192;
  static constexpr int kRecentBits = 11;
  static constexpr size_t kRecent = size_t{1} << kRecentBits;
  struct Recent {
    uint64_t high = 0, low = 0;
    uint32_t size = 0;
    const std::string* shown = nullptr;  // in shown_, which keeps its values in place
  };
  const std::string pattern_;
  const unsigned long generation_;
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> shown_;
  std::vector<Recent> recent_;
};

frmWOList::frmWOList() : Form("frmWOList", "frmWOList") {
  SetCaption("Work Order Search");
  SetTag("WOSearch");
  SetShowInTaskbar(false);
  LayoutForm();
  Load.Connect([this] { Form_Load(); });
  cmdWOSeachOK.Click.Connect([this] { cmdWOSeachOK_Click(); });
  cmdWOSeachClear.Click.Connect([this] { cmdWOSeachClear_Click(); });
  cmdEditWO.Click.Connect([this] { cmdEditWO_Click(); });
  cmdCancel.Click.Connect([this] { CloseForm(); });
  lvWO.Click.Connect([this] { CheckSelection(); });
  lvWO.ItemClick.Connect([this](forms::ListItem&) { CheckSelection(); });
  lvWO.DblClick.Connect([this] { lvWO_DblClick(); });
  lvWO.ColumnClick.Connect([this](forms::ColumnHeader& c) { lvWO_ColumnClick(c); });
  dpFromDue.Change.Connect([this] {
    if (dpFromDue.Value().IsNull()) dpToDue.SetValue(Variant::Null());
  });
}

void frmWOList::LayoutForm() {
  DialogLayout::Place(*this, 0, 0, 10470, 8160);
  struct Caption {
    forms::Label& label;
    const char* tag;
    const char* text;
  };
  for (const Caption& c : {Caption{lblWorkOrderID, "WorkOrder", "Work Order"},
                           Caption{lblFromDue, "FromDueDate", "From Due Date"},
                           Caption{lblToDue, "ToDueDate", "To Due Date"}}) {
    c.label.SetTag(c.tag);
    c.label.SetCaption(c.text);
  }
  DialogLayout::Place(lblWorkOrderID, 120, 150, 1200, 255);
  DialogLayout::Place(txtWorkOrderID, 1380, 120, 1800, 315);
  DialogLayout::Place(lblFromDue, 3420, 150, 1260, 255);
  DialogLayout::Place(dpFromDue, 4740, 120, 1860, 315);
  DialogLayout::Place(lblToDue, 6840, 150, 1140, 255);
  DialogLayout::Place(dpToDue, 8040, 120, 1860, 315);
  for (forms::DateTimePicker* p : {&dpFromDue, &dpToDue}) {
    p->SetCheckBox(true);
    p->SetValue(Variant::Null());
  }
  struct Pick {
    kit::Picker& picker;
    const char* table;
    const char* caption;
    int left;
  };
  for (const Pick& p : {Pick{ListJobType, "JobType", "Job Type", 120}, Pick{ListJobClass, "JobClass", "Job Class", 3000},
                        Pick{ListWS, "WorkSite", "Work Site", 5880}}) {
    p.picker.SetConfigTable(p.table);
    p.picker.SetTag(p.table);
    p.picker.SetCaption(p.caption);
    p.picker.SetMultiSelect(true);
    p.picker.SetFullRowSelect(true);
    p.picker.SetHideSelection(false);
    // A stored "1" is a ticked box with no code chosen, not every code.
    p.picker.SetCheckAloneSelectsAll(false);
    DialogLayout::Place(p.picker, p.left, 600, 2760, 2520);
  }
  struct Button {
    forms::CommandButton& button;
    const char* tag;
    const char* text;
  };
  for (const Button& b : {Button{cmdWOSeachOK, "Search", "Search"}, Button{cmdWOSeachClear, "Clear", "Clear"},
                          Button{cmdEditWO, "EditWO", "Edit WO"}, Button{cmdCancel, "Close", "Close"}}) {
    b.button.SetTag(b.tag);
    b.button.SetCaption(b.text);
  }
  DialogLayout::Place(cmdWOSeachOK, 8880, 660, 1215, 375);
  DialogLayout::Place(cmdWOSeachClear, 8880, 1140, 1215, 375);
  cmdWOSeachOK.SetDefault(true);
  lvWO.SetView(forms::lvwReport);
  lvWO.SetFullRowSelect(true);
  lvWO.SetHideSelection(false);
  lvWO.SetGridLines(true);
  lvWO.SetLabelEdit(forms::lvwManual);
  for (const auto& c : kColumns) lvWO.ColumnHeaders().Add(0, c[0], c[0], 1560)->SetTag(Variant(std::string(c[0])));
  DialogLayout::Place(lvWO, 120, 3240, 9975, 3780);
  DialogLayout::Place(lblErr, 120, 7170, 6600, 255);
  DialogLayout::Place(cmdEditWO, 7560, 7110, 1215, 375);
  DialogLayout::Place(cmdCancel, 8880, 7110, 1215, 375);
  cmdCancel.SetCancel(true);
}

void frmWOList::SetDateFormats(std::string DateFormat, std::string DateTimeFormat) {
  dateFormat_ = std::move(DateFormat);
  dateTimeFormat_ = std::move(DateTimeFormat);
}

std::string frmWOList::T(const std::string& key) const { return translator_ ? translator_->Translate(key) : key; }

void frmWOList::Form_Load() {
  cmdEditWO.SetEnabled(false);
  for (forms::DateTimePicker* p : {&dpFromDue, &dpToDue}) {
    p->SetDateFormat(2);
    p->SetCustomFormat(kit::PickerFormat(dateFormat_));
  }
}

void frmWOList::TranslateCaptions() {
  SetCaption(T(CStr(Tag())));
  for (forms::Label* l : {&lblWorkOrderID, &lblFromDue, &lblToDue}) l->SetCaption(T(CStr(l->Tag())));
  for (kit::Picker* p : {&ListJobType, &ListJobClass, &ListWS}) {
    p->SetCaption(T(CStr(p->Tag())));
    // The pick list's own buttons, with the phrases its SetButtons would take.
    p->cmdClear.SetCaption(T("Clear"));
    p->cmdReset.SetCaption(T("Reset"));
  }
  for (forms::CommandButton* b : {&cmdWOSeachOK, &cmdWOSeachClear, &cmdEditWO, &cmdCancel}) {
    b->SetCaption(T(CStr(b->Tag())));
  }
  auto& headers = lvWO.ColumnHeaders();
  for (int i = 1; i <= headers.Count(); ++i) headers.Item(i)->SetText(T(CStr(headers.Item(i)->Tag())));
}

void frmWOList::FillList(QorWebTable& Table) {
  // A list the person sorted is filled unsorted and sorted once at the end.
  const bool sorted = lvWO.Sorted();
  lvWO.SetSorted(false);
  lvWO.ListItems().Clear();
  if (!dates_ || !dates_->Keeps(dateFormat_)) dates_ = std::make_shared<DateTexts>(dateFormat_);
  if (!times_ || !times_->Keeps(dateTimeFormat_)) times_ = std::make_shared<DateTexts>(dateTimeFormat_);
  DateTexts& dates = *dates_;
  DateTexts& times = *times_;
  AnswerFields field(Table);
  std::string text, jobType, jobClass;
  const std::string none;
  const auto padded = [](std::string& into, std::string_view code) -> std::string_view {
    into.assign(code);
    return into.append("  ");
  };
  field.ForEachRow([&] {
    text.assign(field(fWorkorderID));
    auto item = lvWO.ListItems().Add(0, none, text);
    const std::string_view schedule = field(fScheduleDate);
    item->SetSubItemTexts({field(fAccountID), padded(jobType, field(fJobType)), padded(jobClass, field(fJobClass)),
                           schedule == kNoSchedule ? std::string_view() : dates(schedule), times(field(fDueDateTime))});
    const std::string_view operatorId = field(fOrderingOperatorID);
    text.assign(field(fWorkorderUID)).append(std::string_view(" | ")).append(operatorId);
    item->SetTag(Variant(text));
    if (operatorId == kViewOnlyOp) {
      item->SetForeColor(kSearchRed);
      item->SetSubItemsForeColor(kSearchRed);
    }
  });
  // The headers count too: a dispatcher reads what each column is. The widths do not depend
  // on the order: they are found while the items stand as they were made.
  if (Table.Count() > 0) AutoSizeColumns(lvWO, nullptr, true);
  lvWO.SetSorted(sorted);
  totalLine_ = translator_ ? translator_->Translate("TotalWO", std::to_string(Table.Count()))
                           : "TotalWO " + std::to_string(Table.Count());
  lblErr.SetCaption(totalLine_);
  lblErr.SetForeColor(kTotalBlue);
  if (Table.Count() > 0) {
    lvWO.SetSelectedItem(lvWO.ListItems().Item(1));
  }
  SetMousePointer(forms::vbDefault);
}

void frmWOList::ShowScreen(QorWebTable& Table, std::shared_ptr<const QorTranslator> Translator,
                           const DialogOwner& Owner) {
  translator_ = std::move(Translator);
  if (!Loaded()) forms::Load(*this);
  TranslateCaptions();
  FillList(Table);
  owner_ = Owner;
  forms::Screen::SetMousePointer(forms::vbDefault);
  const OwnerSwitch ownerOff(owner_);
  Show(forms::vbModal, owner_.Window ? owner_.Window->Parent() : nullptr);
}

void frmWOList::CloseForm() {
  if (Visible()) Hide();
}

void frmWOList::ShowMessage(const std::string& Key) {
  lblErr.SetCaption(T(Key));
  lblErr.SetForeColor(kSearchRed);
}

void frmWOList::cmdWOSeachOK_Click() {
  const bool fromDate = !dpFromDue.Value().IsNull();
  const bool toDate = !dpToDue.Value().IsNull();
  bool filterOn = false;
  for (kit::Picker* p : {&ListJobType, &ListJobClass, &ListWS}) filterOn = filterOn || p->selected().rfind("1|", 0) == 0;
  if (txtWorkOrderID.Text().empty() && !fromDate && !filterOn) {
    lvWO.ListItems().Clear();
    ShowMessage("EnterSelection");
    return;
  }
  if ((toDate && !fromDate) ||
      (fromDate && toDate && Day(dpFromDue) > Day(dpToDue))) {
    ShowMessage("InvalidDateRange");
    return;
  }
  SetMousePointer(forms::vbHourglass);
  lblErr.SetCaption("");
  cParams params;
  if (CallBack) CallBack->WorkOrderOK(params);
  SetMousePointer(forms::vbDefault);
  CloseForm();
}

void frmWOList::cmdWOSeachClear_Click() {
  lblErr.SetCaption("");
  txtWorkOrderID.SetText("");
  dpFromDue.SetValue(Variant::Null());
  dpToDue.SetValue(Variant::Null());
  for (kit::Picker* p : {&ListJobType, &ListJobClass, &ListWS}) p->Setselected("");
  lvWO.ListItems().Clear();
}

bool frmWOList::CheckSelection() {
  lblErr.SetCaption(totalLine_);
  lblErr.SetForeColor(kTotalBlue);
  auto item = lvWO.SelectedItem();
  if (!item) {
    cmdEditWO.SetEnabled(false);
    return false;
  }
  cmdEditWO.SetEnabled(true);
  const bool viewOnly = PartOfCodeDesc(CStr(item->Tag()), false) == kViewOnlyOp;
  cmdEditWO.SetCaption(T(viewOnly ? "ViewWO" : "EditWO"));
  return true;
}

void frmWOList::cmdEditWO_Click() {
  if (CheckSelection()) EditWO.Raise(*lvWO.SelectedItem());
  CloseForm();
}

void frmWOList::lvWO_DblClick() {
  if (CheckSelection()) EditWO.Raise(*lvWO.SelectedItem());
}

void frmWOList::lvWO_ColumnClick(forms::ColumnHeader& Column) {
  // Until the first click the list stands in the answer's order: every first click sorts
  // ascending.
  // The list is sorted once: by turning its order round, or in the new order once key and
  // order are set.
  const int key = Column.SubItemIndex();
  if (lvWO.Sorted() && lvWO.SortKey() == key) {
    lvWO.SetSortOrder(lvWO.SortOrder() == forms::lvwAscending ? forms::lvwDescending : forms::lvwAscending);
    return;
  }
  lvWO.SetSorted(false);
  lvWO.SetSortOrder(forms::lvwAscending);
  lvWO.SetSortKey(key);
  lvWO.SetSorted(true);
}

}  // namespace qor::ashgrove
