#include "Platform/Com/Module.h"

#include <gtest/gtest.h>

#include "Platform/Com/ClassRegistry.h"
#include "Platform/Com/tests/fixtures/ComTestClock.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/EventLoop.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::com {
namespace {

using test::ComTestClock;

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Module::SearchPath();
    Module::SetSearchPath({"/nonexistent", QOR_PLUGINS});
    Clock::UseManual(Date{45000.5});
  }
  void TearDown() override {
    Module::SetSearchPath(saved_);
    Clock::UseSystem();
  }
  std::vector<std::string> saved_;
};

TEST_F(ModuleTest, LoadsByNameAndTheClassUsesTheHostsLoopAndRegistry) {
  Module& m = Module::Load("ComTest");
  EXPECT_EQ(m.Name(), "ComTest");
  EXPECT_TRUE(m.Registered());
  EXPECT_EQ(&Module::Load("ComTest"), &m);  // loaded once

  auto clock = ClassRegistry::Instance().CreateObject("ComTest.Clock").As<ComTestClock>();
  ASSERT_TRUE(clock);
  // One copy of the platform: the plug-in reaches the host's event loop and registry.
  EXPECT_EQ(clock->LoopSeen(), &EventLoop::Current());
  EXPECT_EQ(clock->RegistrySeen(), &ClassRegistry::Instance());
  const size_t timers = EventLoop::Current().TimerCount();
  clock->Start(100);
  EXPECT_EQ(EventLoop::Current().TimerCount(), timers + 1);
  EventLoop::Current().AdvanceTime(350);
  EXPECT_EQ(clock->Ticks(), 3);
  clock->Post();
  EXPECT_FALSE(clock->Posted());
  EventLoop::Current().DoEvents();
  EXPECT_TRUE(clock->Posted());
  clock.reset();
  EXPECT_EQ(EventLoop::Current().TimerCount(), timers);

  // A factory's failure reaches the caller with its number.
  EXPECT_EQ(qor::test::ErrorOf([] { ClassRegistry::Instance().CreateObject("ComTest.Broken"); }),
            err::OutOfMemory);
}

TEST_F(ModuleTest, UnregisterRemovesTheModulesClassesAndLoadRegistersAgain) {
  Module& m = Module::Load("ComTest");
  m.Unregister();
  EXPECT_FALSE(m.Registered());
  EXPECT_EQ(qor::test::ErrorOf([] { ClassRegistry::Instance().CreateObject("ComTest.Clock"); }),
            err::CantCreateObject);
  Module::Load("ComTest");
  EXPECT_TRUE(m.Registered());
  EXPECT_TRUE(ClassRegistry::Instance().CreateObject("ComTest.Clock"));
}

TEST_F(ModuleTest, MissingPlugInsAndEntryPointsRaise) {
  qor::test::TempFolder folder;
  EXPECT_EQ(qor::test::ErrorOf([] { Module::Load("NoSuchPlugin"); }), err::DllLoadFailed);
  EXPECT_EQ(Module::Find("NoSuchPlugin"), "");
  // A file that is no shared library, and a shared library without the entry points.
  {
    std::FILE* f = std::fopen((folder / "Junk.so").c_str(), "w");
    std::fputs("not a library", f);
    std::fclose(f);
  }
  Module::SetSearchPath({folder.path().string()});
  EXPECT_EQ(qor::test::ErrorOf([] { Module::Load("Junk"); }), err::DllLoadFailed);
  EXPECT_EQ(qor::test::ErrorOf([] { Module::Load("/lib/x86_64-linux-gnu/libm.so.6"); }),
            err::DllEntryNotFound);
}

}  // namespace
}  // namespace qor::com
