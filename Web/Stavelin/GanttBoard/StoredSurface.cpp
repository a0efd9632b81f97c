#include "Web/Stavelin/GanttBoard/StoredSurface.h"

namespace qor::stavelin {

void StoredSurface::SetForeColor(forms::OleColor c) {
  UserControl::SetForeColor(c);
  Invalidate();
  PropertyChanged("ForeColor");
}

void StoredSurface::SetBackStyle(int16_t style) {
  backStyle_ = style;
  PropertyChanged("BackStyle");
}

void StoredSurface::SetBorderStyle(int16_t style) {
  borderStyle_ = style;
  PropertyChanged("BorderStyle");
}

}  // namespace qor::stavelin
