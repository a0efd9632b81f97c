// ScriptedActions: the play of the steps after the start, on the current event loop.
#include <memory>
#include <vector>

#include "Host/HostLib/Script/ScriptedActions.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::host {

void ScriptedActions::Play(forms::Control& window, const ScriptTargets::Locator& locate, const std::function<void(int)>& before,
                           const std::function<void(int, forms::Control&)>& after) const {
  // Each step runs as work posted to the loop, and posts the next before it starts, so a modal
  // dialog or menu it opens (whose wait runs the loop) takes the next step. A step's work goes
  // back to the end of the queue until the loop holds nothing else: what the step posted has
  // run (the loop has settled) when its picture is taken. A step still running (the control
  // running the loop itself, as its DoEvents does) holds the next one back, unless it waits
  // on a dialog or menu it opened.
  struct State {
    bool over = false;
    int yields = 0, closing = 0;
    std::vector<forms::Form*> running;  // per step running: the modal form in front as it began
  };
  auto state = std::make_shared<State>();
  EventLoop& loop = EventLoop::Current();
  auto run = std::make_shared<std::function<void(size_t)>>();
  const std::weak_ptr<std::function<void(size_t)>> self = run;
  auto post = [&loop, self](size_t k) {
    if (auto f = self.lock()) loop.Post([f, k] { (*f)(k); });
  };
  *run = [this, state, post, &loop, &window, &locate, &before, &after](size_t k) {
    if (state->over) {
      // A play over closes what its last step left open, so that wait ends.
      if (forms::Form* open = forms::Screen::ModalForm(); open && state->closing++ < 20) {
        open->Hide();
        post(k);
      }
      return;
    }
    if (!state->running.empty() && forms::Screen::ModalForm() == state->running.back()) return post(k);
    if (loop.PendingCount() > 0 && state->yields++ < 200) return post(k);
    state->yields = 0;
    if (k > 0) after(static_cast<int>(k), ScriptTargets::Front(window));
    if (k == steps_.size()) {
      state->over = true;
      return post(k);  // closes what the last step left open
    }
    const Step& key = steps_[k];
    before(static_cast<int>(k + 1));
    // A wait runs the loop itself: the next step comes after it.
    const bool runsTheClock = key.verb == "wait" || key.verb == "hold";
    if (!runsTheClock) post(k + 1);
    state->running.push_back(forms::Screen::ModalForm());
    try {
      RunStep(window, false, key, locate, *outFolder_, {});
    } catch (const Error& e) {
      state->running.pop_back();
      failures_->push_back("line " + std::to_string(key.line) + ": " + e.Description());
      state->over = true;
      post(k + 1);
      return;
    }
    state->running.pop_back();
    if (runsTheClock) post(k + 1);
  };
  const bool interactive = forms::Driver::Interactive();
  forms::Driver::SetInteractive(true);
  post(0);
  try {
    loop.RunUntil([&] { return state->over; });
  } catch (const Error& e) {
    failures_->push_back("play: " + e.Description());
  }
  state->over = true;
  forms::Driver::SetInteractive(interactive);
}

}  // namespace qor::host
