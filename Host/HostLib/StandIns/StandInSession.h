#pragma once
// StandInSession: a private world in which the session library's login road runs against the
// stand-in servers, for tests and `qorhost login`. It makes a new folder that serves as the
// settings folder and as the documents folder (so neither the user's registry nor the user's
// session settings are read or written), fresh keys and certificates, a login server and an
// application server on loopback (TLS unless told otherwise), the protocol's TLSAuthority
// setting so clients check the servers' certificate, and the application's session settings
// file naming the login server. Everything goes when the object goes.

#include <cstdint>
#include <memory>
#include <string>

#include "Framework/QorAppSession/SessConfig.h"
#include "Host/HostLib/StandIns/StandInAppServer.h"
#include "Host/HostLib/StandIns/StandInCertificates.h"
#include "Host/HostLib/StandIns/StandInLoginServer.h"

namespace qor::host {

class StandInSession {
 public:
  struct Options {
    std::string AppID = "QorHost";
    bool Tls = true;            // the servers speak TLS and the client checks them
    bool AllowPlain = false;    // the settings let a password go to this login server in the clear
    int32_t TimeOut = 3000;     // the login server's time-out in the settings file (ms)
    bool UseASServerForLogin = true;
  };

  explicit StandInSession(Options options);
  StandInSession();
  ~StandInSession();
  StandInSession(const StandInSession&) = delete;
  StandInSession& operator=(const StandInSession&) = delete;

  const Options& Settings() const { return options_; }
  // The application's session settings file.
  SessConfig& Config() { return config_; }
  const std::string& Folder() const { return folder_; }
  StandInCertificates& Certificates() { return *certs_; }
  // A client installer (a shell script that writes "<its path>.ran") signed by the publisher
  // whose key the settings name, or by another key.
  std::string Installer() const;
  void OfferInstaller(bool rightSigner);

  StandInLoginServer Login;
  StandInAppServer App;

 private:
  // Stops the servers and gives the process its folders back (the end, or a failed start).
  void Restore();

  Options options_;
  std::string folder_;
  std::string oldDocuments_;
  bool hadDocuments_ = false;
  std::unique_ptr<StandInCertificates> certs_;
  SessConfig config_;
};

}  // namespace qor::host
