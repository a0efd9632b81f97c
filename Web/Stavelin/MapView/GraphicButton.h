#pragma once
// GraphicButton: a button drawn by pictures: UpPicture while up, DownPicture while down
// (and, as a push button, while the left button is held on it). Mode 0 is a push button,
// 1 a toggle (each click flips Selected), 2 a latch (a click sets it; only code releases
// it). The mask picture gives the button its size. Setting Selected, even to the value it
// has, redraws and raises Click, so handlers can renew what depends on it. Without pictures
// it draws a plain raised or sunken face.

#include <cstdint>
#include <string>

#include "Platform/Forms/UserControl.h"
#include "Platform/Gfx/Picture.h"

namespace qor::stavelin {

class GraphicButton : public forms::UserControl {
 public:
  GraphicButton(forms::Control& container, std::string name);

  int32_t Mode() const { return mode_; }
  void SetMode(int32_t mode) { mode_ = mode; }
  const gfx::Picture& MaskPicture() const { return mask_; }
  void SetMaskPicture(gfx::Picture picture);
  const gfx::Picture& UpPicture() const { return up_; }
  void SetUpPicture(gfx::Picture picture);
  const gfx::Picture& DownPicture() const { return down_; }
  void SetDownPicture(gfx::Picture picture);
  gfx::Color MaskColor() const { return maskColor_; }
  void SetMaskColor(gfx::Color color);
  bool selected() const { return selected_; }
  void Setselected(bool on);
  // The text of the plain face drawn while there are no pictures.
  void SetFaceText(std::string text) { face_ = std::move(text); Invalidate(); }
  // The picture shown now.
  const gfx::Picture& Shown() const { return pressed_ || ((mode_ == 1 || mode_ == 2) && selected_) ? down_ : up_; }

  void Draw(const forms::PaintContext& pc) override;

 protected:
  void UserClicked() override;
  void UserDoubleClicked() override;

 private:
  void Redraw();
  void Clicked();

  std::string face_;
  int32_t mode_ = 0;
  bool selected_ = false;
  bool pressed_ = false;
  gfx::Picture up_, down_, mask_;
  gfx::Color maskColor_ = 0xFF00FF;
  int lastButton_ = 0, lastShift_ = 0;
  float lastX_ = 0, lastY_ = 0;
};

}  // namespace qor::stavelin
