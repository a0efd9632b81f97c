#pragma once
// UserSearch: the calendar's capacity search, for now what the shared controller and the
// calendar grid rely on: bound to the controller with the business units of the selection
// (keys joined by "|" or ","), and ended by the grid before it lets the search go. The quota
// areas it will cache come with the capacity calculation.

#include <string>
#include <vector>

namespace qor::marrowby {

class QIMController;

class UserSearch {
 public:
  // Binds the search to the controller and keeps the listed business units in order.
  void Initialize(QIMController& Controller, const std::string& BusinessUnits);
  // The controller bound by Initialize; nullptr before it and after Terminate.
  QIMController* Controller() const { return controller_; }
  const std::vector<std::string>& BusinessUnits() const { return businessUnits_; }
  // Lets go of the controller; harmless to call again.
  void Terminate() { controller_ = nullptr; }

 private:
  QIMController* controller_ = nullptr;
  std::vector<std::string> businessUnits_;
};

}  // namespace qor::marrowby
