#include "Platform/Gfx/Picture.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/ErrorTable.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Gfx/Twips.h"

namespace qor::gfx {

namespace {

// Only the formats the platform's picture objects read; anything else is refused before
// a decoder sees it, so no other gdk-pixbuf module (vector formats in particular) runs.
const char* SniffType(std::string_view b) {
  auto starts = [&](std::string_view magic) { return b.substr(0, magic.size()) == magic; };
  if (starts("\x89PNG\r\n\x1a\n")) return "png";
  if (starts("\xFF\xD8\xFF")) return "jpeg";
  if (starts("GIF87a") || starts("GIF89a")) return "gif";
  if (starts("BM")) return "bmp";
  if (b.size() >= 4 && starts(std::string_view("\0\0\1\0", 4))) return "ico";
  return nullptr;
}

unsigned FormatBit(std::string_view type) {
  if (type == "png") return Picture::kPng;
  if (type == "jpeg") return Picture::kJpeg;
  if (type == "gif") return Picture::kGif;
  if (type == "bmp") return Picture::kBmp;
  return Picture::kIcon;
}

uint32_t LittleEndian32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return v;
}

uint32_t LittleEndian16(std::string_view b, size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

uint32_t BigEndian(std::string_view b, size_t at, size_t bytes) {
  uint32_t v = 0;
  for (size_t i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// The sides of a picture as its header states them: what a decoder makes room for before it
// reads a pixel, so that a few bytes may ask for a gigabyte.
struct Sides {
  int64_t width = 0, height = 0;
};

bool Fits(int64_t width, int64_t height) {
  return width <= Picture::kMaxSide && height <= Picture::kMaxSide && width * height <= Picture::kMaxPixels;
}

std::optional<Sides> PngSides(std::string_view b) {
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  return Sides{BigEndian(b, 16, 4), BigEndian(b, 20, 4)};
}

// The info header at `info`: the OS/2 one of 12 bytes has sides of 16 bits, the others signed
// 32-bit ones (a negative height stands for a picture stored top row first).
std::optional<Sides> BmpSides(std::string_view b, size_t info) {
  if (b.size() < info + 12) return std::nullopt;
  const uint32_t infoSize = LittleEndian32(b, info);
  if (infoSize == 12) return Sides{LittleEndian16(b, info + 4), LittleEndian16(b, info + 6)};
  if (infoSize < 16) return std::nullopt;  // no header the decoder reads: it refuses the file itself
  const auto side = [&](size_t at) { return std::abs(int64_t{static_cast<int32_t>(LittleEndian32(b, at))}); };
  return Sides{side(info + 4), side(info + 8)};
}

// The JPEG segments up to the first frame header, walked as the decoder walks them: the
// frame header's marker, at `at`; nothing for bytes without one (the decoder refuses them).
std::optional<size_t> JpegFrameHeader(std::string_view b) {
  size_t at = 2;  // after the start-of-image marker
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
    const auto marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a segment
      at += 2;
      continue;
    }
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return at;
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header before the image or its data
    at += 2 + BigEndian(b, at + 2, 2);
  }
  return std::nullopt;
}

std::optional<Sides> JpegSides(std::string_view b) {
  const std::optional<size_t> frame = JpegFrameHeader(b);
  if (!frame || *frame + 9 > b.size()) return std::nullopt;
  return Sides{BigEndian(b, *frame + 7, 2), BigEndian(b, *frame + 5, 2)};
}

// The logical screen, which the decoder makes room for before any frame, and each frame, which
// it makes room for as it comes (a frame may be larger than the screen): the first frame that
// does not fit, else the screen.
std::optional<Sides> GifSides(std::string_view b) {
  if (b.size() < 13) return std::nullopt;
  const Sides screen{LittleEndian16(b, 6), LittleEndian16(b, 8)};
  const auto table = [&](size_t packed) {  // the colour table a packed field announces
    const auto p = static_cast<unsigned char>(b[packed]);
    return p & 0x80 ? size_t{3} << ((p & 7) + 1) : 0;
  };
  const auto subBlocks = [&](size_t at) {  // past sub-blocks up to an empty one
    while (at < b.size() && b[at] != 0) at += 1 + static_cast<unsigned char>(b[at]);
    return at + 1;
  };
  size_t at = 13 + table(10);
  while (at < b.size()) {
    const auto block = static_cast<unsigned char>(b[at]);
    if (block == 0x21) {  // an extension: its label, then its sub-blocks
      at = subBlocks(at + 2);
    } else if (block == 0x2C && at + 10 <= b.size()) {  // a frame: its place and size, its table, its data
      const Sides frame{LittleEndian16(b, at + 5), LittleEndian16(b, at + 7)};
      if (!Fits(frame.width, frame.height)) return frame;
      at = subBlocks(at + 10 + table(at + 9) + 1);
    } else {
      break;  // the trailer, or what the decoder stops at
    }
  }
  return screen;
}

// An icon's images are bitmaps (whose info header counts the mask's rows too) or PNGs, each
// where its directory entry says (within the bytes: IconEntriesFit); the decoder takes one of
// them, so each must fit.
bool IconEntriesFit(std::string_view b);
std::optional<Sides> IconSides(std::string_view b) {
  if (!IconEntriesFit(b)) return std::nullopt;
  std::optional<Sides> largest;
  const uint32_t count = LittleEndian16(b, 4);
  for (size_t entry = 6; entry < 6 + size_t{16} * count; entry += 16) {
    const size_t at = LittleEndian32(b, entry + 12);
    std::optional<Sides> image = PngSides(b.substr(at));
    if (!image && (image = BmpSides(b, at))) image->height = (image->height + 1) / 2;
    if (image && (!largest || image->width * image->height > largest->width * largest->height)) largest = image;
  }
  return largest;
}

std::optional<Sides> DeclaredSides(std::string_view type, std::string_view b) {
  if (type == "png") return PngSides(b);
  if (type == "jpeg") return JpegSides(b);
  if (type == "gif") return GifSides(b);
  if (type == "bmp") return BmpSides(b, 14);
  return IconSides(b);
}

// A picture larger than a window shows is refused, with its size, before a decoder makes room
// for it; so is one without pixels, which the decoders refuse only once they have started.
void RefuseTooLarge(std::string_view type, std::string_view b) {
  const std::optional<Sides> sides = DeclaredSides(type, b);
  if (!sides) return;
  if (sides->width == 0 || sides->height == 0) Raise(err::InvalidPicture, "LoadPicture");
  if (Fits(sides->width, sides->height)) return;
  RaiseWithDetail(err::InvalidPicture, "LoadPicture",
                  std::to_string(sides->width) + " x " + std::to_string(sides->height) +
                      " pixels is more than a window shows (" + std::to_string(Picture::kMaxPixels) +
                      " pixels at most, " + std::to_string(Picture::kMaxSide) + " a side)");
}

// The BMP decoder makes room for the info header and the gap before the pixels as the file
// header states them: a few bytes could ask for 4 GB. Both must lie within the bytes. And it
// makes room for the colour table (four bytes a colour) as the header counts its colours,
// which a file holds after the info header: the count must fit in the bytes there.
bool BmpHeaderFits(std::string_view b) {
  if (b.size() < 18) return false;
  const uint64_t pixels = LittleEndian32(b, 10);
  const uint32_t infoSize = LittleEndian32(b, 14);
  const uint64_t infoEnd = 14 + uint64_t{infoSize};
  if (infoEnd > b.size() || pixels > b.size()) return false;
  if (infoSize < 36) return true;  // no colour count
  return 4 * uint64_t{LittleEndian32(b, 46)} <= b.size() - infoEnd;
}

// The icon decoder makes room for everything up to the end of its chosen image's info header
// (40 bytes) where the directory says the image lies: a directory entry could ask for 4 GB.
// Every entry's header must lie within the bytes.
bool IconEntriesFit(std::string_view b) {
  if (b.size() < 6) return false;
  const uint32_t count = LittleEndian16(b, 4);
  if (6 + uint64_t{16} * count > b.size()) return false;
  for (size_t entry = 6; entry < 6 + size_t{16} * count; entry += 16)
    if (uint64_t{LittleEndian32(b, entry + 12)} + 40 > b.size()) return false;
  return true;
}

// The JPEG coding of the first frame header is one the platform's reader knows: baseline,
// extended sequential or progressive, Huffman-coded. It has no arithmetic decoder (and no
// lossless or hierarchical one), and the decoder here, given a few bytes of an arithmetic-
// coded frame, can loop for good. The segments before the frame header are walked as the
// decoder walks them; bytes without one are left to the decoder, which refuses them.
bool JpegCodingKnown(std::string_view b) {
  const std::optional<size_t> frame = JpegFrameHeader(b);
  return !frame || static_cast<unsigned char>(b[*frame + 1]) <= 0xC2;
}

struct SizeGuard {
  bool tooLarge = false;
};

void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
  if (!Fits(width, height) || width <= 0 || height <= 0) {
    static_cast<SizeGuard*>(data)->tooLarge = true;
    gdk_pixbuf_loader_set_size(loader, 1, 1);  // decode next to nothing, then refuse
  }
}

// The pixbuf's pixels (RGB or non-premultiplied RGBA bytes) as cairo's premultiplied ARGB.
// The fuzz build traces every compare of our code for its coverage; this copy compares
// nothing that the picture's contents steer, and traced it takes half a minute for the
// hundred million pixels a GIF of a few bytes may ask for, so clang leaves it untraced.
#if defined(__clang__)
__attribute__((no_sanitize("coverage"), noinline))
#endif
void CopyPixels(const guchar* src, int stride, int n, bool alpha, unsigned char* dst, int dstride, int w, int h) {
  for (int y = 0; y < h; ++y) {
    const guchar* p = src + static_cast<ptrdiff_t>(y) * stride;
    auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstride);
    for (int x = 0; x < w; ++x, p += n) {
      const uint32_t a = alpha ? p[3] : 255;
      const uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

cairo_surface_t* ToCairo(GdkPixbuf* pb) {
  const int w = gdk_pixbuf_get_width(pb);
  const int h = gdk_pixbuf_get_height(pb);
  const int n = gdk_pixbuf_get_n_channels(pb);
  const bool alpha = gdk_pixbuf_get_has_alpha(pb);
  const int stride = gdk_pixbuf_get_rowstride(pb);
  const guchar* src = gdk_pixbuf_read_pixels(pb);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    Raise(err::OutOfMemory, "LoadPicture");
  }
  cairo_surface_flush(s);
  CopyPixels(src, stride, n, alpha, cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s), w, h);
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

Picture::Picture(cairo_surface_t* owned)
    : surface_(owned, cairo_surface_destroy),
      width_(cairo_image_surface_get_width(owned)),
      height_(cairo_image_surface_get_height(owned)) {}

Picture Picture::FromBytes(std::string_view bytes) { return FromBytes(bytes, bytes.size(), kAnyFormat); }

Picture Picture::FromBytes(std::string_view bytes, size_t MaxBytes, unsigned Allowed) {
  if (bytes.empty()) return Picture();
  if (bytes.size() > MaxBytes) Raise(err::InvalidPicture, "LoadPicture");
  const char* type = SniffType(bytes);
  if (!type || !(FormatBit(type) & Allowed)) Raise(err::InvalidPicture, "LoadPicture");
  // The loaders show a cut-off PNG or JPEG as far as it goes; the platform refuses it.
  if (type == std::string_view("png") && bytes.find("IEND") == std::string_view::npos) Raise(err::InvalidPicture, "LoadPicture");
  if (type == std::string_view("jpeg") && bytes.find("\xFF\xD9") == std::string_view::npos) Raise(err::InvalidPicture, "LoadPicture");
  if (type == std::string_view("jpeg") && !JpegCodingKnown(bytes)) Raise(err::InvalidPicture, "LoadPicture");
  if (type == std::string_view("bmp") && !BmpHeaderFits(bytes)) Raise(err::InvalidPicture, "LoadPicture");
  if (type == std::string_view("ico") && !IconEntriesFit(bytes)) Raise(err::InvalidPicture, "LoadPicture");
  RefuseTooLarge(type, bytes);
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, nullptr);
  if (!loader) Raise(err::InvalidPicture, "LoadPicture");
  SizeGuard guard;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &guard);
  bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()),
                                    bytes.size(), nullptr);
  ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
  GdkPixbuf* pb = gdk_pixbuf_loader_get_pixbuf(loader);
  if (!ok || !pb || guard.tooLarge) {
    g_object_unref(loader);
    Raise(err::InvalidPicture, "LoadPicture");
  }
  cairo_surface_t* s = nullptr;
  try {
    s = ToCairo(pb);
  } catch (...) {
    g_object_unref(loader);
    throw;
  }
  g_object_unref(loader);
  return Picture(s);
}

Picture Picture::FromFile(const std::string& path) {
  if (path.empty()) return Picture();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (std::filesystem::exists(path, ec)) Raise(err::PathFileAccessError, "LoadPicture");
    Raise(err::FileNotFound, "LoadPicture");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) Raise(err::PathFileAccessError, "LoadPicture");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Raise(err::PathFileAccessError, "LoadPicture");
  if (bytes.empty()) Raise(err::InvalidPicture, "LoadPicture");
  return FromBytes(bytes);
}

Picture Picture::FromSurface(const Surface& surface) {
  if (surface.Width() == 0 || surface.Height() == 0) return Picture();
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, surface.Width(), surface.Height());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    Raise(err::OutOfMemory, "Picture");
  }
  cairo_t* cr = cairo_create(s);
  cairo_set_source_surface(cr, surface.Native(), 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return Picture(s);
}

Picture Picture::FromSurface(const Surface& surface, Color transparent) {
  Picture picture = FromSurface(surface);
  if (picture.IsEmpty()) return picture;
  const Color key = TranslateColor(transparent);
  cairo_surface_t* s = picture.surface_.get();
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < picture.height_; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < picture.width_; ++x)
      if (surface.Pixel(x, y) == key) row[x] = 0;
  }
  cairo_surface_mark_dirty(s);
  return picture;
}

Picture Picture::Faded(double opacity) const {
  if (!surface_) return Picture();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    Raise(err::OutOfMemory, "Picture");
  }
  cairo_t* cr = cairo_create(s);
  cairo_set_source_surface(cr, surface_.get(), 0, 0);
  cairo_paint_with_alpha(cr, std::clamp(opacity, 0.0, 1.0));
  cairo_destroy(cr);
  return Picture(s);
}

int Picture::WidthTwips() const { return width_ * TwipsPerPixelX; }
int Picture::HeightTwips() const { return height_ * TwipsPerPixelY; }
int Picture::Width() const { return static_cast<int>(width_ * 2540.0 / PixelsPerInch + 0.5); }
int Picture::Height() const { return static_cast<int>(height_ * 2540.0 / PixelsPerInch + 0.5); }

bool Picture::PixelAt(int x, int y, uint32_t& color) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
  const uint32_t a = p >> 24;
  if (a < 128) return false;
  const uint32_t r = ((p >> 16) & 0xFF) * 255 / a, g = ((p >> 8) & 0xFF) * 255 / a, b = (p & 0xFF) * 255 / a;
  color = RGB(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
  return true;
}

std::string Picture::EncodePng() const {
  if (!surface_) return {};
  std::string out;
  const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  if (cairo_surface_write_to_png_stream(surface_.get(), append, &out) != CAIRO_STATUS_SUCCESS)
    Raise(err::OutOfMemory, "EncodePng");
  return out;
}

void Picture::SavePng(const std::string& path) const {
  if (!surface_) Raise(err::InvalidPropertyValue, "SavePicture");
  if (cairo_surface_write_to_png(surface_.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    Raise(err::PathFileAccessError, "SavePicture");
}

}  // namespace qor::gfx
