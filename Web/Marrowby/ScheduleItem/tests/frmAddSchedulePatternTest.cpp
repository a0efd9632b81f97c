/*
 * Drives the schedule item dialog with simulated clicks and mouse moves to pin how its pattern
 * grid rotates, heads its columns and shows a cell's text. Each test opens the dialog through the
 * fixture, picks a pattern from the list and reads the grid back as plain strings. The expected
 * orders come from rotating a list captured at offset 0, so that capture has to happen before the
 * offset moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Web/Marrowby/ScheduleItem/tests/ItemDialogTesting.h"

namespace qor::marrowby::test {
namespace {

class frmAddSchedulePatternTest : public ItemDialogFixture {
 protected:
  frmAddSchedulePatternTest() { LoadTree(); }

  // The grid's week-number and weekly-code columns, top to bottom.
  std::vector<std::string> Weeks() {
    std::vector<std::string> weeks;
    // Row 0 holds the headings, so the weeks start at row 1.
    for (int r = 1; r < dialog->GridPattern.Rows(); ++r)
      weeks.push_back(dialog->GridPattern.TextMatrix(r, 0) + ":" + dialog->GridPattern.TextMatrix(r, 1));
    return weeks;
  }
  // By must lie between 0 and the number of weeks, or the middle iterator runs past the end. With
  // By = 1 the weeks 1,2,3,4 become 2,3,4,1.
  static std::vector<std::string> Rotated(std::vector<std::string> Weeks, int By) {
    std::rotate(Weeks.begin(), Weeks.begin() + By, Weeks.end());
    return Weeks;
  }
};

TEST_F(frmAddSchedulePatternTest, PlusStepsTheOffsetRoundToTheStart) {
  frmAddSchedule& d = OpenItem(UsrSched, 1, {"T1"});
  ClickEntry(d.lstShift, "P4");
  ASSERT_EQ(d.lstShift.Text(), "P4");
  const std::vector<std::string> start = Weeks();
  // Fatal on purpose: the loop below rotates this list by up to 3 places.
  ASSERT_EQ(start.size(), 4u);
  EXPECT_EQ(d.lblRotationOffset.Caption(), "0");
  EXPECT_FALSE(d.cmdOffSet(1).Enabled());
  // The fourth press gives 4 % 4 = 0, so the caption and the order must be back where they began.
  for (int press = 1; press <= 4; ++press) {
    SCOPED_TRACE(press);
    forms::UserInput::Click(d.cmdOffSet(2));
    EXPECT_EQ(d.lblRotationOffset.Caption(), std::to_string(press % 4));
    EXPECT_EQ(Weeks(), Rotated(start, press % 4));
  }
  // The day cells follow their week; the week-number column keeps each week's own number.
  EXPECT_EQ(d.GridPattern.TextMatrix(0, 2), "Sun");
  EXPECT_EQ(d.GridPattern.TextMatrix(0, 1), "Weekly Shift Name");
  // A one-week pattern has one row whatever the offset.
  ClickEntry(d.lstShift, "P1");
  // The count includes the heading row: one heading plus one week.
  EXPECT_EQ(d.GridPattern.Rows(), 2);
  EXPECT_EQ(d.GridPattern.TextMatrix(1, 1), "W1");
}

TEST_F(frmAddSchedulePatternTest, AChangedPatternOpensAtItsOffsetAndAnotherPatternResetsIt) {
  // The weeks in order, as a new item shows them.
  frmAddSchedule& fresh = OpenItem(UsrSched, 1, {"T1"});
  ClickEntry(fresh.lstShift, "P4");
  const std::vector<std::string> start = Weeks();

  frmAddSchedule& d = OpenItem(UsrSched, 1, {"T1"}, {"P4", 2});
  EXPECT_EQ(d.lstShift.Text(), "P4");
  EXPECT_EQ(d.lblRotationOffset.Caption(), "2");
  // The start counts from 1, so offset 2 puts week 3 first.
  EXPECT_EQ(d.RotationStart(), 3);
  EXPECT_EQ(Weeks(), Rotated(start, 2));
  ClickEntry(d.lstShift, "P1");
  EXPECT_EQ(d.lblRotationOffset.Caption(), "0");
  // Going back to P4 must not restore the offset 2 the item was opened with.
  ClickEntry(d.lstShift, "P4");
  EXPECT_EQ(d.lblRotationOffset.Caption(), "0");
  EXPECT_EQ(Weeks(), start);
}

TEST_F(frmAddSchedulePatternTest, HeadersNameTheKindAndHoveringShowsACellInFull) {
  struct Case {
    int32_t mode;
    const char* member;
    std::string name, sunday;
  };
  const Case cases[] = {
      {UsrSched, "T1", "Weekly Shift Name", "Sun"},
      {BUSchedQuota, "MID", "Capacity Area Name", "Sun  [Model: Area(Proportion)(Priority)]"},
      {UsrRout, "T1", "Weekly Route Name", "Sun  [Model: Area(Priority)]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    frmAddSchedule& d = OpenItem(c.mode, 1, {c.member});
    EXPECT_EQ(d.GridPattern.TextMatrix(0, 0), "Weekly #");
    EXPECT_EQ(d.GridPattern.TextMatrix(0, 1), c.name);
    EXPECT_EQ(d.GridPattern.TextMatrix(0, 2), c.sunday);
    EXPECT_EQ(d.GridPattern.ColWidth(9), 0);
  }
  frmAddSchedule& d = OpenItem(UsrSched, 1, {"T1"});
  ClickEntry(d.lstShift, "P4");
  float x = 0, y = 0;
  ASSERT_TRUE(d.GridPattern.CellCentre(1, 3, x, y));
  forms::UserInput::MouseMove(d.GridPattern, 0, 0, x, y);
  EXPECT_EQ(d.GridToolTipText(), d.GridPattern.TextMatrix(1, 3));
  // Two empty texts would also pass the comparison above.
  EXPECT_FALSE(d.GridToolTipText().empty());
}

}  // namespace
}  // namespace qor::marrowby::test
