#pragma once
// The toolbar: a row of buttons drawn from image lists (normal, hot while the pointer is
// over a button of a flat toolbar, disabled), with check buttons, groups of buttons of
// which one is pressed, separators, placeholders and drop-down buttons with menus.
//
// A person's left click on an enabled button (press and release on it; a release off
// the button clicks nothing) toggles a check
// button, presses a group button (releasing the rest of its group: the buttons of that
// style next to it, up to a button of another style) and raises ButtonClick(button)
// after MouseUp; a click on the toolbar between buttons raises Click. A press on a
// drop-down button's arrow raises ButtonDropDown(button) at once and then opens the
// button's menu, when it shows any item, as a popup menu under the button (PopupMenu,
// Menu.h: drawn and driven by the mouse and the keys in the interactive mode, answered by
// PopupMenuDriver headless, by the items' texts). Hidden items are not on it and disabled
// ones are greyed; the item chosen raises ButtonMenuClick(item). Code that sets Value
// raises nothing.

#include <memory>
#include <string>

#include "Platform/Forms/Button.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/Control.h"
#include "Platform/Forms/ToolbarTips.h"

namespace qor::forms {

class ImageList;

class Toolbar : public Control {
 public:
  Toolbar(Control& container, std::string name);
  ~Toolbar() override;

  std::string TypeName() const override { return "Toolbar"; }

  forms::Buttons& Buttons() { return buttons_; }
  const forms::Buttons& Buttons() const { return buttons_; }
  // The images of the buttons, the hot ones and the disabled ones (a disabled button
  // without a disabled list draws its normal image greyed).
  forms::ImageList* ImageList() const { return images_; }
  void SetImageList(forms::ImageList* list) { SetShown(images_, list); }
  forms::ImageList* HotImageList() const { return hotImages_; }
  void SetHotImageList(forms::ImageList* list) { SetShown(hotImages_, list); }
  forms::ImageList* DisabledImageList() const { return disabledImages_; }
  void SetDisabledImageList(forms::ImageList* list) { SetShown(disabledImages_, list); }
  // The size of every button but separators and placeholders, in twips: given, or made
  // to hold the images (7 pixels wider, 6 higher) with the longest caption below them
  // (23 by 22 pixels at least). Without images a caption only needs its line (8 pixels
  // higher than the font), so a toolbar of captions is 22 pixels high as designed. A
  // drop-down button is 13 pixels wider for its arrow.
  double ButtonWidth() const;
  double ButtonHeight() const;
  void SetButtonWidth(double twips);
  void SetButtonHeight(double twips);
  // tbrStandard (raised buttons) or tbrFlat (edges only under the pointer or pressed).
  int Style() const { return style_; }
  void SetStyle(int v);
  // Whether a button under the pointer shows its ToolTipText (ToolbarTips).
  bool ShowTips() const { return showTips_; }
  void SetShowTips(bool v) { showTips_ = v; }
  bool Wrappable() const { return wrappable_; }
  void SetWrappable(bool v) { wrappable_ = v; }

  // Where a button is drawn, in the control's pixels (empty when hidden), and its
  // drop-down arrow (empty for other styles).
  gfx::Rect ButtonRect(const Button& button) const;
  gfx::Rect DropDownRect(const Button& button) const;
  // The narrowest button that still shows the longest caption of the shown buttons whole, in
  // pixels (0 when none has a caption).
  int CaptionWidthPixels() const;
  // The button at a point of the control in pixels; nullptr when none.
  std::shared_ptr<Button> ButtonAt(int px, int py) const;
  // The button under the pointer (drawn hot on a flat toolbar); nullptr when none.
  std::shared_ptr<Button> HotButton() const { return hot_.lock(); }

  // Where a drop-down button's menu opens: under the button, at its left edge, in the
  // control's pixels.
  gfx::Point MenuPoint(const Button& button) const;

  Event<Button&> ButtonClick;
  Event<ButtonMenu&> ButtonMenuClick;
  Event<Button&> ButtonDropDown;

  void Draw(const PaintContext& pc) override;

 protected:
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  void UserClicked() override;
  bool CanReceiveFocus() const override { return false; }

 private:
  friend class Button;
  friend class forms::Buttons;
  int ButtonWidthPixels(const Button& button) const;
  int DefaultWidthPixels() const;
  int DefaultHeightPixels() const;
  void Press(Button& button);
  void OpenMenu(Button& button);
  void DrawButton(gfx::DeviceContext& dc, const Button& button) const;

  forms::Buttons buttons_{*this};
  forms::ImageList* images_ = nullptr;
  forms::ImageList* hotImages_ = nullptr;
  forms::ImageList* disabledImages_ = nullptr;
  int buttonWidth_ = 0;   // pixels; 0: from the images and captions
  int buttonHeight_ = 0;
  int style_ = tbrStandard;
  bool showTips_ = true;
  bool wrappable_ = true;
  std::weak_ptr<Button> pressed_;  // held down by the left button
  std::weak_ptr<Button> hot_;
  ToolbarTips tips_{*this};
};

}  // namespace qor::forms
