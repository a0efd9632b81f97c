#pragma once
// StavelinObject: the board the plug-in hands out through the class registry, as IStavelin.
// It owns the board and passes every call on.

#include <memory>

#include "Web/Stavelin/IStavelin.h"

namespace qor::stavelin {

class Stavelin;

class StavelinObject : public IStavelin {
 public:
  StavelinObject();
  ~StavelinObject() override;

  forms::UserControl& Window() override;
  void ResetControl() override;
  void StopControl() override;
  bool IsStarted() const override;
  void DoCommit() override;
  void DoEnable(bool& flag) override;
  bool CheckError(Variant& data, std::string location) override;
  bool StandAloneFlag() const override;
  void SetStandAloneFlag(bool on) override;
  kit::EventTable HostEvents() const override;
  void ConnectHost(HostHandler handler) override;
  void ConnectEvents(EventHandler handler) override;
  std::string EventName(int id) const override;
  std::vector<std::pair<std::string, std::string>> FilledFields(const SVParams& params) const override;
  std::optional<Point> Locate(const std::string& What, const std::string& Key, int32_t Minute) const override;

 private:
  std::shared_ptr<Stavelin> board_;
};

}  // namespace qor::stavelin
