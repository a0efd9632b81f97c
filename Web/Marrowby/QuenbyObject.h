#pragma once
// QuenbyObject: the calendar the plug-in hands out through the class registry, as IQuenby.
// It owns the calendar and passes every call on.

#include <memory>

#include "Web/Marrowby/IQuenby.h"

namespace qor::marrowby {

class Quenby;

class QuenbyObject : public IQuenby {
 public:
  QuenbyObject();
  ~QuenbyObject() override;

  forms::UserControl& Window() override;
  void ResetControl() override;
  bool IsStarted() const override;
  kit::EventTable HostEvents() const override;
  void ConnectHost(HostHandler handler) override;
  int32_t FilterWhat() const override;
  void SetFilterWhat(int32_t Mode) override;
  std::string Caption() const override;
  void SetCaption(const std::string& Text) override;
  bool CheckError(Variant& data, const std::string& Location) override;
  void RefreshWindowName() override;
  void Resize() override;
  std::string URIEscape(std::string& URI) override;
  void DoCommit(bool& bUnload) override;
  void SetCalendarSettings() override;

 private:
  std::shared_ptr<Quenby> calendar_;
};

}  // namespace qor::marrowby
