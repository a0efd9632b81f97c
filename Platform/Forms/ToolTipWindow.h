#pragma once
// The tool-tip window (class "tooltips_class32"), driven by its messages as on the
// platform: the owner registers tools (TTM_ADDTOOL with a ToolInfo: the tool's window
// as its id with TTF_IDISHWND, TTF_SUBCLASS so the tip watches that window's mouse
// messages itself, and the text), and tunes the tips (TTM_SETDELAYTIME,
// TTM_SETMAXTIPWIDTH, TTM_SETMARGIN, colours, TTM_SETTITLE, TTM_ACTIVATE, TTM_POP,
// TTM_UPDATE ...). Messages that take or fill a tool pass a `ToolInfo*` in lParam;
// TTM_SETTITLEA takes UTF-8 (`const char*`), TTM_SETTITLEW UTF-16 (`const char16_t*`)
// ending in a zero character; rectangles are `gfx::Rect*`.
//
// A tool is a window (TTF_IDISHWND) or an area of one: a tool without TTF_IDISHWND is
// the rectangle `rect` of its window hwnd (TTM_NEWTOOLRECT moves it), as a toolbar's
// buttons are. The tip learns of the pointer from the tool window's own messages when
// the tool is subclassed (TTF_SUBCLASS), or from the messages its owner relays
// (TTM_RELAYEVENT with a RelayedMessage*, as a toolbar passes on its own).
//
// Showing: when the pointer has rested on a tool for the initial delay (moves restart
// it), the tip shows the tool's text just below and right of the pointer (the pointer's
// height below its point), on top of everything, for the auto-pop delay; a tip that
// would pass the screen's right edge is moved left, one that would pass its bottom edge
// opens above the pointer. Leaving the tool (InputRouter::TrackMouseLeave; for an area,
// moving off it too) or pressing a button on it hides it, and a button press keeps it
// hidden until the pointer leaves. Moving on to another tool while a tip shows, or within the reshow
// delay after one hid, shows the next after the reshow delay. The delays run on the
// event loop's clock (window timers), so a test under the manual clock advances them
// exactly. Defaults: initial 500 ms, auto-pop 5000 ms, reshow 100 ms. An empty text
// shows nothing. Inactive (TTM_ACTIVATE false) the window shows no tip.
//
// The window is created with the object and destroyed with it. Its style is
// Style()/SetStyle() (TTS_BALLOON draws a rounded balloon; TTS_ALWAYSTIP and
// TTS_NOPREFIX are kept: tips show whether or not their form is active, and "&" is
// always drawn as it stands).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Control.h"

namespace qor::forms {

namespace msg {
inline constexpr uint32_t TTM_ACTIVATE = WM_USER + 1;
inline constexpr uint32_t TTM_SETDELAYTIME = WM_USER + 3;
inline constexpr uint32_t TTM_ADDTOOLA = WM_USER + 4;
inline constexpr uint32_t TTM_DELTOOLA = WM_USER + 5;
inline constexpr uint32_t TTM_NEWTOOLRECTA = WM_USER + 6;
inline constexpr uint32_t TTM_RELAYEVENT = WM_USER + 7;
inline constexpr uint32_t TTM_GETTEXTA = WM_USER + 11;
inline constexpr uint32_t TTM_UPDATETIPTEXTA = WM_USER + 12;
inline constexpr uint32_t TTM_GETTOOLCOUNT = WM_USER + 13;
inline constexpr uint32_t TTM_ENUMTOOLSA = WM_USER + 14;
inline constexpr uint32_t TTM_GETCURRENTTOOLA = WM_USER + 15;
inline constexpr uint32_t TTM_SETTIPBKCOLOR = WM_USER + 19;
inline constexpr uint32_t TTM_SETTIPTEXTCOLOR = WM_USER + 20;
inline constexpr uint32_t TTM_GETDELAYTIME = WM_USER + 21;
inline constexpr uint32_t TTM_GETTIPBKCOLOR = WM_USER + 22;
inline constexpr uint32_t TTM_GETTIPTEXTCOLOR = WM_USER + 23;
inline constexpr uint32_t TTM_SETMAXTIPWIDTH = WM_USER + 24;
inline constexpr uint32_t TTM_GETMAXTIPWIDTH = WM_USER + 25;
inline constexpr uint32_t TTM_SETMARGIN = WM_USER + 26;
inline constexpr uint32_t TTM_GETMARGIN = WM_USER + 27;
inline constexpr uint32_t TTM_POP = WM_USER + 28;
inline constexpr uint32_t TTM_UPDATE = WM_USER + 29;
inline constexpr uint32_t TTM_SETTITLEA = WM_USER + 32;
inline constexpr uint32_t TTM_SETTITLEW = WM_USER + 33;
inline constexpr uint32_t TTM_ADDTOOLW = WM_USER + 50;
inline constexpr uint32_t TTM_DELTOOLW = WM_USER + 51;
inline constexpr uint32_t TTM_NEWTOOLRECTW = WM_USER + 52;
inline constexpr uint32_t TTM_GETTEXTW = WM_USER + 56;
inline constexpr uint32_t TTM_UPDATETIPTEXTW = WM_USER + 57;
inline constexpr uint32_t TTM_ENUMTOOLSW = WM_USER + 58;
inline constexpr uint32_t TTM_GETCURRENTTOOLW = WM_USER + 59;
}  // namespace msg

// Tool-tip styles, tool flags, delay kinds and title icons.
inline constexpr uint32_t TTS_ALWAYSTIP = 0x01;
inline constexpr uint32_t TTS_NOPREFIX = 0x02;
inline constexpr uint32_t TTS_NOANIMATE = 0x10;
inline constexpr uint32_t TTS_NOFADE = 0x20;
inline constexpr uint32_t TTS_BALLOON = 0x40;
inline constexpr uint32_t TTF_IDISHWND = 0x0001;
inline constexpr uint32_t TTF_CENTERTIP = 0x0002;
inline constexpr uint32_t TTF_SUBCLASS = 0x0010;
inline constexpr uint32_t TTF_TRANSPARENT = 0x0100;
inline constexpr int TTDT_AUTOMATIC = 0;
inline constexpr int TTDT_RESHOW = 1;
inline constexpr int TTDT_AUTOPOP = 2;
inline constexpr int TTDT_INITIAL = 3;
inline constexpr int TTI_NONE = 0;
inline constexpr int TTI_INFO = 1;
inline constexpr int TTI_WARNING = 2;
inline constexpr int TTI_ERROR = 3;

// A tool as the messages carry it. A tool is known by (hwnd, uId); with TTF_IDISHWND
// uId is the tool's own window.
struct ToolInfo {
  uint32_t cbSize = sizeof(ToolInfo);
  uint32_t uFlags = 0;
  HWnd hwnd = 0;        // the window that owns the tool
  uintptr_t uId = 0;    // the tool's id (its window with TTF_IDISHWND)
  gfx::Rect rect{};     // the tool's area in hwnd when uId is not a window
  std::string text;     // the tip's text (UTF-8)
  LParam lParam = 0;    // the owner's value
};

// A mouse message of a tool's window, as TTM_RELAYEVENT passes it on (the platform's MSG).
struct RelayedMessage {
  HWnd hwnd = 0;
  uint32_t message = 0;
  WParam wParam = 0;
  LParam lParam = 0;  // the point in hwnd's pixels, as the message carries it
};

class ToolTipWindow : public Control {
 public:
  explicit ToolTipWindow(uint32_t style = TTS_ALWAYSTIP);
  ~ToolTipWindow() override;
  std::string TypeName() const override { return "ToolTipWindow"; }

  uint32_t Style() const { return style_; }
  void SetStyle(uint32_t style);

  // What shows (for a host drawing the tip, and tests): whether a tip is up, for which
  // tool window (the window holding the area, for an area), its text and title.
  bool Showing() const { return Visible(); }
  HWnd CurrentToolWindow() const;
  const std::string& ShownText() const { return shownText_; }
  const std::string& Title() const { return title_; }

  void Draw(const PaintContext& pc) override;
  bool TakesMouse() const override { return false; }
  bool HasTabIndex() const override { return false; }
  bool CanReceiveFocus() const override { return false; }

 protected:
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;

 private:
  // A tool as the tip knows it: (hwnd, uId), and the window whose mouse it watches (the
  // tool's own, or hwnd for an area). All zero: none.
  struct Key {
    HWnd hwnd = 0;
    uintptr_t id = 0;
    HWnd window = 0;
    bool operator==(const Key&) const = default;
    explicit operator bool() const { return window != 0; }
  };
  // A window subclassed for the tools it holds (one procedure however many they are).
  struct Watch {
    HWnd window = 0;
    int tools = 0;
    std::shared_ptr<bool> live;            // the subclass's switch
    std::shared_ptr<WindowProc> previous;  // the window's procedure before it
  };
  struct Subclassing;
  // Lives as long as a subclass may call into the window; cleared when it goes.
  struct Link {
    ToolTipWindow* tip = nullptr;
  };

  ToolInfo* FindTool(HWnd hwnd, uintptr_t id);
  ToolInfo* FindTool(const Key& key) { return FindTool(key.hwnd, key.id); }
  static Key KeyOf(const ToolInfo& info);
  // The tool under a point of a window: the window itself when it is a tool, else the
  // area of it holding the point; none.
  Key ToolAt(HWnd window, LParam point) const;
  bool Add(const ToolInfo& info);
  bool Remove(const ToolInfo& info);
  void Subclass(HWnd window);
  void Unsubclass(HWnd window);
  static void Unsubclass(Watch& watch);
  // A tool window's mouse messages, from its subclass or relayed.
  void ToolMessage(HWnd window, uint32_t msg, LParam lParam);
  void Arm(Key tool, int delayMs);
  void ShowTip(Key tool);  // by value: pending_ is passed and cleared
  void Pop();
  void Layout();
  void SetDelay(int which, int ms);
  static void Fill(ToolInfo* out, const ToolInfo& from);

  uint32_t style_;
  bool active_ = true;
  std::vector<ToolInfo> tools_;
  std::vector<Watch> watches_;
  std::shared_ptr<Link> link_;
  int initial_ = 500, autoPop_ = 5000, reshow_ = 100;
  int maxWidth_ = -1;
  gfx::Rect margin_{};
  gfx::Color back_, fore_;
  std::string title_;
  int titleIcon_ = TTI_NONE;
  Key current_;              // the tool whose tip shows
  Key pending_;              // the tool whose tip waits for its delay
  Key suppressed_;           // a tool pressed on: no tip until the pointer leaves it
  int pointX_ = 0, pointY_ = 0;  // the pointer on the screen, in pixels
  int64_t poppedAt_ = -1;    // when a tip last hid (event-loop clock)
  std::string shownText_;
};

}  // namespace qor::forms
