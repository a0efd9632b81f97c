#include "Platform/Gfx/Surface.h"

#include <cairo.h>
#include <png.h>

#include <csetjmp>
#include <string>

#include <utility>

#include "Platform/Gfx/Constants.h"
#include "Platform/Runtime/Error.h"

namespace qor::gfx {

namespace {

uint32_t ToPixel(Color c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

void AppendPng(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

// libpng reports its failures by longjmp, so this frame holds nothing that needs unwinding:
// the rows and the output live in the caller. Answers false when libpng failed.
bool WritePng(std::string& out, const unsigned char* first, int stride, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, &AppendPng, nullptr);
  // Flat window pictures compress well at the fastest level; the filter that predicts from
  // the pixel to the left costs little and halves what long runs of one colour take.
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Cairo's RGB24 pixels are 32-bit words: blue, green, red and a spare byte in memory order.
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(first + static_cast<ptrdiff_t>(y) * stride));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Surface::Surface(int width, int height, Color background) : width_(width), height_(height) {
  if (width < 0 || height < 0) Raise(err::InvalidProcedureCall, "Surface");
  if (width > 32767 || height > 32767) Raise(err::OutOfMemory, "Surface");
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    Raise(err::OutOfMemory, "Surface");
  }
  Fill(background);
}

Surface::~Surface() {
  if (surface_) cairo_surface_destroy(surface_);
}

Surface::Surface(Surface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this != &other) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

Surface Surface::Clone() const {
  Surface copy(width_, height_);
  cairo_t* cr = cairo_create(copy.surface_);
  cairo_set_source_surface(cr, surface_, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

Color Surface::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
  return ToPixel(p & 0xFFFFFF);  // the swap is its own inverse
}

void Surface::SetPixel(int x, int y, Color color) {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x] = ToPixel(color & 0xFFFFFF);
  cairo_surface_mark_dirty_rectangle(surface_, x, y, 1, 1);
}

void Surface::Fill(Color color) {
  const Color c = TranslateColor(color);
  cairo_t* cr = cairo_create(surface_);
  cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
}

std::string Surface::EncodePng(const Rect& area) const {
  const Rect r = area.Intersect(Rect{0, 0, width_, height_});
  if (r.IsEmpty()) return {};
  cairo_surface_flush(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const unsigned char* first = cairo_image_surface_get_data(surface_) + static_cast<ptrdiff_t>(r.Top) * stride + r.Left * 4;
  std::string out;
  out.reserve(static_cast<size_t>(r.Width()) * r.Height() / 4 + 128);
  if (!WritePng(out, first, stride, r.Width(), r.Height())) Raise(err::OutOfMemory, "EncodePng");
  return out;
}

void Surface::WriteToPng(const std::string& path) const {
  if (width_ == 0 || height_ == 0 ||
      cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
    Raise(err::PathFileAccessError, "SavePicture");
}

}  // namespace qor::gfx
