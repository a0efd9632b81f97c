#pragma once
// cRowData: what one day cell shows for one member, one model kind and one date, flattened
// from the schedule model's answer once and then kept in the member's day caches, so that
// repaints and the export read it without asking the model again. A content operation of
// CellContent fills it; only the fields of its kind are set. Flags hold true as -1.

#include <cstdint>
#include <string>

namespace qor::marrowby {

struct cRowData {
  int16_t IsBUModel = 0;      // the pattern or model in effect comes from a business unit
  int16_t IsException = 0;    // an own exception covers the date
  int16_t IsBUException = 0;  // an inherited exception covers the date
  // --- shift ---
  std::string ExceptionShift;     // the model code an inherited exception names
  std::string Breaks;             // "StartTime~Duration~Variance~BreakType" items joined by "|"
  std::string BreakExps;          // "StartTime~Duration[~PTO]" items joined by "|"
  std::string ModelShift;         // "Nothing" when the shift row set yielded no model
  std::string ModelShiftCode;     // empty: no shift (day off)
  std::string ModelShiftStart;
  std::string ModelShiftStop;
  int16_t ModelShiftPTORelated = 0;  // 1 also when approved time off covers the date
  int16_t BreakCount = 0;
  int16_t BreakExceptionCount = 0;   // the quota group's extra flag for that kind
  int16_t BreakPTORelated = 0;       // kept for the record's layout; nothing reads it
  std::string ShiftParentBUIDDesc;
  // --- routing, plant and market areas ---
  std::string RAMCode, RAMCount, raList, RAParentBUIDDesc;
  std::string PAMCode, PAMCount, paList, PAParentBUIDDesc;
  std::string MAMCode, MAMCount, maList, MAParentBUIDDesc;
  // --- quota area, group and source ---
  std::string QAMCode, QACount, QAList, QAParentBUIDDesc;
  std::string QGMCode, QGCount, QGList, QGParentBUIDDesc;
  std::string QSMCode, QSCount, QSList, QSParentBUIDDesc;
};

}  // namespace qor::marrowby
