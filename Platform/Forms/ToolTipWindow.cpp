#include "Platform/Forms/ToolTipWindow.h"

#include <algorithm>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Utf8.h"

namespace qor::forms {
namespace {

constexpr uintptr_t kShowTimer = 1;
constexpr uintptr_t kPopTimer = 2;
constexpr int kDoubleClickMs = 500;  // the platform's delays follow the double-click time
// Space between the frame and the text, before the margins, and the pointer's height.
constexpr int kPad = 2;
constexpr int kPointerHeight = 20;

}  // namespace

ToolTipWindow::ToolTipWindow(uint32_t style)
    : Control(nullptr, "ToolTip", "tooltips_class32"),
      style_(style),
      link_(std::make_shared<Link>(Link{this})),
      back_(gfx::GetSysColor(gfx::COLOR_INFOBK)),
      fore_(gfx::GetSysColor(gfx::COLOR_INFOTEXT)) {
  SetVisible(false);
}

ToolTipWindow::~ToolTipWindow() {
  link_->tip = nullptr;  // subclasses still in place pass everything on from here
  for (Watch& w : watches_) Unsubclass(w);
}

void ToolTipWindow::SetStyle(uint32_t style) {
  if (SetShown(style_, style) && Visible()) Layout();  // the balloon is larger
}

HWnd ToolTipWindow::CurrentToolWindow() const { return Visible() ? current_.window : 0; }

ToolInfo* ToolTipWindow::FindTool(HWnd hwnd, uintptr_t id) {
  for (ToolInfo& t : tools_)
    if (t.hwnd == hwnd && t.uId == id) return &t;
  return nullptr;
}

ToolTipWindow::Key ToolTipWindow::KeyOf(const ToolInfo& info) {
  return Key{info.hwnd, info.uId, (info.uFlags & TTF_IDISHWND) ? static_cast<HWnd>(info.uId) : info.hwnd};
}

ToolTipWindow::Key ToolTipWindow::ToolAt(HWnd window, LParam point) const {
  const int x = LowWordSigned(point), y = HighWordSigned(point);
  for (const ToolInfo& t : tools_)
    if ((t.uFlags & TTF_IDISHWND) && static_cast<HWnd>(t.uId) == window) return KeyOf(t);
  for (const ToolInfo& t : tools_)
    if (!(t.uFlags & TTF_IDISHWND) && t.hwnd == window && t.rect.Contains(x, y))
      return KeyOf(t);
  return {};
}

bool ToolTipWindow::Add(const ToolInfo& info) {
  if (FindTool(info.hwnd, info.uId)) return false;
  tools_.push_back(info);
  if (info.uFlags & TTF_SUBCLASS) Subclass(KeyOf(info).window);
  return true;
}

bool ToolTipWindow::Remove(const ToolInfo& info) {
  ToolInfo* t = FindTool(info.hwnd, info.uId);
  if (!t) return false;
  const Key key = KeyOf(*t);
  if (current_ == key || pending_ == key) Pop();
  if (suppressed_ == key) suppressed_ = {};
  const bool subclassed = (t->uFlags & TTF_SUBCLASS) != 0;
  tools_.erase(tools_.begin() + (t - tools_.data()));
  if (subclassed) Unsubclass(key.window);
  return true;
}

// The procedure the tip puts over a tool's window: it shows the tip the window's mouse
// messages, then passes every message on. Switched off (live false), it only passes on.
struct ToolTipWindow::Subclassing {
  std::weak_ptr<Link> link;
  std::shared_ptr<bool> live;
  std::shared_ptr<WindowProc> previous;
  LResult operator()(HWnd h, uint32_t m, WParam w, LParam l) const {
    if (*live)
      if (auto alive = link.lock(); alive && alive->tip) alive->tip->ToolMessage(h, m, l);
    return Window::CallWindowProc(*previous, h, m, w, l);
  }
};

void ToolTipWindow::Subclass(HWnd window) {
  for (Watch& w : watches_)
    if (w.window == window) {
      ++w.tools;
      return;
    }
  Subclassing s{link_, std::make_shared<bool>(true), std::make_shared<WindowProc>()};
  *s.previous = Window::SetWindowProc(window, s);
  watches_.push_back(Watch{window, 1, s.live, s.previous});
}

void ToolTipWindow::Unsubclass(HWnd window) {
  for (auto it = watches_.begin(); it != watches_.end(); ++it) {
    if (it->window != window || --it->tools > 0) continue;
    Unsubclass(*it);
    watches_.erase(it);
    return;
  }
}

void ToolTipWindow::Unsubclass(Watch& watch) {
  *watch.live = false;
  // The old procedure goes back when ours is still the outermost; under a later
  // subclass ours stays in the chain, switched off, and only passes messages on.
  const WindowProc current = Window::GetWindowProc(watch.window);
  if (const auto* ours = current.target<Subclassing>(); ours && ours->live == watch.live)
    Window::SetWindowProc(watch.window, *watch.previous);
}

void ToolTipWindow::ToolMessage(HWnd window, uint32_t m, LParam lParam) {
  switch (m) {
    case msg::WM_MOUSEMOVE: {
      const Key tool = ToolAt(window, lParam);
      // Moving off an area onto the window's bare part or another area is leaving it.
      if (suppressed_ && suppressed_.window == window && suppressed_ != tool) suppressed_ = {};
      if (!tool) {
        if (current_.window == window || pending_.window == window) Pop();
        return;
      }
      InputRouter::TrackMouseLeave(window);
      if (!active_ || suppressed_ == tool) return;
      // The pointer on the screen: its top-level window's place and the point in it.
      if (const Control* top = InputRouter::PointerWindow()) {
        const gfx::Point p = InputRouter::PointerPosition();
        pointX_ = static_cast<int>(top->Left()) / kTwipsPerPixel + p.X;
        pointY_ = static_cast<int>(top->Top()) / kTwipsPerPixel + p.Y;
      }
      if (Visible() && current_ == tool) return;  // the tip stays while the pointer does
      const bool soon = Visible() || (poppedAt_ >= 0 && Clock::TickMs() - poppedAt_ <= reshow_);
      if (Visible()) Pop();
      Arm(tool, soon ? reshow_ : initial_);
      return;
    }
    case msg::WM_LBUTTONDOWN: case msg::WM_RBUTTONDOWN: case msg::WM_MBUTTONDOWN:
      if (const Key tool = ToolAt(window, lParam)) {
        Pop();
        suppressed_ = tool;
      }
      return;
    case msg::WM_MOUSELEAVE:
      if (suppressed_.window == window) suppressed_ = {};
      if (current_.window == window || pending_.window == window) Pop();
      return;
    default:
      return;
  }
}

void ToolTipWindow::Arm(Key tool, int delayMs) {
  pending_ = tool;
  if (delayMs <= 0) return ShowTip(tool);  // no delay: at once
  Window::SetTimer(hWnd(), kShowTimer, static_cast<uint32_t>(delayMs));
}

void ToolTipWindow::ShowTip(Key key) {
  pending_ = {};
  Window::KillTimer(hWnd(), kShowTimer);
  const ToolInfo* tool = FindTool(key);
  if (!tool || !active_ || tool->text.empty()) return;
  current_ = key;
  shownText_ = tool->text;
  Layout();
  SetVisible(true);
  Invalidate();
  if (autoPop_ > 0) Window::SetTimer(hWnd(), kPopTimer, static_cast<uint32_t>(autoPop_));
}

void ToolTipWindow::Pop() {
  Window::KillTimer(hWnd(), kShowTimer);
  Window::KillTimer(hWnd(), kPopTimer);
  pending_ = {};
  if (!Visible()) return;
  SetVisible(false);
  current_ = {};
  poppedAt_ = Clock::TickMs();
}

// The tip's size: the text in the font, wrapped at the maximum width when there is
// one, the title above it in bold, inside the padding, the margins and the frame.
void ToolTipWindow::Layout() {
  gfx::Surface scratch(1, 1);
  gfx::DeviceContext dc(scratch);
  dc.SelectFont(Font());
  int format = gfx::DT_CALCRECT | gfx::DT_NOPREFIX;
  gfx::Rect text{0, 0, maxWidth_ > 0 ? maxWidth_ : 4000, 0};
  if (maxWidth_ > 0) format |= gfx::DT_WORDBREAK;
  else format |= gfx::DT_SINGLELINE;
  dc.DrawText(shownText_, text, format);
  int width = text.Width(), height = text.Height();
  if (!title_.empty()) {
    gfx::Font bold = Font();
    bold.SetBold(true);
    dc.SelectFont(bold);
    const gfx::Size t = dc.GetTextExtent(title_);
    width = std::max(width, t.Width + (titleIcon_ != TTI_NONE ? 20 : 0));
    height += t.Height + 4;
  }
  const int balloon = (style_ & TTS_BALLOON) ? 6 : 0;
  width += 2 * (1 + kPad + balloon) + margin_.Left + margin_.Right;
  height += 2 * (1 + kPad + balloon) + margin_.Top + margin_.Bottom;
  // Below the pointer, inside the screen: moved left at its right edge, above the pointer
  // at its bottom edge.
  const int screenW = Screen::Width() / kTwipsPerPixel, screenH = Screen::Height() / kTwipsPerPixel;
  const int x = std::max(0, std::min(pointX_, screenW - width));
  int y = pointY_ + kPointerHeight;
  if (y + height > screenH) y = std::max(0, pointY_ - height);
  Move(x * kTwipsPerPixel, y * kTwipsPerPixel, width * kTwipsPerPixel, height * kTwipsPerPixel);
}

void ToolTipWindow::SetDelay(int which, int ms) {
  switch (which) {
    case TTDT_AUTOMATIC: {
      const int base = ms < 0 ? kDoubleClickMs : ms;
      initial_ = base;
      autoPop_ = base * 10;
      reshow_ = base / 5;
      return;
    }
    case TTDT_RESHOW: reshow_ = ms < 0 ? kDoubleClickMs / 5 : ms; return;
    case TTDT_AUTOPOP: autoPop_ = ms < 0 ? kDoubleClickMs * 10 : ms; return;
    case TTDT_INITIAL: initial_ = ms < 0 ? kDoubleClickMs : ms; return;
    default: return;
  }
}

void ToolTipWindow::Fill(ToolInfo* out, const ToolInfo& from) {
  if (!out) return;
  out->uFlags = from.uFlags;
  out->hwnd = from.hwnd;
  out->uId = from.uId;
  out->rect = from.rect;
  out->text = from.text;
  out->lParam = from.lParam;
}

LResult ToolTipWindow::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  auto* info = reinterpret_cast<ToolInfo*>(lParam);
  switch (m) {
    case msg::TTM_ADDTOOLA: case msg::TTM_ADDTOOLW:
      return info && Add(*info) ? 1 : 0;
    case msg::TTM_DELTOOLA: case msg::TTM_DELTOOLW:
      if (info) Remove(*info);
      return 0;
    case msg::TTM_GETTOOLCOUNT:
      return static_cast<LResult>(tools_.size());
    case msg::TTM_ENUMTOOLSA: case msg::TTM_ENUMTOOLSW:
      if (wParam >= tools_.size()) return 0;
      Fill(info, tools_[wParam]);
      return 1;
    case msg::TTM_GETTEXTA: case msg::TTM_GETTEXTW:
      if (!info) return 0;
      if (ToolInfo* t = FindTool(info->hwnd, info->uId)) info->text = t->text;
      else info->text.clear();
      return 0;
    case msg::TTM_UPDATETIPTEXTA: case msg::TTM_UPDATETIPTEXTW:
      if (!info) return 0;
      if (ToolInfo* t = FindTool(info->hwnd, info->uId)) {
        t->text = info->text;
        if (Visible() && current_ == KeyOf(*t)) {
          shownText_ = t->text;
          Layout();
          Invalidate();
        }
      }
      return 0;
    case msg::TTM_NEWTOOLRECTA: case msg::TTM_NEWTOOLRECTW:
      if (info)
        if (ToolInfo* t = FindTool(info->hwnd, info->uId)) t->rect = info->rect;
      return 0;
    case msg::TTM_RELAYEVENT:
      if (const auto* relayed = reinterpret_cast<const RelayedMessage*>(lParam))
        ToolMessage(relayed->hwnd, relayed->message, relayed->lParam);
      return 0;
    case msg::TTM_GETCURRENTTOOLA: case msg::TTM_GETCURRENTTOOLW: {
      ToolInfo* t = Visible() ? FindTool(current_) : nullptr;
      if (!t) return 0;
      Fill(info, *t);
      return 1;
    }
    case msg::TTM_ACTIVATE:
      active_ = wParam != 0;
      if (!active_) Pop();
      return 0;
    case msg::TTM_SETDELAYTIME:
      SetDelay(static_cast<int>(wParam), LowWordSigned(lParam));
      return 0;
    case msg::TTM_GETDELAYTIME:
      switch (static_cast<int>(wParam)) {
        case TTDT_RESHOW: return reshow_;
        case TTDT_AUTOPOP: return autoPop_;
        default: return initial_;
      }
    case msg::TTM_SETMAXTIPWIDTH: {
      const int before = maxWidth_;
      maxWidth_ = static_cast<int>(lParam) < 0 ? -1 : static_cast<int>(lParam);
      return before;
    }
    case msg::TTM_GETMAXTIPWIDTH:
      return maxWidth_;
    case msg::TTM_SETMARGIN:
      if (lParam) margin_ = *reinterpret_cast<const gfx::Rect*>(lParam);
      return 0;
    case msg::TTM_GETMARGIN:
      if (lParam) *reinterpret_cast<gfx::Rect*>(lParam) = margin_;
      return 0;
    case msg::TTM_SETTIPBKCOLOR:
      SetShown(back_, static_cast<gfx::Color>(wParam));
      return 0;
    case msg::TTM_GETTIPBKCOLOR:
      return static_cast<LResult>(back_);
    case msg::TTM_SETTIPTEXTCOLOR:
      SetShown(fore_, static_cast<gfx::Color>(wParam));
      return 0;
    case msg::TTM_GETTIPTEXTCOLOR:
      return static_cast<LResult>(fore_);
    case msg::TTM_SETTITLEA: case msg::TTM_SETTITLEW:
      titleIcon_ = static_cast<int>(wParam);
      title_ = m == msg::TTM_SETTITLEA ? std::string(lParam ? reinterpret_cast<const char*>(lParam) : "")
                                       : lParam ? utf8::FromUtf16(reinterpret_cast<const char16_t*>(lParam))
                                                : std::string();
      if (Visible()) Layout();
      Invalidate();
      return 1;
    case msg::TTM_POP:
      Pop();
      return 0;
    case msg::TTM_UPDATE:
      if (Visible()) Invalidate();
      return 0;
    case msg::WM_TIMER:
      if (wParam == kShowTimer) ShowTip(pending_);
      else if (wParam == kPopTimer) Pop();
      return 0;
    default:
      return Control::WindowMessage(m, wParam, lParam);
  }
}

void ToolTipWindow::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  const bool balloon = (style_ & TTS_BALLOON) != 0;
  if (balloon) {
    // The balloon: a rounded body on the form's face colour, framed in the text colour.
    flat::Fill(dc, {0, 0, w, h}, gfx::vbButtonFace);
    gfx::DcGuard keep(dc);
    dc.SelectPen(gfx::Pen::Solid(fore_, 1));
    dc.SelectBrush(gfx::Brush::Solid(back_));
    dc.RoundRect({0, 0, w, h}, 12, 12);
  } else {
    flat::Fill(dc, {0, 0, w, h}, back_);
    flat::Frame(dc, {0, 0, w, h}, fore_);
  }
  const int inset = 1 + kPad + (balloon ? 6 : 0);
  gfx::Rect r{inset + margin_.Left, inset + margin_.Top, w - inset - margin_.Right, h - inset - margin_.Bottom};
  if (!title_.empty()) {
    gfx::Font bold = Font();
    bold.SetBold(true);
    int left = r.Left;
    if (titleIcon_ != TTI_NONE) {
      const gfx::Color sign = titleIcon_ == TTI_ERROR ? 0x0000C0 : titleIcon_ == TTI_WARNING ? 0x00C0E0 : 0xC06000;
      gfx::DcGuard keep(dc);
      dc.SelectPen(gfx::Pen::Solid(sign, 1));
      dc.SelectBrush(gfx::Brush::Solid(sign));
      dc.Ellipse({left, r.Top + 1, left + 14, r.Top + 15});
      left += 20;
    }
    flat::Text(dc, title_, {left, r.Top, r.Right, r.Bottom}, gfx::DT_SINGLELINE, bold, fore_, true);
    gfx::DcGuard keep(dc);
    dc.SelectFont(bold);
    r.Top += dc.GetTextExtent(title_).Height + 4;
  }
  int format = gfx::DT_NOPREFIX | (maxWidth_ > 0 ? gfx::DT_WORDBREAK : gfx::DT_SINGLELINE);
  flat::Text(dc, shownText_, r, format, Font(), fore_, true);
}

}  // namespace qor::forms
