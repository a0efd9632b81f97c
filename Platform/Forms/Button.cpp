#include "Platform/Forms/Button.h"

#include "Platform/Forms/Toolbar.h"

namespace qor::forms {

void Button::Changed() {
  if (owner_) owner_->Invalidate();
}

void Button::SetCaption(std::string v) {
  if (caption_ == v) return;
  caption_ = std::move(v);
  Changed();
}

void Button::SetStyle(int v) {
  if (v < tbrDefault || v > tbrDropdown) Raise(err::InvalidPropertyValue, "Button.Style");
  if (style_ == v) return;
  style_ = v;
  Changed();
}

void Button::SetImage(ItemRef v) {
  if (image_ == v) return;
  image_ = std::move(v);
  Changed();
}

void Button::SetValue(int v) {
  if (v != tbrUnpressed && v != tbrPressed) Raise(err::InvalidPropertyValue, "Button.Value");
  if (owner_ && v == tbrPressed && style_ == tbrButtonGroup) return owner_->Press(*this);
  if (value_ == v) return;
  value_ = v;
  Changed();
}

void Button::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  Changed();
}

void Button::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  Changed();
}

double Button::Width() const {
  if (!owner_) return placeholderWidth_ * kTwipsPerPixel;
  return owner_->ButtonWidthPixels(*this) * kTwipsPerPixel;
}

void Button::SetWidth(double twips) {
  if (twips < 0) Raise(err::InvalidPropertyValue, "Button.Width");
  placeholderWidth_ = static_cast<int>(twips) / kTwipsPerPixel;
  Changed();
}

double Button::Left() const { return owner_ ? owner_->ButtonRect(*this).Left * kTwipsPerPixel : 0; }
double Button::Top() const { return owner_ ? owner_->ButtonRect(*this).Top * kTwipsPerPixel : 0; }
double Button::Height() const { return owner_ ? owner_->ButtonRect(*this).Height() * kTwipsPerPixel : 0; }

Buttons::Ptr Buttons::Add(int index, const std::string& key, const std::string& caption, int style, ItemRef image) {
  if (style < tbrDefault || style > tbrDropdown) Raise(err::InvalidPropertyValue, "Buttons.Add");
  auto button = std::make_shared<Button>(&owner_);
  button->caption_ = caption;
  button->style_ = style;
  button->image_ = std::move(image);
  Insert(index, key, button);
  owner_.Invalidate();
  return button;
}

void Buttons::Removed(Button& button) {
  button.owner_ = nullptr;
  owner_.Invalidate();
}

}  // namespace qor::forms
