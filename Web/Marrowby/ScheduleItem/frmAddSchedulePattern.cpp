// frmAddSchedule: the pattern page's grid, one row per week of the chosen pattern in the
// order the rotation offset gives, and the offset's "+" button.

#include <string>

#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/ToolTip.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/ScheduleItem/frmAddSchedule.h"

namespace qor::marrowby {

namespace {

// Fills the pattern grid and turns its weeks by a start offset. A click on the pattern list or the
// offset button ends in ShowGridPattern, which empties the grid down to its heading row, picks the
// week records of the chosen pattern and asks RotatedRow where each one goes. The steps share
// rotationStart_, the 1-based week shown first, which RotatedRow also brings back into range while
// drawing. The offset caption is one less than that start, so lstShift_Click reads it after the
// drawing, while cmdOffSet_Click works out the wrap itself beforehand.
constexpr forms::OleColor kAddScheduleGridBlue = 0xFF0000;  // RGB(0, 0, 255)
constexpr forms::OleColor kAddScheduleGridWhite = 0xFFFFFF;
constexpr int kAddScheduleLeftTop = 0;  // flexAlignLeftTop

}  // namespace

// Goes behind each day heading to tell how a cell's text is laid out; a mode in none of these
// lists, such as UsrSched, gets an empty suffix.
std::string frmAddSchedule::GridSuffix() const {
  if (ModeIn({Routing, UsrRout, BURouting, BUSchedRout}))
    return Phrase("frmAddSchedule-GridHeaderRA", "  [Model: Area(Priority)]");
  if (ModeIn({BUSchedQuota})) return Phrase("frmAddSchedule-GridHeaderQA", "  [Model: Area(Proportion)(Priority)]");
  if (ModeIn({BUSchedQuotaGroup, BUSchedQuotaSource}))
    return Phrase("frmAddSchedule-GridHeaderQG", "  [Model: Area(Proportion)]");
  if (ModeIn({UsrPlant, BUSchedPlant})) return Phrase("frmAddSchedule-GridHeaderPA", "  [Model: Area(Priority)]");
  if (ModeIn({UsrMarket, BUSchedMarket})) return Phrase("frmAddSchedule-GridHeaderMA", "  [Model: Area(Priority)]");
  return "";
}

void frmAddSchedule::ShowGridPatternHeader() {
  const std::string suffix = GridSuffix();
  minPatternWidth_ = static_cast<int32_t>(Cal.Width() + lstShift.Width() + 2 * cmdApply(1).Width() + 1950);
  minPatternHeight_ = 5535;
  // A grid no wider than the minimum gets the minimum less 400, which is again below the minimum,
  // so repeated calls give the same width. A wider grid follows the frame instead.
  GridPattern.SetWidth(GridPattern.Width() <= minPatternWidth_ ? minPatternWidth_ - 400 : FraSched(1).Width() - 400);
  GridPattern.SetHeight(std::max(0.0, FraSched(1).Height() - GridPattern.Top() - 120));
  GridPattern.SetTextMatrix(0, 0, Phrase("frmAddSchedule-GridWeeklyNumber", "Weekly #"));
  struct Name {
    std::initializer_list<int32_t> modes;
    const char *code, *text;
  };
  // The initializer_list members only refer to their arrays; those live as long as kNames because
  // it is static and filled in place from braces.
  static const Name kNames[] = {
      {{UsrSched, BUSched}, "frmAddSchedule-GridShiftCaption", "Weekly Shift Name"},
      {{Routing, UsrRout, BURouting, BUSchedRout}, "frmAddSchedule-GridRoutCaption", "Weekly Route Name"},
      {{BUSchedQuota}, "frmAddSchedule-GridQuotaAreaCaption", "Capacity Area Name"},
      {{BUSchedQuotaGroup}, "frmAddSchedule-GridQuotaGroupCaption", "Capacity Group Name"},
      {{BUSchedQuotaSource}, "frmAddSchedule-GridQuotaSourceCaption", "Capacity Source Name"},
      {{UsrPlant, BUSchedPlant}, "frmAddSchedule-GridPlantCaption", "Weekly Plant Name"},
      {{UsrMarket, BUSchedMarket}, "frmAddSchedule-GridMarketCaption", "Weekly Market Name"},
  };
  for (const Name& n : kNames)
    if (ModeIn(n.modes)) GridPattern.SetTextMatrix(0, 1, Phrase(n.code, n.text));
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // Column 0 holds the week number and column 1 the name, so day d sits in column d + 2, here and
  // in ShowGridPattern.
  for (int d = 0; d < 7; ++d) GridPattern.SetTextMatrix(0, d + 2, Phrase(kDays[d], kDays[d]) + suffix);
  for (int c = 0; c < 10; ++c) {
    GridPattern.SetRow(0);
    GridPattern.SetCol(c);
    GridPattern.SetCellFontBold(true);
  }
  GridPattern.SetColWidth(0, 945);
  GridPattern.SetColWidth(1, 1600);
  for (int c = 2; c <= 8; ++c) GridPattern.SetColWidth(c, 955);
  GridPattern.SetColWidth(9, 0);
}

// Takes rows off the end until heading row 0 is left. The headings are rewritten only when Header
// is true.
void frmAddSchedule::CleanGridPattern(bool Header) {
  TryStep([&] {
    while (GridPattern.Rows() > 1) GridPattern.SetRows(GridPattern.Rows() - 1);
  });
  if (Header) ShowGridPatternHeader();
}

void frmAddSchedule::ShowGridPattern(bool Header) {
  CleanGridPattern(Header);
  // Hidden and undrawn while the cells are set one by one; a return added before the closing lines
  // would leave the grid that way.
  GridPattern.SetVisible(false);
  GridPattern.SetRedraw(false);
  // With no entry selected the code is empty, and then only records with an empty PatternCode
  // match.
  const std::string chosen = lstShift.ListIndex() >= 0 ? lstShift.Text() : std::string();
  int16_t week = 0;
  for (size_t e = 1; e < patternRows_.size(); ++e) {
    cTableColumns& pattern = patternRows_[e];
    const int count = pattern.Weeks().Count();
    for (int w = 1; w <= count; ++w) {
      cWeeklyShift& rec = pattern.Weeks().Item(w);
      if (rec.PatternCode() != chosen) continue;
      // Must come before RotatedRow, which needs the row count with the heading included: four
      // weeks give 5.
      GridPattern.SetRows(count + 1);
      ++week;
      GridPattern.SetRow(RotatedRow(static_cast<int16_t>(GridPattern.Rows()), week));
      const std::string days[] = {rec.Sunday(),   rec.Monday(), rec.Tuesday(), rec.Wednesday(),
                                  rec.Thursday(), rec.Friday(), rec.Saturday()};
      GridPattern.SetCol(0);
      GridPattern.SetCellAlignment(kAddScheduleLeftTop);
      // The record's own number, not the row's, so a rotated grid still tells which week each row
      // is.
      GridPattern.SetText(std::to_string(rec.WeekNumber));
      GridPattern.SetCellForeColor(kAddScheduleGridBlue);
      GridPattern.SetCol(1);
      GridPattern.SetCellAlignment(kAddScheduleLeftTop);
      GridPattern.SetText(rec.WeeklyCode());
      GridPattern.SetCellForeColor(kAddScheduleGridWhite);
      GridPattern.SetCellBackColor(kAddScheduleGridBlue);
      for (int d = 0; d < 7; ++d) {
        GridPattern.SetCol(d + 2);
        GridPattern.SetCellAlignment(kAddScheduleLeftTop);
        GridPattern.SetText(days[d]);
        GridPattern.SetCellBackColor(kAddScheduleGridWhite);
      }
      GridPattern.SetCol(1);
    }
  }
  GridPattern.SetLeftCol(0);
  GridPattern.SetRedraw(true);
  GridPattern.SetVisible(true);
}

// Rows includes the heading row. With four weeks (Rows 5) and a start of 2, weeks 2, 3 and 4 go to
// rows 1, 2 and 3, and week 1 goes to 5 - 2 + 1 = 4.
int16_t frmAddSchedule::RotatedRow(int16_t Rows, int16_t Week) {
  if (rotationStart_ > Rows) rotationStart_ = 1;
  if (Rows <= 1) {
    rotationStart_ = 0;
    return Week;
  }
  // A start equal to Rows is one past the last week: with four weeks, 5 becomes 1 and the cycle
  // begins again.
  if (rotationStart_ == Rows) rotationStart_ = 1;
  if (rotationStart_ < 1) rotationStart_ = 1;  // no offset given: the weeks in order
  if (Week >= rotationStart_) return static_cast<int16_t>(Week - rotationStart_ + 1);
  return static_cast<int16_t>(Rows - rotationStart_ + Week);
}

void frmAddSchedule::lstShift_Click() {
  // Choosing the pattern held in shift_ keeps the current offset; another pattern begins at its
  // first week.
  if (lstShift.Text() != shift_) rotationStart_ = 1;
  ShowGridPattern(false);
  lblRotationOffset.SetCaption(std::to_string(rotationStart_ - 1));
}

void frmAddSchedule::cmdOffSet_Click(int16_t Index) {
  if (Index != 2) return;
  const int16_t offset = rotationStart_;
  rotationStart_ = static_cast<int16_t>(rotationStart_ + 1);
  // The old start equals the new offset. On the last week, 4 of 4, the start moves to 5, which the
  // redraw turns into 1, so the caption is already 0.
  lblRotationOffset.SetCaption(offset == GridPattern.Rows() - 1 ? "0" : std::to_string(offset));
  ShowGridPattern(true);
}

void frmAddSchedule::GridPattern_MouseMove() {
  const int row = GridPattern.MouseRow(), col = GridPattern.MouseCol();
  // The pointer may be off the cells; the previous tip then stays.
  if (row < 0 || col < 0 || row >= GridPattern.Rows() || col >= GridPattern.Cols()) return;
  gridTip_ = GridPattern.TextMatrix(row, col);
  if (gridToolTip_) gridToolTip_->SetToolTipText(GridPattern.hWnd(), gridTip_);
}

}  // namespace qor::marrowby
