#include "Host/HostLib/Commands/SettingsFolder.h"

#include <filesystem>

#include "Framework/QorRegistry/QorRegistry.h"
#include "Platform/Runtime/Error.h"
#include "Platform/System/Folders.h"

namespace qor::host {

SettingsFolder::SettingsFolder(const std::string& given, const std::string& command) {
  if (!given.empty()) {
    std::filesystem::create_directories(given);
    path_ = given;
  } else {
    path_ = sys::Folders::MakeTempFolder("qor" + command + "-");
    if (path_.empty()) Raise(err::PathFileAccessError, command, "Cannot make a settings folder");
    owned_ = true;
  }
  sys::Folders::SetSettingsFolder(path_);
}

SettingsFolder::~SettingsFolder() {
  sys::Folders::SetSettingsFolder("");
  std::error_code ec;
  if (owned_) std::filesystem::remove_all(path_, ec);
}

void SettingsFolder::Put(const std::string& app, const std::string& name, const std::string& value) {
  QorRegistry reg;
  reg.SetApplicationID(app);
  reg.PutSetting("", name, Variant(value));
}

}  // namespace qor::host
