#include "Platform/Forms/LiveScreen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/ToolTipWindow.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::forms {
namespace {

constexpr int kLeastWidth = 320, kLeastHeight = 240;

// Every top-level window alive, back to front as they were raised (the bands sort them when
// listed). Kept whether or not anyone listens, so the stacking is right when a page joins.
std::vector<Control*>& LiveOrder() {
  static std::vector<Control*> order;
  return order;
}

struct LiveState {
  // What the last notice told, and whether the next one tells everything again.
  std::vector<LiveWindow> reported;
  InputRouter::ShownPointer pointer;
  bool resend = true;
  bool flushPosted = false;
  bool inputTaken = false;  // the next flush tells even an empty notice
  uint64_t generation = 0;  // a flush posted before Attach or Reset finds another and does nothing
  // The person's input: the window of a press while its buttons are held, a form moved by its
  // title bar with the point of it held, the window the keys go to, the keys held down and
  // where the mouse last was (screen pixels).
  Control* pressWindow = nullptr;
  int buttons = 0;
  Form* moving = nullptr;
  gfx::Point grab;
  Control* keyWindow = nullptr;
  std::set<int> keysDown;
  gfx::Point mouse;
};

LiveState& TheLive() {
  static LiveState state;
  return state;
}

bool IsShown(const Control& c) {
  if (!c.Visible()) return false;
  const auto* form = dynamic_cast<const Form*>(&c);
  return !form || form->Loaded();
}

// Tool tips stand in front of everything, the topmost band in front of the other windows.
int Band(const Control& c) {
  if (dynamic_cast<const ToolTipWindow*>(&c)) return 2;
  return Window::IsTopMost(c.hWnd()) ? 1 : 0;
}

// The shown windows, back to front.
std::vector<Control*> ShownOrder() {
  std::vector<Control*> shown;
  for (Control* c : LiveOrder())
    if (IsShown(*c)) shown.push_back(c);
  std::stable_sort(shown.begin(), shown.end(), [](const Control* a, const Control* b) { return Band(*a) < Band(*b); });
  return shown;
}

bool IsLive(const Control* c) {
  const auto& order = LiveOrder();
  return c && std::find(order.begin(), order.end(), c) != order.end();
}

void ToFront(Control& window) {
  auto& order = LiveOrder();
  std::erase(order, &window);
  order.push_back(&window);
}

// A top-level window's Left and Top are screen twips: whole pixels, rounded down.
int ScreenPixels(double twips) { return static_cast<int>(std::floor(twips / kTwipsPerPixel + 1e-6)); }

gfx::Rect PlaceOf(const Control& c) {
  const int x = ScreenPixels(c.Left()), y = ScreenPixels(c.Top());
  return gfx::Rect{x, y, x + c.PixelWidth(), y + c.PixelHeight()};
}

// Tool tips take neither the mouse nor the keys.
bool TakesInput(const Control& c) { return c.TakesMouse(); }

Control* KeyWindowOf(const std::vector<Control*>& shown) {
  Control* key = TheLive().keyWindow;
  if (key && std::find(shown.begin(), shown.end(), key) != shown.end()) return key;
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (TakesInput(**it)) return *it;
  return nullptr;
}

bool SamePointer(const InputRouter::ShownPointer& a, const InputRouter::ShownPointer& b) {
  return a.MousePointer == b.MousePointer && a.HotSpot == b.HotSpot && a.Icon == b.Icon;
}

// What changed between two lists of windows, kind by kind.
std::vector<LiveScreen::Notice::WindowChange> Changes(const std::vector<LiveWindow>& before,
                                                      const std::vector<LiveWindow>& now) {
  using Kind = LiveScreen::Notice::Kind;
  std::map<HWnd, const LiveWindow*> was, is;
  for (const LiveWindow& w : before) was[w.Handle] = &w;
  for (const LiveWindow& w : now) is[w.Handle] = &w;
  std::vector<LiveScreen::Notice::WindowChange> changes;
  for (const LiveWindow& w : now)
    if (!was.count(w.Handle)) changes.push_back({Kind::Shown, w.Handle});
  for (const LiveWindow& w : before)
    if (!is.count(w.Handle)) changes.push_back({Kind::Hidden, w.Handle});
  for (const LiveWindow& w : now) {
    auto it = was.find(w.Handle);
    if (it == was.end()) continue;
    const LiveWindow& old = *it->second;
    if (old.Place != w.Place || old.Caption != w.Caption || old.Modal != w.Modal || old.Active != w.Active)
      changes.push_back({Kind::Moved, w.Handle});
  }
  // Raised: now in front of a window that was in front of it (a window behind it going away
  // is no raise).
  for (const LiveWindow& w : now) {
    auto it = was.find(w.Handle);
    if (it == was.end()) continue;
    const bool passed = std::any_of(now.begin(), now.end(), [&](const LiveWindow& v) {
      auto vw = was.find(v.Handle);
      return vw != was.end() && v.Z < w.Z && vw->second->Z > it->second->Z;
    });
    if (passed) changes.push_back({Kind::Raised, w.Handle});
  }
  return changes;
}

// The window mouse input at screen (x, y) goes to: the window of the press while its
// buttons are held, the one under the point, or the window holding the mouse capture (a
// popup menu closes on a press anywhere).
Control* MouseWindow(int x, int y) {
  auto& s = TheLive();
  if (s.pressWindow && IsShown(*s.pressWindow)) return s.pressWindow;
  if (Control* w = LiveScreen::WindowAt(x, y)) return w;
  Control* capture = InputRouter::Capture();
  if (capture && IsLive(&capture->TopLevel()) && IsShown(capture->TopLevel())) return &capture->TopLevel();
  return nullptr;
}

// Routes mouse input at screen (x, y) to window in its own pixels; nothing of ours is there
// when window is nullptr.
template <typename Route>
bool SendMouse(Control* window, int x, int y, Route route) {
  if (!window) {
    InputRouter::PointerOutside();
    return false;
  }
  const gfx::Rect at = PlaceOf(*window);
  return route(*window, x - at.Left, y - at.Top);
}

}  // namespace

// ------------------------------------------------------------------ the windows

std::vector<LiveWindow> LiveScreen::Windows() {
  const std::vector<Control*> shown = ShownOrder();
  const Control* active = Screen::ActiveForm();
  if (!active) active = KeyWindowOf(shown);
  std::vector<LiveWindow> windows;
  for (size_t i = 0; i < shown.size(); ++i) {
    Control* c = shown[i];
    const auto* form = dynamic_cast<const Form*>(c);
    windows.push_back(LiveWindow{c->hWnd(), c, PlaceOf(*c), static_cast<int>(i),
                                 form && form->TitleBarPixels() > 0 ? form->Caption() : std::string(),
                                 form && form->IsModal(), c == active});
  }
  return windows;
}

Control* LiveScreen::WindowAt(int x, int y) {
  const std::vector<Control*> shown = ShownOrder();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (TakesInput(**it) && PlaceOf(**it).Contains(x, y)) return *it;
  return nullptr;
}

Control* LiveScreen::KeyWindow() { return KeyWindowOf(ShownOrder()); }

void LiveScreen::SetSize(int width, int height) {
  Screen::SetPixelSize(std::max(width, kLeastWidth), std::max(height, kLeastHeight));
}

void LiveScreen::Opened(Control& window) {
  LiveOrder().push_back(&window);
  Changed();
}

void LiveScreen::Closed(Control& window) {
  std::erase(LiveOrder(), &window);
  auto& s = TheLive();
  if (s.pressWindow == &window) {
    s.pressWindow = nullptr;
    s.buttons = 0;
  }
  if (s.moving == &window) s.moving = nullptr;
  if (s.keyWindow == &window) s.keyWindow = nullptr;
  Changed();
}

void LiveScreen::Shown(Control& window) {
  ToFront(window);
  Changed();
}

void LiveScreen::Activated(Control& form) {
  ToFront(form);
  TheLive().keyWindow = &form;
  Changed();
}

// ------------------------------------------------------------------ the notices

void LiveScreen::Attach(Listener* listener) {
  listener_ = listener;
  auto& s = TheLive();
  ++s.generation;
  s.flushPosted = false;
  s.reported.clear();
  s.resend = true;
  if (listener) PostFlush();
}

bool LiveScreen::Attached() { return listener_ != nullptr; }

void LiveScreen::ResendAll() {
  if (!listener_) return;
  TheLive().resend = true;
  PostFlush();
}

void LiveScreen::InputTaken() {
  if (!listener_) return;
  TheLive().inputTaken = true;
  PostFlush();
}

void LiveScreen::PostFlush() {
  auto& s = TheLive();
  if (s.flushPosted) return;
  s.flushPosted = true;
  const uint64_t generation = s.generation;
  EventLoop::Current().Post([generation] { Flush(generation); });
}

void LiveScreen::Flush(uint64_t generation) {
  auto& s = TheLive();
  if (generation != s.generation || !listener_) return;
  // What waits to be painted is painted first, so the damage holds what Paint handlers draw;
  // what they mark meanwhile is taken below, not posted again.
  for (Control* c : ShownOrder()) c->Update();
  s.flushPosted = false;
  Notice notice;
  notice.Windows = Windows();
  notice.Changes = Changes(s.reported, notice.Windows);
  std::map<HWnd, gfx::Rect> before;
  for (const LiveWindow& w : s.reported) before[w.Handle] = w.Place;
  for (const LiveWindow& w : notice.Windows) {
    const gfx::Rect whole{0, 0, w.Place.Width(), w.Place.Height()};
    gfx::Rect area = w.Window->TakeDamage();
    auto it = before.find(w.Handle);
    if (s.resend || it == before.end() || it->second.Width() != whole.Right || it->second.Height() != whole.Bottom)
      area = whole;
    if (!area.IsEmpty()) notice.Damage.push_back({w.Handle, area});
  }
  notice.Pointer = InputRouter::PointerShown();
  notice.PointerChanged = s.resend || !SamePointer(notice.Pointer, s.pointer);
  const bool tell =
      s.resend || s.inputTaken || !notice.Changes.empty() || !notice.Damage.empty() || notice.PointerChanged;
  s.inputTaken = false;
  s.reported = notice.Windows;
  s.pointer = notice.Pointer;
  s.resend = false;
  if (tell) listener_->ScreenChanged(notice);
}

// ------------------------------------------------------------------ the person's input

// A left press at (x, y) of window on a form's title bar starts moving the form, as the
// window manager does: the form takes the keys; the router sees nothing.
bool LiveScreen::StartsMove(Control& window, int x, int y) {
  auto* form = dynamic_cast<Form*>(&window);
  if (!form || !form->Enabled() || !Screen::Reachable(*form) || !form->TitleBar().Contains(x, y)) return false;
  if (form->WindowState() == vbMaximized) return false;  // it covers the screen where it is
  // A window holding the mouse (an open popup menu) takes the press instead.
  if (Control* capture = InputRouter::Capture(); capture && &capture->TopLevel() != form) return false;
  auto& s = TheLive();
  s.moving = form;
  s.grab = {x, y};
  s.keyWindow = form;
  return true;
}

bool LiveScreen::Press(int button, int shift, int x, int y, bool doubleClick) {
  auto& s = TheLive();
  s.mouse = {x, y};
  if (s.moving) return true;  // the move holds the mouse until its button is up
  return SendMouse(MouseWindow(x, y), x, y, [&](Control& w, int px, int py) {
    // As the window manager does, a press anywhere on a form (its frame and title bar too)
    // activates it; the router activates only for a press on a control.
    auto* form = dynamic_cast<Form*>(&w);
    if (form && form->Enabled() && Screen::Reachable(*form) && Screen::ActiveForm() != form) form->Activated();
    if (s.buttons == 0 && button == vbLeftButton && StartsMove(w, px, py)) return true;
    // Kept before the router runs: what it starts (a modal dialog's nested loop) takes
    // input of its own.
    s.pressWindow = &w;
    s.buttons |= button;
    if (Screen::Reachable(w)) s.keyWindow = &w;
    return doubleClick ? InputRouter::DoubleClick(w, button, shift, px, py)
                       : InputRouter::MouseDown(w, button, shift, px, py);
  });
}

bool LiveScreen::MouseDown(int button, int shift, int x, int y) { return Press(button, shift, x, y, false); }

bool LiveScreen::DoubleClick(int button, int shift, int x, int y) { return Press(button, shift, x, y, true); }

bool LiveScreen::MouseUp(int button, int shift, int x, int y) {
  auto& s = TheLive();
  s.mouse = {x, y};
  if (s.moving) {
    if (button == vbLeftButton) s.moving = nullptr;
    return true;
  }
  Control* window = MouseWindow(x, y);
  s.buttons &= ~button;
  if (s.buttons == 0) s.pressWindow = nullptr;
  return SendMouse(window, x, y,
                   [&](Control& w, int px, int py) { return InputRouter::MouseUp(w, button, shift, px, py); });
}

bool LiveScreen::MouseMove(int buttons, int shift, int x, int y) {
  auto& s = TheLive();
  s.mouse = {x, y};
  if (s.moving && IsShown(*s.moving)) {
    s.moving->Move((x - s.grab.X) * kTwipsPerPixel, (y - s.grab.Y) * kTwipsPerPixel);
    return true;
  }
  s.moving = nullptr;  // a form hidden while it was moved
  return SendMouse(MouseWindow(x, y), x, y,
                   [&](Control& w, int px, int py) { return InputRouter::MouseMove(w, buttons, shift, px, py); });
}

bool LiveScreen::Wheel(int delta, int shift, int x, int y) {
  TheLive().mouse = {x, y};
  return SendMouse(MouseWindow(x, y), x, y,
                   [&](Control& w, int px, int py) { return InputRouter::Wheel(w, delta, shift, px, py); });
}

void LiveScreen::PointerLeft() { InputRouter::PointerOutside(); }

void LiveScreen::InputLost() {
  auto& s = TheLive();
  s.moving = nullptr;
  // The session holds the keys: Escape ends it on no target, and never reaches a control.
  if (UserInput::Dragging()) {
    if (Control* w = KeyWindow()) {
      InputRouter::KeyDown(*w, vbKeyEscape, 0);
      InputRouter::KeyUp(*w, vbKeyEscape, 0);
    }
  }
  for (int button : {vbLeftButton, vbRightButton, vbMiddleButton})
    if (s.buttons & button) MouseUp(button, 0, s.mouse.X, s.mouse.Y);
  for (int key : std::set<int>(s.keysDown)) KeyUp(key, 0);
  PointerLeft();
}

bool LiveScreen::KeyDown(int keyCode, int shift) {
  TheLive().keysDown.insert(keyCode);
  Control* w = KeyWindow();
  return w && InputRouter::KeyDown(*w, keyCode, shift);
}

bool LiveScreen::KeyPress(int character, int shift) {
  Control* w = KeyWindow();
  return w && InputRouter::KeyPress(*w, character, shift);
}

bool LiveScreen::KeyUp(int keyCode, int shift) {
  TheLive().keysDown.erase(keyCode);
  Control* w = KeyWindow();
  return w && InputRouter::KeyUp(*w, keyCode, shift);
}

void LiveScreen::Reset() {
  listener_ = nullptr;
  auto& s = TheLive();
  const uint64_t generation = s.generation + 1;
  s = LiveState{};
  s.generation = generation;
  Screen::SetPixelSize(Screen::kStartWidth, Screen::kStartHeight);
}

}  // namespace qor::forms
