#pragma once
// StoredSurface: what the time line and the scroll strips share: a user control whose fore
// colour, back style (0 transparent, 1 opaque; 1 at first) and border style (0 none, 1 fixed
// single; 0 at first) are stored properties, each setter marking its property as changed.
// The fore colour is the one the control draws its frame and marks in, so setting it marks
// the control for painting (a plain surface's fore colour marks nothing).

#include <cstdint>
#include <string>

#include "Platform/Forms/UserControl.h"
#include "Platform/Gfx/Color.h"

namespace qor::stavelin {

class StoredSurface : public forms::UserControl {
 public:
  StoredSurface(forms::Control& container, std::string name, std::string typeName)
      : UserControl(container, std::move(name), std::move(typeName)) {}

  void SetForeColor(forms::OleColor c) override;
  int16_t BackStyle() const { return backStyle_; }
  void SetBackStyle(int16_t style);
  int16_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int16_t style);

 protected:
  // The colours both draw in until the host sets its own.
  static constexpr forms::OleColor kDefaultBack = gfx::vbButtonFace;
  static constexpr forms::OleColor kDefaultFore = gfx::vbButtonText;

  // A length in pixels, halves to the even neighbour.
  static int Whole(double v);

  // A colour stored under name as a 32-bit number (a missing one reads as fallback; one
  // equal to fallback is not written).
  static forms::OleColor ReadColor(const forms::PropertyBag& bag, const std::string& name, forms::OleColor fallback);
  static void WriteColor(forms::PropertyBag& bag, const std::string& name, forms::OleColor color,
                         forms::OleColor fallback);

  int16_t backStyle_ = 1;
  int16_t borderStyle_ = 0;
};

}  // namespace qor::stavelin
