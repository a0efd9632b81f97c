/*
 * Opens the schedule item dialog in four states and writes a picture of each as a PNG under
 * QOR_OUTPUT. The images are not compared with anything; the few expectations just confirm that
 * the intended state was reached before the picture is taken.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Forms/Snapshot.h"
#include "Web/Marrowby/ScheduleItem/tests/ItemDialogTesting.h"
#include "testing/QorFixtures.h"

namespace qor::marrowby::test {
namespace {

// The dialog's pages as a person sees them, kept in the build tree (QOR_OUTPUT) for a look.
class frmAddScheduleSnapshotTest : public ItemDialogFixture {
 protected:
  frmAddScheduleSnapshotTest() { LoadTree(); }
  // Pictures whatever the fixture's dialog shows at that moment, so OpenItem has to come first. A
  // repeated Name points at the same path.
  void Snap(const std::string& Name) { forms::Snapshot(*dialog, std::string(QOR_OUTPUT) + "/" + Name + ".png"); }
};

TEST_F(frmAddScheduleSnapshotTest, ThePatternExceptionAndBreakPages) {
  frmAddSchedule& pattern = OpenItem(UsrSched, 1, {"T1"}, {"P4", 1});
  // Four weeks of P4 plus the heading row.
  EXPECT_EQ(pattern.GridPattern.Rows(), 5);
  Snap("schedule-item-pattern");

  cTableColumns exception;
  exception.ScheduleDateStart() = "2026-12-21";
  exception.ScheduleDateEnd() = "2026-12-23";
  exception.RoutingModel() = "R2";
  exception.RoutingAreas() = "B|C";
  exception.Priority = 2;
  // The braces fill pattern, offset, break and exception in that order; the row must sit in the
  // slot that matches the page.
  frmAddSchedule& areas = OpenItem(UsrRout, 2, {"T1"}, {"", 0, std::nullopt, exception, std::nullopt});
  EXPECT_TRUE(areas.fraAreas.Visible());
  Snap("schedule-item-exception");

  cTableColumns brk;
  brk.ScheduleDate() = "2026-12-18";
  brk.StartTime() = "23:00";
  brk.Duration() = "60";
  brk.Recurrence() = "1";
  brk.BreakType() = "L";
  brk.BreakDateEnd() = "2027-01-15";
  frmAddSchedule& unavailable = OpenItem(UsrSched, 3, {"T1", "T2"}, {"", 0, brk, std::nullopt, std::nullopt});
  EXPECT_TRUE(unavailable.CalBreakExceptionEnd.Enabled());
  Snap("schedule-item-break");

  OpenItem(UsrSkill, 3, {"T1"});
  Snap("schedule-item-skill");
}

}  // namespace
}  // namespace qor::marrowby::test
