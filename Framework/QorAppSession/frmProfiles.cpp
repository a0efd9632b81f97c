#include "Framework/QorAppSession/frmProfiles.h"

#include "Framework/QorAppSession/Internal/SessDialogs.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"

namespace qor {

using sessdlg::Px;

frmProfiles::frmProfiles() : Form("frmProfiles", "frmProfiles") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetCaption(modASMsg::MessageText(700));
  lblIntro.SetCaption(modASMsg::MessageText(701));
  cmdChoose.SetCaption(modASMsg::MessageText(702));
  cmdNew.SetCaption(modASMsg::MessageText(703));
  cmdCopy.SetCaption(modASMsg::MessageText(704));
  cmdRename.SetCaption(modASMsg::MessageText(705));
  cmdRemove.SetCaption(modASMsg::MessageText(706));
  cmdCancel.SetCaption(modASMsg::MessageText(708));
  cmdChoose.SetDefault(true);
  cmdCancel.SetCancel(true);
  cmdChoose.Click.Connect([this] { cmdChoose_Click(); });
  cmdNew.Click.Connect([this] { cmdNew_Click(); });
  cmdCopy.Click.Connect([this] { cmdCopy_Click(); });
  cmdRename.Click.Connect([this] { cmdRename_Click(); });
  cmdRemove.Click.Connect([this] { cmdRemove_Click(); });
  cmdCancel.Click.Connect([this] { cmdCancel_Click(); });
  lvProfiles.DblClick.Connect([this] { cmdChoose_Click(); });
  QueryUnload.Connect([this](int& cancel, int mode) {
    // The close box is Cancel; only GetProfile unloads the chooser for good.
    if (unloading_ || mode != forms::vbFormControlMenu) return;
    cancel = 1;
    cmdCancel_Click();
  });
  lblIntro.Move(Px(12), Px(12), Px(300), Px(16));
  lvProfiles.Move(Px(12), Px(34), Px(210), Px(186));
  int top = 34;
  for (forms::CommandButton* b : {&cmdChoose, &cmdNew, &cmdCopy, &cmdRename, &cmdRemove, &cmdCancel}) {
    b->Move(Px(232), Px(top), Px(80), Px(23));
    top += 32;
  }
  SetClientSize(Px(324), Px(232));
  sessdlg::UseDialogFont(*this);
}

void frmProfiles::Fill(const std::string& select) {
  lvProfiles.Clear();
  int index = -1;
  for (int32_t i = 1; i <= working_->Count(); ++i) {
    const std::string id = working_->Profile(Variant(i))->ProfileID();
    lvProfiles.AddItem(id);
    if (id == select) index = i - 1;
  }
  if (index < 0 && lvProfiles.ListCount() > 0) index = 0;
  if (index >= 0) lvProfiles.SetListIndex(index);
}

std::string frmProfiles::AskName(int32_t promptId, int32_t titleId, const std::string& start) {
  const std::string name = forms::InputBox(modASMsg::MessageText(promptId), modASMsg::MessageText(titleId), start);
  if (name.empty()) return {};
  if (working_->Exists(name)) {
    forms::MsgBox(modASMsg::MessageText(750, {Variant(name)}), forms::vbExclamation, modASMsg::MessageText(400));
    return {};
  }
  return name;
}

void frmProfiles::cmdChoose_Click() {
  if (lvProfiles.ListIndex() < 0) return;
  chosen_ = lvProfiles.Text();
  ok_ = true;
  Hide();
}

void frmProfiles::cmdNew_Click() {
  const std::string name = AskName(801, 800, "");
  if (name.empty()) return;
  working_->AddProfile(name);
  changed_ = true;
  Fill(name);
}

void frmProfiles::cmdCopy_Click() {
  if (lvProfiles.ListIndex() < 0) return;
  const std::string source = lvProfiles.Text();
  const std::string name = AskName(801, 800, source + " (2)");
  if (name.empty()) return;
  auto copy = std::make_shared<QorWebProfile>();
  copy->LoadXMLString(working_->Profile(Variant(source))->XML());
  copy->SetProfileID(name);
  working_->InsertProfile(copy);
  changed_ = true;
  Fill(name);
}

void frmProfiles::cmdRename_Click() {
  if (lvProfiles.ListIndex() < 0) return;
  const std::string old = lvProfiles.Text();
  const std::string name = AskName(805, 804, old);
  if (name.empty()) return;
  working_->Profile(Variant(old))->SetProfileID(name);
  changed_ = true;
  Fill(name);
}

void frmProfiles::cmdRemove_Click() {
  if (lvProfiles.ListIndex() < 0) return;
  working_->RemoveProfile(Variant(lvProfiles.Text()));
  changed_ = true;
  Fill({});
}

void frmProfiles::cmdCancel_Click() {
  // Without any profile the session cannot go on: offer to create one first.
  if (working_->Count() == 0 && modASMsg::AskYesNo(424)) {
    cmdNew_Click();
    return;
  }
  Hide();
}

bool frmProfiles::GetProfile(QorWebProfiles& Profiles, std::shared_ptr<QorWebProfile>& SelectedProfile,
                             bool& ProfilesChanged, const std::string& CommandStr, const std::string&,
                             const std::string&, const std::string&, const gfx::Picture& Icon) {
  frmProfiles form;
  if (!Icon.IsEmpty()) form.SetIcon(Icon);
  form.working_ = std::make_shared<QorWebProfiles>();
  form.working_->LoadXMLString(Profiles.XML());
  if (form.working_->Count() == 0) modASMsg::ShowInfo(423);
  std::string select = SelectedProfile ? SelectedProfile->ProfileID() : std::string();
  if (!CommandStr.empty() && form.working_->Exists(CommandStr)) select = CommandStr;
  form.Fill(select);
  form.Show(forms::vbModal);
  const bool ok = form.ok_;
  if (ok) {
    while (Profiles.Count() > 0) Profiles.RemoveProfile(Variant(int32_t{1}));
    for (int32_t i = 1; i <= form.working_->Count(); ++i) {
      auto inserted = Profiles.InsertProfile(form.working_->Profile(Variant(i)));
      if (inserted->ProfileID() == form.chosen_) SelectedProfile = inserted;
    }
    if (form.changed_) ProfilesChanged = true;
  }
  form.unloading_ = true;
  if (form.Loaded()) forms::Unload(form);
  return ok;
}

}  // namespace qor
