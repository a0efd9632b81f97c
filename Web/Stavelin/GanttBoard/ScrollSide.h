#pragma once
// ScrollSide: the strip of image buttons at an end of the time line: a scroll arrow and the
// zoom buttons (plus above or beside minus). It knows nothing of times: it arranges its
// buttons for ScrollDirection (0 the arrow points left, any other value right; with the
// zoom buttons shown, a value other than 0 and 1 means no arrow), ScrollOrientation (no
// arrow: 0 stacked, other side by side) and ShowZoom, takes the size that fits them exactly
// (a host cannot give it another), frames itself open on the arrow's side, shows a held
// button pressed, and raises ArrowClick, ZoomInClick and ZoomOutClick at the release of a
// held button. Held down, the arrow repeats: after DelayTime ms ScrollTimer raises
// ArrowClick every ScrollSpeed ms until the release (which raises one more). The timers
// take 0 to 65535 ms and 0 never fires: a longer DelayTime or ScrollSpeed is capped.
//
// Sizes at 15 twips per pixel: the arrow alone 285 x 480 twips, the arrow beside the zoom
// column 472 x 480, the zoom buttons stacked 232 x 466, side by side 419 x 248.

#include <cstdint>

#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Timer.h"
#include "Platform/Runtime/Event.h"
#include "Web/Stavelin/GanttBoard/StoredSurface.h"

namespace qor::stavelin {

class ScrollSide : public StoredSurface {
 public:
  // The images of ilPics by kind; a held button shows its kind + kPressed.
  enum Kind : int { kLeftArrow = 1, kRightArrow = 2, kPlus = 3, kMinus = 4, kPressed = 4 };

  ScrollSide(forms::Control& container, std::string name);

  // The background, given to the buttons too; repaints and arranges.
  void SetBackColor(forms::OleColor c) override;
  // Stored as "Enabled" (a new instance's is False, and so is a missing one's; reading it
  // changes nothing else). Setting it also enables or disables the strip underneath, so a
  // strip the host disables takes no input.
  void SetEnabled(bool on) override;
  // Does nothing: the buttons paint themselves.
  void Refresh() {}

  int32_t ScrollDirection() const { return mScrollDirection; }
  void SetScrollDirection(int32_t direction);
  int32_t ScrollOrientation() const { return mScrollOrientation; }
  void SetScrollOrientation(int32_t orientation);
  bool ShowZoom() const { return mShowZoom; }
  void SetShowZoom(bool on);
  // Milliseconds; the setters only store.
  int32_t ScrollSpeed() const { return mScrollSpeed; }
  void SetScrollSpeed(int32_t ms) { mScrollSpeed = ms; }
  int32_t DelayTime() const { return mDelayTime; }
  void SetDelayTime(int32_t ms) { mDelayTime = ms; }

  void Draw(const forms::PaintContext& pc) override;

  forms::PictureBox picArrow{*this, "picArrow"};
  forms::PictureBox picPlus{*this, "picPlus"};
  forms::PictureBox picMinus{*this, "picMinus"};
  forms::Timer DelayTimer{*this, "DelayTimer"};
  forms::Timer ScrollTimer{*this, "ScrollTimer"};
  forms::ImageList ilPics{*this, "ilPics"};

  Event<> ArrowClick;
  Event<> ZoomInClick;
  Event<> ZoomOutClick;

 protected:
  void Resized() override;

 private:
  void ArrangeButtons();
  void SetButtonImage(forms::PictureBox& button, bool held, int kind);
  // A press and a release of a button; its held flag and the event its release raises.
  void Press(bool& held);
  void Release(bool& held, Event<>& click);
  void ArrowPressed();
  void ArrowReleased();
  void ReadStoredProperties(forms::PropertyBag& bag);
  void WriteStoredProperties(forms::PropertyBag& bag);

  bool mEnabled = false;
  int32_t mScrollDirection = 0;
  int32_t mScrollOrientation = 0;
  bool mShowZoom = true;
  int32_t mDelayTime = 800;
  int32_t mScrollSpeed = 40;
  float mFixedWidth = 0, mFixedHeight = 0;
  bool mArrowDown = false, mPlusDown = false, mMinusDown = false;
};

}  // namespace qor::stavelin
