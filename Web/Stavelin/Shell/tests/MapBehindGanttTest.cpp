#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Surface.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

// The board reloads the sample day with its Gantt view in front; the map draws its picture
// a second later (its picture request's timer). Its pictures are compared with those of the
// same day on a board whose map was on screen for that pass, so drew it when it was made.
class MapBehindGanttTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    forms::Driver::OnForm<frmError>("frmError", [this](frmError& d) {
      errors.push_back(d.lblErrStr.Text());
      forms::UserInput::Click(d.cmdCont);
    });
  }
  struct Seen {
    size_t waited;        // passes the map kept undrawn after its timer
    gfx::Surface inPlace;  // the map shown where it stands, after its timer
    gfx::Surface switched;  // the map after the person switched to it
    bool chosen;           // a technician was chosen on the board when switching
  };
  Seen Look(bool drawnAtOnce) {
    AnswerSampleDay();
    board->ResetControl();
    EXPECT_FALSE(board->MapMode());
    MapCtl& map = board->MapCtl1();
    if (drawnAtOnce) map.SetVisible(true);
    loop.AdvanceTime(1100);
    const size_t waited = map.picMap.WaitingPasses();
    map.SetVisible(true);
    gfx::Surface inPlace = forms::Render(map.picMap);
    map.SetVisible(false);
    const bool chosen = board->GantScheds1().SelectedFSR() != nullptr;
    board->tbMain().ButtonClick.Raise(*board->tbMain().Buttons().Item("Map"));
    EXPECT_TRUE(board->MapMode());
    return {waited, std::move(inPlace), forms::Render(map.picMap), chosen};
  }
  // The pixels that differ; drawn counts those not white in b.
  static int Differ(const gfx::Surface& a, const gfx::Surface& b, int& drawn) {
    EXPECT_EQ(a.Width(), b.Width());
    EXPECT_EQ(a.Height(), b.Height());
    int differ = 0;
    drawn = 0;
    for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
      for (int x = 0; x < std::min(a.Width(), b.Width()); ++x) {
        differ += a.Pixel(x, y) != b.Pixel(x, y);
        drawn += (b.Pixel(x, y) & 0xFFFFFF) != gfx::RGB(255, 255, 255);
      }
    return differ;
  }
  std::vector<std::string> errors;
};

TEST_F(MapBehindGanttTest, TheMapShownAfterAReloadBehindTheGanttIsTheMapDrawnAtOnce) {
  const Seen behind = Look(false);
  EXPECT_EQ(behind.waited, 1u) << "the timer's pass waits behind the Gantt view";
  board.reset();
  host.reset();
  BoardTest::SetUp();
  const Seen atOnce = Look(true);
  EXPECT_EQ(atOnce.waited, 0u);
  EXPECT_TRUE(errors.empty()) << errors.front();
  int drawn = 0;
  EXPECT_EQ(Differ(behind.inPlace, atOnce.inPlace, drawn), 0) << "shown where it stands";
  EXPECT_GT(drawn, 500) << "the day's jobs and technicians are on the map";
  // Switching resizes the map, which asks for a new picture: the person sees the board's
  // centroid drawn over a cleared picture (nothing is chosen on the board).
  EXPECT_FALSE(behind.chosen);
  EXPECT_EQ(Differ(behind.switched, atOnce.switched, drawn), 0) << "after the switch";
  EXPECT_GT(drawn, 500);
}

}  // namespace
}  // namespace qor::stavelin::test
