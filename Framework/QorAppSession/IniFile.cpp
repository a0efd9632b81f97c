#include "Framework/QorAppSession/IniFile.h"

#include <cstdlib>

#include "Platform/System/Folders.h"
#include "Platform/System/PrivateProfile.h"

namespace qor {

namespace {

// The platform's "\" as this system's "/".
std::string Slashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string SectionOrDefault(const std::string& section) { return section.empty() ? "Default" : section; }

}  // namespace

std::string IniFile::SpecialFolderPath(int32_t folder) {
  std::string path;
  const int32_t result = sys::Folders::SHGetFolderPath(folder, path);
  return result == sys::S_OK || result == sys::S_FALSE ? path : std::string();
}

void IniFile::Initialize(int32_t FolderType, const std::string& CustomOrPartialFolder, const std::string& FileName) {
  const std::string sub = Slashes(CustomOrPartialFolder);
  std::string folder;
  if (FolderType == kNoSpecialFolder) {
    folder = sub;
  } else {
    folder = SpecialFolderPath(FolderType);
    // Without the special folder the file goes below the user's home, as the platform used
    // the root of the current drive.
    if (folder.empty()) {
      const char* home = std::getenv("HOME");
      folder = home && *home ? home : "/tmp";
    }
    if (!sub.empty()) folder += (sub[0] == '/' ? "" : "/") + sub;
  }
  if (folder.empty() || folder.back() != '/') folder += '/';
  path_ = folder + FileName;
  sys::Folders::MakeFolders(folder);
}

std::string IniFile::Property(const std::string& PropName, const std::string& Section,
                              const std::string& DefaultValue) const {
  char buffer[1024];
  const uint32_t n =
      sys::PrivateProfile::GetString(SectionOrDefault(Section), PropName, DefaultValue, buffer, sizeof buffer, path_);
  // Nothing read (a missing key or an empty value) gives the caller's default as given.
  return n >= 1 ? std::string(buffer, n) : DefaultValue;
}

void IniFile::SetProperty(const std::string& PropName, const std::string& Section, const std::string& NewVal) {
  sys::PrivateProfile::WriteString(SectionOrDefault(Section), PropName, NewVal, path_);
}

}  // namespace qor
