#pragma once
// Ashgrove: the work-order entry control, through which a dispatcher creates, finds, opens
// and submits non-subscriber work orders. It never talks to a server: every request leaves
// it as PostRequest with a new cParams record, and every answer comes back when the host
// calls ReceiveMessage, after the request's handler has returned. The control owns the
// entry form (its controls are the members below, reached by the controller by name) and
// one controller, cAGVController, which does the work; the control starts and stops it,
// forwards the form's events to it and its events to the host, and keeps the two flags that
// say whether the form holds unsaved changes (Changed, InitialLoad).
//
// The regional formats (language id, date and time patterns) belong to the control's own
// context, not to the library: two controls in one host never share them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/DateTimePicker.h"
#include "Platform/Forms/FlexGrid.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Image.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Ashgrove/EntryControl/AshgroveRequests.h"
#include "Web/Ashgrove/EntryControl/DetailControls.h"
#include "Web/Ashgrove/EntryControl/DialogOwner.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/HostRequests.h"

namespace qor {
class QorTranslator;
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::ashgrove {

class cAGVController;

class Ashgrove : public forms::UserControl {
 public:
  using Requests = kit::HostRequests<AshgroveRequests, void>;

  explicit Ashgrove(std::string name = "Ashgrove");
  Ashgrove(forms::Control& container, std::string name);
  ~Ashgrove() override;

  // --- the public interface, in the order of its slots ---
  const std::shared_ptr<QorWebData>& MasterData() const { return masterData_; }
  void SetMasterData(std::shared_ptr<QorWebData> data) { masterData_ = std::move(data); }
  void DisableControl();
  // data: a web message (an object) or a text; DataType any value converting to a number
  // (empty: 0), Tag any value converting to text; a conversion failure is the call's error.
  void ReceiveMessage(Variant& data, const Variant& DataType, const Variant& Tag);
  // Loads the translator from Trans ("PhraseCode", "PhraseText") and asks for master data.
  void Initialize(QorWebTable& Trans);
  void StopControl();
  // The focused field finishes its validation first.
  bool SaveChanges();
  void EnableControl();
  void SetRegionalFormatInfo(const std::string& LangID);

  // --- the host's side of the events (PostRequest, Status) ---
  Requests& HostEvents() { return requests_; }
  void ConnectHost(kit::HostedControl::HostHandler handler) { requests_.ConnectHost(std::move(handler)); }

  // --- state, for the controller and the tests ---
  bool Changed() const { return changed_; }
  bool InitialLoad() const { return initialLoad_; }
  bool TabClickArmed() const { return tabClickArmed_; }
  bool IsStarted() const;
  cAGVController& Controller() { return *controller_; }
  const std::shared_ptr<const QorTranslator>& Translator() const { return translator_; }
  // The control's own context: the language id the host set, the regional formats read from
  // the master data (the date pickers' patterns) and the master data.
  kit::ControlContext& Context() { return *context_; }
  // The control as its dialogs' owner (window and DisableControl / EnableControl).
  DialogOwner AsOwner();
  DetailControls Detail();

  // --- the entry form: work site ---
  forms::Frame fraWS{*this, "fraWS"};
  forms::Label lblPAType{fraWS, "lblPAType"};
  forms::ComboBox cmbPAType{fraWS, "cmbPAType"};
  forms::Label lblPARequired{fraWS, "lblPARequired"};
  forms::Label lblWS{fraWS, "lblWS"};
  forms::ComboBox cmbPA{fraWS, "cmbPA"};
  forms::Label lblWSReqd{fraWS, "lblWSReqd"};
  forms::CommandButton cmdQuickWS{fraWS, "cmdQuickWS"};
  forms::CheckBox cbPersist{fraWS, "cbPersist"};
  forms::Label Label10{fraWS, "Label10"};
  forms::ComboBox cmbRA{fraWS, "cmbRA"};
  forms::Label Label1{fraWS, "Label1"};
  forms::TextBox txtStreetAddress{fraWS, "txtStreetAddress"};
  forms::Label lblCity{fraWS, "lblCity"};
  forms::TextBox txtCity{fraWS, "txtCity"};
  forms::Label lblState{fraWS, "lblState"};
  forms::TextBox txtState{fraWS, "txtState"};
  forms::Label lblZip{fraWS, "lblZip"};
  forms::TextBox txtZip{fraWS, "txtZip"};
  forms::Label lblZipReqd{fraWS, "lblZipReqd"};
  forms::Label Label14{fraWS, "Label14"};
  forms::TextBox txtLatitude{fraWS, "txtLatitude"};
  forms::Label lblLatReqd{fraWS, "lblLatReqd"};
  forms::Label lblLongitude{fraWS, "lblLongitude"};
  forms::TextBox txtLongitude{fraWS, "txtLongitude"};
  forms::Label lblLongReqd{fraWS, "lblLongReqd"};
  forms::Label lblDirection{fraWS, "lblDirection"};
  forms::TextBox txtDirection{fraWS, "txtDirection"};
  forms::Label lblInfo1{fraWS, "lblInfo1"};
  forms::TextBox txtInfo1{fraWS, "txtInfo1"};
  forms::Label lblInfo2{fraWS, "lblInfo2"};
  forms::TextBox txtInfo2{fraWS, "txtInfo2"};
  forms::Label lblInfo3{fraWS, "lblInfo3"};
  forms::TextBox txtInfo3{fraWS, "txtInfo3"};
  forms::Label lblInfo4{fraWS, "lblInfo4"};
  forms::TextBox txtInfo4{fraWS, "txtInfo4"};

  // --- work order ---
  forms::Frame fraWO{*this, "fraWO"};
  forms::Label lblJobType{fraWO, "lblJobType"};
  forms::ComboBox cmbJobType{fraWO, "cmbJobType"};
  forms::Label Label4{fraWO, "Label4"};
  forms::Label lblClassType{fraWO, "lblClassType"};
  forms::ComboBox cmbJobClass{fraWO, "cmbJobClass"};
  forms::Label Label5{fraWO, "Label5"};
  forms::Label lblFounByTech{fraWO, "lblFounByTech"};
  forms::ComboBox cmbFoundByTech{fraWO, "cmbFoundByTech"};
  forms::Label lblRelatedWO{fraWO, "lblRelatedWO"};
  forms::TextBox txtRelatedWO{fraWO, "txtRelatedWO"};
  forms::Label lblDueDate{fraWO, "lblDueDate"};
  forms::DateTimePicker dpDueDate{fraWO, "dpDueDate"};
  forms::Label lblWhenReported{fraWO, "lblWhenReported"};
  forms::DateTimePicker dpWhenReported{fraWO, "dpWhenReported"};
  forms::Label lblWhenChecked{fraWO, "lblWhenChecked"};
  forms::DateTimePicker dpWhenChecked{fraWO, "dpWhenChecked"};
  forms::Label lblScheduleDate{fraWO, "lblScheduleDate"};
  forms::DateTimePicker dpScheduleDate{fraWO, "dpScheduleDate"};
  forms::Frame fraDuration{fraWO, "fraDuration"};
  forms::OptionButton optJobPoints{fraDuration, "optJobPoints"};
  forms::OptionButton optJobDuration{fraDuration, "optJobDuration"};
  forms::TextBox txtJobPoints{fraDuration, "txtJobPoints"};
  forms::Label Label2{fraDuration, "Label2"};

  // --- detail lists ---
  forms::Frame fraMisc{*this, "fraMisc"};
  forms::TabStrip tsCommon{fraMisc, "tsCommon"};
  forms::ListView lvCommon{fraMisc, "lvCommon"};
  forms::FlexGrid fgCommon{fraMisc, "fgCommon"};
  forms::CommandButton cmdAdd{fraMisc, "cmdAdd"};
  forms::CommandButton cmdEdit{fraMisc, "cmdEdit"};
  forms::CommandButton cmdDelete{fraMisc, "cmdDelete"};
  forms::CommandButton cmdReset{fraMisc, "cmdReset"};
  forms::CheckBox cbWOAddEdit{fraMisc, "cbWOAddEdit"};

  // --- outside the frames ---
  forms::Toolbar tbMain{*this, "tbMain"};
  forms::CommandButton cmdSubmit{*this, "cmdSubmit"};
  forms::Label lblStatus{*this, "lblStatus"};
  forms::Label lblErr{*this, "lblErr"};
  forms::Image imgAGV{*this, "imgAGV"};

 private:
  void Construct();
  // AshgroveLayout.cpp: the design-time captions, tags, places and styles.
  void LayoutForm();
  // AshgroveEvents.cpp: the form's events and the controller's.
  void WireEvents();
  void ClearError();
  void MarkChanged();
  void tbMain_ButtonClick(forms::Button& button);
  void cmdSubmit_Click();
  void tsCommon_Click();
  void fgCommon_Click();
  void lvCommon_Click();
  void lvCommon_DblClick();
  void cmdDelete_Click();
  void OnResetInitialLoad(bool flag);
  void OnStateChanged(int32_t state, const std::string& table);

  Requests requests_;
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<const QorTranslator> translator_;
  std::shared_ptr<kit::ControlContext> context_;
  std::unique_ptr<cAGVController> controller_;
  bool changed_ = false;
  bool initialLoad_ = true;
  bool tabClickArmed_ = false;
};

}  // namespace qor::ashgrove
