#include "Platform/Gfx/DeviceContext.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>

#include "Platform/Runtime/Error.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Gfx/Internal/TextEngine.h"

namespace qor::gfx {

namespace {

constexpr double kPi = 3.14159265358979323846;

// 0x00BBGGRR <-> the surface's 0x00RRGGBB (the swap is its own inverse).
uint32_t Swap(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// A binary raster operation: bit (P << 1 | D) of (code - 1) gives each result bit.
uint32_t Rop2(int code, uint32_t p, uint32_t d) {
  const int t = code - 1;
  uint32_t r = 0;
  if (t & 8) r |= p & d;
  if (t & 4) r |= p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 1) r |= ~p & ~d;
  return r & 0xFFFFFF;
}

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

// The on and off runs of styled one-pixel pens, in pixels.
std::vector<int> DashRuns(int style) {
  switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

bool IsStyled(const Pen& pen) { return pen.Style >= PS_DASH && pen.Style <= PS_DASHDOTDOT; }

// A page has no pixels to read back: operations that combine with what is already drawn
// cannot be printed, and are refused rather than printed as something else.
[[noreturn]] void RefuseOnPage(const std::string& operation, const char* source) {
  Raise(err::InvalidProcedureCall, source, "The raster operation " + operation + " cannot be printed");
}

std::string Rop2Name(int rop) {
  static constexpr const char* kNames[] = {"R2_BLACK", "R2_NOTMERGEPEN", "R2_MASKNOTPEN", "R2_NOTCOPYPEN",
                                           "R2_MASKPENNOT", "R2_NOT", "R2_XORPEN", "R2_NOTMASKPEN",
                                           "R2_MASKPEN", "R2_NOTXORPEN", "R2_NOP", "R2_MERGENOTPEN",
                                           "R2_COPYPEN", "R2_MERGEPENNOT", "R2_MERGEPEN", "R2_WHITE"};
  return rop >= R2_BLACK && rop <= R2_WHITE ? kNames[rop - 1] : std::to_string(rop);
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

Rect Normalized(Rect r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
  return r;
}

void Dedupe(std::vector<Point>& pts) {
  std::unordered_set<long long> seen;
  std::vector<Point> out;
  out.reserve(pts.size());
  for (const Point& p : pts)
    if (seen.insert((static_cast<long long>(p.X) << 32) ^ static_cast<unsigned>(p.Y)).second) out.push_back(p);
  pts.swap(out);
}

Rect BoundsOf(std::span<const Point> pts, int pad) {
  if (pts.empty()) return Rect{};
  Rect r{pts[0].X, pts[0].Y, pts[0].X, pts[0].Y};
  for (const Point& p : pts) {
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  return Rect{r.Left - pad, r.Top - pad, r.Right + pad + 1, r.Bottom + pad + 1};
}

void RectPath(cairo_t* cr, const Rect& r) { cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height()); }

void EllipsePath(cairo_t* cr, double cx, double cy, double a, double b) {
  if (a <= 0 || b <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, a, b);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// The parameter on an ellipse with half axes a and b of the point where the ray from its
// centre towards (dx, dy) meets it; parameters grow counter-clockwise as seen (y down).
double EllipseParam(double a, double b, double dx, double dy) { return std::atan2(-dy * a, dx * b); }

// Pixels along an ellipse from parameter t0 to t1 (t1 > t0), consecutive repeats dropped.
void ArcPoints(std::vector<Point>& out, double cx, double cy, double a, double b, double t0, double t1) {
  const int steps = std::max(4, static_cast<int>(std::ceil(4 * (a + b) * (t1 - t0) / (2 * kPi))));
  for (int i = 0; i <= steps; ++i) {
    const double t = t0 + (t1 - t0) * i / steps;
    const Point p{static_cast<int>(std::lround(cx + a * std::cos(t))), static_cast<int>(std::lround(cy - b * std::sin(t)))};
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  }
}

// Adds an elliptic arc from parameter t0 to t1 to the path (a point for no size).
void ArcPath(cairo_t* cr, double cx, double cy, double a, double b, double t0, double t1) {
  if (a <= 0 || b <= 0) {
    cairo_line_to(cr, cx, cy);
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, a, b);
  cairo_arc_negative(cr, 0, 0, 1, -t0, -t1);
  cairo_restore(cr);
}

// The end parameter of an arc going counter-clockwise from t0 (all the way round when equal).
double ArcEnd(double t0, double t1) {
  while (t1 <= t0) t1 += 2 * kPi;
  return t1;
}

// The four corner arcs of a rounded rectangle with half axes a and b, counter-clockwise
// from the top right corner.
template <class Emit>
void RoundCorners(double l, double t, double r, double b, double ax, double bx, const Emit& emit) {
  emit(r - ax, t + bx, 0.0, kPi / 2);
  emit(l + ax, t + bx, kPi / 2, kPi);
  emit(l + ax, b - bx, kPi, 3 * kPi / 2);
  emit(r - ax, b - bx, 3 * kPi / 2, 2 * kPi);
}

}  // namespace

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

// ---------------------------------------------------------------- painting

void DeviceContext::ThinLine(std::vector<Point>& out, Point a, Point b, bool includeLast) const {
  int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
  const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
  int e = dx + dy;
  Point p = a;
  while (true) {
    if (p == b) {
      if (includeLast) out.push_back(p);
      return;
    }
    out.push_back(p);
    const int e2 = 2 * e;
    if (e2 >= dy) { e += dy; p.X += sx; }
    if (e2 <= dx) { e += dx; p.Y += sy; }
  }
}

void DeviceContext::PaintPixels(const std::vector<Point>& logical, Color color, int rop,
                                const std::vector<bool>* gaps) {
  if (!raster_ || logical.empty() || rop == R2_NOP) return;
  cairo_surface_flush(target_);
  unsigned char* data = cairo_image_surface_get_data(target_);
  const int stride = cairo_image_surface_get_stride(target_);
  const uint32_t pen = Swap(color), bk = Swap(state_.bkColor);
  for (size_t i = 0; i < logical.size(); ++i) {
    const int x = logical[i].X + state_.origin.X, y = logical[i].Y + state_.origin.Y;
    if (Clipped(x, y)) continue;
    uint32_t src = pen;
    if (gaps && (*gaps)[i]) {
      if (state_.bkMode != OPAQUE) continue;
      src = bk;
    }
    auto* px = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride) + x;
    *px = Rop2(rop, src, *px & 0xFFFFFF);
  }
  cairo_surface_mark_dirty(target_);
}

template <class Draw>
void DeviceContext::PaintShape(const Draw& draw, const Brush& brush, int rop, Rect logicalBounds) {
  if (brush.IsHollow() || rop == R2_NOP) return;
  if (!raster_ && brush.GetKind() == Brush::Kind::Hatch) {
    // On a page the hatch is drawn as whole screen pixels, so no line falls between the
    // dots of a printer or a viewer; the shape then takes it as its source.
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_push_group(cr_);
    PaintHatch(cr_, brush, Normalized(logicalBounds));
    cairo_pop_group_to_source(cr_);
    draw(cr_);
    cairo_restore(cr_);
    return;
  }
  if (!raster_ || rop == R2_COPYPEN) {
    // On a page the operations that ignore what is below are drawn as what they give.
    std::optional<Brush> page;
    if (!raster_ && rop != R2_COPYPEN) {
      if (rop == R2_BLACK) page = Brush::Solid(vbBlack);
      else if (rop == R2_WHITE) page = Brush::Solid(vbWhite);
      else if (rop == R2_NOTCOPYPEN && brush.GetKind() == Brush::Kind::Solid)
        page = Brush::Solid(~brush.GetColor() & 0xFFFFFF);
      else RefuseOnPage(Rop2Name(rop), "DrawMode");
    }
    cairo_save(cr_);
    cairo_new_path(cr_);
    SetSourceBrush(cr_, page ? *page : brush);
    draw(cr_);
    cairo_restore(cr_);
    return;
  }
  // Any other raster operation: draw the shape's coverage into a mask, then combine the
  // brush with each covered pixel bit by bit.
  const Region& clipRegion = EffectiveClip();
  const Rect bounds = Normalized(logicalBounds).Offset(state_.origin.X, state_.origin.Y).Intersect(effectiveBox_);
  if (bounds.IsEmpty()) return;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, bounds.Width(), bounds.Height());
  cairo_t* m = cairo_create(mask);
  cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
  cairo_translate(m, -bounds.Left, -bounds.Top);
  for (int i = 0; i < clipRegion.RectCount(); ++i) RectPath(m, clipRegion.RectAt(i));
  cairo_clip(m);
  cairo_translate(m, state_.origin.X, state_.origin.Y);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  draw(m);
  cairo_destroy(m);
  cairo_surface_flush(mask);
  cairo_surface_flush(target_);
  const unsigned char* mdata = cairo_image_surface_get_data(mask);
  const int mstride = cairo_image_surface_get_stride(mask);
  unsigned char* data = cairo_image_surface_get_data(target_);
  const int stride = cairo_image_surface_get_stride(target_);
  for (int y = 0; y < bounds.Height(); ++y)
    for (int x = 0; x < bounds.Width(); ++x) {
      if (mdata[y * mstride + x] < 128) continue;
      const int dx = bounds.Left + x, dy = bounds.Top + y;
      const auto c = BrushPixel(brush, dx, dy);
      if (!c) continue;
      auto* px = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(dy) * stride) + dx;
      *px = Rop2(rop, Swap(*c), *px & 0xFFFFFF);
    }
  cairo_surface_mark_dirty(target_);
  cairo_surface_destroy(mask);
}

void DeviceContext::PaintHatch(cairo_t* cr, const Brush& brush, const Rect& bounds) const {
  const double k = TextScale();  // device units per screen pixel
  const int ox = state_.origin.X, oy = state_.origin.Y;
  // The screen pixels the bounds cover, counted from the device origin.
  const int px0 = static_cast<int>(std::floor((bounds.Left + ox) / k)) - 1;
  const int px1 = static_cast<int>(std::ceil((bounds.Right + ox) / k)) + 1;
  const int py0 = static_cast<int>(std::floor((bounds.Top + oy) / k)) - 1;
  const int py1 = static_cast<int>(std::ceil((bounds.Bottom + oy) / k)) + 1;
  if (state_.bkMode == OPAQUE) {
    SetSourceColor(cr, state_.bkColor);
    cairo_rectangle(cr, px0 * k - ox, py0 * k - oy, (px1 - px0) * k, (py1 - py0) * k);
    cairo_fill(cr);
  }
  const int style = brush.HatchStyle();
  // Whole lines of the cell as long bars, the other dots as runs along each row.
  bool fullColumn[8], fullRow[8];
  for (int i = 0; i < 8; ++i) {
    fullColumn[i] = fullRow[i] = true;
    for (int j = 0; j < 8; ++j) {
      fullColumn[i] = fullColumn[i] && Brush::HatchBit(style, i, j);
      fullRow[i] = fullRow[i] && Brush::HatchBit(style, j, i);
    }
  }
  auto cell = [](int v) { return ((v % 8) + 8) % 8; };
  for (int px = px0; px < px1; ++px)
    if (fullColumn[cell(px)]) cairo_rectangle(cr, px * k - ox, py0 * k - oy, k, (py1 - py0) * k);
  for (int py = py0; py < py1; ++py) {
    if (fullRow[cell(py)]) {
      cairo_rectangle(cr, px0 * k - ox, py * k - oy, (px1 - px0) * k, k);
      continue;
    }
    for (int px = px0; px < px1;) {
      if (fullColumn[cell(px)] || !Brush::HatchBit(style, px, py)) {
        ++px;
        continue;
      }
      int end = px + 1;
      while (end < px1 && !fullColumn[cell(end)] && Brush::HatchBit(style, end, py)) ++end;
      cairo_rectangle(cr, px * k - ox, py * k - oy, (end - px) * k, k);
      px = end;
    }
  }
  SetSourceColor(cr, brush.GetColor());
  cairo_fill(cr);
}

// Strokes a path with the current pen: one-pixel pens on a surface pixel by pixel (with
// their dash runs), wider pens and every pen on a page as a stroke with round ends.
void DeviceContext::StrokePen(const std::vector<Point>& path, bool closed, bool includeLast) {
  const Pen& pen = state_.pen;
  if (pen.Style == PS_NULL || path.empty()) return;
  // Pen widths count device units; on a page a pen is at least one screen pixel wide
  // (15 twips), and a styled pen keeps its dashes up to that width.
  const double onePixel = TextScale();
  const bool styled = pen.Width <= onePixel && IsStyled(pen);
  if (raster_ && pen.Width <= 1) {
    std::vector<Point> pixels;
    for (size_t i = 0; i + 1 < path.size(); ++i)
      ThinLine(pixels, path[i], path[i + 1], includeLast && !closed && i + 2 == path.size());
    if (closed && path.size() > 1) ThinLine(pixels, path.back(), path.front(), false);
    if (closed) Dedupe(pixels);
    if (!styled) {
      PaintPixels(pixels, pen.Color, state_.rop2, nullptr);
      return;
    }
    const std::vector<int> runs = DashRuns(pen.Style);
    int total = 0;
    for (int r : runs) total += r;
    std::vector<bool> gaps(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
      int pos = static_cast<int>(i % static_cast<size_t>(total)), run = 0;
      while (pos >= runs[static_cast<size_t>(run)]) pos -= runs[static_cast<size_t>(run++)];
      gaps[i] = (run % 2) == 1;
    }
    PaintPixels(pixels, pen.Color, state_.rop2, &gaps);
    return;
  }
  const double width = raster_ ? pen.Width : std::max<double>(pen.Width, onePixel);
  const double off = raster_ ? 0.5 : 0.0;
  auto draw = [&](cairo_t* cr) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (styled) {
      std::vector<double> dashes;
      for (int r : DashRuns(pen.Style)) dashes.push_back(r * onePixel);
      cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
    cairo_move_to(cr, path[0].X + off, path[0].Y + off);
    for (size_t i = 1; i < path.size(); ++i) cairo_line_to(cr, path[i].X + off, path[i].Y + off);
    if (closed) cairo_close_path(cr);
    if (path.size() == 1) cairo_line_to(cr, path[0].X + off, path[0].Y + off);
    cairo_stroke(cr);
  };
  PaintShape(draw, Brush::Solid(pen.Color), state_.rop2, BoundsOf(path, pen.Width + 1));
}

Point DeviceContext::MoveTo(int x, int y) { return std::exchange(state_.position, Point{x, y}); }

void DeviceContext::LineTo(int x, int y) {
  const Point from = state_.position;
  state_.position = Point{x, y};
  if (from == state_.position) return;  // a line of no length draws nothing
  const Pen& pen = state_.pen;
  if (raster_ && pen.Width <= 1 && pen.Style != PS_NULL && !IsStyled(pen) && (from.X == x || from.Y == y)) {
    // A level or upright thin line is a one-pixel-wide box without its last point.
    const Rect span = from.Y == y ? (x > from.X ? Rect{from.X, y, x, y + 1} : Rect{x + 1, y, from.X + 1, y + 1})
                                  : (y > from.Y ? Rect{x, from.Y, x + 1, y} : Rect{x, y + 1, x + 1, from.Y + 1});
    PaintEdges(&span, 1, pen.Color);
    return;
  }
  StrokePen({from, Point{x, y}}, false);
}

void DeviceContext::PaintEdges(const Rect* rects, int count, Color color) {
  if (state_.rop2 == R2_COPYPEN) {
    // Whole pixels in one fill, as a bare Cairo program would draw them.
    PaintShape(
        [&](cairo_t* cr) {
          for (int i = 0; i < count; ++i)
            if (!rects[i].IsEmpty()) RectPath(cr, rects[i]);
          cairo_fill(cr);
        },
        Brush::Solid(color), R2_COPYPEN, rects[0]);
    return;
  }
  std::vector<Point> pixels;
  for (int i = 0; i < count; ++i)
    for (int y = rects[i].Top; y < rects[i].Bottom; ++y)
      for (int x = rects[i].Left; x < rects[i].Right; ++x) pixels.push_back(Point{x, y});
  PaintPixels(pixels, color, state_.rop2, nullptr);
}

void DeviceContext::Polyline(std::span<const Point> points) {
  if (points.size() < 2) return;
  StrokePen(std::vector<Point>(points.begin(), points.end()), false);
}

void DeviceContext::Rectangle(const Rect& rect) {
  const Rect r = Normalized(rect);
  const Pen& pen = state_.pen;
  auto fill = [&](const Rect& area) {
    if (area.IsEmpty()) return;
    PaintShape([&](cairo_t* cr) { RectPath(cr, area); cairo_fill(cr); }, state_.brush, state_.rop2, area);
  };
  if (pen.Style == PS_NULL) {
    fill(Rect{r.Left, r.Top, r.Right - 1, r.Bottom - 1});
    return;
  }
  const int w = pen.Width;
  fill(Rect{r.Left + w, r.Top + w, r.Right - w, r.Bottom - w});
  if (r.Width() <= 0 || r.Height() <= 0) return;
  if (raster_ && w <= 1 && !IsStyled(pen)) {
    // The outline's pixels, each once: the top and bottom rows and the columns between.
    const Rect edges[4] = {{r.Left, r.Top, r.Right, r.Top + 1},
                           {r.Left, r.Bottom - 1, r.Right, r.Bottom},
                           {r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1},
                           {r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}};
    PaintEdges(edges, r.Height() == 1 ? 1 : r.Width() == 1 ? 3 : 4, pen.Color);
    return;
  }
  if ((raster_ && w <= 1) || (!raster_ && IsStyled(pen) && w <= TextScale())) {
    StrokePen({Point{r.Left, r.Top}, Point{r.Right - 1, r.Top}, Point{r.Right - 1, r.Bottom - 1},
               Point{r.Left, r.Bottom - 1}},
              true);
    return;
  }
  // Wide pens stay inside the rectangle.
  const double h = w / 2.0;
  PaintShape(
      [&](cairo_t* cr) {
        cairo_set_line_width(cr, w);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_rectangle(cr, r.Left + h, r.Top + h, std::max(0.0, r.Width() - 2 * h), std::max(0.0, r.Height() - 2 * h));
        cairo_stroke(cr);
      },
      Brush::Solid(pen.Color), state_.rop2, r);
}

void DeviceContext::Ellipse(const Rect& rect) {
  const Rect r = Normalized(rect);
  if (r.IsEmpty()) return;
  const Pen& pen = state_.pen;
  const bool nullPen = pen.Style == PS_NULL;
  const Rect area = nullPen ? Rect{r.Left, r.Top, r.Right - 1, r.Bottom - 1} : r;
  PaintShape(
      [&](cairo_t* cr) {
        EllipsePath(cr, (area.Left + area.Right) / 2.0, (area.Top + area.Bottom) / 2.0, area.Width() / 2.0,
                    area.Height() / 2.0);
        cairo_fill(cr);
      },
      state_.brush, state_.rop2, area);
  if (nullPen) return;
  const double cx = (r.Left + r.Right - 1) / 2.0, cy = (r.Top + r.Bottom - 1) / 2.0;
  if (raster_ && pen.Width <= 1) {
    const double a = (r.Width() - 1) / 2.0, b = (r.Height() - 1) / 2.0;
    const int steps = std::max(16, static_cast<int>(4 * (a + b)));
    std::vector<Point> pts;
    for (int i = 0; i < steps; ++i) {
      const double t = 2 * kPi * i / steps;
      Point p{static_cast<int>(std::lround(cx + a * std::cos(t))), static_cast<int>(std::lround(cy + b * std::sin(t)))};
      if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
    }
    StrokePen(pts, true);
    return;
  }
  const double w = pen.Width, off = raster_ ? 0.5 : 0.0;
  PaintShape(
      [&](cairo_t* cr) {
        cairo_set_line_width(cr, w);
        EllipsePath(cr, cx + off, cy + off, std::max(0.0, (r.Width() - w) / 2.0), std::max(0.0, (r.Height() - w) / 2.0));
        cairo_stroke(cr);
      },
      Brush::Solid(pen.Color), state_.rop2, r);
}

void DeviceContext::Polygon(std::span<const Point> points) {
  if (points.size() < 2) return;
  const Rect bounds = BoundsOf(points, 0);
  PaintShape(
      [&](cairo_t* cr) {
        cairo_set_fill_rule(cr, state_.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, points[0].X, points[0].Y);
        for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].X, points[i].Y);
        cairo_close_path(cr);
        cairo_fill(cr);
      },
      state_.brush, state_.rop2, bounds);
  StrokePen(std::vector<Point>(points.begin(), points.end()), true);
}

void DeviceContext::ArcShape(const Rect& rect, Point start, Point end, int kind) {
  const Rect r = Normalized(rect);
  if (r.IsEmpty()) return;
  const bool nullPen = state_.pen.Style == PS_NULL;
  // Directions are taken from the centre of the bounding rectangle.
  const double mx = (r.Left + r.Right) / 2.0, my = (r.Top + r.Bottom) / 2.0;
  auto params = [&](double a, double b, double& t0, double& t1) {
    t0 = EllipseParam(a, b, start.X - mx, start.Y - my);
    t1 = ArcEnd(t0, EllipseParam(a, b, end.X - mx, end.Y - my));
  };
  if (kind != 0) {
    const Rect area = nullPen ? Rect{r.Left, r.Top, r.Right - 1, r.Bottom - 1} : r;
    const double cx = (area.Left + area.Right) / 2.0, cy = (area.Top + area.Bottom) / 2.0;
    const double a = area.Width() / 2.0, b = area.Height() / 2.0;
    double t0 = 0, t1 = 0;
    params(a, b, t0, t1);
    PaintShape(
        [&](cairo_t* cr) {
          if (kind == 1) cairo_move_to(cr, cx, cy);
          ArcPath(cr, cx, cy, a, b, t0, t1);
          cairo_close_path(cr);
          cairo_fill(cr);
        },
        state_.brush, state_.rop2, area);
  }
  if (nullPen) return;
  const double cx = (r.Left + r.Right - 1) / 2.0, cy = (r.Top + r.Bottom - 1) / 2.0;
  const double a = (r.Width() - 1) / 2.0, b = (r.Height() - 1) / 2.0;
  double t0 = 0, t1 = 0;
  params(std::max(a, 0.5), std::max(b, 0.5), t0, t1);
  std::vector<Point> pts;
  ArcPoints(pts, cx, cy, a, b, t0, t1);
  if (kind == 1) pts.push_back(Point{static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy))});
  // An open arc reaches its end point.
  StrokePen(pts, kind != 0, kind == 0);
}

void DeviceContext::Arc(const Rect& r, Point start, Point end) { ArcShape(r, start, end, 0); }
void DeviceContext::Pie(const Rect& r, Point start, Point end) { ArcShape(r, start, end, 1); }
void DeviceContext::Chord(const Rect& r, Point start, Point end) { ArcShape(r, start, end, 2); }

void DeviceContext::RoundRect(const Rect& rect, int ellipseW, int ellipseH) {
  const Rect r = Normalized(rect);
  if (r.IsEmpty()) return;
  const bool nullPen = state_.pen.Style == PS_NULL;
  // The outline runs through the outermost pixels (of the rectangle one pixel smaller
  // with the null pen); the fill takes every pixel inside it, row by row, so it never
  // shows outside the outline.
  const Rect area = nullPen ? Rect{r.Left, r.Top, r.Right - 1, r.Bottom - 1} : r;
  if (area.IsEmpty()) return;
  const double a = std::max(0, std::min(ellipseW, area.Width()) - 1) / 2.0;
  const double b = std::max(0, std::min(ellipseH, area.Height()) - 1) / 2.0;
  std::vector<Point> pts;
  RoundCorners(area.Left, area.Top, area.Right - 1, area.Bottom - 1, a, b,
               [&](double cx, double cy, double t0, double t1) { ArcPoints(pts, cx, cy, a, b, t0, t1); });
  std::vector<std::pair<int, int>> rows(static_cast<size_t>(area.Height()), {area.Right, area.Left - 1});
  for (const Point& p : pts) {
    auto& row = rows[static_cast<size_t>(std::clamp(p.Y - area.Top, 0, area.Height() - 1))];
    row.first = std::min(row.first, p.X);
    row.second = std::max(row.second, p.X);
  }
  // Rows no corner reaches lie between the corners: they run from side to side.
  for (auto& row : rows)
    if (row.first > row.second) row = {area.Left, area.Right - 1};
  std::vector<Rect> spans;
  const int inset = nullPen ? 0 : 1;
  for (int i = 0; i < area.Height(); ++i) {
    const Rect span{rows[static_cast<size_t>(i)].first + inset, area.Top + i, rows[static_cast<size_t>(i)].second + 1 - inset,
                    area.Top + i + 1};
    if (!span.IsEmpty()) spans.push_back(span);
  }
  if (!spans.empty())
    PaintShape(
        [&](cairo_t* cr) {
          for (const Rect& span : spans) RectPath(cr, span);
          cairo_fill(cr);
        },
        state_.brush, state_.rop2, area);
  if (!nullPen) StrokePen(pts, true);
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
  PaintShape([&](cairo_t* cr) { RectPath(cr, r); cairo_fill(cr); }, brush, R2_COPYPEN, r);
}

void DeviceContext::FrameRect(const Rect& r, const Brush& brush) {
  if (r.IsEmpty()) return;
  // The rectangle less its inside: the top and bottom rows and the sides between them (the
  // whole rectangle when nothing is inside), as one path.
  PaintShape(
      [&](cairo_t* cr) {
        if (r.Width() <= 2 || r.Height() <= 2) {
          RectPath(cr, r);
        } else {
          RectPath(cr, {r.Left, r.Top, r.Right, r.Top + 1});
          RectPath(cr, {r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
          RectPath(cr, {r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
          RectPath(cr, {r.Left, r.Bottom - 1, r.Right, r.Bottom});
        }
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

// ---------------------------------------------------------------- text

TextTarget DeviceContext::TextFor() const { return raster_ ? TextTarget::Screen : TextTarget::Page; }

// Screen text starts on whole pixels (its glyphs, baseline and underline then fall on
// the pixel grid); a page keeps exact positions.
double DeviceContext::Snap(double v) const { return raster_ ? std::floor(v + 1e-6) : v; }

void DeviceContext::DrawLayout(void* layout, double x, double y) {
  if (raster_) {
    // The first baseline on a whole pixel: glyphs and keyboard underlines stay sharp.
    const double base = pango_layout_get_baseline(static_cast<PangoLayout*>(layout)) / double(PANGO_SCALE);
    y = std::round(y + base) - base;
  }
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, TextScale(), TextScale());
  SetSourceColor(cr_, state_.textColor);
  pango_cairo_show_layout(cr_, static_cast<PangoLayout*>(layout));
  cairo_restore(cr_);
}

Rect DeviceContext::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return Rect{};
  PangoLayout* layout = TextEngine::SharedLayout(TextFor(), state_.font, text);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double k = TextScale() / PANGO_SCALE;
  const double w = logical.width * k, h = logical.height * k, base = pango_layout_get_baseline(layout) * k;
  const int align = state_.textAlign;
  if (align & TA_UPDATECP) { x = state_.position.X; y = state_.position.Y; }
  double x0 = x, y0 = y;
  if ((align & TA_CENTER) == TA_CENTER) x0 = x - w / 2;
  else if (align & TA_RIGHT) x0 = x - w;
  if ((align & TA_BASELINE) == TA_BASELINE) y0 = y - base;
  else if (align & TA_BOTTOM) y0 = y - h;
  x0 = Snap(x0);  // DrawLayout puts the baseline on a whole pixel
  if (state_.bkMode == OPAQUE) {
    cairo_save(cr_);
    SetSourceColor(cr_, state_.bkColor);
    cairo_rectangle(cr_, x0, y0, w, h);
    cairo_fill(cr_);
    cairo_restore(cr_);
  }
  DrawLayout(layout, x0, y0);
  if (align & TA_UPDATECP) {
    const int advance = static_cast<int>(std::ceil(w - 1e-9));
    if ((align & TA_CENTER) == TA_CENTER) {
    } else if (align & TA_RIGHT) state_.position.X = x - advance;
    else state_.position.X = x + advance;
  }
  const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
  return Rect{left, top, left + static_cast<int>(std::lround(w)), top + static_cast<int>(std::lround(h))};
}

void DeviceContext::ExtTextOut(int x, int y, int options, const Rect* rect, std::string_view text) {
  if (rect && (options & ETO_OPAQUE)) {
    cairo_save(cr_);
    SetSourceColor(cr_, state_.bkColor);
    RectPath(cr_, *rect);
    cairo_fill(cr_);
    cairo_restore(cr_);
  }
  if (rect && (options & ETO_CLIPPED)) {
    cairo_save(cr_);
    RectPath(cr_, *rect);
    cairo_clip(cr_);
    TextOut(x, y, text);
    cairo_restore(cr_);
    return;
  }
  TextOut(x, y, text);
}

int DeviceContext::DrawText(std::string_view text, Rect& rect, int format) {
  // Keyboard prefixes: "&x" underlines x, "&&" is one "&".
  std::string shown;
  int underline = -1;
  if (format & DT_NOPREFIX) {
    shown.assign(text);
  } else {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '&' && i + 1 < text.size()) {
        ++i;
        if (text[i] != '&' && underline < 0 && !(format & DT_HIDEPREFIX)) underline = static_cast<int>(shown.size());
      } else if (text[i] == '&') {
        continue;
      }
      shown.push_back(text[i]);
    }
  }
  const bool single = format & DT_SINGLELINE;
  const double scale = TextScale();
  const int widthUnits = static_cast<int>(std::lround(rect.Width() / scale * PANGO_SCALE));
  const bool wrap = (format & DT_WORDBREAK) && !single;
  const int ellipsis = format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
  // A text without a keyboard underline drawn again is not laid out again: its kept layout
  // gets the whole set-up below each time (Pango lays it out anew only when that changes).
  bool owned = true;
  PangoLayout* layout = underline < 0 ? TextEngine::DrawnLayout(TextFor(), state_.font, shown, single, owned)
                                      : TextEngine::NewLayout(TextFor(), state_.font, shown, single, underline);
  const bool boxed = (wrap || ellipsis) && rect.Width() > 0;
  pango_layout_set_width(layout, boxed ? widthUnits : -1);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  pango_layout_set_ellipsize(layout, !boxed || !ellipsis ? PANGO_ELLIPSIZE_NONE
                                     : (format & DT_PATH_ELLIPSIS) ? PANGO_ELLIPSIZE_MIDDLE
                                                                   : PANGO_ELLIPSIZE_END);
  pango_layout_set_height(layout, boxed && ellipsis && wrap ? static_cast<int>(rect.Height() / scale * PANGO_SCALE) : -1);
  pango_layout_set_alignment(layout, (format & DT_CENTER)  ? PANGO_ALIGN_CENTER
                                     : (format & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                           : PANGO_ALIGN_LEFT);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double k = scale / PANGO_SCALE;
  const double w = logical.width * k, h = shown.empty() ? GetTextMetrics().Height : logical.height * k;
  const int height = static_cast<int>(std::lround(h));
  if (format & DT_CALCRECT) {
    // Whole pixels that hold the text: a width rounded down would wrap its last word
    // when the text is drawn into the rectangle.
    rect.Right = rect.Left + static_cast<int>(std::ceil(w - 1e-9));
    rect.Bottom = rect.Top + height;
    if (owned) g_object_unref(layout);
    return height;
  }
  // Where the layout box starts: with a width set Pango aligns inside it, otherwise the
  // block is placed by hand.
  double x0 = rect.Left;
  if (!boxed) {
    if (format & DT_CENTER) x0 = Snap(rect.Left + (rect.Width() - w) / 2);
    else if (format & DT_RIGHT) x0 = Snap(rect.Right - w);
  }
  double y0 = rect.Top;
  if (single && (format & DT_VCENTER)) y0 = Snap(rect.Top + (rect.Height() - h) / 2);
  else if (single && (format & DT_BOTTOM)) y0 = Snap(rect.Bottom - h);
  cairo_save(cr_);
  if (!(format & DT_NOCLIP)) {
    RectPath(cr_, rect);
    cairo_clip(cr_);
  }
  if (state_.bkMode == OPAQUE && !shown.empty()) {
    SetSourceColor(cr_, state_.bkColor);
    cairo_rectangle(cr_, x0 + logical.x * k, y0, w, h);
    cairo_fill(cr_);
  }
  if (!shown.empty()) DrawLayout(layout, x0, y0);
  cairo_restore(cr_);
  if (owned) g_object_unref(layout);
  return height;
}

Size DeviceContext::GetTextExtent(std::string_view text) const {
  const int width = raster_ ? state_.font.TextWidth(text)
                            : static_cast<int>(std::lround(state_.font.TextWidthExact(text) * TextScale()));
  return Size{width, GetTextMetrics().Height};
}

TextMetrics DeviceContext::GetTextMetrics() const {
  double ascent = 0, descent = 0, ave = 0;
  TextEngine::Extents(TextFor(), state_.font, ascent, descent, ave);
  const double s = TextScale();
  TextMetrics m;
  m.Ascent = static_cast<int>(std::lround(ascent * s));
  m.Descent = static_cast<int>(std::lround(descent * s));
  m.Height = m.Ascent + m.Descent;
  m.AveCharWidth = static_cast<int>(std::lround(ave * s));
  return m;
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
