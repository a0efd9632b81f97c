#include "Host/HostLib/StavelinHost.h"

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

// The board comes from the plug-in by name and lives in the host's process state: its
// timers are timers of the host's event loop, and work it posts runs when the host lets the
// loop run.
TEST_F(StavelinHostTest, TheBoardIsMadeByNameAndUsesTheHostsEventLoop) {
  com::Module::Load("StavelinCtl");
  auto& registry = com::ClassRegistry::Instance();
  EXPECT_EQ(registry.ClassIdFromName("stavelinctl.stavelin"), IStavelin::ClassId);
  const size_t timers = EventLoop::Current().TimerCount();
  {
    auto board = registry.CreateObject(IStavelin::ClassName).As<IStavelin>();
    ASSERT_TRUE(board);
    EXPECT_GT(EventLoop::Current().TimerCount(), timers);
    EXPECT_EQ(board->Window().TypeName(), "Stavelin");
    EXPECT_FALSE(board->IsStarted());
    board->SetStandAloneFlag(true);
    EXPECT_TRUE(board->StandAloneFlag());
    EXPECT_EQ(board->EventName(1), "GetWorkOrders");
    EXPECT_EQ(board->EventName(38), "GetBookResponse");
    SVParams p;
    p.BUID = "#";
    p.MaxCount = 50;
    p.Initial = true;
    p.MapCenterLat = 41.5;
    p.TableNames = Variant("SMS,Reason");
    p.RequestTimeOut = 15;
    const auto fields = board->FilledFields(p);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"TableNames", "SMS,Reason"}, {"BUID", "#"}, {"MaxCount", "50"}, {"Initial", "True"},
        {"MapCenterLat", "41.5"}, {"RequestTimeOut", "15"}};
    EXPECT_EQ(fields, expected);
  }
  EXPECT_EQ(EventLoop::Current().TimerCount(), timers);
}

TEST_F(StavelinHostTest, AnswersFromTheFolderAndLogsEveryEvent) {
  StavelinHost host(std::string(QOR_SAMPLES) + "/day");
  // The board's own answer check reads what the host put into the record.
  SVParams p;
  LoggedRequest& entry = host.Log().Add(7, "GetSessionInfo", {});
  (void)entry;
  EXPECT_EQ(host.Answers().Find("GetSessionInfo", {}).Rows, 1);
  Variant answer(host.Answers().Find("GetSessionInfo", {}).Xml);
  EXPECT_FALSE(host.Board().CheckError(answer, "SetSessionInfo"));
}

}  // namespace
}  // namespace qor::host
