#pragma once
// frmDownload: the modal window that fetches a new client installer over the login
// server's connection. It sends "ASDownloadClientRequest" (version 1, no values) and waits
// for the installer (a packet of bytes, or of text for a script, with an empty tag) and its
// detached signature (a packet of bytes tagged "Signature"), in either order. The installer
// is saved by SessClientDownload in the client's own download folder. A web message ends the
// wait with its "ErrorDesc" as the reason, another reply with message 500, a transport error
// with its description, 15 seconds without progress with message 502. The connection's
// TimeOut and DataReturn are put back whatever the outcome.

#include <string>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/ProgressBar.h"
#include "Platform/Forms/Timer.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorAppProtClient;
class SessClientDownload;

class frmDownload : public forms::Form {
 public:
  static constexpr int32_t kWatchdogMs = 15000;

  frmDownload();

  // True with ClientPath (the saved installer) and Signature when both came; false after
  // question 950 with the reason, TryAgain holding the answer.
  static bool DownloadClient(QorAppProtClient& KGSClient, std::string& ClientPath, std::string& Signature,
                             bool& TryAgain, const SessClientDownload& target);

  forms::Label lblIntro{*this, "lblIntro"};
  forms::ProgressBar pbProgress{*this, "pbProgress"};
  forms::Timer Timer1{*this, "Timer1"};
  forms::PictureBox Picture1{*this, "Picture1"};

 private:
  void Client_Receive(const Variant& Data, int32_t DataType, const std::string& Tag);
  void Client_Error(int32_t Number, const std::string& Description);
  void Client_Progress(int32_t BytesReceived, int32_t BytesSoFar, int32_t TotalBytes);
  void Timer1_Timer();
  void End(const std::string& reason);

  bool haveInstaller_ = false;
  bool haveSignature_ = false;
  std::string installer_;
  std::string signature_;
  std::string reason_;
  bool ended_ = false;
};

}  // namespace qor
