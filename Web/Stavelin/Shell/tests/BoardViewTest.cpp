#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/ScrollSide.h"
#include "Web/Stavelin/GanttBoard/TimeLine.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

// The board view's layout, its splitter, the boards' list/chart ratio, the two views and
// what they write into the "SVConfig" row.
class BoardViewTest : public BoardTest {
 protected:
  std::string Setting(const char* column) {
    return board->ConfigTable()->Row(1)->Field(Variant(std::string(column)));
  }
  void Profile(const std::string& row) {
    host->Answer("GetProfiles", "<WebProfiles><WebProfile><ProfileID>Default</ProfileID><WebData>" +
                                    TableXml("SVConfig", "UnaRatio,ZoomLevel,GantStretchRatio,MapMode,ZoomLevelMap",
                                             {row}) +
                                    "</WebData></WebProfile></WebProfiles>");
  }
  StateLabel* Row(int k) {
    StateLabel* row[] = {&board->stlTechFiltered(),  &board->stlUnaFiltered(),   &board->stlRules(),
                         &board->stlRefresh(),       &board->stlSmartAssign(),   &board->stlStatusDisplay(),
                         &board->stlOptimize()};
    return row[k];
  }
};

TEST_F(BoardViewTest, StripsKeepTheSizesTheirButtonsNeed) {
  EXPECT_EQ(board->ScrollSide1().Width(), 285);  // the arrow alone
  EXPECT_EQ(board->ScrollSide1().Height(), 480);
  EXPECT_EQ(board->ScrollSide2().Width(), 419);  // plus and minus side by side
  EXPECT_EQ(board->ScrollSide2().Height(), 248);
  EXPECT_EQ(board->ScrollSide1().DelayTime(), 800);
  EXPECT_EQ(board->ScrollSide2().ScrollSpeed(), 40);
}

TEST_F(BoardViewTest, LayoutOfTheGanttViewForGivenSizes) {
  board->ResetControl();  // the profile's share: 25
  struct Case {
    double width, height;
    double pool;  // (height - 480) x 0.25, at least 100
  };
  for (const Case& c : {Case{7035, 6000, 1380}, Case{15360, 9600, 2280}, Case{7035, 810, 100}}) {
    SCOPED_TRACE(c.width);
    board->Move(0, 0, c.width, c.height);
    const double T = board->tbMain().Height();
    GantScheds& pool = board->PoolScheds1();
    GantScheds& tech = board->GantScheds1();
    // The toolbar leaves the row's right end to the icons.
    EXPECT_NEAR(board->tbMain().Width(), board->picResponse().Left() - 80, 1e-3);
    EXPECT_EQ(pool.Top(), T);
    EXPECT_EQ(pool.Width(), c.width);
    EXPECT_NEAR(pool.Height(), c.pool, 1e-3);
    EXPECT_NEAR(board->picStretch().Top(), T + c.pool, 1e-3);
    EXPECT_EQ(board->picStretch().Height(), 40);
    // Too low a control for the technician board: its step is skipped, the rest goes on.
    const double techTop = T + c.pool + 60, techHeight = c.height - techTop - 330;
    if (techHeight >= 0) {
      EXPECT_NEAR(tech.Top(), techTop, 1e-3);
      EXPECT_NEAR(tech.Height(), techHeight, 1e-3);
      // The labels end at the bottom edge, W / 7 - 60 wide from 30 on.
      const double cell = c.width / 7;
      for (int k = 0; k < 7; ++k) {
        EXPECT_NEAR(Row(k)->Left(), k * cell + 30, 1e-3) << k;
        EXPECT_NEAR(Row(k)->Width(), cell - 60, 1e-3) << k;
        EXPECT_NEAR(Row(k)->Top() + Row(k)->Height(), c.height, 1e-3) << k;
      }
    }
    // The time line and the right strip cover the chart's header; the left strip stands
    // over the list's end.
    TimeLine& line = board->TimeLine1();
    EXPECT_NEAR(line.Left(), tech.SchedListWidth(), 1e-3);
    EXPECT_NEAR(line.Width() + 285, tech.SchedItemWidth(), 1e-3);
    if (techHeight >= 0) {
      EXPECT_NEAR(board->ScrollSide1().Left() + 285, c.width, 1e-3);
    }
    EXPECT_NEAR(line.Height(), tech.ListHeaderHeight(), 1e-3);
    EXPECT_EQ(line.Top(), tech.Top());
    EXPECT_NEAR(board->ScrollSide1().Left(), line.Left() + line.Width(), 1e-3);
    EXPECT_NEAR(board->ScrollSide2().Left(), line.Left() - 419, 1e-3);
    EXPECT_EQ(board->ScrollSide2().Top(), line.Top());
    // Both boards show the time line's scale; the icons sit at the right end.
    EXPECT_EQ(tech.MinWidth(), 419);
    EXPECT_EQ(pool.TwipsPerMinute(), line.TwipPerMinute());
    EXPECT_EQ(pool.StartMinute(), line.StartMinute());
    EXPECT_NEAR(board->picMail().Left(), c.width - 80 - board->picMail().Width(), 1e-3);
    EXPECT_NEAR(board->picResponse().Left(), board->picMail().Left() - 80 - board->picResponse().Width(), 1e-3);
  }
  // A control 7035 twips wide (469 pixels): labels 945 wide at 30, 1035, 2040, ...
  board->Move(0, 0, 7035, 6000);
  EXPECT_NEAR(Row(2)->Left(), 2040, 1e-3);
  EXPECT_NEAR(Row(6)->Width(), 945, 1e-3);
}

// A person's click on the toolbar's Map button with both icons shown, at widths where the row
// has room and where it has not (a 1,150-pixel browser window gives the board 789): the click
// reaches the button, not an icon, and the buttons narrow only as far as their captions allow.
TEST_F(BoardViewTest, TheIconsStandClearOfTheToolbarsButtons) {
  board->ResetControl();
  struct Case {
    int width;        // pixels
    int buttonWidth;  // pixels
  };
  for (const Case& c : {Case{1339, 50}, Case{1024, 50}, Case{789, 43}}) {
    SCOPED_TRACE(c.width);
    board->Move(0, 0, c.width * 15, 9600);
    board->SwitchToGanttView();
    board->picMail().SetVisible(true);
    board->picResponse().SetVisible(true);
    forms::Toolbar& bar = board->tbMain();
    EXPECT_EQ(bar.ButtonWidth(), c.buttonWidth * 15);
    const gfx::Rect icons{static_cast<int>(board->picResponse().Left()) / 15, 0,
                          static_cast<int>(board->picMail().Left() + board->picMail().Width()) / 15, 1};
    EXPECT_LT(bar.Width() / 15, icons.Left);
    for (const char* key : {"Gantt", "Map"}) EXPECT_LE(bar.ButtonRect(*bar.Buttons().Item(key)).Right, bar.Width() / 15) << key;
    const gfx::Rect map = bar.ButtonRect(*bar.Buttons().Item("Map"));
    const int x = forms::InputRouter::OriginX(bar) + (map.Left + map.Right) / 2;
    const int y = forms::InputRouter::OriginY(bar) + (map.Top + map.Bottom) / 2;
    forms::InputRouter::MouseDown(*board, forms::vbLeftButton, 0, x, y);
    forms::InputRouter::MouseUp(*board, forms::vbLeftButton, 0, x, y);
    EXPECT_TRUE(board->MapMode());
  }
}

TEST_F(BoardViewTest, MapViewHidesThePoolAndKeepsTheShare) {
  board->ResetControl();
  board->Move(0, 0, 15360, 9600);
  const double poolHeight = board->PoolScheds1().Height();
  board->SwitchToMapView();
  const double T = board->tbMain().Height();
  EXPECT_FALSE(board->PoolScheds1().Visible());
  EXPECT_FALSE(board->picStretch().Visible());
  EXPECT_FALSE(board->TimeLine1().Visible());
  EXPECT_TRUE(board->MapCtl1().Visible());
  EXPECT_TRUE(board->GantScheds1().HideGantt());
  EXPECT_EQ(board->GantScheds1().Top(), T);
  EXPECT_NEAR(board->GantScheds1().Height(), 9600 - T - 330, 1e-3);
  EXPECT_NEAR(board->MapCtl1().Left(), board->GantScheds1().GanttLeft(), 1e-3);
  EXPECT_NEAR(board->MapCtl1().Top(), board->GantScheds1().GanttTop() + T, 1e-3);
  EXPECT_NEAR(board->MapCtl1().Width(), board->GantScheds1().GanttWidth(), 1e-3);
  EXPECT_EQ(Setting("MapMode"), "0");
  board->SwitchToGanttView();
  EXPECT_TRUE(board->PoolScheds1().Visible());
  EXPECT_FALSE(board->MapCtl1().Visible());
  EXPECT_FALSE(board->GantScheds1().HideGantt());
  EXPECT_EQ(board->PoolScheds1().Height(), poolHeight);
  EXPECT_EQ(Setting("MapMode"), "-1");
}

TEST_F(BoardViewTest, ViewSwitchTogglesTheButtonsAndTellsTheHost) {
  board->ResetControl();
  auto enabled = [&](const char* key) { return board->tbMain().Buttons().Item(key)->Enabled(); };
  host->log.clear();
  board->SwitchToMapView();
  EXPECT_TRUE(enabled("Gantt"));
  EXPECT_FALSE(enabled("Map"));
  board->SwitchToGanttView();
  EXPECT_FALSE(enabled("Gantt"));
  EXPECT_TRUE(enabled("Map"));
  std::vector<std::string> texts;
  for (const auto& r : host->Of("Status")) texts.push_back(r.status);
  EXPECT_EQ(texts, (std::vector<std::string>{"Switching to Map View", "Switching to Gantt View"}));
}

TEST_F(BoardViewTest, MapViewWithNothingSelectedClearsItsTechnicians) {
  board->ResetControl();
  auto tech = std::make_shared<FSR>();
  board->MapCtl1().AddSelectedFSR(tech);
  board->SwitchToMapView();
  EXPECT_TRUE(board->MapCtl1().SelectedFSRs().empty());
}

TEST_F(BoardViewTest, SetPoolHeightAtAndBeyondItsBounds) {
  board->ResetControl();
  board->Move(0, 0, 15360, 9600);
  const float share = board->UnaRatio();
  const float limit = board->PoolHeightLimit();
  EXPECT_LE(limit, 9600 - 300);
  // The technician board keeps at least 600 twips at the largest pool.
  EXPECT_NEAR(9600 - board->tbMain().Height() - limit - 60 - 330, 600, 1e-3);
  for (float refused : {600.0f, limit, 9600.0f - 300, 50.0f}) {
    board->SetPoolHeight(refused);
    EXPECT_EQ(board->UnaRatio(), share) << refused;
  }
  board->SetPoolHeight(601);
  EXPECT_FLOAT_EQ(board->UnaRatio(), 601.0f / (9600 - 480));
  EXPECT_NEAR(board->PoolScheds1().Height(), 601, 1e-3);
  EXPECT_NEAR(board->GantScheds1().Top(), board->tbMain().Height() + 601 + 60, 1e-3);
}

TEST_F(BoardViewTest, SplitterDragStopsAtEitherEndAndStoresTheShareShown) {
  board->ResetControl();
  board->Move(0, 0, 15360, 9600);
  forms::PictureBox& splitter = board->picStretch();
  EXPECT_EQ(splitter.MousePointer(), 7);  // the sizing pointer
  const double T = board->tbMain().Height();
  struct Case {
    double y;       // pointer inside the splitter, twips
    double height;  // pool height after the move
  };
  const double limit = board->PoolHeightLimit();
  const double top = splitter.Top();
  for (const Case& c : {Case{-1500, top - T - 1500}, Case{-100000, 601}, Case{100000, limit - 1}}) {
    SCOPED_TRACE(c.y);
    forms::UserInput::MouseDown(splitter, 1, 0, 10, 15);
    forms::UserInput::MouseMove(splitter, 1, 0, 10, static_cast<float>(c.y));
    forms::UserInput::MouseUp(splitter, 1, 0, 10, static_cast<float>(c.y));
    EXPECT_NEAR(board->PoolScheds1().Height(), c.height, 1e-3);
    EXPECT_NEAR(std::stod(Setting("UnaRatio")), board->UnaRatio() * 100.0, 1e-4);
    forms::UserInput::MouseMove(splitter, 0, 0, 10, 30);  // released: no drag
    EXPECT_NEAR(board->PoolScheds1().Height(), c.height, 1e-3);
    board->SetPoolHeight(static_cast<float>(top - T));
  }
}

TEST_F(BoardViewTest, LayoutWritesTheViewSettings) {
  board->ResetControl();
  struct Case {
    float share;
    const char* text;
  };
  for (const Case& c : {Case{0.2f, "20"}, Case{0.3f, "30"}, Case{0.25f, "25"}}) {
    board->SetPoolHeight(c.share * static_cast<float>(board->ScaleHeight() - 480));
    EXPECT_EQ(Setting("UnaRatio"), c.text) << c.share;
  }
  board->TimeLine1().SetZoomLevel(7);
  board->MapCtl1().SetZoomLevel(11);
  board->ArrangeControls(false);
  EXPECT_EQ(Setting("ZoomLevel"), "7");
  EXPECT_EQ(Setting("ZoomLevelMap"), "11");
}

TEST_F(BoardViewTest, EitherBoardsDividerGivesTheOtherItsRatio) {
  board->ResetControl();
  struct Case {
    GantScheds& (Stavelin::*moved)() const;
    GantScheds& (Stavelin::*other)() const;
    float ratio;
    const char* text;
  };
  for (const Case& c : {Case{&Stavelin::GantScheds1, &Stavelin::PoolScheds1, 0.3f, "30"},
                        Case{&Stavelin::PoolScheds1, &Stavelin::GantScheds1, 0.45f, "45"}}) {
    GantScheds& moved = (board.get()->*c.moved)();
    moved.SetStretchRatio(c.ratio);
    moved.Stretch.Raise();
    EXPECT_FLOAT_EQ((board.get()->*c.other)().StretchRatio(), c.ratio);
    EXPECT_EQ(Setting("GantStretchRatio"), c.text);
  }
}

TEST_F(BoardViewTest, StoredShareAndZoomAreBroughtIntoRange) {
  struct Case {
    const char* row;
    float share;
    int zoom;
  };
  for (const Case& c : {Case{"250,42,50,-1,3", 0.8f, 9}, Case{"1,0,50,-1,3", 0.05f, 1},
                        Case{"x,y,50,0,3", 0.05f, 5}, Case{"30,4,50,-1,3", 0.3f, 4}}) {
    SCOPED_TRACE(c.row);
    SetUp();
    Profile(c.row);
    board->ResetControl();
    EXPECT_FLOAT_EQ(board->UnaRatio(), c.share);
    EXPECT_EQ(board->TimeLine1().ZoomLevel(), c.zoom);
    // The layout at the start writes the map's zoom only once it is read (the full load then
    // zooms the map to all its entities).
    EXPECT_EQ(Setting("ZoomLevelMap"), "3");
  }
}

}  // namespace
}  // namespace qor::stavelin::test
