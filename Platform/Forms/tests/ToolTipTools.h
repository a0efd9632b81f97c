#pragma once
// Shared by the tests that show tool tips: a control registered as a tool.

#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/ToolTipWindow.h"
#include "Platform/Forms/Window.h"

namespace qor::forms::test {

// Registers a control as the tool-tip class's owners do: its container's window as
// owner, its own window as id, subclassed. False when it is a tool already.
inline bool AddTool(ToolTipWindow& tip, Control& tool, const std::string& text) {
  ToolInfo ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = tool.Container()->hWnd();
  ti.uId = static_cast<uintptr_t>(tool.hWnd());
  ti.text = text;
  return Window::SendMessage(tip.hWnd(), msg::TTM_ADDTOOLW, 0, reinterpret_cast<LParam>(&ti)) != 0;
}

}  // namespace qor::forms::test
