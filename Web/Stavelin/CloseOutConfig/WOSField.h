#pragma once
// WOSField: one field of the close-out dialogs, built from a row of the business unit's
// "MCAField" table (the builders of WOSConfig set it; everyone else reads it). The same object
// sits in the business unit's field list and in the screens' lists.
//
// Category: 0 text box, 1 pick list, 2 information (InfoFieldList), 3 optional entry, 4 date
// and time, 5 multi-line text, 6 list of code rows. DataType: 0 no edit row, 1 currency,
// 2 phone number, 3 alphanumeric (and any other word), 4 numeric, 5 ASCII, 6 integer,
// 7 date-time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebRow.h"

namespace qor::stavelin {

class WOSFieldList;

class WOSField {
 public:
  using Names = std::optional<std::vector<std::string>>;  // nullopt: no list

  const std::shared_ptr<QorWebRow>& Tag() const { return tag_; }  // the MCAField row
  const std::string& Name() const { return name_; }
  const std::string& KeyField() const { return keyField_; }
  const std::string& Label() const { return label_; }
  bool Editable() const { return editable_; }
  bool Required() const { return required_; }
  bool IsOutletList() const { return isOutletList_; }
  int32_t Length() const { return length_; }
  int32_t MaxLength() const { return maxLength_; }
  const std::string& AllowedValue() const { return allowedValue_; }
  int32_t Category() const { return category_; }
  int32_t DataType() const { return dataType_; }
  const Names& DisplayFields() const { return displayFields_; }
  void SetDisplayFields(Names v) { displayFields_ = std::move(v); }
  const Names& DBDisplayFields() const { return dbDisplayFields_; }
  void SetDBDisplayFields(Names v) { dbDisplayFields_ = std::move(v); }
  const std::string& MasterTable() const { return masterTable_; }
  const std::string& WhereClause() const { return whereClause_; }
  const std::string& DBField() const { return dbField_; }
  const std::string& DBTable() const { return dbTable_; }
  const std::shared_ptr<WOSFieldList>& InfoFieldList() const { return infoFieldList_; }  // null when none
  bool OutletZero() const { return outletZero_; }
  int32_t MaxOutlet() const { return maxOutlet_; }
  int32_t MaxEquipCount() const { return maxEquipCount_; }
  bool Encrypt() const { return encrypt_; }

  // The builders' setters.
  void SetTag(std::shared_ptr<QorWebRow> v) { tag_ = std::move(v); }
  void SetName(std::string v) { name_ = std::move(v); }
  void SetKeyField(std::string v) { keyField_ = std::move(v); }
  void SetLabel(std::string v) { label_ = std::move(v); }
  void SetEditable(bool v) { editable_ = v; }
  void SetRequired(bool v) { required_ = v; }
  void SetIsOutletList(bool v) { isOutletList_ = v; }
  void SetLength(int32_t v) { length_ = v; }
  void SetMaxLength(int32_t v) { maxLength_ = v; }
  void SetAllowedValue(std::string v) { allowedValue_ = std::move(v); }
  void SetCategory(int32_t v) { category_ = v; }
  void SetDataType(int32_t v) { dataType_ = v; }
  void SetMasterTable(std::string v) { masterTable_ = std::move(v); }
  void SetWhereClause(std::string v) { whereClause_ = std::move(v); }
  void SetDBField(std::string v) { dbField_ = std::move(v); }
  void SetDBTable(std::string v) { dbTable_ = std::move(v); }
  void SetInfoFieldList(std::shared_ptr<WOSFieldList> v) { infoFieldList_ = std::move(v); }
  void SetOutletZero(bool v) { outletZero_ = v; }
  void SetMaxOutlet(int32_t v) { maxOutlet_ = v; }
  void SetMaxEquipCount(int32_t v) { maxEquipCount_ = v; }
  void SetEncrypt(bool v) { encrypt_ = v; }

 private:
  std::shared_ptr<QorWebRow> tag_;
  std::string name_, keyField_, label_, allowedValue_, masterTable_, whereClause_, dbField_, dbTable_;
  bool editable_ = false, required_ = false, isOutletList_ = false, outletZero_ = false, encrypt_ = false;
  int32_t length_ = 0, maxLength_ = 0, category_ = 0, dataType_ = 0, maxOutlet_ = 0, maxEquipCount_ = 0;
  Names displayFields_, dbDisplayFields_;
  std::shared_ptr<WOSFieldList> infoFieldList_;
};

}  // namespace qor::stavelin
