#pragma once
// A frame: a captioned container. Controls inside it move, hide and disable with it,
// and its option buttons form a group of their own.

#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/ControlConstants.h"

namespace qor::forms {

class Frame : public Control {
 public:
  Frame(Control& container, std::string name);

  std::string TypeName() const override { return "Frame"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { SetShown(caption_, std::move(caption)); }
  // vbBSNone (0) or vbFixedSingle (1, the default); others raise 380.
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int style);

  void CopyPropertiesFrom(const Frame& other);

  void Draw(const PaintContext& pc) override;
  bool CanReceiveFocus() const override { return false; }
  // Alt with the caption's access key focuses the next tab stop after the frame.
  int AccessKey() const override { return AccessKeyOf(caption_); }

 private:
  std::string caption_;
  int borderStyle_ = vbFixedSingle;
};

}  // namespace qor::forms
