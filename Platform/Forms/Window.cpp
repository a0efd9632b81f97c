#include "Platform/Forms/Window.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <strings.h>

#include "Platform/Forms/LiveScreen.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::forms {
namespace {

struct WindowRecord {
  HWnd handle = 0;
  std::string className;
  std::string title;
  WindowProc proc;
  HWnd parent = 0;
  std::vector<HWnd> children;
  bool destroying = false;
  bool topMost = false;
  EventLoop* timerLoop = nullptr;
  std::map<uintptr_t, EventLoop::TimerId> timers;
};

// Handles count up across the process so that a stale handle never names a new window.
std::atomic<HWnd> nextHandle{0x10000};

// Windows belong to the thread that made them, as on the platform.
std::map<HWnd, std::shared_ptr<WindowRecord>>& Table() {
  thread_local std::map<HWnd, std::shared_ptr<WindowRecord>> table;
  return table;
}

std::shared_ptr<WindowRecord> Lookup(HWnd hWnd) {
  auto& table = Table();
  auto it = table.find(hWnd);
  return it == table.end() ? nullptr : it->second;
}

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

void StopTimers(WindowRecord& w) {
  if (w.timerLoop && w.timerLoop == &EventLoop::Current())
    for (auto& [id, timer] : w.timers) w.timerLoop->DestroyTimer(timer);
  w.timers.clear();
}

}  // namespace

HWnd Window::Create(const std::string& className, const std::string& title, WindowProc proc,
                    HWnd parent) {
  auto w = std::make_shared<WindowRecord>();
  w->handle = ++nextHandle;
  w->className = className;
  w->title = title;
  w->proc = std::move(proc);
  auto parentRecord = Lookup(parent);
  w->parent = parentRecord ? parent : 0;
  if (parentRecord) parentRecord->children.push_back(w->handle);
  Table()[w->handle] = w;
  SendMessage(w->handle, msg::WM_CREATE, 0, 0);
  return w->handle;
}

bool Window::Destroy(HWnd hWnd) {
  auto w = Lookup(hWnd);
  if (!w || w->destroying) return false;
  w->destroying = true;
  // Children go first, as the platform destroys a window's children before it.
  for (HWnd child : std::vector<HWnd>(w->children)) Destroy(child);
  StopTimers(*w);
  // Each step runs even when a procedure fails, so no window record is left behind.
  std::exception_ptr failure;
  for (uint32_t m : {msg::WM_DESTROY, msg::WM_NCDESTROY}) {
    try {
      SendMessage(hWnd, m, 0, 0);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (auto parent = Lookup(w->parent)) std::erase(parent->children, hWnd);
  Table().erase(hWnd);
  if (failure) std::rethrow_exception(failure);
  return true;
}

bool Window::IsWindow(HWnd hWnd) { return Lookup(hWnd) != nullptr; }

LResult Window::SendMessage(HWnd hWnd, uint32_t msg, WParam wParam, LParam lParam) {
  auto w = Lookup(hWnd);  // keeps the record alive if the procedure destroys the window
  if (!w) return 0;
  WindowProc proc = w->proc;  // a copy: the procedure may replace itself while it runs
  return CallWindowProc(proc, hWnd, msg, wParam, lParam);
}

LResult Window::SendMessageText(HWnd hWnd, uint32_t msg, WParam wParam, const std::string& text) {
  return SendMessage(hWnd, msg, wParam, reinterpret_cast<LParam>(text.c_str()));
}

bool Window::PostMessage(HWnd hWnd, uint32_t msg, WParam wParam, LParam lParam) {
  if (!IsWindow(hWnd)) return false;
  EventLoop::Current().Post([hWnd, msg, wParam, lParam] {
    // A window destroyed meanwhile gets nothing: handles are never reused.
    if (IsWindow(hWnd)) SendMessage(hWnd, msg, wParam, lParam);
  });
  return true;
}

WindowProc Window::SetWindowProc(HWnd hWnd, WindowProc proc) {
  auto w = Lookup(hWnd);
  if (!w) return {};
  WindowProc previous = std::move(w->proc);
  w->proc = std::move(proc);
  if (!previous) {
    // The class's own procedure is the default one; hand it out so a chain can end there.
    previous = [](HWnd h, uint32_t m, WParam wp, LParam lp) { return DefWindowProc(h, m, wp, lp); };
  }
  return previous;
}

WindowProc Window::GetWindowProc(HWnd hWnd) {
  auto w = Lookup(hWnd);
  return w ? w->proc : WindowProc{};
}

LResult Window::CallWindowProc(const WindowProc& proc, HWnd hWnd, uint32_t msg, WParam wParam,
                               LParam lParam) {
  if (!proc) return DefWindowProc(hWnd, msg, wParam, lParam);
  return proc(hWnd, msg, wParam, lParam);
}

LResult Window::DefWindowProc(HWnd hWnd, uint32_t msg, WParam /*wParam*/, LParam lParam) {
  auto w = Lookup(hWnd);
  if (!w) return 0;
  switch (msg) {
    case msg::WM_SETTEXT:
      w->title = lParam ? reinterpret_cast<const char*>(lParam) : "";
      return 1;
    case msg::WM_GETTEXT:
      if (lParam) *reinterpret_cast<std::string*>(lParam) = w->title;
      return static_cast<LResult>(w->title.size());
    case msg::WM_GETTEXTLENGTH:
      return static_cast<LResult>(w->title.size());
    case msg::WM_NCHITTEST:
      return msg::HTCLIENT;
    case msg::WM_CLOSE:
      Destroy(hWnd);
      return 0;
    default:
      return 0;
  }
}

bool Window::SetTimer(HWnd hWnd, uintptr_t id, uint32_t ms) {
  auto w = Lookup(hWnd);
  if (!w) return false;
  EventLoop& loop = EventLoop::Current();
  if (w->timerLoop != &loop) w->timers.clear();
  w->timerLoop = &loop;
  auto it = w->timers.find(id);
  if (it != w->timers.end()) {
    loop.SetTimerInterval(it->second, ms);
    return true;
  }
  w->timers[id] = loop.CreateTimer(ms, [hWnd, id] { SendMessage(hWnd, msg::WM_TIMER, id, 0); }, true);
  return true;
}

bool Window::KillTimer(HWnd hWnd, uintptr_t id) {
  auto w = Lookup(hWnd);
  if (!w) return false;
  auto it = w->timers.find(id);
  if (it == w->timers.end()) return false;
  if (w->timerLoop == &EventLoop::Current()) w->timerLoop->DestroyTimer(it->second);
  w->timers.erase(it);
  return true;
}

std::string Window::ClassName(HWnd hWnd) {
  auto w = Lookup(hWnd);
  return w ? w->className : std::string();
}

std::string Window::Text(HWnd hWnd) {
  auto w = Lookup(hWnd);
  return w ? w->title : std::string();
}

bool Window::SetText(HWnd hWnd, const std::string& text) {
  auto w = Lookup(hWnd);
  if (!w) return false;
  w->title = text;
  return true;
}

bool Window::SetTopMost(HWnd hWnd, bool onTop) {
  auto w = Lookup(hWnd);
  if (!w) return false;
  if (w->topMost == onTop) return true;
  w->topMost = onTop;
  LiveScreen::Changed();  // the stacking a live screen shows
  return true;
}

bool Window::IsTopMost(HWnd hWnd) {
  auto w = Lookup(hWnd);
  return w && w->topMost;
}

HWnd Window::Parent(HWnd hWnd) {
  auto w = Lookup(hWnd);
  return w ? w->parent : 0;
}

std::vector<HWnd> Window::Children(HWnd hWnd) {
  auto w = Lookup(hWnd);
  return w ? w->children : std::vector<HWnd>{};
}

HWnd Window::Find(const std::string& className, const std::string& title) {
  for (const auto& [handle, w] : Table()) {
    if (w->destroying) continue;
    if (!className.empty() && !SameText(className, w->className)) continue;
    if (!title.empty() && !SameText(title, w->title)) continue;
    return handle;
  }
  return 0;
}

size_t Window::Count() { return Table().size(); }

}  // namespace qor::forms
