/*
 * Passes a row to the kind's CloneRow and answers calls without one with a single default model,
 * made on first need.
 */
#include "Web/Marrowby/ScheduleModel/ModelKind.h"

namespace qor::marrowby {

ModelPtr ModelKind::Clone(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                          const CodeListPtr& Codes) {
  if (Row) return CloneRow(Row, BaseTable, ListTable, Codes);
  if (!default_) default_ = NewDefault(Codes);
  return default_;
}

}  // namespace qor::marrowby
