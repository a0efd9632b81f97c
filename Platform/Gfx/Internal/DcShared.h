#pragma once
// What the device context's sources share: the colour order swap, the refusal of what a page
// cannot print, rectangles put in order and added to a path. Only those sources include it.

#include <cairo.h>

#include <string>
#include <utility>

#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Error.h"

namespace qor::gfx::dc {

// 0x00BBGGRR <-> the surface's 0x00RRGGBB (the swap is its own inverse).
inline uint32_t Swap(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// A page has no pixels to read back: operations that combine with what is already drawn
// cannot be printed, and are refused rather than printed as something else.
[[noreturn]] inline void RefuseOnPage(const std::string& operation, const char* source) {
  Raise(err::InvalidProcedureCall, source, "The raster operation " + operation + " cannot be printed");
}

inline Rect Normalized(Rect r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
  return r;
}

inline void RectPath(cairo_t* cr, const Rect& r) { cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height()); }

}  // namespace qor::gfx::dc
