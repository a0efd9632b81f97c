#pragma once
// frmExpressAssign: a small modal list of technicians (sorted, with type-ahead search) that
// answers the login of the one picked, for giving one or more jobs to a single technician.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"

namespace qor::kit {
class CComboSearch;
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class FSR;

class frmExpressAssign : public forms::Form {
 public:
  frmExpressAssign();
  ~frmExpressAssign() override;

  // Lists the technicians ("login - Last, First"), the first in sorted order chosen, and
  // shows the window; true when OK ended it with a technician chosen (Login: his login).
  static bool GetTechnician(const std::vector<std::shared_ptr<FSR>>& Technicians, std::string& Login,
                            const std::shared_ptr<kit::Translate>& Translator);

  forms::Label Label1{*this, "Label1"};
  forms::ComboBox cmbUsers{*this, "cmbUsers"};
  forms::CommandButton Command1{*this, "Command1"};
  forms::CommandButton Command2{*this, "Command2"};

 private:
  std::shared_ptr<kit::CComboSearch> search_;
  std::string ChosenLogin;
  bool Confirmed = false;
  std::vector<std::string> Logins;
};

}  // namespace qor::stavelin
