#pragma once
// ScorecardRequests: the scorecard's events to its host, by number, and the fields of its
// record PLYParams. The control reads no answer inside an event: the profile answers come
// later through ReceiveProfileResponse and the figures through ReceiveMessage.

#include "Web/ControlKit/EventTable.h"
#include "Web/ControlKit/RecordField.h"
#include "Web/ControlKit/RecordTable.h"
#include "Web/Pellory/Scorecard/PLYParams.h"

namespace qor::pellory {

inline constexpr kit::HostEvent kScorecardEvents[] = {
    {1, "PostRequest", kit::EventArg::Text},
    {2, "GetDetails"},
    {3, "GetProfiles"},
    {4, "GetProfileList"},
    {5, "PutProfiles"},
    {6, "AddProfiles"},
    {7, "RemoveProfiles"},
    {8, "SaveProfileAs"},
};

inline constexpr kit::RecordField<PLYParams> kPLYParamsFields[] = {
    kit::Field<&PLYParams::BUID>("BUID"),
    kit::Field<&PLYParams::JobType>("JobType"),
    kit::Field<&PLYParams::JobClass>("JobClass"),
    kit::Field<&PLYParams::JobStatus>("JobStatus"),
    kit::Field<&PLYParams::Info>("Info"),
    kit::Field<&PLYParams::JeopardyThreshold>("JeopardyThreshold"),
    kit::Field<&PLYParams::ProfileName>("ProfileName"),
    kit::Field<&PLYParams::UserID>("UserID"),
    kit::Field<&PLYParams::ApplicationID>("ApplicationID"),
    kit::Field<&PLYParams::ProfilesXML>("ProfilesXML"),
    kit::Field<&PLYParams::ResultXML>("ResultXML"),
};

struct ScorecardRequests {
  using Record = PLYParams;
  static constexpr kit::EventTable Events{kScorecardEvents};
  static constexpr kit::RecordTable<PLYParams> Fields{kPLYParamsFields};
};

}  // namespace qor::pellory
