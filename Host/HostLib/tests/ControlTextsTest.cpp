// No window the four samples reach shows a control's name where its text belongs: each
// sample's script is played as its command plays it (the board's day with the dispatcher's
// play too), and before every step, at the top and in the dialogs' blocks, every shown window
// is looked at: no box, combo box, label, frame, button, check box or option button in it, shown
// or not yet, holds its own name as its text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "Host/HostLib/Controls/CalendarHost.h"
#include "Host/HostLib/Controls/EntryHost.h"
#include "Host/HostLib/Controls/RunControl.h"
#include "Host/HostLib/Controls/ScorecardHost.h"
#include "Host/HostLib/Controls/StavelinHost.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Host/HostLib/tests/PluginTesting.h"
#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/UserControl.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

// The text a person reads on a control of the kinds that show one; nullptr for the others.
const std::string* ShownText(const forms::Control& c, std::string& held) {
  if (auto* t = dynamic_cast<const forms::TextBox*>(&c)) return &t->Text();
  if (auto* b = dynamic_cast<const forms::ComboBox*>(&c)) return &(held = b->Text());
  if (auto* l = dynamic_cast<const forms::Label*>(&c)) return &l->Caption();
  if (auto* f = dynamic_cast<const forms::Frame*>(&c)) return &f->Caption();
  if (auto* k = dynamic_cast<const forms::CommandButton*>(&c)) return &k->Caption();
  if (auto* x = dynamic_cast<const forms::CheckBox*>(&c)) return &x->Caption();
  if (auto* o = dynamic_cast<const forms::OptionButton*>(&c)) return &o->Caption();
  return nullptr;
}

// Every shown window's controls that hold their own name, as "window: control" texts.
struct NameWatch {
  std::set<std::string> found;
  size_t looks = 0;
  void Look() {
    ++looks;
    for (const forms::LiveWindow& w : forms::LiveScreen::Windows()) {
      for (const forms::Control* c : w.Window->AllControls()) {
        std::string held;
        const std::string* text = ShownText(*c, held);
        if (!text || text->empty()) continue;
        if (*text == c->Name()) found.insert(w.Window->Name() + ": " + c->Name());
        // A user control's caption label (a captioned text box's) shows the user control's text.
        const forms::Control* outer = c->Container();
        if (outer && dynamic_cast<const forms::UserControl*>(outer) && *text == outer->Name())
          found.insert(w.Window->Name() + ": " + outer->Name());
      }
    }
  }
};

// One sample's run as its command runs it, into out.
struct Sample {
  const char* what;
  bool manualClock;  // the entry's host runs on the headless clock, the others on the system's
  std::function<int(const std::string& samples, const std::string& out, std::ostream& said, std::ostream& failed)> run;
};

const Sample kSamples[] = {
    {"BoardDay", false,
     [](auto& samples, auto& out, auto& said, auto& failed) {
       return RunControl(StavelinHost::Kind(), samples + "/day", out, said, failed);
     }},
    {"DispatcherPlay", false,
     [](auto& samples, auto& out, auto& said, auto& failed) {
       return PlayControl(StavelinHost::Kind(), samples + "/day", out, samples + "/day/dispatcher-day.txt", said, failed);
     }},
    {"Entry", true,
     [](auto& samples, auto& out, auto& said, auto& failed) {
       return RunControl(EntryHost::Kind(), samples + "/entry", out, said, failed);
     }},
    {"Scorecard", false,
     [](auto& samples, auto& out, auto& said, auto& failed) {
       return RunScorecard(ScorecardHost::Kind(), samples + "/scorecard", out, said, failed);
     }},
    {"Calendar", false,
     [](auto& samples, auto& out, auto& said, auto& failed) {
       return RunControl(CalendarHost::Kind(), samples + "/calendar", out, said, failed);
     }},
};

// The run's name in the test's name and its messages.
void PrintTo(const Sample& s, std::ostream* out) { *out << s.what; }

class ControlTextsTest : public ::testing::TestWithParam<Sample> {
 protected:
  ControlTextsTest() { ScriptedActions::WatchSteps([this](forms::Control&) { watch.Look(); }); }
  ~ControlTextsTest() override { ScriptedActions::WatchSteps(nullptr); }
  static std::unique_ptr<qor::test::HeadlessUi> MakeUi(bool manualClock) {
    if (manualClock) return std::make_unique<qor::test::HeadlessUi>();
    return std::make_unique<qor::test::HeadlessUi>(qor::test::HeadlessUi::SystemClock{});
  }
  std::unique_ptr<qor::test::HeadlessUi> ui = MakeUi(GetParam().manualClock);
  PluginSearchPath plugins;
  NameWatch watch;
};

TEST_P(ControlTextsTest, NoWindowOfTheSampleShowsAControlsName) {
  qor::test::TempFolder out;
  std::ostringstream said, failed;
  EXPECT_EQ(GetParam().run(QOR_SAMPLES, out.path().string(), said, failed), 0) << failed.str();
  EXPECT_GT(watch.looks, 10u) << "the steps were looked at";
  EXPECT_EQ(watch.found, std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Samples, ControlTextsTest, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<Sample>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace qor::host
