#pragma once
// PelloryObject: the scorecard the plug-in hands out through the class registry, as
// IPellory. It owns the scorecard and passes every call on.

#include <memory>

#include "Web/Pellory/IPellory.h"

namespace qor::pellory {

class Pellory;

class PelloryObject : public IPellory {
 public:
  PelloryObject();
  ~PelloryObject() override;

  forms::UserControl& Window() override;
  void ResetControl() override;
  bool IsStarted() const override;
  kit::EventTable HostEvents() const override;
  void ConnectHost(HostHandler handler) override;
  void ReceiveMessage(Variant& data, const Variant& DataType, const Variant& Tag) override;
  void Initialize(QorWebTable& Trans) override;
  void StopControl() override;
  void ReceiveProfileResponse(std::string& ResultXML, std::string& FunctionName) override;
  void ResizeControls() override;
  void SetSessionBUIDList(std::vector<std::string>& BUList) override;
  void SetRegionalFormatInfo(std::string& LanguageID) override;

 private:
  std::shared_ptr<Pellory> scorecard_;
};

}  // namespace qor::pellory
