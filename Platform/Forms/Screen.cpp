#include "Platform/Forms/Screen.h"

#include <algorithm>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/Internal/ControlMetrics.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/Window.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {
namespace {

struct ScreenState {
  int width = Screen::kStartWidth, height = Screen::kStartHeight;  // pixels
  int mousePointer = vbDefault;
  gfx::Picture mouseIcon;
  Form* active = nullptr;
  std::vector<Form*> history;  // activation order, most recent last
  std::vector<Form*> modal;    // modal forms, innermost last
};

ScreenState& TheScreen() {
  static ScreenState state;
  return state;
}

// The focused control of a form that stops or starts being the active one loses or
// gets the focus: LostFocus before the form's Deactivate, GotFocus after its Activate.
void SendFocus(Form& form, uint32_t message) {
  if (Control* focused = form.FocusedControl()) Window::SendMessage(focused->hWnd(), message, 0, 0);
}

}  // namespace

int Screen::Width() { return TheScreen().width * TwipsPerPixelX(); }
int Screen::Height() { return TheScreen().height * TwipsPerPixelY(); }

void Screen::SetPixelSize(int width, int height) {
  TheScreen().width = width;
  TheScreen().height = height;
}

int Screen::VScrollBarPixels() { return kScrollBar; }

int Screen::MousePointer() { return TheScreen().mousePointer; }
void Screen::SetMousePointer(int pointer) {
  if (!IsMousePointer(pointer)) Raise(err::InvalidPropertyValue, "Screen.MousePointer");
  TheScreen().mousePointer = pointer;
  LiveScreen::Changed();
}
const gfx::Picture& Screen::MouseIcon() { return TheScreen().mouseIcon; }
void Screen::SetMouseIcon(gfx::Picture icon) {
  TheScreen().mouseIcon = std::move(icon);
  LiveScreen::Changed();
}

Form* Screen::ActiveForm() { return TheScreen().active; }

Control* Screen::ActiveControl() {
  Form* f = TheScreen().active;
  return f ? f->ActiveControl() : nullptr;
}

Form* Screen::ModalForm() {
  auto& modal = TheScreen().modal;
  return modal.empty() ? nullptr : modal.back();
}

void Screen::Reset() {
  auto& s = TheScreen();
  s.mousePointer = vbDefault;
  s.mouseIcon = gfx::Picture();
  s.active = nullptr;
  s.history.clear();
  s.modal.clear();
}

void Screen::Activate(Form* form) {
  auto& s = TheScreen();
  if (s.active == form) return;
  Form* previous = s.active;
  s.active = form;
  if (form) LiveScreen::Activated(*form);
  // The title bars show which form is active.
  if (previous) previous->Invalidate(previous->TitleBar());
  if (form) form->Invalidate(form->TitleBar());
  if (form) {
    std::erase(s.history, form);
    s.history.push_back(form);
  }
  if (previous) {
    SendFocus(*previous, msg::WM_KILLFOCUS);
    previous->Deactivate.Raise();
  }
  if (form && s.active == form) {
    Control* focused = form->FocusedControl();
    form->Activate.Raise();
    // An Activate handler that moved the focus itself has raised GotFocus already.
    if (s.active == form && form->FocusedControl() == focused) SendFocus(*form, msg::WM_SETFOCUS);
  }
}

void Screen::FormGone(Form& form) {
  LiveScreen::Changed();
  auto& s = TheScreen();
  std::erase(s.history, &form);
  std::erase(s.modal, &form);
  if (s.active != &form) return;
  Form* next = nullptr;
  if (form.Owner() && form.Owner()->Visible()) next = form.Owner();
  for (auto it = s.history.rbegin(); !next && it != s.history.rend(); ++it)
    if ((*it)->Visible()) next = *it;
  // The form that goes is not active any more; it gets no Deactivate when unloaded,
  // as on the platform, but does when it is only hidden.
  s.active = nullptr;
  if (form.Loaded()) {
    SendFocus(form, msg::WM_KILLFOCUS);
    form.Deactivate.Raise();
  }
  if (next) Activate(next);
}

void Screen::Forget(Form& form) {
  auto& s = TheScreen();
  std::erase(s.history, &form);
  std::erase(s.modal, &form);
  if (s.active == &form) s.active = nullptr;
}

void Screen::PushModal(Form& form) {
  auto& modal = TheScreen().modal;
  std::erase(modal, &form);
  modal.push_back(&form);
  LiveScreen::Changed();
}

void Screen::PopModal(Form& form) {
  std::erase(TheScreen().modal, &form);
  LiveScreen::Changed();
}

bool Screen::Reachable(const Control& topLevel) {
  auto& s = TheScreen();
  if (s.modal.empty()) return true;
  // Forms shown after the innermost modal form (its own dialogs) stay reachable.
  Form* top = s.modal.back();
  if (&topLevel == top) return true;
  auto at = std::find(s.history.begin(), s.history.end(), top);
  auto it = std::find(s.history.begin(), s.history.end(), &topLevel);
  return at != s.history.end() && it != s.history.end() && it > at;
}

}  // namespace qor::forms
