/*
 * Paints clock times into half-hour cells and builds the tip text for the same day. PaintShift,
 * PaintBreaks and PaintBreakExceptions parse their text to a start minute and a length, and
 * PaintMinutes sets the cells, so a later call covers the colour of an earlier one. Call Clear
 * before painting another day, since the painters leave other cells as they were. Tip works from
 * the texts alone and reads no cells.
 */
#include "Web/Marrowby/ScheduleAssignment/DayTimeLine.h"

#include <cctype>
#include <cstdio>

#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/Translate.h"

namespace qor::marrowby {

namespace {

constexpr int kDay = 1440;

bool Digits(const std::string& Text, size_t From, size_t Count) {
  for (size_t i = From; i < From + Count; ++i)
    if (i >= Text.size() || !std::isdigit(static_cast<unsigned char>(Text[i]))) return false;
  return true;
}

// A whole number of minutes, 0 or more; -1 when the text is not one.
int Duration(const std::string& Text) {
  // At most five digits keep std::stoi within int (99999 is the largest). The empty text is
  // refused first because Digits accepts a count of 0.
  if (Text.empty() || Text.size() > 5 || !Digits(Text, 0, Text.size())) return -1;
  return std::stoi(Text);
}

std::string HourMinutes(int Minutes) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", (Minutes / 60) % 24, Minutes % 60);
  return buffer;
}

// ",start-end(type)" for every well-formed item of a break text; the type in field TypeField.
std::string TipPart(const std::string& Text, size_t TypeField) {
  std::string part;
  for (const std::string& item : Split(Text, "|")) {
    const std::vector<std::string> fields = Split(item, "~");
    if (fields.size() < 2) continue;
    const int start = DayTimeLine::Minutes(fields[0]);
    const int length = Duration(fields[1]);
    if (start < 0 || length < 0) continue;
    // The end wraps at midnight: "23:30~60" gives 1410 + 60 = 1470, less 1440 is 30, shown as
    // 23:30-00:30.
    part += "," + fields[0] + "-" + HourMinutes((start + length) % kDay);
    if (fields.size() > TypeField && !fields[TypeField].empty()) part += "(" + fields[TypeField] + ")";
  }
  return part.empty() ? part : part.substr(1);
}

}  // namespace

int DayTimeLine::Minutes(const std::string& Time) {
  if (Time.size() != 5 || Time[2] != ':' || !Digits(Time, 0, 2) || !Digits(Time, 3, 2)) return -1;
  const int hours = std::stoi(Time.substr(0, 2));
  const int minutes = std::stoi(Time.substr(3, 2));
  // 24:00 passes as 1440, so a shift can stop at midnight; the painters take a start modulo kDay,
  // which puts a 24:00 start in the first cell.
  if (minutes > 59 || hours > 24 || (hours == 24 && minutes > 0)) return -1;
  return hours * 60 + minutes;
}

void DayTimeLine::Clear() { cells_ = Filled(); }

void DayTimeLine::PaintMinutes(int Start, int Length, gfx::Color Colour) {
  if (Length < 1) Length = 1;  // an item of no length still shows in its cell
  if (Length > kDay) Length = kDay;
  const int first = Start / 30;
  // The last covered minute picks the last cell: 08:00 for 30 minutes gives 480 / 30 = 16 and 509
  // / 30 = 16, so the 08:30 cell keeps its colour.
  const int last = (Start + Length - 1) / 30;
  for (int c = first; c <= last; ++c) cells_[static_cast<size_t>(c % kCells)] = Colour;
}

void DayTimeLine::PaintShift(const std::string& Start, const std::string& Stop, gfx::Color Colour) {
  const int start = Minutes(Start);
  int stop = Minutes(Stop);
  if (start < 0 || stop < 0) return;
  // 22:00 to 06:00 gives 1320 and 360 + 1440 = 1800, a length of 480; PaintMinutes then runs c
  // from 44 to 59, and 48 to 59 land on cells 0 to 11.
  if (stop <= start) stop += kDay;
  PaintMinutes(start % kDay, stop - start, Colour);
}

void DayTimeLine::PaintItem(const std::string& Item, gfx::Color Colour) {
  const std::vector<std::string> fields = Split(Item, "~");
  if (fields.size() < 2) return;
  const int start = Minutes(fields[0]);
  const int length = Duration(fields[1]);
  if (start < 0 || length < 0) return;
  PaintMinutes(start % kDay, length, Colour);
}

void DayTimeLine::PaintBreaks(const std::string& BreakText) {
  for (const std::string& item : Split(BreakText, "|"))
    if (!item.empty()) PaintItem(item, kBreak);
}

void DayTimeLine::PaintBreakExceptions(const std::string& ExceptionText) {
  for (const std::string& item : Split(ExceptionText, "|"))
    if (!item.empty()) PaintItem(item, item.find("PTO") != std::string::npos ? kTimeOffShift : kBreakException);
}

std::string DayTimeLine::Tip(const std::string& Start, const std::string& Stop, const std::string& BreakText,
                             const std::string& ExceptionText, const kit::Translate* Phrases) {
  static const kit::Translate kNone;
  const kit::Translate& t = Phrases ? *Phrases : kNone;
  const std::string shiftPart = Start + "-" + Stop;
  const std::string breakPart = TipPart(BreakText, 3);
  const std::string exceptionPart = TipPart(ExceptionText, 2);
  std::string tip = t.Phrase("TT-ST1", "Sh: %0%", shiftPart) + ", ";
  if (!breakPart.empty()) tip += t.Phrase("TT-ST4", "Br: %0%", breakPart) + ", ";
  if (!exceptionPart.empty()) tip += t.Phrase("TT-ST5", "Br. Ex: %0%", exceptionPart);
  return tip;
}

}  // namespace qor::marrowby
