/*
 * Paints a day cell as a run of calls on a CellSurface, where later boxes cover earlier ones, so
 * the order of calls decides what stays visible. PaintDayCell chooses by Kind and draws the bands,
 * then the caption and slot boxes, and last the frame's marks. Slots and marks share one geometry,
 * so mark n lands exactly on slot box n. Fill pattern and edge width are state of the surface that
 * carries over from call to call.
 */
#include "Web/Marrowby/CalendarGrid/DayCellPainter.h"

#include <algorithm>

#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/CalendarGrid/CellSurface.h"
#include "Web/Marrowby/CalendarGrid/cRowData.h"

namespace qor::marrowby {
namespace {

constexpr gfx::Color kBlue = gfx::RGB(0, 0, 255);
constexpr gfx::Color kWhite = gfx::RGB(255, 255, 255);
constexpr gfx::Color kGreen = gfx::RGB(0, 128, 0);
constexpr gfx::Color kMaroon = gfx::RGB(128, 0, 0);
constexpr gfx::Color kAmber = gfx::RGB(255, 200, 0);
constexpr gfx::Color kYellow = gfx::RGB(255, 255, 0);

// Empty entries are kept, so an entry's index stays equal to its mark's number: "A||PTO" gives
// "A", "" and "PTO", and the third mark is time off.
std::vector<std::string> SplitEntries(const std::string& Text) {
  std::vector<std::string> entries;
  if (Text.empty()) return entries;
  size_t start = 0;
  for (;;) {
    const size_t bar = Text.find('|', start);
    entries.push_back(Text.substr(start, bar - start));
    if (bar == std::string::npos) return entries;
    start = bar + 1;
  }
}

double SlotLeft(int32_t Left, int32_t Width, int Position) { return Left + Position * static_cast<double>(Width) / 7; }

void PaintSlots(CellSurface& s, int32_t L, int32_t W, int32_t B, int32_t T2, int16_t Slots) {
  for (int n = 0; n < Slots; ++n)
    s.SolidBox(SlotLeft(L, W, DayCellPainter::SlotPosition(n)), T2 + 15, W / 7.0 - 80, B - 30, kYellow);
}

// Number j picks both the entry and the box. The cap at 7 is written back to the caller's
// variable, and a mark without an entry comes out amber.
void PaintMarks(CellSurface& s, int32_t L, int32_t W, int32_t B, int32_t T2, int16_t& Marks,
                const std::string& BreakExps) {
  if (Marks > 7) Marks = 7;
  const std::vector<std::string> entries = SplitEntries(BreakExps);
  for (int j = 0; j < Marks; ++j)
    DayCellPainter::PaintSlotMark(s, L, W, B, T2, DayCellPainter::IsTimeOffEntry(j, entries),
                                  DayCellPainter::SlotPosition(j));
}

void PaintFrame(CellSurface& s, int32_t L, int32_t T, int32_t W, int32_t B) {
  s.SetDrawWidth(2);
  s.OutlineBox(L, T, W, B, kAmber);
}

}  // namespace

// Out-of-range numbers are clamped: 7 or more gives position 0, the same as 6. Callers therefore
// cap their counts at 7, or the extra boxes would pile up there.
int DayCellPainter::SlotPosition(int n) {
  static const int kOrder[7] = {1, 5, 2, 4, 3, 6, 0};
  return kOrder[std::clamp(n, 0, 6)];
}

bool DayCellPainter::IsTimeOffEntry(int Index, const std::vector<std::string>& Entries) {
  return Index >= 0 && Index < static_cast<int>(Entries.size()) &&
         Entries[static_cast<size_t>(Index)].find("PTO") != std::string::npos;
}

void DayCellPainter::PaintSlotMark(CellSurface& Surface, int32_t Left, int32_t Width, int32_t BandHeight,
                                   int32_t LowerTop, bool TimeOff, int Position) {
  Surface.SolidBox(SlotLeft(Left, Width, Position), LowerTop + 15, Width / 7.0 - 80, BandHeight - 30,
                   TimeOff ? kMaroon : kAmber);
}

void DayCellPainter::PaintDayCell(CellSurface& s, int32_t L, int32_t T, int32_t W, int32_t B,
                                  const std::string& Caption, int16_t Kind, int32_t T2, int16_t FrameFlag,
                                  int16_t& Slots, int16_t& Marks, const cRowData& Record) {
  const std::string caption = Trim(Caption);
  const double h = s.TextHeight(caption);
  const double cx = L + 50, cy = T + (B - h) / 2;
  // Lowered in the caller's variable for every Kind, even one that draws no slots.
  if (Slots > 7) Slots = 7;
  const bool framed = FrameFlag == kFrame;

  if (Kind == kPattern) {
    const bool inherited = Record.IsBUModel != 0;
    s.SolidBox(L + 15, T + 15, W - 30, B - 15, kBlue);
    // The pattern takes effect at the white outline below, which comes after the blue boxes so
    // that the hatch lies over them. The frame's outline uses it too.
    s.SetHatch(inherited);
    s.SolidBox(L + 15, T2, W - 30, B, kBlue);
    s.OutlineBox(L, T + 15, W, B - 15, kWhite);
    // The frame's width of 2 stays while the caption and the slots are drawn.
    if (framed) PaintFrame(s, L, T, W, B);
    s.Text(cx, cy, caption, kWhite);
    PaintSlots(s, L, W, B, T2, Slots);
    if (framed) {
      s.SetDrawWidth(1);
      PaintMarks(s, L, W, B, T2, Marks, Record.BreakExps);
    }
    return;
  }

  if (Kind == kException) {
    const bool inherited = Record.IsBUException != 0;
    // Compares the untrimmed caption, so " - " does not match. This branch and the time-off branch
    // draw neither caption nor slots.
    if (Caption == "-") {
      s.SetHatch(inherited);
      s.OutlineBox(L + 15, T + 15, W - 30, B - 30, kGreen);
    } else if (Record.ModelShiftPTORelated == 1) {
      s.SetHatch(inherited);
      s.SolidBox(L + 15, T + 15, W - 30, B - 30, kMaroon);
    } else {
      s.SolidBox(L + 15, T + 15, W - 30, B - 30, kGreen);
      s.SetHatch(inherited);
      s.OutlineBox(L, T, W, B, kWhite);
      s.SolidBox(L + 15, T2 + 15, W - 30, B - 30, kGreen);
      s.OutlineBox(L, T, W, B, kWhite);
      s.Text(cx, cy, caption, kWhite);
      PaintSlots(s, L, W, B, T2, Slots);
    }
    if (framed) {
      PaintFrame(s, L, T, W, B);
      s.SetDrawWidth(1);
      PaintMarks(s, L, W, B, T2, Marks, Record.BreakExps);
    }
    return;
  }

  // Any other Kind ignores the frame flag and leaves pattern and width untouched.
  s.Text(cx, cy, caption, std::nullopt);
}

}  // namespace qor::marrowby
