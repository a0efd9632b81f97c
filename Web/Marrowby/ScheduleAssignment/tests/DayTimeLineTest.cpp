/*
 * Checks how DayTimeLine paints a day onto its 48 half-hour cells and how it words the tip. Cells
 * turns a painted line into text and Line builds the expected text, so a failure shows both days
 * side by side. Each case paints the shift, then breaks, then exceptions, and later paint covers
 * earlier.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/ScheduleAssignment/DayTimeLine.h"

namespace qor::marrowby::test {
namespace {

// The line as text, one letter a cell: . empty, S shift, B break, E break exception, T time off.
std::string Cells(const DayTimeLine& line) {
  // An unexpected colour becomes a question mark, which no expected line contains.
  std::string out;
  for (int k = 1; k <= DayTimeLine::kCells; ++k) {
    switch (line.Cell(k)) {
      case DayTimeLine::kEmpty: out += '.'; break;
      case DayTimeLine::kPatternShift: out += 'S'; break;
      case DayTimeLine::kBreak: out += 'B'; break;
      case DayTimeLine::kBreakException: out += 'E'; break;
      case DayTimeLine::kTimeOffShift: out += 'T'; break;
      default: out += '?'; break;
    }
  }
  return out;
}

// The cells from..to (1-based) set to c on an otherwise empty line.
std::string Line(std::vector<std::pair<int, int>> spans, std::vector<char> letters) {
  // The two lists run in parallel and need the same length. Later spans overwrite earlier ones, so
  // they are given in painting order.
  std::string out(DayTimeLine::kCells, '.');
  for (size_t i = 0; i < spans.size(); ++i)
    for (int k = spans[i].first; k <= spans[i].second; ++k) out[static_cast<size_t>(k - 1)] = letters[i];
  return out;
}

TEST(DayTimeLineTest, ShiftBreaksAndExceptionsArePaintedByTheClock) {
  struct Case {
    const char* what;
    const char *start, *stop, *breaks, *exceptions;
    std::string cells;
  };
  // Cell k starts (k - 1) * 30 minutes after midnight: 08:00 is cell 17, and a stop at 17:00 makes
  // 34 the last. A break at 10:45 is minute 645, and 645 / 30 = 21 whole half hours put it in cell
  // 22. From 22:00 to 06:00 the shift fills 45 to 48 and then 1 to 12.
  const Case cases[] = {
      {"whole hours", "08:00", "17:00", "", "", Line({{17, 34}}, {'S'})},
      {"the shift's minutes count", "08:30", "17:30", "", "", Line({{18, 35}}, {'S'})},
      {"a stop at 24:00 reaches the last cell", "20:00", "24:00", "", "", Line({{41, 48}}, {'S'})},
      {"past midnight wraps to the start", "22:00", "06:00", "", "", Line({{1, 12}, {45, 48}}, {'S', 'S'})},
      {"equal times are the whole day", "07:00", "07:00", "", "", Line({{1, 48}}, {'S'})},
      {"a break at a quarter to the hour lies in its half hour", "08:00", "17:00", "|10:45~15~5~COFFEE", "",
       Line({{17, 34}, {22, 22}}, {'S', 'B'})},
      {"a 75-minute break covers its three half hours", "08:00", "17:00", "|12:00~75~0~", "",
       Line({{17, 34}, {25, 27}}, {'S', 'B'})},
      {"an exception over a break, time off in its own colour", "08:00", "17:00", "|10:00~60~0~L",
       "|10:30~45~COFFEE|13:00~60~SICK~PTO", Line({{17, 34}, {21, 21}, {22, 23}, {27, 28}}, {'S', 'B', 'E', 'T'})},
      {"an exception at 23:30 paints the last cell", "08:00", "17:00", "", "|23:30~30~X",
       Line({{17, 34}, {48, 48}}, {'S', 'E'})},
      {"a break past midnight wraps", "22:00", "06:00", "|23:45~30~0~", "",
       Line({{1, 12}, {45, 48}, {48, 48}, {1, 1}}, {'S', 'S', 'B', 'B'})},
      {"a malformed break leaves only itself unpainted", "08:00", "17:00", "|1O:00~15~0~|12:00~x~0~|15:00~30~0~", "",
       Line({{17, 34}, {31, 31}}, {'S', 'B'})},
      {"a malformed start leaves the shift out, not its breaks", "8:00", "17:00", "|12:00~30~0~", "|13:00~30~",
       Line({{25, 25}, {27, 27}}, {'B', 'E'})},
      {"hours past 24 are no time", "08:00", "25:00", "", "", Line({}, {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DayTimeLine line;
    line.PaintShift(c.start, c.stop, DayTimeLine::kPatternShift);
    line.PaintBreaks(c.breaks);
    // Painted last, so the exception at 10:30 takes cell 22 from the break that began at 10:00 and
    // leaves it cell 21.
    line.PaintBreakExceptions(c.exceptions);
    EXPECT_EQ(Cells(line), c.cells);
    line.Clear();
    EXPECT_EQ(Cells(line), std::string(48, '.'));
  }
}

TEST(DayTimeLineTest, TheTipSumsUpShiftBreaksAndExceptions) {
  struct Case {
    const char *breaks, *exceptions, *tip;
  };
  // End times are start plus minutes and wrap at midnight: 23:30 and 60 minutes give 00:30. An
  // entry without a code gets no brackets, and a list with no readable break loses its label too.
  // Without exceptions the text keeps its closing comma and space.
  const Case cases[] = {
      {"|10:00~15~10~COFFEE", "|12:00~60~SICK~PTO",
       "Sh: 08:00-17:00, Br: 10:00-10:15(COFFEE), Br. Ex: 12:00-13:00(SICK)"},
      {"|10:00~15~10~|15:00~30~5~TEA", "", "Sh: 08:00-17:00, Br: 10:00-10:15,15:00-15:30(TEA), "},
      {"", "|23:30~60~", "Sh: 08:00-17:00, Br. Ex: 23:30-00:30"},
      {"|bad~15~0~X", "", "Sh: 08:00-17:00, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    EXPECT_EQ(DayTimeLine::Tip("08:00", "17:00", c.breaks, c.exceptions, nullptr), c.tip);
  }
}

}  // namespace
}  // namespace qor::marrowby::test
