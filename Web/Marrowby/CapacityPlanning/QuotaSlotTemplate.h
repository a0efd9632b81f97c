#pragma once
// QuotaSlotTemplate: one time slot of the day from master table "TimeSlot": its code, its
// start and end as written and as minutes from midnight ("00:00" and an empty text give 0),
// and the number of capacity groups and slots the plans of a slot are sized for.

#include <cstdint>
#include <string>

namespace qor {
class QorWebRow;
}  // namespace qor

namespace qor::marrowby {

struct QuotaSlotTemplate {
  int16_t GroupCount = 0;
  int16_t SourceCount = 0;
  std::string Code;
  int32_t StartTime = 0;
  int32_t endTime = 0;
  std::string timeSlotStart;
  std::string timeSlotEnd;

  // Fills every field from the row's "Code", "timeslotstart" and "timeslotend" and the counts.
  void InitializeAsTemplate(QorWebRow& Row, int16_t Groups, int16_t Sources);
};

}  // namespace qor::marrowby
