#include "Platform/Gfx/DeviceContext.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Platform/Gfx/Internal/DcShared.h"
#include "Platform/Gfx/Internal/TextEngine.h"
#include "Platform/Runtime/Error.h"

namespace qor::gfx {

using namespace dc;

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
    // One device unit to the pixel: the layout is shown from the point, the colour its
    // source; every other drawing sets its own source and path, so nothing is restored.
    cairo_move_to(cr_, x, y);
    SetSourceColor(cr_, state_.textColor);
    pango_cairo_show_layout(cr_, static_cast<PangoLayout*>(layout));
    cairo_new_path(cr_);
    return;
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

}  // namespace qor::gfx
