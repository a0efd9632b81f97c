#include "Web/Stavelin/MapView/GraphicButton.h"

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PaintContext.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"

namespace qor::stavelin {

GraphicButton::GraphicButton(forms::Control& container, std::string name)
    : UserControl(container, std::move(name), "GraphicButton") {
  SetBorderStyle(forms::vbBSNone);
  Control::MouseDown.Connect([this](int button, int shift, float x, float y) {
    lastButton_ = button;
    lastShift_ = shift;
    lastX_ = x;
    lastY_ = y;
    if (mode_ == 0 && button == forms::vbLeftButton) {
      pressed_ = true;
      Redraw();
    }
  });
  Control::MouseUp.Connect([this](int button, int, float, float) {
    if (mode_ == 0 && button == forms::vbLeftButton) {
      pressed_ = false;
      Redraw();
    }
  });
}

void GraphicButton::SetMaskPicture(gfx::Picture picture) {
  mask_ = std::move(picture);
  Redraw();
}

void GraphicButton::SetUpPicture(gfx::Picture picture) {
  up_ = std::move(picture);
  Redraw();
}

void GraphicButton::SetDownPicture(gfx::Picture picture) {
  down_ = std::move(picture);
  Redraw();
}

void GraphicButton::SetMaskColor(gfx::Color color) {
  maskColor_ = color;
  Redraw();
}

void GraphicButton::Setselected(bool on) {
  selected_ = on;
  Redraw();
  Click.Raise();
}

void GraphicButton::Redraw() {
  if (!mask_.IsEmpty() && (Width() != mask_.WidthTwips() || Height() != mask_.HeightTwips()))
    Move(Left(), Top(), mask_.WidthTwips(), mask_.HeightTwips());
  Invalidate();
}

void GraphicButton::Clicked() {
  if (mode_ == 1) selected_ = !selected_;
  if (mode_ == 2 && !selected_) selected_ = true;
  Redraw();
  Click.Raise();
}

void GraphicButton::UserClicked() { Clicked(); }

void GraphicButton::UserDoubleClicked() {
  if (mode_ == 1 || mode_ == 2) {
    Clicked();
    return;
  }
  Control::MouseDown.Raise(lastButton_, lastShift_, lastX_, lastY_);
}

void GraphicButton::Draw(const forms::PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  const gfx::Picture& shown = Shown();
  const bool down = &shown == &down_;
  if (!shown.IsEmpty()) {
    dc.DrawPicture(shown, 0, 0, w, h);
    return;
  }
  forms::flat::Fill(dc, {0, 0, w, h}, down ? gfx::RGB(200, 212, 232) : gfx::TranslateColor(gfx::vbButtonFace));
  forms::flat::Frame(dc, {0, 0, w, h}, down ? gfx::RGB(0, 0, 0) : forms::flat::kFrame, down ? 2 : 1);
  forms::flat::Text(dc, face_, {2, 0, w - 2, h}, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE, Font(),
                    gfx::RGB(0, 0, 0), true);
}

}  // namespace qor::stavelin
