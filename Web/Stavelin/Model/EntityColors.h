#pragma once
// EntityColors: the 25 display classes in which the board paints its route elements, each a
// colour and a brush (solid, hatched or the library's texture pattern); any other class paints
// grey 128,128,128. The brushes are made once per object and stay owned by it.

#include <array>
#include <cstdint>

#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"

namespace qor::stavelin {

class EntityColors {
 public:
  EntityColors();

  // The brush of a class, or the grey default brush outside 1..25.
  const gfx::Brush& GetDisplayPattern(int16_t displayClass) const;
  // The colour of a class (for the hatched classes the class colour, not the line colour), or
  // grey outside 1..25.
  gfx::Color GetDisplayColor(int16_t displayClass) const;

  // The 97 x 97 texture of class 22 (the library's bitmap resource 102).
  static gfx::Picture TexturePicture();

 private:
  static bool InTable(int16_t displayClass) { return displayClass >= 1 && displayClass <= 25; }

  std::array<gfx::Color, 26> colors_{};
  std::array<gfx::Brush, 26> brushes_{};
  gfx::Color defaultColor_;
  gfx::Brush defaultBrush_;
};

}  // namespace qor::stavelin
