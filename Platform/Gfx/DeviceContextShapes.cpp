#include "Platform/Gfx/DeviceContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <utility>

#include "Platform/Gfx/Internal/DcShared.h"
#include "Platform/Runtime/Error.h"

namespace qor::gfx {

using namespace dc;

namespace {

constexpr double kPi = 3.14159265358979323846;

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

std::string Rop2Name(int rop) {
  static constexpr const char* kNames[] = {"R2_BLACK", "R2_NOTMERGEPEN", "R2_MASKNOTPEN", "R2_NOTCOPYPEN",
                                           "R2_MASKPENNOT", "R2_NOT", "R2_XORPEN", "R2_NOTMASKPEN",
                                           "R2_MASKPEN", "R2_NOTXORPEN", "R2_NOP", "R2_MERGENOTPEN",
                                           "R2_COPYPEN", "R2_MERGEPENNOT", "R2_MERGEPEN", "R2_WHITE"};
  return rop >= R2_BLACK && rop <= R2_WHITE ? kNames[rop - 1] : std::to_string(rop);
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
  if (raster_ && state_.rop2 == R2_COPYPEN) {
    // On the screen whole pixels under the copy operation are set directly, the pixels a
    // Cairo fill of the rectangles gives, without its path and source set-up (which costs
    // more than a bar's outline: a board draws them by the thousand).
    for (int i = 0; i < count; ++i)
      if (!rects[i].IsEmpty()) FillPixels(rects[i], color);
    return;
  }
  if (state_.rop2 == R2_COPYPEN) {
    // Elsewhere the whole pixels in one fill.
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
    // A solid inside copied onto the screen: its pixels are set as FillRect sets them.
    if (raster_ && state_.rop2 == R2_COPYPEN && state_.brush.GetKind() == Brush::Kind::Solid)
      return FillPixels(area, state_.brush.GetColor());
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

}  // namespace qor::gfx
