#pragma once
// SettingsFolder: the settings folder a server command runs with. A folder the caller names
// is made when missing and kept; without one, a private temporary folder is made and removed
// again at the end. Either way it is the process's settings folder while the object lives.
// Raises err::PathFileAccessError (source: the command's name) when no folder can be made.

#include <string>

namespace qor::host {

class SettingsFolder {
 public:
  SettingsFolder(const std::string& given, const std::string& command);
  ~SettingsFolder();
  SettingsFolder(const SettingsFolder&) = delete;
  SettingsFolder& operator=(const SettingsFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Writes one setting of the application's key (the bus's "QueueImp", the schemas' folder).
  static void Put(const std::string& app, const std::string& name, const std::string& value);

 private:
  std::string path_;
  bool owned_ = false;
};

}  // namespace qor::host
