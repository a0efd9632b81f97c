#pragma once
// The folder of the built plug-ins as the module search path while a test runs, the path as it
// was after: a test fixture that makes a control through its plug-in holds one.

#include <string>
#include <vector>

#include "Platform/Com/Module.h"
#include "testing/QorFixtures.h"

namespace qor::host {

class PluginSearchPath {
 public:
  PluginSearchPath() : saved_(com::Module::SearchPath()) { com::Module::SetSearchPath({QOR_PLUGINS}); }
  ~PluginSearchPath() { com::Module::SetSearchPath(saved_); }
  PluginSearchPath(const PluginSearchPath&) = delete;
  PluginSearchPath& operator=(const PluginSearchPath&) = delete;

 private:
  std::vector<std::string> saved_;
};

}  // namespace qor::host
