#pragma once
// WeeklyPage: the entry controls of a weekly tab of the definitions editor: the code and
// description boxes, a label per weekday and one choice control per weekday (members 1 to
// 7, Sunday to Saturday; combo boxes for shifts and quota, list boxes for the other area
// families). The day labels are named by the page's prefix and the day's short name
// ("lblShiftS", "lblShiftM", ... "lblShiftSat").

#include <array>
#include <memory>
#include <string>

#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Label.h"
#include "Web/ControlKit/ConfigTextBox.h"

namespace qor::marrowby {

template <class Choice>
class WeeklyPage {
 public:
  static constexpr int kDays = 7;

  WeeklyPage(forms::Control& Container, const std::string& Boxes, const std::string& LabelPrefix,
             const std::string& Choices)
      : txtBoxes(Container, Boxes, {1, 2}), cboDays(Container, Choices, {1, 2, 3, 4, 5, 6, 7}) {
    static const char* const kDayNames[kDays] = {"S", "M", "T", "W", "Th", "F", "Sat"};
    txtBoxes(1).Move(0, 240, 4000, 315);
    txtBoxes(2).Move(0, 640, 4000, 315);
    for (int d = 0; d < kDays; ++d) {
      lblDays[d] = std::make_unique<forms::Label>(Container, LabelPrefix + kDayNames[d]);
      lblDays[d]->Move(0, 1140 + d * 420, 1900, 240);
      cboDays(d + 1).Move(2000, 1100 + d * 420, 2000, 315);
    }
  }

  forms::ControlArray<kit::ConfigTextBox> txtBoxes;
  std::array<std::unique_ptr<forms::Label>, kDays> lblDays;
  forms::ControlArray<Choice> cboDays;
};

}  // namespace qor::marrowby
