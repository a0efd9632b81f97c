#pragma once
// One image of an image list (ImageList.ListImages): a picture with a key and a tag,
// drawn in the list's image size with the list's mask colour left out.

#include <string>

#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/KeyedItems.h"
#include "Platform/Runtime/Variant.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Picture.h"

namespace qor::gfx {
class DeviceContext;
}  // namespace qor::gfx

namespace qor::forms {

class ImageList;

class ListImage : public KeyedItem {
 public:
  ListImage(const ImageList* owner, gfx::Picture picture) : owner_(owner), picture_(std::move(picture)) {}

  const gfx::Picture& Picture() const { return picture_; }
  // Any value, an object too (the platform's Variant).
  const Variant& Tag() const { return tag_; }
  void SetTag(Variant v) { tag_ = std::move(v); }

  // Draws the image with its top-left corner at (x, y) of dc, in pixels, scaled to the
  // list's ImageWidth x ImageHeight. Pixels of the list's MaskColor (when UseMaskColor)
  // and transparent ones are left out. imlSelected and imlFocus blend the image half
  // with the highlight colour (a quarter for imlFocus), as a selected icon looks.
  void Draw(gfx::DeviceContext& dc, int x, int y, int style = imlNormal) const;
  // Draws the image greyed, as a disabled button shows it when no disabled image list
  // is given: the drawn pixels in the shadow colour, with a highlight one pixel down
  // and right. White pixels drop out with the background, so an image's outline and
  // marks stand out rather than its whole shape.
  void DrawDisabled(gfx::DeviceContext& dc, int x, int y) const;

 private:
  friend class ListImages;
  // The colour of the image's pixel (x, y) in the list's size; false where nothing is drawn.
  bool Sample(int x, int y, gfx::Color& color) const;

  const ImageList* owner_;
  gfx::Picture picture_;
  Variant tag_;
};

// ImageList.ListImages: Add(index, key, picture), and the KeyedItems members.
class ListImages : public KeyedItems<ListImage> {
 public:
  explicit ListImages(ImageList& owner) : owner_(owner) {}
  // Adds a picture at index (0: the end) under key. The empty picture raises 481
  // "Invalid picture". The first image fixes the list's size when it has none.
  Ptr Add(int index, const std::string& key, const gfx::Picture& picture);

 private:
  ImageList& owner_;
};

}  // namespace qor::forms
