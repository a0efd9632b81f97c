#include "Web/Stavelin/Common/ConfigCheckBox.h"

#include "Platform/Forms/StdFont.h"
#include "Platform/Runtime/Conversions.h"

namespace qor::stavelin {
namespace {

constexpr int kMinWidth = 400;    // twips
constexpr int kBoxHeight = 315;   // twips, the box as laid out
constexpr const char* kCaptionDefault = "Check1";

}  // namespace

ConfigCheckBox::ConfigCheckBox(forms::Control& container, std::string name)
    : UserControl(container, std::move(name), "ConfigCheckBox") {
  chkCheckBox.Move(0, 0, kMinWidth, kBoxHeight);
  chkCheckBox.Click.Connect([this] { Click.Raise(); });
  InitProperties.Connect([this] { UserControl_InitProperties(); });
  ReadProperties.Connect([this](forms::PropertyBag& bag) { UserControl_ReadProperties(bag); });
  WriteProperties.Connect([this](forms::PropertyBag& bag) { UserControl_WriteProperties(bag); });
  Resize.Connect([this] { UserControl_Resize(); });
  chkCheckBox.SetFont(Ambient().Font);
}

void ConfigCheckBox::SetFont(const gfx::Font& font) {
  chkCheckBox.SetFont(font);
  PropertyChanged("Font");
}

void ConfigCheckBox::SetCaption(const std::string& caption) {
  chkCheckBox.SetCaption(caption);
  PropertyChanged("Caption");
}

void ConfigCheckBox::SetValue(int16_t value) {
  chkCheckBox.SetValue(value);
  PropertyChanged("Value");
  Click.Raise();
}

void ConfigCheckBox::SetResourceID(const std::string& id) {
  resourceID_ = id;
  PropertyChanged("ResourceID");
}

void ConfigCheckBox::SetConfigID(const std::string& id) {
  configID_ = id;
  PropertyChanged("ConfigID");
}

void ConfigCheckBox::SetEnabled(bool on) {
  chkCheckBox.SetEnabled(on);
  PropertyChanged("Enabled");
}

void ConfigCheckBox::SetDefaultValue(const std::string& value) {
  defaultValue_ = value;
  PropertyChanged("DefaultValue");
}

void ConfigCheckBox::UserControl_InitProperties() {
  resourceID_.clear();
  configID_.clear();
  defaultValue_.clear();
  chkCheckBox.SetCaption(GetExtender().Name());
}

void ConfigCheckBox::UserControl_ReadProperties(forms::PropertyBag& bag) {
  chkCheckBox.SetFont(bag.ReadFont("Font", Ambient().Font));
  chkCheckBox.SetCaption(CStr(bag.ReadProperty("Caption", Variant(kCaptionDefault))));
  // A stored checked state raises Click through the box.
  chkCheckBox.SetValue(CInt(bag.ReadProperty("Value", Variant(int16_t(0)))));
  resourceID_ = CStr(bag.ReadProperty("ResourceID", Variant("")));
  configID_ = CStr(bag.ReadProperty("ConfigID", Variant("")));
  chkCheckBox.SetEnabled(CBool(bag.ReadProperty("Enabled", Variant(true))));
  defaultValue_ = CStr(bag.ReadProperty("DefaultValue", Variant("")));
}

void ConfigCheckBox::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteFont("Font", chkCheckBox.Font(), Ambient().Font);
  bag.WriteProperty("Caption", Variant(chkCheckBox.Caption()), Variant(kCaptionDefault));
  bag.WriteProperty("Value", Variant(Value()), Variant(int16_t(0)));
  bag.WriteProperty("ResourceID", Variant(resourceID_), Variant(""));
  bag.WriteProperty("ConfigID", Variant(configID_), Variant(""));
  bag.WriteProperty("Enabled", Variant(chkCheckBox.Enabled()), Variant(true));
  bag.WriteProperty("DefaultValue", Variant(defaultValue_), Variant(""));
}

void ConfigCheckBox::UserControl_Resize() {
  // Setting the size from here resizes again; the inner call has nothing left to do.
  if (resizing_) return;
  resizing_ = true;
  if (UserControl::Width() < kMinWidth) SetWidth(kMinWidth);
  SetHeight(kBoxHeight);
  chkCheckBox.Move(0, 0, UserControl::Width(), kBoxHeight);
  resizing_ = false;
}

}  // namespace qor::stavelin
