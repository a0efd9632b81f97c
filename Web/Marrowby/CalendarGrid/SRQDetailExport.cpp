// SRQDetail: the week the grid shows as a comma-separated file. The export table holds, for
// every row of the member list in its order, seven day lists: the member's own values, then
// the values the display mode puts into that day's cell, read from the members' cached cell
// records. The print preview lays out the same table. Captions of the kinds are translated
// once per start (LoadCaptions).
//
// A field holding ",", a double quote, CR or LF is quoted with its inner quotes doubled, so a
// name with a comma stays one field; lines end with CR LF, the text is UTF-8.
#include "Platform/Forms/App.h"
#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/CalendarGrid/MemberTag.h"
#include "Web/Marrowby/CalendarGrid/SRQDetail.h"
#include "Web/Marrowby/CalendarGrid/ToolTipGenerator.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby {
namespace {

struct Phrase2 {
  const char* key;
  const char* text;
};

// The member values' captions, in the export's order.
const Phrase2 kUserCaptions[] = {{"Grid-LoginID", "LoginID"}, {"Grid-LastName", "LastName"},
                                 {"Grid-FirstName", "FirstName"}, {"Grid-BUID", "BUID"},
                                 {"Grid-Role", "Role"},           {"Grid-UserKey1", "Key1"},
                                 {"Grid-UserKey2", "Key2"}};
// The captions here and above must match GetMemberValues in number and order, since columns are
// matched by position alone.
const Phrase2 kUnitCaptions[] = {{"Grid-BUIDDesc", "BUIDDesc"}, {"Grid-ParentBUIDDesc", "ParentBUIDDesc"}};

// The captions of each kind's day values, in the order of SRQDetail::ExportKind.
const std::vector<Phrase2> kKindCaptions[] = {
    {{"Export-Shift", "Shift"}, {"Export-ShiftException", "ShiftException"}, {"Export-Breaks", "Breaks"},
     {"Export-BreakException", "BreakException"}, {"Export-ParentBU", "Parent BUID"}},
    {{"Export-Route", "RouteModel"}, {"Export-RouteException", "RouteModelException"},
     {"Export-RouteAreas", "RouteAreas"}, {"Export-ParentBU", "Parent BUID"}},
    // The plant exception shares its phrase key with the market exception.
    {{"Export-Plant", "PlantModel"}, {"Export-MarketException", "PlantModelException"},
     {"Export-PlantAreas", "PlantAreas"}, {"Export-ParentBU", "Parent BUID"}},
    {{"Export-Market", "MarketModel"}, {"Export-MarketException", "MarketModelException"},
     {"Export-MarketAreas", "MarketAreas"}, {"Export-ParentBU", "Parent BUID"}},
    {{"Export-QA", "CapapcityAreaModel"}, {"Export-QAException", "CapacityAreaModelException"},
     {"Export-QAAreas", "CapacityArea"}, {"Export-ParentBU", "Parent BUID"}},
    {{"Export-QG", "CapapcityGroupModel"}, {"Export-QGException", "CapacityGroupModelException"},
     {"Export-QGroups", "CapacityGroup"}, {"Export-ParentBU", "Parent BUID"}},
    {{"Export-QS", "CapapcitySourceModel"}, {"Export-QSException", "CapacitySourceModelException"},
     {"Export-QSources", "CapacitySource"}, {"Export-ParentBU", "Parent BUID"}}};

std::string Field(const std::string& Value) {
  if (Value.find_first_of(",\"\r\n") == std::string::npos) return Value;
  std::string quoted = "\"";
  for (char c : Value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// An empty field still takes its place between commas, which keeps the columns aligned: "a", "",
// "b" gives a,,b. No fields at all give an empty line.
std::string CsvLine(const std::vector<std::string>& Fields) {
  std::string line;
  for (size_t i = 0; i < Fields.size(); ++i) {
    if (i) line += ',';
    line += Field(Fields[i]);
  }
  return line;
}

bool Set(int16_t Flag) { return Flag != 0; }
std::string OrDash(const std::string& Code) { return Code.empty() ? "-" : Code; }
std::string ParentDesc(const Scheduler& m) { return m.Parent ? m.Parent->BUIDDesc : std::string(); }

using Values = std::vector<std::string>;

// Each return holds five values, one for each caption of the shift kind; a shorter list would
// shift the columns of the following days. A found shift gives its times even on an exception day,
// and the flag only adds the mark.
Values ShiftValues(const cRowData& S, const std::string& Y) {
  const bool flag = Set(S.IsException) || Set(S.IsBUException);
  if (S.ModelShift != "Nothing" && !S.ModelShiftCode.empty())
    return {S.ModelShiftStart + "-" + S.ModelShiftStop, flag ? Y : "", S.Breaks, S.BreakExps, S.ShiftParentBUIDDesc};
  // Without a shift or flag the first two values are blank, yet breaks and unit are still written.
  // An exception naming no shift turns those two into a dash and the mark.
  if (!flag) return {"", "", S.Breaks, S.BreakExps, S.ShiftParentBUIDDesc};
  if (S.ExceptionShift.empty()) return {"-", Y, S.Breaks, S.BreakExps, S.ShiftParentBUIDDesc};
  // An inherited exception names a shift model that was not found: only its mark.
  return {"", Y, "", "", ""};
}

// The model, list and unit of an area or quota record of a kind.
struct KindFields {
  std::string M, L, B;
};

KindFields FieldsOf(CellContent::Kind Which, const cRowData& K) {
  switch (Which) {
    case CellContent::RS: return {K.RAMCode, K.raList, K.RAParentBUIDDesc};
    case CellContent::PS: return {K.PAMCode, K.paList, K.PAParentBUIDDesc};
    case CellContent::KS: return {K.MAMCode, K.maList, K.MAParentBUIDDesc};
    case CellContent::QA: return {K.QAMCode, K.QAList, K.QAParentBUIDDesc};
    case CellContent::GS: return {K.QGMCode, K.QGList, K.QGParentBUIDDesc};
    case CellContent::QS: return {K.QSMCode, K.QSList, K.QSParentBUIDDesc};
    default: return {};
  }
}

// Each return holds four values, matching the four captions of the route, plant, market and quota
// kinds. S is the day's shift record, K the kind's record, and QA the quota area record, null
// outside the quota modes. The kinds differ in how much of list and unit an exception keeps.
Values KindValues(CellContent::Kind Which, const cRowData& S, const cRowData& K, const cRowData* QA,
                  const std::string& Y) {
  if (S.ModelShift == "Nothing") return {"", "", "", ""};
  const auto [M, L, B] = FieldsOf(Which, K);
  const bool E = Set(K.IsException), BE = Set(K.IsBUException), flag = E || BE;
  const bool shift = !S.ModelShiftCode.empty();
  switch (Which) {
    case CellContent::QA:
      // IsException is tested first, so it wins when both flags are set: it blanks the unit and,
      // when model or shift is missing, the list too. IsBUException alone keeps both and only adds
      // the mark.
      if (!M.empty() && shift && E) return {M, Y, L, ""};
      if (!M.empty() && shift) return {M, BE ? Y : "", L, B};
      if (!flag) return {"", "", L, B};
      if (E) return {OrDash(M), Y, "", ""};
      return {OrDash(M), Y, L, B};
    case CellContent::GS:
    case CellContent::QS: {
      // A group or source needs a quota area model and a shift on the same day; AreaCell draws by
      // the same condition.
      const bool complete = !M.empty() && QA && !QA->QAMCode.empty() && shift;
      if (complete) return {M, flag ? Y : "", L, B};
      if (!flag) return {"", "", "", ""};
      if (Which == CellContent::QS) return {OrDash(M), Y, L, B};
      // In a quota-group record the break-exception count holds the group's extra flag.
      const std::string groups = K.BreakExceptionCount != 0 ? L : "";
      return {OrDash(M), Y, groups, E ? "" : B};
    }
    default:
      if (!M.empty() && shift) return {M, flag ? Y : "", L, B};
      if (!flag) return {"", "", L, B};
      // A filled list stands in for a missing model, so the model is written as it is, even empty,
      // with no dash. OrDash applies when the list is empty too: an exception with neither gives a
      // dash, the mark and, if IsException is set, two blanks.
      if (!L.empty()) return {M, Y, L, B};
      if (E) return {OrDash(M), Y, "", ""};
      return {OrDash(M), Y, "", B};
  }
}

// The kind whose record fills a day of the display mode, or kKinds for the shift modes and
// the modes without day values.
CellContent::Kind RecordKind(int32_t Mode) {
  switch (Mode) {
    case UsrRout: case BUSchedRout: return CellContent::RS;
    case UsrPlant: case BUSchedPlant: return CellContent::PS;
    case UsrMarket: case BUSchedMarket: return CellContent::KS;
    case UsrQuota: case BUSchedQuota: return CellContent::QA;
    case BUSchedQuotaGroup: return CellContent::GS;
    case BUSchedQuotaSource: return CellContent::QS;
    default: return CellContent::kKinds;
  }
}

bool QuotaMode(int32_t Mode) {
  return Mode == UsrQuota || Mode == BUSchedQuota || Mode == BUSchedQuotaGroup || Mode == BUSchedQuotaSource;
}

}  // namespace

// The result indexes kindCaptions_, so -1 must be ruled out first, as BuildCsvLines does.
int SRQDetail::ExportKindOf(int32_t Mode) {
  switch (Mode) {
    case UsrSched: case BUSched: return ShiftKind;
    case UsrRout: case BUSchedRout: return RouteKind;
    case UsrPlant: case BUSchedPlant: return PlantKind;
    case UsrMarket: case BUSchedMarket: return MarketKind;
    case UsrQuota: case BUSchedQuota: return QuotaAreaKind;
    case BUSchedQuotaGroup: return QuotaGroupKind;
    case BUSchedQuotaSource: return QuotaSourceKind;
    default: return -1;
  }
}

void SRQDetail::LoadCaptions() {
  // Without phrases the menus keep their design captions.
  if (translator_) {
    for (int i = mnuFSRList.LBound(); i <= mnuFSRList.UBound(); ++i)
    mnuFSRList(i).SetCaption(Phrase("mnuFSRList" + std::to_string(i), ""));
  for (int i = mnuAttribute.LBound(); i <= mnuAttribute.UBound(); ++i)
      mnuAttribute(i).SetCaption(Phrase("mnuAttribute" + std::to_string(i), ""));
  }
  CaptionFontSize = "8pt";
  CaptionFontName = "Verdana";
  for (int k = 0; k < kExportKinds; ++k) {
    KindCaption& kind = kindCaptions_[k];
    kind.captions.clear();
    kind.line.clear();
    for (const Phrase2& p : kKindCaptions[k]) {
      kind.captions.push_back(Phrase(p.key, p.text));
      // Every caption brings its own leading comma, so the line starts with one:
      // ",Shift,ShiftException,Breaks" and so on with the default texts.
      kind.line += "," + kind.captions.back();
    }
    kind.headerRow = PrintHeaderRow(kind.line);
  }
  DoneText = Phrase("Done", "Done");
  OfText = Phrase("of", "of");
}

std::vector<std::string> SRQDetail::MemberCaptions() const {
  std::vector<std::string> captions;
  if (member_ == 0)
    for (const Phrase2& p : kUserCaptions) captions.push_back(Phrase(p.key, p.text));
  else if (member_ == 1)
    for (const Phrase2& p : kUnitCaptions) captions.push_back(Phrase(p.key, p.text));
  return captions;
}

// Fills the values that open every day list and returns the position, counted from 1, of the first
// day value after them: seven values give 8, two give 3. For another member_ the list is left
// untouched and the result is 0.
int32_t SRQDetail::GetMemberValues(const Scheduler& Member, DayList& List) const {
  if (member_ == 0) {
    List = {Member.LoginID, Member.LastName, Member.FirstName, ParentDesc(Member),
            Member.RoleDesc, Member.Key1Desc, Member.Key2Desc};
    return 8;
  }
  if (member_ == 1) {
    // For the unit "#" its own description is written in place of a parent's.
    List = {Member.BUIDDesc, Member.BUID == "#" ? Member.BUIDDesc : ParentDesc(Member)};
    return 3;
  }
  return 0;
}

// Covers every grid row, not just the displayed ones. FirstDayIndex comes out the same for each
// row, as it depends only on member_; with no rows it keeps the caller's value.
void SRQDetail::BuildExportData(int32_t& FirstDayIndex, std::vector<ExportRow>& Table) {
  Table.clear();
  const Date first = CalHeader1.FirstDay();
  const std::string Y = Phrase("Y", "Y");
  const CellContent::Kind kind = RecordKind(filterWhat_);
  const bool quota = QuotaMode(filterWhat_);
  for (int r = 1; r <= grFSR.Rows(); ++r) {
    const std::shared_ptr<Scheduler> member = MemberTag::Of(grFSR.RowTag(r));
    // Drawing skips a row without a member, but here it is an error naming the row. The lines
    // below use the member at once, so Raise must not return.
    if (!member) Raise(kErrExportRowNoMember, std::to_string(r));
    member->SetSchedTips(cellTips_);
    if (!member->dDaySchedule) member->dDaySchedule = std::make_shared<Dictionary<std::string, Variant>>();
    CellContent::RowCaches caches;
    caches[CellContent::SS] = CellContent::GetCellSource(*member, CellContent::SS);
    if (quota) caches[CellContent::QA] = CellContent::GetCellSource(*member, CellContent::QA);
    if (kind != CellContent::kKinds) caches[kind] = CellContent::GetCellSource(*member, kind);
    DayList memberValues;
    FirstDayIndex = GetMemberValues(*member, memberValues);
    ExportRow row;
    for (int d = 0; d < 7; ++d) {
      const std::string day = modFormats::FormatIsoDate(Date{first.serial + d});
      const RowDataPtr shift = content_.GetShiftCell(caches[CellContent::SS], day, *member);
      RowDataPtr quotaArea;
      if (quota) quotaArea = content_.GetQuotaAreaCell(caches[CellContent::QA], day, *member);
      // Each day list starts with a full copy of the member's values; BuildCsvLines writes them
      // once, from the first day.
      DayList list = memberValues;
      if (ExportKindOf(filterWhat_) == ShiftKind) {
        const Values v = ShiftValues(*shift, Y);
        list.insert(list.end(), v.begin(), v.end());
      } else if (kind != CellContent::kKinds) {
        const RowDataPtr record = kind == CellContent::QA ? quotaArea : content_.GetCell(kind, caches[kind], day, *member);
        const Values v = KindValues(kind, *shift, *record, quotaArea.get(), Y);
        list.insert(list.end(), v.begin(), v.end());
      }
      row[d] = std::move(list);
    }
    CellContent::SaveCellCaches(*member, caches);
    Table.push_back(std::move(row));
  }
}

// The first two lines are reserved for headings, day names above and value captions below, and
// stay empty in a mode without day values. Data rows follow in the table's order.
std::vector<std::string> SRQDetail::BuildCsvLines(const std::vector<ExportRow>& Table, int32_t FirstDayIndex) const {
  std::vector<std::string> lines(2);
  const int kind = ExportKindOf(filterWhat_);
  if (kind >= 0) {
    const size_t P = kindCaptions_[kind].captions.size();
    std::vector<std::string> first = MemberCaptions();
    // A line starting "ID" would be taken for another file type by spreadsheets.
    if (member_ == 0 && !first.empty() && first[0].rfind("ID", 0) == 0) first[0] = "'" + first[0];
    for (int d = 0; d < 7; ++d) {
      first.push_back(Replace(HeaderText(d + 1), ",", " "));
      // P - 1 blanks put each heading above the first column of its day: the shift kind has 5
      // captions, so a heading and 4 blanks.
      first.insert(first.end(), P - 1, "");
    }
    first.push_back("");
    lines[0] = CsvLine(first);
    // Blanks under the member captions: seven for member_ 0, two for member_ 1, the counts
    // GetMemberValues fills.
    std::vector<std::string> second(member_ == 0 ? 7 : 2, "");
    for (int d = 0; d < 7; ++d)
      second.insert(second.end(), kindCaptions_[kind].captions.begin(), kindCaptions_[kind].captions.end());
    lines[1] = CsvLine(second);
  }
  for (const ExportRow& row : Table) {
    // The member values are taken from the first day: index 8 copies seven fields, index 0 none.
    std::vector<std::string> fields(row[0].begin(), row[0].begin() + std::max(0, FirstDayIndex - 1));
    // From each day only what follows the member values is added: a shift list of 12 with index 8
    // gives its last 5. A list of 7 is shorter than the index and adds nothing.
    for (const DayList& day : row)
      if (static_cast<int32_t>(day.size()) >= FirstDayIndex)
        fields.insert(fields.end(), day.begin() + std::max(0, FirstDayIndex - 1), day.end());
    lines.push_back(CsvLine(fields));
  }
  return lines;
}

// An empty display ends here without writing a file; otherwise the table must be built first,
// because that also yields the index BuildCsvLines needs.
void SRQDetail::ExportFile(const std::string& FileName) {
  if (grFSR.RowFirstDisplayed() == 0) return;
  int32_t firstDayIndex = 0;
  std::vector<ExportRow> table;
  BuildExportData(firstDayIndex, table);
  WriteExportFile(FileName, BuildCsvLines(table, firstDayIndex));
}

void SRQDetail::WriteExportFile(const std::string& FileName, const std::vector<std::string>& Lines) {
  try {
    TextFile::WriteLines(FileName, Lines);
  } catch (const Error& e) {
    // A failed write is reported and ends the export before the frame is disabled, so the frame
    // stays usable and no success message follows.
    forms::MsgBox(e.Description(), forms::vbOKOnly, forms::App::Title());
    return;
  }
  // The frame is disabled while the message is shown and must be enabled again after it.
  frame_.SetEnabled(false);
  ConfigGlobals::ShowKindMessage(Parent(), Phrase("msg-ExportSuccess", "Data has been exported"), forms::App::Title(),
                                 "Export");
  frame_.SetEnabled(true);
}

}  // namespace qor::marrowby
