#pragma once
// The live screen: the top-level windows a person sees and works on, as a host that shows
// them (a web page) lays them out. It keeps every shown top-level window (forms, message
// and input boxes, popup menus, tool tips and the hosted control's own window) with its
// place, z-order, caption and modal and active state, and the pointer; it tells its
// listener once per turn of the event loop what changed: the windows shown, hidden, moved
// or raised, the pixels each window's paint path marked (TakeDamage), and the pointer.
// It is one more consumer of the paint path (the listener draws the changed areas with
// Render) and of the input routing (a person's input in screen pixels goes to InputRouter
// in the pixels of the window under the point), never a second way of drawing or of
// reaching a control. Without a listener nothing is collected and nothing changes for
// headless runs and tests.
//
// A drag's picture (DragFeedback) is drawn on the paint path of the window under the
// pointer, so it reaches the listener as that window's changed pixels.
//
// Input, in pixels of the screen:
//   - a press goes to the front-most shown window under the point (tool tips let it through;
//     with none there, to the window holding the mouse capture, so an open popup menu closes);
//     a press on a form activates it, its frame and title bar too, as the window manager does;
//     while a button is held, moves and the release go to the window of the press, in its
//     pixels (outside it too), and InputRouter's capture rules take it from there;
//   - a left press on a form's title bar (outside its buttons) moves the form: the pressed
//     point stays under the pointer until the button is up, as the window manager moves a
//     window by its caption. A movable form is any form with a title bar that is not
//     maximised;
//   - keys go to the key window: the window of the last press (one a modal form did not shut
//     out), or the active form once another form became active (a dialog opened, or the one
//     before closed); the front-most shown window when that one is gone.
// Each input call answers what the router answered (false: nothing took it).

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Window.h"
#include "Platform/Gfx/Geometry.h"

namespace qor::forms {

class Control;

// One shown top-level window.
struct LiveWindow {
  HWnd Handle = 0;             // its window handle: the id a host names it by
  Control* Window = nullptr;   // the form, box, menu, tip or hosted control
  gfx::Rect Place;             // its outer rectangle in pixels of the screen
  int Z = 0;                   // stacking: 0 at the back, higher in front
  std::string Caption;         // a form's caption; "" for windows without a title bar
  bool Modal = false;          // shown modally (a modal form, a box, a popup menu)
  bool Active = false;         // the active form, or the key window when no form is active
  bool operator==(const LiveWindow&) const = default;
};

class LiveScreen {
 public:
  // What changed in one turn of the event loop.
  struct Notice {
    enum class Kind { Shown, Hidden, Moved, Raised };
    struct WindowChange {
      Kind What;
      HWnd Handle;
      bool operator==(const WindowChange&) const = default;
    };
    struct Pixels {
      HWnd Handle;
      gfx::Rect Area;  // in the window's own pixels (its top-left at 0, 0), never empty
    };
    // Every shown window now, back to front.
    std::vector<LiveWindow> Windows;
    // The windows shown, hidden, moved (place or size) or raised, in that order per window;
    // a caption or a modal or active state that changed counts as Moved too.
    std::vector<WindowChange> Changes;
    // The changed pixels of each shown window: a window just shown, moved to another size or
    // first reported comes whole; a hidden window has none.
    std::vector<Pixels> Damage;
    // The pointer a person sees, and whether it changed in this turn.
    InputRouter::ShownPointer Pointer;
    bool PointerChanged = false;
  };

  // Called on the event loop, once per turn in which anything changed (and once at Attach
  // with every shown window whole).
  struct Listener {
    virtual ~Listener() = default;
    virtual void ScreenChanged(const Notice& notice) = 0;
  };

  // Starts telling listener (one at a time; nullptr stops). The first notice is posted at
  // once and holds every shown window whole.
  static void Attach(Listener* listener);
  static bool Attached();
  // The listener gets a notice with every shown window whole in the next turn (a page that
  // joined late).
  static void ResendAll();
  // A loop that waits for the person began inside the handling of their input (a drag and
  // drop session): the listener gets a notice in the next turn even when nothing changed, so a
  // page hears that the input was taken instead of waiting for the loop to end.
  static void InputTaken();

  // The shown top-level windows, back to front.
  static std::vector<LiveWindow> Windows();
  // The front-most shown window whose outer rectangle holds the screen point, passing over
  // windows the mouse goes through (tool tips); nullptr.
  static Control* WindowAt(int x, int y);

  // The screen's size in pixels (the page's size); Screen::Width and Height follow. Sizes
  // below 320 x 240 count as that; the default is 1024 x 768.
  static void SetSize(int width, int height);

  // A person's input at screen pixels (see the header's comment).
  static bool MouseDown(int button, int shift, int x, int y);
  static bool MouseUp(int button, int shift, int x, int y);
  static bool DoubleClick(int button, int shift, int x, int y);
  static bool MouseMove(int buttons, int shift, int x, int y);
  static bool Wheel(int delta, int shift, int x, int y);
  // The pointer left the screen (off the page).
  static void PointerLeft();
  // The person's input stopped with something held (the page went): a drag and drop session
  // is cancelled as Escape cancels it (nothing dropped), a move by a title bar ends, the
  // buttons held come up where the pointer last was, the keys held go up, and the pointer
  // leaves the screen.
  static void InputLost();
  static bool KeyDown(int keyCode, int shift);
  static bool KeyPress(int character, int shift);
  static bool KeyUp(int keyCode, int shift);
  // The window keys go to now; nullptr when no shown window takes them (tool tips do not).
  static Control* KeyWindow();

  // Stops telling, forgets the windows reported, a press or move in progress and the key
  // window, and puts the screen's size back (between tests). The windows that exist stay
  // known, in their stacking.
  static void Reset();

 private:
  friend class Control;
  friend class Form;
  friend class InputRouter;
  friend class Screen;
  friend class Window;
  // A top-level window was made (Control's top-level constructor; at the front) or goes
  // (its destructor).
  static void Opened(Control& window);
  static void Closed(Control& window);
  // The window was shown: it goes to the front of its band.
  static void Shown(Control& window);
  // The form became the active one: it goes to the front and the keys go to it.
  static void Activated(Control& form);
  // Something a notice tells changed: posts the turn's flush while a listener is attached;
  // a pointer check without one.
  static void Changed() {
    if (listener_) PostFlush();
  }
  static void PostFlush();
  static void Flush(uint64_t generation);
  // A press or double click at screen (x, y); a left one on a title bar starts a move.
  static bool Press(int button, int shift, int x, int y, bool doubleClick);
  static bool StartsMove(Control& window, int x, int y);

  static inline Listener* listener_ = nullptr;
};

}  // namespace qor::forms
