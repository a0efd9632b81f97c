#pragma once
// An off-screen pixel surface: opaque 24-bit colour, the target that windows, controls
// and pictures draw into, and that can be written to a PNG file.

#include <string>

#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace qor::gfx {

class Surface {
 public:
  // A width by height surface filled with background; error 5 for a negative size,
  // 7 for a size beyond 32767 pixels on a side.
  Surface(int width, int height, Color background = vbWhite);
  ~Surface();
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // An independent copy of the pixels.
  Surface Clone() const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The colour of a pixel; CLR_INVALID outside the surface.
  Color Pixel(int x, int y) const;
  // Sets one pixel (nothing outside the surface).
  void SetPixel(int x, int y, Color color);
  // Fills the whole surface with one colour.
  void Fill(Color color);
  // Writes the surface as a PNG file; error 75 when it cannot be written.
  void WriteToPng(const std::string& path) const;
  // The pixels of area (clipped to the surface) as the bytes of an 8-bit RGB PNG, compressed
  // for speed rather than size (what a live screen sends per change); "" when area lies
  // outside. Error 7 when the encoder runs out of memory.
  std::string EncodePng(const Rect& area) const;

  cairo_surface_t* Native() const { return surface_; }

 private:
  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace qor::gfx
