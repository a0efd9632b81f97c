#pragma once
// MemberRowWriter: writes one schedule item as one row per member into a member assignment
// table: "UID," then the item's values, encoded as the web data encodes a row. A member
// whose row has the same key values (the leading one or two values, compared exactly) gets
// that row rewritten; every other member gets a new row, appended through the store so its
// member index sees it. Every written row is tagged "UID,key1[,key2]" and recorded in the
// store's undo stack: first the rewritten rows in table order, then the new ones in member
// order. Key values are compared as values, so a key holding a comma or a quote still
// finds its row.

#include <string>
#include <vector>

namespace qor {
class QorWebTable;
}  // namespace qor

namespace qor::marrowby {

class MasterDataController;

class MemberRowWriter {
 public:
  // KeyColumns names the one or two key columns, whose values lead Values. A member listed
  // twice is written once. Without a store the rows are written and recorded nowhere.
  static void Write(QorWebTable& Table, MasterDataController* Store, const std::vector<std::string>& KeyColumns,
                    const std::vector<std::string>& Values, const std::vector<std::string>& Members);
};

}  // namespace qor::marrowby
