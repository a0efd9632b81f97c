/*
 * Binds one kind of schedule model to its tables in the master data and answers questions about
 * them. Initialize resolves the table names the kind supplies and has to run first; a name left
 * empty gives a null table, which the later methods test for. Reads fall into three groups:
 * lookups cached against a table's change stamp, row searches for a list of members, and
 * definition lists with display texts. The reference walks go from a changed row through the
 * tables built on it until they reach the members affected.
 */
#include "Web/Marrowby/ScheduleModel/Archetype.h"

#include <algorithm>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/ScheduleModel/WeekRotation.h"
#include "Web/Marrowby/ScheduleModel/Internal/RowField.h"

namespace qor::marrowby {

using internal::RowField;

namespace {

// The weekday columns in the order a week is laid out, with the week's field of each.
struct WeekdayColumn {
  const char* Name;
  // A pointer to a member lets one loop over the weekdays write to the matching field of any week.
  std::string cWeeklyShift::*Field;
};
// Index 0 is Monday. Code that keeps its days Sunday first has to shift the index by one.
constexpr WeekdayColumn kWeekdays[] = {
    {"Monday", &cWeeklyShift::MondayHours},       {"Tuesday", &cWeeklyShift::TuesdayHours},
    {"Wednesday", &cWeeklyShift::WednesdayHours}, {"Thursday", &cWeeklyShift::ThursdayHours},
    {"Friday", &cWeeklyShift::FridayHours},       {"Saturday", &cWeeklyShift::SaturdayHours},
    {"Sunday", &cWeeklyShift::SundayHours}};

// One member of a model list as the texts show it.
enum MemberForm { kShareAndPriority, kShare, kShareComma, kPriority };
// Each entry starts with its separator, so entries can be appended in a loop. The caller cuts the
// first separator with Without: 2 characters for the ", " forms, 1 for the "," form.
std::string MemberEntry(QorWebRow& Row, int Form) {
  switch (Form) {
    case kShareAndPriority:
      return ", " + RowField(Row, "Code") + "(" + RowField(Row, "Proportion") + ")(" + RowField(Row, "AllocationPriority") +
             ")";
    case kShare: return ", " + RowField(Row, "Code") + "(" + RowField(Row, "Proportion") + ")";
    case kShareComma: return "," + RowField(Row, "Code") + "(" + RowField(Row, "Proportion") + ")";
    default: return ", " + RowField(Row, "Code") + "(" + RowField(Row, "Priority") + ")";
  }
}

// The text without its first Count characters (empty when shorter).
std::string Without(const std::string& Text, size_t Count) { return Text.size() > Count ? Text.substr(Count) : ""; }

// Only the shift kinds mark time off; a table without the column holds none.
bool TimeOffRow(const WebTablePtr& Table, const std::string& Code) {
  // A missing table or column means "not time off", so rows of the other kinds are kept by the
  // filters that call this.
  if (!Table || !Table->Exists("PTORelated")) return false;
  const auto rows = Table->Find("Code", Code);
  return rows->Count() > 0 && RowField(*rows->Row(1), "PTORelated") == "1";
}

}  // namespace

// Runs the same clearing as an explicit Terminate.
Archetype::~Archetype() { Terminate(); }

// An empty name means the kind has no such table and gives null. A name that is given but not in
// the document raises an error, so a null table never hides a missing one.
WebTablePtr Archetype::TableByName(MasterDataController& Store, const std::string& Name) {
  if (Name.empty()) return nullptr;
  if (!Store.Tables() || !Store.Tables()->Exists(Name)) Raise(kErrArchetypeNoTable, Name);
  return Store.Table(Name);
}

// Reads the first two columns by position, not by name, so the table's column order matters here.
// An empty name gives an empty dictionary, not null.
std::shared_ptr<Archetype::SkillDictionary> Archetype::CodeDictionary(MasterDataController& Store,
                                                                         const std::string& Name) {
  auto dictionary = std::make_shared<SkillDictionary>();
  if (Name.empty()) return dictionary;
  const WebTablePtr table = TableByName(Store, Name);
  for (const WebRowPtr& row : table->NewEnum())
    dictionary->Add(row->Field(Variant(int32_t{1})), row->Field(Variant(int32_t{2})));
  return dictionary;
}

// Looks up every table into a local before any field is changed. If a lookup raises, the object
// still holds its former kind and tables. The moves below then replace them together.
void Archetype::Initialize(MasterDataController& Store, ModelPtr Kind, int32_t LoadType, CodeListPtr Codes) {
  if (!Kind) Raise(err::ObjectVariableNotSet, "Archetype.Initialize");
  // Still refers to the same object after Kind is moved into kind_, because just the pointer
  // moves.
  IModel& kind = *Kind;
  WebTablePtr preBase = TableByName(Store, kind.PreBaseName());
  WebTablePtr base = TableByName(Store, kind.BaseName());
  WebTablePtr model = TableByName(Store, kind.ModelName());
  WebTablePtr list = TableByName(Store, kind.ModelListName());
  WebTablePtr weekly = TableByName(Store, kind.WeeklyName());
  WebTablePtr pattern = TableByName(Store, kind.PatternName());
  WebTablePtr schedule = TableByName(Store, kind.SchedName(LoadType));
  WebTablePtr exception = TableByName(Store, kind.ExceptionName(LoadType));
  WebTablePtr extra = TableByName(Store, kind.ExtraName(LoadType));
  QorWebData& document = *Store.Tables();
  // The skill tables are optional: a document without them gives null and raises nothing. Once the
  // kind has a skill table, though, the "Skill" table must exist, or CodeDictionary raises.
  WebTablePtr skill = document.Exists("UserSkill") ? TableByName(Store, kind.SkillName()) : nullptr;
  WebTablePtr skillException =
      document.Exists("UserSkillException") ? TableByName(Store, kind.SkillExceptionName()) : nullptr;
  std::shared_ptr<SkillDictionary> skillBase = skill ? CodeDictionary(Store, "Skill") : nullptr;

  kind_ = std::move(Kind);
  PreBaseTable = std::move(preBase);
  BaseTable = std::move(base);
  ModelTable = std::move(model);
  ListTable = std::move(list);
  WeeklyTable = std::move(weekly);
  PatternTable = std::move(pattern);
  ScheduleTable = std::move(schedule);
  ExceptionTable = std::move(exception);
  ExtraTable = std::move(extra);
  SkillTable = std::move(skill);
  SkillExceptionTable = std::move(skillException);
  SkillBase = std::move(skillBase);
  // The former set is shut down before its replacement is made, as others may still share the
  // pointer.
  if (ModelSet) ModelSet->Terminate();
  ModelSet = std::make_shared<Models>();
  // Comes last because the models receive this object and may read the tables just assigned.
  ModelSet->Initialize(kind_, *this, std::move(Codes));
}

// Ends the model set and empties the lookup caches. The table pointers stay, so a later lookup
// builds its cache again. References handed out by the cached lookups end here.
void Archetype::Terminate() {
  if (ModelSet) ModelSet->Terminate();
  memberIndexes_.clear();
  patternWeeks_.clear();
  weeklyDays_.clear();
}

// --- lookups -------------------------------------------------------------------------------

void Archetype::CheckDefinitions() {
  const WebTablePtr& table = PatternTable ? PatternTable : WeeklyTable;
  const uint64_t stamp = table ? table->GetElement().ChangeStamp() : 0;
  // A stamp of 0 counts as unknown, so nothing is reused and both caches are emptied at each
  // lookup. Otherwise they live until the stamp moves.
  if (stamp != definitionsStamp_ || stamp == 0) {
    patternWeeks_.clear();
    weeklyDays_.clear();
    definitionsStamp_ = stamp;
  }
}

// Gives the codes of a pattern's weeks in order, or an empty list for an unknown pattern. The
// reference points into the cache, so it ends when a later lookup finds a new stamp or a stamp of
// 0; copy the list to keep it longer.
const std::vector<std::string>& Archetype::PatternWeeks(const std::string& Pattern) {
  CheckDefinitions();
  if (const auto kept = patternWeeks_.find(Pattern); kept != patternWeeks_.end()) return kept->second;
  std::vector<std::string> weeks;
  if (PatternTable) {
    const auto found = PatternTable->Find("code", Pattern);
    if (found->Count() > 0) {
      const std::string weekly = RowField(*found->Row(1), "Weekly");
      // An empty field leaves the list empty, so a caller can take an empty list as "no weeks".
      if (!weekly.empty()) weeks = Split(weekly, "|");
    }
  }
  // Unknown patterns are stored too, which spares the search the next time.
  return patternWeeks_.emplace(Pattern, std::move(weeks)).first->second;
}

// An unknown week gives an empty optional; a known week without hours gives seven empty texts. The
// returned reference has the same lifetime as the one from PatternWeeks.
const Archetype::WeekDays& Archetype::WeeklyDays(const std::string& Weekly) {
  CheckDefinitions();
  if (const auto kept = weeklyDays_.find(Weekly); kept != weeklyDays_.end()) return kept->second;
  WeekDays days;
  if (WeeklyTable) {
    const auto found = WeeklyTable->Find("code", Weekly);
    if (found->Count() > 0) {
      // The shift by one works out as follows: Monday, d = 0, goes to place 1, Saturday, d = 5, to
      // place 6, and Sunday, d = 6, to (6 + 1) % 7 = 0.
      days.emplace();
      // kWeekdays runs from Monday; the days are kept Sunday first.
      for (size_t d = 0; d < 7; ++d) (*days)[(d + 1) % 7] = RowField(*found->Row(1), kWeekdays[d].Name);
    }
  }
  return weeklyDays_.emplace(Weekly, std::move(days)).first->second;
}

// Finds a member's rows without scanning the table for each call: one pass groups the rows by UID,
// and the groups serve until the table's stamp changes. Table must not be null. The returned list
// belongs to the index and ends when that is rebuilt.
const Archetype::RowList& Archetype::MemberRows(const WebTablePtr& Table, const std::string& UID) {
  // Static, so that a member without rows can also be answered with a reference that stays valid.
  static const RowList kNone;
  MemberIndex& index = memberIndexes_[Table.get()];
  const uint64_t stamp = Table->GetElement().ChangeStamp();
  // A stamp of 0 forces a rebuild here as well. The rows are cleared first, or they would be
  // listed twice.
  if (index.Stamp != stamp || stamp == 0) {
    index.Rows.clear();
    for (const WebRowPtr& row : Table->NewEnum()) index.Rows[RowField(*row, "UID")].Add(row);
    index.Stamp = stamp;
  }
  const auto found = index.Rows.find(UID);
  return found == index.Rows.end() ? kNone : found->second;
}

// Adds to Result, in table order, the rows whose UID is in MemberList and that Keep accepts.
// Result is not cleared, so several searches can share one list. MemberList has a bar before and
// after each UID, as in "|T1|T2|".
void Archetype::FindRows(RowList& Result, const std::string& MemberList, const WebTablePtr& Table,
                         const std::function<bool(QorWebRow&)>& Keep) {
  // The shortest list naming a member, such as "|A|", has three characters. Stopping at two also
  // keeps "||" from matching rows with an empty UID.
  if (MemberList.size() <= 2 || !Table) return;
  for (const WebRowPtr& row : Table->NewEnum()) {
    // A row whose filter fails is left out; the next row is tested as usual.
    TryStep([&] {
      // The bars make it a whole-code match: "|T1|" is not found in "|T10|". Keep runs just for
      // rows of the wanted members.
      if (MemberList.find("|" + RowField(*row, "UID") + "|") != std::string::npos && Keep(*row)) Result.Add(row);
    });
  }
}

void Archetype::FindPattern(RowList& Result, const std::string& MemberList) {
  FindRows(Result, MemberList, ScheduleTable, [](QorWebRow&) { return true; });
}

// Leaves out exceptions whose model marks time off. A row without a model is kept without a
// lookup.
void Archetype::FindException(RowList& Result, const std::string& MemberList) {
  FindRows(Result, MemberList, ExceptionTable, [this](QorWebRow& row) {
    const std::string model = RowField(row, "Model");
    return model.empty() || !TimeOffRow(ModelTable, model);
  });
}

void Archetype::FindExtra(RowList& Result, const std::string& MemberList) {
  // Proficiency rows have no break type.
  const bool typed = ExtraTable && ExtraTable->Exists("BreakType");
  // Whether the column exists is settled once, before the scan. A null ExtraTable is handled
  // inside FindRows, which returns at once.
  FindRows(Result, MemberList, ExtraTable, [this, typed](QorWebRow& row) {
    if (!typed) return true;
    const std::string type = RowField(row, "BreakType");
    return type.empty() || !TimeOffRow(PreBaseTable, type);
  });
}

void Archetype::FindSkills(RowList& Result, const std::string& MemberList) {
  FindRows(Result, MemberList, SkillTable, [](QorWebRow&) { return true; });
}

void Archetype::FindSkillException(RowList& Result, const std::string& MemberList) {
  FindRows(Result, MemberList, SkillExceptionTable, [](QorWebRow&) { return true; });
}

// Writes the display text of one weekday into the week. dModelTable must have been filled
// beforehand, as GetPattern does. An empty cell leaves the field as it was.
void Archetype::FillWeekday(cWeeklyShift& Week, int Weekday, QorWebRow& WeeklyRow,
                            const Dictionary<std::string, RowList>& Groups) {
  const std::string value = RowField(WeeklyRow, kWeekdays[Weekday].Name);
  if (value.empty()) return;
  const int32_t type = kind_->ModelType();
  const int form = type == mtQuotaArea ? kShareAndPriority
                   : type == mtQuotaGroup || type == mtQuotaSource ? kShareComma
                                                                   : kPriority;
  // Lives outside the loop so that members of several models gather in one text. Each round
  // rewrites the field from the longer list.
  std::string members;
  for (const std::string& code : Split(value, "|")) {
    const WebRowPtr* model = dModelTable->Find(code);
    // A code without a model row is passed over; the remaining codes still count.
    if (!model) continue;
    std::string& text = Week.*kWeekdays[Weekday].Field;
    if (type == mtShift) {
      // A shift shows its times, not its code. With several codes in the cell, the last one that
      // is known stays.
      text = RowField(**model, "StartTime") + "-" + RowField(**model, "StopTime");
    } else if (type == mtQuotaArea || type == mtQuotaGroup || type == mtQuotaSource || type == mtRoutingArea ||
               type == mtPlantArea || type == mtMarketArea) {
      // The heading lists all codes of the cell, so "A|B" shows as "A,B" in front of the members.
      const std::string days = Replace(value, "|", ",");
      if (const RowList* list = Groups.Find(RowField(**model, "code"))) {
        for (const WebRowPtr& member : *list) members += MemberEntry(*member, form);
        text = days + ":" + Without(members, 1);
      } else {
        text = days + " : " + Without(members, 2);
      }
    }
  }
}

// Builds a record for each pattern with its weeks in the order they run from Day. Day is both
// input and output: it comes back as the short date text of the date that was read.
Archetype::DefinitionList Archetype::GetPattern(std::string& Day) {
  const Date date = DateValue(Day);
  Day = ShortDateText(date);
  // Element 0 is a blank record and the patterns start at 1. Without any patterns the blank record
  // alone is returned.
  DefinitionList result(1);
  if (!PatternTable || PatternTable->Count() == 0) return result;
  const Dictionary<std::string, WebRowPtr> weeklies = ConfigGlobals::IndexRowsByCode(*WeeklyTable);
  Dictionary<std::string, RowList> groups;
  if (ListTable) groups = ConfigGlobals::GroupRowsByModel(*ListTable);
  // Made anew on each call, so FillWeekday sees the current models. Without a model table it stays
  // empty and the weekday texts stay blank.
  dModelTable = std::make_shared<RowDictionary>();
  if (ModelTable) *dModelTable = ConfigGlobals::IndexRowsByCode(*ModelTable);
  const int64_t count = WeekRotation::WeekCount(date);
  for (const WebRowPtr& pattern : PatternTable->NewEnum()) {
    const std::string weekly = RowField(*pattern, "Weekly");
    if (weekly.empty()) continue;  // a pattern without weeks is skipped alone
    const std::vector<std::string> weeks = Split(weekly, "|");
    const int32_t n = static_cast<int32_t>(weeks.size());
    // The index, from 0, of the week that is current on the date, worked out from the running week
    // count and the pattern's length.
    const int32_t start = WeekRotation::Start(count, n);
    cTableColumns record;
    record.ID = record.Code = RowField(*pattern, "Code");
    for (int32_t j = 0; j < n; ++j) {
      // Wraps round the end of the pattern: with n = 4 and start = 2 the order is 2, 3, 0, 1.
      const int32_t at = (start + j) % n;
      const WebRowPtr* row = weeklies.Find(weeks[static_cast<size_t>(at)]);
      // A week that is not defined is left out, and the others keep their own numbers.
      if (!row) continue;
      cWeeklyShift week;
      week.WeekShiftName = RowField(**row, "code");
      // The number is the week's place in the pattern, counted from 1, not its place in this list.
      // In the example above the first week shown has number 3.
      week.WeekNumber = static_cast<int16_t>(at + 1);
      for (int d = 0; d < 7; ++d) FillWeekday(week, d, **row, groups);
      week.ID = record.Code;
      record.SP_Shifts.Add(std::move(week));
    }
    result.push_back(std::move(record));
  }
  return result;
}

// Builds the model definitions for the five getters below, with the members joined into one text.
// Fields picks the pair of record fields to fill and must be 0, 1 or 2, as it indexes the two
// arrays unchecked.
Archetype::DefinitionList Archetype::ModelList(bool OnlyWithMembers, int MemberForm, int Fields) {
  if (!ModelTable) Raise(err::ObjectVariableNotSet, "Archetype.ModelList");
  // Without list rows the answer is a single blank record, even if models exist.
  if (!ListTable || ListTable->Count() == 0) return DefinitionList(1);
  const Dictionary<std::string, RowList> groups = ConfigGlobals::GroupRowsByModel(*ListTable);
  DefinitionList result;
  for (const WebRowPtr& row : ModelTable->NewEnum()) {
    const std::string code = RowField(*row, "code");
    const RowList* list = groups.Find(code);
    // Decides whether a model without members is dropped or listed with an empty member text.
    if (OnlyWithMembers && !list) continue;
    std::string members;
    if (list)
      for (const WebRowPtr& member : *list) members += MemberEntry(*member, MemberForm);
    // The blank element 0 is added with the first model that qualifies. If none does, the result
    // has size 0, unlike the size 1 returned above.
    if (result.empty()) result.resize(1);
    cTableColumns record;
    record.ID = record.Code = code;
    std::string* model[] = {&record.RAM_Model, &record.PAM_Model, &record.MAM_Model};
    std::string* area[] = {&record.RAM_Area, &record.PAM_Area, &record.MAM_Area};
    *model[Fields] = code;
    *area[Fields] = Without(members, 2);
    result.push_back(std::move(record));
  }
  return result;
}

// Lists the working shifts from element 1 on, leaving out time off. An empty table gives one blank
// record, while a table holding nothing but time off gives an empty list, so callers have to cope
// with both sizes.
Archetype::DefinitionList Archetype::GetShift() {
  if (!ModelTable) Raise(err::ObjectVariableNotSet, "Archetype.GetShift");
  if (ModelTable->Count() == 0) return DefinitionList(1);
  DefinitionList result;
  for (const WebRowPtr& row : ModelTable->NewEnum()) {
    if (RowField(*row, "PTORelated") == "1") continue;
    if (result.empty()) result.resize(1);
    cTableColumns record;
    record.ID = record.Code = RowField(*row, "code");
    record.S_ShiftTime = RowField(*row, "StartTime") + "-" + RowField(*row, "StopTime");
    record.S_Breaks = RowField(*row, "Breaks");
    result.push_back(std::move(record));
  }
  return result;
}

// Routing, plant and market models without members are left out, and each kind fills its own pair
// of fields.
Archetype::DefinitionList Archetype::GetRout() { return ModelList(true, kPriority, 0); }
Archetype::DefinitionList Archetype::GetPlant() { return ModelList(true, kPriority, 1); }
Archetype::DefinitionList Archetype::GetMarket() { return ModelList(true, kPriority, 2); }
// The quota lists keep models without members and use the same pair of fields as routing.
Archetype::DefinitionList Archetype::GetQuotaA() { return ModelList(false, kShareAndPriority, 0); }
Archetype::DefinitionList Archetype::GetQuotaGS() { return ModelList(false, kShare, 0); }

// --- changes and reference walks ------------------------------------------------------------

void Archetype::Add(QorWebTable& Table, const std::string& RowValues) { Table.AddRow(Variant(RowValues)); }

// Removes the first row that matches the key; no match changes nothing. Both texts are altered for
// the caller when the values use "~": columns "UID~Pattern" with values "T1~P4" become
// "UID,Pattern" and "T1,P4".
void Archetype::Remove(QorWebTable& Table, std::string& KeyColumns, std::string& KeyValues) {
  if (KeyValues.find('~') != std::string::npos) {
    KeyColumns = Replace(KeyColumns, "~", ",");
    KeyValues = Replace(KeyValues, "~", ",");
  }
  const auto found = Table.FindwClause(KeyColumns, KeyValues);
  if (found->Count() > 0) Table.RemoveRow(found->Row(1)->Index());
}

// Last step of the walk: collects the members scheduled on the pattern. The UID is both key and
// value, so a member with several rows is kept once.
void Archetype::FindPatternReferences(MemberResult& Result, const std::string& Pattern) {
  if (!ScheduleTable) return;
  for (const WebRowPtr& row : ScheduleTable->NewEnum()) {
    if (RowField(*row, "Pattern") != Pattern) continue;
    const std::string uid = RowField(*row, "UID");
    Result.TryAdd(uid, uid);
  }
}

// Goes from a week to the patterns that contain it, and from each of them to the members.
void Archetype::FindWeeklyReferences(MemberResult& Result, const std::string& Weekly) {
  if (!PatternTable) return;
  for (const WebRowPtr& row : PatternTable->NewEnum()) {
    const std::vector<std::string> weeks = Split(RowField(*row, "Weekly"), "|");
    // Compares whole entries after splitting, so W1 does not match a pattern that contains just
    // W10.
    if (std::find(weeks.begin(), weeks.end(), Weekly) != weeks.end()) FindPatternReferences(Result, RowField(*row, "Code"));
  }
}

// Reaches members by two ways: through the weeks and patterns that use the model, and directly
// through exceptions that name it. With Drop the model is also removed from ModelSet.
void Archetype::FindModelReferences(MemberResult& Result, const std::string& Model, bool Drop) {
  if (Drop && ModelSet) ModelSet->Remove(Model);
  if (WeeklyTable) {
    for (const WebRowPtr& row : WeeklyTable->NewEnum()) {
      bool uses = false;
      for (const WeekdayColumn& day : kWeekdays) {
        const std::vector<std::string> codes = Split(RowField(*row, day.Name), "|");
        // A model may stand on several days of a week; gathering that in one flag starts the walk
        // below once per week.
        uses = uses || std::find(codes.begin(), codes.end(), Model) != codes.end();
      }
      if (uses) FindWeeklyReferences(Result, RowField(*row, "Code"));
    }
  }
  if (ExceptionTable) {
    for (const WebRowPtr& row : ExceptionTable->NewEnum()) {
      if (RowField(*row, "Model") != Model) continue;
      const std::string uid = RowField(*row, "UID");
      Result.TryAdd(uid, uid);
    }
  }
}

// A base code can belong to several models, so each list row found starts a walk of its own.
void Archetype::FindBaseReferences(MemberResult& Result, const std::string& Base, bool Drop) {
  if (!ListTable) return;
  const auto found = ListTable->FindwClause("Code", Base);
  for (const WebRowPtr& row : found->NewEnum())
    FindModelReferences(Result, RowField(*row, "Model"), Drop);
}

// Applies just to kinds whose tables really are break types and breaks; for the others the call
// does nothing. From there the walk runs type, break, shift, week, pattern, member.
void Archetype::FindBreakTypeReferences(MemberResult& Result, const std::string& BreakType, bool Drop) {
  if (kind_->PreBaseName() != "BreakType" || !BaseTable) return;
  for (const WebRowPtr& row : BaseTable->NewEnum())
    if (RowField(*row, "BreakType") == BreakType) FindBreakReferences(Result, RowField(*row, "Code"), Drop);
}

// Breaks are a bar-separated field of the shift row and are compared entry by entry.
void Archetype::FindBreakReferences(MemberResult& Result, const std::string& Break, bool Drop) {
  if (kind_->BaseName() != "Break" || !ModelTable) return;
  for (const WebRowPtr& row : ModelTable->NewEnum()) {
    const std::vector<std::string> breaks = Split(RowField(*row, "Breaks"), "|");
    if (std::find(breaks.begin(), breaks.end(), Break) != breaks.end())
      FindModelReferences(Result, RowField(*row, "Code"), Drop);
  }
}

void Archetype::FindWeeklyReferencesDown(DownReferences& Result) {
  if (!PatternTable) return;
  for (const WebRowPtr& row : PatternTable->NewEnum()) {
    const std::string weekly = RowField(*row, "Weekly");
    // Follows the first week of each pattern alone, and with Drop false, so ModelSet is left as it
    // is.
    if (!weekly.empty()) FindModelReferencesDown(Result, Split(weekly, "|").front(), false);
  }
}

void Archetype::FindModelReferencesDown(DownReferences& Result, const std::string& Weekly, bool Drop) {
  if (Drop && ModelSet) ModelSet->Remove(Weekly);
  if (WeeklyTable)
    for (const WebRowPtr& row : WeeklyTable->NewEnum())
      if (RowField(*row, "Code") == Weekly)
        for (const WeekdayColumn& day : kWeekdays) FindBaseReferencesDown(Result, RowField(*row, day.Name), Drop);
  if (ExceptionTable) {
    for (const WebRowPtr& row : ExceptionTable->NewEnum()) {
      if (RowField(*row, "Model") != Weekly) continue;
      const std::string uid = RowField(*row, "UID");
      Result.Members.TryAdd(uid, uid);
    }
  }
}

void Archetype::FindBaseReferencesDown(DownReferences& Result, const std::string& Model, bool /*Drop*/) {
  if (!ModelTable) return;
  const auto found = ModelTable->Find("Code", Model);
  for (const WebRowPtr& row : found->NewEnum())
    Result.Models.TryAdd(row, RowField(*row, "Code"));  // a code met again is skipped
}

// Gathers the members touched by rows tagged "*", starting at each level of the definitions
// because a change may sit at any of them. Result keeps a member once however many walks reach it.
void Archetype::CheckChangedTables(MemberResult& Result) {
  // Runs walk for the tagged rows of a table and does nothing for a null table. The type is tested
  // first, since a tag need not hold a string.
  auto marked = [](const WebTablePtr& table, const std::function<void(QorWebRow&)>& walk) {
    if (!table) return;
    for (const WebRowPtr& row : table->NewEnum())
      if (row->Tag().IsString() && row->Tag().AsString() == "*") walk(*row);
  };
  // Break types and breaks exist for the shift kind alone.
  if (kind_ && kind_->ModelType() == mtShift) {
    marked(PreBaseTable, [&](QorWebRow& row) { FindBreakTypeReferences(Result, RowField(row, "Code"), true); });
    marked(BaseTable, [&](QorWebRow& row) { FindBreakReferences(Result, RowField(row, "Code"), true); });
  }
  marked(ModelTable, [&](QorWebRow& row) { FindModelReferences(Result, RowField(row, "Code"), true); });
  // List rows are followed whether tagged or not, so every model that has members is walked and
  // dropped from ModelSet.
  if (ListTable)
    for (const WebRowPtr& row : ListTable->NewEnum()) FindModelReferences(Result, RowField(*row, "Model"), true);
  marked(WeeklyTable, [&](QorWebRow& row) { FindWeeklyReferences(Result, RowField(row, "Code")); });
  marked(PatternTable, [&](QorWebRow& row) { FindPatternReferences(Result, RowField(row, "Code")); });
}

}  // namespace qor::marrowby
