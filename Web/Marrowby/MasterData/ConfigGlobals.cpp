/*
 * Turns the privileges in force into two parallel texts, the master tables to request and their
 * column lists, and later maps the local column names back to the host's. Both directions rest on
 * the constant tables at the top: the builders walk kGroups, while GetHostColumnNames looks in
 * kHostRules first and falls back to reversing the kGroups entries. A privilege set must be given
 * before the request is built or a privilege tested, and the date bounds stay empty until
 * SetCalendarSettings runs. The formats are written through to the shared control context, so
 * other holders of that context see them too. The remaining functions are static and work only on
 * their arguments.
 */
#include "Web/Marrowby/MasterData/ConfigGlobals.h"

#include <span>
#include <string_view>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/ErrorTable.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"

namespace qor::marrowby {
namespace {

// One master table of the request and its entry of the field list ("" for none).
struct MasterTable {
  std::string_view Name;
  // A pair such as "BUID:UID" puts the host's name first and the local name second; a name without
  // a colon is the same on both sides. HostRule::Pairs runs the other way round.
  std::string_view Columns;
};

// A group of tables asked for when either privilege is held (none: always).
struct MasterGroup {
  // An empty Privilege means the group is always requested, whatever Alternative holds.
  std::string_view Privilege, Alternative;
  // A view of one of the constant arrays below, which live as long as the program; nothing is
  // copied.
  std::span<const MasterTable> Tables;
};

// Requested for everyone, which also guarantees that the table list is never empty. A table with
// "" still takes a place in the field list, as a bare "|", so later entries keep their positions.
constexpr MasterTable kGroup1[] = {
    {"User", "UserUID:UID,LoginID,FirstName,LastName,Latitude,Longitude,LanguageCode,Role,RoleDesc,BUID,"
             "PrivilegeList,UserKey1,UserKey1Desc,UserKey2,UserKey2Desc,PhoneNumber,ActivationDate,"
             "DeactivationDate,PartitionID,SkillList"},
    {"BusinessUnit", "BUID:UID,BusinessUnitDesc,ParentBUID,AuthorizationList"},
    {"Language", ""}, {"Role", ""}, {"UserKey1", ""}, {"UserKey2", ""}, {"TimeSlot", ""}, {"QuotaSlot", ""},
    {"Role", ""}, {"BreakType", ""}, {"Break", ""}, {"Shift", ""}, {"WeeklyShift", ""},
    {"ShiftPattern", "Code,Desc,WeeklyShift:Weekly"},
};
// RAMList renames two columns, and its rule in kHostRules undoes both: "Model,Code,Priority" goes
// back as "RoutingAreaModel,RoutingArea,Priority".
constexpr MasterTable kGroup2[] = {
    {"RoutingArea", ""}, {"RoutingAreaModel", ""},
    {"RAMList", "RoutingAreaModel:Model,RoutingArea:Code,Priority"},
    {"WeeklyRoutingArea", ""}, {"RoutingAreaPattern", "Code,Desc,WeeklyRoutingArea:Weekly"},
};
constexpr MasterTable kGroup3[] = {
    {"QuotaArea", ""}, {"QuotaAreaModel", ""},
    {"QAMList", "QuotaAreaModel:Model,QuotaArea:Code,Proportion,AllocationPriority"},
    {"WeeklyQuotaArea", ""}, {"QuotaAreaPattern", "Code,Desc,WeeklyQuotaArea:Weekly"},
    {"QuotaGroup", ""}, {"QuotaGroupModel", ""}, {"QGMList", "QuotaGroupModel:Model,QuotaGroup:Code,Proportion"},
    {"WeeklyQuotaGroup", ""}, {"QuotaGroupPattern", "Code,Desc,WeeklyQuotaGroup:Weekly"},
    {"QuotaSource", ""}, {"QuotaSourceModel", ""}, {"QSMList", "QuotaSourceModel:Model,QuotaSource:Code,Proportion"},
    {"WeeklyQuotaSource", ""}, {"QuotaSourcePattern", "Code,Desc,WeeklyQuotaSource:Weekly"},
    {"QuotaRebalance", ""},
};
// PAMList and PlantAreaPattern have no row in kHostRules, so these entries also serve the way
// back: "Code,Desc,Weekly" of PlantAreaPattern becomes "Code,Desc,WeeklyPlantArea". Changing a
// pair here changes both directions.
constexpr MasterTable kGroup4[] = {
    {"WorkSite", ""}, {"PlantAreaType", ""}, {"PlantArea", ""}, {"PlantAreaModel", ""},
    {"PAMList", "PlantAreaModel:Model,PlantArea:Code,Priority"},
    {"WeeklyPlantArea", ""}, {"PlantAreaPattern", "Code,Desc,WeeklyPlantArea:Weekly"},
};
constexpr MasterTable kGroup5[] = {
    {"MarketArea", ""}, {"MarketAreaModel", ""}, {"MAMList", "MarketAreaModel:Model,MarketArea:Code,Priority"},
    {"WeeklyMarketArea", ""}, {"MarketAreaPattern", "Code,Desc,WeeklyMarketArea:Weekly"},
};
// The shift exceptions rename ShiftCode to Model, so the host name does not follow the pattern of
// the other exception tables, such as RoutingAreaModel:Model. The break exceptions rename only the
// identifier column.
constexpr MasterTable kGroup6[] = {
    {"UserShift", "UserUID:UID,EffectiveDate,ShiftPattern:Pattern,RotationOffset"},
    {"UserShiftException", "UserUID:UID,ScheduleDateStart,ScheduleDateEnd,ShiftCode:Model"},
    {"UserBreakException", "UserUID:UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType"},
    {"BUShift", "BUID:UID,EffectiveDate,ShiftPattern:Pattern,RotationOffset"},
    {"BUShiftException", "BUID:UID,ScheduleDateStart,ScheduleDateEnd,ShiftCode:Model"},
    {"BUBreakException", "BUID:UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType"},
};
// These tables have rules of their own in kHostRules, so a renamed column must be changed in both
// places or the names sent back will no longer match those requested.
constexpr MasterTable kGroup7[] = {
    {"UserRoutingArea", "UserUID:UID,EffectiveDate,RoutingAreaPattern:Pattern,RotationOffset"},
    {"UserRoutingAreaException", "UserUID:UID,ScheduleDateStart,ScheduleDateEnd,RoutingAreaModel:Model,RoutingArea,Priority"},
    {"BURoutingArea", "BUID:UID,EffectiveDate,RoutingAreaPattern:Pattern,RotationOffset"},
    {"BURoutingAreaException", "BUID:UID,ScheduleDateStart,ScheduleDateEnd,RoutingAreaModel:Model,RoutingArea,Priority"},
};
constexpr MasterTable kGroup8[] = {
    {"BUQuotaArea", "BUID:UID,EffectiveDate,QuotaAreaPattern:Pattern,RotationOffset"},
    {"BUQuotaAreaException", "BUID:UID,ScheduleDateStart,ScheduleDateEnd,QuotaAreaModel:Model"},
    {"BUQuotaGroup", "BUID:UID,EffectiveDate,QuotaGroupPattern:Pattern,RotationOffset"},
    {"BUQuotaGroupException", "BUID:UID,ScheduleDateStart,ScheduleDateEnd,QuotaGroupModel:Model"},
    {"BUQuotaSource", "BUID:UID,EffectiveDate,QuotaSourcePattern:Pattern,RotationOffset"},
    {"BUQuotaSourceException", "BUID:UID,ScheduleDateStart,ScheduleDateEnd,QuotaSourceModel:Model"},
};
// No table here has a host rule; the pairs are reversed instead, so "UID,Pattern" of UserPlantArea
// goes back as "UserUID,PlantAreaPattern".
constexpr MasterTable kGroup9[] = {
    {"UserPlantArea", "UserUID:UID,EffectiveDate,PlantAreaPattern:Pattern,RotationOffset"},
    {"UserPlantAreaException", "UserUID:UID,ScheduleDateStart,ScheduleDateEnd,PlantAreaModel:Model,PlantArea,Priority"},
    {"BUPlantArea", "BUID:UID,EffectiveDate,PlantAreaPattern:Pattern,RotationOffset"},
    {"BUPlantAreaException", "BUID:UID,ScheduleDateStart,ScheduleDateEnd,PlantAreaModel:Model,PlantArea,Priority"},
};
constexpr MasterTable kGroup10[] = {
    {"UserMarketArea", "UserUID:UID,EffectiveDate,MarketAreaPattern:Pattern,RotationOffset"},
    {"UserMarketAreaException", "UserUID:UID,ScheduleDateStart,ScheduleDateEnd,MarketAreaModel:Model,MarketArea,Priority"},
    {"BUMarketArea", "BUID:UID,EffectiveDate,MarketAreaPattern:Pattern,RotationOffset"},
    {"BUMarketAreaException", "BUID:UID,ScheduleDateStart,ScheduleDateEnd,MarketAreaModel:Model,MarketArea,Priority"},
};
constexpr MasterTable kGroup11[] = {
    {"UserQuotaProficiency", "UserUID:UID,QuotaGroup,Proficiency"},
    {"BUQuotaProficiency", "BUID:UID,QuotaGroup,Proficiency"},
};
constexpr MasterTable kGroup12[] = {{"Proficiency", ""}, {"QuotaRedistribute", ""}, {"Priority", ""}};
constexpr MasterTable kGroup13[] = {{"Skill", ""}, {"UserSkill", "UserUID:UID,SkillCode,SkillLevel,SkillPriority"}};
// Kept apart from kGroup13 because it hangs on a different privilege: a set with SK but not SKE
// gets the skill tables without this one, and a set with only SKE gets this one alone of the two
// groups.
constexpr MasterTable kGroup14[] = {
    {"UserSkillException", "UserUID:UID,StartDate,EndDate,RemoveSkillList,AddSkillList,SkillLevel,SkillPriority"}};
// The time-off tables: asked for, without entries in the field list.
constexpr MasterTable kTimeOff[] = {{"PTOPolicy", ""}, {"UserPTORequest", ""}, {"PTOType", ""}, {"PTOStatus", ""},
                                    {"PTOFullStatus", ""}, {"UserPTO", ""}, {"PTOReason", ""}};

// The order here is the order of the request. Both builders walk this array with the same test,
// which is what keeps the nth field-list entry on the nth table.
constexpr MasterGroup kGroups[] = {
    {"", "", kGroup1},       {"SR", "SRV", kGroup2},  {"SQ", "SQV", kGroup3}, {"SP", "SPV", kGroup4},
    {"SM", "SMV", kGroup5},  {"", "", kGroup6},       {"SR", "SRV", kGroup7}, {"SQ", "SQV", kGroup8},
    {"SP", "SPV", kGroup9},  {"SM", "SMV", kGroup10}, {"SQ", "SQV", kGroup11}, {"", "", kGroup12},
    {"SK", "SKV", kGroup13}, {"SKE", "", kGroup14},
};

// How a host-name rule replaces: the first column named exactly, the first or every column
// whose lower-cased name is the local name.
enum class Match { FirstExact, First, Every };

// A table (lower-cased name) with its own rule: "local:Host" pairs.
struct HostRule {
  // Must be written in lower case, since the lookup lower-cases the name it is given and then
  // compares exactly.
  std::string_view Table;
  Match How;
  std::string_view Pairs;
};

// One row for each table name. The lookup runs to the end of the array, so a second row for a name
// would take the place of the first.
constexpr HostRule kHostRules[] = {
    {"user", Match::FirstExact, "UID:UserUID"},
    {"userbreakexception", Match::FirstExact, "UID:UserUID"},
    {"userquotaproficiency", Match::FirstExact, "UID:UserUID"},
    {"userskill", Match::FirstExact, "UID:UserUID"},
    {"businessunit", Match::FirstExact, "UID:BUID"},
    {"bubreakexception", Match::FirstExact, "UID:BUID"},
    {"buquotaproficiency", Match::FirstExact, "UID:BUID"},
    {"shiftpattern", Match::First, "weekly:WeeklyShift"},
    {"routingareapattern", Match::First, "weekly:WeeklyRoutingArea"},
    {"quotaareapattern", Match::First, "weekly:WeeklyQuotaArea"},
    {"quotagrouppattern", Match::First, "weekly:WeeklyQuotaGroup"},
    {"quotasourcepattern", Match::First, "weekly:WeeklyQuotaSource"},
    {"ramlist", Match::Every, "model:RoutingAreaModel,code:RoutingArea"},
    {"qamlist", Match::Every, "model:QuotaAreaModel,code:QuotaArea"},
    {"qgmlist", Match::Every, "model:QuotaGroupModel,code:QuotaGroup"},
    {"qsmlist", Match::Every, "model:QuotaSourceModel,code:QuotaSource"},
    {"usershift", Match::Every, "uid:UserUID,pattern:ShiftPattern"},
    {"usershiftexception", Match::Every, "uid:UserUID,model:ShiftCode"},
    {"bushift", Match::Every, "uid:BUID,pattern:ShiftPattern"},
    {"bushiftexception", Match::Every, "uid:BUID,model:ShiftCode"},
    {"userroutingarea", Match::Every, "uid:UserUID,pattern:RoutingAreaPattern"},
    {"userroutingareaexception", Match::Every, "uid:UserUID,model:RoutingAreaModel"},
    {"buroutingarea", Match::Every, "uid:BUID,pattern:RoutingAreaPattern"},
    {"buroutingareaexception", Match::Every, "uid:BUID,model:RoutingAreaModel"},
    {"buquotaarea", Match::Every, "uid:BUID,pattern:QuotaAreaPattern"},
    {"buquotagroup", Match::Every, "uid:BUID,pattern:QuotaGroupPattern"},
    {"buquotasource", Match::Every, "uid:BUID,pattern:QuotaSourcePattern"},
    {"buquotaareaexception", Match::Every, "uid:BUID,model:QuotaAreaModel"},
    {"buquotagroupexception", Match::Every, "uid:BUID,model:QuotaGroupModel"},
    {"buquotasourceexception", Match::Every, "uid:BUID,model:QuotaSourceModel"},
};

// Replaces in columns the names that match local (as how says) by host.
void ReplaceColumn(std::vector<std::string>& columns, Match how, const std::string& local, const std::string& host) {
  for (std::string& column : columns) {
    // FirstExact respects letter case, so a column "uid" is left alone by "UID:UserUID"; the other
    // two modes ignore case, so "Weekly" matches the rule's "weekly".
    const bool matches = how == Match::FirstExact ? column == local : LCase(column) == LCase(local);
    if (!matches) continue;
    column = host;
    // Leaves later columns of the same name as they are: with FirstExact, "UID,UID" becomes
    // "UserUID,UID".
    if (how != Match::Every) return;
  }
}

// The field-list entry of a table (lower-cased name compared), "" for none.
std::string_view FieldListOf(const std::string& lowerName) {
  // Searches all groups whatever privileges are held, so the result does not depend on the user.
  // Time-off tables are not in kGroups and therefore end at the empty result, as an unknown name
  // does.
  for (const MasterGroup& group : kGroups)
    for (const MasterTable& table : group.Tables)
      if (LCase(table.Name) == lowerName) return table.Columns;
  return {};
}

// Whether a group is asked for: it needs no privilege, or either of its two is held.
bool GroupHeld(const ConfigGlobals& globals, const MasterGroup& group) {
  // Answered before any privilege is looked up, so such a group does not depend on the set's
  // contents.
  if (group.Privilege.empty()) return true;
  return globals.HoldsPrivilege(std::string(group.Privilege)) ||
         (!group.Alternative.empty() && globals.HoldsPrivilege(std::string(group.Alternative)));
}

}  // namespace

ConfigGlobals::ConfigGlobals(std::shared_ptr<kit::ControlContext> Context) : context_(std::move(Context)) {
  // Checked once here because the other members dereference the context without a test.
  if (!context_) Raise(err::ObjectVariableNotSet, "ConfigGlobals");
}

// An empty list gives an empty set, not a null one, so HoldsPrivilege then answers false instead
// of raising. For example, "SR|sr||SQ" gives two entries, SR and SQ.
std::shared_ptr<PrivilegeDictionary> ConfigGlobals::PrivilegesOf(const std::string& List) {
  auto set = std::make_shared<PrivilegeDictionary>();
  for (const std::string& code : Split(List, "|")) {
    if (code.empty()) continue;
    const std::string key = UCase(code);
    // Adding a key twice would raise, so a repeated code is passed over.
    if (!set->Exists(key)) set->Add(key, code);
  }
  return set;
}

bool ConfigGlobals::HoldsPrivilege(const std::string& Code) const {
  if (!privileges_) Raise(err::ObjectVariableNotSet, "ConfigGlobals.Privileges");
  // Compares whole codes: holding "SKE" does not grant "SK". An empty code is never held, but the
  // missing-set error above still comes first.
  return !Code.empty() && privileges_->Exists(UCase(Code));
}

void ConfigGlobals::SetCalendarFormats(const std::string& DateFormat, const std::string& TimeFormat) {
  // Starts from a copy of the formats in force so that the members not set below keep their
  // values, then hands the whole record back in one step.
  kit::RegionalFormats formats = context_->Regional();
  formats.DateFormat = DateFormat;
  formats.TimeFormat = TimeFormat;
  formats.DateTimeFormat = DateFormat + " " + TimeFormat;
  context_->SetRegional(formats);
}

void ConfigGlobals::ReadRegionalFormats(QorWebData& MasterData) {
  auto table = MasterData.Table(Variant("RegionalFormats"));
  auto row = kit::RegionalFormats::RowFor(*table, SessionLanguage());
  if (!row) Raise(kErrNoRegionalFormats, "RegionalFormats");
  // Both fields are read before anything is stored, so a failure on the second leaves the old
  // formats complete rather than half changed.
  const std::string date = row->Field(Variant("DateFormat"));
  const std::string time = row->Field(Variant("TimeFormat"));
  SetCalendarFormats(date, time);
}

void ConfigGlobals::SetCalendarSettings() {
  // Uses the context's clock, so the bounds follow it and not the machine's directly. A clock in
  // 2024 gives "2018-01-01" to "2030-12-31". They are fixed at this call and do not move when the
  // year turns.
  const int32_t year = Year(context_->Now());
  minDate_ = Format(Variant(DateSerial(year - 6, 1, 1)), "yyyy-mm-dd");
  maxDate_ = Format(Variant(DateSerial(year + 6, 12, 31)), "yyyy-mm-dd");
}

std::string ConfigGlobals::BuildMasterTableList() const {
  if (!privileges_) Raise(err::ObjectVariableNotSet, "ConfigGlobals.BuildMasterTableList");
  std::string list;
  for (const MasterGroup& group : kGroups) {
    if (!GroupHeld(*this, group)) continue;
    // The comma goes before each name except the first, so the list neither starts nor ends with
    // one.
    for (const MasterTable& table : group.Tables) AppendPieces(list, {list.empty() ? "" : ",", table.Name});
  }
  // Added last and without a privilege test. Because these tables have no field-list entries,
  // putting them before a group would shift the columns of every table after them. The leading
  // comma needs no check, as the ungated groups have already filled the list.
  for (const MasterTable& table : kTimeOff) AppendPieces(list, {",", table.Name});
  return list;
}

std::string ConfigGlobals::BuildMasterFieldList() const {
  if (!privileges_) Raise(err::ObjectVariableNotSet, "ConfigGlobals.BuildMasterFieldList");
  std::string list;
  for (const MasterGroup& group : kGroups) {
    if (!GroupHeld(*this, group)) continue;
    // Written even when the columns are empty: User, BusinessUnit and Language give two filled
    // entries and then a bare "|". Leaving out an empty entry would move later columns to the
    // wrong table.
    for (const MasterTable& table : group.Tables) AppendPieces(list, {table.Columns, "|"});
  }
  return list;
}

std::string ConfigGlobals::BuildFieldListOf(const std::string& TableNames) {
  std::string list;
  // Names are not trimmed and privileges are not consulted. An unknown name still adds its "|", so
  // the entries stay in step with the names: "Role,UserSkill" gives
  // "|UserUID:UID,SkillCode,SkillLevel,SkillPriority|".
  for (const std::string& name : Split(TableNames, ",")) AppendPieces(list, {FieldListOf(LCase(name)), "|"});
  return list;
}

std::string ConfigGlobals::GetFieldDefault(QorWebRow& Row, const std::string& Column, const std::string& Default) {
  const std::string text = Row.Field(Variant(Column));
  if (!text.empty()) return text;
  // Changes the row itself, not just the answer, so later readers of the row find the default as
  // well.
  Row.SetField(Variant(Column), Default);
  return Default;
}

// The comparison is exact, so "true" and "1" are false. BoolToStr's texts read back correctly: "0"
// as true and "-1" as false.
bool ConfigGlobals::StrToBool(const std::string& Text) { return Text == "True" || Text == "0"; }

std::string ConfigGlobals::BoolToStr(bool Value) { return Value ? "0" : "-1"; }

std::string ConfigGlobals::GetHostColumnNames(const QorWebTable& Table, const std::string& Columns) {
  return GetHostColumnNames(Table.Name(), Columns);
}

std::string ConfigGlobals::GetHostColumnNames(const std::string& TableName, const std::string& Columns) {
  // Otherwise the order and number of columns are kept; only names are swapped, and a name that no
  // pair covers passes through unchanged.
  if (Columns.empty()) return {};
  std::vector<std::string> columns = Split(Columns, ",");
  const std::string name = LCase(TableName);
  const HostRule* rule = nullptr;
  for (const HostRule& r : kHostRules)
    if (r.Table == name) rule = &r;
  if (rule) {
    for (const std::string& pair : Split(rule->Pairs, ",")) {
      // Relies on each pair in kHostRules having its colon. The pairs are applied one after
      // another to the same list, so a host name must not equal the local name of a later pair.
      const auto colon = pair.find(':');
      ReplaceColumn(columns, rule->How, pair.substr(0, colon), pair.substr(colon + 1));
    }
  } else {
    // Every other table goes back by the reverse of the "Host:Local" pairs it was asked with.
    for (const std::string& entry : Split(FieldListOf(name), ",")) {
      const auto colon = entry.find(':');
      // A column without a colon was requested under its own name, so there is nothing to turn
      // back.
      if (colon == std::string::npos) continue;
      // The halves are swapped compared with the rule branch, because field-list entries put the
      // host name first.
      ReplaceColumn(columns, Match::Every, entry.substr(colon + 1), entry.substr(0, colon));
    }
  }
  return Join(columns, ",");
}

int32_t ConfigGlobals::MinutesFromMidnight(const std::string& Time) {
  if (Time.empty()) return 0;
  const Date time = TimeValue(Time);
  // Seconds are dropped, not rounded: "08:30:59" gives 8 * 60 + 30 = 510.
  return Hour(time) * 60 + Minute(time);
}

Dictionary<std::string, RowList> ConfigGlobals::GroupRowsByModel(const RowList& Rows) {
  Dictionary<std::string, RowList> groups;
  for (const RowPtr& row : Rows) {
    const std::string model = row->Field(Variant("model"));
    RowList rows;
    if (const RowList* held = groups.Find(model)) {
      // The rows are copied before the entry is removed, because held points into the dictionary
      // and is no longer usable afterwards. Input models A, B, A end as B with one row, then A
      // with two.
      rows = *held;
      groups.Remove(model);  // taken out and put back: the models end in the order of their last rows
    }
    rows.Add(row);
    groups.Add(model, std::move(rows));
  }
  return groups;
}

Dictionary<std::string, RowList> ConfigGlobals::GroupRowsByModel(QorWebTable& Table) {
  return GroupRowsByModel(Table.NewEnum());
}

Dictionary<std::string, RowPtr> ConfigGlobals::IndexRowsByCode(const RowList& Rows) {
  Dictionary<std::string, RowPtr> index;
  // A repeated code raises from Add and ends the whole call, so the caller gets no partial index.
  // Rows are shared with the source, so a change through the index shows there too.
  for (const RowPtr& row : Rows) index.Add(row->Field(Variant("code")), row);
  return index;
}

Dictionary<std::string, RowPtr> ConfigGlobals::IndexRowsByCode(QorWebTable& Table) {
  return IndexRowsByCode(Table.NewEnum());
}

int32_t ConfigGlobals::ShowKindMessage(forms::Form* /*Owner*/, const std::string& Text, const std::string& Caption,
                                       const std::string& Kind) {
  // The platform's message boxes are modal to the application; the owner is not needed.
  const std::string kind = UCase(Kind);
  int style = 0;
  if (kind == "PRINT") {
    style = 65;  // OK and Cancel, information icon
  } else if (kind == "SAVE") {
    style = 68;  // Yes and No, information icon
  } else if (kind == "EXPORT" || kind == "GRIDSELECTION") {
    style = 64;  // OK, information icon
  } else {
    // Leaves without opening a box, so an unknown kind does not interrupt the user.
    return 0;
  }
  return forms::MsgBox(Text, style, Caption);
}

}  // namespace qor::marrowby
