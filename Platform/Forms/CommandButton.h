#pragma once
// A command button. Enter anywhere on its form clicks the Default button (unless the
// focus is on another button or a multi-line text box); Escape clicks the Cancel one.
// A person's click raises MouseDown, Click, MouseUp (Click on the release, inside the
// button); a double click is two clicks, with no DblClick.

#include <string>

#include "Platform/Forms/Control.h"

namespace qor::forms {

class CommandButton : public Control {
 public:
  CommandButton(Control& container, std::string name);

  std::string TypeName() const override { return "CommandButton"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { SetShown(caption_, std::move(caption)); }
  // Setting Default on one button clears it on every other button of the same window
  // (the default button, like the focused one, is drawn inside a black frame).
  bool Default() const { return default_; }
  void SetDefault(bool on);
  // Setting Cancel on one button clears it on every other button of the same window.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on);
  // Always false when read; setting True clicks the button (raises Click).
  bool Value() const { return false; }
  void SetValue(bool v);

  // Copies the button's own properties (Default and Cancel excepted) from another.
  void CopyPropertiesFrom(const CommandButton& other);

  void Draw(const PaintContext& pc) override;
  bool IsDefaultButton() const override { return default_; }
  bool IsCancelButton() const override { return cancel_; }
  bool WantsReturn() const override { return true; }
  bool DrawsFocus() const override { return true; }
  bool IsPushButton() const override { return true; }
  int AccessKey() const override { return AccessKeyOf(caption_); }
  // Alt with the access key focuses the button and clicks it.
  void AccessKeyPressed() override;

 protected:
  // Enter or the space bar on the focused button clicks it.
  void KeyPressAction(int keyAscii) override;
  // The left button held down on the button shows it pressed.
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;

 private:
  std::string caption_;
  bool default_ = false;
  bool cancel_ = false;
  bool pressed_ = false;
};

}  // namespace qor::forms
