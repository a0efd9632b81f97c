#pragma once
// IPellory: the productivity scorecard as a host holds it when it made the scorecard through
// the class registry ("Pellory.Pellory"). Every member is virtual, so a host calls the
// scorecard in the plug-in without linking its code. As the kit's HostedControl it also
// serves a host that knows none of its headers (ResetControl runs Initialize again with the
// translation table given last, an empty one before the first).

#include <string>
#include <vector>

#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/HostedControl.h"

namespace qor {
class QorWebTable;
}  // namespace qor

namespace qor::pellory {

class IPellory : public kit::HostedControl {
 public:
  static constexpr const char* ClassId = "{8C2E4A61-3B7D-4E95-A1C8-5D6F7A8B9C02}";
  static constexpr const char* ClassName = "Pellory.Pellory";

  ~IPellory() override = default;

  // The public members of the scorecard, in the order of its interface.
  virtual void ReceiveMessage(Variant& data, const Variant& DataType, const Variant& Tag) = 0;
  virtual void Initialize(QorWebTable& Trans) = 0;
  virtual void StopControl() = 0;
  virtual void ReceiveProfileResponse(std::string& ResultXML, std::string& FunctionName) = 0;
  virtual void ResizeControls() = 0;
  virtual void SetSessionBUIDList(std::vector<std::string>& BUList) = 0;
  virtual void SetRegionalFormatInfo(std::string& LanguageID) = 0;
};

}  // namespace qor::pellory
