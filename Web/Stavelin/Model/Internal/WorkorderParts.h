#pragma once
// What the files of Workorder share: the slots and their columns' names, the code test, the
// read of a field handed to its use, and what the orders on one column set find in it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Runtime/DateTime.h"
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

// The schedule date read last in the fixed form "yyyy-mm-dd" (which reads alike while the
// regional profile stays the same), with that profile's generation.
struct KeptScheduleDate {
  unsigned long generation = ~0ul;  // no profile's generation: nothing kept yet
  char text[10] = {};
  Date date;
};

// What the orders on one column set found in it beyond the slots, kept with the set's places:
// the orders of a load share them, and they go with the last order on the set. The names read
// (the properties name their columns with literals, so a name is found by its address, and a
// name the set lacks leads to the set that adds it), and the schedule date read last.
struct Workorder::SetFinds {
  struct Found {
    const char* name = nullptr;
    int32_t pos = -1;
    std::shared_ptr<const Places> added;  // the set the read moved the order to, or nullptr
  };

  // The find of a name; nullptr when it was not read from this set yet.
  const Found* Find(const char* name) const {
    if (found.empty()) return nullptr;
    for (size_t at = SlotOf(name);; at = (at + 1) & (found.size() - 1)) {
      if (found[at].name == name) return &found[at];
      if (!found[at].name) return nullptr;
    }
  }
  // Keeps the find of a name not found yet.
  void Keep(Found find) {
    if (2 * (taken + 1) > found.size()) Grow();
    size_t at = SlotOf(find.name);
    while (found[at].name) at = (at + 1) & (found.size() - 1);
    found[at] = std::move(find);
    ++taken;
  }

  KeptScheduleDate date;

 private:
  // Open addressing on the names' addresses: a power of two of slots, at most half taken.
  size_t SlotOf(const char* name) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(name) * uintptr_t{0x9E3779B97F4A7C15}) >> 40) &
           (found.size() - 1);
  }
  void Grow() {
    std::vector<Found> old = std::move(found);
    found.assign(old.empty() ? 32 : 2 * old.size(), Found{});
    taken = 0;
    for (Found& f : old)
      if (f.name) Keep(std::move(f));
  }

  std::vector<Found> found;
  size_t taken = 0;
};

}  // namespace qor::stavelin
