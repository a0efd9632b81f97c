/*
 * Turns one master row into a slot template: the code and both times are kept as written, the
 * minutes are derived from those texts, and the counts come from the caller.
 */
#include "Web/Marrowby/CapacityPlanning/QuotaSlotTemplate.h"

#include "Framework/QorWebData/QorWebRow.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"

namespace qor::marrowby {

void QuotaSlotTemplate::InitializeAsTemplate(QorWebRow& Row, int16_t Groups, int16_t Sources) {
  GroupCount = Groups;
  SourceCount = Sources;
  Code = Row.Field(Variant("Code"));
  timeSlotStart = Row.Field(Variant("timeslotstart"));
  timeSlotEnd = Row.Field(Variant("timeslotend"));
  StartTime = ConfigGlobals::MinutesFromMidnight(timeSlotStart);
  endTime = ConfigGlobals::MinutesFromMidnight(timeSlotEnd);
}

}  // namespace qor::marrowby
