#pragma once
// AssignmentRules: whether a work order may be placed on a technician's route at a start
// minute. The rules are tested in a fixed order and the first one broken refuses the
// assignment; its message goes to the status callback unless the check is silent. The
// settings are the control's, handed over as plain values for each check.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class FSR;
using kit::Translate;
class Workorder;

class AssignmentRules {
 public:
  // The dispatcher's rule switches and limits, and the board's state, at the time of a check.
  struct Settings {
    bool Unavailable = false, PastTime = true, TimeSlot = true, RoutingArea = false, Skills = false,
         Insert = false, MaxJobs = false, MaxTravel = false, CompleteShift = false, CompleteSlot = false,
         Shift = false, SkillDuration = false;
    int32_t MaxJobCount = 5;
    int32_t MaxTravelMinutes = 5;
    // The travel speed as the settings dialog shows it: km/h when SpeedInKms, else mph.
    int32_t Speed = 5;
    bool SpeedInKms = false;
    std::string WorkDate;  // "yyyy-mm-dd"
    int32_t CurrentMinute = 0;
    bool RulesOn = true;
    bool SmartAssignOn = false;
  };

  AssignmentRules(Settings settings, std::shared_ptr<Translate> translator,
                  std::function<void(const std::string&)> status);

  // True when the assignment is allowed; StartMinute -1 for none, Tech null for the pool.
  bool ApplyRules(const std::shared_ptr<Workorder>& Order, FSR* Tech, int32_t StartMinute, const std::string& Leading, bool Silent);
  // The order's duration for the technician's skills when the skill duration applies, else
  // its own; 0 at a failure.
  int32_t JobDurationForRoute(FSR& Tech, Workorder& WO) const;
  // Whether the order lies within the travel limit of the technician's start; a side without
  // coordinates passes. Minutes is the travel time found (left alone at a failure).
  bool WithinMaxTravel(Workorder& WO, FSR& Tech, double& Minutes) const;
  // Miles between two points in decimal degrees, rounded to 2 decimals.
  static double GreatCircleMiles(double Lat1, double Lon1, double Lat2, double Lon2);
  // The same unrounded: the legs of a detour are summed before it is rounded.
  static double GreatCircleMilesUnrounded(double Lat1, double Lon1, double Lat2, double Lon2);

 private:
  bool Refuse(const std::string& text, bool silent);
  std::string Phrase(const char* code, const char* text) const;

  Settings settings_;
  std::shared_ptr<Translate> translator_;
  std::function<void(const std::string&)> status_;
  std::string prefix_;
};

}  // namespace qor::stavelin
