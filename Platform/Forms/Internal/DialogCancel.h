#pragma once
// The common dialogs' way out: their Cancel button and the close box both hide the dialog,
// which then has chosen nothing (the close box must not unload it: CommonDialog reads it after).

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"

namespace qor::forms::detail {

inline void HideOnCancel(Form& dialog, CommandButton& cancel) {
  cancel.Click.Connect([&dialog] { dialog.Hide(); });
  dialog.QueryUnload.Connect([&dialog](int& cancelUnload, int mode) {
    if (mode != vbFormControlMenu) return;
    cancelUnload = 1;
    dialog.Hide();
  });
}

}  // namespace qor::forms::detail
