#pragma once
// cRptOut: the rows of the capacity report. It keeps the code records of a run that the
// selection names (time slot, business unit, capacity code; planned minutes not 0), nests
// them by date, then area and unit (or unit and area), code and time slot, sorts the dates,
// and measures the longest descriptions and the largest planned minutes for the layout.
// Before each slot record it lets pending messages run and raises Status ("write"); a
// Cancel set by the handler ends the grouping with what was gathered.

#include <cstdint>
#include <string>
#include <vector>

#include "Web/Marrowby/CapacityPlanning/UserSearch.h"

namespace qor::marrowby {

class cRptOut {
 public:
  int32_t mQADescWidth = 0;
  int32_t mBUDescWidth = 0;
  int32_t mQGDescWidth = 0;
  float maxPlanMins = 0;

  UserSearch::StatusEvent Status;

  // Nested by date, area, unit, code, slot.
  std::string GroupByQAReport(int16_t ReportBy, const DetailRecords* Details, const std::string& TSCodes,
                              const std::string& TSDescs, const std::string& QACodes, const std::string& QADescs,
                              const std::string& BUCodes, const std::string& BUDescs, const std::string& QGCodes,
                              const std::string& QGDescs, std::vector<std::string>& Dates, ReportData& Data,
                              int32_t& Rows, gfx::DeviceContext* Dc, const gfx::Font* Font);
  // Nested by date, unit, area, code, slot.
  std::string GroupByBUReport(int16_t ReportBy, const DetailRecords* Details, const std::string& TSCodes,
                              const std::string& TSDescs, const std::string& QACodes, const std::string& QADescs,
                              const std::string& BUCodes, const std::string& BUDescs, const std::string& QGCodes,
                              const std::string& QGDescs, std::vector<std::string>& Dates, ReportData& Data,
                              int32_t& Rows, gfx::DeviceContext* Dc, const gfx::Font* Font);

  // The width in pixels of the widest text in the font (0 without a device context or when
  // measuring fails).
  static int32_t GetWidestItem(gfx::DeviceContext* Dc, const gfx::Font* Font, const std::vector<std::string>& Texts);

 private:
  std::string Group(bool ByArea, int16_t ReportBy, const DetailRecords* Details, const std::string& TSCodes,
                    const std::string& TSDescs, const std::string& QADescs, const std::string& BUCodes,
                    const std::string& BUDescs, const std::string& QGCodes, const std::string& QGDescs,
                    std::vector<std::string>& Dates, ReportData& Data, int32_t& Rows, gfx::DeviceContext* Dc,
                    const gfx::Font* Font);
  static void CopySlotFields(const cRptDetails& From, cRptDetails& To);
};

}  // namespace qor::marrowby
