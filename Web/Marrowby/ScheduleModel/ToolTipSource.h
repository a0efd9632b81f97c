#pragma once
// ToolTipSource: what a member asks for its tool tips: the text the calendar grid's
// generator builds for a member and, when the date text is not empty, for that member's day.

#include <string>

namespace qor::marrowby {

class Scheduler;

class ToolTipSource {
 public:
  virtual ~ToolTipSource() = default;
  virtual std::string GetToolTip(Scheduler& Member, const std::string& Day) = 0;
};

}  // namespace qor::marrowby
