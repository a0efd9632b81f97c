/*
 * Reads definition and assignment rows from the store and turns them into lists of display
 * records, and passes schedule builds, store edits and dialog set-up on to the objects that do the
 * work. The definition lists resolve codes through further tables, down to shift times or routing
 * areas. The member lists share one row-to-record conversion, chosen by Kind, with an activity
 * test in front for technicians. Nothing is cached here, so each list call reads the store again.
 */
#include "Web/Marrowby/MasterData/SchedulerMod.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/ScheduleBuilder.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"

namespace qor::marrowby::SchedulerMod {
namespace {

using RowPtr = MasterDataController::RowPtr;
using RowList = MasterDataController::RowList;

std::string FieldOf(const RowPtr& row, const char* column) { return row->Field(Variant(column)); }

// The one default record is the empty entry 0, so the first push_back lands at index 1. A list
// without records still has size 1, which keeps size - 1 at 0.
RecordList NewList() { return RecordList(1); }

// A routing area model's areas: "Code(Priority)" of its "RAMList" rows, joined by ", ".
std::string AreasOf(const MasterDataController& Store, const std::string& Model) {
  std::vector<std::string> areas;
  // The result is held in a local because its rows live with it and must last through the loop.
  const auto found = Store.Table("RAMList")->Find("Model", Model);
  for (const RowPtr& row : found->NewEnum())
    areas.push_back(FieldOf(row, "Code") + "(" + FieldOf(row, "Priority") + ")");
  return Join(areas, ", ");
}

// What a weekday of a weekly row gives: the shift's times, or the routing model and areas.
using DayText = std::string (*)(const MasterDataController&, const std::string&);

// A shift from 08:00 to 16:30 gives "08:00-16:30". An unknown code gives an empty text, not a
// failure.
std::string ShiftDay(const MasterDataController& Store, const std::string& Code) {
  const RowPtr shift = Store.Find("Shift", "Code", Code);
  return shift ? FieldOf(shift, "StartTime") + "-" + FieldOf(shift, "StopTime") : std::string();
}

// A model M1 with areas N and S of priority 1 and 2 gives "M1: N(1), S(2)"; with no areas the text
// ends after the colon and space.
std::string RoutingDay(const MasterDataController& Store, const std::string& Code) {
  const RowPtr model = Store.Find("RoutingAreaModel", "code", Code);
  return model ? FieldOf(model, "code") + ": " + AreasOf(Store, FieldOf(model, "code")) : std::string();
}

// Serves shift and routing patterns alike: the caller names the two tables and passes the function
// that turns a weekday's code into text.
RecordList Patterns(const MasterDataController& Store, const char* patterns, const char* weeklies, DayText day) {
  RecordList list = NewList();
  const auto table = Store.Table(patterns);
  for (const RowPtr& pattern : table->NewEnum()) {
    const std::string weekly = FieldOf(pattern, "Weekly");
    if (weekly.empty()) continue;  // a pattern without weeks is skipped; the later ones stay
    cTableColumns record;
    record.Key() = record.Code = FieldOf(pattern, "Code");
    for (const std::string& code : Split(weekly, "|")) {
      const RowPtr row = Store.Find(weeklies, "code", code);
      // A weekly code without a row is left out, so the weeks after it move up: "A|X|B" with X
      // unknown lists A and B. A pattern with no known week is still listed, without weeks.
      if (!row) continue;
      cWeeklyShift week;
      week.PatternCode() = record.Code;
      week.WeeklyCode() = code;
      // Pointers to the record's seven weekday texts, in the same order as the column names below;
      // the two arrays are walked with one index and must be changed together.
      std::string* days[] = {&week.Sunday(),   &week.Monday(), &week.Tuesday(), &week.Wednesday(),
                             &week.Thursday(), &week.Friday(), &week.Saturday()};
      const char* columns[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
      for (size_t d = 0; d < 7; ++d) {
        const std::string value = FieldOf(row, columns[d]);
        // A weekday without a code keeps its default text and costs no lookup.
        if (!value.empty()) *days[d] = day(Store, value);
      }
      record.Weeks().Add(week);
    }
    list.push_back(std::move(record));
  }
  return list;
}

// Whether the technician is active on the store clock's today.
bool ActiveToday(const MasterDataController& Store, const std::string& Key) {
  // An unknown technician counts as not active, so the lists come back without records instead of
  // raising an error.
  const RowPtr user = Store.FindUser(Key);
  if (!user) return false;
  // Today is written in the same form as the stored dates, because ActiveOn is given all three as
  // texts.
  const std::string today = Format(Variant(Store.Context().Now()), "yyyy-mm-dd");
  return modFormats::ActiveOn(today, FieldOf(user, "ActivationDate"), FieldOf(user, "DeactivationDate"));
}

// Selects which columns MemberList reads and how it forms the key.
enum class Kind { Pattern, Exception, Break };

// Makes one record per row in the order given, without sorting or merging. Member U7 with a
// pattern from 2024-03-01 gets the key "U7~2024-03-01"; a break at 12:00 on that date gets
// "U7~2024-03-01~12:00". Two patterns with the same date therefore share a key.
RecordList MemberList(const RowList& rows, const std::string& Key, Kind kind) {
  RecordList list = NewList();
  for (const RowPtr& row : rows) {
    cTableColumns r;
    switch (kind) {
      case Kind::Pattern:
        r.Key() = Key + "~" + FieldOf(row, "EffectiveDate");
        r.EffectiveDate() = FieldOf(row, "EffectiveDate");
        r.Pattern() = FieldOf(row, "Pattern");
        // An empty offset is replaced by "0" first, so that CInt is not handed an empty text.
        r.RotationOffset() = CInt(Variant(FieldOf(row, "RotationOffset").empty() ? "0" : FieldOf(row, "RotationOffset")));
        break;
      case Kind::Exception:
        r.Key() = Key + "~" + FieldOf(row, "ScheduleDateStart");
        r.ScheduleDateStart() = FieldOf(row, "ScheduleDateStart");
        r.ScheduleDateEnd() = FieldOf(row, "ScheduleDateEnd");
        r.Model() = FieldOf(row, "Model");
        break;
      case Kind::Break:
        r.Key() = Key + "~" + FieldOf(row, "ScheduleDate") + "~" + FieldOf(row, "StartTime");
        r.ScheduleDate() = FieldOf(row, "ScheduleDate");
        r.StartTime() = FieldOf(row, "StartTime");
        r.Duration() = FieldOf(row, "Duration");
        r.Variance() = FieldOf(row, "Variance");
        r.Recurrence() = FieldOf(row, "Recurrence");
        break;
    }
    list.push_back(std::move(r));
  }
  return list;
}

// The rows are an argument, so the caller has already fetched them before the activity test; a
// failing lookup is raised for inactive technicians too.
RecordList UserList(const MasterDataController& Store, const std::string& Key, const RowList& rows, Kind kind) {
  return ActiveToday(Store, Key) ? MemberList(rows, Key, kind) : NewList();
}

}  // namespace

// The breaks are passed on as the stored list of codes, not resolved to times.
RecordList ListShifts(const MasterDataController& Store) {
  RecordList list = NewList();
  const auto table = Store.Table("Shift");
  for (const RowPtr& row : table->NewEnum()) {
    cTableColumns record;
    record.Key() = record.Code = FieldOf(row, "Code");
    record.ShiftTime() = FieldOf(row, "StartTime") + "-" + FieldOf(row, "StopTime");
    record.Breaks() = FieldOf(row, "Breaks");
    list.push_back(std::move(record));
  }
  return list;
}

RecordList ListRoutingAreaModels(const MasterDataController& Store) {
  RecordList list = NewList();
  // Both tables are asked for before the loop, so a failure to get either is raised even if the
  // other has no rows.
  auto models = Store.Table("RoutingAreaModel");
  if (Store.Table("RAMList")->Count() == 0) return list;
  for (const RowPtr& row : models->NewEnum()) {
    cTableColumns record;
    record.Key() = record.Code = record.RoutingModel() = FieldOf(row, "code");
    // Once "RAMList" has any row, a model without areas of its own is still listed, with an empty
    // area text.
    record.RoutingAreas() = AreasOf(Store, record.Code);
    list.push_back(std::move(record));
  }
  return list;
}

// Each weekday becomes the start and stop time of its shift.
RecordList ListShiftPatterns(const MasterDataController& Store) {
  return Patterns(Store, "ShiftPattern", "WeeklyShift", ShiftDay);
}

// Each weekday becomes the model code followed by its areas and priorities.
RecordList ListRoutingAreaPatterns(const MasterDataController& Store) {
  return Patterns(Store, "RoutingAreaPattern", "WeeklyRoutingArea", RoutingDay);
}

RecordList ListUserShiftPatterns(const MasterDataController& Store, const std::string& Key) {
  return UserList(Store, Key, Store.FindUserShift(Key), Kind::Pattern);
}
// Goes straight to MemberList, so the unit's rows are listed whatever today's date is.
RecordList ListBusinessUnitShiftPatterns(const MasterDataController& Store, const std::string& Key) {
  return MemberList(Store.FindBUShift(Key), Key, Kind::Pattern);
}
// Routing assignments are read through the same date, pattern and offset columns as shift
// assignments, hence the same Kind.
RecordList ListUserRoutingPatterns(const MasterDataController& Store, const std::string& Key) {
  return UserList(Store, Key, Store.FindUserRoutArea(Key), Kind::Pattern);
}
RecordList ListBusinessUnitRoutingPatterns(const MasterDataController& Store, const std::string& Key) {
  return MemberList(Store.FindBURoutArea(Key), Key, Kind::Pattern);
}
// Lists past and future exceptions alike; only the technician is tested against today, not the
// rows.
RecordList ListUserShiftExceptions(const MasterDataController& Store, const std::string& Key) {
  return UserList(Store, Key, Store.FindUserShiftException(Key), Kind::Exception);
}
RecordList ListBusinessUnitShiftExceptions(const MasterDataController& Store, const std::string& Key) {
  return MemberList(Store.FindBUShiftException(Key), Key, Kind::Exception);
}
RecordList ListUserRoutingExceptions(const MasterDataController& Store, const std::string& Key) {
  return UserList(Store, Key, Store.FindUserRoutAreaException(Key), Kind::Exception);
}
RecordList ListBusinessUnitRoutingExceptions(const MasterDataController& Store, const std::string& Key) {
  return MemberList(Store.FindBURoutAreaException(Key), Key, Kind::Exception);
}
// One record per stored row: a recurring break is not expanded into its days, and its recurrence
// is passed on as text.
RecordList ListUserBreakExceptions(const MasterDataController& Store, const std::string& Key) {
  return UserList(Store, Key, Store.FindUserBreakException(Key), Kind::Break);
}
RecordList ListBusinessUnitBreakExceptions(const MasterDataController& Store, const std::string& Key) {
  return MemberList(Store.FindBUBreakException(Key), Key, Kind::Break);
}

// The member set may be null; the builder then adds no unit layers and uses the technician's own
// rows alone.
void BuildMemberSchedule(QIMController& Controller, QorWebTable& Table, const std::string& UID, int16_t Days,
                         Date Start, int32_t Mode) {
  Controller.Builder().BuildMemberSchedule(Controller.BUMembers.get(), Table, UID, Days, Start, Mode);
}

// Here a null member set leaves no layers at all, so each day is still written but without a
// shift.
void BuildBusinessUnitSchedule(QIMController& Controller, QorWebTable& Table, int16_t Days, Date Start, int32_t Mode,
                               const std::string& BUID) {
  Controller.Builder().BuildBusinessUnitSchedule(Controller.BUMembers.get(), Table, Days, Start, Mode, BUID);
}

void MasterAdd(MasterDataController& Store, const std::string& TableName, const std::string& RowValues) {
  Store.Add(TableName, RowValues);
}

// The key texts are handed on by reference, so a change the store makes to them reaches the
// caller.
void MasterRemove(MasterDataController& Store, const std::string& TableName, std::string& KeyColumns,
                  std::string& KeyValues) {
  Store.Remove(TableName, KeyColumns, KeyValues);
}

namespace {

// The setters after the member, in the set-up's order.
void SetupRest(int32_t Mode, int32_t MemberKind, IShiftEditor& Dialog, QIMController* Controller,
               const std::shared_ptr<const kit::Translate>& Translator) {
  // Without a controller the setter is skipped, and the dialog keeps whatever it had.
  if (Controller) Dialog.Controller(Controller);
  Dialog.FormMode(Mode);
  Dialog.FormMember(MemberKind);
  Dialog.SetTranslate(Translator);
}

// Compared exactly, including case; a translated caption would not match.
constexpr const char* kBusinessUnitCaption = "Business Unit";

}  // namespace

void SetupShiftForm(int32_t Mode, int32_t MemberKind, Date Day, const std::string& Caption, IShiftEditor& Dialog,
                    const std::shared_ptr<Scheduler>& Member, QIMController* Controller,
                    const std::shared_ptr<const kit::Translate>& Translator) {
  // Returns before the first setter, so the dialog is left untouched.
  if (Caption == kBusinessUnitCaption) return;
  Dialog.SetDate(Day);
  if (Member) Dialog.SetUser(Member);
  SetupRest(Mode, MemberKind, Dialog, Controller, Translator);
}

void SetupShiftFormMulti(int32_t Mode, int32_t MemberKind, const std::string& Day, const std::string& Caption,
                         IShiftEditor& Dialog, const std::shared_ptr<Scheduler::Members>& Members,
                         QIMController* Controller, const std::shared_ptr<const kit::Translate>& Translator) {
  // Tested before the date is converted, so with this caption a text that is not a date raises
  // nothing.
  if (Caption == kBusinessUnitCaption) return;
  const Date date = CDate(Variant(Day));
  Dialog.SetDate(date);
  // Only a null pointer skips this setter; an empty selection is still handed over.
  if (Members) Dialog.SetUsers(Members);
  SetupRest(Mode, MemberKind, Dialog, Controller, Translator);
}

}  // namespace qor::marrowby::SchedulerMod
