#pragma once
// The host stand-in's own numbered errors: what it refuses of a control's updates, answered to
// the control in the "Error" table its answer check reads (ErrorAnswer), and what fails while
// it keeps its copy of the day.

#include "Platform/Runtime/ErrorTable.h"

namespace qor::host {

enum HostErrors : int32_t {
  hostErrNoWorkOrder = ObjectErrorBase + 8100,
  hostErrNoTechnician = ObjectErrorBase + 8101,
  hostErrBadDate = ObjectErrorBase + 8102,
  hostErrBadDateTime = ObjectErrorBase + 8103,
  hostErrBadJobStatus = ObjectErrorBase + 8104,
  hostErrNoNextStatus = ObjectErrorBase + 8105,
  hostErrBadTimeSlot = ObjectErrorBase + 8106,
  hostErrDayStore = ObjectErrorBase + 8110,
};

inline constexpr ErrorDef kHostErrors[] = {
    // An update names an order the day does not hold (its SMS id and work-order id).
    {hostErrNoWorkOrder, "hostErrNoWorkOrder", "Work order %1% of %0% does not exist.", "DayStore"},
    // An assignment names a technician the day does not hold (the user id sent).
    {hostErrNoTechnician, "hostErrNoTechnician", "Technician %0% does not exist.", "DayStore"},
    // A date field is not a calendar date written yyyy-mm-dd (the field and its text).
    {hostErrBadDate, "hostErrBadDate", "%0% '%1%' is not a date (yyyy-mm-dd).", "DayStore"},
    // A date-and-time field is not written yyyy-mm-dd hh:mm (the field and its text).
    {hostErrBadDateTime, "hostErrBadDateTime", "%0% '%1%' is not a date and time (yyyy-mm-dd hh:mm).", "DayStore"},
    // A status change names a job status the host does not know.
    {hostErrBadJobStatus, "hostErrBadJobStatus", "Job status '%0%' is not known.", "DayStore"},
    // "Next status" asked of an order whose status has none (the order and its status).
    {hostErrNoNextStatus, "hostErrNoNextStatus", "Work order %0% in status %1% has no next status.", "DayStore"},
    // An assignment names a time slot the master data's "TimeSlot" table lacks.
    {hostErrBadTimeSlot, "hostErrBadTimeSlot", "Time slot '%0%' is not known.", "DayStore"},
    // The database of the day's copy could not be made, read or written (what SQLite said).
    {hostErrDayStore, "hostErrDayStore", "The day's copy cannot be kept: %0%", "DayStore"},
};

}  // namespace qor::host
