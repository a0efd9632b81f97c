#include "Web/Marrowby/TimeOff/PTOController.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"

namespace qor::marrowby {

PTOController::PTOController() : userTree_(std::make_shared<MemberSet>()) {}

PTOController::~PTOController() = default;

void PTOController::Initialize(MasterDataController& Store) {
  const std::shared_ptr<QorWebData>& data = Store.Tables();
  auto bind = [&](const char* name) {
    return data && data->Exists(name) ? data->Table(Variant(name)) : std::shared_ptr<QorWebTable>();
  };
  policy_ = bind("PTOPolicy");
  requests_ = bind("UserPTORequest");
  status_ = bind("PTOStatus");
  userPTO_ = bind("UserPTO");
}

std::shared_ptr<QorWebTable> PTOController::GetApprovedUserPTORequest(const std::string& UID) const {
  if (!requests_) return nullptr;
  auto approved = std::make_shared<QorWebTable>();
  std::string head;
  for (int32_t c = 1; c <= requests_->ColumnCount(); ++c) head += (c > 1 ? "," : "") + requests_->ColumnName(c);
  approved->InitializeNew("UserPTORequest", head);
  for (const auto& row : requests_->NewEnum()) {
    if (row->Field(Variant("UserUID")) == UID && row->Field(Variant("PTOStatus")) == "CF" &&
        row->Field(Variant("PTOSubStatus")) == "AP")
      approved->InsertRow(row);
  }
  return approved;
}

}  // namespace qor::marrowby
