#pragma once
// IStavelin: the dispatch board as a host holds it when it made the board through the class
// registry ("StavelinCtl.Stavelin"). Every member is virtual, so a host calls the board in
// the plug-in without linking any of the board's code; it includes this header and the
// request record's (SVParams.h, a plain record). A host that serves any control holds it as
// the kit's HostedControl (window, start, event table, records by field name).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/HostedControl.h"
#include "Web/Stavelin/Common/SVParams.h"

namespace qor::stavelin {

class IStavelin : public kit::HostedControl {
 public:
  // The class identifier and the name the plug-in registers the board under.
  static constexpr const char* ClassId = "{5A7B3C10-6D2E-4F81-9B3A-2C4D5E6F7081}";
  static constexpr const char* ClassName = "StavelinCtl.Stavelin";

  using EventHandler = std::function<void(int id, SVParams* params, const std::string* status)>;

  ~IStavelin() override = default;

  // The public members of the board (Window, ResetControl and IsStarted are HostedControl's).
  virtual void StopControl() = 0;
  virtual void DoCommit() = 0;
  virtual void DoEnable(bool& flag) = 0;
  virtual bool CheckError(Variant& data, std::string location) = 0;
  virtual bool StandAloneFlag() const = 0;
  virtual void SetStandAloneFlag(bool on) = 0;

  // One handler for every host event, in the order raised: a request with its dispatch id
  // and record (status null), the progress event 16 with its text (params null).
  virtual void ConnectEvents(EventHandler handler) = 0;
  // The event's name ("GetWorkOrders" for 1); empty for an unknown id.
  virtual std::string EventName(int id) const = 0;
  // The fields a request filled (those not empty, zero or no), in the record's order, each
  // with its value as text (a flag as "True", an object as its class name in brackets).
  virtual std::vector<std::pair<std::string, std::string>> FilledFields(const SVParams& params) const = 0;

  // Where the board shows something a person points at, for a host that plays a person's
  // steps; it reads the board and changes nothing. What: "tech" (the row of the technician of
  // that login in the list), "route" (his row of the chart at minute Minute, on the bars'
  // lane), "order" (the bar of the work order of that id on the chart, else its row in the
  // pool's list), "map-tech" (the technician on the map), "map-job" (the order on the map).
  // Answers the point in pixels of the board's top-level window, nothing when it is not
  // shown there now.
  struct Point {
    int X = 0, Y = 0;
  };
  virtual std::optional<Point> Locate(const std::string& What, const std::string& Key, int32_t Minute) const = 0;
};

}  // namespace qor::stavelin
