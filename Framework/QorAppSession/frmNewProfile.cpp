#include "Framework/QorAppSession/frmNewProfile.h"

#include <cstring>

#include "Framework/QorAppSession/Internal/SessDialogs.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Strings.h"

namespace qor {

using sessdlg::Px;

frmNewProfile::frmNewProfile() : Form("frmNewProfile", "frmNewProfile") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  cmdOK.SetCaption(modASMsg::MessageText(802));
  cmdCancel.SetCaption(modASMsg::MessageText(803));
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  lblIntro.SetWordWrap(true);
  txtName.SetTabIndex(0);
  cmdOK.SetTabIndex(1);
  cmdCancel.SetTabIndex(2);
  txtName.GotFocus.Connect([this] { sessdlg::SelectAll(txtName); });
  txtName.Change.Connect([this] { txtName_Change(); });
  Timer1.SetInterval(200);
  Timer1.Tick.Connect([this] { cmdOK.SetEnabled(!Trim(txtName.Text()).empty()); });
  cmdOK.Click.Connect([this] {
    ok_ = true;
    Hide();
  });
  cmdCancel.Click.Connect([this] { Hide(); });
  Unload.Connect([this](int& cancel) { sessdlg::HideUnlessForGood(*this, unloading_, cancel); });
  lblIntro.Move(Px(12), Px(12), Px(296), Px(30));
  txtName.Move(Px(12), Px(46), Px(296), Px(21));
  cmdOK.Move(Px(152), Px(80), Px(75), Px(23));
  cmdCancel.Move(Px(233), Px(80), Px(75), Px(23));
  SetClientSize(Px(320), Px(115));
  sessdlg::UseDialogFont(*this);
}

std::string frmNewProfile::FilterName(const std::string& text) {
  std::string kept;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= 127 && !std::strchr("*|\\/:\"<>?';", c)) kept += c;
  }
  return kept;
}

void frmNewProfile::txtName_Change() {
  if (filtering_) return;
  const int start = txtName.SelStart(), length = txtName.SelLength();
  const std::string kept = FilterName(txtName.Text());
  if (kept == txtName.Text()) return;
  filtering_ = true;
  txtName.SetText(kept);
  const int end = static_cast<int>(kept.size());
  txtName.SetSelStart(start > end ? end : start);
  txtName.SetSelLength(start > end ? 0 : (length > end - start ? end - start : length));
  filtering_ = false;
}

bool frmNewProfile::Ask(std::string& ProfileName, int32_t titleId, int32_t introId, const gfx::Picture& Icon) {
  frmNewProfile form;
  form.SetCaption(modASMsg::MessageText(titleId));
  form.lblIntro.SetCaption(modASMsg::MessageText(introId));
  if (!Icon.IsEmpty()) form.SetIcon(Icon);
  form.txtName.SetText(ProfileName);
  form.cmdOK.SetEnabled(false);
  form.Timer1.SetEnabled(true);
  form.Show(forms::vbModal);
  const bool ok = form.ok_;
  if (ok) ProfileName = Trim(form.txtName.Text());
  form.Timer1.SetEnabled(false);
  form.unloading_ = true;
  if (form.Loaded()) forms::Unload(form);
  return ok;
}

bool frmNewProfile::GetNewProfile(std::string& ProfileName, const gfx::Picture& Icon) {
  return Ask(ProfileName, 800, 801, Icon);
}

bool frmNewProfile::RenameProfile(std::string& ProfileName, const gfx::Picture& Icon) {
  return Ask(ProfileName, 804, 805, Icon);
}

}  // namespace qor
