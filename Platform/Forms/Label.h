#pragma once
// A label: a caption drawn on the container, windowless (it never takes the focus).
// Long captions wrap at word boundaries within the width.

#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/ControlConstants.h"

namespace qor::forms {

class Label : public Control {
 public:
  Label(Control& container, std::string name);

  std::string TypeName() const override { return "Label"; }

  const std::string& Caption() const { return caption_; }
  // Sets the caption; raises Change when it differs. With AutoSize the size follows.
  void SetCaption(std::string caption);
  // vbLeftJustify, vbRightJustify or vbCenter; others raise 380.
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  // When true the label takes the size of its caption (WordWrap: grows in height only).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on);
  // vbTransparent (0) or vbOpaque (1); others raise 380.
  int BackStyle() const { return backStyle_; }
  void SetBackStyle(int style);
  // vbBSNone (0) or vbFixedSingle (1); others raise 380.
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int style);
  // When true "&" marks the access key; "&&" is a literal ampersand.
  bool UseMnemonic() const { return useMnemonic_; }
  void SetUseMnemonic(bool on) { SetShown(useMnemonic_, on); }

  // Copies the label's own properties from another label (control arrays).
  void CopyPropertiesFrom(const Label& other);

  Event<> Change;

  void Draw(const PaintContext& pc) override;
  bool Windowless() const override { return true; }
  bool CanReceiveFocus() const override { return false; }
  // With UseMnemonic, Alt with the caption's access key focuses the next tab stop after it.
  int AccessKey() const override { return useMnemonic_ ? AccessKeyOf(caption_) : 0; }

 private:
  void Fit();

  std::string caption_;
  int alignment_ = vbLeftJustify;
  bool autoSize_ = false;
  bool wordWrap_ = false;
  int backStyle_ = vbOpaque;
  int borderStyle_ = vbBSNone;
  bool useMnemonic_ = true;
};

}  // namespace qor::forms
