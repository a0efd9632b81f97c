#pragma once
// ControlKind: what the host needs to know of one control to run it from a folder of answers:
// its plug-in and class name, how to take the made object as a HostedControl, the size of its
// picture, and which record fields take the folder's answer. One per control (the board's is
// StavelinHost::Kind()); qorhost lists them in its table of commands.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "Platform/Com/Object.h"
#include "Web/ControlKit/HostedControl.h"

namespace qor::host {

class ControlHost;

struct ControlKind {
  std::string Command;    // qorhost's command, also the picture's name ("board": board.png)
  std::string Module;     // the plug-in ("StavelinCtl"); empty for a class of the program itself
  std::string ClassName;  // the name the plug-in registers the control under
  // The made object as the host holds it; nullptr when it is not this control.
  std::function<std::shared_ptr<kit::HostedControl>(const com::Object&)> Take;
  int WidthPx = 0;  // the control's size in the picture
  int HeightPx = 0;
  std::string AnswerField = "ResultXML";  // the field the folder's answer goes into
  // A request that sets the flag TimeFlag gets the folder's current time in TimeField (none
  // when empty).
  std::string TimeFlag;
  std::string TimeField;
  // A control the host answers later, after the request's event has returned (through a call
  // of the control's own): answers the request logged at entry. None: the folder's answer
  // goes into AnswerField before the event returns.
  std::function<void(ControlHost& host, size_t entry)> AnswerLater = nullptr;
  // How the control is started; none: ResetControl.
  std::function<void(ControlHost& host)> Start = nullptr;
  // After the start and the scripted keys, once <command>.png is written: the person's further
  // steps and pictures beside it.
  std::function<void(ControlHost& host, const std::string& outFolder, std::ostream& out)> AfterStart = nullptr;
  // Where the control shows what a played step names (ScriptTargets: a technician, an order,
  // either on the map), in pixels of its top-level window; none: the control shows none.
  std::function<std::optional<std::pair<int, int>>(ControlHost& host, const std::string& kind, const std::string& key,
                                                   int32_t minute)>
      Locate = nullptr;
};

}  // namespace qor::host
