// Workorder's properties: the texts and numbers of its fields as the board asks for them, and
// the writes of an assignment or a reschedule (Workorder.h).
#include "Web/Stavelin/Model/Workorder.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/Model/Internal/WorkorderParts.h"
#include "Web/Stavelin/Model/ModelText.h"
#include "Web/Stavelin/Model/ToolTipGenerator.h"

namespace qor::stavelin {

// Reached by slot rather than by name, so an order with a copy uses the places already found for
// its column set.
std::string Workorder::WorkOrderID() { return Text(At(sWorkOrderID)); }
std::string Workorder::UniqueID() { return Text(At(sUniqueID)); }
std::string Workorder::SMSID() { return Text(At(sSMSID)); }

int32_t Workorder::EstJobDuration() {
  // The kept minutes count only while their bit is set; otherwise the field is read. Empty is
  // tested first because the strict conversion raises 13 on it: "" gives 0, "90" gives 90, "abc"
  // raises.
  if (copy_.Kept(kKeptEstimates)) return estDuration_;
  return Read(At(sEstDuration), [](std::string_view text) { return text.empty() ? 0 : ModelText::StrictLong(text); });
}

int32_t Workorder::StdJobDuration() {
  // An empty, non-numeric or zero standard falls through to the estimate, and so does "0.4", which
  // rounds to 0. Unlike EstJobDuration(), a non-numeric estimate reads 0 here instead of raising.
  const int32_t standard = CLng(Number("StdJobDuration"));
  return standard != 0 ? standard : CLng(Number("EstJobDuration"));
}

std::string Workorder::BUIDDesc() {
  std::string text = Text("BUIDDesc");
  return text.empty() ? Text("BUID") : text;
}

int16_t Workorder::ReworkCount() { return CInt(Number("ReworkCount")); }

void Workorder::SetReasonCode(const std::string& value) {
  // Once the texts exist an empty value must be stored too, or the earlier code would remain.
  if (seldom_ || !value.empty()) Seldom().reasonCode = value;  // an order without texts reads "" already
  Write("ReasonCode", value);
}

std::string Workorder::ReasonCodeDesc() {
  std::string text = Text("ReasonCodeDesc");
  return text.empty() ? Text("ReasonCode") : text;
}

int32_t Workorder::Priority() { return CLng(Number("Priority")); }

std::string Workorder::RegionalDateTimeText(const std::string& text) {
  // The length test comes first so that an empty field never reaches CDate. Even the full date
  // "1/2/2024" (8 characters) answers "", while "01/02/2024" (10) is converted.
  if (Len(text) <= 9) return {};
  return DateToText(CDate(Variant(text)));
}

std::string Workorder::RegionalDateTime(const char* column) { return RegionalDateTimeText(Text(column)); }

std::string Workorder::OrderDate() { return RegionalDateTime("OrderDateTime"); }

std::string Workorder::DueDate() { return RegionalDateTime("DueDateTime"); }

int32_t Workorder::FsrUserUID() { return CLng(Number("FsrUserUID")); }

bool Workorder::StatusIs(std::string_view status) {
  if (copy_.Kept(kKeptStatus)) return KeptStatus() == status;
  return Read(At(sJobStatus), [&](std::string_view text) { return text == status; });
}

bool Workorder::ReferenceIn(const std::vector<std::string>& references) {
  if (references.empty()) return false;
  // The views may point into these strings, so both must outlive the comparison.
  std::string smsHeld, idHeld;
  const Col sms = At(sSMSID);
  std::string_view smsID = Held(sms, smsHeld);
  const Col id = At(sWorkOrderID);
  // Finding the second column may have made the table: the first field is read from it then.
  if (sms.pos >= 0 && !copied_) smsID = Held(At(sSMSID), smsHeld);
  const std::string_view orderID = Held(id, idHeld);
  // With "AB" and "123" the size is 6 and only "AB-123" matches. Equal size keeps the dash index
  // in range and leaves no character unchecked between prefix and suffix.
  const size_t size = smsID.size() + 1 + orderID.size();
  return std::any_of(references.begin(), references.end(), [&](const std::string& r) {
    return r.size() == size && r.starts_with(smsID) && r[smsID.size()] == '-' && r.ends_with(orderID);
  });
}

void Workorder::SetEstJobDuration(int32_t minutes) {
  Write("EstJobDuration", ModelText::WholeNumber(minutes));
  // The column is already written here, so a fixed order with an actual duration of 45 that is
  // given 60 stores 60 but keeps its old duration_. An empty actual duration reads 0 and lets the
  // minutes through.
  if (Scheduling() == 1 && Number("ActJobDuration") != 0) return;
  duration_ = minutes;
}

void Workorder::AssignWorkOrder(int32_t userID, const std::string& loginID, const std::string& buid) {
  // A technician's orders mostly hold their technician already: with the three fields in the
  // copy holding the texts, the writes (which would leave the copy as it is) are not made.
  if (copied_) {
    const int32_t* at = SlotPositions();
    int32_t held = 0;
    // Each place is tested before its cast, since -1 would become a huge index. A missing column
    // goes on to the writes, which add it.
    if (at[sUserUID] >= 0 && at[sLoginID] >= 0 && at[sBUID] >= 0 &&
        ModelText::TryWholeNumberText(CopyField(static_cast<size_t>(at[sUserUID])), held) && held == userID &&
        CopyField(static_cast<size_t>(at[sLoginID])) == loginID && CopyField(static_cast<size_t>(at[sBUID])) == buid)
      return;
  }
  char uid[ModelText::kWholeNumberSize];
  // Each column is found just before its own write, because the write before it may have made the
  // table and left an earlier place stale.
  Write(At(sUserUID), ModelText::WholeNumber(userID, uid));
  Write(At(sLoginID), loginID);
  Write(At(sBUID), buid);
}

void Workorder::Reschedule(const std::string& timeSlotCode, const std::string& priority,
                           const std::string& reasonCode) {
  (void)ModelText::StrictLong(priority);
  Write("TimeSlotCode", timeSlotCode);
  Write("Priority", priority);
  // Goes through the setter so that the kept code changes along with the column.
  SetReasonCode(reasonCode);
}

// The dash stays when the sub-status is empty: "ND" alone gives "ND-".
Variant Workorder::EntityClass() { return Variant(JOBSTATUS() + "-" + SubStatus()); }

std::string Workorder::LongDesc() {
  if (tipGenerator_) return tipGenerator_->GetToolTip(*this);
  // The duration shown is the route value kept in the object, which can differ from the
  // "EstJobDuration" column.
  return "WO " + WorkOrderID() + ", Type: " + JobType() + ", Status: " + JOBSTATUS() +
         ", Duration: " + ModelText::WholeNumber(duration_) + " minutes, Addr: " + Address() +
         ", Version: " + VersionID();
}

double Workorder::Latitude() { return KeptNumber(kKeptLatitude, kPlainLatitude, latitude_, sLatitude); }
double Workorder::Longitude() { return KeptNumber(kKeptLongitude, kPlainLongitude, longitude_, sLongitude); }

double Workorder::Latitude(std::string_view& invariant) {
  // The number must be read first: that read sets the bit PlainNumberText tests.
  const double value = Latitude();
  invariant = PlainNumberText(kPlainLatitude, sLatitude);
  return value;
}

double Workorder::Longitude(std::string_view& invariant) {
  const double value = Longitude();
  invariant = PlainNumberText(kPlainLongitude, sLongitude);
  return value;
}
// The slot matters here: reaching the column through it first writes any coordinates SetCoords
// still holds.
double Workorder::CoordX() { return Number(At(sCoordX)); }
void Workorder::SetCoordX(double x) { WriteNumber(At(sCoordX), x); }
double Workorder::CoordY() { return Number(At(sCoordY)); }
void Workorder::SetCoordY(double y) { WriteNumber(At(sCoordY), y); }

void Workorder::SetCoords(double x, double y) {
  const int32_t* at = copied_ ? SlotPositions() : nullptr;
  // An order with a table, or one lacking either column, writes at once, Y before X, so that
  // missing columns are added in that order.
  if (!at || at[sCoordY] < 0 || at[sCoordX] < 0) {
    SetCoordY(y);
    SetCoordX(x);
    return;
  }
  coordX_ = x;
  coordY_ = y;
  // A later call simply replaces the pair, so only the last projection is ever turned into text.
  coordsKept_ = true;
}

int32_t Workorder::LastTardyMin() { return CLng(Number(At(sLastTardy))); }
// The value lives only in the column, so after an ignored failure LastTardyMin still reads the old
// field.
void Workorder::SetLastTardyMin(int32_t minutes) { WriteWholeQuietly(At(sLastTardy), minutes); }
int32_t Workorder::LastLagMin() { return CLng(Number(At(sLastLag))); }
void Workorder::SetLastLagMin(int32_t minutes) { WriteWholeQuietly(At(sLastLag), minutes); }

void Workorder::SetTag(const Variant& value) {
  // Set outside the guarded step, so the tag holds the value even when its conversion to text or
  // the write fails.
  tag_ = value;
  TryStep([&] { Write("Tag", CStr(value)); });
}

}  // namespace qor::stavelin
