#pragma once
// ModelBrExcep: one break exception of a technician or business unit (the break-exception
// kind, model type 6): a break of a type at a time, with its duration and variance, from a
// date to an end date, possibly recurring. The values are the row's texts as they came; the
// shift model applies break exceptions itself (ModelShift::SetBreaks).

#include <string>

#include "Web/Marrowby/ScheduleModel/ModelKind.h"

namespace qor::marrowby {

class ModelBrExcep : public ModelKind {
 public:
  ModelBrExcep();
  std::string TypeName() const override { return "ModelBrExcep"; }

  std::string SchedDate;
  std::string StartTime;
  std::string Duration;
  std::string Variance;
  std::string Recurrence;
  std::string SchedDateEnd;
  std::string BreakType;

  // Fills the fields from the row; Code is its "ScheduleDate", "~" and "StartTime". Desc is
  // empty when the row's table has no "desc" column; a row without one of the other columns
  // fails as QorWebRow::Field does.
  void Initialize(QorWebRow& Row);
  // Takes every value of Other.
  void Copy(const ModelBrExcep& Other);

  ModelPtr NewDefault(const CodeListPtr& Codes) const override;

 protected:
  ModelPtr CloneRow(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                    const CodeListPtr& Codes) override;
};

}  // namespace qor::marrowby
