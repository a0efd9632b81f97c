#pragma once
// The text of a scorecard "PLYData" web message from the rows of its six tables (each row
// "<Row>...</Row>", already joined), as the scorecard's benchmarks generate them.

#include <string>

namespace bench {

struct PlyDataRows {
  std::string units;    // BUID,BUDesc,ParentBUID
  std::string types;    // JobType,JobTypeDesc
  std::string classes;  // JobClass,JobClassDesc
  std::string general;  // BUID,BUDesc,TechCount,HoursWorked,HoursRemaining
  std::string details;  // BUID,JobType,JobClass and the fourteen counters
};

inline std::string PlyDataXml(const PlyDataRows& rows) {
  auto table = [](const char* name, const char* head, const std::string& body) {
    return std::string("<WebTable><Name>") + name + "</Name><Head>" + head + "</Head><Rows>" + body + "</Rows></WebTable>";
  };
  return "<WebMessage wmName=\"PLYData\" wmVersion=\"1\" wmJeopardyThreshold=\"30\" wmDBRefreshInterval=\"5\"><WebData>" +
         table("BusinessUnits", "BUID,BUDesc,ParentBUID", rows.units) +
         table("JobTypes", "JobType,JobTypeDesc", rows.types) +
         table("JobClasses", "JobClass,JobClassDesc", rows.classes) +
         table("RegionalFormats", "languageCode,timeformat", "<Row>EN,h:mm AM/PM</Row>") +
         table("BUGeneralInfo", "BUID,BUDesc,TechCount,HoursWorked,HoursRemaining", rows.general) +
         table("BUDetailsInfo",
               "BUID,JobType,JobClass,WOOpen,WOWarning,WOJeopardy,WOLate,WOCompleted,WOCanceled,WONotDone,PtsOpen,"
               "PtsWarning,PtsJeopardy,PtsLate,PtsCompleted,PtsCanceled,PtsNotDone",
               rows.details) +
         "</WebData></WebMessage>";
}

}  // namespace bench
