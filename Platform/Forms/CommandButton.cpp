#include "Platform/Forms/CommandButton.h"

#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Forms/FlatPaint.h"

namespace qor::forms {

CommandButton::CommandButton(Control& container, std::string name) : Control(container, name, "CommandButton") {}

void CommandButton::SetDefault(bool on) {
  if (on) {
    for (Control* c : TopLevel().AllControls())
      if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this) b->SetShown(b->default_, false);
  }
  SetShown(default_, on);
}

void CommandButton::SetCancel(bool on) {
  if (on) {
    for (Control* c : TopLevel().AllControls())
      if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this) b->cancel_ = false;
  }
  cancel_ = on;
}

void CommandButton::SetValue(bool v) {
  if (v) Click.Raise();
}

void CommandButton::CopyPropertiesFrom(const CommandButton& other) { caption_ = other.caption_; }

void CommandButton::AccessKeyPressed() {
  if (FocusForAccessKey()) Click.Raise();
}

void CommandButton::KeyPressAction(int keyAscii) {
  if (keyAscii == 13 || keyAscii == 32) Click.Raise();
}

void CommandButton::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  gfx::Rect r{0, 0, PixelWidth(), PixelHeight()};
  flat::Fill(dc, r, BackColor());
  // The default button and the focused one stand in a black frame; a pressed button
  // shows a shadow line inside it and its caption one pixel down and right.
  if (default_ || HasFocus() || pressed_) {
    flat::Frame(dc, r, gfx::vbWindowFrame);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  if (pressed_) {
    flat::Frame(dc, r, gfx::vbButtonShadow);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  } else {
    r = flat::Edge(dc, r, gfx::EDGE_RAISED, gfx::BF_RECT | gfx::BF_SOFT);
  }
  const gfx::Rect text = pressed_ ? r.Offset(1, 1) : r;
  flat::Text(dc, caption_, text, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE, Font(),
             flat::CaptionColor(IsEnabledInTree(), ForeColor()));
  if (HasFocus()) dc.DrawFocusRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
}

LResult CommandButton::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  // Shown released before the release's Click runs (which may show a modal form).
  if (m == msg::WM_LBUTTONDOWN || m == msg::WM_LBUTTONDBLCLK) SetShown(pressed_, true);
  else if (m == msg::WM_LBUTTONUP) SetShown(pressed_, false);
  return Control::WindowMessage(m, wParam, lParam);
}

}  // namespace qor::forms
