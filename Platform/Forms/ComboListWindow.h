#pragma once
// The dropped list of a combo box: a borderless top-level window of the screen below the
// box (above it when it would pass the screen's bottom edge), at least as wide as the box
// and its DroppedWidth, showing up to eight entries from the box's TopIndex with a scroll
// bar when there are more. The box opens it (DropDown) and closes it; while it is open the
// box holds the mouse capture and hands the mouse to this window (BoxMouse), as the
// platform's dropped list takes the mouse (the box stays reachable behind a modal dialog,
// where a window of its own would not be):
//   - the pointer over an entry highlights it; a release on an entry picks it (the box's
//     ListIndex, so Click fires as a person's choice does) and the list closes;
//   - the wheel and the scroll bar's arrows and track scroll it;
//   - a press outside the list closes it and then goes on to what is under the point (a
//     press on the box itself only closes it); input that came in at another window is
//     outside, whatever the list covers of it on the screen;
//   - keys reaching the window go to the box, which moves its choice in the open list.

#include <string>

#include "Platform/Forms/Control.h"

namespace qor::forms {

class ComboBox;

class ComboListWindow : public Control {
 public:
  explicit ComboListWindow(ComboBox& box);
  ~ComboListWindow() override;

  std::string TypeName() const override { return "ComboListWindow"; }

  // The entries shown at once, the row height in pixels, and the entry under the pointer
  // (-1 none; it follows the box's choice while the keys move it).
  int Rows() const;
  int RowHeight() const;
  int Hot() const { return hot_; }
  // Entry index's row in the window's pixels (empty when it is scrolled out of view).
  gfx::Rect EntryRect(int index) const;
  // The box's choice moved: the highlight follows it, scrolled into view.
  void Follow();
  // A mouse message the box took while its list is open, the point in the box's inner pixels.
  void BoxMouse(uint32_t msg, WParam wParam, LParam lParam);

  void Draw(const PaintContext& pc) override;
  bool CanReceiveFocus() const override { return false; }
  bool HasTabIndex() const override { return false; }

 protected:
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;

 private:
  bool HasScrollBar() const;
  int EntryAt(int px, int py) const;
  // A mouse message at (px, py) of this window's pixels; over: the pointer is over this
  // window (not over another window the point of which falls on the list).
  void Mouse(uint32_t msg, WParam wParam, int px, int py, bool over);
  void ScrollBy(int rows);
  void Place();

  ComboBox& box_;
  int hot_ = -1;
};

}  // namespace qor::forms
