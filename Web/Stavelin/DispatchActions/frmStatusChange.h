#pragma once
// frmStatusChange: the status-change dialog for one or several selected orders: Not Done,
// Cancel, Complete as ordered, Unassign or Unschedule, each offered under its privilege
// (whole codes), with a reason of the master table "Reason" for the chosen status. Change
// raises StatusChange once per order; Cancel and the close box raise nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Runtime/Event.h"

namespace qor {
class QorWebData;
}  // namespace qor

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class Workorder;
class WorkOrders;

class frmStatusChange : public forms::Form {
 public:
  frmStatusChange();

  // Shows the dialog over Owner with InitialOption chosen (the first allowed one when it is
  // not allowed); true when Change was pressed. All five options forbidden: a message and
  // false, without the dialog. Translator may be empty (a translator of MasterData is made).
  bool ChangeStatus(std::shared_ptr<QorWebData>& MasterData, WorkOrders& Orders, const std::string& Privileges,
                    int32_t InitialOption, forms::Control* Owner, std::shared_ptr<kit::Translate> Translator);

  // After Change: the status sent ("ND", "XO", "CP", "UN"), the reason code ("" when the list
  // is disabled) and whether Unschedule was the choice.
  const std::string& ChosenStatus() const { return status_; }
  const std::string& ChosenReason() const { return reason_; }
  bool UnscheduleChosen() const { return unschedule_; }

  // Moves an order to the unscheduled date (9999-01-01) at its start minute, with its time
  // slot, priority "0" and no reason; both the dialog's and the menu's Unschedule do.
  static void Unschedule(Workorder& WO);

  Event<std::shared_ptr<Workorder>&, std::string&, std::string&, std::string&> StatusChange;

  forms::ControlArray<forms::OptionButton> optStatus{*this, "optStatus", {0, 1, 2, 3, 4}};
  forms::Label Label1{*this, "Label1"};
  forms::ComboBox cmbReason{*this, "cmbReason"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void optStatus_Click(int Index);
  void cmdOK_Click();
  void cmdCancel_Click();
  void Form_Unload(int& Cancel);
  void LoadReasons(int Index);
  void SetCaptions();
  std::string P(const std::string& key, const std::string& text) const;

  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<kit::Translate> translator_;
  std::string codes_;
  std::string status_;
  std::string reason_;
  bool unschedule_ = false;
  bool ok_ = false;
};

}  // namespace qor::stavelin
