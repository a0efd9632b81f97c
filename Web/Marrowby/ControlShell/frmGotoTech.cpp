// frmGotoTech: the entries of the members offered and the UID of the one chosen.
#include "Web/Marrowby/ControlShell/frmGotoTech.h"

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/DialogLayout.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby {

// Offers members in a sorted combo box and returns the UID of the one chosen. GotoTech resets the
// state of an earlier call, fills the combo and blocks in the modal Show until a button or closing
// ends it. Because the combo sorts its entries, list positions don't match entries_, so OK finds
// the UID by comparing texts. chosen_ tells OK from every other way of closing.
frmGotoTech::frmGotoTech(std::string Today) : forms::Form("frmGotoTech"), today_(std::move(Today)) {
  cmbTechs.SetSorted(true);
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] {
    chosen_ = false;
    entries_.clear();
    forms::Unload(*this);
  });
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  using L = kit::DialogLayout;
  SetBorderStyle(forms::vbFixedDialog);
  L::SetClientSizePx(*this, 330, 110);
  L::PlacePx(lblTitle, 8, 8, 314, 18);
  L::PlacePx(cmbTechs, 8, 30, 314, 22);
  L::PlacePx(cmdOK, 152, 74, 80, 26);
  L::PlacePx(cmdCancel, 242, 74, 80, 26);
}

std::string frmGotoTech::EntryText(const Scheduler& Member, int32_t Kind) {
  if (Kind == 0) return Member.LoginID + " (" + Member.FirstName + " " + Member.LastName + ")";
  // The top of the unit tree, named "#" or linked without a parent, shows its name alone.
  if (Member.BUID == "#" || !Member.Parent) return Member.BUIDDesc;
  return Member.BUIDDesc + " (" + Member.Parent->BUIDDesc + ")";
}

std::string frmGotoTech::GotoTech(const MemberSet& Members, int32_t MemberClicked, const kit::Translate* Xlat,
                                  const std::string& BUIDList, forms::Form* Parent) {
  auto phrase = [&](const char* code, const char* text) { return Xlat ? Xlat->Phrase(code, text) : std::string(text); };
  result_.clear();
  chosen_ = false;
  entries_.clear();
  keys_.clear();
  // An empty set gets a message instead of a dialog, and the answer is the same "" as for a
  // cancelled one.
  if (Members.Count() == 0) {
    forms::MsgBox(phrase("frmGotoTech-NoTechMsgBox", "No Users in List"), forms::vbExclamation,
                  phrase("frmGotoTech-NoTechMsgBoxTitle", "No Users"));
    return "";
  }
  kind_ = MemberClicked;
  SetCaption(phrase("frmGotoTech-Caption", "Go To"));
  lblTitle.SetCaption(kind_ == 1 ? phrase("frmGotoTech-lblTitleBUID", "Enter BUID to Select:")
                                 : phrase("frmGotoTech-lblTitle", "Enter User to Select:"));
  cmdOK.SetCaption(phrase("frmGotoTech-cmdOK", "Go To"));
  cmdCancel.SetCaption(phrase("Cancel", "Cancel"));
  // Without a list keys_ stays empty, which FillMemberCombo takes as every unit.
  if (!BUIDList.empty()) ParseMemberList(BUIDList);
  FillMemberCombo(Members);
  Show(forms::vbModal, Parent);
  // After OK the answer can still be "": a typed text that matches no entry leaves result_ empty.
  return chosen_ ? result_ : "";
}

void frmGotoTech::ParseMemberList(const std::string& List) {
  std::string text = Replace(List, "|", ",");
  // "1|10|20" becomes "1,10,20" and then "10,20", giving the keys 10 and 20. A lone "1" has no
  // separator after it and stays a key.
  if (text.size() > 1 && (text.rfind("0,", 0) == 0 || text.rfind("1,", 0) == 0)) text = text.substr(2);
  keys_ = Split(text, ",");
}

void frmGotoTech::FillMemberCombo(const MemberSet& Members) {
  cmbTechs.Clear();
  // Combo and entries_ get the identical text, which the exact comparison in cmdOK_Click depends
  // on.
  auto add = [&](const Scheduler& member) {
    const std::string text = EntryText(member, kind_);
    cmbTechs.AddItem(text);
    entries_.emplace_back(member.UID, text);
  };
  if (kind_ == 0) {
    // Dates are compared as text, which matches calendar order for "yyyy-mm-dd". A member whose
    // deactivation is today is still offered, as is one without a date. Keys play no part for this
    // kind.
    for (const auto& member : Members.NewEnum())
      if (member->deactivation.empty() || member->deactivation >= today_) add(*member);
  } else if (keys_.empty()) {
    for (const auto& member : Members.NewEnum()) add(*member);
  } else {
    for (const std::string& key : keys_)
      if (const auto member = Members.item(key)) add(*member);
  }
  // Each filling starts with a fresh search object, attached once the combo has its entries.
  search_ = kit::CComboSearch();
  search_.SetClient(&cmbTechs);
  // The first entry is preselected, so OK without typing takes it; an empty list has no index 0 to
  // select.
  if (cmbTechs.ListCount() > 0) cmbTechs.SetListIndex(0);
}

void frmGotoTech::cmdOK_Click() {
  chosen_ = true;
  const std::string typed = cmbTechs.Text();
  // The text must match exactly, and when two entries read the same the one added first wins.
  for (const auto& [uid, text] : entries_)
    if (text == typed) {
      result_ = uid;
      break;
    }
  entries_.clear();
  forms::Unload(*this);
}

}  // namespace qor::marrowby
