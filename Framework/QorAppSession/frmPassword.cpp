#include "Framework/QorAppSession/frmPassword.h"

#include "Framework/QorAppSession/Internal/SessDialogs.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"

namespace qor {

using sessdlg::Px;

frmPassword::frmPassword() : Form("frmPassword", "frmPassword") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetCaption(modASMsg::MessageText(600));
  lblIntro.SetCaption(modASMsg::MessageText(601));
  lblIntro.SetWordWrap(true);
  lblOldPassword.SetCaption(modASMsg::MessageText(602));
  lblNewPassword.SetCaption(modASMsg::MessageText(603));
  lblConfirmPassword.SetCaption(modASMsg::MessageText(606));
  cmdOK.SetCaption(modASMsg::MessageText(604));
  cmdCancel.SetCaption(modASMsg::MessageText(605));
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  int tab = 0;
  for (forms::TextBox* box : {&txtOldPassword, &txtNewPassword, &txtConfirmPassword}) {
    box->SetText("");
    box->SetPasswordChar("*");
    box->SetTabIndex(tab++);
    box->GotFocus.Connect([box] { sessdlg::SelectAll(*box); });
  }
  cmdOK.SetTabIndex(tab++);
  cmdCancel.SetTabIndex(tab++);
  cmdOK.Click.Connect([this] {
    if (!CheckEntries()) return;
    ok_ = true;
    Hide();
  });
  cmdCancel.Click.Connect([this] { Hide(); });
  Activate.Connect([this] { txtOldPassword.SetFocus(); });
  // The close box only hides the dialog while GetPassword waits (it counts as Cancel).
  Unload.Connect([this](int& cancel) { sessdlg::HideUnlessForGood(*this, unloading_, cancel); });
  Picture1.SetPicture(sessdlg::KeyPicture());
  SetIcon(sessdlg::KeyPicture());  // its own icon, unless the caller gives one
  Picture1.SetBorderStyle(0);
  lblIntro.Move(Px(64), Px(12), Px(320), Px(42));
  Picture1.Move(Px(12), Px(12), Px(40), Px(40));
  lblOldPassword.Move(Px(12), Px(68), Px(160), Px(16));
  txtOldPassword.Move(Px(180), Px(64), Px(204), Px(21));
  lblNewPassword.Move(Px(12), Px(98), Px(160), Px(16));
  txtNewPassword.Move(Px(180), Px(94), Px(204), Px(21));
  lblConfirmPassword.Move(Px(12), Px(128), Px(160), Px(16));
  txtConfirmPassword.Move(Px(180), Px(124), Px(204), Px(21));
  cmdOK.Move(Px(228), Px(160), Px(75), Px(23));
  cmdCancel.Move(Px(309), Px(160), Px(75), Px(23));
  SetClientSize(Px(396), Px(195));
  sessdlg::UseDialogFont(*this);
}

bool frmPassword::CheckEntries() {
  if (txtOldPassword.Text().empty() || txtNewPassword.Text().empty() || txtConfirmPassword.Text().empty()) {
    forms::MsgBox(modASMsg::MessageText(650), forms::vbExclamation);
    return false;
  }
  if (txtNewPassword.Text() != txtConfirmPassword.Text()) {
    forms::MsgBox(modASMsg::MessageText(651), forms::vbExclamation);
    txtConfirmPassword.SetText("");
    txtNewPassword.SetText("");
    return false;
  }
  return true;
}

bool frmPassword::GetPassword(std::string& OldPassword, std::string& NewPassword, const gfx::Picture& Icon) {
  frmPassword form;
  if (!Icon.IsEmpty()) form.SetIcon(Icon);
  form.Show(forms::vbModal);
  const bool ok = form.ok_;
  if (ok) {
    OldPassword = form.txtOldPassword.Text();
    NewPassword = form.txtNewPassword.Text();
  }
  form.unloading_ = true;
  if (form.Loaded()) forms::Unload(form);
  return ok;
}

}  // namespace qor
