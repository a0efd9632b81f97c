#pragma once
// PoolRowTexts: the texts of the pool list's cells that a fill works out from a few values:
// the schedule date, the order and due dates in the board's regional formats, the slot
// times and the rework flag's phrase. The orders of a fill share a few of each, so each
// distinct value is worked out once and kept for the rest of the fill. One lives for one
// fill of the list (the formats, the regional profile and the phrases hold still during it);
// a new fill makes a new one, so no text outlives a change of format, profile or day.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Platform/Runtime/DateTime.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

class PoolRowTexts {
 public:
  // dateFormat and dateTimeFormat are the board's regional formats (blank: the default texts);
  // phrase answers a phrase by code and default text, as the board translates.
  PoolRowTexts(const std::string& dateFormat, const std::string& dateTimeFormat,
               std::function<std::string(const std::string&, const std::string&)> phrase);

  // The schedule date's cell: "" for no date, else the date in the date format.
  const std::string& SchedDate(const Date& date);
  // An order's or due date's cell from its field as the row holds it: the field as the order
  // shows it (Workorder::RegionalDateTimeText) in the date-and-time format. Raises as the
  // order's reading does for a field that is no date (nothing is kept then).
  const std::string& DateTime(const std::string& field);
  // A slot time's cell ("hh:mm", modTimeLine::MinutesToHHMM).
  const std::string& SlotTime(int32_t minutes);
  // The rework cell of a flag: its phrase for "1", else the phrase of "No".
  const std::string& Rework(const std::string& flag);
  // A position's cell: the number's general text (Format without a pattern: 15 significant
  // digits at most, the regional decimal separator).
  static std::string Number(double value);
  // The same cell of a value whose invariant text is given (Workorder::Latitude's; empty
  // where it is not known): from 1E-04 up to 1E+15 that text is the shortest fixed-point one,
  // so of 15 significant digits or fewer it is the cell's digits as they stand.
  static std::string Number(double value, std::string_view invariant);

  // The order's plain columns the row shows, read in the row's order in runs that end where a
  // reading that may fail (a date's, a number's) comes in between: an order whose row fails
  // has then read the columns it read before. The last column of the last run is the rework
  // flag.
  struct Columns {
    Workorder::ColumnTexts ids{"JobID", "JobTypeDesc", "JobClassDesc"};
    Workorder::ColumnTexts customer{"SubStatus", "CustFirstName", "CustLastName", "StreetAddress",
                                    "City", "State", "ZIP", "CustomerPhone1", "CustomerPhone2",
                                    "Key1Desc", "Key2Desc", "RoutingAreaCodeDesc"};
    Workorder::ColumnTexts orderDate{"OrderDateTime"};
    Workorder::ColumnTexts dueDate{"DueDateTime"};
    Workorder::ColumnTexts partition{"PartitionID"};
    Workorder::ColumnTexts slot{"TimeSlotDesc"};
    Workorder::ColumnTexts version{"VersionID"};
    Workorder::ColumnTexts calls{"IVRCallTypeDesc", "IVRCallStatusDesc", "AccountID", "CallOutComeDesc",
                                 "SMSJobNumber", "ReworkFlag"};
  };
  Columns columns;

 private:
  const std::string& dateFormat_;
  const std::string& dateTimeFormat_;
  std::function<std::string(const std::string&, const std::string&)> phrase_;
  std::unordered_map<double, std::string> schedDates_;
  std::unordered_map<std::string, std::string> dateTimes_;
  std::unordered_map<int32_t, std::string> slotTimes_;
  std::optional<std::string> reworkYes_, reworkNo_;
};

}  // namespace qor::stavelin
