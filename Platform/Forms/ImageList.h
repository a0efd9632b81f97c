#pragma once
// The image list control: a numbered and keyed store of same-sized images that list
// views, tree views, toolbars and tab strips draw their icons from. Invisible at run
// time, like a timer: it has no window area, no tab index and takes no mouse.

#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/ListImage.h"

namespace qor::forms {

class ImageList : public Control {
 public:
  ImageList(Control& container, std::string name);

  std::string TypeName() const override { return "ImageList"; }

  // The images (ListImages.Add(index, key, picture); Item by position or key).
  forms::ListImages& ListImages() { return images_; }
  const forms::ListImages& ListImages() const { return images_; }

  // The size every image is drawn in, in pixels; 0 until set or fixed by the first image.
  // Changing it while the list holds images raises 380.
  int ImageWidth() const { return imageWidth_; }
  int ImageHeight() const { return imageHeight_; }
  void SetImageWidth(int v);
  void SetImageHeight(int v);
  // The colour left out when an image is drawn (default RGB(192, 192, 192)), and whether it is.
  OleColor MaskColor() const { return maskColor_; }
  void SetMaskColor(OleColor c) { maskColor_ = c; }
  bool UseMaskColor() const { return useMaskColor_; }
  void SetUseMaskColor(bool v) { useMaskColor_ = v; }
  // The handle other controls are given the list by; never 0, never reused.
  int hImageList() const { return handle_; }

  // The image at a 1-based position or under a key; nullptr for position 0 or an empty
  // key (no image). A position or key the list lacks raises 35600 or 35601.
  const ListImage* Find(const ItemRef& which) const;

  void Draw(const PaintContext&) override {}
  bool Windowless() const override { return true; }
  bool CanReceiveFocus() const override { return false; }
  bool TakesMouse() const override { return false; }
  bool HasTabIndex() const override { return false; }
  bool DrawsNothing() const override { return true; }

 private:
  friend class forms::ListImages;
  forms::ListImages images_{*this};
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  OleColor maskColor_ = gfx::RGB(192, 192, 192);
  bool useMaskColor_ = true;
  int handle_;
};

}  // namespace qor::forms
