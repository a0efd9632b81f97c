/*
 * Stores the shared surface properties and converts colours and lengths for the derived controls.
 */
#include "Web/Stavelin/GanttBoard/StoredSurface.h"

#include "Platform/Runtime/Conversions.h"

namespace qor::stavelin {

void StoredSurface::SetForeColor(forms::OleColor c) {
  UserControl::SetForeColor(c);
  Invalidate();
  PropertyChanged("ForeColor");
}

// Only stores and marks the property; nothing is repainted.
void StoredSurface::SetBackStyle(int16_t style) {
  backStyle_ = style;
  PropertyChanged("BackStyle");
}

void StoredSurface::SetBorderStyle(int16_t style) {
  borderStyle_ = style;
  PropertyChanged("BorderStyle");
}

forms::OleColor StoredSurface::ReadColor(const forms::PropertyBag& bag, const std::string& name,
                                         forms::OleColor fallback) {
  // The colour travels as a signed number: the system colour 0x8000000F is stored as -2147483633
  // and the cast restores its bits.
  return static_cast<forms::OleColor>(CLng(bag.ReadProperty(name, static_cast<int32_t>(fallback))));
}

void StoredSurface::WriteColor(forms::PropertyBag& bag, const std::string& name, forms::OleColor color,
                               forms::OleColor fallback) {
  bag.WriteProperty(name, static_cast<int32_t>(color), static_cast<int32_t>(fallback));
}

// 2.5 gives 2 and 3.5 gives 4.
int StoredSurface::Whole(double v) { return static_cast<int>(RoundHalfEven(v)); }

}  // namespace qor::stavelin
