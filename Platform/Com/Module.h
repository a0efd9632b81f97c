#pragma once
// Plug-ins: shared libraries loaded by name that record their classes in the class
// registry from their registration entry point.
//
// A plug-in "Name" is the file Name.so in a folder of the search path. It exports (with
// QOR_COM_MODULE, ModuleEntry.h) DllRegisterServer and DllUnregisterServer. It carries no
// copy of the platform or framework libraries: it uses the host's, so the host and its
// plug-ins share one event loop, one forms application, one class registry and one set
// of regional settings. A loaded plug-in stays loaded for the life of the process (its
// code may be behind any object it made).

#include <string>
#include <vector>

namespace qor::com {

class Module {
 public:
  // Loads the plug-in name (or, when name holds a "/", the file it names) once and runs
  // its DllRegisterServer; loading it again answers the same module and registers again
  // when it was unregistered. Error 48 when no file is found or it cannot be loaded (the
  // loader's message in the description), 453 when it lacks an entry point; what the
  // entry point raises is passed on.
  static Module& Load(const std::string& name);

  // The folders searched, in order: by default those of QOR_PLUGIN_PATH (":" between
  // them), then the executable's folder, the folder "plugins" in it and the one beside it
  // (build/<kind>/plugins for the programs of a build tree).
  static const std::vector<std::string>& SearchPath();
  static void SetSearchPath(std::vector<std::string> folders);
  // The file Load would load for name; empty when there is none.
  static std::string Find(const std::string& name);

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  bool Registered() const { return registered_; }

  // Runs DllRegisterServer / DllUnregisterServer (which removes the module's classes).
  void Register();
  void Unregister();

  Module(std::string name, std::string path, void* handle)
      : name_(std::move(name)), path_(std::move(path)), handle_(handle) {}

 private:
  void Call(const char* entry);

  std::string name_;
  std::string path_;
  void* handle_;
  bool registered_ = false;
};

}  // namespace qor::com
