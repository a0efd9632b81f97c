#include "Platform/System/Folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "Platform/Runtime/Clock.h"

namespace qor::sys {

namespace {

std::mutex& SettingsMutex() {
  static std::mutex m;
  return m;
}
std::string& SettingsOverride() {
  static std::string path;
  return path;
}
std::atomic<uint64_t> settingsGeneration{1};

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string Home() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::string WithoutClosingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string ConfigHome() {
  std::string dir = Env("XDG_CONFIG_HOME");
  return dir.empty() || dir[0] != '/' ? Home() + "/.config" : WithoutClosingSlash(dir);
}

std::string DataHome() {
  std::string dir = Env("XDG_DATA_HOME");
  return dir.empty() || dir[0] != '/' ? Home() + "/.local/share" : WithoutClosingSlash(dir);
}

// XDG_<name>_DIR from the environment, else from user-dirs.dirs, else ~/<fallback>.
std::string UserDir(const std::string& name, const std::string& fallback) {
  const std::string var = "XDG_" + name + "_DIR";
  std::string dir = Env(var.c_str());
  if (!dir.empty() && dir[0] == '/') return WithoutClosingSlash(dir);
  std::ifstream in(ConfigHome() + "/user-dirs.dirs");
  for (std::string line; std::getline(in, line);) {
    const std::string key = var + "=\"";
    if (line.compare(0, key.size(), key) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.compare(0, 5, "$HOME") == 0) value = Home() + value.substr(5);
    if (!value.empty() && value[0] == '/') return WithoutClosingSlash(value);
  }
  return Home() + "/" + fallback;
}

}  // namespace

std::string Folders::SettingsFolder() {
  {
    std::lock_guard lock(SettingsMutex());
    if (!SettingsOverride().empty()) return SettingsOverride();
  }
  std::string dir = Env("QOR_SETTINGS_DIR");
  if (!dir.empty()) return WithoutClosingSlash(dir);
  return ConfigHome() + "/qorland";
}

void Folders::SetSettingsFolder(std::string path) {
  {
    std::lock_guard lock(SettingsMutex());
    SettingsOverride() = path.empty() ? std::string() : WithoutClosingSlash(std::move(path));
  }
  ++settingsGeneration;
}

uint64_t Folders::SettingsGeneration() { return settingsGeneration.load(); }

bool Folders::MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int32_t Folders::SHGetFolderPath(int32_t csidl, std::string& path) {
  std::string folder;
  switch (csidl & ~CSIDL_FLAG_MASK) {
    case CSIDL_PERSONAL: folder = UserDir("DOCUMENTS", "Documents"); break;
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: folder = UserDir("DESKTOP", "Desktop"); break;
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA: folder = DataHome(); break;
    default: path.clear(); return E_INVALIDARG;
  }
  path = folder;
  struct stat st{};
  if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return S_OK;
  if ((csidl & CSIDL_FLAG_CREATE) == 0) return S_FALSE;
  return MakeFolders(folder) ? S_OK : E_FAIL;
}

std::string Folders::GetTempPath() {
  std::string dir = Env("TMPDIR");
  if (dir.empty() || dir[0] != '/') dir = "/tmp";
  dir = WithoutClosingSlash(dir);
  return dir == "/" ? dir : dir + "/";
}

std::string Folders::MakeTempFolder(const std::string& prefix) {
  std::string pattern = GetTempPath() + prefix + "XXXXXX";
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

uint32_t Folders::GetTempFileName(const std::string& path, const std::string& prefix, uint32_t unique,
                                  std::string& fileName) {
  std::string base = path;
  if (base.empty() || base.back() != '/') base += '/';
  base += prefix.substr(0, 3);
  auto nameFor = [&base](uint32_t n) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", n);
    return base + hex + ".TMP";
  };
  if (unique != 0) {
    fileName = nameFor(unique);
    return unique;
  }
  // Start from the clock, as the platform does, and take the first number whose file can be
  // made new; O_EXCL never opens a file someone else made (or planted) first.
  uint32_t n = static_cast<uint32_t>(Clock::TickMs()) & 0xFFFF;
  for (uint32_t tries = 0; tries < 0x10000; ++tries, n = (n + 1) & 0xFFFF) {
    if (n == 0) continue;
    const std::string name = nameFor(n);
    const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      fileName = name;
      return n;
    }
    if (errno != EEXIST) return 0;
  }
  return 0;
}

}  // namespace qor::sys
