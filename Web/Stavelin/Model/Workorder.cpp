#include "Web/Stavelin/Model/Workorder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "Framework/QorUtility/FieldCodec.h"
#include "Platform/Dom/Node.h"
#include "Platform/Runtime/ChunkPool.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/Model/AddedColumnSets.h"
#include "Web/Stavelin/Model/ModelText.h"
#include "Web/Stavelin/Model/ToolTipGenerator.h"

namespace qor::stavelin {

namespace {

// The date that stands for "no date".
Date NoDate() {
  static const Date none = DateSerial(9999, 1, 1);
  return none;
}

// Whether a field is a code (compared in place: the codes are a few letters).
template <size_t N>
bool Is(std::string_view text, const char (&code)[N]) {
  return text.size() == N - 1 && std::memcmp(text.data(), code, N - 1) == 0;
}

bool EmptyOrConfirmed(std::string_view subStatus) { return subStatus.empty() || Is(subStatus, "CF"); }

// A schedule date as TryParseDate reads it. The rows of a load share a few dates: the last
// one read in the fixed form "yyyy-mm-dd" (which reads alike while the regional profile stays
// the same) is kept by the thread with that profile's generation.
bool ReadScheduleDate(std::string_view text, Date& date) {
  struct Kept {
    unsigned long generation = ~0ul;  // no profile's generation: nothing kept yet
    char text[10] = {};
    Date date;
  };
  thread_local Kept kept;
  const auto digits = [&text](size_t from, size_t count) {
    return std::all_of(text.begin() + from, text.begin() + from + count, [](char c) { return c >= '0' && c <= '9'; });
  };
  const bool fixed = text.size() == 10 && text[4] == '-' && text[7] == '-' && digits(0, 4) && digits(5, 2) &&
                     digits(8, 2);
  const unsigned long generation = RegionalSettings::Generation();
  if (fixed && kept.generation == generation && std::memcmp(kept.text, text.data(), 10) == 0) {
    date = kept.date;
    return true;
  }
  if (!TryParseDate(text, date)) return false;
  if (fixed) {
    kept.generation = generation;
    std::memcpy(kept.text, text.data(), 10);
    kept.date = date;
  }
  return true;
}

// A whole number as a 16-bit one (CInt of a whole number without the rounding): outside
// raises 6.
int16_t Int16(int64_t value) {
  if (value < -32768 || value > 32767) Raise(err::Overflow);
  return static_cast<int16_t>(value);
}

}  // namespace

Workorder::Workorder() = default;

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

namespace {

constexpr const char* kSlotNames[] = {"JobStatus",     "SubStatus",        "ActSTDateTime",     "Latitude",
                                      "Longitude",     "EstSTDateTime",    "EstJobDuration",    "ActTravelDuration",
                                      "EstTravelDuration", "TimeSlotStart", "TimeSlotEnd",      "ActJobDuration",
                                      "ScheduleDate",  "Tag",              "FsrUserUID",        "FsrLoginID",
                                      "FSRBUID",       "CoordX",           "CoordY",           "WorkOrderUID",
                                      "SMSID",         "WorkOrderID",      "LastTardyMin",      "LastLagMin"};
static_assert(std::size(kSlotNames) == 24);

}  // namespace

std::shared_ptr<const Workorder::Places> Workorder::PlacesOf(std::shared_ptr<const TableWrapper::Columns> set) {
  static_assert(kSlotCount == kSlots);
  // The orders of a load share a few sets: their head, and the head with the columns reads
  // added (an order reading a column the host did not send takes the next set).
  return Places::Of<8>(std::move(set), kSlotNames);
}

const int32_t* Workorder::SlotPositions() const { return places_->pos.data(); }

Workorder::Col Workorder::At(Slot slot) {
  // Kept coordinates are written before their columns are reached (which may make the table).
  if (coordsKept_ && (slot == sCoordX || slot == sCoordY)) WriteCoords();
  if (!copied_) return {-1, kSlotNames[slot]};
  const int32_t pos = places_->pos[slot];
  return {pos >= 0 ? pos : CopyColumn(kSlotNames[slot]), kSlotNames[slot]};
}

template <class F>
decltype(auto) Workorder::Read(Col column, F&& use) {
  if (column.pos >= 0) return use(CopyField(static_cast<size_t>(column.pos)));
  const std::string text = row_->Field(Variant(column.name));
  return use(std::string_view(text));
}

std::string_view Workorder::View(Col column) {
  if (column.pos >= 0) return CopyField(static_cast<size_t>(column.pos));
  std::string& viewed = Seldom().viewed;
  viewed = row_->Field(Variant(column.name));
  return viewed;
}

std::string_view Workorder::Held(Col column, std::string& held) {
  if (column.pos >= 0) return CopyField(static_cast<size_t>(column.pos));
  held = row_->Field(Variant(column.name));
  return held;
}

std::string Workorder::WorkOrderID() { return Text(At(sWorkOrderID)); }
std::string Workorder::UniqueID() { return Text(At(sUniqueID)); }
std::string Workorder::SMSID() { return Text(At(sSMSID)); }

std::string Workorder::Text(Col column) {
  if (column.pos >= 0) return std::string(CopyField(static_cast<size_t>(column.pos)));
  return row_->Field(Variant(column.name));
}

int32_t Workorder::Whole(Col column) {
  return Read(column, [](std::string_view text) { return ModelText::StrictLong(text); });
}

double Workorder::Number(Col column) {
  return Read(column, [](std::string_view text) { return Val(text); });
}

void Workorder::Write(Col column, std::string_view value) {
  if (column.pos >= 0 && CopyWrite(static_cast<size_t>(column.pos), value)) return;
  row_->SetField(Variant(column.name), std::string(value));
}

bool Workorder::TakeCopy(const std::shared_ptr<QorWebRow>& row) {
  if (!QorWebRowCopy::CanFollow(*row)) return false;
  // The places first: making them can fail, and an order marked copied must have them.
  places_ = PlacesOf(row->ColumnSet());
  copy_.Take(*row);
  coordsKept_ = false;
  copied_ = true;
  table_.reset();
  row_.reset();
  return true;
}

void Workorder::DropCopy() const {
  coordsKept_ = false;
  copied_ = false;
  places_.reset();
  copy_.Drop();
}

int32_t Workorder::CopyColumn(const char* name) {
  // The properties name their columns with literals: the position a literal was found at in a
  // column set (which never changes, and is kept alive here) is taken again without a search.
  // A name the set lacks is kept with the set that adds it (the orders of a load read the
  // same missing columns one after another).
  struct Known {
    const char* name = nullptr;
    std::shared_ptr<const Places> set;
    int32_t pos = -1;
    std::shared_ptr<const Places> added;
  };
  // Four ways per hash: two names a load reads by turns may share a hash, and would otherwise
  // put each other out at every order.
  constexpr size_t kWays = 4;
  thread_local std::array<Known, 512> known;
  thread_local size_t nextWay = 0;
  const uintptr_t mix = (reinterpret_cast<uintptr_t>(name) ^ (reinterpret_cast<uintptr_t>(places_.get()) >> 4)) *
                        uintptr_t{0x9E3779B97F4A7C15};
  Known* const ways = &known[(mix >> 40) % (known.size() / kWays) * kWays];
  for (size_t w = 0; w < kWays; ++w) {
    const Known& way = ways[w];
    if (way.name != name || way.set != places_) continue;
    if (way.added) {
      places_ = way.added;
      copy_.TakeColumns(places_->set);
    }
    return way.pos;
  }
  Known* free = std::find_if(ways, ways + kWays, [](const Known& k) { return k.name == nullptr; });
  Known& slot = free != ways + kWays ? *free : ways[nextWay++ % kWays];
  const size_t count = copy_.ColumnCount();
  // The set this name was added to before, for a set of the same names (an earlier load's).
  const std::shared_ptr<const TableWrapper::Columns> from = copy_.Columns();
  if (from) {
    if (std::shared_ptr<const Places> added = AddedColumnSets<kSlots>::Find(*from, name)) {
      const auto pos = static_cast<int32_t>(count);
      slot = Known{name, places_, pos, added};
      places_ = std::move(added);
      copy_.TakeColumns(places_->set);
      return pos;
    }
  }
  const int32_t pos = copy_.Column(name);
  if (pos < 0) {
    MakeTable();
    return -1;
  }
  if (copy_.ColumnCount() == count) {
    slot = Known{name, places_, pos, nullptr};
    return pos;
  }
  std::shared_ptr<const Places> places = PlacesOf(copy_.Columns());
  if (from) AddedColumnSets<kSlots>::Keep(*from, name, places);
  slot = Known{name, places_, pos, places};
  places_ = std::move(places);
  return pos;
}

uint8_t Workorder::KeptFrom(size_t pos) const {
  // The slots' places are those the kept values come from.
  const int32_t* at = SlotPositions();
  const auto p = static_cast<int32_t>(pos);
  uint8_t bits = 0;
  if (p == at[sJobStatus] || p == at[sSubStatus] || p == at[sActStart]) bits |= kKeptStatus;
  if (p == at[sLatitude]) bits |= kKeptLatitude | kPlainLatitude;
  if (p == at[sLongitude]) bits |= kKeptLongitude | kPlainLongitude;
  if (p == at[sEstStart] || p == at[sEstDuration]) bits |= kKeptEstimates;
  if (p == at[sActTravel] || p == at[sEstTravel] || p == at[sSubStatus]) bits |= kKeptTravel;
  if (p == at[sScheduleDate]) bits |= kKeptDate;
  return bits;
}

bool Workorder::CopyWrite(size_t pos, std::string_view value) {
  if (copy_.Write(pos, value, copy_.Kept() ? KeptFrom(pos) : 0)) return true;
  MakeTable();
  return false;
}

void Workorder::MakeTable() const {
  if (!copied_) return;
  WriteCoords();  // which may make the table itself
  if (!copied_) return;
  table_ = copy_.MakeTable("WorkOrder");
  row_ = table_->Row(1);
  DropCopy();
}

bool Workorder::WriteQuietly(Col column, std::string_view value) {
  // The route columns mostly hold what is written back already (the window, the position);
  // the row is then left as it is rather than encoded again.
  return TryStep([&] {
    if (View(column) != value) Write(column, value);
  });
}

bool Workorder::WriteWholeQuietly(Col column, int64_t value) {
  char text[ModelText::kWholeNumberSize];
  return WriteQuietly(column, ModelText::WholeNumber(value, text));
}

void Workorder::WriteNumberQuietly(Col column, double value, bool readFromColumn) {
  TryStep([&] {
    char buffer[ModelText::kInvariantNumberSize];
    const std::string_view text = ModelText::InvariantNumberOver(View(column), value, readFromColumn, buffer);
    if (!text.empty()) Write(column, text);
  });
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

int32_t Workorder::EstJobDuration() {
  if (copy_.Kept(kKeptEstimates)) return estDuration_;
  return Read(At(sEstDuration), [](std::string_view text) { return text.empty() ? 0 : ModelText::StrictLong(text); });
}

int32_t Workorder::StdJobDuration() {
  const int32_t standard = CLng(Number("StdJobDuration"));
  return standard != 0 ? standard : CLng(Number("EstJobDuration"));
}

std::string Workorder::BUIDDesc() {
  std::string text = Text("BUIDDesc");
  return text.empty() ? Text("BUID") : text;
}

int16_t Workorder::ReworkCount() { return CInt(Number("ReworkCount")); }

void Workorder::SetReasonCode(const std::string& value) {
  if (seldom_ || !value.empty()) Seldom().reasonCode = value;  // an order without texts reads "" already
  Write("ReasonCode", value);
}

std::string Workorder::ReasonCodeDesc() {
  std::string text = Text("ReasonCodeDesc");
  return text.empty() ? Text("ReasonCode") : text;
}

int32_t Workorder::Priority() { return CLng(Number("Priority")); }

std::string Workorder::RegionalDateTimeText(const std::string& text) {
  if (Len(text) <= 9) return {};
  return DateToText(CDate(Variant(text)));
}

std::string Workorder::RegionalDateTime(const char* column) { return RegionalDateTimeText(Text(column)); }

std::string Workorder::OrderDate() { return RegionalDateTime("OrderDateTime"); }

std::string Workorder::DueDate() { return RegionalDateTime("DueDateTime"); }

int32_t Workorder::FsrUserUID() { return CLng(Number("FsrUserUID")); }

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
  notDone_ = Is(status, "ND");
  scheduling_ = static_cast<int8_t>(SchedulingOf(status));
  if (copied_ && longStatus.empty()) copy_.Keep(kKeptStatus);
}

bool Workorder::StatusIs(std::string_view status) {
  if (copy_.Kept(kKeptStatus)) return KeptStatus() == status;
  return Read(At(sJobStatus), [&](std::string_view text) { return text == status; });
}

bool Workorder::ReferenceIn(const std::vector<std::string>& references) {
  if (references.empty()) return false;
  std::string smsHeld, idHeld;
  const Col sms = At(sSMSID);
  std::string_view smsID = Held(sms, smsHeld);
  const Col id = At(sWorkOrderID);
  // Finding the second column may have made the table: the first field is read from it then.
  if (sms.pos >= 0 && !copied_) smsID = Held(At(sSMSID), smsHeld);
  const std::string_view orderID = Held(id, idHeld);
  const size_t size = smsID.size() + 1 + orderID.size();
  return std::any_of(references.begin(), references.end(), [&](const std::string& r) {
    return r.size() == size && r.starts_with(smsID) && r[smsID.size()] == '-' && r.ends_with(orderID);
  });
}

int32_t Workorder::SchedulingOf(std::string_view status) {
  if (Is(status, "JC")) return 1;
  if (Is(status, "ND") || Is(status, "IP") || Is(status, "AS")) return 0;
  if (Is(status, "CP") || Is(status, "XO"))
    return Read(At(sSubStatus), [](std::string_view sub) { return Is(sub, "ER") ? 0 : 1; });
  return Number(At(sActStart)) != 0 ? 1 : 0;
}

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
  if (!dateText.empty() && !ReadScheduleDate(dateText, schedDate)) Raise(err::TypeMismatch);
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
  if ((Is(status, "AS") || Is(status, "ND") || Is(status, "XO") || Is(status, "CP") || Is(status, "UN")) &&
      Read(At(sSubStatus), [](std::string_view sub) { return Is(sub, "PN"); })) {
    pending_ = true;
    submitted_ = true;
  }
}

void Workorder::SetEstJobDuration(int32_t minutes) {
  Write("EstJobDuration", ModelText::WholeNumber(minutes));
  if (Scheduling() == 1 && Number("ActJobDuration") != 0) return;
  duration_ = minutes;
}

std::shared_ptr<Workorder> Workorder::CloneWorkorder() {
  auto copy = std::make_shared<QorWebTable>();
  copy->LoadXMLString(WOTable()->XML());
  auto clone = MakePooled<Workorder>();
  clone->InitWorkOrderFromWebData(copy->Row(1));
  return clone;
}

void Workorder::AssignWorkOrder(int32_t userID, const std::string& loginID, const std::string& buid) {
  // A technician's orders mostly hold their technician already: with the three fields in the
  // copy holding the texts, the writes (which would leave the copy as it is) are not made.
  if (copied_) {
    const int32_t* at = SlotPositions();
    int32_t held = 0;
    if (at[sUserUID] >= 0 && at[sLoginID] >= 0 && at[sBUID] >= 0 &&
        ModelText::TryWholeNumberText(CopyField(static_cast<size_t>(at[sUserUID])), held) && held == userID &&
        CopyField(static_cast<size_t>(at[sLoginID])) == loginID && CopyField(static_cast<size_t>(at[sBUID])) == buid)
      return;
  }
  char uid[ModelText::kWholeNumberSize];
  Write(At(sUserUID), ModelText::WholeNumber(userID, uid));
  Write(At(sLoginID), loginID);
  Write(At(sBUID), buid);
}

void Workorder::Reschedule(const std::string& timeSlotCode, const std::string& priority,
                           const std::string& reasonCode) {
  (void)ModelText::StrictLong(priority);
  Write("TimeSlotCode", timeSlotCode);
  Write("Priority", priority);
  SetReasonCode(reasonCode);
}

std::shared_ptr<QorWebTable> Workorder::ExportWorkOrder() {
  auto copy = std::make_shared<QorWebTable>();
  copy->LoadXMLString(WOTable()->XML());
  return copy;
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
    if (!Is(CopyField(static_cast<size_t>(at[sSubStatus])), "ER")) {
      travel_ = actual;
      copy_.Keep(kKeptTravel);
      return;
    }
  }
  if (!minutes(CopyField(static_cast<size_t>(at[sEstTravel])), travel_)) return;
  copy_.Keep(kKeptTravel);
}

void Workorder::SetTravelMin(int32_t minutes) { WriteWholeQuietly(At(sEstTravel), minutes); }

Variant Workorder::EntityClass() { return Variant(JOBSTATUS() + "-" + SubStatus()); }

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

std::string Workorder::LongDesc() {
  if (tipGenerator_) return tipGenerator_->GetToolTip(*this);
  return "WO " + WorkOrderID() + ", Type: " + JobType() + ", Status: " + JOBSTATUS() +
         ", Duration: " + ModelText::WholeNumber(duration_) + " minutes, Addr: " + Address() +
         ", Version: " + VersionID();
}

double Workorder::KeptNumber(uint8_t bit, uint8_t plainBit, double& kept, Slot column) {
  if (copy_.Kept(bit)) return kept;
  bool plain = false;
  kept = Read(At(column), [&](std::string_view text) { return ModelText::ReadNumber(text, plain); });
  if (copied_) copy_.Keep(plain ? bit | plainBit : bit);
  return kept;
}

double Workorder::Latitude() { return KeptNumber(kKeptLatitude, kPlainLatitude, latitude_, sLatitude); }
double Workorder::Longitude() { return KeptNumber(kKeptLongitude, kPlainLongitude, longitude_, sLongitude); }

std::string_view Workorder::PlainNumberText(uint8_t plainBit, Slot column) {
  // Only the copy keeps a number with its plain bit, and a write to the field forgets both.
  if (!copied_ || !copy_.Kept(plainBit)) return {};
  const int32_t pos = places_->pos[column];
  return pos >= 0 ? CopyField(static_cast<size_t>(pos)) : std::string_view();
}

double Workorder::Latitude(std::string_view& invariant) {
  const double value = Latitude();
  invariant = PlainNumberText(kPlainLatitude, sLatitude);
  return value;
}

double Workorder::Longitude(std::string_view& invariant) {
  const double value = Longitude();
  invariant = PlainNumberText(kPlainLongitude, sLongitude);
  return value;
}
double Workorder::CoordX() { return Number(At(sCoordX)); }
void Workorder::SetCoordX(double x) { WriteNumber(At(sCoordX), x); }
double Workorder::CoordY() { return Number(At(sCoordY)); }
void Workorder::SetCoordY(double y) { WriteNumber(At(sCoordY), y); }

void Workorder::SetCoords(double x, double y) {
  const int32_t* at = copied_ ? SlotPositions() : nullptr;
  if (!at || at[sCoordY] < 0 || at[sCoordX] < 0) {
    SetCoordY(y);
    SetCoordX(x);
    return;
  }
  coordX_ = x;
  coordY_ = y;
  coordsKept_ = true;
}

void Workorder::WriteCoords() const {
  if (!coordsKept_) return;
  coordsKept_ = false;
  // Both columns are in the copy (SetCoords kept them only then), and columns added since
  // come after them. The numbers' texts are always plain; a copy out of room makes the order
  // its table: that write and the next go to the table. No kept value comes from the
  // coordinates.
  const int32_t at[] = {SlotPositions()[sCoordY], SlotPositions()[sCoordX]};
  const auto put = [this](int32_t pos, const char* column, std::string_view value) {
    if (copied_ && copy_.Write(static_cast<size_t>(pos), value)) return;
    MakeTable();
    row_->SetField(Variant(column), std::string(value));
  };
  char text[ModelText::kInvariantNumberSize];
  put(at[0], "CoordY", ModelText::InvariantNumber(coordY_, text));
  put(at[1], "CoordX", ModelText::InvariantNumber(coordX_, text));
}

void Workorder::WriteNumber(Col column, double value) {
  char text[ModelText::kInvariantNumberSize];
  Write(column, ModelText::InvariantNumber(value, text));
}
int32_t Workorder::LastTardyMin() { return CLng(Number(At(sLastTardy))); }
void Workorder::SetLastTardyMin(int32_t minutes) { WriteWholeQuietly(At(sLastTardy), minutes); }
int32_t Workorder::LastLagMin() { return CLng(Number(At(sLastLag))); }
void Workorder::SetLastLagMin(int32_t minutes) { WriteWholeQuietly(At(sLastLag), minutes); }

void Workorder::SetTag(const Variant& value) {
  tag_ = value;
  TryStep([&] { Write("Tag", CStr(value)); });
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
