#pragma once
// SessClientDownload: where a new client installer goes and when it may run. The installer
// is written to a fresh file (made exclusively, never one that exists, never through a link)
// in the client's own download folder, "ClientDownloads" beside the session settings file
// (mode 0700). It is started only when the connection it came over was TLS and its detached
// signature verifies against the publisher key named by the settings key
// "ClientPublisherKey" (an Ed25519 public key, PEM). The settings keys
// "LastDownloadedClient" (the path) and "LastDownloadedClientSHA256" (its digest) record it;
// the next login deletes the file only when it lies in that folder, is a plain file and still
// has the recorded digest, so a hand-edited key can never delete another file.

#include <string>

namespace qor {

class SessConfig;

class SessClientDownload {
 public:
  static constexpr const char* kFolderName = "ClientDownloads";
  static constexpr const char* kPublisherKey = "ClientPublisherKey";
  static constexpr const char* kLastClient = "LastDownloadedClient";
  static constexpr const char* kLastClientDigest = "LastDownloadedClientSHA256";

  explicit SessClientDownload(SessConfig& config) : config_(config) {}

  // The download folder (made when missing).
  std::string Folder() const;
  // Writes the bytes to a new file "BKH<hex>.exe" of the folder and answers its path; raises
  // 75 when no such file can be made.
  std::string Save(const std::string& bytes) const;
  // "" when the installer at path may be started (secure connection, signature verified),
  // else the reason.
  std::string Refusal(const std::string& path, const std::string& signature, bool secureConnection) const;
  // Records the installer (path and digest) in the settings.
  void Record(const std::string& path) const;
  // Deletes the recorded installer of the last login when it may (see above) and empties
  // both keys; failures are ignored. True when a file was deleted.
  bool DeleteRecorded() const;

 private:
  SessConfig& config_;
};

}  // namespace qor
