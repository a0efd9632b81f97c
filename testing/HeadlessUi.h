#pragma once
// The headless user interface a test of forms and controls runs in.
//
//   class frmThingTest : public qor::test::HeadlessUiTest {};
//   TEST_F(frmThingTest, ...) { frmThing f; f.Show(); loop.AdvanceTime(500); ... }
//
// or, in a fixture of its own, a member declared before the forms it holds:
//
//   qor::test::HeadlessUi ui;        // ui.Loop(), ui.Settings()

#include <gtest/gtest.h>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/EventLoop.h"
#include "testing/TempSettings.h"

namespace qor::test {

// Everything of the user interface that a test shares with the rest of the process, fresh
// when the object is made and put back when it goes, so no test sees what another left:
//   - an event loop of the test's own, the thread's current loop while the object lives;
//   - the manual clock standing at the given time (moved only by the loop's AdvanceTime
//     and Clock::Advance), or the system clock for a test that waits on sockets or other
//     processes; the system clock again after;
//   - the modal driver without registrations, queued answers, records or popup-menu
//     answers, and not interactive;
//   - the screen without an active or modal form, with the default mouse pointer and size;
//   - the live screen without a listener, a press, a move or a key window;
//   - the input router without capture, keys down or a drag under way;
//   - an empty settings folder (TempSettings), the default one after.
// Forms the test makes must go before the object: make it first (a fixture's first
// member, or the base HeadlessUiTest).
class HeadlessUi {
 public:
  // Asks for the system clock instead of the manual one.
  struct SystemClock {};

  // The manual clock's time unless told: 10:00 on Thursday 17 December 2026.
  static Date DefaultNow() { return Date{DateSerial(2026, 12, 17).serial + TimeSerial(10, 0, 0).serial}; }

  explicit HeadlessUi(Date now = DefaultNow()) {
    Clock::UseManual(now);
    Reset();
  }
  explicit HeadlessUi(SystemClock) {
    Clock::UseSystem();
    Reset();
  }
  ~HeadlessUi() {
    Reset();
    Clock::UseSystem();
  }
  HeadlessUi(const HeadlessUi&) = delete;
  HeadlessUi& operator=(const HeadlessUi&) = delete;

  // The test's event loop.
  EventLoop& Loop() { return loop_; }
  // The test's settings folder; settings / "name" is a path in it.
  const TempSettings& Settings() const { return settings_; }

  // Forgets the modal driver's, the screen's and the input's state (also between the steps
  // of one test that plays several sessions).
  static void Reset() {
    forms::Driver::Reset();  // the popup-menu answers too
    forms::Screen::Reset();
    forms::LiveScreen::Reset();
    forms::UserInput::Reset();  // the input router too
  }

 private:
  TempSettings settings_;
  EventLoop loop_;
};

// The GoogleTest fixture over HeadlessUi, for tests that need nothing else around them.
class HeadlessUiTest : public ::testing::Test {
 protected:
  HeadlessUiTest() = default;
  explicit HeadlessUiTest(Date now) : ui(now) {}
  explicit HeadlessUiTest(HeadlessUi::SystemClock clock) : ui(clock) {}

  HeadlessUi ui;
  EventLoop& loop = ui.Loop();
};

}  // namespace qor::test
