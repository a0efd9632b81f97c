#pragma once
// ViewportScrollBars: the two flat scroll bars of a picture box that serves as a viewport
// onto a larger child (a frame of rows moved underneath it): bar 0 runs along the bottom
// edge (horizontal), bar 1 along the right edge (vertical), both inside the box's border
// and over its children. Each bar has a range 0..Max and a page size (the thumb's share
// and the track step), all in pixels, and starts hidden. Scroll(bar) is raised while a
// person drags a thumb, Change(bar) when a bar's position was set.

#include <string>

#include "Platform/Forms/FlatScrollBar.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Runtime/Event.h"

namespace qor::forms {

class ViewportScrollBars {
 public:
  static constexpr int kHorizontal = 0;
  static constexpr int kVertical = 1;
  // The bars' thickness, pixels.
  static constexpr int kThickness = 17;

  explicit ViewportScrollBars(PictureBox& Viewport);
  ViewportScrollBars(const ViewportScrollBars&) = delete;
  ViewportScrollBars& operator=(const ViewportScrollBars&) = delete;

  PictureBox& Viewport() const { return viewport_; }
  // The bar of that number; another number raises 380.
  FlatScrollBar& Bar(int Number);

  int Max(int Number) { return Bar(Number).Max(); }
  // 0..32767, else 380; the position moves back into the range.
  void SetMax(int Number, int Pixels);
  int PageSize(int Number) { return Bar(Number).LargeChange(); }
  // 1..32767, else 380.
  void SetPageSize(int Number, int Pixels);
  bool Visible(int Number) { return Bar(Number).Visible(); }
  void SetVisible(int Number, bool Shown);
  int Value(int Number) { return Bar(Number).Value(); }
  void SetValue(int Number, int Pixels) { Bar(Number).SetValue(Pixels); }

  Event<int> Scroll;
  Event<int> Change;

 private:
  // Lays the bars along the viewport's inner edges (the vertical one leaves room for the
  // horizontal one when both are shown).
  void Arrange();

  PictureBox& viewport_;
  FlatScrollBar horizontal_;
  FlatScrollBar vertical_;
};

}  // namespace qor::forms
