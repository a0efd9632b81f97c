#pragma once
// The tool tips of a toolbar's buttons: one tip window (ToolTipWindow) made when the
// pointer first comes onto the toolbar, each shown button an area tool of the toolbar's
// window with the button's ToolTipText, kept in step with the buttons' places and texts
// at every mouse message the toolbar relays to it (as the platform's toolbar relays its
// own). So a button's tip shows, is placed and times out as every other tip does; a
// toolbar whose ShowTips is false shows none.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Window.h"
#include "Platform/Gfx/Geometry.h"

namespace qor::forms {

class Toolbar;
class ToolTipWindow;

class ToolbarTips {
 public:
  explicit ToolbarTips(Toolbar& bar);
  ~ToolbarTips();
  ToolbarTips(const ToolbarTips&) = delete;
  ToolbarTips& operator=(const ToolbarTips&) = delete;

  // A message of the toolbar's window, before the toolbar acts on it; only the mouse's
  // matter.
  void Relay(uint32_t msg, WParam wParam, LParam lParam);

 private:
  struct Registered {
    uintptr_t id = 0;  // the button
    gfx::Rect rect;
    std::string text;
  };
  void Sync();

  Toolbar& bar_;
  std::unique_ptr<ToolTipWindow> tip_;
  std::vector<Registered> tools_;
};

}  // namespace qor::forms
