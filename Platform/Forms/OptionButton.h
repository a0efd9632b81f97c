#pragma once
// An option button. The option buttons directly inside one container (a form, frame,
// picture box or user control) form a group: at most one of them is True. Setting
// Value True clears the others of the group and raises Click when it was False.

#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/ControlConstants.h"

namespace qor::forms {

class OptionButton : public Control {
 public:
  OptionButton(Control& container, std::string name);

  std::string TypeName() const override { return "OptionButton"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { SetShown(caption_, std::move(caption)); }
  bool Value() const { return value_; }
  // True: clears the group's other buttons, then raises Click when this one was False.
  // False: clears this one only; no event.
  void SetValue(bool value);
  // vbLeftJustify (circle left of the caption) or vbRightJustify; others raise 380.
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);

  // Copies caption and alignment (never Value: a copy joins the group unselected).
  void CopyPropertiesFrom(const OptionButton& other);

  bool DrawsFocus() const override { return true; }
  void Draw(const PaintContext& pc) override;
  int AccessKey() const override { return AccessKeyOf(caption_); }
  // Alt with the access key focuses the button and chooses it.
  void AccessKeyPressed() override;
  // The option buttons of one container are one tab stop: the chosen one (any of them
  // while none is chosen).
  bool InTabWalk() const override;

 protected:
  // A click selects the button.
  void UserClicked() override { SetValue(true); }
  void KeyPressAction(int keyAscii) override;
  // Up and Left, Down and Right move the focus to the group's button before or after this
  // one (wrapping) and choose it, as a click does.
  void KeyDownAction(int keyCode, int shift) override;

 private:
  std::string caption_;
  bool value_ = false;
  int alignment_ = vbLeftJustify;
};

}  // namespace qor::forms
