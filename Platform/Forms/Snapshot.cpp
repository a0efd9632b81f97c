#include "Platform/Forms/Snapshot.h"

#include <algorithm>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/DragFeedback.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Screen.h"

namespace qor::forms {
namespace {

// Leaves out of c's own drawing (dc's origin at c's corner) what its windowed children will
// paint over in full (their opaque areas inside c's inner area): drawn twice, those pixels
// would only be covered.
void LeaveOutOpaqueChildren(Control& c, gfx::DeviceContext& dc, const gfx::Rect& client) {
  const gfx::Rect parent = c.ScreenPixelRect();
  for (Control* child : c.PaintOrder()) {
    if (!child->Visible() || child->Windowless()) continue;
    const gfx::Rect opaque = child->OpaqueArea();
    if (opaque.IsEmpty()) continue;
    const gfx::Rect at = child->ScreenPixelRect().Offset(-parent.Left, -parent.Top);
    const gfx::Rect mine{at.Left, at.Top, at.Left + child->PixelWidth(), at.Top + child->PixelHeight()};
    dc.ExcludeClipRect(opaque.Offset(at.Left, at.Top).Intersect(mine).Intersect(client));
  }
}

// Draws c (its top-left corner at (x, y) of dc) and its visible children over it, each
// clipped to its container's inner area and to area (dc's pixels); what does not meet
// area is not drawn at all.
void DrawTree(Control& c, gfx::DeviceContext& dc, int x, int y, const gfx::Rect& area) {
  const int w = c.PixelWidth(), h = c.PixelHeight();
  const gfx::Rect mine = area.Intersect(gfx::Rect{x, y, x + w, y + h});
  if (mine.IsEmpty()) return;
  gfx::DcGuard keep(dc);
  dc.SetOrigin(x, y);
  const gfx::Rect invalid = mine.Offset(-x, -y);
  dc.IntersectClipRect(invalid);
  const gfx::Rect client = c.ClientRect();
  {
    gfx::DcGuard drawing(dc);
    LeaveOutOpaqueChildren(c, dc, client);
    c.Draw(PaintContext{dc, client, invalid});
  }
  const gfx::Rect inside = mine.Intersect(client.Offset(x, y));
  if (inside.IsEmpty()) return;
  for (Control* child : c.PaintOrder()) {
    if (!child->Visible()) continue;
    const gfx::Rect at = child->ScreenPixelRect(), parent = c.ScreenPixelRect();
    DrawTree(*child, dc, x + at.Left - parent.Left, y + at.Top - parent.Top, inside);
  }
}

}  // namespace

void Render(Control& window, gfx::DeviceContext& dc, const gfx::Rect& area) {
  window.Update();  // what is waiting to be painted is painted first
  DrawTree(window, dc, 0, 0, area);
  // A drag's picture lies over everything in the window.
  gfx::DcGuard keep(dc);
  dc.IntersectClipRect(area);
  DragFeedback::DrawOver(window, dc);
}

gfx::Surface Render(Control& window) {
  gfx::Surface surface(std::max(1, window.PixelWidth()), std::max(1, window.PixelHeight()));
  gfx::DeviceContext dc(surface);
  Render(window, dc, gfx::Rect{0, 0, surface.Width(), surface.Height()});
  return surface;
}

void Snapshot(Control& window, const std::string& file) { Render(window).WriteToPng(file); }

void Snapshot(int32_t hWnd, const std::string& file) {
  if (Control* c = Forms::FindControl(hWnd)) return Snapshot(*c, file);
  Raise(err::InvalidProcedureCall, "Snapshot", "No form or control has the window " + std::to_string(hWnd));
}

}  // namespace qor::forms
