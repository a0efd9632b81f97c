// SRQDetail: the drawing pass over the displayed rows: each member's cell records of the kinds
// the display mode needs, the caption, kind and counts of each day's cell, approved time off,
// and the painter; and the day column under a point.
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Dictionary.h"
#include "Web/Marrowby/CalendarGrid/CanvasCellSurface.h"
#include "Web/Marrowby/CalendarGrid/DayCellPainter.h"
#include "Web/Marrowby/CalendarGrid/MemberTag.h"
#include "Web/Marrowby/CalendarGrid/SRQDetail.h"
#include "Web/Marrowby/CalendarGrid/ToolTipGenerator.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"
#include "Web/Marrowby/TimeOff/PTOController.h"

namespace qor::marrowby {
namespace {

using K = CellContent::Kind;
// Stands for "no kind"; PaintVisibleRows tests for it before using a kind as an index into the row
// caches.
constexpr K kNone = CellContent::kKinds;

// The kind a display mode draws (besides the shift records every mode fetches).
K DrawnKind(int32_t Mode) {
  switch (Mode) {
    case UsrRout: case BUSchedRout: return CellContent::RS;
    case UsrQuota: case BUSchedQuota: return CellContent::QA;
    case BUSchedQuotaGroup: return CellContent::GS;
    case BUSchedQuotaSource: return CellContent::QS;
    case UsrPlant: case BUSchedPlant: return CellContent::PS;
    case UsrMarket: case BUSchedMarket: return CellContent::KS;
    default: return kNone;
  }
}

bool ShiftMode(int32_t Mode) { return Mode == UsrSched || Mode == BUSched; }

// What the pass hands the painter for one cell.
struct Cell {
  std::string caption;
  int16_t kind = 8;
  int16_t frame = 0;
  int16_t slots = 0;
  int16_t marks = 0;
  // Not owned: it points into a record that PaintVisibleRows holds for the current day. The
  // painter gets it dereferenced, so ShiftCell and AreaCell set it before any return.
  const cRowData* record = nullptr;
  bool paint = true;
};

// Picks the cell of a shift mode from the shift record. A time-off day is also marked in the
// record itself, which the painter receives, so the parameter cannot be const.
Cell ShiftCell(cRowData& S, bool TimeOffDay) {
  Cell c;
  c.record = &S;
  const bool exception = S.IsException || S.IsBUException;
  const std::string times = S.ModelShiftStart + "-" + S.ModelShiftStop;
  if (TimeOffDay) S.ModelShiftPTORelated = 1;
  // An empty shift code counts as no shift, except on a time-off day, which goes on to the "PTO"
  // caption; "Nothing" ends here even then. Without a shift, a plain day gets two spaces, an
  // exception naming no shift a dash, and an exception naming one is not painted at all.
  if (S.ModelShift == "Nothing" || (S.ModelShiftCode.empty() && !TimeOffDay)) {
    if (!exception) c.caption = "  ";
    else if (S.ExceptionShift.empty()) c.caption = "-", c.kind = DayCellPainter::kException;
    else c.paint = false;
    return c;
  }
  // Breaks with exceptions are counted apart: 3 breaks of which 1 is an exception give 2 slots and
  // 1 mark.
  if (S.BreakExceptionCount > 0 && !TimeOffDay) {
    c.caption = times;
    c.kind = exception ? DayCellPainter::kException : DayCellPainter::kPattern;
    c.frame = DayCellPainter::kFrame;
    c.slots = static_cast<int16_t>(S.BreakCount - S.BreakExceptionCount);
    c.marks = S.BreakExceptionCount;
  } else if (!exception && !TimeOffDay) {
    c.caption = times;
    c.kind = DayCellPainter::kPattern;
    c.slots = S.BreakCount;
  } else if (S.ModelShiftPTORelated == 1) {
    // Time-off days land here because the flag was set above; so do exceptions whose record
    // already carried it. Slots stay 0, so no breaks are counted.
    c.caption = "PTO";
    c.kind = DayCellPainter::kException;
  } else {
    c.caption = times;
    c.kind = DayCellPainter::kException;
    c.slots = S.BreakCount;
  }
  return c;
}

struct AreaFields {
  std::string cRowData::*code;
  std::string cRowData::*count;
  std::string cRowData::*list;  // none for the quota kinds
};

AreaFields FieldsOf(K Which) {
  switch (Which) {
    case CellContent::RS: return {&cRowData::RAMCode, &cRowData::RAMCount, &cRowData::raList};
    case CellContent::PS: return {&cRowData::PAMCode, &cRowData::PAMCount, &cRowData::paList};
    case CellContent::KS: return {&cRowData::MAMCode, &cRowData::MAMCount, &cRowData::maList};
    case CellContent::QA: return {&cRowData::QAMCode, &cRowData::QACount, nullptr};
    case CellContent::GS: return {&cRowData::QGMCode, &cRowData::QGCount, nullptr};
    default: return {&cRowData::QSMCode, &cRowData::QSCount, nullptr};
  }
}

// S is the day's shift record, R the record of the drawn kind and A the quota area record, null
// outside the quota modes. For QA, R and A are the same record.
Cell AreaCell(const cRowData& S, const cRowData& R, const cRowData* A, K Which) {
  Cell c;
  c.record = &S;
  if (S.ModelShift == "Nothing") {
    c.caption = "  ";
    return c;
  }
  const AreaFields f = FieldsOf(Which);
  const std::string& code = R.*f.code;
  const int16_t count = static_cast<int16_t>(Val(R.*f.count));
  const bool quotaMember = Which == CellContent::GS || Which == CellContent::QS;
  // A model counts only on a day with a shift, and a quota group or source also needs a quota area
  // model that day.
  const bool present = !S.ModelShiftCode.empty() && !code.empty() && (!quotaMember || (A && !A->QAMCode.empty()));
  const bool exception = R.IsException || R.IsBUException;
  const bool extra = Which == CellContent::GS && R.BreakExceptionCount != 0;
  if (present || exception) {
    c.record = &R;
    c.kind = exception ? DayCellPainter::kException : DayCellPainter::kPattern;
    c.caption = code;
    // The dash is for an exception with nothing else to show. With an empty code but a filled
    // list, or with a group's extra flag, the caption stays empty instead.
    if (!present && code.empty() && !extra && (!f.list || (R.*f.list).empty())) c.caption = "-";
    c.slots = count;
    if (extra) c.frame = DayCellPainter::kFrame;
    return c;
  }
  c.caption = Which == CellContent::QA || Which == CellContent::QS ? " " : "  ";
  return c;
}

// Whether one of the approved requests' spans covers the day (texts compared as texts).
using Spans = std::vector<std::pair<std::string, std::string>>;
// Both ends count, so a request whose first and last day are equal covers that day. Text
// comparison holds only while the spans are written in the same form as FormatIsoDate's result.
bool TimeOffOn(const Spans* Requests, const std::string& Day) {
  if (!Requests) return false;
  for (const auto& [first, last] : *Requests)
    if (first <= Day && last >= Day) return true;
  return false;
}

}  // namespace

// The privilege test comes before Cls, so a refused draw leaves the picture as it was.
void SRQDetail::DrawVisibleRows() {
  if (globals_.PrivilegeSet() && !Privileged()) return;
  picSched.Cls();
  CanvasCellSurface surface(picSched);
  PaintVisibleRows(surface);
  picSched.SetAutoRedraw(true);
}

void SRQDetail::PaintVisibleRows(CellSurface& Surface) {
  const Date base = CalHeader1.TodayDate();
  const int32_t dayWidth = static_cast<int32_t>(std::lround(CalHeader1.WidthWeekHeader() / 7.0));
  const int first = grFSR.RowFirstDisplayed();
  if (first == 0) return;
  // Rounding the half and doubling it keeps the row height even, so the two halves fill the row
  // exactly: a RowHeight of 33 gives 247.5, rounded to 248, and rows of 496.
  const int32_t half = static_cast<int32_t>(std::lround(grFSR.RowHeight(1) * 15.0 / 2));
  const int32_t rowHeight = 2 * half;
  std::string days[7];
  for (int d = 0; d < 7; ++d) days[d] = modFormats::FormatIsoDate(Date{base.serial + d});
  const K drawn = DrawnKind(filterWhat_);
  const bool quotaArea = filterWhat_ == UsrQuota || filterWhat_ == BUSchedQuota || filterWhat_ == BUSchedQuotaGroup ||
                         filterWhat_ == BUSchedQuotaSource;
  const int last = grFSR.RowLastDisplayed();
  // Every member's approved time off, read once for the page when the first member asks.
  std::optional<PTOController::TimeOffSpans> timeOffs;
  // v counts screen positions from 0 and moves on even for a row without a member, so that row
  // leaves a gap and those below keep their place.
  for (int r = first, v = 0; r <= last; ++r, ++v) {
    const std::shared_ptr<Scheduler> member = MemberTag::Of(grFSR.RowTag(r));
    if (!member) continue;
    member->SetSchedTips(cellTips_);
    if (!member->dDaySchedule) member->dDaySchedule = std::make_shared<Dictionary<std::string, Variant>>();
    CellContent::RowCaches caches;
    caches[CellContent::SS] = CellContent::GetCellSource(*member, CellContent::SS);
    if (drawn != kNone) caches[drawn] = CellContent::GetCellSource(*member, drawn);
    if (quotaArea) caches[CellContent::QA] = CellContent::GetCellSource(*member, CellContent::QA);
    const Spans* timeOff = nullptr;
    if (filterWhat_ == UsrSched && PTOControl && PTOControl->UserPTORequest) {
      if (!timeOffs) timeOffs = PTOControl->ApprovedTimeOffSpans();
      const auto found = timeOffs->find(member->UID);
      if (found != timeOffs->end()) timeOff = &found->second;
    }
    const int32_t top = v * rowHeight;
    for (int d = 0; d < 7; ++d) {
      const std::string& day = days[d];
      // The deactivation day itself is still drawn; only later days are skipped.
      if (day > member->deactivation) continue;
      const RowDataPtr shift = content_.GetShiftCell(caches[CellContent::SS], day, *member);
      RowDataPtr area;
      if (quotaArea) area = content_.GetQuotaAreaCell(caches[CellContent::QA], day, *member);
      Cell cell;
      if (ShiftMode(filterWhat_)) {
        cell = ShiftCell(*shift, filterWhat_ == UsrSched && TimeOffOn(timeOff, day));
      } else if (drawn != kNone) {
        const RowDataPtr kind = drawn == CellContent::QA ? area : content_.GetCell(drawn, caches[drawn], day, *member);
        cell = AreaCell(*shift, *kind, area.get(), drawn);
      } else {
        continue;
      }
      if (!cell.paint) continue;
      const int32_t left = d * dayWidth;
      // The caption box takes the upper half, inset by 15 on every side; the lower half begins at
      // top + half. A day 143 wide leaves 113 for the box.
      DayCellPainter::PaintDayCell(Surface, left + 15, top + 15, dayWidth - 30, half - 30, cell.caption, cell.kind,
                                   top + half, cell.frame, cell.slots, cell.marks, *cell.record);
    }
    CellContent::SaveCellCaches(*member, caches);
  }
}

// Days count from 1. With a header of 700 each day is 100 wide, so X 250 gives 2 + 1 = 3; points
// left of the header clamp to 1 and those right of it to 7.
int16_t SRQDetail::DayAtX(float X) const {
  const long width = CalHeader1.WidthWeekHeader() / 7;
  // A header narrower than 7 gives width 0, which would otherwise divide by zero.
  if (width <= 0) return 1;
  const long day = std::lround(X) / width + 1;
  return static_cast<int16_t>(std::clamp(day, 1L, 7L));
}

Date SRQDetail::DateAtX(float X, float /*Y*/) const { return CalHeader1.GetDate(DayAtX(X)); }

std::string SRQDetail::CellToolTipAt(float X, float Y) const {
  const std::shared_ptr<Scheduler> member = MemberAtY(Y);
  if (!member) return "";
  return member->ToolTipSched(modFormats::FormatIsoDate(DateAtX(X, Y)));
}

}  // namespace qor::marrowby
