#pragma once
// IAshgrove: the work-order entry control as a host holds it when it made the control
// through the class registry ("Ashgrove.Ashgrove"). Every member is virtual, so a host calls
// the control in the plug-in without linking its code; it includes this header and the
// request record's (cParams.h, a plain record). A host that serves any control holds it as
// the kit's HostedControl.
//
// The host answers later: a request arrives as PostRequest with its record, and the host
// gives its answer with ReceiveMessage once the request's handler has returned.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Runtime/Variant.h"
#include "Web/Ashgrove/EntryControl/cParams.h"
#include "Web/ControlKit/HostedControl.h"

namespace qor {
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::ashgrove {

class IAshgrove : public kit::HostedControl {
 public:
  static constexpr const char* ClassId = "{3C9E1A52-7B44-4D0F-A6E2-5F1B8C2D9A47}";
  static constexpr const char* ClassName = "Ashgrove.Ashgrove";

  // A request (PostRequest, id 1) with its record, status null; the Status text (id 2) with
  // params null.
  using EventHandler = std::function<void(int id, cParams* params, const std::string* status)>;

  ~IAshgrove() override = default;

  // The public members, in the order of the control's slots (ResetControl starts the
  // control with an empty translation table).
  virtual std::shared_ptr<QorWebData> MasterData() const = 0;
  virtual void SetMasterData(std::shared_ptr<QorWebData> data) = 0;
  virtual void DisableControl() = 0;
  virtual void ReceiveMessage(Variant& data, const Variant& DataType, const Variant& Tag) = 0;
  virtual void Initialize(QorWebTable& Trans) = 0;
  virtual void StopControl() = 0;
  virtual bool SaveChanges() = 0;
  virtual void EnableControl() = 0;
  virtual void SetRegionalFormatInfo(const std::string& LangID) = 0;

  virtual void ConnectEvents(EventHandler handler) = 0;
  // The fields a request filled, in the record's order, each with its value as text.
  virtual std::vector<std::pair<std::string, std::string>> FilledFields(const cParams& params) const = 0;
};

}  // namespace qor::ashgrove
