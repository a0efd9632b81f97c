#include "Framework/QorAppSession/frmDownload.h"

#include "Framework/QorAppProtocol/ProtPacket.h"
#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtConstants.h"
#include "Framework/QorAppSession/Internal/SessDialogs.h"
#include "Framework/QorAppSession/SessClientDownload.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Platform/Forms/FormConstants.h"

namespace qor {

using sessdlg::Px;

frmDownload::frmDownload() : Form("frmDownload", "frmDownload") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetCaption(modASMsg::MessageText(900));
  lblIntro.SetCaption(modASMsg::MessageText(901));
  lblIntro.SetWordWrap(true);
  Picture1.SetPicture(sessdlg::DownloadPicture());
  Picture1.SetBorderStyle(0);
  Picture1.Move(Px(12), Px(12), Px(32), Px(32));
  lblIntro.Move(Px(56), Px(12), Px(256), Px(32));
  pbProgress.Move(Px(12), Px(52), Px(300), Px(18));
  Timer1.Tick.Connect([this] { Timer1_Timer(); });
  SetClientSize(Px(324), Px(82));
  sessdlg::UseDialogFont(*this);
}

void frmDownload::End(const std::string& reason) {
  if (ended_) return;
  ended_ = true;
  reason_ = reason;
  Timer1.SetEnabled(false);
  Hide();
}

void frmDownload::Client_Receive(const Variant& Data, int32_t DataType, const std::string& Tag) {
  if (ended_) return;
  if (DataType == qoraprdWebMessage) {
    auto message = Data.AsObjectOf<QorWebMessage>();
    End(message ? message->Values()->Value("ErrorDesc") : modASMsg::MessageText(500));
    return;
  }
  if (DataType != qorapdrByteArray && DataType != qorapdrString) {
    End(modASMsg::MessageText(500));
    return;
  }
  if (Tag == "Signature") {
    signature_ = ProtPacket::PayloadOf(Data);
    haveSignature_ = true;
  } else {
    installer_ = ProtPacket::PayloadOf(Data);
    haveInstaller_ = true;
  }
  if (haveInstaller_ && haveSignature_) End({});
}

void frmDownload::Client_Error(int32_t, const std::string& Description) { End(Description); }

void frmDownload::Client_Progress(int32_t, int32_t BytesSoFar, int32_t TotalBytes) {
  pbProgress.SetMin(0);
  pbProgress.SetMax(TotalBytes > 0 ? TotalBytes : 1);
  pbProgress.SetValue(BytesSoFar <= TotalBytes ? BytesSoFar : TotalBytes);
  Timer1.SetEnabled(false);
  Timer1.SetEnabled(true);
}

void frmDownload::Timer1_Timer() { End(modASMsg::MessageText(502)); }

bool frmDownload::DownloadClient(QorAppProtClient& KGSClient, std::string& ClientPath, std::string& Signature,
                                 bool& TryAgain, const SessClientDownload& target) {
  frmDownload form;
  const int32_t timeOut = KGSClient.TimeOut();
  const int32_t dataReturn = KGSClient.DataReturn();
  KGSClient.SetTimeOut(0);
  KGSClient.SetDataReturn(qoraprdAutomatic);
  ScopedConnection onReceive = KGSClient.Events.Receive.Connect(
      [&form](const Variant& d, int32_t t, const std::string& tag) { form.Client_Receive(d, t, tag); });
  ScopedConnection onError =
      KGSClient.Events.Error.Connect([&form](int32_t n, const std::string& d) { form.Client_Error(n, d); });
  ScopedConnection onProgress = KGSClient.Events.Progress.Connect(
      [&form](int32_t r, int32_t s, int32_t t) { form.Client_Progress(r, s, t); });
  ScopedConnection onDisconnect = KGSClient.Events.Disconnected.Connect(
      [&form] { form.End(modASMsg::MessageText(500)); });
  std::string reason;
  bool ok = false;
  try {
    QorWebMessage request;
    request.SetName("ASDownloadClientRequest");
    request.SetVersion("1");
    KGSClient.Send(Variant(request.XML()), "");
    form.Timer1.SetInterval(kWatchdogMs);
    form.Timer1.SetEnabled(true);
    form.Show(forms::vbModal);
    if (!form.ended_) form.End(modASMsg::MessageText(502));
    reason = form.reason_;
    if (reason.empty()) {
      ClientPath = target.Save(form.installer_);
      Signature = form.signature_;
      ok = true;
    }
  } catch (const Error& e) {
    reason = e.Description();
  }
  KGSClient.SetTimeOut(timeOut);
  KGSClient.SetDataReturn(dataReturn);
  if (form.Loaded()) forms::Unload(form);
  if (!ok) TryAgain = modASMsg::AskYesNo(950, {Variant(reason)});
  return ok;
}

}  // namespace qor
