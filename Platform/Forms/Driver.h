#pragma once
// The modal driver: what the person does when a modal form or a message box opens,
// as a test or a script registers it. With no display attached, a modal window that
// opens with nothing registered for it fails at once with an error that names it,
// instead of waiting for a person who is not there.
//
//   Driver::OnForm<frmLogin>("frmLogin", [](frmLogin& d) {
//     UserInput::Type("joe"); UserInput::Click(d.cmdOK); });
//   Driver::QueueMsgBox(vbYes);
//
// A modal form runs its handler after it is shown (after Activate and the first
// GotFocus); if the form is still shown when the handler returns, the event loop runs
// (timers, posted work) until it is hidden or ModalTimeoutMs passes, and then the
// error is raised. A form's handler is looked up by its name, then by its class name,
// then the queue of form actions is used, first in first out. A message box or input
// box takes the next queued answer, else the box handler.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Platform/Runtime/Error.h"

namespace qor::forms {

class Form;

// Error raised when a modal window opens with nothing to answer it, or stays open
// after its driver ran.
inline constexpr int32_t kErrNoModalDriver = err::NoModalDriver;

// A message box or input box as it was shown, and how it was answered.
struct BoxRecord {
  bool inputBox = false;
  std::string prompt;
  std::string title;
  int buttons = 0;            // the style given to MsgBox (buttons + icon + default + modality)
  int answer = 0;             // MsgBox's answer (vbOK .. vbNo)
  std::string text;           // InputBox's answer ("" for Cancel)
  std::string defaultText;    // InputBox's default
};

class Driver {
 public:
  using FormAction = std::function<void(Form&)>;
  using BoxAnswer = std::function<int(const BoxRecord&)>;
  using InputAnswer = std::function<std::optional<std::string>(const BoxRecord&)>;

  // What the person does when the form with this name or class name opens modally
  // (replaces an earlier registration for the same key; an empty action removes it).
  static void OnForm(const std::string& nameOrClass, FormAction action);
  // OnForm with the action taking the form as its own class F (a Form): a form of another
  // class opening under that key is hidden and raises 13 "Type mismatch" naming both classes.
  template <class F, class Action>
  static void OnForm(const std::string& nameOrClass, Action action) {
    OnForm(nameOrClass, FormAction([action = std::move(action)](Form& form) {
             F* typed = dynamic_cast<F*>(&form);
             if (!typed) WrongClass(form, typeid(F).name());
             action(*typed);
           }));
  }
  // An action for the next modal form that has no handler of its own.
  static void QueueForm(FormAction action);
  // The answer to the next message box (vbOK .. vbNo).
  static void QueueMsgBox(int answer);
  // Answers every message box that finds no queued answer.
  static void OnMsgBox(BoxAnswer answer);
  // The answer to the next input box; nullopt is Cancel (InputBox answers "").
  static void QueueInputBox(std::optional<std::string> answer);
  static void OnInputBox(InputAnswer answer);

  // Every message and input box shown so far, in order.
  static const std::vector<BoxRecord>& Boxes();
  // Queued answers and actions not used yet.
  static size_t PendingCount();
  // How long (event-loop milliseconds) a modal form may stay open after its action.
  static int64_t ModalTimeoutMs();
  static void SetModalTimeoutMs(int64_t ms);

  // The interactive mode: a modal form or message box waits, with no time-out, for
  // the person's input arriving through InputRouter (posted to the event loop or read
  // from a watched descriptor); registrations and queues are not used. Under the
  // manual clock a wait that nothing can end raises kErrNoModalDriver. Off by default.
  static bool Interactive();
  static void SetInteractive(bool on);
  // The loops waiting for the person's input in the interactive mode now, one inside the
  // other: modal forms (message boxes and popup menus among them) and the drag loop.
  static int PersonWaits();
  // Counted in PersonWaits while it stands: a loop that waits for the person.
  class PersonWait {
   public:
    PersonWait();
    ~PersonWait();
    PersonWait(const PersonWait&) = delete;
    PersonWait& operator=(const PersonWait&) = delete;
  };

  // Forgets every registration, queue and record, popup-menu answers too, and leaves
  // the interactive mode (between tests).
  static void Reset();

 private:
  friend class Form;
  friend int MsgBox(const std::string&, int, const std::string&);
  friend std::string InputBox(const std::string&, const std::string&, const std::string&);
  // Runs the person's part for a modal form; raises kErrNoModalDriver as described.
  static void RunModal(Form& form);
  // Hides the form and raises 13: a typed action was given a form not of its class.
  [[noreturn]] static void WrongClass(Form& form, const char* wanted);
  static int AnswerMsgBox(BoxRecord box);
  // Adds a box answered in the interactive mode to the record.
  static void Record(const BoxRecord& box);
  static std::string AnswerInputBox(BoxRecord box);
};

}  // namespace qor::forms
