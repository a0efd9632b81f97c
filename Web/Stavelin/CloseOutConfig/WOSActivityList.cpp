#include "Web/Stavelin/CloseOutConfig/WOSActivityList.h"

#include "Web/Stavelin/CloseOutConfig/Internal/ConfigText.h"

namespace qor::stavelin {

std::shared_ptr<WOSActivity> WOSActivityList::Add(const std::string& Name, const std::string& Title,
                                                  const std::string& FgHeader1, const std::string& FgHeader2,
                                                  std::shared_ptr<WOSScreen> ListScreen,
                                                  std::shared_ptr<WOSScreen> AddScreen,
                                                  std::shared_ptr<WOSScreen> EditScreen,
                                                  std::shared_ptr<WOSScreen> DeleteScreen,
                                                  std::shared_ptr<WOSData> Data, const std::string& TableName) {
  auto activity = std::make_shared<WOSActivity>();
  activity->name_ = Name;
  activity->title_ = Title;
  activity->fgHeader1_ = FgHeader1;
  activity->fgHeader2_ = FgHeader2;
  if (ListScreen) activity->listScreen_ = std::move(ListScreen);
  if (AddScreen) activity->addScreen_ = std::move(AddScreen);
  if (EditScreen) activity->editScreen_ = std::move(EditScreen);
  if (DeleteScreen) activity->deleteScreen_ = std::move(DeleteScreen);
  activity->data_ = std::move(Data);
  activity->tableName_ = TableName;
  activities_.Add(activity, Name);
  return activity;
}

const std::shared_ptr<WOSActivity>& WOSActivityList::item(const Variant& Index) const {
  if (!Index.IsString()) return activities_.Item(closeout::PositionOf(Index));
  return activities_.Item(Index.AsString());
}

bool WOSActivityList::Exists(const Variant& Index) const {
  if (closeout::NamesPosition(Index)) return activities_.Exists(closeout::PositionOf(Index));
  return activities_.Exists(CStr(Index));
}

}  // namespace qor::stavelin
