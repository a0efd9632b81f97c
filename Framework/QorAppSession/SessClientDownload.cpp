/*
 * Carries a downloaded installer from bytes to disk and later off it again. Save writes the file,
 * Refusal judges whether it may start, Record notes path and digest in the settings, and
 * DeleteRecorded uses that note to remove it. The settings are the only state carried between
 * these steps.
 */
#include "Framework/QorAppSession/SessClientDownload.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Framework/QorAppSession/SessConfig.h"
#include "Platform/Runtime/Error.h"
#include "Platform/System/CodeSignature.h"
#include "Platform/System/WriteFileNoFollow.h"

namespace qor {

namespace fs = std::filesystem;

// The mode is set on each call, so a folder that already existed with wider rights is narrowed
// too. Errors are not reported here; a folder that could not be made shows up when Save fails to
// write.
std::string SessClientDownload::Folder() const {
  const fs::path folder = fs::path(config_.Path()).parent_path() / kFolderName;
  std::error_code ec;
  fs::create_directories(folder, ec);
  ::chmod(folder.c_str(), 0700);
  return folder.string();
}

std::string SessClientDownload::Save(const std::string& bytes) const {
  const std::string folder = Folder();
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "BKH%08X.exe", static_cast<unsigned>(random()));
    const std::string path = folder + "/" + name;
    const int failure = sys::WriteFileNoFollow(path, bytes, sys::NoFollowWrite::New, 0700);
    if (failure == 0) return path;
    // Only a name already taken is worth another random one; any other failure would repeat.
    if (failure != EEXIST) break;
  }
  Raise(err::PathFileAccessError, kAppSessionSource, "The installer could not be saved in " + folder);
}

std::string SessClientDownload::Refusal(const std::string& path, const std::string& signature,
                                        bool secureConnection) const {
  if (!secureConnection) return "the connection to the login server is not secure";
  std::string why;
  // The verifier's reason is passed on as the refusal, so it has to be filled whenever
  // verification fails.
  if (!sys::VerifyDetachedSignature(path, signature, config_.Property(kPublisherKey), &why)) return why;
  return {};
}

void SessClientDownload::Record(const std::string& path) const {
  config_.SetProperty(kLastClient, path);
  config_.SetProperty(kLastClientDigest, sys::FileSha256(path));
}

bool SessClientDownload::DeleteRecorded() const {
  const std::string recorded = config_.Property(kLastClient);
  if (recorded.empty()) return false;
  const std::string digest = config_.Property(kLastClientDigest);
  bool deleted = false;
  std::error_code ec;
  const fs::path path(recorded);
  const fs::path folder = fs::weakly_canonical(Folder(), ec);
  // The status is that of the path itself, so a symbolic link is not taken for a regular file.
  const fs::file_status status = fs::symlink_status(path, ec);
  if (!ec && fs::is_regular_file(status) && path.is_absolute() &&
      fs::weakly_canonical(path.parent_path(), ec) == folder && !ec && !digest.empty() &&
      sys::FileSha256(recorded) == digest)
    deleted = fs::remove(path, ec);
  // The keys are emptied even when the file was left alone, so a record is tried once.
  config_.SetProperty(kLastClient, "");
  config_.SetProperty(kLastClientDigest, "");
  return deleted;
}

}  // namespace qor
