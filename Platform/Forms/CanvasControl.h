#pragma once
// The base of the controls that are drawing surfaces: forms, picture boxes and user
// controls. It is a gfx::Canvas (scale, CurrentX/Y, the drawing settings and methods, hDC)
// over an image of the control's inner area, with the control's own font and colours.
// Children are placed in its scale.
//
// The image is what the surface shows; it is made when something is first drawn (a
// surface nobody draws on shows BackColor and Picture). With AutoRedraw the image is
// persistent and Paint is never raised. Without it, every paint of an area (first
// showing, Invalidate, Repaint, a resize) clears that part of the image to the
// background (BackColor, then Picture at the top left) and raises Paint with the
// drawing clipped to it, standing for the platform's non-persistent drawing. Setting
// BackColor or Picture clears the image as Cls does.

#include <memory>
#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Gfx/Canvas.h"
#include "Platform/Gfx/Picture.h"

namespace qor::gfx {
class Surface;
}  // namespace qor::gfx

namespace qor::forms {

class CanvasControl : public Control, public gfx::Canvas {
 public:
  ~CanvasControl() override;

  // The control's font and colours are the canvas's (colour setters raise 380 for an
  // invalid colour).
  OleColor ForeColor() const override { return Control::ForeColor(); }
  void SetForeColor(OleColor c) override;
  OleColor BackColor() const override { return Control::BackColor(); }
  // Sets the back colour and clears the image.
  void SetBackColor(OleColor c) override;
  gfx::Font& Font() override { return Control::Font(); }
  const gfx::Font& Font() const override { return Control::Font(); }
  void SetFont(const gfx::Font& font) override { Control::SetFont(font); }

  const gfx::Picture& Picture() const { return picture_; }
  // Sets the background picture and clears the image to it.
  void SetPicture(gfx::Picture picture);
  // The image as a picture (what the surface shows now).
  gfx::Picture Image() const;
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool on) { autoRedraw_ = on; }

  // Children are placed in this surface's scale.
  const gfx::Canvas* ChildScale() const override { return this; }
  // ForeColor and Font are for what is drawn next: changing them repaints nothing.
  bool ShowsForeColorAndFont() const override { return false; }

  Event<> Paint;
  Event<> Resize;

 protected:
  CanvasControl(Control& container, std::string name, std::string className);
  CanvasControl(std::nullptr_t, std::string name, std::string className);

  // Draws the image (the background where nothing was drawn) into the inner area.
  void DrawImage(const PaintContext& pc);
  // After a size change: a new image, keeping what was drawn with AutoRedraw.
  void ResizeImage();
  // Called when Picture changed (a picture box with AutoSize takes its size).
  virtual void PictureChanged() {}

  // gfx::Canvas: the image's context, the inner area, background and damage.
  gfx::DeviceContext& DrawingContext() override;
  int DeviceWidth() const override;
  int DeviceHeight() const override;
  void Drawn() override;
  void Clear(gfx::DeviceContext& dc, const gfx::Rect& area) override;
  // Control: Paint, mouse positions in this scale.
  void Painting(const gfx::Rect& area) override;
  float ScaleFromPixelsX(int px) const override;
  float ScaleFromPixelsY(int py) const override;
  // Mouse messages carry client pixels (inside any border), as the input router sends them.
  int PixelsFromScaleX(float x) const override { return DeviceX(x); }
  int PixelsFromScaleY(float y) const override { return DeviceY(y); }

 private:
  gfx::Picture picture_;
  std::unique_ptr<gfx::Surface> image_;
  std::unique_ptr<gfx::DeviceContext> dc_;
  bool autoRedraw_ = false;
};

}  // namespace qor::forms
