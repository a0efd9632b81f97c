#include "Platform/Forms/ImageList.h"

namespace qor::forms {

namespace {
int NextHandle() {
  static int next = 0x1000;
  return ++next;
}
}  // namespace

ImageList::ImageList(Control& container, std::string name)
    : Control(container, std::move(name), "ImageList"), handle_(NextHandle()) {
  MoveTwips({}, {}, 38 * kTwipsPerPixel, 38 * kTwipsPerPixel);
}

void ImageList::SetImageWidth(int v) {
  if (v < 0 || (images_.Count() > 0 && v != imageWidth_)) Raise(err::InvalidPropertyValue, Name() + ".ImageWidth");
  imageWidth_ = v;
}

void ImageList::SetImageHeight(int v) {
  if (v < 0 || (images_.Count() > 0 && v != imageHeight_)) Raise(err::InvalidPropertyValue, Name() + ".ImageHeight");
  imageHeight_ = v;
}

const ListImage* ImageList::Find(const ItemRef& which) const {
  if (which.IsKey() ? which.Key().empty() : which.Position() == 0) return nullptr;
  return images_.Item(which).get();
}

}  // namespace qor::forms
