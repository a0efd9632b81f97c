#pragma once
// DayTimeLine: the 48 half-hour cells of one day as the assignment editor's day view paints
// them, and the summary tip over them. Everything is placed by the clock: a time of m
// minutes after midnight lies in cell m / 30 + 1, and an item covers the cells of the
// minutes from its start to its end. A shift whose stop is not after its start ends the
// next day, so its cells past midnight wrap to the start of the line (equal times paint the
// whole day); a break or break exception past midnight wraps the same way.
//
// The shift is painted first, then its breaks over it, then the day's break exceptions over
// both. A time that is not hh:mm (hours 0 to 24, minutes 0 to 59) or a duration that is
// not a whole number of minutes leaves only its own item unpainted.
//
// Break texts are "|"-joined items: a shift's breaks "start~duration~variance~type", break
// exceptions "start~duration~type" with "~PTO" after a time-off type.

#include <array>
#include <string>

#include "Platform/Gfx/Color.h"

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class DayTimeLine {
 public:
  static constexpr int kCells = 48;
  static constexpr gfx::Color kEmpty = 0xFFFFFF;
  static constexpr gfx::Color kPatternShift = 0xFF8000;     // RGB(0, 128, 255)
  static constexpr gfx::Color kTimeOffShift = 0x000080;     // RGB(128, 0, 0)
  static constexpr gfx::Color kExceptionShift = 0x008000;   // RGB(0, 128, 0)
  static constexpr gfx::Color kBreak = 0x00FFFF;            // RGB(255, 255, 0)
  static constexpr gfx::Color kBreakException = 0x00C8FF;  // RGB(255, 200, 0)

  // Every cell empty.
  void Clear();
  // The shift from Start to Stop in the colour its origin gives.
  void PaintShift(const std::string& Start, const std::string& Stop, gfx::Color Colour);
  // The shift's own breaks, yellow.
  void PaintBreaks(const std::string& BreakText);
  // The break exceptions; a time-off one (an item holding "PTO") in the time-off colour.
  void PaintBreakExceptions(const std::string& ExceptionText);

  // Cell 1 to 48.
  gfx::Color Cell(int Index) const { return cells_.at(static_cast<size_t>(Index - 1)); }

  // The tip: "Sh: start-stop, Br: ..., Br. Ex: ..." through the phrases "TT-ST1", "TT-ST4"
  // and "TT-ST5", each piece present when its part is not empty.
  static std::string Tip(const std::string& Start, const std::string& Stop, const std::string& BreakText,
                         const std::string& ExceptionText, const kit::Translate* Phrases);

  // Minutes after midnight of an "hh:mm" text; -1 when it is not one.
  static int Minutes(const std::string& Time);

 private:
  // Paints [Start, Start + Length) minutes, wrapping past midnight.
  void PaintMinutes(int Start, int Length, gfx::Color Colour);
  // One break item: field 1 its start, field 2 its duration.
  void PaintItem(const std::string& Item, gfx::Color Colour);

  std::array<gfx::Color, kCells> cells_ = Filled();
  static std::array<gfx::Color, kCells> Filled() {
    std::array<gfx::Color, kCells> a{};
    a.fill(kEmpty);
    return a;
  }
};

}  // namespace qor::marrowby
