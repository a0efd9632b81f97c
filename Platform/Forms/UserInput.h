#pragma once
// A person's actions as calls naming a control. Each computes the point in the control
// (in pixels of its top-level window) and goes through InputRouter as the person's
// input would, so it reaches whatever control is under that point (a label beneath a
// text box does not get a click meant for the text box), with the mouse captured from
// the press to the release. The events come in the platform's order:
//   click:        [Validate, LostFocus of the focused control, GotFocus] MouseDown,
//                 MouseUp, Click (a Validate that cancels ends the click there); a
//                 command button raises Click before MouseUp
//   double click: MouseDown, MouseUp, Click, DblClick, MouseUp; a command button has no
//                 double click: MouseDown, Click, MouseUp twice
//   key:          KeyDown, KeyPress (keys that give a character), KeyUp; the form's
//                 own first when it has KeyPreview; Tab moves the focus to the next
//                 tab stop, Enter and Escape click the default and cancel buttons
//                 (unless the focused control wants Enter), with no key events.
//   drag:         MouseDown, MouseMove on the source; a drag and drop session (started
//                 by the source's automatic mode or by its code calling OLEDrag) then
//                 carries the pointer over the targets to the drop (see Drag).
// Positions are in the control's scale (twips unless it has its own scale), from its
// inner area's corner; an action on a hidden or disabled control does nothing and
// answers false.

#include <string>
#include <vector>

#include "Platform/Forms/FormConstants.h"

namespace qor::forms {

class Control;
class Form;

class UserInput {
 public:
  // A left click in the middle of the control.
  static bool Click(Control& control, int shift = 0);
  // A left click at (x, y) of the control.
  static bool ClickAt(Control& control, float x, float y, int shift = 0);
  // A left double click in the middle of the control.
  static bool DblClick(Control& control, int shift = 0);
  // A left double click at (x, y) of the control.
  static bool DblClickAt(Control& control, float x, float y, int shift = 0);
  // One button going down, the pointer moving with the buttons held, a button going up.
  static bool MouseDown(Control& control, int button, int shift, float x, float y);
  static bool MouseMove(Control& control, int buttons, int shift, float x, float y);
  static bool MouseUp(Control& control, int button, int shift, float x, float y);
  // A turn of the wheel over the control: delta in wheel units (+120 one notch away
  // from the person); sent as WM_MOUSEWHEEL with the delta in wParam's high word and
  // the pointer's position (pixels of the top-level window) in lParam.
  static bool Wheel(Control& control, int delta, int shift = 0, float x = 0, float y = 0);

  // Presses and releases one key on the focused control of window's top-level window
  // (the active form when window is nullptr; the window itself when nothing has focus).
  // Error 5 when there is no such window.
  static void PressKey(int keyCode, int shift = 0, Control* window = nullptr);
  // Types the text key by key (KeyDown, KeyPress, KeyUp for each character; capitals
  // and shifted signs with the Shift key held, as on a US keyboard).
  static void Type(const std::string& text, Control* window = nullptr);
  // The Shift/Ctrl/Alt mask the keys held down make now.
  static int ShiftState();
  // Whether a key is held down now (during its KeyDown .. KeyUp).
  static bool IsKeyDown(int keyCode);
  // The platform's key state: negative while the key is held down, else 0.
  static int16_t GetKeyState(int keyCode);

  // The person closes the form from its title bar: Unload with vbFormControlMenu.
  static bool CloseForm(Form& form);

  // One point of a drag's course: over target at (x, y) in the target's scale.
  struct DragPoint {
    Control* target = nullptr;  // nullptr: over no window of ours
    float x = 0;
    float y = 0;
  };
  // What a drag did: whether a drag and drop session started, and the effect the
  // source's OLECompleteDrag received.
  struct DragResult {
    bool started = false;
    int32_t effect = vbDropEffectNone;
  };
  // Presses the left button on source at (sx, sy), moves the pointer past the drag
  // distance and on along path, and releases it at the last point. When a session
  // starts, each point raises OLEDragOver on its target (vbEnter on arrival, then
  // vbOver; vbLeave on the target left) and OLEGiveFeedback on the source; the release
  // drops on the last target if its last OLEDragOver left an effect the source
  // allows (OLEDragDrop), and OLECompleteDrag tells the source the effect. A target
  // whose OLEDropMode is vbOLEDropNone takes no part (effect none). Without a session
  // the source gets the moves and the release as plain mouse events.
  static DragResult Drag(Control& source, float sx, float sy, const std::vector<DragPoint>& path, int shift = 0);
  // The same with one target point.
  static DragResult Drag(Control& source, float sx, float sy, Control& target, float tx, float ty, int shift = 0);
  // True while a drag and drop session runs.
  static bool Dragging();

  // A pixel of the control's top-level window as a position in the control's scale, the
  // positions the calls above take (a list grid's rows count from under its column header).
  static float ScaleX(const Control& control, int windowX);
  static float ScaleY(const Control& control, int windowY);

  // Forgets keys held down, the mouse capture and any drag course (between tests).
  static void Reset();

 private:
  friend class Control;
  // The session of Control::OLEDrag.
  static void RunDrag(Control& source);
  static bool Usable(const Control& control);
  // Press, release, double click and release at window pixel (px, py) of the control's window.
  static bool DoubleClickPixels(Control& control, int px, int py, int shift);
  // The control at pixel (x, y) of top that takes drops (nullptr: none), and the point in
  // its scale.
  static Control* DropTargetAt(Control& top, int x, int y, float& tx, float& ty);
  // A point of control, in its scale, in pixels of its top-level window.
  static int WindowX(const Control& control, float x);
  static int WindowY(const Control& control, float y);
  static void Key(Control& target, int keyCode, int shift, int character);
};

}  // namespace qor::forms
