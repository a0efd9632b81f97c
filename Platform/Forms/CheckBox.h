#pragma once
// A check box with three values: vbUnchecked (0), vbChecked (1), vbGrayed (2). Code
// that changes Value raises Click, as a person's click does; a click toggles between
// checked and unchecked (a grayed box becomes checked).

#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/ControlConstants.h"

namespace qor::forms {

class CheckBox : public Control {
 public:
  CheckBox(Control& container, std::string name);

  std::string TypeName() const override { return "CheckBox"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { SetShown(caption_, std::move(caption)); }
  int Value() const { return value_; }
  // Sets 0, 1 or 2 and raises Click when the value changed; any other value raises 380
  // and leaves the value as it was.
  void SetValue(int value);
  // vbLeftJustify (box left of the caption) or vbRightJustify; others raise 380.
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);

  void CopyPropertiesFrom(const CheckBox& other);

  bool DrawsFocus() const override { return true; }
  void Draw(const PaintContext& pc) override;
  int AccessKey() const override { return AccessKeyOf(caption_); }
  // Alt with the access key focuses the box and toggles it.
  void AccessKeyPressed() override;

 protected:
  // A click toggles the value (whose setter raises Click).
  void UserClicked() override;
  // The space bar toggles the focused box.
  void KeyPressAction(int keyAscii) override;

 private:
  std::string caption_;
  int value_ = vbUnchecked;
  int alignment_ = vbLeftJustify;
};

}  // namespace qor::forms
