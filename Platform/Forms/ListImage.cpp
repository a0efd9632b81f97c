#include "Platform/Forms/ListImage.h"

#include "Platform/Forms/ImageList.h"
#include "Platform/Gfx/DeviceContext.h"

namespace qor::forms {

namespace {
// Mixes two drawing colours, weight 0..256 of b.
gfx::Color Blend(gfx::Color a, gfx::Color b, int weight) {
  auto mix = [&](int x, int y) { return (x * (256 - weight) + y * weight) / 256; };
  return gfx::RGB(mix(gfx::RedOf(a), gfx::RedOf(b)), mix(gfx::GreenOf(a), gfx::GreenOf(b)),
                  mix(gfx::BlueOf(a), gfx::BlueOf(b)));
}
}  // namespace

bool ListImage::Sample(int x, int y, gfx::Color& color) const {
  const int w = owner_->ImageWidth(), h = owner_->ImageHeight();
  if (picture_.IsEmpty() || w <= 0 || h <= 0) return false;
  const int sx = x * picture_.WidthPixels() / w, sy = y * picture_.HeightPixels() / h;
  uint32_t c = 0;
  if (!picture_.PixelAt(sx, sy, c)) return false;
  if (owner_->UseMaskColor() && c == gfx::TranslateColor(owner_->MaskColor())) return false;
  color = c;
  return true;
}

void ListImage::Draw(gfx::DeviceContext& dc, int x, int y, int style) const {
  const gfx::Color highlight = gfx::TranslateColor(gfx::vbHighlight);
  const int weight = (style & imlSelected) ? 128 : (style & imlFocus) ? 64 : 0;
  for (int py = 0; py < owner_->ImageHeight(); ++py)
    for (int px = 0; px < owner_->ImageWidth(); ++px) {
      gfx::Color c = 0;
      if (Sample(px, py, c)) dc.SetPixel(x + px, y + py, weight ? Blend(c, highlight, weight) : c);
    }
}

void ListImage::DrawDisabled(gfx::DeviceContext& dc, int x, int y) const {
  const gfx::Color light = gfx::TranslateColor(gfx::vb3DHighlight);
  const gfx::Color shadow = gfx::TranslateColor(gfx::vbButtonShadow);
  for (int pass = 0; pass < 2; ++pass)
    for (int py = 0; py < owner_->ImageHeight(); ++py)
      for (int px = 0; px < owner_->ImageWidth(); ++px) {
        gfx::Color c = 0;
        if (!Sample(px, py, c) || c == gfx::RGB(255, 255, 255)) continue;
        if (pass == 0) dc.SetPixel(x + px + 1, y + py + 1, light);
        else dc.SetPixel(x + px, y + py, shadow);
      }
}

ListImages::Ptr ListImages::Add(int index, const std::string& key, const gfx::Picture& picture) {
  if (picture.IsEmpty()) Raise(err::InvalidPicture, owner_.Name() + ".ListImages.Add");
  CheckInsert(index, key);
  if (owner_.imageWidth_ == 0 || owner_.imageHeight_ == 0) {
    owner_.imageWidth_ = picture.WidthPixels();
    owner_.imageHeight_ = picture.HeightPixels();
  }
  return Insert(index, key, std::make_shared<ListImage>(&owner_, picture));
}

}  // namespace qor::forms
