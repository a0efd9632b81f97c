#include "Platform/Forms/UserInput.h"

#include <optional>
#include <set>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/DataObject.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Window.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/DragFeedback.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::forms {
namespace {

constexpr int kDragStepPixels = 5;  // each of the two first moves of a drag, past the drag distance

struct InputState {
  struct Plan {
    std::vector<UserInput::DragPoint> path;
    int shift = 0;
    bool consumed = false;
  };
  std::optional<Plan> plan;
  bool dragging = false;
  UserInput::DragResult lastDrag;
};

InputState& TheInput() {
  static InputState state;
  return state;
}

// The character a key gives on a US keyboard (0 for keys that give none).
int CharacterOf(int keyCode, int shift) {
  const bool shifted = (shift & vbShiftMask) != 0;
  if (keyCode >= 'A' && keyCode <= 'Z') {
    if (shift & vbCtrlMask) return keyCode - 'A' + 1;
    return shifted ? keyCode : keyCode - 'A' + 'a';
  }
  if (keyCode >= '0' && keyCode <= '9') return shifted ? ")!@#$%^&*("[keyCode - '0'] : keyCode;
  switch (keyCode) {
    case vbKeySpace: case vbKeyReturn: case vbKeyEscape: case vbKeyBack: return keyCode;
    case 186: return shifted ? ':' : ';';
    case 187: return shifted ? '+' : '=';
    case 188: return shifted ? '<' : ',';
    case 189: return shifted ? '_' : '-';
    case 190: return shifted ? '>' : '.';
    case 191: return shifted ? '?' : '/';
    case 192: return shifted ? '~' : '`';
    case 219: return shifted ? '{' : '[';
    case 220: return shifted ? '|' : '\\';
    case 221: return shifted ? '}' : ']';
    case 222: return shifted ? '"' : '\'';
    default: return 0;
  }
}

// The key (and Shift) that types a character on a US keyboard; keyCode 0 when no key does.
void KeyOf(int ch, int& keyCode, int& shift) {
  shift = 0;
  keyCode = 0;
  if (ch >= 'a' && ch <= 'z') { keyCode = ch - 'a' + 'A'; return; }
  if (ch >= 'A' && ch <= 'Z') { keyCode = ch; shift = vbShiftMask; return; }
  if (ch >= '0' && ch <= '9') { keyCode = ch; return; }
  if (ch == '\r' || ch == '\n') { keyCode = vbKeyReturn; return; }
  if (ch == '\t') { keyCode = vbKeyTab; return; }
  if (ch == ' ') { keyCode = vbKeySpace; return; }
  for (int k : {48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222}) {
    if (CharacterOf(k, 0) == ch) { keyCode = k; return; }
    if (CharacterOf(k, vbShiftMask) == ch) { keyCode = k; shift = vbShiftMask; return; }
  }
}

// Decodes one UTF-8 character at text[i], moving i past it (a stray byte is taken as is).
int NextCodePoint(const std::string& text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (i + static_cast<size_t>(len) > text.size()) len = 1;
  int cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
  i += static_cast<size_t>(len);
  return cp;
}

Control& KeyWindow(Control* window) {
  if (window) return window->TopLevel();
  if (Form* f = Screen::ActiveForm()) return *f;
  Raise(err::InvalidProcedureCall, "UserInput", "No active window takes the keys");
}

int32_t DefaultEffect(int32_t allowed, int shift) {
  if ((shift & vbCtrlMask) && (allowed & vbDropEffectCopy)) return vbDropEffectCopy;
  if (allowed & vbDropEffectMove) return vbDropEffectMove;
  if (allowed & vbDropEffectCopy) return vbDropEffectCopy;
  return vbDropEffectNone;
}

}  // namespace

bool UserInput::Usable(const Control& control) {
  return control.IsVisibleOnScreen() && control.IsEnabledInTree() && Screen::Reachable(control.TopLevel());
}

int UserInput::WindowX(const Control& control, float x) {
  return InputRouter::OriginX(control) + control.PixelsFromScaleX(x);
}

int UserInput::WindowY(const Control& control, float y) {
  return InputRouter::OriginY(control) + control.PixelsFromScaleY(y);
}

float UserInput::ScaleX(const Control& control, int windowX) {
  return control.ScaleFromPixelsX(windowX - InputRouter::OriginX(control));
}

float UserInput::ScaleY(const Control& control, int windowY) {
  return control.ScaleFromPixelsY(windowY - InputRouter::OriginY(control));
}

bool UserInput::Click(Control& control, int shift) {
  return ClickAt(control, static_cast<float>(control.Width()) / 2, static_cast<float>(control.Height()) / 2, shift);
}

bool UserInput::ClickAt(Control& control, float x, float y, int shift) {
  if (!Usable(control)) return false;
  Control& top = control.TopLevel();
  const int px = WindowX(control, x), py = WindowY(control, y);
  InputRouter::MouseDown(top, vbLeftButton, shift, px, py);
  InputRouter::MouseUp(top, vbLeftButton, shift, px, py);
  return true;
}

bool UserInput::DblClick(Control& control, int shift) {
  if (!Usable(control)) return false;
  const int px = InputRouter::OriginX(control) + control.PixelWidth() / 2;
  const int py = InputRouter::OriginY(control) + control.PixelHeight() / 2;
  return DoubleClickPixels(control, px, py, shift);
}

bool UserInput::DblClickAt(Control& control, float x, float y, int shift) {
  if (!Usable(control)) return false;
  return DoubleClickPixels(control, WindowX(control, x), WindowY(control, y), shift);
}

bool UserInput::DoubleClickPixels(Control& control, int px, int py, int shift) {
  Control& top = control.TopLevel();
  InputRouter::MouseDown(top, vbLeftButton, shift, px, py);
  InputRouter::MouseUp(top, vbLeftButton, shift, px, py);
  InputRouter::DoubleClick(top, vbLeftButton, shift, px, py);
  InputRouter::MouseUp(top, vbLeftButton, shift, px, py);
  return true;
}

bool UserInput::MouseDown(Control& control, int button, int shift, float x, float y) {
  if (!Usable(control)) return false;
  return InputRouter::MouseDown(control.TopLevel(), button, shift, WindowX(control, x), WindowY(control, y));
}

bool UserInput::MouseMove(Control& control, int buttons, int shift, float x, float y) {
  if (!Usable(control)) return false;
  return InputRouter::MouseMove(control.TopLevel(), buttons, shift, WindowX(control, x), WindowY(control, y));
}

bool UserInput::MouseUp(Control& control, int button, int shift, float x, float y) {
  if (!Usable(control)) return false;
  return InputRouter::MouseUp(control.TopLevel(), button, shift, WindowX(control, x), WindowY(control, y));
}

bool UserInput::Wheel(Control& control, int delta, int shift, float x, float y) {
  if (!Usable(control)) return false;
  return InputRouter::Wheel(control.TopLevel(), delta, shift, WindowX(control, x), WindowY(control, y));
}

void UserInput::Key(Control& top, int keyCode, int shift, int character) {
  if (keyCode > 0) InputRouter::KeyDown(top, keyCode, shift);
  if (character > 0) InputRouter::KeyPress(top, character, shift);
  if (keyCode > 0) InputRouter::KeyUp(top, keyCode, shift);
}

void UserInput::PressKey(int keyCode, int shift, Control* window) {
  Key(KeyWindow(window), keyCode, shift, CharacterOf(keyCode, shift));
}

void UserInput::Type(const std::string& text, Control* window) {
  Control& top = KeyWindow(window);
  for (size_t i = 0; i < text.size();) {
    int ch = NextCodePoint(text, i);
    int keyCode = 0, shift = 0;
    KeyOf(ch, keyCode, shift);
    Key(top, keyCode, shift, keyCode == vbKeyTab ? 0 : keyCode == vbKeyReturn ? vbKeyReturn : ch);
  }
}

int UserInput::ShiftState() { return InputRouter::ShiftState(); }

bool UserInput::IsKeyDown(int keyCode) { return InputRouter::IsKeyDown(keyCode); }

int16_t UserInput::GetKeyState(int keyCode) { return IsKeyDown(keyCode) ? static_cast<int16_t>(-128) : 0; }

bool UserInput::CloseForm(Form& form) {
  if (!Screen::Reachable(form)) return false;
  return Unload(form, vbFormControlMenu);
}

UserInput::DragResult UserInput::Drag(Control& source, float sx, float sy, Control& target, float tx, float ty,
                                      int shift) {
  return Drag(source, sx, sy, std::vector<DragPoint>{{&target, tx, ty}}, shift);
}

UserInput::DragResult UserInput::Drag(Control& source, float sx, float sy, const std::vector<DragPoint>& path,
                                      int shift) {
  auto& s = TheInput();
  if (!Usable(source) || s.dragging) return {};
  s.plan = InputState::Plan{path, shift, false};
  s.lastDrag = {};
  struct PlanReset {
    ~PlanReset() { TheInput().plan.reset(); }
  } planReset;
  Control& top = source.TopLevel();
  const int px = WindowX(source, sx), py = WindowY(source, sy);
  InputRouter::MouseDown(top, vbLeftButton, shift, px, py);
  for (int step = 1; step <= 2 && !s.plan->consumed; ++step)
    InputRouter::MouseMove(top, vbLeftButton, shift, px + step * kDragStepPixels, py);
  if (s.plan->consumed) return s.lastDrag;
  // No session started: the source keeps the mouse (the press captured it) and sees
  // the pointer's course in its own coordinates; a point on another window counts
  // from the source window's corner as if the two windows stood at one place.
  int lastX = px + 2 * kDragStepPixels, lastY = py;
  for (const DragPoint& p : path) {
    lastX = px + 2 * kDragStepPixels;
    lastY = py;
    if (p.target) {
      lastX = WindowX(*p.target, p.x);
      lastY = WindowY(*p.target, p.y);
    }
    InputRouter::MouseMove(top, vbLeftButton, shift, lastX, lastY);
  }
  InputRouter::MouseUp(top, vbLeftButton, shift, lastX, lastY);
  return s.lastDrag;
}

bool UserInput::Dragging() { return TheInput().dragging; }

namespace {

// One drag and drop session's steps, whether its course was given in advance or comes from
// the routed input.
class DragSteps final : public InputRouter::DragLoop {
 public:
  using TargetAt = Control* (*)(Control& top, int x, int y, float& tx, float& ty);
  DragSteps(Control& source, DataObject& data, int32_t allowed, int shift, TargetAt targetAt)
      : source_(source), data_(data), allowed_(allowed), shift_(shift), targetAt_(targetAt) {}

  // The pointer over target (nullptr: none that takes drops) at (x, y) in its scale.
  void Step(Control* target, float x, float y) {
    if (over_ && over_ != target) {
      int32_t e = effect_;
      over_->OLEDragOver.Raise(data_, e, vbLeftButton, shift_, x_, y_, vbLeave);
    }
    x_ = x;
    y_ = y;
    if (!target) {
      effect_ = vbDropEffectNone;
      Feedback(effect_);
      over_ = nullptr;
      return;
    }
    std::vector<int> states = over_ == target ? std::vector<int>{vbOver} : std::vector<int>{vbEnter, vbOver};
    over_ = target;
    for (int state : states) {
      int32_t e = DefaultEffect(allowed_, shift_);
      target->OLEDragOver.Raise(data_, e, vbLeftButton, shift_, x_, y_, state);
      // A target cannot choose an effect the source does not allow.
      effect_ = e & allowed_ & (vbDropEffectCopy | vbDropEffectMove);
      Feedback(effect_);
    }
  }
  // The release: a drop only where the last drag-over left an effect; the final effect.
  int32_t Drop() {
    done_ = true;
    if (over_ && effect_ != vbDropEffectNone) {
      int32_t e = effect_;
      over_->OLEDragDrop.Raise(data_, e, 0, shift_, x_, y_);
      return e & allowed_ & (vbDropEffectCopy | vbDropEffectMove);
    }
    Cancel();
    return vbDropEffectNone;
  }
  // Escape: the target left, nothing dropped.
  void Cancel() {
    done_ = true;
    if (!over_) return;
    int32_t e = vbDropEffectNone;
    over_->OLEDragOver.Raise(data_, e, vbLeftButton, shift_, x_, y_, vbLeave);
    over_ = nullptr;
  }
  bool Done() const { return done_; }
  int32_t Final() const { return final_; }

  // The routed input while the session runs interactively.
  bool Mouse(Control& top, uint32_t message, int x, int y) override {
    if (done_) return false;
    if (message == msg::WM_MOUSEMOVE) {
      float tx = 0, ty = 0;
      Control* target = targetAt_(top, x, y, tx, ty);
      Step(target, tx, ty);
    } else if (message == msg::WM_LBUTTONUP) {
      final_ = Drop();
    }
    return true;  // the session holds the mouse: nothing else sees it
  }
  bool Key(int keyCode) override {
    if (done_) return false;
    if (keyCode == vbKeyEscape) Cancel();
    return true;
  }

 private:
  void Feedback(int32_t effect) {
    int32_t e = effect;
    bool defaultCursors = true;
    source_.OLEGiveFeedback.Raise(e, defaultCursors);
  }

  Control& source_;
  DataObject& data_;
  int32_t allowed_;
  int shift_;
  TargetAt targetAt_;
  Control* over_ = nullptr;
  int32_t effect_ = vbDropEffectNone;
  int32_t final_ = vbDropEffectNone;
  float x_ = 0, y_ = 0;
  bool done_ = false;
};

}  // namespace

Control* UserInput::DropTargetAt(Control& top, int x, int y, float& tx, float& ty) {
  Control* under = Screen::Reachable(top) ? InputRouter::ControlAt(top, x, y) : nullptr;
  if (!under || !Usable(*under) || under->OLEDropMode() == vbOLEDropNone) return nullptr;
  tx = ScaleX(*under, x);
  ty = ScaleY(*under, y);
  return under;
}

void UserInput::RunDrag(Control& source) {
  auto& s = TheInput();
  if (s.dragging) return;  // one session at a time, as the platform's drag loop is modal
  s.dragging = true;
  struct SessionEnd {
    ~SessionEnd() {
      TheInput().dragging = false;
      InputRouter::SetDragLoop(nullptr);
    }
  } sessionEnd;

  DataObject data;
  data.SetSource(&source);
  data.MarkOwn();
  int32_t allowed = vbDropEffectCopy | vbDropEffectMove;
  source.OLEStartDrag.Raise(data, allowed);

  std::vector<DragPoint> path;
  int shift = 0;
  const bool planned = s.plan && !s.plan->consumed;
  if (planned) {
    path = s.plan->path;
    shift = s.plan->shift;
    s.plan->consumed = true;
  }
  DragSteps steps(source, data, allowed, shift, &UserInput::DropTargetAt);
  int32_t final = vbDropEffectNone;
  if (allowed == vbDropEffectNone) {
    steps.Cancel();
  } else if (planned || !Driver::Interactive()) {
    for (const DragPoint& p : path) {
      if (p.target) InputRouter::PointerAt(p.target, WindowX(*p.target, p.x), WindowY(*p.target, p.y));
      else InputRouter::PointerAt(nullptr, 0, 0);
      const bool takes = p.target && Usable(*p.target) && p.target->OLEDropMode() != vbOLEDropNone;
      steps.Step(takes ? p.target : nullptr, p.x, p.y);
    }
    final = steps.Drop();
  } else {
    // The platform's drag loop: the person moves the pointer, releases or presses Escape.
    InputRouter::SetDragLoop(&steps);
    // The move that started the session is handled once the loop runs, though it may have
    // changed nothing a person sees: a live page that waits for its turn would otherwise
    // hear of it only at the next repaint of anything (a blinking icon's, hundreds of ms on).
    LiveScreen::InputTaken();
    const Driver::PersonWait waiting;
    EventLoop::Current().Wait([&] { return steps.Done(); }, -1);
    if (!steps.Done()) steps.Cancel();
    final = steps.Final();
  }
  source.buttonsDown_ = 0;  // the session took the button's release
  InputRouter::PressTaken();
  source.OLECompleteDrag.Raise(final);
  s.lastDrag = DragResult{true, final};
}

void UserInput::Reset() {
  auto& s = TheInput();
  InputRouter::Reset();
  s.plan.reset();
  s.dragging = false;
  s.lastDrag = {};
  DragFeedback::Show({}, {});
}

}  // namespace qor::forms
