#pragma once
// Shared by the common controls' tests: a person's click in the middle of a part of a
// control given in the control's pixels, and the texts of a list view's items.

#include <string>
#include <vector>

#include "Platform/Forms/ListView.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Forms/tests/ControlsFixture.h"

namespace qor::forms::test {

inline bool ClickPart(Control& control, const gfx::Rect& part, int shift = 0) {
  const float x = static_cast<float>((part.Left + part.Width() / 2) * kTwipsPerPixel);
  const float y = static_cast<float>((part.Top + part.Height() / 2) * kTwipsPerPixel);
  return UserInput::ClickAt(control, x, y, shift);
}

inline std::vector<std::string> ItemTexts(const ListView& list) {
  std::vector<std::string> out;
  for (const auto& item : list.ListItems()) out.push_back(item->Text());
  return out;
}

}  // namespace qor::forms::test
