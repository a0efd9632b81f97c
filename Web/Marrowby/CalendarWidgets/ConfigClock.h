#pragma once
// ConfigClock: a user control for a time of day, laid out as the configuration text box
// (caption, required asterisk, box flush right) with a frame holding the hour part, a ":"
// part and the minute part. The hour and minute take digits only, step by one with Up and
// Down (stopping at 0 and 23 or 59), refill both parts with the current time when either
// is left empty, and become two digits when left (out of range: "00").
//
// Text and DefaultValue read the parts as they stand joined by ":" and take "hhmm" or
// "hh:mm"; a one-digit hour before ":" ("8:30") reads as 08:30. BoxWidth is a design
// property (393 on reading, 382 on setting while the host runs). Stored properties, in
// order: "Font", "ConfigID", "Enabled", "IsRequired", "BoxWidth", "ResourceID", "Caption",
// then the hour and the minute, each under "DefaultValue".

#include <cstdint>
#include <string>

#include "Platform/Forms/Label.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/UserControl.h"

namespace qor::marrowby {

class ConfigClock : public forms::UserControl {
 public:
  ConfigClock(forms::Control& container, std::string name);

  const gfx::Font& Font() const override { return font_; }
  void SetFont(const gfx::Font& font) override;
  const std::string& ConfigID() const { return configID_; }
  void SetConfigID(const std::string& id);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) override;
  bool IsRequired() const { return required_; }
  void SetIsRequired(bool on);
  int16_t BoxWidth() const;
  void SetBoxWidth(int16_t width);
  int16_t ResourceID() const { return resourceID_; }
  void SetResourceID(int16_t id);
  const std::string& Caption() const { return lblTextBox.Caption(); }
  void SetCaption(const std::string& caption);
  std::string DefaultValue() const { return Text(); }
  void SetDefaultValue(const std::string& value);
  std::string Text() const;
  void SetText(const std::string& value);
  // Shows the current time, two digits each.
  void Reset();

  // Every key going down in a clock part, after the clock's own rules.
  Event<int16_t&, int16_t&> KeyDown;

  forms::Label lblTextBox{*this, "lblTextBox"};
  forms::TextBox txtTextBox{*this, "txtTextBox"};
  forms::Label lblStar{*this, "lblStar"};
  forms::TextBox txtHour{*this, "txtClock"};       // txtClock(1)
  forms::TextBox txtSeparator{*this, "txtClock"};  // txtClock(2)
  forms::TextBox txtMinute{*this, "txtClock"};     // txtClock(3)

 private:
  void ApplyFont(const gfx::Font& font);
  void ApplyBoxWidth(int16_t width);
  void ArrangeParts();
  void SplitTime(const std::string& value);
  void RefillWhenEmpty();
  void PartKeyDown(forms::TextBox& part, int& keyCode, int shift);
  void ConnectPart(forms::TextBox& part, int bound);
  void UserControl_InitProperties();
  void UserControl_ReadProperties(forms::PropertyBag& bag);
  void UserControl_WriteProperties(forms::PropertyBag& bag);

  bool enabled_ = true;
  bool required_ = false;
  int16_t boxWidth_ = 600;
  int16_t resourceID_ = 0;
  gfx::Font font_;
  std::string configID_;
  bool arranging_ = false;
};

}  // namespace qor::marrowby
