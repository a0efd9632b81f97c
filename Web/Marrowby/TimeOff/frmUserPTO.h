#pragma once
// frmUserPTO: the modal window in which a supervisor reviews the technicians' time-off
// requests of the business units of BUIDList. It lists the requests (pending ones grey as
// loaded, blue once decided here), shows the selected request's policy figures, and records
// decisions (approve, decline, withdraw; an approval that fails the policy checks only by an
// override with "PTOO", with a comment where the policy asks one). Decisions stay in the
// window until the commit hands them to the host one by one; the window closes when every
// one was accepted. A second decision on a request first takes back the first one's balance
// and days off. Days off are counted per request, so two overlapping approvals keep a day
// off until both are gone. The request list is ordered by the stored date and time of the
// request. Without "PTOV" the window does not open and nothing is sent.

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Runtime/Event.h"
#include "Web/Marrowby/TimeOff/PTOController.h"

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class frmUserPTO : public forms::Form {
 public:
  frmUserPTO();
  ~frmUserPTO() override;

  void SetTranslate(const kit::Translate* Translator) { translator_ = Translator; }
  void SetQIMController(QIMController* Shared) { shared_ = Shared; }
  void SetPTOController(std::shared_ptr<PTOController> Controller) { timeOff_ = std::move(Controller); }
  std::string BUIDList;
  // Loads the window (requests, list, first request shown) and shows it modally, owned by
  // Owner's form; false without "PTOV" (said so) when nothing opened.
  bool ShowModal(forms::Control* Owner);
  // The load procedure alone; false without "PTOV".
  bool LoadWindow();

  // A progress text while a decision is recorded.
  Event<std::string&> Status;

  // The stores, for the calendar's tests.
  const PTORequests& Requests() const { return requests_; }
  const PTORequests& ProcessedRequests() const { return processed_; }
  const PTODaysOff& NotAtWorkDays() const { return daysOff_; }

  forms::ListView lvPTO{*this, "lvPTO"};
  forms::OptionButton optPTO0{*this, "optPTO"};
  forms::OptionButton optPTO1{*this, "optPTO"};
  forms::Frame fraValidate{*this, "fraValidate"};
  forms::Label lblPTO0{fraValidate, "lblPTO"};
  forms::Label lblPTO1{fraValidate, "lblPTO"};
  forms::Label lblPTO2{fraValidate, "lblPTO"};
  forms::Label lblPTO3{fraValidate, "lblPTO"};
  forms::Label lblUserPTO{fraValidate, "lblUserPTO"};
  forms::Label lblAdvDays{fraValidate, "lblAdvDays"};
  forms::Label lblMinAtWork{fraValidate, "lblMinAtWork"};
  forms::ListView lvAtWork{fraValidate, "lvAtWork"};
  forms::CommandButton cmdValidate0{fraValidate, "cmdValidate"};
  forms::CommandButton cmdValidate1{fraValidate, "cmdValidate"};
  forms::Frame fraProcess{*this, "fraProcess"};
  forms::Label lblPTO4{fraProcess, "lblPTO"};
  forms::Label lblPTO5{fraProcess, "lblPTO"};
  forms::ComboBox cmbAction{fraProcess, "cmbAction"};
  forms::TextBox txtComments{fraProcess, "txtComments"};
  forms::CommandButton cmdProcessPTO{fraProcess, "cmdProcessPTO"};
  forms::CommandButton cmdCommitAll{*this, "cmdCommitAll"};
  forms::CommandButton cmdRefresh{*this, "cmdRefresh"};
  forms::CommandButton cmdClose{*this, "cmdClose"};

 private:
  std::string Phrase(const std::string& Code, const std::string& Default) const;
  bool Holds(const char* Code) const;
  void LoadCaptions();
  void LoadRequestList();
  void ClearDetails();
  // The record of a key: decided here, else as loaded; none for a key neither holds.
  const PTORequest* RecordOf(const std::string& Key, bool* Decided = nullptr) const;
  std::string SelectedKey() const;
  void ItemClick();
  // The evaluation of the selected request for the action, from the sub-status of its record
  // (decided here, else as loaded), or of the loaded record when FromLoaded.
  void EvaluateRequest(const std::string& Action, bool FromLoaded = false);
  void ShowPolicyValues();
  void ResetStores();
  void FillActionList(bool Decided, const std::string& Status, const std::string& SubStatus);
  bool IsShiftRequest(const std::string& Key) const;
  void ValidateClick(int Index);
  void ProcessClick();
  void ApplyAction(bool Override);
  void TakeBack(const std::string& Key);
  // Puts back an earlier decision's days off and the balance after a decision not recorded.
  void Restore(const std::string& Key, double Balance);
  void RefreshUserNotAtWork(const std::string& Key, const PTORequest& Record);
  void CommitClick();
  void RefreshClick();
  void CloseClick();
  std::string DisplayDate(const std::string& Text) const;
  std::string DisplayTime(const std::string& Text) const;

  const kit::Translate* translator_ = nullptr;
  QIMController* shared_ = nullptr;
  std::shared_ptr<PTOController> timeOff_;
  std::shared_ptr<MemberSet> members_;
  PTORequests requests_, processed_;
  PTODaysOff daysOff_;
  std::map<std::string, std::set<std::string>> dayOwners_;  // day-off key -> request keys
  std::map<std::string, double> balanceChange_;             // request key -> its change of the balance
  std::map<int, std::string> actionCodes_;
  bool isLoading_ = false, refreshReady_ = false;
  double availableHours_ = 0, minAtWork_ = 0;
  bool advanceDaysMet_ = true, overrideCommentsRequired_ = false;
  std::vector<std::pair<std::string, double>> atWorkByDate_;
};

}  // namespace qor::marrowby
