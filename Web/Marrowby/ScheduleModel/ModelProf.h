#pragma once
// ModelProf: one proficiency assignment (the proficiency kind, model type 5): a quota group's
// code and description and the proficiency the assignment row gives it (a percentage, such
// as 80). The kind's model table is "QuotaGroup", so its collection holds one model per
// quota-group code; the row set writes Prof into the shared model, and the editors Copy it.

#include <string>

#include "Web/Marrowby/ScheduleModel/ModelKind.h"

namespace qor::marrowby {

class ModelProf : public ModelKind {
 public:
  ModelProf();
  std::string TypeName() const override { return "ModelProf"; }

  // Empty until set.
  std::string Prof;

  // Code and Desc from the row's "code" and "desc"; Prof stays.
  void Initialize(QorWebRow& Row);
  // Takes Code, Desc and Prof of Other.
  void Copy(const ModelProf& Other);

  ModelPtr NewDefault(const CodeListPtr& Codes) const override;

 protected:
  ModelPtr CloneRow(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                    const CodeListPtr& Codes) override;
};

}  // namespace qor::marrowby
