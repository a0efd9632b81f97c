#pragma once
// The process's class registry: every registered class by its class identifier and by its
// name ("Library.Class"), with the factory that makes it and the module it came from.
// Plug-ins record their classes here from their registration entry point (Module).

#include <map>
#include <string>
#include <vector>

#include "Platform/Com/ClassFactory.h"

namespace qor::com {

// One registered class.
struct ClassEntry {
  std::string ClassId;  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case
  std::string Name;     // as registered
  std::string Module;   // the plug-in's name; empty for a class of the program itself
};

class ClassRegistry {
 public:
  // The one registry of the process (the host's; plug-ins reach the same one).
  static ClassRegistry& Instance();

  // Records the class classId under name, made by factory; a class already registered
  // under classId is replaced (its old name goes). A name is one class's: registering it
  // for another identifier removes the class that held it. Error 5 for an identifier not of the form
  // "{8-4-4-4-12 hexadecimal digits}" (braces optional, any letter case) or an empty name.
  void Register(const std::string& classId, const std::string& name, ClassFactory factory,
                const std::string& module = {});
  // Removes the class; nothing when it is not registered. Error 5 for a bad identifier.
  void Unregister(const std::string& classId);
  // Removes every class the module registered.
  void UnregisterModule(const std::string& module);

  bool IsRegistered(const std::string& classId) const;
  // The identifier registered under name (letter case ignored); error 429 when none.
  std::string ClassIdFromName(const std::string& name) const;
  // The factory of classId; error 429 when the class is not registered.
  const ClassFactory& GetClassObject(const std::string& classId) const;
  // A new instance by identifier and by name; error 429 when the class is not registered.
  Object CreateInstance(const std::string& classId) const;
  Object CreateObject(const std::string& name) const;

  // Every registered class, by identifier.
  std::vector<ClassEntry> Classes() const;

  // The identifier in the registry's form; error 5 when it is malformed.
  static std::string NormalClassId(const std::string& classId);

 private:
  struct Registered {
    ClassEntry entry;
    ClassFactory factory;
  };
  const Registered& Find(const std::string& classId, const char* source) const;

  std::map<std::string, Registered> byId_;
  std::map<std::string, std::string> byName_;  // upper-cased name -> identifier
};

}  // namespace qor::com
