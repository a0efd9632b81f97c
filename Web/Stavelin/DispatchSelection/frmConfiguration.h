#pragma once
// frmConfiguration: the modal "Configuration" window over the settings row of FMConfiguration,
// in three tabs: General (times, auto-scroll, compliance method, tool-tip delay, options,
// capacity management, audible alarm), Tool Tips (four pick lists of tip items) and Routing
// (the assignment rules and their limits). Opening reads the row into the controls and writes
// some defaults into it (they stay after Cancel); OK writes every control back.
//
// The number boxes keep digits only and at most their largest value as the text changes; on
// leaving a box (and on OK) a scroll setting or travel speed of 0 becomes 1. A stored value the
// window cannot read (a rule flag, "TipDelay" or "ComplianceType" that is no number) raises 13
// before anything is shown or written. Failures reach the caller.

#include <memory>
#include <string>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/TextBox.h"
#include "Web/ControlKit/Picker.h"
#include "Web/Stavelin/Common/ConfigCheckBox.h"

namespace qor {
class QorWebData;
class QorWebRow;
}  // namespace qor

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

using kit::Translate;

class frmConfiguration : public forms::Form {
 public:
  frmConfiguration();

  // Shows ConfigRow modally over Owner's form; true when OK was pressed (the row then holds
  // every control's value). SpeedInKMS chooses the speed label's unit.
  bool GetConfig(const std::shared_ptr<QorWebRow>& ConfigRow, const std::shared_ptr<QorWebData>& TipItemData,
                 const std::shared_ptr<QorWebData>& MasterData, const std::shared_ptr<Translate>& Translator,
                 forms::Control* Owner, bool SpeedInKMS = false);

  forms::TabStrip ConfigTabs{*this, "ConfigTabs"};
  forms::ControlArray<forms::Frame> configFrame{*this, "configFrame", {1, 2, 3}};
  // General.
  forms::Frame fraTime{configFrame(1), "fraTime"};
  forms::Label lblRefreshPeriod{fraTime, "lblRefreshPeriod"};
  forms::TextBox txtRefreshPeriod{fraTime, "txtRefreshPeriod"};
  forms::Label lblJeopThresh{fraTime, "lblJeopThresh"};
  forms::TextBox txtJeopThresh{fraTime, "txtJeopThresh"};
  forms::Label lblMinDur{fraTime, "lblMinDur"};
  forms::TextBox txtMinDur{fraTime, "txtMinDur"};
  forms::Frame fraScroll{configFrame(1), "fraScroll"};
  forms::Label lblScrollInitial{fraScroll, "lblScrollInitial"};
  forms::TextBox txtScrollInitial{fraScroll, "txtScrollInitial"};
  forms::Label lblScrollDelay{fraScroll, "lblScrollDelay"};
  forms::TextBox txtScrollDelay{fraScroll, "txtScrollDelay"};
  forms::Label lblScrollThreshold{fraScroll, "lblScrollThreshold"};
  forms::TextBox txtScrollThreshold{fraScroll, "txtScrollThreshold"};
  forms::Label lblScrollScroll{fraScroll, "lblScrollScroll"};
  forms::TextBox txtScrollScroll{fraScroll, "txtScrollScroll"};
  forms::Frame fraCompliance{configFrame(1), "fraCompliance"};
  forms::OptionButton optStartTime{fraCompliance, "optStartTime"};
  forms::OptionButton optCompletionTime{fraCompliance, "optCompletionTime"};
  forms::Frame fraToolTip{configFrame(1), "fraToolTip"};
  forms::ControlArray<forms::OptionButton> optTipDelay{fraToolTip, "optTipDelay", {0, 1}};
  forms::TextBox txtTipDelay{fraToolTip, "txtTipDelay"};
  forms::Label lblMs{fraToolTip, "lblMs"};
  forms::Frame fraMisc{configFrame(1), "fraMisc"};
  forms::CheckBox chkConfirm{fraMisc, "chkConfirm"};
  forms::CheckBox chkAutoAck{fraMisc, "chkAutoAck"};
  forms::CheckBox chkReschedule{fraMisc, "chkReschedule"};
  forms::Frame fraCapacityManagement{configFrame(1), "fraCapacityManagement"};
  forms::CheckBox chkCapacitySupport{fraCapacityManagement, "chkCapacitySupport"};
  forms::Label lblNumberOfDays{fraCapacityManagement, "lblNumberOfDays"};
  forms::TextBox txtNumberOfDays{fraCapacityManagement, "txtNumberOfDays"};
  forms::ControlArray<ConfigCheckBox> cchkOther{configFrame(1), "cchkOther", {0}};
  // Tool Tips.
  forms::ControlArray<kit::Picker> listTips{configFrame(2), "listTips", {0, 1, 2, 3}};
  // Routing.
  forms::Frame fraTimeRules{configFrame(3), "fraTimeRules"};
  forms::Frame fraRoutingRules{configFrame(3), "fraRoutingRules"};
  forms::TextBox txtMaxTravel{fraTimeRules, "txtMaxTravel"};
  forms::Label lblMaxTravelMins{fraTimeRules, "lblMaxTravelMins"};
  forms::TextBox txtMaxJobs{fraRoutingRules, "txtMaxJobs"};
  forms::CheckBox chkSkillDuration{fraRoutingRules, "chkSkillDuration"};
  forms::Frame fraOtherRules{configFrame(3), "fraOtherRules"};
  forms::Label lblMinTravel{fraOtherRules, "lblMinTravel"};
  forms::TextBox txtMinTravel{fraOtherRules, "txtMinTravel"};
  forms::Label lblOptSpeed{fraOtherRules, "lblOptSpeed"};
  forms::TextBox txtOptSpeed{fraOtherRules, "txtOptSpeed"};
  // The rule boxes stand on the tab over their two frames (one array across both).
  forms::ControlArray<ConfigCheckBox> cchkRule{configFrame(3), "cchkRule", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void Layout();
  void SetCaptions(bool speedInKms);
  void CheckStoredValues();
  void LoadSettings();
  void SaveSettings();
  void KeepDigits(forms::TextBox& box, int largest);
  void KeepSmallest(forms::TextBox& box, int smallest);
  void chkCapacitySupport_Click();
  void cmdOK_Click();

  std::shared_ptr<QorWebData> MasterData;
  std::shared_ptr<QorWebData> TipItemData;
  std::shared_ptr<QorWebRow> ConfigRow;
  bool Result = false;
  std::shared_ptr<Translate> Translator;
};

}  // namespace qor::stavelin
