#pragma once
// The picture that follows the pointer during a drag and drop session: what the source
// drags, drawn half-transparent over whichever of our top-level windows the pointer is in,
// its hot spot at the pointer. The source gives the picture (its transparent pixels are
// outside its shape) and moves nothing itself: the picture goes with the pointer as the
// routed input moves it, is drawn on the window's paint path (Render, so snapshots show
// it) and is not drawn while the pointer is over no window of ours.

#include "Platform/Gfx/Geometry.h"
#include "Platform/Gfx/Picture.h"

namespace qor::gfx {
class DeviceContext;
}  // namespace qor::gfx

namespace qor::forms {

class Control;

class DragFeedback {
 public:
  // Shows picture with its hot spot (the picture's pixel that lies under the pointer);
  // a new picture replaces the last one. The empty picture hides.
  static void Show(const gfx::Picture& picture, gfx::Point hotSpot);
  // Hides the picture (Show brings it back).
  static void Hide();
  // Whether a picture is shown and the pointer is over one of our windows.
  static bool Visible();
  // The picture as shown (not faded), and its hot spot.
  static const gfx::Picture& Picture();
  static gfx::Point HotSpot();
  // Where it stands in pixels of the pointer's top-level window; empty when not Visible.
  static gfx::Rect Area();
  // Draws it over window, whose top-left corner is (0, 0) of dc, when the pointer is in
  // window's top-level window.
  static void DrawOver(const Control& window, gfx::DeviceContext& dc);

 private:
  friend class InputRouter;
  // The pointer moved from where Area was (in window before, nullptr: none of ours):
  // both places are painted again.
  static void PointerMoved(Control* before, const gfx::Rect& area);
  static void Mark(Control* window, const gfx::Rect& area);
};

}  // namespace qor::forms
