#include "Platform/Forms/UserInput.h"

#include <optional>
#include <set>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/DataObject.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Window.h"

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

void UserInput::RunDrag(Control& source) {
  auto& s = TheInput();
  if (s.dragging) return;  // one session at a time, as the platform's drag loop is modal
  s.dragging = true;
  struct SessionEnd {
    ~SessionEnd() { TheInput().dragging = false; }
  } sessionEnd;

  DataObject data;
  data.SetSource(&source);
  int32_t allowed = vbDropEffectCopy | vbDropEffectMove;
  source.OLEStartDrag.Raise(data, allowed);

  std::vector<DragPoint> path;
  int shift = 0;
  if (s.plan && !s.plan->consumed) {
    path = s.plan->path;
    shift = s.plan->shift;
    s.plan->consumed = true;
  }
  Control* over = nullptr;
  int32_t effect = vbDropEffectNone;
  float x = 0, y = 0;
  if (allowed != vbDropEffectNone) {
    for (const DragPoint& p : path) {
      Control* target = p.target && Usable(*p.target) && p.target->OLEDropMode() != vbOLEDropNone ? p.target : nullptr;
      if (over && over != target) {
        int32_t e = effect;
        over->OLEDragOver.Raise(data, e, vbLeftButton, shift, x, y, vbLeave);
      }
      x = p.x;
      y = p.y;
      if (p.target) InputRouter::PointerAt(p.target, WindowX(*p.target, x), WindowY(*p.target, y));
      else InputRouter::PointerAt(nullptr, 0, 0);
      if (!target) {
        effect = vbDropEffectNone;
        int32_t e = effect;
        bool defaultCursors = true;
        source.OLEGiveFeedback.Raise(e, defaultCursors);
        over = nullptr;
        continue;
      }
      std::vector<int> states = over == target ? std::vector<int>{vbOver} : std::vector<int>{vbEnter, vbOver};
      over = target;
      for (int state : states) {
        int32_t e = DefaultEffect(allowed, shift);
        target->OLEDragOver.Raise(data, e, vbLeftButton, shift, x, y, state);
        // A target cannot choose an effect the source does not allow.
        effect = e & allowed & (vbDropEffectCopy | vbDropEffectMove);
        int32_t feedback = effect;
        bool defaultCursors = true;
        source.OLEGiveFeedback.Raise(feedback, defaultCursors);
      }
    }
  }
  // The release: a drop only where the last drag-over left an effect.
  int32_t final = vbDropEffectNone;
  if (over && effect != vbDropEffectNone) {
    int32_t e = effect;
    over->OLEDragDrop.Raise(data, e, 0, shift, x, y);
    final = e & allowed & (vbDropEffectCopy | vbDropEffectMove);
  } else if (over) {
    int32_t e = vbDropEffectNone;
    over->OLEDragOver.Raise(data, e, vbLeftButton, shift, x, y, vbLeave);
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
}

}  // namespace qor::forms
