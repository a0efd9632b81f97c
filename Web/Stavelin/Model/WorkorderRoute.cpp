// Workorder as a route entity: its window, start, date and position written back, the travel,
// the scheduling and display class from its status, and the jeopardy (Workorder.h).
#include "Web/Stavelin/Model/Workorder.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Web/Stavelin/Model/Internal/WorkorderParts.h"
#include "Web/Stavelin/Model/ModelText.h"

namespace qor::stavelin {

namespace {


bool EmptyOrConfirmed(std::string_view subStatus) { return subStatus.empty() || IsCode(subStatus, "CF"); }
// A whole number as a 16-bit one (CInt of a whole number without the rounding): outside
// raises 6.
int16_t Int16(int64_t value) {
  if (value < -32768 || value > 32767) Raise(err::Overflow);
  return static_cast<int16_t>(value);
}

}  // namespace

int32_t Workorder::Scheduling() {
  if (!copy_.Kept(kKeptStatus)) ReadStatus();
  return scheduling_;
}

void Workorder::ReadStatus() {
  // Held here: reading the sub-status may make the table and let the copy go.
  std::string longStatus;
  const std::string_view status = Read(At(sJobStatus), [&](std::string_view text) -> std::string_view {
    if (text.size() > sizeof status_) return longStatus.assign(text);
    if (!text.empty()) std::memcpy(status_, text.data(), text.size());
    statusSize_ = static_cast<uint8_t>(text.size());
    return KeptStatus();
  });
  notDone_ = IsCode(status, "ND");
  scheduling_ = static_cast<int8_t>(SchedulingOf(status));
  if (copied_ && longStatus.empty()) copy_.Keep(kKeptStatus);
}

int32_t Workorder::SchedulingOf(std::string_view status) {
  if (IsCode(status, "JC")) return 1;
  if (IsCode(status, "ND") || IsCode(status, "IP") || IsCode(status, "AS")) return 0;
  if (IsCode(status, "CP") || IsCode(status, "XO"))
    return Read(At(sSubStatus), [](std::string_view sub) { return IsCode(sub, "ER") ? 0 : 1; });
  return Number(At(sActStart)) != 0 ? 1 : 0;
}

void Workorder::InitRouteEntity(Date schedDate, int32_t slotStart, int32_t slotEnd, int32_t duration,
                                int32_t startMin, int32_t /*travelMin*/, double latitude, double longitude) {
  SetRoute(schedDate, slotStart, slotEnd, duration, startMin, latitude, longitude, 0);
}

void Workorder::SetRoute(Date schedDate, int32_t slotStart, int32_t slotEnd, int32_t duration, int32_t startMin,
                         double latitude, double longitude, uint8_t held) {
  SetSchedDate(schedDate);
  slotStart_ = slotStart;
  slotEnd_ = slotEnd;
  duration_ = duration;
  startMin_ = startMin;
  WriteScheduleDate();
  // A write known to leave its field as it is ends as its step would: without an error.
  if (held & kHeldSlotStart) Err().Clear(); else WriteWholeQuietly(At(sSlotStart), slotStart);
  if (held & kHeldSlotEnd) Err().Clear(); else WriteWholeQuietly(At(sSlotEnd), slotEnd);
  // A position read from the fields just now (and kept) is known to read as its text, and
  // where its form told so, to be its text.
  const auto readAs = [&](uint8_t bit, double kept, double value) {
    return copy_.Kept(bit) && std::bit_cast<uint64_t>(kept) == std::bit_cast<uint64_t>(value);
  };
  const bool latitudeRead = readAs(kKeptLatitude, latitude_, latitude);
  const bool longitudeRead = readAs(kKeptLongitude, longitude_, longitude);
  const bool latitudeHeld = latitudeRead && copy_.Kept(kPlainLatitude);
  const bool longitudeHeld = longitudeRead && copy_.Kept(kPlainLongitude);
  if (latitudeHeld) Err().Clear(); else WriteNumberQuietly(At(sLatitude), latitude, latitudeRead);
  if (longitudeHeld) Err().Clear(); else WriteNumberQuietly(At(sLongitude), longitude, longitudeRead);
}

void Workorder::Reschedule(Date schedDate, int32_t startMin) {
  SetSchedDate(schedDate);
  startMin_ = startMin;
  WriteScheduleDate();
}

void Workorder::SetSchedDate(Date schedDate) {
  // Serials compare by their bits, as the short date text kept for them does.
  if (std::bit_cast<uint64_t>(schedDate.serial) != std::bit_cast<uint64_t>(schedDate_.serial)) copy_.Forget(kKeptDate);
  schedDate_ = schedDate;
}

void Workorder::WriteScheduleDate() {
  // A route moves its orders again and again on the same day: the field is known to hold the
  // date's text while nothing wrote it since and the profile is the one it was written under.
  const unsigned long generation = RegionalSettings::Generation();
  if (copy_.Kept(kKeptDate) && dateGeneration_ == generation && copied_) {
    Err().Clear();  // as the write below leaves it
    return;
  }
  if (WriteQuietly(At(sScheduleDate), ShortDateText(schedDate_)) && copied_) {
    copy_.Keep(kKeptDate);
    dateGeneration_ = generation;
  }
}

int32_t Workorder::GetJeopardy(int16_t currentMinute, int16_t threshold, int32_t complianceType) {
  std::optional<Date> today;
  return JeopardyOn(today, currentMinute, threshold, complianceType);
}

int32_t Workorder::JeopardyOn(std::optional<Date>& today, int16_t currentMinute, int16_t threshold,
                              int32_t complianceType) {
  if (!copy_.Kept(kKeptStatus)) ReadStatus();
  if (notDone_ || scheduling_ == 1) return jeopNone;
  if (!today) today = Clock::Today();
  if (schedDate_ < *today) return jeopNone;
  const int16_t slotEnd = Int16(slotEnd_);
  if (currentMinute > slotEnd) return jeopLate;
  int16_t t = Int16(int64_t{currentMinute} + threshold);
  if (complianceType == 1) t = Int16(int64_t{t} + duration_);
  return slotEnd <= t ? jeopInJeopardy : jeopNone;
}

int32_t Workorder::TravelMin() {
  // The read adds the actual column where the copy lacks it (kept so at the load).
  if (copy_.Kept(kKeptTravel) && SlotPositions()[sActTravel] < 0) (void)At(sActTravel);
  if (copy_.Kept(kKeptTravel)) {
    Err().Clear();  // as the step below leaves it
    return travel_;
  }
  int32_t minutes = 0;
  const bool read = TryStep([&] {
    const double actual = Number(At(sActTravel));
    minutes = actual > 0 && Read(At(sSubStatus), [](std::string_view sub) { return sub != "ER"; })
                  ? CLng(actual)
                  : CLng(Number(At(sEstTravel)));
  });
  if (read && copied_) {
    travel_ = minutes;
    copy_.Keep(kKeptTravel);
  }
  return minutes;
}

void Workorder::SetTravelMin(int32_t minutes) { WriteWholeQuietly(At(sEstTravel), minutes); }

int16_t Workorder::DisplayClass() {
  if (error_) return 11;
  if (pending_ && submitted_) return 15;
  if (pending_) return 3;
  // The status is held while the sub-status is read (reading may add its column).
  std::string statusHeld;
  if (!copy_.Kept(kKeptStatus)) statusHeld = Text(At(sJobStatus));
  const std::string_view status = copy_.Kept(kKeptStatus) ? KeptStatus() : std::string_view(statusHeld);
  std::string subHeld;
  const std::string_view sub = Held(At(sSubStatus), subHeld);
  if (status == "UN") return 1;
  if (status == "AS" && EmptyOrConfirmed(sub)) return 4;
  if (status == "IP") return sub == "EN" ? 5 : sub == "ST" ? 6 : 4;
  if (status == "CP" && EmptyOrConfirmed(sub)) return 7;
  if (status == "JC") return 8;
  if (status == "ND" && EmptyOrConfirmed(sub)) return 9;
  if (status == "XO" && EmptyOrConfirmed(sub)) return 10;
  if ((status == "AS" || status == "CP" || status == "ND" || status == "XO") && sub == "ER") return 12;
  return 0;
}

int32_t Workorder::GetProactJeopardy(int32_t complianceType) {
  if (!copy_.Kept(kKeptStatus)) ReadStatus();
  if (notDone_ || scheduling_ == 1) return jeopNone;
  const int16_t start = Int16(EstSTDateTime());
  const int16_t end = Int16(int64_t{start} + EstJobDuration());
  const int16_t slotEnd = Int16(slotEnd_);
  if (start > slotEnd || (complianceType == 1 && end > slotEnd)) return jeopProactive;
  return jeopNone;
}

}  // namespace qor::stavelin
