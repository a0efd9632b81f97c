#include <gtest/gtest.h>

#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "testing/ErrorTableWalk.h"

namespace qor::marrowby::test {
namespace {

qor::test::ErrorLibrary Calendar() {
  return {"Marrowby51", kCalendarErrors, qor::test::PlainRaise,
          {{"UserShift"}, {"RegionalFormats"}, {"TruckShift"}, {"U9", "B7"}, {"B2", "B3"}, {"FrmDefinitions"},
           {"the master table Role"}, {"4"}, {"Shift"}, {"Shift"}, {"ExtraTable"}, {"Add"}, {"A~B"}}};
}

TEST(CalendarErrorsTest, EachNumberHasOneTextPerSource) { qor::test::ExpectOneTextPerSource(Calendar()); }

TEST(CalendarErrorsTest, EveryRaiseFillsEveryPlaceholder) { qor::test::ExpectEveryRaiseFillsEveryPlaceholder(Calendar()); }

}  // namespace
}  // namespace qor::marrowby::test
