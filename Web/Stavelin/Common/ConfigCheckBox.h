#pragma once
// ConfigCheckBox: a user control of one check box that carries, beside its caption and
// check state, the settings column it stands for (ConfigID), a resource number
// (ResourceID) and a default text (DefaultValue). The dialog that hosts it binds it to
// the settings row; the control only keeps and stores the three texts.
//
// Stored properties, in writing order: "Font" (the ambient font by default),
// "Caption" ("Check1"), "Value" (0), "ResourceID", "ConfigID" (""), "Enabled" (true),
// "DefaultValue" (""); a value equal to its default is not written. The caption's
// default is "Check1" for reading as for writing, so that caption survives a round
// trip.

#include <cstdint>
#include <string>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/UserControl.h"

namespace qor::stavelin {

class ConfigCheckBox : public forms::UserControl {
 public:
  ConfigCheckBox(forms::Control& container, std::string name);

  // The box's font; setting it marks "Font".
  const gfx::Font& Font() const override { return chkCheckBox.Font(); }
  void SetFont(const gfx::Font& font) override;
  const std::string& Caption() const { return chkCheckBox.Caption(); }
  void SetCaption(const std::string& caption);
  // The check state 0, 1 or 2 (another value raises 380 from the box). Setting it
  // stores it in the box (whose Click comes when it changes) and raises Click once more.
  int16_t Value() const { return static_cast<int16_t>(chkCheckBox.Value()); }
  void SetValue(int16_t value);
  const std::string& ResourceID() const { return resourceID_; }
  void SetResourceID(const std::string& id);
  const std::string& ConfigID() const { return configID_; }
  void SetConfigID(const std::string& id);
  // The box's enabled flag (the control itself stays enabled).
  bool Enabled() const { return chkCheckBox.Enabled(); }
  void SetEnabled(bool on) override;
  const std::string& DefaultValue() const { return defaultValue_; }
  void SetDefaultValue(const std::string& value);

  // Every click notification of the box, and one more for each set of Value.
  Event<> Click;

  forms::CheckBox chkCheckBox{*this, "chkCheckBox"};

 private:
  void UserControl_InitProperties();
  void UserControl_ReadProperties(forms::PropertyBag& bag);
  void UserControl_WriteProperties(forms::PropertyBag& bag);
  void UserControl_Resize();

  std::string resourceID_, configID_, defaultValue_;
  bool resizing_ = false;
};

}  // namespace qor::stavelin
