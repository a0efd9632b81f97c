#pragma once
// AshgroveObject: the entry control the plug-in hands out through the class registry, as
// IAshgrove. It owns the control and passes every call on.

#include <memory>

#include "Web/Ashgrove/IAshgrove.h"

namespace qor::ashgrove {

class Ashgrove;

class AshgroveObject : public IAshgrove {
 public:
  AshgroveObject();
  ~AshgroveObject() override;

  forms::UserControl& Window() override;
  void ResetControl() override;
  bool IsStarted() const override;
  kit::EventTable HostEvents() const override;
  void ConnectHost(HostHandler handler) override;

  std::shared_ptr<QorWebData> MasterData() const override;
  void SetMasterData(std::shared_ptr<QorWebData> data) override;
  void DisableControl() override;
  void ReceiveMessage(Variant& data, const Variant& DataType, const Variant& Tag) override;
  void Initialize(QorWebTable& Trans) override;
  void StopControl() override;
  bool SaveChanges() override;
  void EnableControl() override;
  void SetRegionalFormatInfo(const std::string& LangID) override;
  void ConnectEvents(EventHandler handler) override;
  std::vector<std::pair<std::string, std::string>> FilledFields(const cParams& params) const override;

 private:
  std::unique_ptr<Ashgrove> control_;
};

}  // namespace qor::ashgrove
