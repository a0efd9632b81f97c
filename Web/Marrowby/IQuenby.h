#pragma once
// IQuenby: the technician calendar as a host holds it when it made the calendar through the
// class registry ("Marrowby51.Quenby"). Every member is virtual, so a host calls the calendar
// in the plug-in without linking its code; as the kit's HostedControl it also serves a host
// that knows none of its headers (the record by field name). The request record CalParams is
// a plain record (MasterData/CalParams.h).

#include <cstdint>
#include <string>

#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/HostedControl.h"

namespace qor::marrowby {

class IQuenby : public kit::HostedControl {
 public:
  // The class identifiers and the name the plug-in registers the calendar under; fixed, since
  // hosts bind to them.
  static constexpr const char* ClassId = "{3F6A2D94-7C1B-4E58-A0D3-9B2E61C7F405}";
  static constexpr const char* RecordClassId = "{3F6A2D95-7C1B-4E58-A0D3-9B2E61C7F405}";
  static constexpr const char* ClassName = "Marrowby51.Quenby";

  ~IQuenby() override = default;

  // The public members of the calendar, in the order of its interface (ResetControl is
  // HostedControl's).
  virtual int32_t FilterWhat() const = 0;
  virtual void SetFilterWhat(int32_t Mode) = 0;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& Text) = 0;
  virtual bool CheckError(Variant& data, const std::string& Location) = 0;
  virtual void RefreshWindowName() = 0;
  virtual void Resize() = 0;
  virtual std::string URIEscape(std::string& URI) = 0;
  virtual void DoCommit(bool& bUnload) = 0;
  virtual void SetCalendarSettings() = 0;
};

}  // namespace qor::marrowby
