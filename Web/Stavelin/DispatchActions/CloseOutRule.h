#pragma once
// CloseOutRule: what the cancel and the not-done rule share. A rule table per business unit:
// the rows of the master table "MCARuleInvoke" of one rule ("AllowCancel", "AllowNotDone")
// whose "Section" holds "FM" or is empty, fetched once through GetMasterData and kept for
// the object's life. The billing-system map ("SMS": SMSID to BUID) finds an order's unit.

#include <functional>
#include <memory>
#include <string>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Event.h"

namespace qor {
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::stavelin {

class CloseOutRule {
 public:
  // The master data that rule tables are built from (replaced by each GetMasterData answer).
  void MD(const std::shared_ptr<QorWebData>& MasterData) { mMD = MasterData; }
  // Builds a new billing-system map from the rows of "SMS" (the first row of an SMSID wins).
  void SMSColl(QorWebTable& SMS);
  // Finds or builds the rule table of Key (a business unit, or a billing system when
  // KeyIsBUID is false); Ready tells whether the table holds rows of the rule. Every step's
  // failure is ignored.
  void Initialize(const std::string& Key, bool KeyIsBUID, bool& Ready);

  // The owner puts into Data the listed tables of the business unit.
  Event<std::string&, std::string&, std::shared_ptr<QorWebData>&> GetMasterData;

 protected:
  explicit CloseOutRule(std::string ruleName) : ruleName_(std::move(ruleName)) {}
  // Whether a kept row matches the order; status tells whether a row's "JobStatus" passes.
  bool Allows(const std::string& SMSID, const std::string& JobType, const std::string& JobClass,
              const std::function<bool(const std::string&)>& status) const;

 private:
  std::string UnitOf(const std::string& key) const;
  // The kept table of an order's billing system; nullptr when none.
  std::shared_ptr<QorWebTable> CachedFor(const std::string& SMSID) const;

  std::string ruleName_;
  std::shared_ptr<QorWebData> mMD;
  std::unique_ptr<Collection<std::string>> mSMSMap;
  Collection<std::shared_ptr<QorWebTable>> mRuleCache;
};

}  // namespace qor::stavelin
