#pragma once
// The progress bar: a Value between Min and Max shown as blocks (or a smooth bar) of the
// highlight colour in a sunken box, across or upwards.

#include <string>

#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/Control.h"

namespace qor::forms {

class ProgressBar : public Control {
 public:
  ProgressBar(Control& container, std::string name);

  std::string TypeName() const override { return "ProgressBar"; }

  // Min below Max (default 0 and 100): a Min not below Max, or a Max not above Min,
  // raises 380. Value outside Min..Max raises 380.
  double Min() const { return min_; }
  void SetMin(double v);
  double Max() const { return max_; }
  void SetMax(double v);
  double Value() const { return value_; }
  void SetValue(double v);
  // ccOrientationHorizontal or ccOrientationVertical.
  int Orientation() const { return orientation_; }
  void SetOrientation(int v);
  // ccScrollingStandard (blocks) or ccScrollingSmooth.
  int Scrolling() const { return scrolling_; }
  void SetScrolling(int v);

  bool CanReceiveFocus() const override { return false; }
  void Draw(const PaintContext& pc) override;

 private:
  double min_ = 0;
  double max_ = 100;
  double value_ = 0;
  int orientation_ = ccOrientationHorizontal;
  int scrolling_ = ccScrollingStandard;
};

}  // namespace qor::forms
