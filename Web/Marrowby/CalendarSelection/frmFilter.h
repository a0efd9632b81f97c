#pragma once
// frmFilter: the modal "Calendar Selection" dialog with which the user chooses what the
// calendar shows: users or business units, the schedule mode (the options the privileges
// allow), the business units, roles and user keys, and the opening date. It asks the control
// for the business-unit master data and the profile data through its events, remembers the
// user's choices in the profile table "RWFilterServer" and on OK hands the choice back
// (DisplayCalendar, FilterWhat, Member, mCancel). One dialog per calendar control.
//
// The privilege set is rebuilt from the privilege list at every SetMasterData (a code listed
// twice counts once); OK publishes it as the calendar's. Without a phrase table the dialog
// shows its default texts.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/MonthView.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Event.h"
#include "Web/ControlKit/Picker.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"

namespace qor {
class QorWebData;
class QorWebRow;
}  // namespace qor

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class frmFilter : public forms::Form {
 public:
  // The schedule modes each frame offers, top to bottom.
  static constexpr std::array<int, 4> kUserModes{0, 2, 15, 16};
  static constexpr std::array<int, 7> kUnitModes{6, 8, 10, 11, 12, 25, 26};

  explicit frmFilter(ConfigGlobals& Globals);
  ~frmFilter() override;

  // --- members, in the order of the interface ----------------------------------------
  bool mCancel = false;
  int32_t FilterWhat() const;
  int32_t Member() const { return member_; }
  void SetBUIDPermissionList(std::string List) { buidPermissionList_ = std::move(List); }
  void SetBUIDList(std::string List) { buidList_ = std::move(List); }
  void SetUID(std::string Text) { uid_ = std::move(Text); }
  void SetPrivilegeList(std::string List) { privilegeList_ = std::move(List); }
  // Keeps the data, makes the translator (phrases of its "TranslationTable"; none: the
  // default texts), rebuilds the privilege set, loads the dialog and sets its texts.
  void SetMasterData(std::shared_ptr<QorWebData> Data);
  // Shows the dialog modally, owned by Owner's form.
  void ShowModal(forms::Control* Owner);

  // --- events to the control -------------------------------------------------------------
  // BUID "#", the table list, the data (handed back: the control's master data).
  Event<std::string&, std::string&, std::shared_ptr<QorWebData>&> GetMasterData;
  // The mode text, the member kind, the user's profile row.
  Event<std::string&, int32_t&, std::shared_ptr<QorWebRow>&> DisplayCalendar;
  // The profile data (handed back: the web data of the control's first profile).
  Event<std::shared_ptr<QorWebData>&> GetConfig;

  // --- what tests read ---------------------------------------------------------------------
  const std::shared_ptr<PrivilegeDictionary>& PrivilegeSet() const { return privilegeSet_; }
  const std::shared_ptr<QorWebRow>& ConfigRow() const { return configRow_; }
  const std::string& FrameTag(int Kind) const { return tags_[Kind]; }
  forms::OptionButton& Option(int Mode) { return *options_.at(Mode); }

  // --- controls ----------------------------------------------------------------------------
  forms::Frame lblSelection{*this, "lblSelection"};
  forms::ComboBox cboMember{lblSelection, "cboMember"};
  std::array<forms::Frame, 2> fraSelection{forms::Frame{lblSelection, "fraSelection"},
                                           forms::Frame{lblSelection, "fraSelection"}};
  forms::MonthView MyCal{*this, "MyCal"};
  std::array<kit::Picker, 4> lstTechs{kit::Picker{*this, "lstTechs"}, kit::Picker{*this, "lstTechs"},
                                      kit::Picker{*this, "lstTechs"}, kit::Picker{*this, "lstTechs"}};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  void cmdOK_Click();
  void cmdCancel_Click();
  // A click on option Mode, or the dialog choosing it.
  void OptionClicked(int Mode);

 private:
  void Layout();
  void Close();
  void Loading();
  void ApplyTranslations();
  void MemberKindRule(int Kind);
  void ApplyPrivileges(int Kind);
  void DisplayOptSelection(int Kind);
  void SetFraSelection(int Show, int Hide);
  void RebuildPrivileges();
  std::string Phrase(const std::string& Code, const std::string& Default) const;
  // The profile and the lists (frmFilterLists.cpp).
  void DisplayCalendarMonth();
  void LoadSelectionProfile();
  void PutConfig();
  void GetBUIDDetails();
  void GetRegionalFormats();
  void LoadBusinessUnitList();
  void LoadKeyLists();

  ConfigGlobals& globals_;
  std::string filterWhat_;
  int32_t member_ = 0;
  std::shared_ptr<kit::Translate> translator_;
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<QorWebData> configData_;
  std::shared_ptr<QorWebRow> configRow_;
  std::string uid_, privilegeList_, buidPermissionList_, buidList_;
  Dictionary<std::string, std::shared_ptr<QorWebRow>> dicBUIDs_;
  std::shared_ptr<PrivilegeDictionary> privilegeSet_;
  bool okBusy_ = false;
  std::array<std::string, 2> tags_;
  std::map<int, std::unique_ptr<forms::OptionButton>> options_;
};

}  // namespace qor::marrowby
