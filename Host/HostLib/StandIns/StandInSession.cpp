#include "Host/HostLib/StandIns/StandInSession.h"

#include <cstdlib>
#include <filesystem>

#include "Framework/QorAppSession/SessClientDownload.h"
#include "Framework/QorRegistry/QorRegistry.h"
#include "Platform/Runtime/Error.h"
#include "Platform/System/Folders.h"

namespace qor::host {

StandInSession::StandInSession() : StandInSession(Options{}) {}

StandInSession::StandInSession(Options options) : options_(std::move(options)) {
  folder_ = sys::Folders::MakeTempFolder("qorsession-");
  if (folder_.empty()) Raise(err::PathFileAccessError, "StandInSession", "Cannot make a session folder");
  if (const char* old = std::getenv("XDG_DOCUMENTS_DIR")) oldDocuments_ = old, hadDocuments_ = true;
  setenv("XDG_DOCUMENTS_DIR", (folder_ + "/Documents").c_str(), 1);
  sys::Folders::SetSettingsFolder(folder_);
  try {
    certs_ = std::make_unique<StandInCertificates>();
    if (options_.Tls) {
      QorRegistry protocol;
      protocol.SetApplicationID("QorAppProtLib");
      protocol.PutSetting("", "TLSAuthority", Variant(certs_->Authority()));
    }
    App.Start(options_.Tls ? std::optional(certs_->ServerTls()) : std::nullopt);
    Login.SetAppServerPort(App.Port());
    Login.Start(options_.Tls ? std::optional(certs_->ServerTls()) : std::nullopt);
    config_.Initialize(options_.AppID);
    config_.WriteLoginServer({"127.0.0.1", Login.Port(), options_.TimeOut, options_.UseASServerForLogin}, true);
    config_.SetProperty(SessClientDownload::kPublisherKey, certs_->PublisherKey());
    if (options_.AllowPlain) config_.SetProperty("AllowPlainPassword", "127.0.0.1:" + std::to_string(Login.Port()));
  } catch (...) {
    Restore();
    throw;
  }
}

StandInSession::~StandInSession() { Restore(); }

void StandInSession::Restore() {
  Login.Stop();
  App.Stop();
  certs_.reset();
  sys::Folders::SetSettingsFolder("");
  if (hadDocuments_)
    setenv("XDG_DOCUMENTS_DIR", oldDocuments_.c_str(), 1);
  else
    unsetenv("XDG_DOCUMENTS_DIR");
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::string StandInSession::Installer() const { return "#!/bin/sh\n: > \"$0.ran\"\n"; }

void StandInSession::OfferInstaller(bool rightSigner) {
  const std::string bytes = Installer();
  Login.SetInstaller(bytes, rightSigner ? certs_->Sign(bytes) : certs_->SignWithOtherKey(bytes));
  Login.SetClientAvailable(true);
}

}  // namespace qor::host
