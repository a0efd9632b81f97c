#pragma once
// Helpers of the close-out data's sources: reading a field that may be missing, copying a
// table, the event times, the signal-measure columns.

#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/modTimeLine.h"

namespace qor::stavelin::closeout {

// The field of a column, "" when the row cannot supply it (a table without the column reads
// it as empty, the close-out's rule for its marks).
inline std::string FieldOr(QorWebRow& row, const std::string& column) {
  std::string value;
  TryStep([&] { value = row.Field(Variant(column)); });
  return value;
}

inline void SetField(QorWebRow& row, const std::string& column, const std::string& value) {
  row.SetField(Variant(column), value);
}

// The leading number of a text rounded half to even (minute counts, service counts; no
// number counts 0).
inline int64_t WholeNumberOf(const std::string& text) { return static_cast<int64_t>(RoundHalfEven(Val(text))); }

// The time of day a minute count after midnight names, on the base date; raises when the
// base is no date or the count no time of day.
inline Date MinutesPast(const std::string& base, int32_t minutes) {
  return Date{DateValue(base).serial + TimeValue(kit::modTimeLine::MinutesToHHMM(minutes)).serial};
}

// An event time as the close-out data stores it.
inline std::string EventTimeText(const Date& at) { return FormatPicture(at, "yyyy-MM-dd HH:mm:ss"); }

// A new table loaded from the XML text of another: a copy that shares nothing with it and
// takes the default auto-create flag (QorWebTable::Clone keeps the table's).
inline std::shared_ptr<QorWebTable> CopyOf(const QorWebTable& table) {
  auto copy = std::make_shared<QorWebTable>();
  copy->LoadXMLString(table.XML());
  return copy;
}

// The signal-measure table's seventeen columns, in order.
inline constexpr const char* kSignalMeasureColumns =
    "WORKORDERID,WORKORDERUID,MEASURECODE,MEASUREDESC,LOCATIONCODE,LOCATIONNAME,MINVALUE,MAXVALUE,"
    "MEASUREDVALUE,SIGNALCOMPLIANCE,REQUIREDTOCLOSE,REQUIREDTOCANCEL,MUSTBEINRANGE,NOMANUALENTRY,"
    "FAILEDTOMEASURECOUNT,OUTLETNUM,ORIGINALMEASURE";

}  // namespace qor::stavelin::closeout
