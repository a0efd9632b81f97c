#pragma once
// cRptDetails: a record of the capacity report. A slot record (one per capacity area, date
// and time slot) carries the slot fields and, in InfosG and InfosS, the code records of
// every business unit of the date by unit id ("#" first) and code position (0 is "@"). A
// code record carries its unit (BU), its code (QC) and the planned minutes as decimal text;
// the report rows complete it with the slot fields and the descriptions, and the text view
// keeps its running totals in the three Sumby fields.
//
// A run writes a code record for every unit and code of each slot record, and most of them
// never hold more than their unit, code and minutes: those three are the record's own fields,
// the others live in a part of their own, made when one of them is first written. A field not
// written yet reads as empty text (an object field as nullptr). The fields keep their order
// and names: BU, QA(), QAdesc(), QD(), ts(), tsStartTime(), tsEndTime(), QC, PlanMins,
// InfosG(), InfosS(), BUdesc(), QCdesc(), TSdesc(), SumbyTSOne(), SumbyTSTwo(), SumbyQGQS().

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Dictionary.h"

namespace qor::marrowby {

struct cRptDetails {
  using Ptr = std::shared_ptr<cRptDetails>;
  using CodeRecords = Dictionary<int16_t, Ptr>;
  using UnitRecords = Dictionary<std::string, std::shared_ptr<CodeRecords>>;

  cRptDetails() = default;
  cRptDetails(const cRptDetails& Other)
      : BU(Other.BU),
        QC(Other.QC),
        PlanMins(Other.PlanMins),
        more_(Other.more_ ? std::make_unique<More>(*Other.more_) : nullptr) {}
  cRptDetails(cRptDetails&&) noexcept = default;
  cRptDetails& operator=(const cRptDetails& Other) {
    if (this != &Other) *this = cRptDetails(Other);
    return *this;
  }
  cRptDetails& operator=(cRptDetails&&) noexcept = default;

  std::string BU;
  std::string QC;
  std::string PlanMins;

  // The slot fields (a slot record's, copied to a report row).
  std::string& QA() { return Written().QA; }
  const std::string& QA() const { return more_ ? more_->QA : kNoText; }
  std::string& QAdesc() { return Written().QAdesc; }
  const std::string& QAdesc() const { return more_ ? more_->QAdesc : kNoText; }
  std::string& QD() { return Written().QD; }
  const std::string& QD() const { return more_ ? more_->QD : kNoText; }
  std::string& ts() { return Written().ts; }
  const std::string& ts() const { return more_ ? more_->ts : kNoText; }
  std::string& tsStartTime() { return Written().tsStartTime; }
  const std::string& tsStartTime() const { return more_ ? more_->tsStartTime : kNoText; }
  std::string& tsEndTime() { return Written().tsEndTime; }
  const std::string& tsEndTime() const { return more_ ? more_->tsEndTime : kNoText; }
  // A slot record's code records.
  std::shared_ptr<UnitRecords>& InfosG() { return Written().InfosG; }
  const std::shared_ptr<UnitRecords>& InfosG() const { return more_ ? more_->InfosG : kNoRecords; }
  std::shared_ptr<UnitRecords>& InfosS() { return Written().InfosS; }
  const std::shared_ptr<UnitRecords>& InfosS() const { return more_ ? more_->InfosS : kNoRecords; }
  // What the report rows and the text view add.
  std::string& BUdesc() { return Written().BUdesc; }
  const std::string& BUdesc() const { return more_ ? more_->BUdesc : kNoText; }
  std::string& QCdesc() { return Written().QCdesc; }
  const std::string& QCdesc() const { return more_ ? more_->QCdesc : kNoText; }
  std::string& TSdesc() { return Written().TSdesc; }
  const std::string& TSdesc() const { return more_ ? more_->TSdesc : kNoText; }
  std::string& SumbyTSOne() { return Written().SumbyTSOne; }
  const std::string& SumbyTSOne() const { return more_ ? more_->SumbyTSOne : kNoText; }
  std::string& SumbyTSTwo() { return Written().SumbyTSTwo; }
  const std::string& SumbyTSTwo() const { return more_ ? more_->SumbyTSTwo : kNoText; }
  std::string& SumbyQGQS() { return Written().SumbyQGQS; }
  const std::string& SumbyQGQS() const { return more_ ? more_->SumbyQGQS : kNoText; }

 private:
  struct More {
    std::string QA;
    std::string QAdesc;
    std::string QD;
    std::string ts;
    std::string tsStartTime;
    std::string tsEndTime;
    std::shared_ptr<UnitRecords> InfosG;
    std::shared_ptr<UnitRecords> InfosS;
    std::string BUdesc;
    std::string QCdesc;
    std::string TSdesc;
    std::string SumbyTSOne;
    std::string SumbyTSTwo;
    std::string SumbyQGQS;
  };
  More& Written() {
    if (!more_) more_ = std::make_unique_for_overwrite<More>();  // constructed, not cleared first
    return *more_;
  }
  static inline const std::string kNoText;
  static inline const std::shared_ptr<UnitRecords> kNoRecords;

  std::unique_ptr<More> more_;
};

// The slot records of a run by "area~date~slot", in the order they were written.
using DetailRecords = Dictionary<std::string, cRptDetails::Ptr>;

}  // namespace qor::marrowby
