#pragma once
// Input as the platform routes it: a top-level window (a form, or a user control hosted
// alone) takes the mouse at pixel positions measured from its outer top-left corner
// and the keyboard, and hands each event to one control's window as the platform's
// message, so subclassed procedures see it:
//   - the mouse goes to the control under the point: children before their container,
//     in PaintOrder reversed (windowed controls over windowless ones, each group
//     front-most first), a child only inside its container's inner area; hidden
//     controls and controls the mouse passes through (Line, Shape, Timer, Menu) are
//     skipped; a point on a disabled control goes to nobody; the frame and title bar
//     of a form are nobody's, and a left press on a caption of its menu bar opens that
//     menu (Form.h). Coordinates reach the control relative to its inner area.
//   - a button press captures the mouse for that control until the last button is
//     released: moves and the release go to it wherever the point is, with coordinates
//     relative to it (negative left of or above it). SetCapture does the same from code
//     until ReleaseCapture.
//   - keys go to the focused control (the window itself when nothing has the focus),
//     the form's own key events first when it has KeyPreview. Tab, Enter and Escape are
//     handled on the key going down, before the focused control sees them (Tab moves the
//     focus, Enter clicks the default button unless the focused control wants Enter,
//     Escape the cancel button unless it wants Escape); their character and release are
//     then swallowed too. Alt with a letter or digit presses the access key of the first
//     control after the focused one in the tab walk whose caption marks it with "&"
//     (Control::AccessKeyPressed), else opens the menu of the menu bar whose caption
//     marks it; with neither it goes to the focused control as any key.
// While a modal form is shown, windows behind it take nothing. A press on a form that
// is not active activates it first. Each call answers false when nothing took the event.

#include <cstdint>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Window.h"
#include "Platform/Gfx/Geometry.h"
#include "Platform/Gfx/Picture.h"

namespace qor::forms {

class Control;

class InputRouter {
 public:
  // A button (vbLeftButton, vbRightButton, vbMiddleButton) goes down or up, with the
  // Shift/Ctrl/Alt mask, at pixel (x, y) of window.
  static bool MouseDown(Control& window, int button, int shift, int x, int y);
  static bool MouseUp(Control& window, int button, int shift, int x, int y);
  // The second press of a double click (a push button takes it as a plain press).
  static bool DoubleClick(Control& window, int button, int shift, int x, int y);
  // The pointer moves to (x, y) with the buttons held.
  static bool MouseMove(Control& window, int buttons, int shift, int x, int y);
  // A turn of the wheel: delta in wheel units (+120 one notch away from the person).
  static bool Wheel(Control& window, int delta, int shift, int x, int y);

  // A key goes down, gives a character (KeyAscii, a code point), goes up.
  static bool KeyDown(Control& window, int keyCode, int shift);
  static bool KeyPress(Control& window, int character, int shift = 0);
  static bool KeyUp(Control& window, int keyCode, int shift);

  // The control that takes the mouse at (x, y) of window (nullptr for nobody).
  static Control* ControlAt(Control& window, int x, int y);
  // The control's inner-area origin in pixels of its top-level window.
  static int OriginX(const Control& control);
  static int OriginY(const Control& control);

  // The mouse goes to control until ReleaseCapture, wherever the point is.
  static void SetCapture(Control& control);
  static void ReleaseCapture();
  // The control that has the mouse now (a press in progress or SetCapture); nullptr.
  static Control* Capture();

  // Where the pointer is, as the platform's GetCursorPos and WindowFromPoint answer: the
  // top-level window the last mouse input (move, press, release, wheel, a drag and drop
  // session's course) came in at, nullptr before any or once that window is gone; the
  // point in that window's pixels; and the control under it now (ControlAt there, nullptr
  // for nobody), whoever has the capture.
  static Control* PointerWindow();
  static gfx::Point PointerPosition();
  static Control* ControlUnderPointer();
  // The pointer a person sees now.
  struct ShownPointer {
    int MousePointer = vbDefault;  // vbDefault .. vbSizeAll, or vbCustom
    gfx::Picture Icon;             // vbCustom's picture
    gfx::Point HotSpot;            // its point, in the picture's pixels
  };
  // The screen's pointer when Screen::MousePointer is not vbDefault (vbCustom with
  // Screen::MouseIcon); otherwise the own pointer of the control with the capture, or of
  // the control under the pointer (MousePointer, and MouseIcon under vbCustom); vbDefault
  // over nobody. vbCustom without a picture shows as vbDefault.
  static ShownPointer PointerShown();
  // The pointer went off our windows (the host saw it leave them): a tracked window hears
  // that it left (TrackMouseLeave).
  static void PointerOutside();

  // The next time the mouse moves off the control of window hWnd (onto another control
  // or out of its top-level window), hWnd gets one WM_MOUSELEAVE, as the platform's
  // TrackMouseEvent asks; a second call for the same window changes nothing.
  static void TrackMouseLeave(HWnd hWnd);
  // Whether a key is held down now (between its KeyDown and KeyUp, or held for a call).
  static bool IsKeyDown(int keyCode);
  // The Shift/Ctrl/Alt mask the keys held down make now.
  static int ShiftState();

  // Forgets the capture, the buttons and keys held (between tests).
  static void Reset();

  // A drag and drop session run from the routed input: while one is set it takes every
  // mouse message (answering true) and the keys going down, before any control.
  struct DragLoop {
    virtual ~DragLoop() = default;
    virtual bool Mouse(Control& top, uint32_t message, int x, int y) = 0;
    virtual bool Key(int keyCode) = 0;
  };

 private:
  friend class Control;
  friend class UserInput;
  // A control going away loses the capture.
  static void Forget(const Control& control);
  // A drag and drop session took the button's release.
  static void PressTaken();
  static void SetDragLoop(DragLoop* loop);
  // The pointer is at (x, y) of window's top-level window (nullptr: over none of ours).
  static void PointerAt(Control* window, int x, int y);
  static bool Mouse(Control& window, uint32_t message, int buttons, int shift, int x, int y);
};

}  // namespace qor::forms
