#include "Host/HostLib/Controls/StavelinHost.h"

#include <gtest/gtest.h>

#include "Platform/Com/ClassRegistry.h"
#include "Platform/Com/Module.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/EventLoop.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

using stavelin::IStavelin;
using stavelin::SVParams;

class StavelinHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = com::Module::SearchPath();
    com::Module::SetSearchPath({QOR_PLUGINS});
  }
  void TearDown() override { com::Module::SetSearchPath(saved_); }
  std::vector<std::string> saved_;
};

// The board comes from the plug-in by name and lives in the host's process state: when the
// reset lets pending messages run (before it asks for the session) it runs the host's event
// loop, so work the host posted has run by the first request.
TEST_F(StavelinHostTest, TheBoardIsMadeByNameAndUsesTheHostsEventLoop) {
  com::Module::Load("StavelinCtl");
  auto& registry = com::ClassRegistry::Instance();
  EXPECT_EQ(registry.ClassIdFromName("stavelinctl.stavelin"), IStavelin::ClassId);
  auto board = registry.CreateObject(IStavelin::ClassName).As<IStavelin>();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Window().TypeName(), "Stavelin");
  EXPECT_FALSE(board->IsStarted());
  board->SetStandAloneFlag(true);
  EXPECT_TRUE(board->StandAloneFlag());
  EXPECT_EQ(board->EventName(1), "GetWorkOrders");
  EXPECT_EQ(board->EventName(38), "GetBookResponse");

  bool posted = false;
  std::vector<std::pair<std::string, bool>> seen;  // each request, and whether the posted work had run
  IStavelin* raw = board.get();  // the handler runs in the board's teardown too
  board->ConnectEvents([&seen, &posted, raw](int id, SVParams* params, const std::string*) {
    if (params) seen.emplace_back(raw->EventName(id), posted);
  });
  EventLoop::Current().Post([&] { posted = true; });
  board->ResetControl();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].first, "GetSessionInfo");
  EXPECT_TRUE(seen[0].second);
  board.reset();  // its teardown still reaches the handler
  EXPECT_EQ(seen.back().first, "SubscribeMessages");
}

TEST_F(StavelinHostTest, TheRecordsFilledFieldsInOrder) {
  StavelinHost host(std::string(QOR_SAMPLES) + "/day");
  SVParams p;
  p.BUID = "#";
  p.MaxCount = 50;
  p.Initial = true;
  p.MapCenterLat = 41.5;
  p.TableNames = Variant("SMS,Reason");
  p.RequestTimeOut = 15;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"TableNames", "SMS,Reason"}, {"BUID", "#"}, {"MaxCount", "50"}, {"Initial", "True"},
      {"MapCenterLat", "41.5"}, {"RequestTimeOut", "15"}};
  EXPECT_EQ(host.Board().FilledFields(p), expected);
  EXPECT_TRUE(host.Board().FilledFields(SVParams()).empty());
}

}  // namespace
}  // namespace qor::host
