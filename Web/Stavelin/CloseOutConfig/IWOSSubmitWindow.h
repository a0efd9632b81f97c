#pragma once
// IWOSSubmitWindow: the close-out window as the close-out entry sees it: StartForm shows it
// modally and returns when the close-out is over; a passing Submit (or a frame update) raises
// EventSubmit with the request record and its kind before StartForm returns.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Event.h"

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

struct SVParams;
class WOSConfig;

class IWOSSubmitWindow {
 public:
  virtual ~IWOSSubmitWindow() = default;
  // ReturnReasons: the rows of the unit's return reasons; Kind "CP", "XO", "ND" (or "").
  virtual void StartForm(int32_t& ReturnReasons, std::string& Kind, WOSConfig& Config,
                         std::shared_ptr<kit::Translate>& Translator, forms::Control* Owner) = 0;

  Event<SVParams&, std::string&> EventSubmit;
};

}  // namespace qor::stavelin
