#include "Framework/QorXMLBusClient/QorProfile.h"

#include <cstdlib>

#include "Platform/System/Folders.h"

namespace qor {
namespace {

std::string Safe(const std::string& id) {
  std::string out;
  for (char c : id) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.';
    out += ok ? c : '_';
  }
  return out == "." || out == ".." ? std::string(out.size(), '_') : out;
}

}  // namespace

std::string QorProfile::LogPath(const std::string& ApplicationID, const std::string& UserID,
                                const std::string& EnterpriseID, const std::string& InstanceID) {
  const char* env = std::getenv("QOR_LOG_DIR");
  std::string base = env && *env ? env : sys::Folders::SettingsFolder() + "/Logs";
  std::string name = Safe(ApplicationID);
  for (const std::string* part : {&UserID, &EnterpriseID, &InstanceID}) {
    if (!part->empty()) name += "_" + Safe(*part);
  }
  return base + "/" + name;
}

}  // namespace qor
