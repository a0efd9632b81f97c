#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Gfx/Surface.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

using SnapshotTest = BoardTest;

// The started shell as a person sees it; QOR_SNAPSHOT_DIR keeps the picture for a look.
TEST_F(SnapshotTest, StartedShellDrawsThroughThePaintPath) {
  host->Answer("GetSessionInfo", SessionXml("FMP|RULESOFF", "ES"));
  board->Move(0, 0, 1280 * 15, 720 * 15);
  board->ResetControl();
  Date now = Clock::Now();  // as the reload's finish does
  board->CenterToNow(now);
  const char* dir = std::getenv("QOR_SNAPSHOT_DIR");
  std::string file = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/stavelin-shell.png";
  gfx::Surface picture = forms::Render(*board);
  picture.WriteToPng(file);
  EXPECT_EQ(picture.Width(), 1280);
  EXPECT_EQ(picture.Height(), 720);
}

TEST_F(SnapshotTest, MapViewTakesTheBoardsPlace) {
  board->ResetControl();
  board->tbMain().ButtonClick.Raise(*board->tbMain().Buttons().Item("Map"));
  EXPECT_TRUE(board->MapMode());
  const char* dir = std::getenv("QOR_SNAPSHOT_DIR");
  std::string file = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/stavelin-map.png";
  gfx::Surface picture = forms::Render(*board);
  picture.WriteToPng(file);
  board->tbMain().ButtonClick.Raise(*board->tbMain().Buttons().Item("Gantt"));
  EXPECT_FALSE(board->MapMode());
  EXPECT_TRUE(board->GantScheds1().Visible());
}

}  // namespace
}  // namespace qor::stavelin::test
