#pragma once
// MasterChange: applies a table of changed rows to the stored master table of its name, as a
// host applies a master-data update. A row is identified by its values in the table's key
// columns, compared exactly; fields are matched by column name, so the change may hold its
// columns in another order (a stored column the change lacks is left empty in its rows).

#include <string>
#include <vector>

namespace qor {
class QorWebTable;
}

namespace qor::host {

class MasterChange {
 public:
  enum class Kind {
    Add,     // each row is appended
    Store,   // each row takes the place of the stored row of its key, appended at the end
    Remove,  // the stored row of each row's key is taken out; a key not stored changes nothing
  };

  // Applies every row of change to stored by kind. A column of change that stored lacks, or a
  // key column that change lacks, raises the web-data library's invalid-column error; the rows
  // before it stay applied.
  static void Apply(QorWebTable& stored, QorWebTable& change, const std::vector<std::string>& keys, Kind kind);
};

}  // namespace qor::host
