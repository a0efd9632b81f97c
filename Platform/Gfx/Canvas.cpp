#include "Platform/Gfx/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Gfx/Internal/TextEngine.h"
#include "Platform/Gfx/Twips.h"

namespace qor::gfx {

namespace {


std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

Canvas::Canvas(double unitsPerInch) : unitsPerInch_(unitsPerInch) {}

// ---------------------------------------------------------------- scale

double Canvas::TwipsPerUnit(int mode, bool horizontal) const {
  switch (mode) {
    case vbUser: {
      const double device = horizontal ? DeviceWidth() : DeviceHeight();
      const double user = horizontal ? scaleWidth_ : scaleHeight_;
      return device * TwipsPerInch / unitsPerInch_ / user;
    }
    case vbTwips: return 1;
    case vbPoints: return 20;
    case vbPixels: return TwipsPerInch / unitsPerInch_;
    case vbCharacters: return horizontal ? 120 : 240;
    case vbInches: return TwipsPerInch;
    case vbMillimeters: return TwipsPerInch / 25.4;
    case vbCentimeters: return TwipsPerInch / 2.54;
    case vbHimetric: return TwipsPerInch / 2540.0;
    default: Raise(err::InvalidProcedureCall, "ScaleMode");
  }
}

double Canvas::UnitsPerDeviceX() const { return TwipsPerInch / unitsPerInch_ / TwipsPerUnit(scaleMode_, true); }
double Canvas::UnitsPerDeviceY() const { return TwipsPerInch / unitsPerInch_ / TwipsPerUnit(scaleMode_, false); }

void Canvas::SetScaleMode(int mode) {
  if (mode < vbUser || mode > vbHimetric) Raise(err::InvalidPropertyValue, "ScaleMode");
  if (mode == vbUser) {
    // Keep the current mapping, now expressed as a user scale.
    const double w = ScaleWidth(), h = ScaleHeight();
    scaleWidth_ = w;
    scaleHeight_ = h;
  } else {
    scaleLeft_ = scaleTop_ = 0;
  }
  scaleMode_ = mode;
}

double Canvas::ScaleWidth() const {
  return scaleMode_ == vbUser ? scaleWidth_ : DeviceWidth() * UnitsPerDeviceX();
}
double Canvas::ScaleHeight() const {
  return scaleMode_ == vbUser ? scaleHeight_ : DeviceHeight() * UnitsPerDeviceY();
}

void Canvas::SetScaleLeft(double v) {
  SetScaleMode(vbUser);
  scaleLeft_ = v;
}
void Canvas::SetScaleTop(double v) {
  SetScaleMode(vbUser);
  scaleTop_ = v;
}
void Canvas::SetScaleWidth(double v) {
  if (v == 0) Raise(err::InvalidPropertyValue, "ScaleWidth");
  SetScaleMode(vbUser);
  scaleWidth_ = v;
}
void Canvas::SetScaleHeight(double v) {
  if (v == 0) Raise(err::InvalidPropertyValue, "ScaleHeight");
  SetScaleMode(vbUser);
  scaleHeight_ = v;
}

void Canvas::Scale(double x1, double y1, double x2, double y2) {
  if (x1 == x2 || y1 == y2) Raise(err::InvalidPropertyValue, "Scale");
  scaleMode_ = vbUser;
  scaleLeft_ = x1;
  scaleTop_ = y1;
  scaleWidth_ = x2 - x1;
  scaleHeight_ = y2 - y1;
}

void Canvas::CopySettingsFrom(const Canvas& other) {
  scaleMode_ = other.scaleMode_;
  scaleLeft_ = other.scaleLeft_;
  scaleTop_ = other.scaleTop_;
  scaleWidth_ = other.scaleWidth_;
  scaleHeight_ = other.scaleHeight_;
  fillColor_ = other.fillColor_;
  fillStyle_ = other.fillStyle_;
  drawWidth_ = other.drawWidth_;
  drawStyle_ = other.drawStyle_;
  drawMode_ = other.drawMode_;
  fontTransparent_ = other.fontTransparent_;
}

void Canvas::ScaleReset() {
  scaleMode_ = vbTwips;
  scaleLeft_ = scaleTop_ = 0;
}

double Canvas::ScaleX(double value, int from, std::optional<int> to) const {
  return value * TwipsPerUnit(from, true) / TwipsPerUnit(to.value_or(scaleMode_), true);
}

double Canvas::ScaleY(double value, int from, std::optional<int> to) const {
  return value * TwipsPerUnit(from, false) / TwipsPerUnit(to.value_or(scaleMode_), false);
}

double Canvas::TwipsFromWidth(double w) const { return std::fabs(w * TwipsPerUnit(scaleMode_, true)); }
double Canvas::TwipsFromHeight(double h) const { return std::fabs(h * TwipsPerUnit(scaleMode_, false)); }
double Canvas::WidthFromTwips(double twips) const { return std::fabs(twips / TwipsPerUnit(scaleMode_, true)); }
double Canvas::HeightFromTwips(double twips) const { return std::fabs(twips / TwipsPerUnit(scaleMode_, false)); }

int Canvas::DeviceX(double x) const { return static_cast<int>(std::floor((x - scaleLeft_) / UnitsPerDeviceX() + 0.5)); }
int Canvas::DeviceY(double y) const { return static_cast<int>(std::floor((y - scaleTop_) / UnitsPerDeviceY() + 0.5)); }

// ---------------------------------------------------------------- settings

void Canvas::SetForeColor(Color c) {
  try { TranslateColor(c); } catch (const Error&) { Raise(err::InvalidPropertyValue, "ForeColor"); }
  foreColor_ = c;
}
void Canvas::SetBackColor(Color c) {
  try { TranslateColor(c); } catch (const Error&) { Raise(err::InvalidPropertyValue, "BackColor"); }
  backColor_ = c;
}
void Canvas::SetFillColor(Color c) {
  try { TranslateColor(c); } catch (const Error&) { Raise(err::InvalidPropertyValue, "FillColor"); }
  fillColor_ = c;
}
void Canvas::SetFillStyle(int style) {
  if (style < vbFSSolid || style > vbDiagonalCross) Raise(err::InvalidPropertyValue, "FillStyle");
  fillStyle_ = style;
}
void Canvas::SetDrawWidth(int width) {
  if (width < 1 || width > 32767) Raise(err::InvalidPropertyValue, "DrawWidth");
  drawWidth_ = width;
}
void Canvas::SetDrawStyle(int style) {
  if (style < vbSolid || style > vbInsideSolid) Raise(err::InvalidPropertyValue, "DrawStyle");
  drawStyle_ = style;
}
void Canvas::SetDrawMode(int mode) {
  if (mode < R2_BLACK || mode > R2_WHITE) Raise(err::InvalidPropertyValue, "DrawMode");
  drawMode_ = mode;
}

int Canvas::PenWidth() const {
  // DrawWidth counts screen pixels, so a printed line is as thick as on the screen.
  return std::max(1, static_cast<int>(std::lround(drawWidth_ * unitsPerInch_ / PixelsPerInch)));
}

void Canvas::PrepareLine(DeviceContext& dc, Color color) const {
  dc.SelectPen(Pen{drawStyle_, PenWidth(), color});
  dc.SetROP2(drawMode_);
  dc.SetBkMode(TRANSPARENT);
}

void Canvas::Finish(const Rect& area) {
  drawnArea_ = area;
  Drawn();
}

DeviceContext& Canvas::hDC() {
  DeviceContext& dc = DrawingContext();
  dc.SelectFont(Font());
  dc.SetTextColor(ForeColor());
  dc.SetBkColor(BackColor());
  dc.SetBkMode(fontTransparent_ ? TRANSPARENT : OPAQUE);
  return dc;
}

// ---------------------------------------------------------------- drawing methods

void Canvas::Clear(DeviceContext& dc, const Rect& area) { dc.FillRect(area, Brush::Solid(BackColor())); }

void Canvas::Cls() {
  DeviceContext& dc = DrawingContext();
  const Rect all{0, 0, DeviceWidth(), DeviceHeight()};
  {
    DcGuard keep(dc);
    dc.SetOrigin(0, 0);
    dc.SelectClipRegion(nullptr);
    Clear(dc, all);
  }
  currentX_ = currentY_ = 0;
  Finish(all);
}

void Canvas::PSet(double x, double y, std::optional<Color> color, bool step) {
  if (step) x += currentX_, y += currentY_;
  DeviceContext& dc = DrawingContext();
  const Color c = color.value_or(ForeColor());
  const int dx = DeviceX(x), dy = DeviceY(y);
  Rect area{dx, dy, dx + 1, dy + 1};
  {
    DcGuard keep(dc);
    dc.SetROP2(drawMode_);
    if (drawWidth_ <= 1 && dc.IsRaster()) {
      dc.SelectPen(Pen::Solid(c));
      dc.MoveTo(dx, dy);
      dc.LineTo(dx + 1, dy);
    } else {
      const int w = PenWidth();
      area = Rect{dx - w / 2, dy - w / 2, dx - w / 2 + w + 1, dy - w / 2 + w + 1};
      dc.SelectPen(Pen::Null());
      dc.SelectBrush(Brush::Solid(c));
      dc.Ellipse(area);
    }
  }
  currentX_ = x;
  currentY_ = y;
  Finish(area);
}

Color Canvas::Point(double x, double y) {
  const int dx = DeviceX(x), dy = DeviceY(y);
  if (dx < 0 || dy < 0 || dx >= DeviceWidth() || dy >= DeviceHeight()) return CLR_INVALID;
  return DrawingContext().GetPixel(dx, dy);
}

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<Color> color, LineKind kind, bool step1,
                  bool step2) {
  if (step1) x1 += currentX_, y1 += currentY_;
  if (step2) x2 += x1, y2 += y1;
  DeviceContext& dc = DrawingContext();
  const Color c = color.value_or(ForeColor());
  const int ax = DeviceX(x1), ay = DeviceY(y1), bx = DeviceX(x2), by = DeviceY(y2);
  const Rect box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1};
  Rect area = box;
  if (kind == LineKind::BF && drawMode_ == R2_COPYPEN) {
    // A box in one colour that replaces what is there: its pixels are set straight, with
    // nothing of the context's pen, brush or mode to select and restore (the pages of the
    // boards and the calendar draw thousands of these).
    dc.FillRect(box, Brush::Solid(c));
  } else {
    DcGuard keep(dc);
    switch (kind) {
      case LineKind::None: {
        PrepareLine(dc, c);
        dc.MoveTo(ax, ay);
        dc.LineTo(bx, by);
        const int w = PenWidth();
        area = Rect{box.Left - w, box.Top - w, box.Right + w, box.Bottom + w};
        break;
      }
      case LineKind::B:
        PrepareLine(dc, c);
        dc.SelectBrush(Brush::ForFillStyle(fillStyle_, fillColor_));
        dc.Rectangle(box);
        break;
      case LineKind::BF:
        // Outline and inside in one colour: the whole box, each pixel once (so XOR
        // drawn twice restores it). The null pen fills one pixel short of the rectangle.
        dc.SelectPen(Pen::Null());
        dc.SetROP2(drawMode_);
        dc.SelectBrush(Brush::Solid(c));
        dc.Rectangle(Rect{box.Left, box.Top, box.Right + 1, box.Bottom + 1});
        break;
    }
  }
  currentX_ = x2;
  currentY_ = y2;
  Finish(area);
}

void Canvas::LineTo(double x2, double y2, std::optional<Color> color, LineKind kind, bool step2) {
  Line(currentX_, currentY_, x2, y2, color, kind, false, step2);
}

void Canvas::Circle(double x, double y, double radius, std::optional<Color> color, double aspect, bool step) {
  DrawCircle(x, y, radius, color, nullptr, aspect, step);
}

void Canvas::Circle(double x, double y, double radius, std::optional<Color> color, ArcAngles angles, double aspect,
                    bool step) {
  constexpr double kTurn = 2 * 3.14159265358979323846;
  if (!(std::fabs(angles.Start) <= kTurn + 1e-9) || !(std::fabs(angles.End) <= kTurn + 1e-9))
    Raise(err::InvalidProcedureCall, "Circle");
  DrawCircle(x, y, radius, color, &angles, aspect, step);
}

void Canvas::DrawCircle(double x, double y, double radius, std::optional<Color> color, const ArcAngles* angles,
                        double aspect, bool step) {
  if (radius < 0 || !(aspect > 0)) Raise(err::InvalidProcedureCall, "Circle");
  if (step) x += currentX_, y += currentY_;
  DeviceContext& dc = DrawingContext();
  const double along = std::fabs(radius / UnitsPerDeviceX());
  const double rx = aspect <= 1 ? along : along / aspect;
  const double ry = aspect <= 1 ? along * aspect : along;
  const int cx = DeviceX(x), cy = DeviceY(y);
  const int l = static_cast<int>(std::lround(cx - rx)), t = static_cast<int>(std::lround(cy - ry));
  const int r = static_cast<int>(std::lround(cx + rx)) + 1, b = static_cast<int>(std::lround(cy + ry)) + 1;
  {
    DcGuard keep(dc);
    PrepareLine(dc, color.value_or(ForeColor()));
    dc.SelectBrush(Brush::ForFillStyle(fillStyle_, fillColor_));
    if (!angles) {
      dc.Ellipse(Rect{l, t, r, b});
    } else {
      // A point far along each angle gives the direction; the device finds the ellipse.
      const double mx = (l + r) / 2.0, my = (t + b) / 2.0, far = 4.0 * (rx + ry + 1);
      auto toward = [&](double a) {
        return gfx::Point{static_cast<int>(std::lround(mx + far * std::cos(std::fabs(a)))),
                     static_cast<int>(std::lround(my - far * std::sin(std::fabs(a))))};
      };
      const bool radiusStart = angles->Start < 0, radiusEnd = angles->End < 0;
      const gfx::Point from = toward(angles->Start), to = toward(angles->End);
      if (radiusStart && radiusEnd) {
        dc.Pie(Rect{l, t, r, b}, from, to);
      } else {
        dc.Arc(Rect{l, t, r, b}, from, to);
        // One radius: from the centre to where the arc starts or ends.
        const double a = (r - l - 1) / 2.0, e = (b - t - 1) / 2.0, ecx = (l + r - 1) / 2.0, ecy = (t + b - 1) / 2.0;
        for (const double angle : {angles->Start, angles->End}) {
          if (angle >= 0) continue;
          const double th = std::fabs(angle), p = std::atan2(a * std::sin(th), e * std::cos(th));
          dc.MoveTo(static_cast<int>(std::lround(ecx)), static_cast<int>(std::lround(ecy)));
          dc.LineTo(static_cast<int>(std::lround(ecx + a * std::cos(p))), static_cast<int>(std::lround(ecy - e * std::sin(p))));
        }
      }
    }
  }
  currentX_ = x;
  currentY_ = y;
  Finish(Rect{l, t, r, b});
}

void Canvas::NewLine() {
  currentX_ = scaleLeft_;
  currentY_ += TextHeight("");
}

void Canvas::Print(std::string_view text, bool endLine) {
  DeviceContext* dc = nullptr;
  std::optional<DcGuard> keep;
  Rect area;
  for (size_t start = 0;;) {
    // One line at a time: up to CR LF, LF or CR.
    size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    const std::string_view line = text.substr(start, end - start);
    const bool last = end >= text.size();
    Rect cell;
    if (!line.empty()) {
      if (!dc) {
        dc = &DrawingContext();
        keep.emplace(*dc);
        dc->SelectFont(Font());
        dc->SetTextColor(ForeColor());
        dc->SetBkColor(BackColor());
        dc->SetBkMode(fontTransparent_ ? TRANSPARENT : OPAQUE);
        dc->SetTextAlign(TA_LEFT | TA_TOP);
      }
      cell = dc->TextOut(DeviceX(currentX_), DeviceY(currentY_), line);
      // Glyphs may reach a little past their cell (italics, overhangs).
      area = area.Union(Rect{cell.Left - 1, cell.Top - 1, cell.Right + 2, cell.Bottom + 1});
    }
    if (!last || endLine) NewLine();
    else currentX_ += cell.Width() * std::fabs(UnitsPerDeviceX());  // TextWidth(line), measured once
    if (last) break;
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  keep.reset();
  if (dc) Finish(area);
}

double Canvas::TextWidth(std::string_view text) const {
  // A screen measures hinted text in whole pixels, a page the design widths.
  const double scale = unitsPerInch_ / PixelsPerInch;
  const bool screen = unitsPerInch_ == PixelsPerInch;
  double widest = 0;
  for (std::string_view line : Lines(text))
    widest = std::max(widest, screen ? Font().TextWidth(line) : std::round(Font().TextWidthExact(line) * scale));
  return widest * std::fabs(UnitsPerDeviceX());
}

double Canvas::TextHeight(std::string_view text) const {
  // One line is as high as the device context reports the font: ascent and descent each
  // rounded at the device's resolution.
  double ascent = 0, descent = 0, ave = 0;
  const double scale = unitsPerInch_ / PixelsPerInch;
  TextEngine::Extents(scale == 1 ? TextTarget::Screen : TextTarget::Page, Font(), ascent, descent, ave);
  const double line = std::lround(ascent * scale) + std::lround(descent * scale);
  return static_cast<double>(Lines(text).size()) * line * std::fabs(UnitsPerDeviceY());
}

void Canvas::PaintPicture(const Picture& picture, double x, double y, std::optional<double> w,
                          std::optional<double> h, std::optional<double> sx, std::optional<double> sy,
                          std::optional<double> sw, std::optional<double> sh, uint32_t opcode) {
  if (picture.IsEmpty()) Raise(err::InvalidPicture, "PaintPicture");
  DeviceContext& dc = DrawingContext();
  const double pw = ScaleX(picture.WidthTwips(), vbTwips, scaleMode_);
  const double ph = ScaleY(picture.HeightTwips(), vbTwips, scaleMode_);
  // Scale units of the source part to picture pixels.
  auto srcX = [&](double v) { return static_cast<int>(std::lround(ScaleX(v, scaleMode_, vbTwips) / TwipsPerPixelX)); };
  auto srcY = [&](double v) { return static_cast<int>(std::lround(ScaleY(v, scaleMode_, vbTwips) / TwipsPerPixelY)); };
  const int dx = DeviceX(x), dy = DeviceY(y);
  // An omitted destination size is the source part's size; an omitted part the whole picture.
  const int dw = DeviceX(x + w.value_or(sw.value_or(pw))) - dx, dh = DeviceY(y + h.value_or(sh.value_or(ph))) - dy;
  const int px = sx ? srcX(*sx) : 0, py = sy ? srcY(*sy) : 0;
  const int pwid = sw ? srcX(*sw) : picture.WidthPixels() - px;
  const int phei = sh ? srcY(*sh) : picture.HeightPixels() - py;
  if (opcode == SRCCOPY) {
    dc.DrawPicture(picture, dx, dy, dw, dh, px, py, pwid, phei);
  } else {
    // Other operations combine the picture's pixels with what is there.
    Surface source(picture.WidthPixels(), picture.HeightPixels(), vbBlack);
    DeviceContext sdc(source);
    sdc.DrawPicture(picture, 0, 0, picture.WidthPixels(), picture.HeightPixels());
    dc.StretchBlt(dx, dy, dw, dh, source, px, py, pwid, phei, opcode);
  }
  Finish(Rect{std::min(dx, dx + dw), std::min(dy, dy + dh), std::max(dx, dx + dw), std::max(dy, dy + dh)});
}

}  // namespace qor::gfx
