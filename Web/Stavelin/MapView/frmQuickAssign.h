#pragma once
// frmQuickAssign: the quick-assignment window over the technicians offered for an order.
// Until the route planning fills it, QuickAssign offers no technician and answers none.

#include <cstdint>
#include <memory>

namespace qor {
class QorWebData;
}  // namespace qor

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class FSR;
class FSRList;
class Workorder;

class frmQuickAssign {
 public:
  // The technician chosen for WO among Techs (StartMin: the minute WO takes in that route);
  // nullptr when none was.
  static std::shared_ptr<FSR> QuickAssign(std::shared_ptr<FSRList>& Techs, std::shared_ptr<Workorder>& WO,
                                          int32_t& StartMin, std::shared_ptr<kit::Translate>& Translator,
                                          std::shared_ptr<QorWebData>& Config, forms::Control* Parent) {
    (void)Techs, (void)WO, (void)StartMin, (void)Translator, (void)Config, (void)Parent;
    return nullptr;
  }
};

}  // namespace qor::stavelin
