#include <gtest/gtest.h>

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Web/ControlKit/PickerFormat.h"

namespace qor::kit::test {
namespace {

TEST(PickerFormatTest, TheMonthTheMinuteTheHoursAndTheLiterals) {
  // sameAsFormat: the picker shows, for any date, the very text Format writes with the
  // pattern (not so where the picker has no field, or writes the designator in its case).
  struct Case {
    const char* pattern;
    const char* picker;
    bool sameAsFormat = true;
  };
  const Case cases[] = {
      // The hosts' date formats: "m" next to a day or year is the month.
      {"mm/dd/yyyy", "MM/dd/yyyy"},
      {"dd/mm/yyyy", "dd/MM/yyyy"},
      {"m/d/yyyy", "M/d/yyyy"},
      {"yyyy-mm-dd", "yyyy-MM-dd"},
      {"MM/dd/yyyy", "MM/dd/yyyy"},
      {"dd.MM.yyyy", "dd.MM.yyyy"},
      {"mmm d, yyyy", "MMM d, yyyy"},
      {"dddd, mmmm dd yy", "dddd, MMMM dd yy"},
      {"DD/MM/YYYY", "dd/MM/yyyy"},
      // Times: "n" is the minute, so is "m" right after an hour; the hours count 12 only
      // with a designator.
      {"mm/dd/yyyy hh:nn AM/PM", "MM/dd/yyyy hh:mm tt"},
      {"m/d/yyyy h:nn AM/PM", "M/d/yyyy h:mm tt"},
      {"dd/mm/yyyy hh:nn", "dd/MM/yyyy HH:mm"},
      {"MM/dd/yyyy hh:mm AM/PM", "MM/dd/yyyy hh:mm tt"},
      {"dd/MM/yyyy HH:mm", "dd/MM/yyyy HH:mm"},
      {"dd.MM.yyyy hh:mm", "dd.MM.yyyy HH:mm"},
      {"hh:mm:ss", "HH:mm:ss"},
      {"h:n:s", "H:m:s"},
      {"hh mm", "HH mm"},  // a blank is no field: the minute still follows the hour
      {"hh:nn mm/dd", "HH:mm MM/dd"},  // a field between: the month again
      {"mm hh", "MM HH"},
      {"hh:mmm", "HH:MMM"},  // three letters are the month's name even after an hour
      {"h:nn a/p", "h:mm t", false},
      {"h:nn AMPM", "h:mm tt"},
      {"h:nn am/pm", "h:mm tt", false},
      // A "\" goes and what it escapes, like a quoted text, is shown as it stands.
      {"dd\\.mm\\.yyyy", "dd.MM.yyyy"},
      {"d\\d mm", "d'd' MM"},
      {"hh\\hnn", "HH'h'mm"},
      {"yyyy\"年\"m\"月\"", "yyyy年M月"},
      {"\"at\" hh:nn", "a't' HH:mm"},
      {"d 'mm'", "d ''MM''"},
      {"mm/dd/yyyy\\", "MM/dd/yyyy"},
      // Letters the Format function writes as they stand, the picker would read.
      {"yyyy g", "yyyy 'g'"},
      {"tt hh", "'t''t' HH"},
      // The profile's pictures.
      {"ddddd", "M/d/yyyy"},
      {"dddddd", "dddd, MMMM d, yyyy"},
      {"ttttt", "h:mm:ss tt"},
      // No field of the picker: the letters stay.
      {"y", "'y'", false},
      {"q", "q", false},
      {"", "", false},  // the picker shows its short date, Format the general date
  };
  const ScopedRegionalSettings pinned(RegionalSettings::UnitedStates());
  const Date day{DateSerial(2025, 3, 26).serial + TimeSerial(14, 7, 9).serial};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(PickerFormat(c.pattern), c.picker);
    if (c.sameAsFormat) {
      EXPECT_EQ(FormatPicture(day, PickerFormat(c.pattern)), Format(Variant(day), c.pattern));
    }
  }
}

}  // namespace
}  // namespace qor::kit::test
