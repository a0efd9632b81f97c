#pragma once
// cData: the work order the entry form edits, as web-data tables: "WorkOrder" (one row),
// "WorkComment" and the five processing-code tables split from "ProcessingCodes" by
// "CodeType". For each table it keeps the text as loaded, a base table and, once changed,
// a working copy ("WorkOrder" always has one). Readers take the working copy when there is
// one (FindRightTable); the record dialogs and list buttons change rows (UpdateTransaction);
// the resets restore them (ResetTable, ResetWorkOrder).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Dom/Node.h"
#include "Web/Ashgrove/EntryControl/cNameValue.h"

namespace qor {
class QorWebData;
class QorWebRow;
class QorWebTable;
}  // namespace qor

namespace qor::ashgrove {

class cData {
 public:
  // The transaction kinds of UpdateTransaction.
  enum Action : int32_t { Add = 0, Change = 1, Delete = 2 };

  // The processing-code table of a "CodeType" (compared upper-cased); "" for none.
  static std::string TableOfCodeType(const std::string& CodeType);
  // The "CodeType" a row added to Table gets; "" for the other tables.
  static std::string CodeTypeOfTable(const std::string& Table);

  const std::shared_ptr<QorWebData>& MD() const { return md_; }
  // Loads the work-order data set from xml, replacing every table held; a failure raises its
  // number and description from "cData.Initialize()".
  void Initialize(const std::string& xml, std::shared_ptr<QorWebData> MasterData);
  std::shared_ptr<QorWebTable> GetTable(const std::string& Name) { return FindRightTable(Name); }
  // The working table of Name, else its base table; a name not held raises from
  // "cData.FindRightTable()".
  std::shared_ptr<QorWebTable> FindRightTable(const std::string& Name);
  // Adds, changes or deletes one row of Table (Index from 1); Accepted is false when the
  // record's key (KeyFields' child values) equals another row's. Failing steps are ignored.
  void UpdateTransaction(const std::string& Table, const NameValueRecord& Record, int32_t Action, int32_t Index,
                         const dom::Node& KeyFields, bool& Accepted);
  // Sets Field of the working work order's row; errors ignored.
  void UpdateWO(const std::string& Field, const std::string& Value);
  // A "Tab" screen: its fields of the working work order go back to the base; any other
  // screen drops Table's working copy. Errors ignored.
  void ResetTable(const std::string& Table, const dom::Node& Screen);
  // Copies every field of row 1 of Table's base into row 1 of its working copy; hands back
  // both rows. Failures reach the caller.
  void ResetWorkOrder(std::shared_ptr<QorWebRow>& BaseRow, std::shared_ptr<QorWebRow>& WorkRow,
                      const std::string& Table);
  // Releases every table and the master data.
  void Terminate();

 private:
  std::shared_ptr<QorWebTable> Working(const std::string& Table);
  void Keep(const std::string& Name, const std::string& Xml);
  static void Store(QorWebTable& table, QorWebRow& row, const NameValueRecord& record, cData& data);
  static bool IsDuplicate(QorWebTable& table, const NameValueRecord& record, const std::vector<std::string>& keys,
                          int32_t index);

  std::shared_ptr<QorWebData> md_;
  std::map<std::string, std::string> loaded_;
  std::map<std::string, std::shared_ptr<QorWebTable>> base_;
  std::map<std::string, std::shared_ptr<QorWebTable>> working_;
};

}  // namespace qor::ashgrove
