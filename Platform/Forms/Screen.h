#pragma once
// The screen: its size and units, the application-wide mouse pointer, and which form
// and control are active. The screen is 1024 x 768 pixels at 15 twips per pixel unless a
// live screen gives it its page's size (LiveScreen::SetSize).

#include <vector>

#include "Platform/Gfx/Picture.h"

namespace qor::forms {

class Control;
class Form;

class Screen {
 public:
  static int TwipsPerPixelX() { return 15; }
  static int TwipsPerPixelY() { return 15; }
  // The screen's size in twips.
  static int Width();
  static int Height();
  // The size in pixels the screen starts with and LiveScreen::Reset puts back.
  static constexpr int kStartWidth = 1024, kStartHeight = 768;
  // The thickness of a vertical scroll bar in pixels (the system's SM_CXVSCROLL).
  static int VScrollBarPixels();

  // The pointer shown over every window of the application: vbDefault (0) lets each
  // control's own pointer show; vbHourglass (11), vbCustom (99, MouseIcon) and the rest
  // up to vbSizeAll (15); other values are error 380.
  static int MousePointer();
  static void SetMousePointer(int pointer);
  static const gfx::Picture& MouseIcon();
  static void SetMouseIcon(gfx::Picture icon);

  // The active form (nullptr when no form is active).
  static Form* ActiveForm();
  // The active form's ActiveControl (nullptr when none).
  static Control* ActiveControl();
  // The modal form on top (nullptr when none is modal); while one is, only it and the
  // forms shown after it take a person's input.
  static Form* ModalForm();

  // Back to the start state: no active form, default pointer (between tests). The size
  // stays (LiveScreen::Reset puts it back).
  static void Reset();

 private:
  friend class Form;
  friend class InputRouter;
  friend class LiveScreen;
  friend class UserInput;
  friend bool Unload(Form& form, int unloadMode);
  // The size in pixels (LiveScreen::SetSize, which bounds it).
  static void SetPixelSize(int width, int height);
  // Makes form the active one: LostFocus of the focused control and Deactivate on the
  // one before, Activate and GotFocus of its focused control on it.
  static void Activate(Form* form);
  // The form stops being shown: the most recently active visible form (its owner
  // first) becomes active.
  static void FormGone(Form& form);
  // The form is being destroyed: it leaves every list, and no event is raised.
  static void Forget(Form& form);
  static void PushModal(Form& form);
  static void PopModal(Form& form);
  // True when a person can reach a control on this top-level window now.
  static bool Reachable(const Control& topLevel);
};

}  // namespace qor::forms
