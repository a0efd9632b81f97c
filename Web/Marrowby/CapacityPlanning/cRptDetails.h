#pragma once
// cRptDetails: a record of the capacity report. A slot record (one per capacity area, date
// and time slot) carries the slot fields and, in InfosG and InfosS, the code records of
// every business unit of the date by unit id ("#" first) and code position (0 is "@"). A
// code record carries its unit (BU), its code (QC) and the planned minutes as decimal text;
// the report rows complete it with the slot fields and the descriptions, and the text view
// keeps its running totals in the three Sumby fields.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Dictionary.h"

namespace qor::marrowby {

struct cRptDetails {
  using Ptr = std::shared_ptr<cRptDetails>;
  using CodeRecords = Dictionary<int16_t, Ptr>;
  using UnitRecords = Dictionary<std::string, std::shared_ptr<CodeRecords>>;

  std::string BU;
  std::string QA;
  std::string QAdesc;
  std::string QD;
  std::string ts;
  std::string tsStartTime;
  std::string tsEndTime;
  std::string QC;
  std::string PlanMins;
  std::shared_ptr<UnitRecords> InfosG;
  std::shared_ptr<UnitRecords> InfosS;
  std::string BUdesc;
  std::string QCdesc;
  std::string TSdesc;
  std::string SumbyTSOne;
  std::string SumbyTSTwo;
  std::string SumbyQGQS;
};

// The slot records of a run by "area~date~slot", in the order they were written.
using DetailRecords = Dictionary<std::string, cRptDetails::Ptr>;

}  // namespace qor::marrowby
