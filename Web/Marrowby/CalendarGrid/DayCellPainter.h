#pragma once
// DayCellPainter: paints one day cell of the calendar grid on a CellSurface. The cell has two
// bands of equal height: the upper a coloured bar with the caption, the lower up to seven
// slot boxes at fixed positions (for the shift: the model's breaks); with frame flag 3 the
// upper band gets an amber frame and slots are recoloured as break-exception marks. Colours:
// blue a pattern or model entry, green an exception, maroon time off, a black hatch an entry
// inherited from a business unit. The painter decides nothing about content and keeps no
// state; it leaves the drawing width at 1 and the fill pattern as last set (every path that
// draws an outline box sets the pattern first).

#include <cstdint>
#include <string>
#include <vector>

namespace qor::marrowby {

class CellSurface;
struct cRowData;

class DayCellPainter {
 public:
  // Kinds of entry.
  static constexpr int16_t kPattern = 1;
  static constexpr int16_t kException = 2;
  static constexpr int16_t kFrame = 3;

  // Left, Top, Width: the cell's drawing area and its upper band's top; BandHeight: the
  // height of each band; LowerTop: the lower band's top; Kind 1 pattern, 2 exception, else
  // caption only; FrameFlag 3: frame and marks; Slots: boxes to draw (lowered to 7); Marks:
  // break-exception marks over them. Reads IsBUModel, IsBUException, ModelShiftPTORelated
  // and BreakExps of the record.
  static void PaintDayCell(CellSurface& Surface, int32_t Left, int32_t Top, int32_t Width, int32_t BandHeight,
                           const std::string& Caption, int16_t Kind, int32_t LowerTop, int16_t FrameFlag,
                           int16_t& Slots, int16_t& Marks, const cRowData& Record);
  // One mark at the slot geometry of the position: maroon for time off, amber otherwise.
  static void PaintSlotMark(CellSurface& Surface, int32_t Left, int32_t Width, int32_t BandHeight, int32_t LowerTop,
                            bool TimeOff, int Position);
  // True when Index names an entry of Entries that contains "PTO".
  static bool IsTimeOffEntry(int Index, const std::vector<std::string>& Entries);
  // The slot position the n-th box (from 0) fills: 1, 5, 2, 4, 3, 6, 0.
  static int SlotPosition(int n);
};

}  // namespace qor::marrowby
