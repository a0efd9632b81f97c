#pragma once
// GoToWOFilter: the criteria of the find-work-order dialog; an empty one is no criterion.

#include <string>

namespace qor::stavelin {

class GoToWOFilter {
 public:
  const std::string& WorkOrderID() const { return workOrderID_; }
  void SetWorkOrderID(std::string v) { workOrderID_ = std::move(v); }
  const std::string& AccountNo() const { return accountNo_; }
  void SetAccountNo(std::string v) { accountNo_ = std::move(v); }
  const std::string& Address() const { return address_; }
  void SetAddress(std::string v) { address_ = std::move(v); }
  const std::string& City() const { return city_; }
  void SetCity(std::string v) { city_ = std::move(v); }
  const std::string& FirstName() const { return firstName_; }
  void SetFirstName(std::string v) { firstName_ = std::move(v); }
  const std::string& LastName() const { return lastName_; }
  void SetLastName(std::string v) { lastName_ = std::move(v); }
  // The ten digits of the three telephone boxes joined, or a number as "(555) 123-4567".
  const std::string& Telephone() const { return telephone_; }
  void SetTelephone(std::string v) { telephone_ = std::move(v); }
  const std::string& SMSJobNo() const { return smsJobNo_; }
  void SetSMSJobNo(std::string v) { smsJobNo_ = std::move(v); }

 private:
  std::string workOrderID_, accountNo_, address_, city_, firstName_, lastName_, telephone_, smsJobNo_;
};

}  // namespace qor::stavelin
