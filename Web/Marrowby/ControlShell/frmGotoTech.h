#pragma once
// frmGotoTech: the small modal "Go To" dialog with which the user jumps to one technician or
// one business unit of the calendar: an entry is typed (with type-ahead search) or picked in
// a sorted combo box, and GotoTech answers the member's UID ("" when none was chosen).
// Technicians come from the whole set, less those deactivated before today; business units
// from the keys given, or every unit of the set when no key is given (keys the set lacks
// are skipped). The top unit shows its name alone, every other unit its parent's after it.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Web/ControlKit/CComboSearch.h"

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class MemberSet;
class Scheduler;

class frmGotoTech : public forms::Form {
 public:
  // Today's date as "yyyy-mm-dd" decides which technicians are deactivated.
  explicit frmGotoTech(std::string Today);

  // The UID of the member chosen from Members of kind MemberClicked (0 technicians, 1
  // units), or "". BUIDList: unit keys ("|" or "," between them, optionally led by "0" or "1"
  // and a separator).
  std::string GotoTech(const MemberSet& Members, int32_t MemberClicked, const kit::Translate* Xlat,
                       const std::string& BUIDList, forms::Form* Parent);
  // The text an entry shows for a member.
  static std::string EntryText(const Scheduler& Member, int32_t Kind);

  forms::Label lblTitle{*this, "lblTitle"};
  forms::ComboBox cmbTechs{*this, "cmbTechs"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void ParseMemberList(const std::string& List);
  void FillMemberCombo(const MemberSet& Members);
  void cmdOK_Click();

  std::string today_;
  kit::CComboSearch search_;
  bool chosen_ = false;
  std::string result_;
  // UID and entry text, in the order added.
  std::vector<std::pair<std::string, std::string>> entries_;
  std::vector<std::string> keys_;
  int32_t kind_ = 0;
};

}  // namespace qor::marrowby
