#pragma once
// A decoded picture (PNG, JPEG, GIF or BMP), shared by copies and never changed after
// decoding. The empty picture is "no picture": zero size, draws nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Gfx/Color.h"

typedef struct _cairo_surface cairo_surface_t;

namespace qor::gfx {

class Surface;

class Picture {
 public:
  // The empty picture.
  Picture() = default;

  // The largest picture taken: what a window shows, on the largest screens made (7680 x 4320
  // pixels), in any shape of no more than kMaxSide pixels a side. A decoder makes room for the
  // whole picture its header states before it reads a pixel, so a few bytes could ask for a
  // gigabyte; a larger one is refused from its header.
  static constexpr int64_t kMaxPixels = int64_t{7680} * 4320;
  static constexpr int kMaxSide = 16384;

  // Decodes image bytes; error 481 "Invalid picture" when they are not a picture that can
  // be decoded, or when it is larger than kMaxPixels or kMaxSide (the text then says
  // "Invalid picture: W x H pixels is more than a window shows (...)"). Empty bytes give the
  // empty picture.
  static Picture FromBytes(std::string_view bytes);
  // The formats a caller may take (bits to combine).
  enum Formats : unsigned {
    kPng = 1,
    kJpeg = 2,
    kGif = 4,
    kBmp = 8,
    kIcon = 16,
    kAnyFormat = 31,
  };
  // The same, refusing with 481 bytes longer than MaxBytes and a picture of a format outside
  // Allowed before anything is decoded.
  static Picture FromBytes(std::string_view bytes, size_t MaxBytes, unsigned Allowed);
  // Loads a picture file; an empty name gives the empty picture; error 53 when the file is
  // missing, 75 when it cannot be read, 481 when it cannot be decoded.
  static Picture FromFile(const std::string& path);
  // A copy of a surface's pixels as a picture (empty for a surface with no pixels).
  static Picture FromSurface(const Surface& surface);
  // The same with every pixel of the key colour transparent (a drawn icon's or pointer's
  // background); a system colour is taken through the palette.
  static Picture FromSurface(const Surface& surface, Color transparent);

  // A copy whose every pixel is opacity (0..1) times as opaque: a half-transparent picture.
  Picture Faded(double opacity) const;

  bool IsEmpty() const { return !surface_; }
  int WidthPixels() const { return width_; }
  int HeightPixels() const { return height_; }
  // Size in twips (15 per pixel).
  int WidthTwips() const;
  int HeightTwips() const;
  // Size in HIMETRIC (1/100 mm), rounded, as the platform's picture objects report it.
  int Width() const;
  int Height() const;

  // The colour of a pixel and whether it is opaque (alpha at least half); false outside.
  bool PixelAt(int x, int y, uint32_t& color) const;
  // Writes the picture as PNG; error 380 for the empty picture, 75 when the file cannot
  // be written.
  void SavePng(const std::string& path) const;
  // The picture as the bytes of a PNG with its transparency; "" for the empty picture.
  std::string EncodePng() const;

  // The decoded pixels (premultiplied ARGB); nullptr for the empty picture.
  cairo_surface_t* Native() const { return surface_.get(); }

  friend bool operator==(const Picture& a, const Picture& b) { return a.surface_ == b.surface_; }

 private:
  explicit Picture(cairo_surface_t* owned);
  std::shared_ptr<cairo_surface_t> surface_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace qor::gfx
