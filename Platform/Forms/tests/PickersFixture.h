#pragma once
// Shared by the date controls', tool tip's and common dialogs' tests: the controls
// fixture under the manual clock, pinned to Thursday 2026-12-17 10:00 in en-US.

#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/RegionalSettings.h"

namespace qor::forms::test {

class PickersTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegionalSettings::SetCurrent(RegionalSettings::UnitedStates());
    Clock::UseManual(Date{DateSerial(2026, 12, 17).serial + TimeSerial(10, 0, 0).serial});
  }
  void TearDown() override {
    Clock::UseSystem();
    ControlsTest::TearDown();
  }
  static Date Day(int y, int m, int d) { return DateSerial(y, m, d); }
};

}  // namespace qor::forms::test
