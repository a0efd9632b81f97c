#pragma once
// UserStatus: one status entry of a technician (a code with its start time and an optional job
// reference, with texts, flags and category from the "UserStatus" master table). Filled by the
// technician list; everyone else reads it.

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Runtime/Variant.h"

namespace qor::stavelin {

class UserStatus : public Object {
 public:
  std::string TypeName() const override { return "UserStatus"; }

  const std::string& StatusCode() const { return statusCode_; }
  const std::string& StartTime() const { return startTime_; }
  // For a job in progress: the order's SMSID, "-" and its WorkOrderID.
  const std::string& Reference() const { return reference_; }
  // The master row's display code, or the status code when there is none.
  std::string ShortDesc() const { return shortDesc_.empty() ? statusCode_ : shortDesc_; }
  // The master description (or "Status '<ShortDesc>'"), then " (<Reference>)" when there is a
  // reference.
  std::string LongDesc() const;
  bool MCAFlag() const { return mcaFlag_; }
  bool AvailableFlag() const { return availableFlag_; }
  const std::string& Category() const { return category_; }
  // 13 with a reference; else 1 when available, 9 when not.
  int16_t DisplayClass() const;

  // --- library-internal ---------------------------------------------------------------
  void SetStatusCode(std::string_view v) { statusCode_ = v; }
  void SetStartTime(std::string_view v) { startTime_ = v; }
  void SetReference(std::string_view v) { reference_ = v; }
  void SetShortDesc(std::string_view v) { shortDesc_ = v; }
  void SetLongDesc(std::string_view v) { longDesc_ = v; }
  void SetMCAFlag(bool v) { mcaFlag_ = v; }
  void SetAvailableFlag(bool v) { availableFlag_ = v; }
  void SetCategory(std::string_view v) { category_ = v; }

 private:
  std::string statusCode_;
  std::string startTime_;
  std::string reference_;
  std::string shortDesc_;
  std::string longDesc_;
  bool mcaFlag_ = false;
  bool availableFlag_ = false;
  std::string category_;
};

}  // namespace qor::stavelin
