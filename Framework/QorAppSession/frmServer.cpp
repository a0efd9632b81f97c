#include "Framework/QorAppSession/frmServer.h"

#include <string>

#include "Framework/QorAppSession/Internal/SessDialogs.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"

namespace qor {
namespace {

using sessdlg::Px;

// The whole number a numeric value stands for, when it lies from low to high.
bool WholeWithin(double value, double low, double high) {
  const double whole = RoundHalfEven(value);
  return whole >= low && whole <= high;
}

}  // namespace

frmServer::frmServer() : Form("frmServer", "frmServer") {
  SetBorderStyle(forms::vbFixedDialog);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetShowInTaskbar(false);
  SetControlBox(true);
  sessdlg::UseDialogFont(*this);
  lblIntro.SetWordWrap(true);
  Picture1.SetBorderStyle(forms::vbBSNone);
  Picture1.SetPicture(sessdlg::ServerPicture());
  Picture1.SetTabStop(false);
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] { cmdCancel_Click(); });
  Activate.Connect([this] { Form_Activate(); });
  Unload.Connect([this](int& cancel) { Form_Unload(cancel); });
  txtAddress.GotFocus.Connect([this] { txtAddress_GotFocus(); });
  txtPort.GotFocus.Connect([this] { txtPort_GotFocus(); });
  Layout();
}

frmServer::~frmServer() = default;

std::optional<double> frmServer::TimeOutSeconds(const std::string& text) {
  // The platform's strict conversion under the user's regional settings: the whole text
  // must be the number.
  try {
    return CDbl(Variant(text));
  } catch (const Error&) {
    return std::nullopt;
  }
}

bool frmServer::GetServerInfo(std::string& Address, int32_t& Port, int32_t& TimeOut, bool& UseASServerForLogin,
                              const gfx::Picture& AppIcon) {
  forms::Load(*this);
  SetCaption(modASMsg::MessageText(101));
  lblIntro.SetCaption(modASMsg::MessageText(102));
  lblAddress.SetCaption(modASMsg::MessageText(103));
  lblPort.SetCaption(modASMsg::MessageText(104));
  cmdCancel.SetCaption(modASMsg::MessageText(105));
  cmdOK.SetCaption(modASMsg::MessageText(106));
  lblTimeOut.SetCaption(modASMsg::MessageText(107));
  lblSec.SetCaption(modASMsg::MessageText(108));
  chkUseASServerforLogin.SetCaption(modASMsg::MessageText(109));
  if (!AppIcon.IsEmpty()) SetIcon(AppIcon);

  txtAddress.SetText(Address);
  txtPort.SetText(Port < 1 ? std::string() : std::to_string(Port));
  txtTimeOut.SetText(std::to_string(TimeOut / 1000));  // whole seconds, the rest dropped
  chkUseASServerforLogin.SetValue(UseASServerForLogin ? forms::vbChecked : forms::vbUnchecked);

  mOK = false;
  Show(forms::vbModal);

  bool result = false;
  if (mOK) {
    Address = txtAddress.Text();
    Port = CLng(RoundHalfEven(Val(txtPort.Text())));
    TimeOut = CLng(RoundHalfEven(*TimeOutSeconds(txtTimeOut.Text()) * 1000));
    UseASServerForLogin = chkUseASServerforLogin.Value() == forms::vbChecked;
    result = true;
  }
  unloadForGood_ = true;
  forms::Unload(*this);
  unloadForGood_ = false;
  return result;
}

void frmServer::cmdOK_Click() {
  if (!ValidateInput()) return;
  mOK = true;
  Hide();
}

void frmServer::cmdCancel_Click() { Hide(); }

void frmServer::Form_Activate() { txtAddress.SetFocus(); }

void frmServer::Form_Unload(int& Cancel) { sessdlg::HideUnlessForGood(*this, unloadForGood_, Cancel); }

void frmServer::txtAddress_GotFocus() { sessdlg::SelectAll(txtAddress); }

void frmServer::txtPort_GotFocus() { sessdlg::SelectAll(txtPort); }

bool frmServer::ValidateInput() {
  if (!WholeWithin(Val(txtPort.Text()), 1, 65535)) {
    forms::MsgBox(modASMsg::MessageText(151), forms::vbExclamation);
    return false;
  }
  const std::optional<double> seconds = TimeOutSeconds(txtTimeOut.Text());
  if (!seconds || !WholeWithin(*seconds, 1, 60)) {
    forms::MsgBox(modASMsg::MessageText(152), forms::vbExclamation);
    return false;
  }
  return true;
}

void frmServer::Layout() {
  Picture1.Move(Px(12), Px(12), Px(32), Px(32));
  lblIntro.Move(Px(56), Px(12), Px(332), Px(42));
  lblAddress.Move(Px(12), Px(66), Px(176), Px(16));
  txtAddress.Move(Px(194), Px(62), Px(194), Px(21));
  lblPort.Move(Px(12), Px(94), Px(176), Px(16));
  txtPort.Move(Px(194), Px(90), Px(60), Px(21));
  lblTimeOut.Move(Px(12), Px(122), Px(176), Px(16));
  txtTimeOut.Move(Px(194), Px(118), Px(40), Px(21));
  lblSec.Move(Px(240), Px(122), Px(148), Px(16));
  chkUseASServerforLogin.Move(Px(12), Px(150), Px(376), Px(17));
  cmdOK.Move(Px(232), Px(182), Px(75), Px(23));
  cmdCancel.Move(Px(313), Px(182), Px(75), Px(23));
  SetClientSize(Px(400), Px(217));
}

}  // namespace qor
