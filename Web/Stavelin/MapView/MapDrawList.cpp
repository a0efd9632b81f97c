/*
 * Records drawing calls as small operations and makes them later on a device context. An operation
 * that needs a pen, brush or marker holds its index in a separate list, so those lists can grow
 * while recording goes on. Draw changes nothing in the record and can be repeated.
 */
#include "Web/Stavelin/MapView/MapDrawList.h"

#include "Platform/Gfx/DeviceContext.h"

namespace qor::stavelin {

void MapDrawList::SelectPen(const gfx::Pen& pen) {
  // The index is the size before the push, which is the place the pen gets.
  ops_.push_back({Kind::SelectPen, 0, static_cast<uint32_t>(pens_.size())});
  pens_.push_back(pen);
}

void MapDrawList::RestorePen() { ops_.push_back({Kind::RestorePen}); }

// Brushes are compared by address, not by look, so two equal brushes in different objects are kept
// twice.
uint32_t MapDrawList::BrushIndex(const gfx::Brush& brush) {
  // A pass hands in a handful of table brushes, each thousands of times.
  for (const auto& [source, index] : brushSources_)
    if (source == &brush) return index;
  const auto index = static_cast<uint32_t>(brushes_.size());
  brushes_.push_back(brush);
  brushSources_.emplace_back(&brush, index);
  return index;
}

void MapDrawList::Ellipse(const gfx::Brush& brush, const gfx::Rect& r) {
  ops_.push_back({Kind::Ellipse, 0, BrushIndex(brush), r});
}

void MapDrawList::Line(gfx::Point a, gfx::Point b) { ops_.push_back({Kind::Line, 0, 0, {a.X, a.Y, b.X, b.Y}}); }

void MapDrawList::Marker(gfx::Region region, const gfx::Brush* fill, const gfx::Brush& frame, int w) {
  ops_.push_back({Kind::Marker, w, static_cast<uint32_t>(markers_.size())});
  // Without a fill an empty brush holds the place, and Draw goes by the filled flag alone.
  markers_.push_back({std::move(region), fill != nullptr, fill ? *fill : gfx::Brush(), frame});
}

void MapDrawList::Draw(gfx::DeviceContext& dc) const {
  // Works as a stack, so pens can be nested: after selecting A and then B, the first restore
  // brings back A.
  std::vector<gfx::Pen> previous;
  for (const Op& op : ops_) {
    switch (op.kind) {
      case Kind::SelectPen:
        previous.push_back(dc.SelectPen(pens_[op.index]));
        break;
      case Kind::RestorePen:
        if (previous.empty()) break;  // recorded only after its SelectPen
        dc.SelectPen(previous.back());
        previous.pop_back();
        break;
      case Kind::Ellipse: {
        const gfx::Brush before = dc.SelectBrush(brushes_[op.index]);
        dc.Ellipse(op.rect);
        dc.SelectBrush(before);
        break;
      }
      case Kind::Line:
        dc.MoveTo(op.rect.Left, op.rect.Top);
        dc.LineTo(op.rect.Right, op.rect.Bottom);
        break;
      case Kind::Marker: {
        const MarkerOp& m = markers_[op.index];
        if (m.filled) dc.FillRegion(m.region, m.fill);
        dc.FrameRegion(m.region, m.frame, op.width, op.width);
        break;
      }
    }
  }
}

}  // namespace qor::stavelin
