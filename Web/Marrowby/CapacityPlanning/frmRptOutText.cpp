// frmRptOut's text view: the grid's eight columns, one row per report row with its bar, and
// after each inner and outer block the coloured summaries of planned minutes by time slot
// and by capacity code; the heading text the printout puts above the table.
#include "Platform/Forms/GridConstants.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Format.h"
#include "Web/Marrowby/CapacityPlanning/frmRptOut.h"

namespace qor::marrowby {
namespace {

constexpr uint32_t kNone = forms::ecgNoColor;
constexpr uint32_t kWhite = 0x00FFFFFF;
// These choose the total field in AddToSums; they are not grid columns, although columns 7 and 8
// exist too.
constexpr int kSlotTotal = 7;
constexpr int kCodeTotal = 8;

// Halves go to the even neighbour: 2.5 becomes "2" and 3.5 becomes "4".
std::string Whole(double Value) { return std::to_string(static_cast<int64_t>(RoundHalfEven(Value))); }

}  // namespace

// Columns 2 and 3 swap with the grouping, and FillGrid must put its outer key in 2 and its inner
// key in 3 to match. Any other grouping leaves the grid untouched.
void frmRptOut::SetupGridColumns() {
  if (mGroupBy != 1 && mGroupBy != 2) return;
  lvData.Clear(true);
  const bool byUnit = mGroupBy == 1;
  const std::pair<const std::string*, int> columns[] = {
      {&mHdrDate, 70},  {byUnit ? &mHdrBU : &mHdrQA, 130}, {byUnit ? &mHdrQA : &mHdrBU, 130}, {&mHdrQCode, 130},
      {&mHdrTSTime, 80}, {&mHdrTSlot, 130}, {&mHdrMins, 130}, {&mHdrMinsBar, 150}};
  int n = 0;
  for (const auto& [heading, width] : columns) lvData.AddColumn("col" + std::to_string(++n), *heading, 0, -1, width);
  lvData.SetMultiSelect(true);
  lvData.SetRowMode(true);
}

void frmRptOut::SetCell(int32_t Row, int Column, const std::string& Text, uint32_t Back, const gfx::Font* Font,
                        int32_t Bar) {
  lvData.CellDetails(Row, Column, Text, forms::ecgDefaultCellFlags, -1, Back, kNone, Font, 0, -1, 0, Bar);
}

// The row counter always points at the next free grid row and is moved on by the summary writers
// as well. The inner sums live for one inner block, the outer and code sums for one outer block.
void frmRptOut::FillGrid(bool ByUnit) {
  lvData.Clear();
  int32_t row = 1;
  // PrintReport prints the part of this text before the first mHdrDate as its heading, so the date
  // lines must come after everything meant for the heading.
  mReportText = mPrintedText + Format(Variant(Clock::Now()), "General Date") + "\r\n\t\t\t" + mTitleText + " " +
                mFromText + " " + (mGroupKeys.empty() ? "" : mGroupKeys.front()) + " " + mToText + " " +
                (mGroupKeys.empty() ? "" : mGroupKeys.back()) + "\r\n";
  Sums inner, outer, codes;
  const std::string& innerPhrase = ByUnit ? mForQAText : mForBUText;
  const std::string& outerPhrase = ByUnit ? mForBUText : mForQAText;
  const int base = ByUnit ? 3 : 0;  // the level numbers 1..3, or 4..6 by business unit
  // All bars get the same maximum, so their lengths can be compared between rows.
  const int32_t bar = static_cast<int32_t>(RoundHalfEven(mMaxPlanMins));
  for (const std::string& date : mGroupKeys) {
    mReportText += mHdrDate + date + "\r\n";
    const auto* byDate = mReportData.Find(date);
    if (!byDate || !*byDate) continue;
    std::string lastDate;
    for (const auto& [outerKey, innerKeys] : **byDate) {
      std::string lastOuter;
      for (const auto& [innerKey, byCode] : *innerKeys) {
        std::string lastInner;
        for (const auto& [code, bySlot] : *byCode) {
          for (const auto& [slot, r] : *bySlot) {
            const std::string& outerDesc = ByUnit ? r->BUdesc() : r->QAdesc();
            const std::string& innerDesc = ByUnit ? r->QAdesc() : r->BUdesc();
            // The date stands only on its first row. PrintGrid takes a filled column 1 as the
            // start of the next date's table, so a repeated date would break the table at that
            // row.
            SetCell(row, 1, date == lastDate ? "" : date, kNone);
            lastDate = date;
            SetCell(row, 2, outerKey == lastOuter ? "" : outerKey + " " + outerDesc, kNone);
            lastOuter = outerKey;
            SetCell(row, 3, innerKey == lastInner ? "" : innerKey + " " + innerDesc, kNone);
            lastInner = innerKey;
            SetCell(row, 4, r->QC + " " + r->QCdesc(), kNone);
            SetCell(row, 5, r->tsStartTime() + "-" + r->tsEndTime(), kNone);
            SetCell(row, 6, r->TSdesc(), kNone);
            SetCell(row, 7, r->PlanMins, kNone);
            SetCell(row, 8, r->PlanMins, kWhite, nullptr, bar);
            ++row;
            if (Val(r->PlanMins) != -1) {  // "no limit" is shown, never summed
              AddToSums(inner, slot, r, kSlotTotal);
              AddToSums(codes, code, r, kCodeTotal);
            }
          }
        }
        // Besides writing its rows, this call carries the slot totals into the outer sums, so it
        // must run before the inner sums are emptied. If every row of the block was "no limit", it
        // writes nothing, not even a title.
        WriteSummary(row, inner, mSumByTSlotText, innerPhrase, kSlotSumColor, outer, base + 1);
        inner = Sums();
      }
      // Passing the same sums twice works because this level and the next never touch the last
      // collection; levels 1 and 4 change it and would alter it during the loop.
      WriteSummary(row, outer, mSumByTSlotText, outerPhrase, kOuterSumColor, outer, base + 2);
      WriteSummary(row, codes, mSumByCodeText, outerPhrase, kCodeSumColor, codes, base + 3);
      outer = Sums();
      codes = Sums();
      WriteSeparatorRow(row);
    }
  }
}

// The running total is kept in the newest row's own record, which replaces the earlier one under
// the key: 30 and then 45 leave the second row holding "75". Slot and code sums can share a
// record, so each kind has its own field. Starting from PlanMins keeps totals of an earlier fill
// out.
void frmRptOut::AddToSums(Sums& Into, const std::string& Key, const std::shared_ptr<cRptDetails>& Row, int Kind) {
  auto field = [Kind](cRptDetails& Record) -> std::string& {
    return Kind == kSlotTotal ? Record.SumbyTSOne() : Record.SumbyQGQS();
  };
  double total = Val(Row->PlanMins);
  if (const auto* held = Into.Find(Key)) {
    total += Val(field(**held));
    Into.Remove(Key);
  }
  field(*Row) = Whole(total);
  Into.Add(Key, Row);
}

// Levels 1 and 4 are slot totals of an inner block, 2 and 5 slot totals of an outer block, 3 and 6
// code totals.
void frmRptOut::WriteSummary(int32_t& Row, Sums& From, const std::string& Title, const std::string& Title2,
                             uint32_t Color, Sums& OuterSlots, int Level) {
  bool first = true;
  for (const auto& [key, r] : From) {
    if (first) {
      first = false;
      // The title names the block's own key: the area is outer at levels 2 and 3 and inner at 4;
      // the other levels name the business unit.
      const bool area = Level == 2 || Level == 3 || Level == 4;
      SetCell(Row, 2, Title, Color, &boldFont_);
      SetCell(Row, 3, Title2, Color, &boldFont_);
      SetCell(Row, 4, area ? r->QA() + " " + r->QAdesc() : r->BU + " " + r->BUdesc(), Color, &boldFont_);
      for (int c = 5; c <= 7; ++c) SetCell(Row, c, lvData.Rows() >= Row ? lvData.CellText(Row, c) : "", Color, &boldFont_);
      ++Row;
    }
    const bool slots = Level != 3 && Level != 6;
    // Column 4 stays unset on total rows, which is how PrintGrid knows to print them bold.
    SetCell(Row, 5, slots ? r->tsStartTime() + "-" + r->tsEndTime() : r->QC + "-" + r->QCdesc(), Color);
    // A code's total spans every slot of the block: no one slot's name belongs beside it.
    SetCell(Row, 6, slots ? r->TSdesc() : std::string(), Color);
    // This must be written before the step below, which replaces the inner total in SumbyTSOne
    // with the outer running total.
    SetCell(Row, 7, Level == 1 || Level == 4 ? r->SumbyTSOne() : slots ? r->SumbyTSTwo() : r->SumbyQGQS(), Color);
    ++Row;
    if (Level == 1 || Level == 4) {
      // With 30 for a slot in the first inner block and 45 in the second, the second record ends
      // with 75 in both fields and takes the first one's place; the outer summary then shows 75.
      if (const auto* held = OuterSlots.Find(key)) {
        const std::string sum = Whole(Val((*held)->SumbyTSOne()) + Val(r->SumbyTSOne()));
        r->SumbyTSOne() = sum;
        r->SumbyTSTwo() = sum;
        OuterSlots.Remove(key);
      } else {
        r->SumbyTSTwo() = r->SumbyTSOne();
      }
      OuterSlots.Add(key, r);
    }
  }
}

// Column 1 stays unset, so the separator remains part of the date's printed table.
void frmRptOut::WriteSeparatorRow(int32_t& Row) {
  for (int c = 2; c <= 7; ++c) SetCell(Row, c, std::string(10, '_'), kNone, &boldFont_);
  ++Row;
}

}  // namespace qor::marrowby
