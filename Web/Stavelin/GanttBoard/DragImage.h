#pragma once
// DragImage: what the boards show under the pointer while work orders or a technician are
// dragged. Orders show one bar per order, as long as its duration at the chart's own scale
// (twips per minute, not rounded), filled with its display class's pattern, framed black and
// labelled with its codes where the label fits: a staircase, one row per order. A technician
// shows a white strip with its list icon at full size and its text. The platform draws the
// picture half-transparent over the window under the pointer (forms::DragFeedback), with the
// grab point (OffsetX, OffsetY twips from the picture's corner) under the pointer.
//
// There is one image at a time for both boards: a board that loads it while the other's is
// loaded takes it over. The grab offsets it keeps travel as text in the regional number form
// and are read back in that same form; an offset given as exactly 1 keeps the kept one.

#include <memory>
#include <string>

#include "Platform/Gfx/Geometry.h"
#include "Platform/Gfx/Picture.h"

namespace qor::stavelin {

class cDisplayCode;
class EntityColors;
class FSR;
class WorkOrders;

class DragImage {
 public:
  explicit DragImage(const EntityColors& colors) : colors_(colors) {}

  // The row height (pixels) and the chart's scale the next loads take.
  void Initialize(int rowHeight, float twipsPerMinute);
  void SetDisplayCode(const std::shared_ptr<cDisplayCode>& codes) { codes_ = codes; }
  // Makes the image for orders (or a technician with its text and icon) with the grab
  // offsets: OffsetX taken when >= 0, OffsetY when > 0, either kept when exactly 1 and the
  // image is loaded. Hidden until Update.
  void Load(const std::shared_ptr<WorkOrders>& orders, float offsetX, float offsetY);
  void Load(const std::shared_ptr<FSR>& technician, float offsetX, float offsetY, const std::string& text,
            const gfx::Picture& icon);
  // During a drag over a board: loads the image for orders when none is loaded (grab 1 and
  // half the row), or makes it again for them when refresh is asked for.
  void Start(const std::shared_ptr<WorkOrders>& orders, bool refresh);
  // Shows the image at the pointer (over a window of ours), hides it (it stays loaded),
  // unloads it.
  void Update();
  void Hide();
  void Unload();
  // x less the grab's OffsetX, at least 0; x itself when nothing is loaded.
  float RelativeX(float x) const;

  bool Loaded() const;
  const gfx::Picture& Picture() const;
  float OffsetX() const;
  float OffsetY() const;
  // The kept offsets as written: OffsetX, a NUL, OffsetY.
  const std::string& Tag() const;

 private:
  void Offsets(float offsetX, float offsetY);
  gfx::Picture OrdersPicture(const WorkOrders& orders) const;
  gfx::Picture TechnicianPicture(const std::string& text, const gfx::Picture& icon) const;

  const EntityColors& colors_;
  std::shared_ptr<cDisplayCode> codes_;
  int rowHeight_ = 20;
  float twipsPerMinute_ = 1;
};

}  // namespace qor::stavelin
