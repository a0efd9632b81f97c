#pragma once
// StateLabel: a user control that shows one of three states (0 green disc, 1 yellow
// triangle, 2 red square) as a 16 x 16 icon followed by the state's caption, and
// behaves like a button: the icon looks pressed while a mouse button is held on the
// icon or the caption, and every press reaches the host as events. The state changes
// only when the host sets CurrentState.
//
// Stored properties, in writing order: "BackColor"i, "ForeColor"i, "Font"i and
// "Caption"i for each state i = 0, 1, 2 (defaults: button face; 0, 0, 255; the
// ambient font; "Green Caption", "Yellow Caption", "Red Caption"), then "Enabled"
// (true), "BackStyle" (1), "BorderStyle" (0). CurrentState is not stored. A control
// made afresh shows "Good State", "Warning State" and "Fail State".
//
// Indexed members take a state 0 to 2; another index raises the control array's 340
// and changes nothing.

#include <cstdint>
#include <string>

#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Image.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/UserControl.h"

namespace qor::stavelin {

class StateLabel : public forms::UserControl {
 public:
  StateLabel(forms::Control& container, std::string name);

  int32_t CurrentState() const { return currentState_; }
  // Any value; one outside 0..2 shows nothing.
  void SetCurrentState(int32_t state);
  forms::OleColor BackColor(int i) const { return lblMain(i).BackColor(); }
  void SetBackColor(int i, forms::OleColor color);
  forms::OleColor ForeColor(int i) const { return lblMain(i).ForeColor(); }
  void SetForeColor(int i, forms::OleColor color);
  // The whole control.
  void SetEnabled(bool on) override;
  const gfx::Font& Font(int i) const { return lblMain(i).Font(); }
  void SetFont(int i, const gfx::Font& font);
  // 0 transparent, 1 opaque.
  int16_t BackStyle() const { return backStyle_; }
  void SetBackStyle(int16_t style);
  // 0 none, 1 single line.
  int16_t BorderStyle() const { return static_cast<int16_t>(PictureBox::BorderStyle()); }
  void SetBorderStyle(int16_t style);
  const std::string& Caption(int i) const { return lblMain(i).Caption(); }
  // The caption and its tool-tip text.
  void SetCaption(int i, const std::string& caption);

  // The host's events (they stand in for the control's own, which the parts raise).
  Event<> Click;
  Event<> DblClick;
  Event<int&, int> KeyDown;
  Event<int&> KeyPress;
  Event<int&, int> KeyUp;
  Event<int, int, float, float> MouseDown;
  Event<int, int, float, float> MouseMove;
  Event<int, int, float, float> MouseUp;

  // Parts in the control's order.
  forms::ControlArray<forms::Image> picMain{*this, "picMain", {0, 1, 2}};
  forms::ControlArray<forms::Image> picDown{*this, "picDown", {0, 1, 2}};
  forms::ControlArray<forms::Label> lblMain{*this, "lblMain", {0, 1, 2}};

  // The double-click flag (for tests).
  bool DoubleClicked() const { return dblClicked_; }

 private:
  // The colours and font of the control as a whole stay the base's (through forms::Control);
  // callers of a state label mean an element's, by its index.
  using forms::UserControl::BackColor;
  using forms::UserControl::SetBackColor;
  using forms::UserControl::ForeColor;
  using forms::UserControl::SetForeColor;
  using forms::UserControl::Font;
  using forms::UserControl::SetFont;
  void ShowCurrentState();
  void SwapToPressed(int i);
  void SwapToUp(int i);
  void WireParts();
  void UserControl_ReadProperties(forms::PropertyBag& bag);
  void UserControl_WriteProperties(forms::PropertyBag& bag);

  int32_t currentState_ = 0;
  bool dblClicked_ = false;
  bool clickedOnRelease_ = false;
  int16_t backStyle_ = 1;
};

}  // namespace qor::stavelin
