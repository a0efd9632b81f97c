#pragma once
// WOSSplitDefinition: reads one definition text of the close-out master tables: pairs
// "key=value" separated by "|", keys without letter case, values as written (a value ends at
// a second "="). A pair "Application" whose value lacks "FM" refuses the text. Each parse
// starts from cleared results; the parser never raises.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::stavelin {

class WOSSplitDefinition {
 public:
  // Parses Text into the results; false (the pairs after it not applied) when it names
  // another application.
  bool ParseDefinition(const std::string& Text);

  const std::string& Size() const { return size_; }
  const std::string& Table() const { return table_; }
  const std::string& KeyField() const { return keyField_; }
  const std::string& fldCat() const { return fldCat_; }
  // The display lists: nullopt when the text had no such pair ("no list").
  const std::optional<std::vector<std::string>>& DisplayFields() const { return displayFields_; }
  const std::string& ScreenKeyFields() const { return screenKeyFields_; }
  const std::optional<std::vector<std::string>>& DBDisplayFields() const { return dbDisplayFields_; }
  const std::string& WhereClause() const { return whereClause_; }
  // 1 "LISTINFO", 2 "LIST", 3 "DIALOG"; 0 before any of them.
  int32_t ScreenType() const { return screenType_; }
  const std::string& ScreenOrder() const { return screenOrder_; }
  const std::string& ScreenName() const { return screenName_; }
  const std::string& DBField() const { return dbField_; }
  const std::string& MasterTable() const { return masterTable_; }
  const std::string& ListScreen() const { return listScreen_; }
  bool Required() const { return required_; }
  const std::string& JOBSTATUS() const { return jobStatus_; }
  bool Encrypt() const { return encrypt_; }

 private:
  void Clear();

  std::string size_, table_, keyField_, fldCat_, screenKeyFields_, whereClause_, screenOrder_, screenName_, dbField_,
      masterTable_, listScreen_, jobStatus_;
  std::optional<std::vector<std::string>> displayFields_, dbDisplayFields_;
  int32_t screenType_ = 0;
  bool required_ = false;
  bool encrypt_ = false;
};

}  // namespace qor::stavelin
