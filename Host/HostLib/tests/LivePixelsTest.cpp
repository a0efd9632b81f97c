// What a live page shows is what the board draws: the dispatcher's sample day played through
// the input routing, with each turn's changed areas drawn into a copy of each window as the
// live session draws them for its page, leaves every copy equal to its window's own Render
// after every step. A change the board draws without marking it (its screen would stay stale)
// shows here as differing pixels.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host/HostLib/Controls/ControlHost.h"
#include "Host/HostLib/Controls/StavelinHost.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Host/HostLib/tests/PluginTesting.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

// Each window's pixels as a page holds them: what the turns sent, drawn where they changed.
struct PageCopies : forms::LiveScreen::Listener {
  std::map<forms::HWnd, std::unique_ptr<gfx::Surface>> copies;
  void ScreenChanged(const forms::LiveScreen::Notice& notice) override {
    for (const auto& pixels : notice.Damage) {
      for (const forms::LiveWindow& w : notice.Windows) {
        if (w.Handle != pixels.Handle) continue;
        auto& copy = copies[w.Handle];
        if (!copy || copy->Width() != w.Place.Width() || copy->Height() != w.Place.Height())
          copy = std::make_unique<gfx::Surface>(std::max(1, w.Place.Width()), std::max(1, w.Place.Height()));
        gfx::DeviceContext dc(*copy);
        forms::Render(*w.Window, dc, pixels.Area);
      }
    }
  }
  // The pixels of each shown window that differ from its Render, as "window: count" texts;
  // both pictures of such a window go to the test's output folder, named after the step.
  std::vector<std::string> Stale(const std::string& step) {
    std::vector<std::string> stale;
    for (const forms::LiveWindow& w : forms::LiveScreen::Windows()) {
      const gfx::Surface truth = forms::Render(*w.Window);
      const auto it = copies.find(w.Handle);
      if (it == copies.end()) {
        stale.push_back(w.Window->Name() + ": never sent");
        continue;
      }
      int differ = 0;
      for (int y = 0; y < truth.Height(); ++y)
        for (int x = 0; x < truth.Width(); ++x) differ += truth.Pixel(x, y) != it->second->Pixel(x, y);
      if (differ == 0) continue;
      stale.push_back(w.Window->Name() + ": " + std::to_string(differ) + " pixels");
      const std::string base = std::string(QOR_OUTPUT) + "/live-" + step + "-" + w.Window->Name();
      truth.WriteToPng(base + "-render.png");
      it->second->WriteToPng(base + "-page.png");
    }
    return stale;
  }
};

class LivePixelsTest : public qor::test::HeadlessUiTest {
 protected:
  LivePixelsTest() : HeadlessUiTest(qor::test::HeadlessUi::SystemClock{}) {}
  PluginSearchPath plugins;
};

TEST_F(LivePixelsTest, EveryWindowsLiveCopyIsItsRenderAfterEachStepOfTheDay) {
  qor::test::TempFolder out;
  const std::string day = std::string(QOR_SAMPLES) + "/day";
  const ScriptedActions script = ScriptedActions::Load(day + "/actions.txt");
  script.Apply(out.path().string());
  const ControlKind& kind = StavelinHost::Kind();
  ControlHost host(kind, day);
  forms::UserControl& window = host.Control().Window();
  window.Move(0, 0, kind.WidthPx * forms::Screen::TwipsPerPixelX(), kind.HeightPx * forms::Screen::TwipsPerPixelY());
  PageCopies page;
  forms::LiveScreen::Attach(&page);
  kind.Start(host);
  loop.DoEvents();
  EXPECT_EQ(page.Stale("start"), std::vector<std::string>{}) << "after the start";

  const ScriptedActions play = ScriptedActions::Load(day + "/dispatcher-day.txt");
  play.Apply(out.path().string());
  std::map<int, std::vector<std::string>> stale;
  const ScriptTargets::Locator locate = [&](const std::string& what, const std::string& key, int32_t minute) {
    return kind.Locate(host, what, key, minute);
  };
  play.Play(window, locate, [](int) {}, [&](int step, forms::Control&) {
    loop.DoEvents();
    if (auto s = page.Stale("step" + std::to_string(step)); !s.empty()) stale[step] = s;
  });
  EXPECT_TRUE(play.Failures().empty()) << play.Failures().front();
  for (const auto& [step, windows] : stale)
    for (const std::string& w : windows) ADD_FAILURE() << "step " << step << ": " << w;
  forms::LiveScreen::Attach(nullptr);
}

}  // namespace
}  // namespace qor::host
