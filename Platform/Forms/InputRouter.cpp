#include "Platform/Forms/InputRouter.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/DragFeedback.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Window.h"

namespace qor::forms {
namespace {

struct RouterState {
  std::set<int> keysDown;
  Control* capture = nullptr;
  bool explicitCapture = false;  // SetCapture, not a press: a release does not end it
  int buttons = 0;               // the buttons held down
  std::set<int> swallowedUps;    // dialog keys whose release is swallowed
  int swallowedChar = 0;         // the character of the dialog key just handled
  HWnd tracked = 0;              // the window waiting for WM_MOUSELEAVE
  Control* pointerWindow = nullptr;  // the top-level window of the last mouse input
  gfx::Point pointer;                // where in it, pixels
  InputRouter::DragLoop* drag = nullptr;  // the drag and drop session taking the input
};

RouterState& TheRouter() {
  static RouterState state;
  return state;
}

// Holds the modifier keys of a shift mask for the length of one event.
class HeldModifiers {
 public:
  explicit HeldModifiers(int shift) {
    if (shift & vbShiftMask) Hold(vbKeyShift);
    if (shift & vbCtrlMask) Hold(vbKeyControl);
    if (shift & vbAltMask) Hold(vbKeyMenu);
  }
  ~HeldModifiers() {
    for (int k : held_) TheRouter().keysDown.erase(k);
  }
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;

 private:
  void Hold(int k) {
    if (TheRouter().keysDown.insert(k).second) held_.push_back(k);
  }
  std::vector<int> held_;
};

WParam MouseFlags(int buttons, int shift) {
  WParam w = 0;
  if (buttons & vbLeftButton) w |= msg::MK_LBUTTON;
  if (buttons & vbRightButton) w |= msg::MK_RBUTTON;
  if (buttons & vbMiddleButton) w |= msg::MK_MBUTTON;
  if (shift & vbShiftMask) w |= msg::MK_SHIFT;
  if (shift & vbCtrlMask) w |= msg::MK_CONTROL;
  return w;
}

int ButtonOf(uint32_t m) {
  switch (m) {
    case msg::WM_LBUTTONDOWN: case msg::WM_LBUTTONUP: case msg::WM_LBUTTONDBLCLK: return vbLeftButton;
    case msg::WM_RBUTTONDOWN: case msg::WM_RBUTTONUP: case msg::WM_RBUTTONDBLCLK: return vbRightButton;
    case msg::WM_MBUTTONDOWN: case msg::WM_MBUTTONUP: case msg::WM_MBUTTONDBLCLK: return vbMiddleButton;
    default: return 0;
  }
}

uint32_t ButtonMessage(int button, uint32_t left, uint32_t right, uint32_t middle) {
  return button == vbRightButton ? right : button == vbMiddleButton ? middle : left;
}

// The inner area: inside a form's frame and title bar, a picture box's border.
bool InInnerArea(const Control& c, int x, int y) {
  const gfx::Rect at = c.ScreenPixelRect();
  return c.ClientRect().Offset(at.Left, at.Top).Contains(x, y);
}

// Finds the child of c that takes the point and goes on into it. A point on a disabled
// control goes to its container (c), as the platform gives a click on a disabled
// control to the form it is on.
void HitChild(const Control& c, int x, int y, Control*& target) {
  const auto order = c.PaintOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Control* child = *it;
    if (!child->Visible() || !child->TakesMouse()) continue;
    if (!child->ScreenPixelRect().Contains(x, y)) continue;
    if (!child->Enabled()) return;
    target = child;
    if (InInnerArea(*child, x, y)) HitChild(*child, x, y, target);
    return;
  }
}

// The control whose access key Alt with keyCode presses: the first after the focused
// control in the tab walk, wrapping, that is shown and enabled.
Control* FindAccessKey(Control& top, Control* focused, int keyCode) {
  const bool letter = (keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9');
  if (!letter) return nullptr;
  const auto walk = top.TabWalk();
  const size_t n = walk.size();
  const size_t at = static_cast<size_t>(std::find(walk.begin(), walk.end(), focused) - walk.begin());
  for (size_t step = 1; step <= n; ++step) {
    Control* c = walk[(at + step) % n];
    if (c->AccessKey() == keyCode && c->IsVisibleOnScreen() && c->IsEnabledInTree()) return c;
  }
  return nullptr;
}

Control* FindButton(Control& top, bool defaultButton) {
  for (Control* c : top.AllControls()) {
    bool is = defaultButton ? c->IsDefaultButton() : c->IsCancelButton();
    if (is && c->IsVisibleOnScreen() && c->IsEnabledInTree()) return c;
  }
  return nullptr;
}

HWnd KeyRecipient(Control& top) {
  Control* f = top.FocusedControl();
  return f ? f->hWnd() : top.hWnd();
}

}  // namespace

Control* InputRouter::ControlAt(Control& window, int x, int y) {
  Control& top = window.TopLevel();
  if (!top.Visible() || !top.Enabled() || !InInnerArea(top, x, y)) return nullptr;
  Control* target = &top;
  HitChild(top, x, y, target);
  return target;
}

int InputRouter::OriginX(const Control& control) { return control.ScreenPixelX() + control.ClientOffsetX(); }
int InputRouter::OriginY(const Control& control) { return control.ScreenPixelY() + control.ClientOffsetY(); }

bool InputRouter::Mouse(Control& window, uint32_t m, int buttons, int shift, int x, int y) {
  auto& s = TheRouter();
  Control& top = window.TopLevel();
  PointerAt(&top, x, y);
  if (s.drag) {
    if (m == msg::WM_LBUTTONUP || m == msg::WM_RBUTTONUP || m == msg::WM_MBUTTONUP) s.buttons &= ~ButtonOf(m);
    if (s.drag->Mouse(top, m, x, y)) return true;
  }
  // Leaving a tracked control comes before what the mouse does next.
  if (s.tracked != 0) {
    const Control* under = Screen::Reachable(top) ? ControlAt(top, x, y) : nullptr;
    if (!under || under->hWnd() != s.tracked) Window::SendMessage(std::exchange(s.tracked, 0), msg::WM_MOUSELEAVE);
  }
  // A modal window shown since the press takes the capture away.
  if (s.capture && !Screen::Reachable(s.capture->TopLevel())) ReleaseCapture();
  Control* target = s.capture;
  if (!target) {
    if (!Screen::Reachable(top)) return false;
    target = ControlAt(top, x, y);
    if (!target) {
      // A left press on a caption of a form's menu bar opens that menu.
      auto* form = dynamic_cast<Form*>(&top);
      return form && top.Enabled() && (m == msg::WM_LBUTTONDOWN || m == msg::WM_LBUTTONDBLCLK) &&
             form->PressMenuBar(x, y);
    }
  }
  // The point in the target's coordinates; a capture on another window is reached
  // through the screen.
  const Control& targetTop = target->TopLevel();
  if (&targetTop != &top) {
    x += (top.Left() - targetTop.Left()) / kTwipsPerPixel;
    y += (top.Top() - targetTop.Top()) / kTwipsPerPixel;
  }
  const LParam point = MakeLParam(x - OriginX(*target), y - OriginY(*target));
  const int button = ButtonOf(m);
  const bool press = m == msg::WM_LBUTTONDOWN || m == msg::WM_RBUTTONDOWN || m == msg::WM_MBUTTONDOWN ||
                     m == msg::WM_LBUTTONDBLCLK || m == msg::WM_RBUTTONDBLCLK || m == msg::WM_MBUTTONDBLCLK;
  const bool release = m == msg::WM_LBUTTONUP || m == msg::WM_RBUTTONUP || m == msg::WM_MBUTTONUP;
  if (press) {
    if (auto* form = dynamic_cast<Form*>(&target->TopLevel()); form && Screen::ActiveForm() != form) form->Activated();
    if (!s.capture) {
      s.capture = target;
      s.explicitCapture = false;
    }
    s.buttons |= button;
  }
  if (release) s.buttons &= ~button;
  HeldModifiers modifiers(shift);
  const WParam flags = MouseFlags(m == msg::WM_MOUSEMOVE ? buttons : s.buttons, shift);
  Window::SendMessage(target->hWnd(), m, flags, point);
  if (release && s.buttons == 0 && !s.explicitCapture) s.capture = nullptr;
  return true;
}

bool InputRouter::MouseDown(Control& window, int button, int shift, int x, int y) {
  return Mouse(window, ButtonMessage(button, msg::WM_LBUTTONDOWN, msg::WM_RBUTTONDOWN, msg::WM_MBUTTONDOWN), 0,
               shift, x, y);
}

bool InputRouter::MouseUp(Control& window, int button, int shift, int x, int y) {
  return Mouse(window, ButtonMessage(button, msg::WM_LBUTTONUP, msg::WM_RBUTTONUP, msg::WM_MBUTTONUP), 0, shift,
               x, y);
}

bool InputRouter::DoubleClick(Control& window, int button, int shift, int x, int y) {
  return Mouse(window, ButtonMessage(button, msg::WM_LBUTTONDBLCLK, msg::WM_RBUTTONDBLCLK, msg::WM_MBUTTONDBLCLK),
               0, shift, x, y);
}

bool InputRouter::MouseMove(Control& window, int buttons, int shift, int x, int y) {
  return Mouse(window, msg::WM_MOUSEMOVE, buttons, shift, x, y);
}

bool InputRouter::Wheel(Control& window, int delta, int shift, int x, int y) {
  auto& s = TheRouter();
  Control& top = window.TopLevel();
  PointerAt(&top, x, y);
  if (!Screen::Reachable(top)) return false;
  Control* target = s.capture ? s.capture : ControlAt(top, x, y);
  if (!target) return false;
  HeldModifiers modifiers(shift);
  // The wheel message carries the point in the window's pixels, not the control's.
  const WParam w = (static_cast<WParam>(static_cast<uint16_t>(delta)) << 16) | MouseFlags(s.buttons, shift);
  Window::SendMessage(target->hWnd(), msg::WM_MOUSEWHEEL, w, MakeLParam(x, y));
  return true;
}

bool InputRouter::KeyDown(Control& window, int keyCode, int shift) {
  auto& s = TheRouter();
  Control& top = window.TopLevel();
  if (!Screen::Reachable(top)) return false;
  if (s.drag && s.drag->Key(keyCode)) {
    s.swallowedUps.insert(keyCode);  // the session took the key
    s.swallowedChar = keyCode == vbKeyEscape ? vbKeyEscape : 0;
    return true;
  }
  if (keyCode > 0) s.keysDown.insert(keyCode);
  s.swallowedChar = 0;
  HeldModifiers modifiers(shift);
  Control* focused = top.FocusedControl();
  // The dialog keys, as the platform's message loop handles them.
  auto handled = [&](int character) {
    s.swallowedUps.insert(keyCode);
    s.swallowedChar = character;
    return true;
  };
  if (keyCode == vbKeyTab && !(shift & (vbCtrlMask | vbAltMask))) {
    Control* next = (focused ? focused : &top)->NextTabStop((shift & vbShiftMask) != 0);
    if (next && next != focused) top.FocusTo(next);
    return handled('\t');
  }
  if ((shift & vbAltMask) && !(shift & vbCtrlMask)) {
    if (Control* keyed = FindAccessKey(top, focused, keyCode)) {
      keyed->AccessKeyPressed();
      return handled(0);
    }
    // Then the menu bar's captions: the menu opens as a press on its caption opens it.
    if (auto* form = dynamic_cast<Form*>(&top); form && keyCode > 0) {
      for (const auto& [menu, cell] : form->MenuBarLayout()) {
        if (Control::AccessKeyOf(menu->Caption()) != keyCode || !menu->Enabled()) continue;
        form->PressMenuBar((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
        return handled(0);
      }
    }
  }
  if (keyCode == vbKeyReturn && !(focused && focused->WantsReturn())) {
    if (Control* button = FindButton(top, true)) {
      button->UserClicked();
      return handled('\r');
    }
  }
  if (keyCode == vbKeyEscape && !(focused && focused->WantsEscape())) {
    if (Control* button = FindButton(top, false)) {
      button->UserClicked();
      return handled(vbKeyEscape);
    }
  }
  Window::SendMessage(KeyRecipient(top), msg::WM_KEYDOWN, static_cast<WParam>(keyCode), 0);
  return true;
}

bool InputRouter::KeyPress(Control& window, int character, int shift) {
  auto& s = TheRouter();
  Control& top = window.TopLevel();
  if (!Screen::Reachable(top)) return false;
  if (s.swallowedChar != 0 && character == std::exchange(s.swallowedChar, 0)) return true;
  HeldModifiers modifiers(shift);
  Window::SendMessage(KeyRecipient(top), msg::WM_CHAR, static_cast<WParam>(character), 0);
  return true;
}

bool InputRouter::KeyUp(Control& window, int keyCode, int shift) {
  auto& s = TheRouter();
  s.keysDown.erase(keyCode);
  if (s.swallowedUps.erase(keyCode) != 0) return true;
  Control& top = window.TopLevel();
  if (!Screen::Reachable(top)) return false;
  HeldModifiers modifiers(shift);
  Window::SendMessage(KeyRecipient(top), msg::WM_KEYUP, static_cast<WParam>(keyCode), 0);
  return true;
}

void InputRouter::SetCapture(Control& control) {
  auto& s = TheRouter();
  s.capture = &control;
  s.explicitCapture = true;
}

void InputRouter::ReleaseCapture() {
  auto& s = TheRouter();
  s.capture = nullptr;
  s.explicitCapture = false;
}

Control* InputRouter::Capture() { return TheRouter().capture; }

bool InputRouter::IsKeyDown(int keyCode) { return TheRouter().keysDown.count(keyCode) != 0; }

int InputRouter::ShiftState() {
  int shift = 0;
  if (IsKeyDown(vbKeyShift)) shift |= vbShiftMask;
  if (IsKeyDown(vbKeyControl)) shift |= vbCtrlMask;
  if (IsKeyDown(vbKeyMenu)) shift |= vbAltMask;
  return shift;
}

void InputRouter::Reset() { TheRouter() = RouterState{}; }

void InputRouter::SetDragLoop(DragLoop* loop) { TheRouter().drag = loop; }

void InputRouter::TrackMouseLeave(HWnd hWnd) { TheRouter().tracked = hWnd; }

void InputRouter::Forget(const Control& control) {
  if (TheRouter().capture == &control) ReleaseCapture();
  if (TheRouter().pointerWindow == &control) TheRouter().pointerWindow = nullptr;
}

void InputRouter::PointerAt(Control* window, int x, int y) {
  auto& s = TheRouter();
  Control* before = s.pointerWindow;
  const gfx::Rect feedback = DragFeedback::Area();
  s.pointerWindow = window ? &window->TopLevel() : nullptr;
  s.pointer = {x, y};
  DragFeedback::PointerMoved(before, feedback);
  LiveScreen::Changed();  // the pointer shown may change with the control under it
}

void InputRouter::PointerOutside() {
  PointerAt(nullptr, 0, 0);
  if (const HWnd tracked = std::exchange(TheRouter().tracked, 0)) Window::SendMessage(tracked, msg::WM_MOUSELEAVE);
}

Control* InputRouter::PointerWindow() { return TheRouter().pointerWindow; }

gfx::Point InputRouter::PointerPosition() { return TheRouter().pointer; }

Control* InputRouter::ControlUnderPointer() {
  auto& s = TheRouter();
  return s.pointerWindow ? ControlAt(*s.pointerWindow, s.pointer.X, s.pointer.Y) : nullptr;
}

InputRouter::ShownPointer InputRouter::PointerShown() {
  ShownPointer shown;
  if (Screen::MousePointer() != vbDefault) {
    shown.MousePointer = Screen::MousePointer();
    shown.Icon = Screen::MouseIcon();
  } else if (const Control* c = TheRouter().capture ? TheRouter().capture : ControlUnderPointer()) {
    shown.MousePointer = c->MousePointer();
    shown.Icon = c->MouseIcon();
    shown.HotSpot = c->MouseIconHotSpot();
  }
  if (shown.MousePointer != vbCustom) shown.Icon = gfx::Picture();
  if (shown.MousePointer == vbCustom && shown.Icon.IsEmpty()) shown = ShownPointer{};
  return shown;
}

void InputRouter::PressTaken() {
  auto& s = TheRouter();
  s.buttons = 0;
  if (!s.explicitCapture) s.capture = nullptr;
}

}  // namespace qor::forms
