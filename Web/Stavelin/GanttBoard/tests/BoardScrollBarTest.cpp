#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/ScrollBar.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Stavelin/GanttBoard/tests/GanttTesting.h"

namespace qor::stavelin::test {
namespace {

using forms::UserInput;
using forms::vbLeftButton;

// The technician board over the sample day's forty technicians.
class BoardScrollBarTest : public GanttDayTest {
 protected:
  void SetUp() override {
    GanttDayTest::SetUp();
    board.InitGantSched(day.fsrs);
    board.SetFSRDisplay(0);
    host.Show();
  }
  SampleDay day;
};

TEST_F(BoardScrollBarTest, DraggingTheScrollBarsThumbScrollsTheChartAndTheListAtEachMove) {
  forms::FlatScrollBar& bar = board.fsbV;
  const int rows = static_cast<int>(board.Rows().size());
  ASSERT_GT(rows, 10);
  EXPECT_EQ(bar.Max(), rows - 1);
  EXPECT_EQ(bar.Left() + bar.Width(), board.Width());
  std::vector<std::string> log;
  // At each Scroll: whether the chart shows from the bar's row already (1).
  bar.Scroll.Connect([&] {
    log.push_back("Scroll " + std::to_string(board.FirstDisplayedFSR() == board.Rows()[bar.Value()].Tech));
  });
  bar.Change.Connect([&] { log.push_back("Change " + std::to_string(bar.Value())); });
  // Grab the thumb at the bar's top (below its arrow) and pull it down to the middle, then
  // to the bottom end.
  const float x = 60;  // the bar's right part lies beyond the form's inner area
  const float arrow = static_cast<float>(bar.Width());
  UserInput::MouseDown(bar, vbLeftButton, 0, x, arrow + 60);
  UserInput::MouseMove(bar, vbLeftButton, 0, x, static_cast<float>(bar.Height() / 2));
  const int middle = bar.Value();
  EXPECT_GT(middle, 3);
  EXPECT_LT(middle, rows - 4);
  EXPECT_EQ(board.FirstDisplayedFSR(), board.Rows()[middle].Tech);
  EXPECT_EQ(board.grFSR.RowFirstDisplayed(), middle + 1);  // the list went along
  UserInput::MouseMove(bar, vbLeftButton, 0, x, static_cast<float>(bar.Height() * 2));
  EXPECT_EQ(bar.Value(), rows - 1);
  UserInput::MouseUp(bar, vbLeftButton, 0, x, static_cast<float>(bar.Height() * 2));
  EXPECT_EQ(log, (std::vector<std::string>{"Scroll 1", "Scroll 1", "Change " + std::to_string(rows - 1)}));
  EXPECT_EQ(board.FirstDisplayedFSR(), board.Rows()[rows - 1].Tech);
  // Scrolling the list moves the bar back with it.
  board.grFSR.SetVertScrollValue(2 * board.grFSR.DefaultRowHeight());
  EXPECT_EQ(bar.Value(), 2);
  EXPECT_EQ(board.FirstDisplayedFSR(), board.Rows()[2].Tech);
}

TEST_F(BoardScrollBarTest, HoldingTheScrollBarsLowerArrowMovesOneRowAtATimeUntilTheRelease) {
  forms::FlatScrollBar& bar = board.fsbV;
  const float x = 60, y = static_cast<float>(bar.Height() - 60);
  UserInput::MouseDown(bar, vbLeftButton, 0, x, y);
  EXPECT_EQ(board.FirstDisplayedFSR(), board.Rows()[1].Tech);
  loop.AdvanceTime(forms::ScrollBar::kRepeatDelayMs + 2 * forms::ScrollBar::kRepeatIntervalMs);
  EXPECT_EQ(board.FirstDisplayedFSR(), board.Rows()[4].Tech);
  UserInput::MouseUp(bar, vbLeftButton, 0, x, y);
  loop.AdvanceTime(1000);
  EXPECT_EQ(board.FirstDisplayedFSR(), board.Rows()[4].Tech);
}

}  // namespace
}  // namespace qor::stavelin::test
