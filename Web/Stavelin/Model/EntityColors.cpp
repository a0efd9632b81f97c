#include "Web/Stavelin/Model/EntityColors.h"

#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/Surface.h"

namespace qor::stavelin {

namespace {

enum class Fill { Solid, Hatch, Pattern };

struct ClassLook {
  gfx::Color color;
  Fill fill;
  int hatchStyle;
  gfx::Color lineColor;
};

// Classes 1 to 25. The hatched classes 19 and 20 carry the numbers 3 and 4 as their colours;
// their lines have colours of their own.
constexpr ClassLook kLooks[25] = {
    {gfx::RGB(255, 255, 0), Fill::Solid, 0, 0},    {gfx::RGB(192, 192, 192), Fill::Solid, 0, 0},
    {gfx::RGB(255, 255, 255), Fill::Solid, 0, 0},  {gfx::RGB(49, 242, 253), Fill::Solid, 0, 0},
    {gfx::RGB(128, 192, 255), Fill::Solid, 0, 0},  {gfx::RGB(48, 131, 254), Fill::Solid, 0, 0},
    {gfx::RGB(79, 116, 120), Fill::Solid, 0, 0},   {gfx::RGB(1, 254, 128), Fill::Solid, 0, 0},
    {gfx::RGB(255, 128, 128), Fill::Solid, 0, 0},  {gfx::RGB(255, 128, 0), Fill::Solid, 0, 0},
    {gfx::RGB(255, 0, 0), Fill::Solid, 0, 0},      {gfx::RGB(254, 90, 164), Fill::Solid, 0, 0},
    {gfx::RGB(0, 204, 204), Fill::Solid, 0, 0},    {gfx::RGB(128, 0, 128), Fill::Solid, 0, 0},
    {gfx::RGB(0, 0, 0), Fill::Solid, 0, 0},        {gfx::RGB(0, 0, 208), Fill::Solid, 0, 0},
    {gfx::RGB(96, 96, 128), Fill::Solid, 0, 0},    {gfx::RGB(208, 208, 208), Fill::Solid, 0, 0},
    {3, Fill::Hatch, gfx::HS_BDIAGONAL, gfx::RGB(0, 0, 0)},
    {4, Fill::Hatch, gfx::HS_BDIAGONAL, gfx::RGB(255, 0, 0)},
    {gfx::RGB(192, 192, 192), Fill::Hatch, gfx::HS_DIAGCROSS, gfx::RGB(0, 0, 0)},
    {0, Fill::Pattern, 0, 0},
    {gfx::RGB(221, 118, 17), Fill::Solid, 0, 0},   {gfx::RGB(122, 65, 10), Fill::Solid, 0, 0},
    {gfx::RGB(192, 192, 255), Fill::Solid, 0, 0},
};

}  // namespace

gfx::Picture EntityColors::TexturePicture() {
  // A woven texture in greys: diagonal bands crossed by a fine grain, the same on every run.
  constexpr int kSize = 97;
  gfx::Surface surface(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int band = ((x + y) / 8) % 2;
      const int grain = (x * 7 + y * 13) % 5;
      const int level = 150 + band * 50 + grain * 10;
      surface.SetPixel(x, y, gfx::RGB(level, level, level));
    }
  }
  return gfx::Picture::FromSurface(surface);
}

EntityColors::EntityColors() : defaultColor_(gfx::RGB(128, 128, 128)), defaultBrush_(gfx::Brush::Solid(defaultColor_)) {
  for (int c = 1; c <= 25; ++c) {
    const ClassLook& look = kLooks[c - 1];
    colors_[c] = look.color;
    switch (look.fill) {
      case Fill::Solid: brushes_[c] = gfx::Brush::Solid(look.color); break;
      case Fill::Hatch: brushes_[c] = gfx::Brush::Hatch(look.hatchStyle, look.lineColor); break;
      case Fill::Pattern: brushes_[c] = gfx::Brush::Pattern(TexturePicture()); break;
    }
  }
}

const gfx::Brush& EntityColors::GetDisplayPattern(int16_t displayClass) const {
  return InTable(displayClass) ? brushes_[displayClass] : defaultBrush_;
}

gfx::Color EntityColors::GetDisplayColor(int16_t displayClass) const {
  return InTable(displayClass) ? colors_[displayClass] : defaultColor_;
}

}  // namespace qor::stavelin
