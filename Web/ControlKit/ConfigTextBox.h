#pragma once
// ConfigTextBox: a user control of one captioned line of input: the caption on the left,
// an asterisk marking a required field, the text box flush with the right edge. It keeps
// two identifiers for its host (ConfigID, ResourceID) that it stores but never reads.
//
// Number mode (IsNumber) lets only digits and control keys through and, when the box is
// about to lose the focus, rewrites its text as a whole number: empty or not a number
// gives "0", a value above 32676 gives "32676" (that cap is deliberate), one below -32768
// gives "-32768", others are rounded half to even. Select mode (IsSelect) selects the
// whole text when the box gets the focus. KeyDown and KeyUp relay the box's own.
//
// BoxWidth is a design property: while the host runs (Ambient().UserMode) reading it
// raises 393 and setting it 382. Loading a stored design does not go through it.
//
// Stored properties, in order: "Font", "ConfigID", "Enabled", "IsRequired", "IsNumber",
// "IsSelect", "Locked", "BoxWidth" (600), "ResourceID", "Caption", "MaxLength",
// "DefaultValue" (the box's text); a value equal to its default is not written.

#include <cstdint>
#include <string>

#include "Platform/Forms/Label.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/UserControl.h"

namespace qor::kit {

class ConfigTextBox : public forms::UserControl {
 public:
  ConfigTextBox(forms::Control& container, std::string name);

  const gfx::Font& Font() const override { return font_; }
  void SetFont(const gfx::Font& font) override;
  const std::string& ConfigID() const { return configID_; }
  void SetConfigID(const std::string& id);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) override;
  bool Locked() const { return locked_; }
  void SetLocked(bool on);
  bool IsRequired() const { return required_; }
  void SetIsRequired(bool on);
  bool IsSelect() const { return select_; }
  void SetIsSelect(bool on);
  bool IsNumber() const { return number_; }
  void SetIsNumber(bool on);
  int16_t BoxWidth() const;
  void SetBoxWidth(int16_t width);
  int16_t ResourceID() const { return resourceID_; }
  void SetResourceID(int16_t id);
  const std::string& Caption() const { return lblTextBox.Caption(); }
  void SetCaption(const std::string& caption);
  int32_t MaxLength() const { return txtTextBox.MaxLength(); }
  void SetMaxLength(int32_t length);
  const std::string& DefaultValue() const { return txtTextBox.Text(); }
  void SetDefaultValue(const std::string& text);
  const std::string& Text() const { return txtTextBox.Text(); }
  void SetText(const std::string& text) { txtTextBox.SetText(text); }

  // The box's key-down and key-up, key code and shift state by reference.
  Event<int16_t&, int16_t&> KeyDown;
  Event<int16_t&, int16_t&> KeyUp;

  // The text a number box holds after it was left with text.
  static std::string NormalisedNumber(const std::string& text);
  // The captioned layout (also the clock box's): the control as high as box and at least
  // star + box + 120 wide; the caption at (0, 50), as wide as the rest less 60 and 50
  // shorter than the box; the star after the caption; the box flush right.
  static void ArrangeCaptioned(forms::UserControl& control, forms::Label& caption, forms::Control& box,
                               forms::Label& star);

  forms::TextBox txtTextBox{*this, "txtTextBox"};
  forms::Label lblTextBox{*this, "lblTextBox"};
  forms::Label lblStar{*this, "lblStar"};

 private:
  void ApplyFont(const gfx::Font& font);
  void ApplyBoxWidth(int16_t width);
  void ArrangeParts();
  void UserControl_InitProperties();
  void UserControl_ReadProperties(forms::PropertyBag& bag);
  void UserControl_WriteProperties(forms::PropertyBag& bag);

  bool enabled_ = true;
  bool locked_ = false;
  bool required_ = false;
  int16_t boxWidth_ = 600;
  int16_t resourceID_ = 0;
  gfx::Font font_;
  std::string configID_;
  bool select_ = false;
  bool number_ = false;
  bool arranging_ = false;
};

}  // namespace qor::kit
