/*
 * Turns time-slot and reason tables into what the schedule dialogs show, and slot codes back into
 * start times. Slot lookups go through WithSlot, which scans the master table and hands the
 * matching row to a callback; the column names are settled per table by SlotColumn. ShowData
 * builds list keys that KeyDate and KeyCode later take apart, so these three must agree on the
 * separator. No state is kept between calls.
 */
#include "Web/Stavelin/DispatchActions/SlotChoices.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/Translate.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {
std::string Field(QorWebRow& row, const std::string& column) { return row.Field(Variant(column)); }

// The row of a slot code in the master table, with the table it stands in.
template <class F>
void WithSlot(QorWebData* MasterData, const std::string& Code, F&& found) {
  // Without master data or a "TimeSlot" table the callback is not run, so a caller's preset result
  // (-1 or an empty text) is its answer for "not found".
  if (!MasterData || !MasterData->Exists("TimeSlot")) return;
  const auto table = MasterData->Table(Variant("TimeSlot"));
  const std::string code = SlotChoices::SlotColumn(*table, "Code");
  for (const auto& row : table->NewEnum())
    if (Field(*row, code) == Code) {
      // The first row with the code wins; later rows with the same code are not looked at.
      found(*table, *row);
      return;
    }
}
}  // namespace

std::string SlotChoices::SlotColumn(const QorWebTable& Table, const std::string& Name) {
  // Columns count from 1 and are compared without regard to case. A table with "code" answers
  // "Code" here; one without it answers "TimeSlotCode", whether or not that column exists.
  for (int32_t i = 1; i <= Table.ColumnCount(); ++i)
    if (LCase(Table.ColumnName(i)) == LCase(Name)) return Name;
  return "TimeSlot" + Name;
}

int32_t SlotChoices::SlotStartMinute(QorWebData* MasterData, const std::string& Code) {
  int32_t start = -1;
  WithSlot(MasterData, Code, [&](const QorWebTable& table, QorWebRow& row) {
    const std::string at = Field(row, SlotColumn(table, "Start"));
    // A start with a colon, such as "08:30", is converted as a time of day; a plain "510" is taken
    // as 510 minutes.
    start = at.find(':') == std::string::npos ? static_cast<int32_t>(Val(at)) : kit::modTimeLine::TimeToMinutes(at);
  });
  return start;
}

void SlotChoices::MoveToSlot(Workorder& WO, Date Day, QorWebData* MasterData, const std::string& Code) {
  const int32_t start = SlotStartMinute(MasterData, Code);
  // Minute 0 is a valid start (midnight), so the test is for negative values, not for zero.
  WO.Reschedule(Day, start >= 0 ? start : WO.StartMin());
}

std::string SlotChoices::SlotDesc(QorWebData* MasterData, const std::string& Code) {
  std::string desc;
  WithSlot(MasterData, Code,
           [&](const QorWebTable& table, QorWebRow& row) { desc = Field(row, SlotColumn(table, "Desc")); });
  return desc;
}

// Without a bar, find gives npos and substr returns the whole key as the date.
std::string SlotChoices::KeyDate(const std::string& Key) { return Key.substr(0, Key.find('|')); }

std::string SlotChoices::KeyCode(const std::string& Key) {
  const size_t bar = Key.find('|');
  // The first bar splits the key: "D|AM" gives "AM", and a key without a bar has no code.
  return bar == std::string::npos ? std::string() : Key.substr(bar + 1);
}

void SlotChoices::ShowData(forms::ListView& List, QorWebTable* Result, Workorder& WO, QorWebData* MasterData,
                           const std::string& DateFormat) {
  List.ListItems().Clear();
  if (!Result) return;
  const std::string sms = WO.SMSID(), id = WO.WorkOrderID();
  for (int32_t i = 1; i <= Result->Count(); ++i) {
    auto row = Result->Row(i);
    // An answer can hold rows of other orders, so both identifiers must match.
    if (Field(*row, "SMSID") != sms || Field(*row, "WorkorderID") != id) continue;
    const std::string when = Field(*row, "ScheduleDate");
    const std::string code = Field(*row, "TimeSlotCode");
    Date day{};
    const std::string shown = TryParseDate(when, day) ? Format(Variant(day), DateFormat) : when;
    // The key keeps the host's own date text while the list shows the formatted one; a date that
    // can't be parsed is shown as it came.
    auto item = List.ListItems().Add(0, when + "|" + code, shown);
    item->SetSubItems(1, SlotDesc(MasterData, code));
  }
}

bool SlotChoices::LoadReasons(forms::ComboBox& Box, QorWebData* ReasonData, const std::string& JobType) {
  Box.Clear();
  bool reasons = false;
  if (ReasonData && ReasonData->Exists("Reason")) {
    const auto table = ReasonData->Table(Variant("Reason"));
    for (const auto& row : table->NewEnum()) {
      if (Field(*row, "JobStatus") != "UN") continue;
      // Set before the job type is compared, so the result can be true while the box stays empty.
      reasons = true;
      const std::string type = Field(*row, "JobType");
      if (type == JobType || type.empty()) Box.AddItem(Field(*row, "ReasonDesc"));
    }
  }
  if (reasons && Box.ListCount() > 0) Box.SetListIndex(0);
  return reasons;
}

std::shared_ptr<Translate> SlotChoices::TranslatorOr(const std::shared_ptr<Translate>& Given, QorWebData* MasterData) {
  if (Given) return Given;
  auto made = std::make_shared<Translate>();
  // Without master data the new translator is returned uninitialised; the result is not null
  // either way.
  if (MasterData) TryStep([&] { made->Initialize(*MasterData); });
  return made;
}

void SlotChoices::CaptionColumns(forms::ListView& List, const Translate& Translator) {
  // Both column headers must exist already. Their order matches ShowData: the date is the item
  // text, the description its first sub-item.
  List.ColumnHeaders().Item(1)->SetText(Translator.Phrase("frmTSP-AvailableDate", "Available Date"));
  List.ColumnHeaders().Item(2)->SetText(Translator.Phrase("frmTSP-AvailableTimeSlot", "Available TimeSlot"));
}

}  // namespace qor::stavelin
