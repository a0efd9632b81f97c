#include "Platform/Forms/ToolbarTips.h"

#include <algorithm>

#include "Platform/Forms/ToolTipWindow.h"
#include "Platform/Forms/Toolbar.h"

namespace qor::forms {

ToolbarTips::ToolbarTips(Toolbar& bar) : bar_(bar) {}

ToolbarTips::~ToolbarTips() = default;

void ToolbarTips::Relay(uint32_t m, WParam wParam, LParam lParam) {
  const bool mouse = m == msg::WM_MOUSEMOVE || m == msg::WM_LBUTTONDOWN || m == msg::WM_RBUTTONDOWN ||
                     m == msg::WM_MBUTTONDOWN || m == msg::WM_MOUSELEAVE;
  if (!mouse) return;
  if (!bar_.ShowTips()) {
    if (tip_) Window::SendMessage(tip_->hWnd(), msg::TTM_POP);
    return;
  }
  if (!tip_) tip_ = std::make_unique<ToolTipWindow>(TTS_ALWAYSTIP | TTS_NOPREFIX);
  Sync();
  RelayedMessage relayed{bar_.hWnd(), m, wParam, lParam};
  Window::SendMessage(tip_->hWnd(), msg::TTM_RELAYEVENT, 0, reinterpret_cast<LParam>(&relayed));
}

// The tools follow the buttons: a new button is added, a moved one (a button shown, hidden
// or added before it) gets its new area, a new tool tip its new text, and a button gone
// takes its tool along.
void ToolbarTips::Sync() {
  const HWnd tip = tip_->hWnd();
  auto send = [&](uint32_t m, uintptr_t id, const gfx::Rect& rect, const std::string& text) {
    ToolInfo ti;
    ti.hwnd = bar_.hWnd();
    ti.uId = id;
    ti.rect = rect;
    ti.text = text;
    Window::SendMessage(tip, m, 0, reinterpret_cast<LParam>(&ti));
  };
  std::vector<uintptr_t> present;
  for (const auto& button : bar_.Buttons()) {
    const auto id = reinterpret_cast<uintptr_t>(button.get());
    present.push_back(id);
    const gfx::Rect rect = bar_.ButtonRect(*button);
    const std::string& text = button->ToolTipText();
    auto it = std::find_if(tools_.begin(), tools_.end(), [&](const Registered& r) { return r.id == id; });
    if (it == tools_.end()) {
      send(msg::TTM_ADDTOOLW, id, rect, text);
      tools_.push_back({id, rect, text});
      continue;
    }
    if (it->rect != rect) send(msg::TTM_NEWTOOLRECTW, id, rect, text);
    if (it->text != text) send(msg::TTM_UPDATETIPTEXTW, id, rect, text);
    *it = {id, rect, text};
  }
  std::erase_if(tools_, [&](const Registered& r) {
    if (std::find(present.begin(), present.end(), r.id) != present.end()) return false;
    send(msg::TTM_DELTOOLW, r.id, r.rect, r.text);
    return true;
  });
}

}  // namespace qor::forms
