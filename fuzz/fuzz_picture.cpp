// The picture decoder on arbitrary bytes. A picture either decodes to a size of 1 to kMaxSide
// pixels a side and no more than kMaxPixels or fails with "Invalid picture" (or out of memory)
// from "LoadPicture"; the same bytes read from a file decode alike. A small decoded picture saved as PNG reads back
// with the same size, the same opaque pixels and the same colours (opaque ones exactly,
// half-transparent ones within the rounding of premultiplied alpha).

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Runtime/Error.h"
#include "fuzz/FuzzFiles.h"

namespace {

using qor::gfx::Picture;

void Check(bool ok) {
  if (!ok) std::abort();
}

// The picture, or nothing after one of the decoder's failures.
std::optional<Picture> Decode(const auto& load) {
  try {
    return load();
  } catch (const qor::Error& e) {
    Check(e.Number() == qor::err::InvalidPicture || e.Number() == qor::err::OutOfMemory);
    Check(e.Source() == "LoadPicture");
    return std::nullopt;
  }
}

uint32_t AlphaAt(const Picture& p, int x, int y) {
  cairo_surface_t* s = p.Native();
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  return std::abs(qor::gfx::RedOf(a) - qor::gfx::RedOf(b)) <= tolerance &&
         std::abs(qor::gfx::GreenOf(a) - qor::gfx::GreenOf(b)) <= tolerance &&
         std::abs(qor::gfx::BlueOf(a) - qor::gfx::BlueOf(b)) <= tolerance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<Picture> picture = Decode([&] { return Picture::FromBytes(bytes); });

  const std::string& folder = qor::fuzz::Folder("fuzz_picture");
  const std::string file = folder + "/picture";
  if (qor::fuzz::WriteFile(file, bytes)) {
    // A file of no bytes is no picture; otherwise the file decodes as its bytes do.
    const std::optional<Picture> read = Decode([&] { return Picture::FromFile(file); });
    Check(read.has_value() == (picture.has_value() && size > 0));
    if (read) Check(read->WidthPixels() == picture->WidthPixels() && read->HeightPixels() == picture->HeightPixels());
  }
  if (!picture) return 0;
  if (size == 0) {
    Check(picture->IsEmpty() && picture->WidthPixels() == 0 && picture->HeightPixels() == 0);
    return 0;
  }
  const int w = picture->WidthPixels();
  const int h = picture->HeightPixels();
  Check(!picture->IsEmpty() && w >= 1 && h >= 1 && w <= Picture::kMaxSide && h <= Picture::kMaxSide &&
        int64_t{w} * h <= Picture::kMaxPixels);
  Check(picture->WidthTwips() == 15 * w && picture->HeightTwips() == 15 * h);
  uint32_t color = 0;
  Check(!picture->PixelAt(-1, 0, color) && !picture->PixelAt(0, -1, color) && !picture->PixelAt(w, 0, color) &&
        !picture->PixelAt(0, h, color));
  if (static_cast<int64_t>(w) * h > 64 * 64) return 0;

  const std::string png = folder + "/saved.png";
  picture->SavePng(png);
  const std::optional<Picture> again = Decode([&] { return Picture::FromFile(png); });
  Check(again && again->WidthPixels() == w && again->HeightPixels() == h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t before = 0, after = 0;
      const bool opaque = picture->PixelAt(x, y, before);
      Check(again->PixelAt(x, y, after) == opaque);
      if (opaque) Check(Near(before, after, AlphaAt(*picture, x, y) == 255 ? 0 : 2));
    }
  }
  return 0;
}
