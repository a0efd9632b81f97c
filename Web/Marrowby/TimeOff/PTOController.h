#pragma once
// PTOController: the calendar's time-off controller as the calendar grid uses it for now: it
// binds the time-off tables of the master data, holds its own technician set, forwards its
// requests to the grid through three events, and answers a technician's approved time off.
// The time-off review and its requests come later in this class.

#include <memory>
#include <string>

#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Marrowby/MasterData/CalParams.h"

namespace qor {
class QorWebTable;
}  // namespace qor

namespace qor::marrowby {

class MasterDataController;
class MemberSet;

class PTOController : public Object {
 public:
  PTOController();
  ~PTOController() override;
  std::string TypeName() const override { return "PTOController"; }

  // Binds "PTOPolicy", "UserPTORequest", "PTOStatus" and "UserPTO" of the store's master
  // data (a table the data lacks stays none); may be called again.
  void Initialize(MasterDataController& Store);
  // Changes nothing.
  void Terminate() {}
  // The controller's technician set (an empty set until the grid initialises it).
  std::shared_ptr<MemberSet>& UserTree() { return userTree_; }
  // A new "UserPTORequest" table of the technician's ("UserUID") requests whose "PTOStatus"
  // is "CF" and "PTOSubStatus" "AP", in table order; none without a request table.
  std::shared_ptr<QorWebTable> GetApprovedUserPTORequest(const std::string& UID) const;

  const std::shared_ptr<QorWebTable>& PTOPolicy() const { return policy_; }
  const std::shared_ptr<QorWebTable>& UserPTORequest() const { return requests_; }
  const std::shared_ptr<QorWebTable>& PTOStatus() const { return status_; }
  const std::shared_ptr<QorWebTable>& UserPTO() const { return userPTO_; }

  // Master data wanted, changes to hand over, a request's status change: each a record.
  Event<CalParams&> GetMasterData;
  Event<CalParams&> PutMasterData;
  Event<CalParams&> PutPTOStatusChange;

 private:
  std::shared_ptr<MemberSet> userTree_;
  std::shared_ptr<QorWebTable> policy_, requests_, status_, userPTO_;
};

}  // namespace qor::marrowby
