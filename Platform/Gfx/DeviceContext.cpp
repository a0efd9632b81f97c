#include "Platform/Gfx/DeviceContext.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>

#include "Platform/Gfx/Internal/DcShared.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Error.h"

namespace qor::gfx {

using namespace dc;

namespace {

// A ternary raster operation: bit (P << 2 | S << 1 | D) of the operation index.
uint32_t Rop3(uint32_t rop, uint32_t p, uint32_t s, uint32_t d) {
  const uint32_t index = (rop >> 16) & 0xFF;
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(index & (1u << i))) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

bool UsesSource(uint32_t rop) {
  const uint32_t i = (rop >> 16) & 0xFF;
  return ((i >> 2) & 0x33) != (i & 0x33);
}

std::string Rop3Name(uint32_t rop) {
  struct Named { uint32_t rop; const char* name; };
  static constexpr Named kNames[] = {{SRCPAINT, "SRCPAINT"},   {SRCAND, "SRCAND"},         {SRCINVERT, "SRCINVERT"},
                                     {SRCERASE, "SRCERASE"},   {NOTSRCCOPY, "NOTSRCCOPY"}, {NOTSRCERASE, "NOTSRCERASE"},
                                     {MERGECOPY, "MERGECOPY"}, {MERGEPAINT, "MERGEPAINT"}, {PATPAINT, "PATPAINT"},
                                     {PATINVERT, "PATINVERT"}, {DSTINVERT, "DSTINVERT"}};
  for (const Named& n : kNames)
    if (n.rop == rop) return n.name;
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", rop);
  return hex;
}

}  // namespace


DeviceContext& DeviceContext::Measuring() {
  static Surface surface(1, 1);
  static DeviceContext dc(surface);
  return dc;
}

DeviceContext::DeviceContext(Surface& target)
    : raster_(&target), target_(cairo_surface_reference(target.Native())), width_(target.Width()),
      height_(target.Height()), unitsPerInch_(96) {
  cr_ = cairo_create(target_);
  ApplyClipAndOrigin();
}

DeviceContext::DeviceContext(cairo_surface_t* vectorTarget, int width, int height, double unitsPerInch)
    : target_(cairo_surface_reference(vectorTarget)), width_(width), height_(height),
      unitsPerInch_(unitsPerInch) {
  cr_ = cairo_create(target_);
  ApplyClipAndOrigin();
}

DeviceContext::~DeviceContext() {
  if (hatchTile_) cairo_surface_destroy(hatchTile_);
  cairo_destroy(cr_);
  cairo_surface_destroy(target_);
}

// ---------------------------------------------------------------- state

Pen DeviceContext::SelectPen(const Pen& pen) {
  Pen p = pen;
  p.Color = TranslateColor(pen.Color);
  if (p.Style < PS_SOLID || p.Style > PS_INSIDEFRAME) Raise(err::InvalidProcedureCall, "SelectPen");
  if (p.Width < 1) p.Width = 1;
  return std::exchange(state_.pen, p);
}

Brush DeviceContext::SelectBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
gfx::Font DeviceContext::SelectFont(const gfx::Font& font) { return std::exchange(state_.font, font); }
Color DeviceContext::SetTextColor(Color color) { return std::exchange(state_.textColor, TranslateColor(color)); }
Color DeviceContext::SetBkColor(Color color) { return std::exchange(state_.bkColor, TranslateColor(color)); }

int DeviceContext::SetBkMode(int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) Raise(err::InvalidProcedureCall, "SetBkMode");
  return std::exchange(state_.bkMode, mode);
}

int DeviceContext::SetROP2(int rop) {
  if (rop < R2_BLACK || rop > R2_WHITE) Raise(err::InvalidProcedureCall, "SetROP2");
  return std::exchange(state_.rop2, rop);
}

int DeviceContext::SetTextAlign(int align) { return std::exchange(state_.textAlign, align); }

int DeviceContext::SetPolyFillMode(int mode) {
  if (mode != ALTERNATE && mode != WINDING) Raise(err::InvalidProcedureCall, "SetPolyFillMode");
  return std::exchange(state_.polyFillMode, mode);
}

Point DeviceContext::SetOrigin(int x, int y) {
  Point old = std::exchange(state_.origin, Point{x, y});
  ApplyClipAndOrigin();
  return old;
}

void DeviceContext::IntersectClipRect(const Rect& r) {
  auto clip = std::make_shared<Region>(EffectiveClip());
  clip->Combine(Region::FromRect(r.Offset(state_.origin.X, state_.origin.Y)), RGN_AND);
  state_.clip = std::move(clip);
  ApplyClipAndOrigin();
}

void DeviceContext::ExcludeClipRect(const Rect& r) {
  if (r.IsEmpty()) return;
  auto clip = std::make_shared<Region>(EffectiveClip());
  clip->Combine(Region::FromRect(r.Offset(state_.origin.X, state_.origin.Y)), RGN_DIFF);
  state_.clip = std::move(clip);
  ApplyClipAndOrigin();
}

void DeviceContext::SelectClipRegion(const Region* region) {
  if (region) state_.clip = std::make_shared<const Region>(*region);
  else state_.clip.reset();
  ApplyClipAndOrigin();
}

Rect DeviceContext::ClipBox() const { return EffectiveClip().Box().Offset(-state_.origin.X, -state_.origin.Y); }

int DeviceContext::Save() {
  saved_.push_back(state_);
  return static_cast<int>(saved_.size());
}

void DeviceContext::Restore(int depth) {
  if (depth == -1) depth = static_cast<int>(saved_.size());
  if (depth < 1 || depth > static_cast<int>(saved_.size())) Raise(err::InvalidProcedureCall, "RestoreDC");
  State& saved = saved_[static_cast<size_t>(depth - 1)];
  // The clip and the origin are set on the cairo context only when they differ.
  const bool reapply = saved.clip != state_.clip || !(saved.origin == state_.origin);
  state_ = std::move(saved);
  saved_.resize(static_cast<size_t>(depth - 1));
  if (reapply) ApplyClipAndOrigin();
}

void DeviceContext::ApplyClipAndOrigin() {
  effective_ = Region::FromRect(Rect{0, 0, width_, height_});
  if (state_.clip) effective_.Combine(*state_.clip, RGN_AND);
  effectiveBox_ = effective_.Box();
  effectiveIsBox_ = effective_.RectCount() <= 1;
  cairo_reset_clip(cr_);
  cairo_identity_matrix(cr_);
  if (!raster_) cairo_scale(cr_, 72.0 / unitsPerInch_, 72.0 / unitsPerInch_);
  cairo_set_antialias(cr_, raster_ ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
  if (state_.clip) {
    cairo_new_path(cr_);
    for (int i = 0; i < state_.clip->RectCount(); ++i) RectPath(cr_, state_.clip->RectAt(i));
    cairo_clip(cr_);
  }
  cairo_translate(cr_, state_.origin.X, state_.origin.Y);
}

// ---------------------------------------------------------------- sources

void DeviceContext::SetSourceColor(cairo_t* cr, Color c) const {
  cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

void DeviceContext::SetSourceBrush(cairo_t* cr, const Brush& brush) const {
  if (brush.GetKind() == Brush::Kind::Solid) {
    SetSourceColor(cr, brush.GetColor());
    return;
  }
  cairo_surface_t* tile = nullptr;
  if (brush.GetKind() == Brush::Kind::Hatch) {
    const HatchKey key{brush.HatchStyle(), brush.GetColor(), state_.bkColor, state_.bkMode == OPAQUE};
    if (!hatchTile_ || !(key == hatchKey_)) {
      if (hatchTile_) cairo_surface_destroy(hatchTile_);
      hatchTile_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
      hatchKey_ = key;
      cairo_surface_flush(hatchTile_);
      unsigned char* data = cairo_image_surface_get_data(hatchTile_);
      const int stride = cairo_image_surface_get_stride(hatchTile_);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          auto* px = reinterpret_cast<uint32_t*>(data + y * stride) + x;
          if (Brush::HatchBit(brush.HatchStyle(), x, y)) *px = 0xFF000000u | Swap(brush.GetColor());
          else *px = state_.bkMode == OPAQUE ? 0xFF000000u | Swap(state_.bkColor) : 0;
        }
      cairo_surface_mark_dirty(hatchTile_);
    }
    tile = cairo_surface_reference(hatchTile_);
  } else {
    tile = cairo_surface_reference(brush.PatternPicture().Native());
  }
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_surface_destroy(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  // Tiles start at the device origin, in screen pixels (scaled up on a page).
  const double k = 1.0 / TextScale();
  cairo_matrix_t m;
  cairo_matrix_init(&m, k, 0, 0, k, state_.origin.X * k, state_.origin.Y * k);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

std::optional<Color> DeviceContext::BrushPixel(const Brush& brush, int dx, int dy) const {
  switch (brush.GetKind()) {
    case Brush::Kind::Solid: return brush.GetColor();
    case Brush::Kind::Hatch:
      if (Brush::HatchBit(brush.HatchStyle(), dx, dy)) return brush.GetColor();
      if (state_.bkMode == OPAQUE) return state_.bkColor;
      return std::nullopt;
    case Brush::Kind::Pattern: {
      const Picture& p = brush.PatternPicture();
      uint32_t c = 0;
      if (p.PixelAt(((dx % p.WidthPixels()) + p.WidthPixels()) % p.WidthPixels(),
                    ((dy % p.HeightPixels()) + p.HeightPixels()) % p.HeightPixels(), c))
        return c;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

void DeviceContext::DrawEdge(Rect& r, int edge, int flags) {
  // Each line of the edge: its top-left and bottom-right colours; the outer line first.
  struct Line { Color topLeft, bottomRight; };
  std::vector<Line> lines;
  const bool soft = flags & BF_SOFT;
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    if (flags & BF_MONO) lines.push_back({vbWindowFrame, vbWindowFrame});
    else if (flags & BF_FLAT) lines.push_back({vbButtonShadow, vbButtonShadow});
    else if (edge & BDR_RAISEDOUTER) lines.push_back({soft ? vb3DHighlight : vb3DLight, vb3DDKShadow});
    else lines.push_back({soft ? vb3DDKShadow : vbButtonShadow, vb3DHighlight});
  }
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
    if (flags & BF_MONO) lines.push_back({vbWindowBackground, vbWindowBackground});
    else if (flags & BF_FLAT) lines.push_back({vbButtonFace, vbButtonFace});
    else if (edge & BDR_RAISEDINNER) lines.push_back({soft ? vb3DLight : vb3DHighlight, vbButtonShadow});
    else lines.push_back({soft ? vbButtonShadow : vb3DDKShadow, vb3DLight});
  }
  Rect in = Normalized(r);
  for (const Line& line : lines) {
    if (in.IsEmpty()) break;
    // The top-left colour leaves the far corners to the bottom-right one.
    const Brush tl = Brush::Solid(line.topLeft), br = Brush::Solid(line.bottomRight);
    if (flags & BF_LEFT) FillRect({in.Left, in.Top, in.Left + 1, in.Bottom - 1}, tl);
    if (flags & BF_TOP) FillRect({in.Left, in.Top, in.Right - 1, in.Top + 1}, tl);
    if (flags & BF_RIGHT) FillRect({in.Right - 1, in.Top, in.Right, in.Bottom}, br);
    if (flags & BF_BOTTOM) FillRect({in.Left, in.Bottom - 1, in.Right, in.Bottom}, br);
    if (flags & BF_LEFT) ++in.Left;
    if (flags & BF_TOP) ++in.Top;
    if (flags & BF_RIGHT) --in.Right;
    if (flags & BF_BOTTOM) --in.Bottom;
  }
  if ((flags & BF_MIDDLE) && !in.IsEmpty())
    FillRect(in, Brush::Solid((flags & BF_MONO) ? vbWindowBackground : vbButtonFace));
  if (flags & BF_ADJUST) r = in;
}

void DeviceContext::DrawFocusRect(const Rect& rect) {
  const Rect r = Normalized(rect);
  if (r.IsEmpty()) return;
  // Every pixel of the frame once, the dots on every other pixel from the top-left corner.
  std::vector<Point> dots;
  auto dot = [&](int x, int y) {
    if (((x - r.Left) + (y - r.Top)) % 2 == 0) dots.push_back(Point{x, y});
  };
  for (int x = r.Left; x < r.Right; ++x) {
    dot(x, r.Top);
    if (r.Height() > 1) dot(x, r.Bottom - 1);
  }
  for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
    dot(r.Left, y);
    if (r.Width() > 1) dot(r.Right - 1, y);
  }
  PaintPixels(dots, vbBlack, R2_NOT, nullptr);
}

void DeviceContext::GradientFill(const Rect& rect, Color from, Color to, int mode) {
  if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V) Raise(err::InvalidProcedureCall, "GradientFill");
  const Rect r = Normalized(rect);
  if (r.IsEmpty()) return;
  const Color a = TranslateColor(from), b = TranslateColor(to);
  const bool across = mode == GRADIENT_FILL_RECT_H;
  const int n = across ? r.Width() : r.Height();
  auto mix = [n](int x, int y, int i) { return static_cast<int>(x + static_cast<long long>(y - x) * i / n); };
  for (int i = 0; i < n; ++i) {
    const Color c = RGB(mix(RedOf(a), RedOf(b), i), mix(GreenOf(a), GreenOf(b), i), mix(BlueOf(a), BlueOf(b), i));
    FillRect(across ? Rect{r.Left + i, r.Top, r.Left + i + 1, r.Bottom} : Rect{r.Left, r.Top + i, r.Right, r.Top + i + 1},
             Brush::Solid(c));
  }
}

void DeviceContext::FillRect(const Rect& r, const Brush& brush) {
  if (r.IsEmpty()) return;
  // On the screen a solid or hatched rectangle on whole pixels covers exactly those pixels:
  // they are set directly, without the path and source set-up that costs more than a grid
  // cell's fill.
  if (raster_ && brush.GetKind() == Brush::Kind::Solid) return FillPixels(r, brush.GetColor());
  if (raster_ && brush.GetKind() == Brush::Kind::Hatch) return FillHatch(r, brush);
  PaintShape([&](cairo_t* cr) { RectPath(cr, r); cairo_fill(cr); }, brush, R2_COPYPEN, r);
}

template <class Row>
void DeviceContext::PaintRows(const Rect& logical, const Row& row) {
  const Rect device = logical.Offset(state_.origin.X, state_.origin.Y).Intersect(effectiveBox_);
  if (device.IsEmpty()) return;
  cairo_surface_flush(target_);
  unsigned char* data = cairo_image_surface_get_data(target_);
  const int stride = cairo_image_surface_get_stride(target_);
  auto paint = [&](const Rect& part) {
    for (int y = part.Top; y < part.Bottom; ++y)
      row(reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride), y, part.Left, part.Right);
  };
  if (effectiveIsBox_) {
    paint(device);
  } else {
    for (int i = 0; i < effective_.RectCount(); ++i) {
      const Rect part = effective_.RectAt(i).Intersect(device);
      if (!part.IsEmpty()) paint(part);
    }
  }
  cairo_surface_mark_dirty_rectangle(target_, device.Left, device.Top, device.Width(), device.Height());
}

void DeviceContext::FillPixels(const Rect& logical, Color color) {
  const uint32_t value = 0xFF000000u | Swap(color);  // as cairo writes an opaque colour
  // wchar_t is 32 bits here: the C library's wide fill is its fastest 32-bit fill.
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  PaintRows(logical, [value](uint32_t* row, int, int left, int right) {
    std::wmemset(reinterpret_cast<wchar_t*>(row + left), static_cast<wchar_t>(value), static_cast<size_t>(right - left));
  });
}

void DeviceContext::FillHatch(const Rect& logical, const Brush& brush) {
  // The cell's dots by row, bit x for column x (cells laid from the device origin), as
  // SetSourceBrush's tile has them; the gaps take the background colour when it is opaque.
  using Cell = std::array<uint8_t, 8>;
  static const std::array<Cell, HS_DIAGCROSS + 1> kCells = [] {
    std::array<Cell, HS_DIAGCROSS + 1> cells{};
    for (int style = 0; style <= HS_DIAGCROSS; ++style)
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          if (Brush::HatchBit(style, x, y)) cells[style][y] = static_cast<uint8_t>(cells[style][y] | 1u << x);
    return cells;
  }();
  const int style = brush.HatchStyle();
  const Cell dots = style >= 0 && style <= HS_DIAGCROSS ? kCells[static_cast<size_t>(style)] : Cell{};
  const uint32_t ink = 0xFF000000u | Swap(brush.GetColor()), back = 0xFF000000u | Swap(state_.bkColor);
  const bool opaque = state_.bkMode == OPAQUE;
  PaintRows(logical, [&](uint32_t* row, int y, int left, int right) {
    if (opaque) std::wmemset(reinterpret_cast<wchar_t*>(row + left), static_cast<wchar_t>(back), static_cast<size_t>(right - left));
    // Each dot of the cell's row, every eighth pixel from the first at or after left.
    for (unsigned cell = dots[y & 7]; cell != 0; cell &= cell - 1) {
      const int column = std::countr_zero(cell);
      for (int x = left + ((column - left) & 7); x < right; x += 8) row[x] = ink;
    }
  });
}

void DeviceContext::FrameRect(const Rect& r, const Brush& brush) {
  if (r.IsEmpty()) return;
  // The rectangle less its inside: the top and bottom rows and the sides between them (the
  // whole rectangle when nothing is inside). In a solid or hatched brush on the screen,
  // four fills.
  if (r.Width() <= 2 || r.Height() <= 2) return FillRect(r, brush);
  if (raster_ && (brush.GetKind() == Brush::Kind::Solid || brush.GetKind() == Brush::Kind::Hatch)) {
    FillRect({r.Left, r.Top, r.Right, r.Top + 1}, brush);
    FillRect({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, brush);
    FillRect({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, brush);
    FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, brush);
    return;
  }
  PaintShape(
      [&](cairo_t* cr) {
        RectPath(cr, {r.Left, r.Top, r.Right, r.Top + 1});
        RectPath(cr, {r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
        RectPath(cr, {r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
        RectPath(cr, {r.Left, r.Bottom - 1, r.Right, r.Bottom});
        cairo_fill(cr);
      },
      brush, R2_COPYPEN, r);
}

void DeviceContext::InvertRect(const Rect& r) { PatBlt(r.Left, r.Top, r.Width(), r.Height(), DSTINVERT); }

void DeviceContext::FillRegion(const Region& region, const Brush& brush) {
  if (region.IsEmpty()) return;
  PaintShape(
      [&](cairo_t* cr) {
        for (int i = 0; i < region.RectCount(); ++i) RectPath(cr, region.RectAt(i));
        cairo_fill(cr);
      },
      brush, R2_COPYPEN, region.Box());
}

void DeviceContext::FrameRegion(const Region& region, const Brush& brush, int w, int h) {
  if (region.IsEmpty() || w <= 0 || h <= 0) return;
  // The frame is what erosion by (w, h) removes from the region.
  Region inner = region;
  const int offsets[8][2] = {{w, 0}, {-w, 0}, {0, h}, {0, -h}, {w, h}, {-w, h}, {w, -h}, {-w, -h}};
  for (const auto& o : offsets) {
    Region moved = region;
    moved.Offset(o[0], o[1]);
    inner.Combine(moved, RGN_AND);
  }
  Region frame = region;
  frame.Combine(inner, RGN_DIFF);
  FillRegion(frame, brush);
}

Color DeviceContext::SetPixel(int x, int y, Color color) {
  const Color c = TranslateColor(color);
  if (!raster_) return CLR_INVALID;
  const int dx = x + state_.origin.X, dy = y + state_.origin.Y;
  if (Clipped(dx, dy)) return CLR_INVALID;
  raster_->SetPixel(dx, dy, c);
  return c;
}

Color DeviceContext::GetPixel(int x, int y) const {
  if (!raster_) return CLR_INVALID;
  return raster_->Pixel(x + state_.origin.X, y + state_.origin.Y);
}

// ---------------------------------------------------------------- block transfers

void DeviceContext::Blit(int x, int y, int w, int h, cairo_surface_t* src, int sx, int sy, int sw, int sh,
                         uint32_t rop) {
  if (w == 0 || h == 0) return;
  const Rect dest = Normalized(Rect{x, y, x + w, y + h});
  auto paintSource = [&](cairo_t* cr, double ox, double oy) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(src);
    cairo_pattern_set_filter(p, raster_ ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_NONE);
    // Destination user space to source pixels: src = s0 + (u - d0) * sw / w.
    const double kx = static_cast<double>(sw) / w, ky = static_cast<double>(sh) / h;
    cairo_matrix_t m;
    cairo_matrix_init(&m, kx, 0, 0, ky, sx - (x - ox) * kx, sy - (y - oy) * ky);
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
  };
  if (rop == SRCCOPY) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    paintSource(cr_, 0, 0);
    RectPath(cr_, dest);
    cairo_fill(cr_);
    cairo_restore(cr_);
    return;
  }
  if (!raster_) RefuseOnPage(Rop3Name(rop), "BitBlt");
  const Rect bounds = dest.Offset(state_.origin.X, state_.origin.Y).Intersect(effectiveBox_);
  if (bounds.IsEmpty()) return;
  // The source is first brought to the destination's size, then combined pixel by pixel.
  cairo_surface_t* scaled = nullptr;
  const unsigned char* sdata = nullptr;
  int sstride = 0;
  if (src && UsesSource(rop)) {
    scaled = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bounds.Width(), bounds.Height());
    cairo_t* t = cairo_create(scaled);
    // Scaled-surface pixel (0, 0) is device pixel bounds.Left/Top, i.e. logical minus origin.
    paintSource(t, bounds.Left - state_.origin.X, bounds.Top - state_.origin.Y);
    cairo_paint(t);
    cairo_destroy(t);
    cairo_surface_flush(scaled);
    sdata = cairo_image_surface_get_data(scaled);
    sstride = cairo_image_surface_get_stride(scaled);
  }
  cairo_surface_flush(target_);
  unsigned char* data = cairo_image_surface_get_data(target_);
  const int stride = cairo_image_surface_get_stride(target_);
  for (int yy = bounds.Top; yy < bounds.Bottom; ++yy)
    for (int xx = bounds.Left; xx < bounds.Right; ++xx) {
      if (Clipped(xx, yy)) continue;
      auto* px = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(yy) * stride) + xx;
      const uint32_t s = sdata ? reinterpret_cast<const uint32_t*>(sdata + (yy - bounds.Top) * sstride)[xx - bounds.Left] & 0xFFFFFF : 0;
      const auto pc = BrushPixel(state_.brush, xx, yy);
      const uint32_t p = pc ? Swap(*pc) : 0;
      *px = Rop3(rop, p, s, *px & 0xFFFFFF);
    }
  cairo_surface_mark_dirty(target_);
  if (scaled) cairo_surface_destroy(scaled);
}

void DeviceContext::BitBlt(int x, int y, int w, int h, const Surface& src, int sx, int sy, uint32_t rop) {
  Blit(x, y, w, h, src.Native(), sx, sy, w, h, rop);
}

void DeviceContext::BitBlt(int x, int y, int w, int h, const DeviceContext& src, int sx, int sy, uint32_t rop) {
  if (!src.raster_) Raise(err::InvalidProcedureCall, "BitBlt");
  Blit(x, y, w, h, src.target_, sx + src.state_.origin.X, sy + src.state_.origin.Y, w, h, rop);
}

void DeviceContext::StretchBlt(int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw, int sh,
                               uint32_t rop) {
  if (sw == 0 || sh == 0) return;
  Blit(x, y, w, h, src.Native(), sx, sy, sw, sh, rop);
}

void DeviceContext::StretchBlt(int x, int y, int w, int h, const DeviceContext& src, int sx, int sy, int sw,
                               int sh, uint32_t rop) {
  if (!src.raster_) Raise(err::InvalidProcedureCall, "StretchBlt");
  if (sw == 0 || sh == 0) return;
  Blit(x, y, w, h, src.target_, sx + src.state_.origin.X, sy + src.state_.origin.Y, sw, sh, rop);
}

void DeviceContext::PatBlt(int x, int y, int w, int h, uint32_t rop) {
  if (w == 0 || h == 0) return;
  const Rect r = Normalized(Rect{x, y, x + w, y + h});
  if (rop == PATCOPY) return FillRect(r, state_.brush);
  if (rop == BLACKNESS) return FillRect(r, Brush::Solid(vbBlack));
  if (rop == WHITENESS) return FillRect(r, Brush::Solid(vbWhite));
  if (UsesSource(rop)) Raise(err::InvalidProcedureCall, "PatBlt");
  Blit(r.Left, r.Top, r.Width(), r.Height(), nullptr, 0, 0, r.Width(), r.Height(), rop);
}

void DeviceContext::DrawPicture(const Picture& picture, int x, int y, int w, int h) {
  DrawPicture(picture, x, y, w, h, 0, 0, picture.WidthPixels(), picture.HeightPixels());
}

void DeviceContext::DrawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy, int sw,
                                int sh) {
  if (picture.IsEmpty() || w == 0 || h == 0 || sw == 0 || sh == 0) return;
  Blit(x, y, w, h, picture.Native(), sx, sy, sw, sh, SRCCOPY);
}

}  // namespace qor::gfx
