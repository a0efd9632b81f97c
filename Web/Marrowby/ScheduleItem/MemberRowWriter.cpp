/*
 * Turns one item into rows for several members in two passes: matching rows are rewritten, then
 * members still waiting get new rows. Both passes end in the same tagging and undo step.
 */
#include "Web/Marrowby/ScheduleItem/MemberRowWriter.h"

#include <algorithm>

#include "Framework/QorUtility/QorUtility.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"

namespace qor::marrowby {

void MemberRowWriter::Write(QorWebTable& Table, MasterDataController* Store, const std::vector<std::string>& KeyColumns,
                            const std::vector<std::string>& Values, const std::vector<std::string>& Members) {
  const std::string line = QorUtility().JoinFromArray(Values);
  const bool twoKeys = KeyColumns.size() > 1 && Values.size() > 1;
  std::vector<std::string> waiting;
  for (const std::string& uid : Members)
    if (std::find(waiting.begin(), waiting.end(), uid) == waiting.end()) waiting.push_back(uid);
  // With two keys, member T1 and values 2026-03-10, DAY, 15 give the tag "T1,2026-03-10,DAY".
  auto written = [&](const std::shared_ptr<QorWebRow>& Row, const std::string& UID) {
    Row->SetTag(Variant(UID + "," + Values[0] + (twoKeys ? "," + Values[1] : "")));
    if (Store) Store->AddToUndoStack(Table, Row);
  };

  // The search covers the first key only; the loop checks the second. An empty key or value list
  // throws from at().
  const auto found = Table.Find(KeyColumns.at(0), Values.at(0), qorwdsoEqual);
  for (const auto& row : found->NewEnum()) {
    if (twoKeys && row->Field(Variant(KeyColumns[1])) != Values[1]) continue;
    const std::string uid = row->Field(Variant("UID"));
    const auto member = std::find(waiting.begin(), waiting.end(), uid);
    if (member == waiting.end()) continue;
    // Once removed, a member's further rows with the same key stay untouched.
    waiting.erase(member);
    row->ReplaceText(uid + "," + line);
    written(row, uid);
  }
  for (const std::string& uid : waiting) {
    std::shared_ptr<QorWebRow> row;
    if (Store) {
      Store->Add(Table.Name(), uid + "," + line);
      // The store's new row is taken as the last one, so Table must be the store's own table of
      // that name.
      row = Table.Row(Table.Count());
    } else {
      row = Table.AddRow(Variant(uid + "," + line));
    }
    written(row, uid);
  }
}

}  // namespace qor::marrowby
