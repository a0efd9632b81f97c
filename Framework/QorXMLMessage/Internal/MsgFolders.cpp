#include "Framework/QorXMLMessage/Internal/MsgFolders.h"

#include <cctype>
#include <map>
#include <memory>
#include <vector>

#include "Framework/QorRegistry/QorRegistry.h"
#include "Framework/QorXMLMessage/Internal/FolderSettingsHold.h"
#include "Framework/QorXMLMessage/Internal/WatchedSetting.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Platform/Dom/SchemaCache.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/KeptRing.h"
#include "Platform/Runtime/Strings.h"

#ifndef QOR_DATADIR
#define QOR_DATADIR "/usr/local/share"
#endif

namespace qor::MsgFolders {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The registry object of the calling thread, made on first use.
QorRegistry& Settings() {
  thread_local std::unique_ptr<QorRegistry> registry;
  if (!registry) registry = std::make_unique<QorRegistry>();
  return *registry;
}

// A path's elements, "." dropped and ".." taking the element before it away (never above the
// root); absolute tells whether it started at the root.
std::vector<std::string> PathElements(const std::string& path, bool& absolute) {
  absolute = !path.empty() && IsSeparator(path[0]);
  std::vector<std::string> elements;
  std::string element;
  auto flush = [&] {
    if (element == "..") {
      if (!elements.empty() && elements.back() != "..") {
        elements.pop_back();
      } else if (!absolute) {
        elements.push_back(element);
      }
    } else if (!element.empty() && element != ".") {
      elements.push_back(element);
    }
    element.clear();
  };
  for (char c : path) {
    if (IsSeparator(c)) {
      flush();
    } else {
      element += c;
    }
  }
  flush();
  return elements;
}

std::string JoinElements(const std::vector<std::string>& elements, bool absolute) {
  std::string path = absolute ? "/" : "";
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) path += '/';
    path += elements[i];
  }
  return path;
}

// The path-combining rule: folder and name joined, "." and ".." resolved; a closing separator
// stays when the name is empty or ends with one.
std::string CombinePath(const std::string& folder, const std::string& name) {
  const std::string joined = folder + name;
  bool absolute = false;
  const std::vector<std::string> elements = PathElements(joined, absolute);
  std::string path = JoinElements(elements, absolute);
  if (!joined.empty() && IsSeparator(joined.back()) && (path.empty() || path.back() != '/')) path += '/';
  return path;
}

std::string EscapeUrl(const std::string& url) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7F || std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A relative reference resolved against a base URL that ends with "/": the reference's path is
// appended to the base's and its dot segments removed below the authority.
std::string CombineUrl(const std::string& base, std::string name) {
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  const size_t scheme = base.find(':');
  size_t pathStart = scheme + 1;
  if (base.compare(pathStart, 2, "//") == 0) {
    pathStart = base.find('/', pathStart + 2);
    if (pathStart == std::string::npos) pathStart = base.size();
  }
  const std::string head = base.substr(0, pathStart);
  bool absolute = false;
  const std::string joined = base.substr(pathStart) + name;
  std::string path = JoinElements(PathElements(joined, absolute), true);
  if (!joined.empty() && joined.back() == '/' && path.back() != '/') path += '/';
  return EscapeUrl(head + path);
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// True when location starts with scheme (ASCII), letter case aside. The first bytes are
// compared as they stand: a location that starts with other characters cannot match.
bool HasScheme(std::string_view location, std::string_view scheme) {
  return location.size() >= scheme.size() && TextEquals(location.substr(0, scheme.size()), scheme);
}

bool IsFileUrl(const std::string& location) { return HasScheme(location, "file:"); }

// A file URL as a local path: "file:///a/b" and "file://localhost/a/b" are "/a/b".
std::string FileUrlToPath(const std::string& url) {
  std::string rest = url.substr(5);
  if (rest.compare(0, 2, "//") == 0) {
    rest = rest.substr(2);
    const size_t slash = rest.find('/');
    rest = slash == std::string::npos ? std::string() : rest.substr(slash);
  }
  return Unescape(rest);
}

std::string CutAtNul(std::string text) {
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}

}  // namespace

std::string DefaultSchemaFolder() { return std::string(QOR_DATADIR) + "/qorland/QorMessageSchemas/"; }
std::string DefaultMessageFolder() { return std::string(QOR_DATADIR) + "/qorland/Messages"; }

bool IsUrl(const std::string& location) {
  static constexpr std::string_view kSchemes[] = {"http:", "https:", "ftp:", "file:"};
  for (std::string_view scheme : kSchemes) {
    if (HasScheme(location, scheme)) return true;
  }
  return false;
}

bool IsAbsolutePath(const std::string& location) {
  return (!location.empty() && IsSeparator(location[0])) || (location.size() >= 2 && location[1] == ':');
}

namespace {

// The setting's folder (read with its default) with its closing separator, which goes back
// to the setting; one that already holds exactly that is not written again (each write is a
// registry transaction, and this runs for every message).
// The value read last is kept while the registry reports no change of the key's values.
std::string Folder(const std::string& settingName, const std::string& defaultFolder) {
  std::string folder;
  if (FolderSettingsHold::Find(settingName, folder)) return folder;
  thread_local std::map<std::string, WatchedSetting> watched;
  WatchedSetting& watch = watched[settingName];
  if (watch.Find(folder)) {
    FolderSettingsHold::Keep(settingName, folder);
    return folder;
  }
  QorRegistry& settings = Settings();
  settings.SetApplicationID(kApplicationID);
  watch.Watch(static_cast<sys::HKey>(settings.BaseKey()), settings.SectionPath(""));
  const Variant stored = settings.GetSetting("", settingName, Variant(defaultFolder), krvString);
  folder = CStr(stored);
  const bool web = IsUrl(folder) && !IsFileUrl(folder);
  if (folder.empty() || (web ? folder.back() != '/' : !IsSeparator(folder.back()))) folder += '/';
  if (!stored.IsString() || CStr(stored) != folder) settings.PutSetting("", settingName, Variant(folder), krvString);
  FolderSettingsHold::Keep(settingName, folder);
  watch.Keep(folder);
  return folder;
}

// Folder and name joined as a URL or a path. The answer depends on the two texts alone, so the
// last few are kept: each message load joins the same schema folder and name again.
std::string Combined(const std::string& folder, const std::string& name) {
  using Key = std::pair<std::string, std::string>;
  thread_local KeptRing<Key, std::string, 8> kept;
  return kept.Get([&](const Key& k) { return k.second == name && k.first == folder; }, [&] {
    return KeptRing<Key, std::string, 8>::Kept{
        {folder, name},
        IsUrl(folder) && !IsFileUrl(folder)
            ? CombineUrl(folder, name)
            : Trim(CutAtNul(CombinePath(IsFileUrl(folder) ? FileUrlToPath(folder) : folder, name)))};
  });
}

}  // namespace

std::string ResolveLocation(const std::string& settingName, const std::string& name, const std::string& defaultFolder) {
  std::string resolved = name;
  if (!resolved.empty()) {
    const size_t last = resolved.find_last_of("/\\");
    const std::string_view element =
        last == std::string::npos ? std::string_view(resolved) : std::string_view(resolved).substr(last + 1);
    if (element.find('.') == std::string_view::npos) resolved += ".xml";
  }
  // Blanks around the name go (a copy only when there are any).
  if (!resolved.empty() && (resolved.front() == ' ' || resolved.back() == ' ')) resolved = Trim(resolved);
  if (!resolved.empty() && (IsAbsolutePath(resolved) || IsUrl(resolved))) return resolved;

  const std::string folder = Folder(settingName, defaultFolder);
  return Combined(folder, resolved);
}

namespace {

// The defaults as made once (they are fixed at build time): each resolution passes one.
const std::string& KeptDefaultSchemaFolder() {
  static const std::string folder = DefaultSchemaFolder();
  return folder;
}

const std::string& KeptDefaultMessageFolder() {
  static const std::string folder = DefaultMessageFolder();
  return folder;
}

}  // namespace

std::string ResolveSchemaLocation(const std::string& name) {
  return ResolveLocation(kSchemaPath, name, KeptDefaultSchemaFolder());
}

std::string SchemaFolderSetting() { return Folder(kSchemaPath, KeptDefaultSchemaFolder()); }

std::string ResolveMessageLocation(const std::string& name) {
  return ResolveLocation(kMsgPath, name, KeptDefaultMessageFolder());
}

std::string FolderOfLocation(const std::string& location) {
  if (IsUrl(location) && !IsFileUrl(location)) {
    const size_t slash = location.rfind('/');
    return slash == std::string::npos ? location : location.substr(0, slash);
  }
  std::string path = CutAtNul(IsFileUrl(location) ? FileUrlToPath(location) : location);
  // The last element goes; a separator right after a drive or at the root stays.
  const size_t last = path.find_last_of("/\\");
  char separator = '/';
  if (last == std::string::npos) {
    path = path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
  } else {
    separator = path[last];
    const bool keep = last == 0 || (last == 2 && path[1] == ':');
    path.resize(keep ? last + 1 : last);
  }
  if (path.empty() || !IsSeparator(path.back())) path += separator;
  return path;
}

std::string FileNameOfLocation(const std::string& location) {
  if (location.size() < 2) return location;
  const size_t at = location.find_last_of("/\\:", location.size() - 2);
  return at == std::string::npos ? location : location.substr(at + 1);
}

std::string SchemaCacheFolder() {
  const std::string folder = ResolveSchemaLocation("");
  return IsUrl(folder) ? std::string() : folder;
}

std::string SchemaFileInFolder(const std::string& location) {
  try {
    return dom::SchemaCache::LocateSchemaFile(SchemaCacheFolder(), location);
  } catch (const Error& e) {
    RaiseMsgError(qorMsgErrorLoadingSchema, {e.Number(), e.Description(), 0, 0, location});
  }
}

}  // namespace qor::MsgFolders
