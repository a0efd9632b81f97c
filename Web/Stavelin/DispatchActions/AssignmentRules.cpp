#include "Web/Stavelin/DispatchActions/AssignmentRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/UserStatus.h"
#include "Web/Stavelin/Model/UserStatuses.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

constexpr double kEarthMiles = 3958.75;
constexpr double kKmPerMile = 1.609344;

double Round2(double v) { return std::round(v * 100.0) / 100.0; }

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A read that fails is passed over: the rule it feeds is not tested.
template <class F>
bool Read(F&& f) {
  return TryStep(std::forward<F>(f));
}

}  // namespace

AssignmentRules::AssignmentRules(Settings settings, std::shared_ptr<Translate> translator,
                                 std::function<void(const std::string&)> status)
    : settings_(std::move(settings)), translator_(std::move(translator)), status_(std::move(status)) {}

std::string AssignmentRules::Phrase(const char* code, const char* text) const {
  return translator_ ? translator_->Phrase(code, text) : std::string(text);
}

bool AssignmentRules::Refuse(const std::string& text, bool silent) {
  if (!silent && status_) status_(prefix_ + text);
  return false;
}

double AssignmentRules::GreatCircleMiles(double Lat1, double Lon1, double Lat2, double Lon2) {
  return Round2(GreatCircleMilesUnrounded(Lat1, Lon1, Lat2, Lon2));
}

double AssignmentRules::GreatCircleMilesUnrounded(double Lat1, double Lon1, double Lat2, double Lon2) {
  // The central angle by the haversine form, which stays exact for near and for opposite points.
  const double toRad = 1.0 / 57.2958;
  const double p1 = Lat1 * toRad, p2 = Lat2 * toRad;
  const double dp = p2 - p1, dl = (Lon2 - Lon1) * toRad;
  double h = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  h = std::clamp(h, 0.0, 1.0);
  return kEarthMiles * 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h));
}

int32_t AssignmentRules::JobDurationForRoute(FSR& Tech, Workorder& WO) const {
  int32_t minutes = 0;
  Read([&] { minutes = settings_.Skills && settings_.SkillDuration ? Tech.RecalculateJobDuration(WO) : WO.Duration(); });
  return minutes;
}

bool AssignmentRules::WithinMaxTravel(Workorder& WO, FSR& Tech, double& Minutes) const {
  bool within = false;
  Read([&] {
    const double lat = WO.Latitude(), lon = WO.Longitude();
    const std::string tlat = Tech.Latitude(), tlon = Tech.Longitude();
    // A side without coordinates passes, as the distance between entities does.
    if ((lat == 0 && lon == 0) || Trim(tlat).empty() || Trim(tlon).empty()) {
      within = true;
      return;
    }
    const double miles = GreatCircleMiles(lat, lon, CDbl(Variant(tlat)), CDbl(Variant(tlon)));
    if (settings_.Speed <= 0) Raise(err::DivisionByZero, "AssignmentRules.WithinMaxTravel");
    const double distance = settings_.SpeedInKms ? miles * kKmPerMile : miles;
    const double found = Round2(distance / settings_.Speed) * 60;
    Minutes = found;
    within = found <= settings_.MaxTravelMinutes;
  });
  return within;
}

bool AssignmentRules::ApplyRules(const std::shared_ptr<Workorder>& Order, FSR* Tech, int32_t StartMinute, const std::string& Leading,
                                 bool Silent) {
  if (!Order) return true;
  Workorder& WO = *Order;
  const std::string violation = Phrase("SV-ApplyRules1", "*** Rule Violation:");
  prefix_ = Leading.empty() ? violation + " " : Leading + " " + violation + "  -- ";
  int32_t fixed = 0;
  Read([&] { fixed = WO.Scheduling(); });
  if (fixed == 1) return Refuse(Phrase("SV-ApplyRules4", "Cannot move completed jobs"), Silent);
  if (!settings_.RulesOn || !Tech) return true;
  FSR& tech = *Tech;
  const int32_t duration = JobDurationForRoute(tech, WO);
  const bool hasStart = StartMinute >= 0;
  std::string id, street, first = tech.FirstName(), last = tech.LastName(), login = tech.LoginID();
  Read([&] { id = WO.WorkOrderID(); });
  Read([&] { street = WO.WORow()->Field(Variant("StreetAddress")); });
  auto phrase = [&](const char* code, const char* text, auto&&... values) {
    return (translator_ ? *translator_ : Translate()).Phrase(code, text, values...);
  };

  if (settings_.Unavailable) {
    bool unavailable = false;
    Read([&] {
      auto statuses = tech.UserStatuses();
      if (statuses && statuses->Count() > 0) unavailable = !statuses->Item(static_cast<int16_t>(statuses->Count()))->AvailableFlag();
    });
    if (unavailable) return Refuse(Phrase("SV-ApplyRules17", "Cannot assign to an unavailable tech"), Silent);
  }
  if (settings_.PastTime && hasStart && StartMinute < settings_.CurrentMinute)
    return Refuse(Phrase("SV-ApplyRules5", "Cannot assign to the past"), Silent);

  int32_t slotStart = 0, slotEnd = 1440;
  bool slotDay = false;
  Read([&] {
    slotStart = WO.SlotStart();
    slotEnd = WO.SlotEnd();
    const std::string day = FormatPicture(WO.SchedDate(), "yyyy-MM-dd");
    slotDay = day == settings_.WorkDate || day == "9999-01-01";
  });
  if (settings_.TimeSlot && hasStart && slotDay && (StartMinute < slotStart || StartMinute > slotEnd))
    return Refuse(phrase("SV-ApplyRules6", "Job %0% at %1% must start within its time slot...", id, street), Silent);

  if (settings_.RoutingArea && !settings_.SmartAssignOn) {
    std::string area, areaDesc;
    Read([&] {
      area = WO.RoutingArea();
      areaDesc = WO.RoutingAreaDesc();
    });
    if (!area.empty()) {
      const std::string& list = tech.RoutingList();
      if (list.empty())
        return Refuse(phrase("SV-ApplyRules7", "Tech %0% %1% (%2%) does not have routing areas defined...", first,
                             last, login),
                      Silent);
      bool covered = false;
      for (const std::string& item : Split(list, "|"))
        if (item.substr(0, item.find('~')) == area) covered = true;
      if (!covered)
        return Refuse(phrase("SV-ApplyRules8", "Routing Area %0% not covered by Tech %1% %2% (%3%)", areaDesc, first,
                             last, login),
                      Silent);
    }
  }
  if (settings_.Skills && !settings_.SmartAssignOn) {
    std::string needs;
    Read([&] { needs = WO.RequirementList(); });
    if (!needs.empty()) {
      const std::string& skills = tech.SkillList();
      if (skills.empty())
        return Refuse(
            phrase("SV-ApplyRules9", "Tech %0% %1% (%2%) does not have skills defined...", first, last, login), Silent);
      const std::string known = Lower("|" + skills);
      for (const std::string& code : Split(needs, "|")) {
        if (known.find(Lower("|" + code + "~")) == std::string::npos)
          return Refuse(phrase("SV-ApplyRules10", "Requirement %0% not known by Tech %1% %2% (%3%)", code, first, last,
                               login),
                        Silent);
      }
    }
  }
  if (settings_.Insert && hasStart) {
    bool room = true;
    Read([&] {
      // The route asks of the order as an entity; the order is the model's own object.
      room = tech.CanInsert(Order, StartMinute, duration);
    });
    if (!room) return Refuse(phrase("SV-ApplyRules11", "Not enough time to insert job %0%...", id), Silent);
  }
  if (settings_.MaxJobs) {
    int32_t count = 0;
    Read([&] {
      count = tech.WOCount();
      // An order moved inside its own route is counted once.
      if (tech.WOExists(WO.UniqueID())) --count;
    });
    if (count >= settings_.MaxJobCount)
      return Refuse(phrase("SV-ApplyRules12", "Only a maximum of %0% jobs allowed per route...", settings_.MaxJobCount),
                    Silent);
  }
  if (settings_.MaxTravel) {
    double minutes = 0;
    if (!WithinMaxTravel(WO, tech, minutes))
      return Refuse(phrase("SV-ApplyRules13", "Job is %0% minute(s) from FSR start.  Max time is %1% minute(s)...",
                           minutes, settings_.MaxTravelMinutes),
                    Silent);
  }
  // The shift rules need a start minute: without one they pass.
  const int32_t end = StartMinute + duration;
  if (settings_.CompleteShift && hasStart && (end < tech.StartMin() || end > tech.StopMin()))
    return Refuse(phrase("SV-ApplyRules14", "Job %0% at %4% cannot be completed within shift of tech %1% %2% (%3%)...",
                         id, first, last, login, street),
                  Silent);
  if (settings_.CompleteSlot && hasStart && slotDay && (end < slotStart || end > slotEnd))
    return Refuse(phrase("SV-ApplyRules15", "Job %0% at %1% cannot be completed within its time slot...", id, street),
                  Silent);
  if (settings_.Shift && hasStart && (StartMinute < tech.StartMin() || StartMinute > tech.StopMin()))
    return Refuse(phrase("SV-ApplyRules16", "Job %0% at %4% must start within shift of tech %1% %2% (%3%)...", id,
                         first, last, login, street),
                  Silent);
  return true;
}

}  // namespace qor::stavelin
