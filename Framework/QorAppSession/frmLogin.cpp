#include "Framework/QorAppSession/frmLogin.h"

#include <string>

#include "Framework/QorAppSession/Internal/SessDialogs.h"
#include "Framework/QorAppSession/frmServer.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"

namespace qor {
namespace {

using sessdlg::Px;

// The tag that lets Login's own unload through the close handler.
constexpr const char* kUnloadTag = "Unload";

}  // namespace

frmLogin::frmLogin() : Form("frmLogin", "frmLogin") {
  SetBorderStyle(forms::vbFixedDialog);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetShowInTaskbar(true);
  sessdlg::UseDialogFont(*this);
  txtPassword.SetPasswordChar("*");
  txtNewPassword.SetPasswordChar("*");
  Picture1.SetBorderStyle(forms::vbBSNone);
  Picture1.SetPicture(sessdlg::KeyPicture());
  Picture1.SetTabStop(false);
  Picture2.SetTabStop(false);
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] { cmdCancel_Click(); });
  cmdShowHide.Click.Connect([this] { cmdShowHide_Click(); });
  cmdChangeServer.Click.Connect([this] { cmdChangeServer_Click(); });
  Unload.Connect([this](int& cancel) { Form_Unload(cancel); });
  for (forms::TextBox* t : {&txtLoginID, &txtPassword, &txtNewPassword})
    t->GotFocus.Connect([t] { sessdlg::SelectAll(*t); });
  Layout();
}

frmLogin::~frmLogin() = default;

bool frmLogin::Login(std::string& LoginID, std::string& Password, bool ProfilesUsed, std::string& NewPassword,
                     bool& AlwaysAskForProfile, bool& ShowDetails, const gfx::Picture& AppIcon) {
  forms::Load(*this);
  SetCaption(modASMsg::MessageText(200));
  lblLoginID.SetCaption(modASMsg::MessageText(201));
  lblPassword.SetCaption(modASMsg::MessageText(202));
  cmdCancel.SetCaption(modASMsg::MessageText(203));
  cmdOK.SetCaption(modASMsg::MessageText(204));

  mUseProfiles = ProfilesUsed;
  if (mUseProfiles) {
    chkAskForProfile.SetCaption(modASMsg::MessageText(209));
    chkAskForProfile.SetValue(AlwaysAskForProfile ? forms::vbChecked : forms::vbUnchecked);
  } else {
    chkAskForProfile.SetVisible(false);
  }
  if (!AppIcon.IsEmpty()) SetIcon(AppIcon);

  mShowDetails = ShowDetails;
  ApplyDetailLayout();
  lblNewPassword.SetCaption(modASMsg::MessageText(207));
  cmdChangeServer.SetCaption(modASMsg::MessageText(208));

  txtLoginID.SetText(LoginID);
  txtPassword.SetText("");
  txtNewPassword.SetText("");

  mOK = false;
  Show(forms::vbModal);

  if (mOK) {
    LoginID = txtLoginID.Text();
    Password = txtPassword.Text();
    NewPassword = txtNewPassword.Text();
    ShowDetails = mShowDetails;
    if (mUseProfiles) AlwaysAskForProfile = chkAskForProfile.Value() == forms::vbChecked;
  }
  SetTag(kUnloadTag);
  forms::Unload(*this);
  SetTag("");
  return mOK;
}

void frmLogin::ApplyDetailLayout() {
  if (mShowDetails) {
    cmdShowHide.SetCaption(modASMsg::MessageText(206));
    SetHeight(mUseProfiles ? kDetailsHeightWithProfiles : kDetailsHeight);
  } else {
    cmdShowHide.SetCaption(modASMsg::MessageText(205));
    // The window ends where the detail area begins.
    SetHeight(Picture2.Top() + (Height() - ScaleHeight()));
  }
}

void frmLogin::cmdShowHide_Click() {
  mShowDetails = !mShowDetails;
  ApplyDetailLayout();
}

void frmLogin::cmdOK_Click() {
  if (txtLoginID.Text().empty()) {
    modASMsg::ShowWarning(250, {});
    return;
  }
  if (txtPassword.Text().empty()) {
    modASMsg::ShowWarning(251, {});
    return;
  }
  mOK = true;
  Hide();
}

void frmLogin::cmdCancel_Click() { Hide(); }

void frmLogin::cmdChangeServer_Click() {
  std::string address;
  int32_t port = 0, timeOut = 0;
  bool useASServer = false;
  GetAddressPort.Raise(address, port, timeOut, useASServer);
  frmServer server;
  if (server.GetServerInfo(address, port, timeOut, useASServer)) SaveAddressPort.Raise(address, port, timeOut, useASServer);
}

void frmLogin::Form_Unload(int& Cancel) { sessdlg::HideUnlessForGood(*this, Tag() == kUnloadTag, Cancel); }

void frmLogin::Layout() {
  Picture1.Move(Px(12), Px(18), Px(32), Px(32));
  lblLoginID.Move(Px(56), Px(16), Px(100), Px(16));
  txtLoginID.Move(Px(160), Px(12), Px(158), Px(21));
  lblPassword.Move(Px(56), Px(44), Px(100), Px(16));
  txtPassword.Move(Px(160), Px(40), Px(158), Px(21));
  cmdShowHide.Move(Px(12), Px(74), Px(100), Px(23));
  cmdOK.Move(Px(162), Px(74), Px(75), Px(23));
  cmdCancel.Move(Px(243), Px(74), Px(75), Px(23));
  Picture2.Move(Px(6), Px(108), Px(318), Px(2));
  lblNewPassword.Move(Px(56), Px(126), Px(100), Px(16));
  txtNewPassword.Move(Px(160), Px(122), Px(158), Px(21));
  cmdChangeServer.Move(Px(160), Px(152), Px(158), Px(23));
  chkAskForProfile.Move(Px(56), Px(186), Px(262), Px(17));
  SetClientSize(Px(330), Px(218));
}

}  // namespace qor
