#pragma once
// What the files of Workorder share: the slots and their columns' names, the code test and the
// read of a field handed to its use.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

enum Workorder::Slot : uint8_t {
  sJobStatus,
  sSubStatus,
  sActStart,
  sLatitude,
  sLongitude,
  sEstStart,
  sEstDuration,
  sActTravel,
  sEstTravel,
  sSlotStart,
  sSlotEnd,
  sActDuration,
  sScheduleDate,
  sTag,
  sUserUID,
  sLoginID,
  sBUID,
  sCoordX,
  sCoordY,
  sUniqueID,
  sSMSID,
  sWorkOrderID,
  sLastTardy,
  sLastLag,
  kSlotCount
};

// The slots' column names, in the slots' order.
inline constexpr const char* kWorkorderSlotNames[] = {
    "JobStatus",    "SubStatus",      "ActSTDateTime",     "Latitude",          "Longitude",      "EstSTDateTime",
    "EstJobDuration", "ActTravelDuration", "EstTravelDuration", "TimeSlotStart", "TimeSlotEnd",    "ActJobDuration",
    "ScheduleDate", "Tag",            "FsrUserUID",        "FsrLoginID",        "FSRBUID",        "CoordX",
    "CoordY",       "WorkOrderUID",   "SMSID",             "WorkOrderID",       "LastTardyMin",   "LastLagMin"};

// Whether a field is a code (compared in place: the codes are a few letters).
template <size_t N>
inline bool IsCode(std::string_view text, const char (&code)[N]) {
  return text.size() == N - 1 && std::memcmp(text.data(), code, N - 1) == 0;
}

// The field handed to use as a view (no text made while the order has no table).
template <class F>
inline decltype(auto) Workorder::Read(Col column, F&& use) {
  if (column.pos >= 0) return use(CopyField(static_cast<size_t>(column.pos)));
  const std::string text = row_->Field(Variant(column.name));
  return use(std::string_view(text));
}

}  // namespace qor::stavelin
