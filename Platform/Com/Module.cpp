#include "Platform/Com/Module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "Platform/Com/ModuleEntry.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::com {

namespace {

std::vector<std::string> DefaultSearchPath() {
  std::vector<std::string> folders;
  if (const char* env = std::getenv("QOR_PLUGIN_PATH")) {
    for (std::string& folder : Split(env, ":"))
      if (!folder.empty()) folders.push_back(std::move(folder));
  }
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    folders.push_back(exe.parent_path().string());
    folders.push_back((exe.parent_path() / "plugins").string());
    folders.push_back((exe.parent_path().parent_path() / "plugins").string());
  }
  return folders;
}

std::vector<std::string>& Folders() {
  static std::vector<std::string> folders = DefaultSearchPath();
  return folders;
}

std::map<std::string, std::unique_ptr<Module>>& Loaded() {
  static std::map<std::string, std::unique_ptr<Module>> loaded;
  return loaded;
}

}  // namespace

const std::vector<std::string>& Module::SearchPath() { return Folders(); }

void Module::SetSearchPath(std::vector<std::string> folders) { Folders() = std::move(folders); }

std::string Module::Find(const std::string& name) {
  std::error_code ec;
  if (name.find('/') != std::string::npos) {
    return std::filesystem::is_regular_file(name, ec) ? name : std::string();
  }
  for (const std::string& folder : Folders()) {
    const std::filesystem::path file = std::filesystem::path(folder) / (name + ".so");
    if (std::filesystem::is_regular_file(file, ec)) {
      return file.string();
    }
  }
  return {};
}

Module& Module::Load(const std::string& name) {
  const std::string path = Find(name);
  if (path.empty()) {
    Raise(err::DllLoadFailed, "Module", "Plug-in '" + name + "' not found");
  }
  const std::string canonical = std::filesystem::weakly_canonical(path).string();
  auto& loaded = Loaded();
  auto it = loaded.find(canonical);
  if (it == loaded.end()) {
    // Symbols are bound now, so a plug-in missing what the host should give fails here
    // with the loader's message rather than at its first call.
    void* handle = dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      Raise(err::DllLoadFailed, "Module", why ? why : canonical);
    }
    const std::string stem = std::filesystem::path(canonical).stem().string();
    it = loaded.emplace(canonical, std::make_unique<Module>(stem, canonical, handle)).first;
  }
  Module& m = *it->second;
  if (!m.registered_) {
    m.Register();
  }
  return m;
}

void Module::Call(const char* entry) {
  dlerror();
  auto fn = reinterpret_cast<ModuleEntry>(dlsym(handle_, entry));
  if (!fn) {
    Raise(err::DllEntryNotFound, name_, std::string(entry) + " not found in " + path_);
  }
  const int32_t failed = fn();
  if (failed != 0) {
    if (Err().Number == failed) {
      Err().Raise();
    }
    Raise(failed, name_, std::string(entry) + " failed");
  }
}

void Module::Register() {
  Call("DllRegisterServer");
  registered_ = true;
}

void Module::Unregister() {
  Call("DllUnregisterServer");
  registered_ = false;
}

}  // namespace qor::com
