// Workorder built from a row: the copy or the own table, the route values read from the fields,
// the flags; and the order's clone and export (Workorder.h).
#include "Web/Stavelin/Model/Workorder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/ChunkPool.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Web/Stavelin/Model/Internal/WorkorderParts.h"
#include "Web/Stavelin/Model/ModelText.h"

namespace qor::stavelin {

namespace {

// The date that stands for "no date".
Date NoDate() {
  static const Date none = DateSerial(9999, 1, 1);
  return none;
}

// A schedule date as TryParseDate reads it. The rows of a load share a few dates: the last
// one read in the fixed form "yyyy-mm-dd" is kept with the finds of the order's column set
// (kept; nullptr for an order with its own table).
bool ReadScheduleDate(std::string_view text, Date& date, KeptScheduleDate* kept) {
  const auto digits = [&text](size_t from, size_t count) {
    return std::all_of(text.begin() + from, text.begin() + from + count, [](char c) { return c >= '0' && c <= '9'; });
  };
  const bool fixed = kept && text.size() == 10 && text[4] == '-' && text[7] == '-' && digits(0, 4) &&
                     digits(5, 2) && digits(8, 2);
  const unsigned long generation = RegionalSettings::Generation();
  if (fixed && kept->generation == generation && std::memcmp(kept->text, text.data(), 10) == 0) {
    date = kept->date;
    return true;
  }
  if (!TryParseDate(text, date)) return false;
  if (fixed) {
    kept->generation = generation;
    std::memcpy(kept->text, text.data(), 10);
    kept->date = date;
  }
  return true;
}

}  // namespace

void Workorder::InitWorkOrderFromWebData(const std::shared_ptr<QorWebRow>& source,
                                         const std::shared_ptr<QorWebTable>& table) {
  if (!source) Raise(err::ObjectVariableNotSet);
  // Held here: the row may be this order's own, which the load replaces.
  const std::shared_ptr<QorWebRow> row = source;
  if (table || !TakeCopy(row)) {
    std::shared_ptr<QorWebTable> own;
    if (table) {
      own = table->Clone();
    } else {
      own = std::make_shared<QorWebTable>();
      // The row's own columns: its raw head reads as other names (or one name twice) when a
      // name holds a comma or a quote, and the order would then miss its columns.
      own->InitializeNew("WorkOrder", row->ColumnSet()->HeadLine());
    }
    own->SetAutoCreate(true);
    own->InsertRowQuick(row);
    table_ = own;
    row_ = table_->Row(1);
    DropCopy();
  }

  int32_t duration = 0;
  int32_t start = 0;
  const bool fixed = Scheduling() == 1;
  // Views of the source row's fields (held here when the order has a table); the block they
  // point into lives with the row.
  std::string estHeld, slotHeld, actHeld, dateHeld, endHeld;
  const auto lenient = [&](Slot slot) {
    return Read(At(slot), [](std::string_view text) { return ModelText::LenientLong(text); });
  };
  const std::string_view estStart = Held(At(sEstStart), estHeld);
  const std::string_view slotStartText = Held(At(sSlotStart), slotHeld);
  if (fixed) {
    duration = lenient(sActDuration);
    if (duration == 0) duration = lenient(sEstDuration);
    const std::string_view actStart = Held(At(sActStart), actHeld);
    if (!actStart.empty()) {
      start = ModelText::StrictLong(actStart);
    } else if (!estStart.empty()) {
      start = ModelText::LenientLong(estStart);
    } else if (!slotStartText.empty()) {
      start = ModelText::LenientLong(slotStartText);
    }
  } else {
    duration = lenient(sEstDuration);
    if (!estStart.empty()) {
      start = ModelText::LenientLong(estStart);
    } else if (!slotStartText.empty()) {
      start = ModelText::LenientLong(slotStartText);
    }
  }
  if (duration == 0) duration = 1;
  const std::string_view dateText = Held(At(sScheduleDate), dateHeld);
  Date schedDate = NoDate();
  if (!dateText.empty() && !ReadScheduleDate(dateText, schedDate, copied_ ? &places_->finds.date : nullptr))
    Raise(err::TypeMismatch);
  const double latitude = Latitude();
  const double longitude = Longitude();
  // The window's fields already hold the texts written back when they are their numbers' own.
  uint8_t held = 0;
  const auto window = [&held](std::string_view text, uint8_t bit) {
    int32_t value = 0;
    if (ModelText::TryWholeNumberText(text, value)) held |= bit;
    else value = ModelText::StrictLong(text);
    return value;
  };
  const int32_t slotStart = window(slotStartText, kHeldSlotStart);
  const int32_t slotEnd = window(Held(At(sSlotEnd), endHeld), kHeldSlotEnd);
  int32_t plainEstStart = 0;
  const bool estStartPlain = ModelText::TryPlainWhole(estStart, plainEstStart);
  SetRoute(schedDate, slotStart, slotEnd, duration, start, latitude, longitude, held);
  // The route values written back leave the status fields as read (and kept, where they fit),
  // and the position reads back as the same numbers, written as their own texts: what was read
  // stays known.
  if (copied_) {
    copy_.Keep(kKeptLatitude | kKeptLongitude | kPlainLatitude | kPlainLongitude);
    latitude_ = latitude;
    longitude_ = longitude;
    // The estimates the proactive jeopardy reads, where plain digits make them certain (an
    // estimate never read is not read here: reading adds a missing column).
    if (estStartPlain && SlotPositions()[sEstDuration] >= 0) {
      estStart_ = plainEstStart;
      const std::string_view minutes = View(At(sEstDuration));
      if (minutes.empty() || ModelText::TryPlainWhole(minutes, estDuration_)) {
        if (minutes.empty()) estDuration_ = 0;
        copy_.Keep(kKeptEstimates);
      }
    }
    KeepTravel();
  }

  const bool tagged = copied_ ? SlotPositions()[sTag] >= 0 : table_->Exists("Tag");
  tag_ = tagged ? Variant(Text(At(sTag))) : Variant();
  error_ = false;
  if (seldom_) seldom_->errorMessage.clear();
  pending_ = false;
  submitted_ = false;
  std::string statusHeld;
  const std::string_view status = copy_.Kept(kKeptStatus) ? KeptStatus() : Held(At(sJobStatus), statusHeld);
  if ((IsCode(status, "AS") || IsCode(status, "ND") || IsCode(status, "XO") || IsCode(status, "CP") || IsCode(status, "UN")) &&
      Read(At(sSubStatus), [](std::string_view sub) { return IsCode(sub, "PN"); })) {
    pending_ = true;
    submitted_ = true;
  }
}

std::shared_ptr<Workorder> Workorder::CloneWorkorder() {
  auto copy = std::make_shared<QorWebTable>();
  copy->LoadXMLString(WOTable()->XML());
  auto clone = MakePooled<Workorder>();
  clone->InitWorkOrderFromWebData(copy->Row(1));
  return clone;
}

std::shared_ptr<QorWebTable> Workorder::ExportWorkOrder() {
  auto copy = std::make_shared<QorWebTable>();
  copy->LoadXMLString(WOTable()->XML());
  return copy;
}

void Workorder::KeepTravel() {
  // TravelMin as it would read now, where the fields are there (a read adds no column) and
  // empty or plain digits (read alike by Val and CLng, without a failure).
  // A missing actual column reads empty once the read has added it, which TravelMin still
  // does.
  const int32_t* at = SlotPositions();
  if (at[sEstTravel] < 0) return;
  const auto minutes = [](std::string_view text, int32_t& value) {
    value = 0;
    return text.empty() || ModelText::TryPlainWhole(text, value);
  };
  int32_t actual = 0;
  if (at[sActTravel] >= 0 && !minutes(CopyField(static_cast<size_t>(at[sActTravel])), actual)) return;
  if (actual > 0) {
    if (at[sSubStatus] < 0) return;
    if (!IsCode(CopyField(static_cast<size_t>(at[sSubStatus])), "ER")) {
      travel_ = actual;
      copy_.Keep(kKeptTravel);
      return;
    }
  }
  if (!minutes(CopyField(static_cast<size_t>(at[sEstTravel])), travel_)) return;
  copy_.Keep(kKeptTravel);
}

}  // namespace qor::stavelin
