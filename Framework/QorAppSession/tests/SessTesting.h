#pragma once
// The session tests' fixture: the headless user interface on the system clock (the sessions
// wait on real sockets), a documents folder in its settings folder, English texts, and the
// wait window recorded.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Framework/QorAppSession/modASMsg.h"
#include "Platform/Runtime/EventLoop.h"
#include "testing/HeadlessUi.h"
#include "testing/ScopedEnv.h"

namespace qor::test {

class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    modASMsg::SetWaitWindow([this](int32_t id, const std::vector<Variant>&) { waits.push_back("show " + std::to_string(id)); },
                            [this] { waits.push_back("hide"); });
  }
  void TearDown() override { modASMsg::SetWaitWindow({}, {}); }
  // The documents folder the settings file lives under.
  std::string Documents() const { return folder / "Documents"; }

  HeadlessUi ui{HeadlessUi::SystemClock{}};
  const TempSettings& folder = ui.Settings();
  EventLoop& loop = ui.Loop();
  ScopedEnv documents{"XDG_DOCUMENTS_DIR", folder / "Documents"};
  ScopedEnv language{"LC_ALL", "en_US.UTF-8"};
  std::vector<std::string> waits;
};

}  // namespace qor::test
