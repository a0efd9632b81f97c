#pragma once
// Window handles and window messages. Every form and control owns one window; code
// may also create hidden windows of a named class (a "STATIC" window titled
// "Callback" that only receives messages). A message goes to the window's procedure:
// SendMessage calls it at once and answers its result, PostMessage queues it on the
// event loop. A window's procedure can be replaced (subclassing): SetWindowProc
// answers the previous procedure, which the new one passes unhandled messages to with
// CallWindowProc; the innermost procedure of a control turns mouse and key messages
// into the control's events, so a subclass sees every message a person causes.
//
// Handles are positive, never reused within a process, and 0 means "no window".
// Windows belong to the thread that created them; messages are handled on it.
//
// Text-carrying messages: where a message takes a text (LB_FINDSTRING, WM_SETTEXT)
// lParam is a `const char*` to UTF-8; where it answers a text (LB_GETTEXT,
// WM_GETTEXT) lParam is a `std::string*` the text is written into, and the result is
// its length. LB_GETSELITEMS writes into a `std::vector<int32_t>*` in lParam.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qor::forms {

using HWnd = int32_t;       // a window handle; 0 is none
using WParam = uintptr_t;   // first message argument
using LParam = intptr_t;    // second message argument
using LResult = intptr_t;   // what the procedure answers

// A window procedure: answers the message's result.
using WindowProc = std::function<LResult(HWnd hWnd, uint32_t msg, WParam wParam, LParam lParam)>;

// Message numbers, with the platform's values.
namespace msg {
inline constexpr uint32_t WM_NULL = 0x0000;
inline constexpr uint32_t WM_CREATE = 0x0001;
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_MOVE = 0x0003;
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_ACTIVATE = 0x0006;
inline constexpr uint32_t WM_SETFOCUS = 0x0007;
inline constexpr uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr uint32_t WM_ENABLE = 0x000A;
inline constexpr uint32_t WM_SETREDRAW = 0x000B;
inline constexpr uint32_t WM_SETTEXT = 0x000C;
inline constexpr uint32_t WM_GETTEXT = 0x000D;
inline constexpr uint32_t WM_GETTEXTLENGTH = 0x000E;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr uint32_t WM_SETCURSOR = 0x0020;
inline constexpr uint32_t WM_NCDESTROY = 0x0082;
inline constexpr uint32_t WM_NCHITTEST = 0x0084;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr uint32_t WM_COMMAND = 0x0111;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_HSCROLL = 0x0114;
inline constexpr uint32_t WM_VSCROLL = 0x0115;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
inline constexpr uint32_t WM_MOUSEWHEEL = 0x020A;  // 522; wParam's high word is the signed delta
inline constexpr uint32_t WM_MOUSELEAVE = 0x02A3;  // after InputRouter::TrackMouseLeave
inline constexpr uint32_t WM_USER = 0x0400;        // 1024; messages from here on are the application's

// Key and button state flags in wParam of mouse messages.
inline constexpr WParam MK_LBUTTON = 0x0001;
inline constexpr WParam MK_RBUTTON = 0x0002;
inline constexpr WParam MK_SHIFT = 0x0004;
inline constexpr WParam MK_CONTROL = 0x0008;
inline constexpr WParam MK_MBUTTON = 0x0010;
inline constexpr int WHEEL_DELTA = 120;

// Hit-test answers to WM_NCHITTEST.
inline constexpr LResult HTTRANSPARENT = -1;
inline constexpr LResult HTNOWHERE = 0;
inline constexpr LResult HTCLIENT = 1;

// List box messages.
inline constexpr uint32_t LB_ADDSTRING = 0x0180;
inline constexpr uint32_t LB_INSERTSTRING = 0x0181;
inline constexpr uint32_t LB_DELETESTRING = 0x0182;
inline constexpr uint32_t LB_RESETCONTENT = 0x0184;
inline constexpr uint32_t LB_SETSEL = 0x0185;
inline constexpr uint32_t LB_SETCURSEL = 0x0186;
inline constexpr uint32_t LB_GETSEL = 0x0187;
inline constexpr uint32_t LB_GETCURSEL = 0x0188;
inline constexpr uint32_t LB_GETTEXT = 0x0189;
inline constexpr uint32_t LB_GETTEXTLEN = 0x018A;
inline constexpr uint32_t LB_GETCOUNT = 0x018B;
inline constexpr uint32_t LB_SELECTSTRING = 0x018C;
inline constexpr uint32_t LB_GETTOPINDEX = 0x018E;
inline constexpr uint32_t LB_FINDSTRING = 0x018F;
inline constexpr uint32_t LB_GETSELCOUNT = 0x0190;
inline constexpr uint32_t LB_GETSELITEMS = 0x0191;
inline constexpr uint32_t LB_SETHORIZONTALEXTENT = 0x0194;
inline constexpr uint32_t LB_SETTOPINDEX = 0x0197;
inline constexpr uint32_t LB_GETITEMDATA = 0x0199;
inline constexpr uint32_t LB_SETITEMDATA = 0x019A;
inline constexpr uint32_t LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr LResult LB_ERR = -1;

// Combo box messages.
inline constexpr uint32_t CB_GETEDITSEL = 0x0140;
inline constexpr uint32_t CB_LIMITTEXT = 0x0141;
inline constexpr uint32_t CB_SETEDITSEL = 0x0142;
inline constexpr uint32_t CB_ADDSTRING = 0x0143;
inline constexpr uint32_t CB_DELETESTRING = 0x0144;
inline constexpr uint32_t CB_GETCOUNT = 0x0146;
inline constexpr uint32_t CB_GETCURSEL = 0x0147;
inline constexpr uint32_t CB_GETLBTEXT = 0x0148;
inline constexpr uint32_t CB_GETLBTEXTLEN = 0x0149;
inline constexpr uint32_t CB_INSERTSTRING = 0x014A;
inline constexpr uint32_t CB_RESETCONTENT = 0x014B;
inline constexpr uint32_t CB_FINDSTRING = 0x014C;
inline constexpr uint32_t CB_SELECTSTRING = 0x014D;
inline constexpr uint32_t CB_SETCURSEL = 0x014E;
inline constexpr uint32_t CB_SHOWDROPDOWN = 0x014F;
inline constexpr uint32_t CB_GETITEMDATA = 0x0150;
inline constexpr uint32_t CB_SETITEMDATA = 0x0151;
inline constexpr uint32_t CB_GETDROPPEDSTATE = 0x0157;
inline constexpr uint32_t CB_FINDSTRINGEXACT = 0x0158;
inline constexpr uint32_t CB_SETDROPPEDWIDTH = 0x0160;
inline constexpr LResult CB_ERR = -1;
}  // namespace msg

// Packing of two 16-bit values into a message argument, as the platform does.
inline constexpr LParam MakeLParam(int low, int high) {
  return static_cast<LParam>(static_cast<int32_t>((static_cast<uint32_t>(high & 0xFFFF) << 16) |
                                                  static_cast<uint32_t>(low & 0xFFFF)));
}
// The low word of a message argument, read as signed 16-bit.
inline constexpr int LowWordSigned(intptr_t v) { return static_cast<int16_t>(v & 0xFFFF); }
// The high word of a message argument, read as signed 16-bit (the wheel delta).
inline constexpr int HighWordSigned(intptr_t v) { return static_cast<int16_t>((v >> 16) & 0xFFFF); }

class Window {
 public:
  // Creates a window of the class with the title; its procedure is proc (DefWindowProc
  // when empty); parent 0 for a top-level window. Sends WM_CREATE. Never fails.
  static HWnd Create(const std::string& className, const std::string& title, WindowProc proc = {},
                     HWnd parent = 0);
  // Destroys the window and, first, its child windows: each gets WM_DESTROY then
  // WM_NCDESTROY; posted messages still queued for it are dropped. False when hWnd is
  // not a window. Safe inside the window's own procedure: the window lives until the
  // message being handled returns.
  static bool Destroy(HWnd hWnd);
  // True while hWnd names a live window.
  static bool IsWindow(HWnd hWnd);

  // Calls the window's procedure now and answers its result; 0 when hWnd is not a
  // window (as the platform does). Errors a procedure raises reach the sender.
  static LResult SendMessage(HWnd hWnd, uint32_t msg, WParam wParam = 0, LParam lParam = 0);
  // SendMessage with a UTF-8 text as lParam (LB_FINDSTRING, CB_ADDSTRING, WM_SETTEXT).
  static LResult SendMessageText(HWnd hWnd, uint32_t msg, WParam wParam, const std::string& text);
  // Queues the message on the event loop; it is delivered when the loop runs its posted
  // work (DoEvents). False when hWnd is not a window. A text lParam must outlive delivery.
  static bool PostMessage(HWnd hWnd, uint32_t msg, WParam wParam = 0, LParam lParam = 0);

  // Replaces the window's procedure and answers the previous one (empty when hWnd is
  // not a window). The previous one must be kept to pass messages on and to restore.
  static WindowProc SetWindowProc(HWnd hWnd, WindowProc proc);
  // The window's current procedure (empty when hWnd is not a window).
  static WindowProc GetWindowProc(HWnd hWnd);
  // Calls a (previous) procedure with the message; DefWindowProc when proc is empty.
  static LResult CallWindowProc(const WindowProc& proc, HWnd hWnd, uint32_t msg, WParam wParam,
                                LParam lParam);
  // The default handling: WM_SETTEXT/WM_GETTEXT/WM_GETTEXTLENGTH on the title,
  // WM_NCHITTEST answers HTCLIENT, WM_CLOSE destroys the window; 0 for the rest.
  static LResult DefWindowProc(HWnd hWnd, uint32_t msg, WParam wParam, LParam lParam);

  // Starts (or restarts with the new interval) a timer that sends WM_TIMER with wParam
  // id to the window every ms milliseconds on the event loop; ms 0 never fires. False
  // when hWnd is not a window.
  static bool SetTimer(HWnd hWnd, uintptr_t id, uint32_t ms);
  // Stops the window's timer id; false when there is no such timer.
  static bool KillTimer(HWnd hWnd, uintptr_t id);

  // The class name given at creation ("" when not a window).
  static std::string ClassName(HWnd hWnd);
  // The window's title text ("" when not a window).
  static std::string Text(HWnd hWnd);
  // Sets the title text directly, without a message; false when not a window.
  static bool SetText(HWnd hWnd, const std::string& text);
  // The topmost band (SetWindowPos with HWND_TOPMOST / HWND_NOTOPMOST, neither moving
  // nor sizing): whether the window is in it. Headless there is no stacking of windows
  // to change, so the band is recorded for the code and hosts that read it (the live
  // screen stacks it in front, LiveScreen.h). False when hWnd is not a window. Windows
  // start outside the band.
  static bool SetTopMost(HWnd hWnd, bool onTop);
  static bool IsTopMost(HWnd hWnd);
  // The parent window (0 for top-level or when not a window).
  static HWnd Parent(HWnd hWnd);
  // The child windows in creation order.
  static std::vector<HWnd> Children(HWnd hWnd);
  // The first live window with this class name and title (either empty matches any,
  // compared without letter case); 0 when there is none.
  static HWnd Find(const std::string& className, const std::string& title);
  // Number of live windows on this thread (tests check that nothing leaks).
  static size_t Count();
};

}  // namespace qor::forms
