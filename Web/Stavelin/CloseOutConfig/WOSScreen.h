#pragma once
// WOSScreen: one page of the close-out: a list of a work-order table, a dialog on one of its
// rows, or a page of work-order information. Set by the screen builder, read by everyone.
//
// ScreenType: 1 list with information, 2 list, 3 dialog, 0 none. Category by code: 1 job pages
// and event times, 2 equipment, 3 material, 4 payments, 5 services, 6 comments, 12 code lists,
// 13 survey, 14 signal measures, 15 job tasks, 0 any other.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"
#include "Web/Stavelin/CloseOutData/IWOSListScreen.h"

namespace qor::stavelin {

class WOSScreen : public IWOSListScreen {
 public:
  const std::string& Name() const { return name_; }
  const std::string& Title() const { return title_; }
  bool ReadOnly() const { return readOnly_; }
  bool UseOutlet() const { return useOutlet_; }
  const std::shared_ptr<WOSFieldList>& InfoFields() const { return infoFields_; }
  const std::shared_ptr<WOSFieldList>& fields() const { return fields_; }
  int32_t order() const { return order_; }
  int32_t ScreenType() const override { return screenType_; }
  int32_t Category() const { return category_; }
  // The columns that identify one row of the screen's table.
  const std::vector<std::string>& KeyFields() const { return keyFields_; }
  // The work-order columns of its fields, in field order (what a reset of its table restores).
  std::vector<std::string> DBFields() const override {
    std::vector<std::string> columns;
    if (fields_)
      for (const auto& field : *fields_) columns.push_back(field->DBField());
    return columns;
  }

 private:
  friend class WOSScreenList;
  std::string name_, title_;
  bool readOnly_ = false, useOutlet_ = false;
  std::shared_ptr<WOSFieldList> infoFields_, fields_;
  int32_t order_ = 0, screenType_ = 0, category_ = 0;
  std::vector<std::string> keyFields_;
};

}  // namespace qor::stavelin
