#pragma once
// WOSActivity: one block of what the technician reports: the table it edits in the close-out
// data and the screens that list, add, edit and delete its rows.

#include <memory>
#include <string>

#include "Web/Stavelin/CloseOutConfig/WOSScreen.h"

namespace qor::stavelin {

class WOSData;

class WOSActivity {
 public:
  const std::string& Name() const { return name_; }
  const std::string& Title() const { return title_; }
  const std::string& FgHeader1() const { return fgHeader1_; }
  const std::string& FgHeader2() const { return fgHeader2_; }
  const std::shared_ptr<WOSScreen>& ListScreen() const { return listScreen_; }
  const std::shared_ptr<WOSScreen>& Addscreen() const { return addScreen_; }
  const std::shared_ptr<WOSScreen>& EditScreen() const { return editScreen_; }
  const std::shared_ptr<WOSScreen>& DeleteScreen() const { return deleteScreen_; }
  const std::shared_ptr<WOSData>& data() const { return data_; }
  const std::string& tableName() const { return tableName_; }

 private:
  friend class WOSActivityList;
  std::string name_, title_, fgHeader1_, fgHeader2_, tableName_;
  std::shared_ptr<WOSScreen> listScreen_, addScreen_, editScreen_, deleteScreen_;
  std::shared_ptr<WOSData> data_;
};

}  // namespace qor::stavelin
