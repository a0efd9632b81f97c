#pragma once
// DialogOwner: what the entry control's dialogs are owned by: the control's window and the
// switch that disables it while a dialog is open and enables it again (the control's
// DisableControl / EnableControl). An empty owner owns nothing and switches nothing.

#include <functional>

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::ashgrove {

struct DialogOwner {
  forms::Control* Window = nullptr;
  std::function<void(bool on)> Switch;

  explicit operator bool() const { return Window != nullptr; }
};

}  // namespace qor::ashgrove
