#include "Platform/Forms/DragFeedback.h"

#include "Platform/Forms/Control.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Gfx/DeviceContext.h"

namespace qor::forms {
namespace {

struct FeedbackState {
  gfx::Picture picture;  // as given
  gfx::Picture faded;    // as drawn
  gfx::Point hotSpot;
  bool shown = false;
};

FeedbackState& TheFeedback() {
  static FeedbackState state;
  return state;
}

}  // namespace

void DragFeedback::Show(const gfx::Picture& picture, gfx::Point hotSpot) {
  auto& s = TheFeedback();
  Control* window = InputRouter::PointerWindow();
  const gfx::Rect before = Area();
  if (!(picture == s.picture)) {
    s.picture = picture;
    s.faded = picture.Faded(0.5);
  }
  s.hotSpot = hotSpot;
  s.shown = !picture.IsEmpty();
  Mark(window, before);
  Mark(window, Area());
}

void DragFeedback::Hide() {
  auto& s = TheFeedback();
  if (!s.shown) return;
  Mark(InputRouter::PointerWindow(), Area());
  s.shown = false;
}

bool DragFeedback::Visible() { return TheFeedback().shown && InputRouter::PointerWindow() != nullptr; }

const gfx::Picture& DragFeedback::Picture() { return TheFeedback().picture; }

gfx::Point DragFeedback::HotSpot() { return TheFeedback().hotSpot; }

gfx::Rect DragFeedback::Area() {
  if (!Visible()) return {};
  const auto& s = TheFeedback();
  const gfx::Point p = InputRouter::PointerPosition();
  const int left = p.X - s.hotSpot.X, top = p.Y - s.hotSpot.Y;
  return {left, top, left + s.picture.WidthPixels(), top + s.picture.HeightPixels()};
}

void DragFeedback::DrawOver(const Control& window, gfx::DeviceContext& dc) {
  const Control* top = InputRouter::PointerWindow();
  if (!Visible() || top != &window.TopLevel()) return;
  const gfx::Rect at = window.ScreenPixelRect(), area = Area().Offset(-at.Left, -at.Top);
  const auto& s = TheFeedback();
  dc.DrawPicture(s.faded, area.Left, area.Top, area.Width(), area.Height());
}

void DragFeedback::PointerMoved(Control* before, const gfx::Rect& area) {
  if (!TheFeedback().shown) return;
  Mark(before, area);
  Mark(InputRouter::PointerWindow(), Area());
}

void DragFeedback::Mark(Control* window, const gfx::Rect& area) {
  if (window && !area.IsEmpty()) window->TopLevel().Invalidate(area.Offset(-window->TopLevel().ScreenPixelX(), -window->TopLevel().ScreenPixelY()));
}

}  // namespace qor::forms
