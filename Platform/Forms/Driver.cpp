#include "Platform/Forms/Driver.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <strings.h>

#include "Platform/Forms/App.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {
namespace {

struct CaseLess {
  bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

struct DriverState {
  std::map<std::string, Driver::FormAction, CaseLess> forms;
  std::deque<Driver::FormAction> formQueue;
  std::deque<int> boxQueue;
  Driver::BoxAnswer boxHandler;
  std::deque<std::optional<std::string>> inputQueue;
  Driver::InputAnswer inputHandler;
  std::vector<BoxRecord> boxes;
  int64_t modalTimeoutMs = 10000;
  bool interactive = false;
  int personWaits = 0;
};

DriverState& State() {
  static DriverState state;
  return state;
}

std::string Describe(const Form& form) {
  std::string text = "'" + form.Name() + "'";
  if (form.TypeName() != form.Name()) text += " (class " + form.TypeName() + ")";
  return text;
}

std::string Describe(const BoxRecord& box) {
  return "titled \"" + box.title + "\" saying \"" + box.prompt + "\"";
}

// The answers a box with this style can give.
bool ButtonOnBox(int buttons, int answer) {
  switch (buttons & 0xF) {
    case vbOKOnly: return answer == vbOK;
    case vbOKCancel: return answer == vbOK || answer == vbCancel;
    case vbAbortRetryIgnore: return answer == vbAbort || answer == vbRetry || answer == vbIgnore;
    case vbYesNoCancel: return answer == vbYes || answer == vbNo || answer == vbCancel;
    case vbYesNo: return answer == vbYes || answer == vbNo;
    case vbRetryCancel: return answer == vbRetry || answer == vbCancel;
    default: return false;
  }
}

}  // namespace

void Driver::OnForm(const std::string& nameOrClass, FormAction action) {
  if (action)
    State().forms[nameOrClass] = std::move(action);
  else
    State().forms.erase(nameOrClass);
}

void Driver::QueueForm(FormAction action) {
  if (action) State().formQueue.push_back(std::move(action));
}

void Driver::QueueMsgBox(int answer) { State().boxQueue.push_back(answer); }
void Driver::OnMsgBox(BoxAnswer answer) { State().boxHandler = std::move(answer); }
void Driver::QueueInputBox(std::optional<std::string> answer) { State().inputQueue.push_back(std::move(answer)); }
void Driver::OnInputBox(InputAnswer answer) { State().inputHandler = std::move(answer); }
const std::vector<BoxRecord>& Driver::Boxes() { return State().boxes; }

size_t Driver::PendingCount() {
  auto& s = State();
  return s.formQueue.size() + s.boxQueue.size() + s.inputQueue.size();
}

int64_t Driver::ModalTimeoutMs() { return State().modalTimeoutMs; }
void Driver::SetModalTimeoutMs(int64_t ms) { State().modalTimeoutMs = ms < 0 ? 0 : ms; }

bool Driver::Interactive() { return State().interactive; }
void Driver::SetInteractive(bool on) { State().interactive = on; }
int Driver::PersonWaits() { return State().personWaits; }
Driver::PersonWait::PersonWait() { ++State().personWaits; }
Driver::PersonWait::~PersonWait() { --State().personWaits; }

void Driver::Reset() {
  // The loops that wait now still wait.
  const int waits = State().personWaits;
  State() = DriverState{};
  State().personWaits = waits;
  PopupMenuDriver::Reset();
}

void Driver::RunModal(Form& form) {
  auto& s = State();
  auto open = [&form] { return form.Visible() && form.Loaded(); };
  auto wait = [&](int64_t timeoutMs) {
    // Only the loop's own "nothing left to run" ends the wait quietly; a handler's
    // error (its own 5 too) reaches the caller of Show.
    EventLoop::Current().Wait([&] { return !open(); }, timeoutMs);
    return !open();
  };
  if (s.interactive) {
    // The person answers through the routed input, however long it takes.
    const PersonWait waiting;
    if (wait(-1)) return;
    form.Hide();
    Raise(err::NoModalDriver, form.Name() + ".Show", "The modal form " + Describe(form) + " waits for input that nothing can send");
  }
  FormAction action;
  if (auto it = s.forms.find(form.Name()); it != s.forms.end())
    action = it->second;
  else if (auto itc = s.forms.find(form.TypeName()); itc != s.forms.end())
    action = itc->second;
  else if (!s.formQueue.empty()) {
    action = std::move(s.formQueue.front());
    s.formQueue.pop_front();
  }
  if (!action) {
    // Nobody is there to close it: fail now rather than wait for ever. The form is
    // hidden so the application is not left under a modal window.
    form.Hide();
    Raise(err::NoModalDriver, form.Name() + ".Show", "The modal form " + Describe(form) + " opened with no driver for it and no queued action");
  }
  action(form);
  if (!open() || wait(s.modalTimeoutMs)) return;
  form.Hide();
  Raise(err::NoModalDriver, form.Name() + ".Show", "The modal form " + Describe(form) + " is still open after its driver ran");
}

void Driver::WrongClass(Form& form, const char* wanted) {
  form.Hide();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(wanted, nullptr, nullptr, &status), &std::free);
  Raise(err::TypeMismatch, form.Name() + ".Show",
        "The modal form " + Describe(form) + " is not a " + (status == 0 && name ? name.get() : wanted) + " as its driver expects");
}

void Driver::Record(const BoxRecord& box) { State().boxes.push_back(box); }

int Driver::AnswerMsgBox(BoxRecord box) {
  auto& s = State();
  std::optional<int> answer;
  if (!s.boxQueue.empty()) {
    answer = s.boxQueue.front();
    s.boxQueue.pop_front();
  } else if (s.boxHandler) {
    answer = s.boxHandler(box);
  }
  if (!answer)
    Raise(err::NoModalDriver, "MsgBox", "A message box " + Describe(box) + " opened with no answer for it");
  if (!ButtonOnBox(box.buttons, *answer))
    Raise(err::InvalidProcedureCall, "MsgBox", "The answer " + std::to_string(*answer) + " is not a button of the message box " + Describe(box));
  box.answer = *answer;
  s.boxes.push_back(box);
  return *answer;
}

std::string Driver::AnswerInputBox(BoxRecord box) {
  auto& s = State();
  std::optional<std::optional<std::string>> answer;
  if (!s.inputQueue.empty()) {
    answer = s.inputQueue.front();
    s.inputQueue.pop_front();
  } else if (s.inputHandler) {
    answer = s.inputHandler(box);
  }
  if (!answer)
    Raise(err::NoModalDriver, "InputBox", "An input box " + Describe(box) + " opened with no answer for it");
  box.text = answer->value_or(std::string());
  box.answer = answer->has_value() ? vbOK : vbCancel;
  s.boxes.push_back(box);
  return box.text;
}

}  // namespace qor::forms
