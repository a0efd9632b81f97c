/*
 * Keeps two maps in step: records by normalized identifier, and identifiers by upper-cased name.
 * Identifiers given by callers pass through NormalClassId before they reach byId_, so braces and
 * letter case make no difference to a lookup. Creation by name resolves the name to its identifier
 * first, then follows the same path as creation by identifier, down to the factory in the record.
 */
#include "Platform/Com/ClassRegistry.h"

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::com {

ClassRegistry& ClassRegistry::Instance() {
  static ClassRegistry registry;
  return registry;
}

std::string ClassRegistry::NormalClassId(const std::string& classId) {
  std::string id = classId;
  // 38 is the 36 characters of the identifier plus two braces. A lone brace is not stripped and
  // fails the length check below.
  if (id.size() == 38 && id.front() == '{' && id.back() == '}') {
    id = id.substr(1, 36);
  }
  bool good = id.size() == 36;
  for (size_t i = 0; good && i < id.size(); ++i) {
    // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 13, 18 and 23.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    good = dash ? id[i] == '-' : std::isxdigit(static_cast<unsigned char>(id[i])) != 0;
  }
  if (!good) {
    Raise(err::InvalidProcedureCall, "ClassRegistry", "Bad class identifier '" + classId + "'");
  }
  return "{" + UCase(id) + "}";
}

void ClassRegistry::Register(const std::string& classId, const std::string& name,
                             ClassFactory factory, const std::string& module) {
  // This and the name check come before any change, so a refused call leaves the registry as it
  // was.
  const std::string id = NormalClassId(classId);
  if (name.empty()) {
    Raise(err::InvalidProcedureCall, "ClassRegistry", "A class needs a name");
  }
  // Drops the identifier's old name too. A holder of the new name found below is therefore a
  // different class, and its record must go: left behind, unregistering it later would erase the
  // name now owned by this one.
  Unregister(id);
  const std::string key = UCase(name);
  if (auto old = byName_.find(key); old != byName_.end()) {
    byId_.erase(old->second);
  }
  byId_[id] = Registered{ClassEntry{id, name, module}, std::move(factory)};
  byName_[key] = id;
}

void ClassRegistry::Unregister(const std::string& classId) {
  auto it = byId_.find(NormalClassId(classId));
  if (it == byId_.end()) {
    return;
  }
  byName_.erase(UCase(it->second.entry.Name));
  byId_.erase(it);
}

void ClassRegistry::UnregisterModule(const std::string& module) {
  // Classes returns a copy, so Unregister can erase from the maps during the loop.
  for (const ClassEntry& c : Classes()) {
    if (c.Module == module) {
      Unregister(c.ClassId);
    }
  }
}

bool ClassRegistry::IsRegistered(const std::string& classId) const {
  return byId_.count(NormalClassId(classId)) != 0;
}

std::string ClassRegistry::ClassIdFromName(const std::string& name) const {
  auto it = byName_.find(UCase(name));
  if (it == byName_.end()) {
    Raise(err::CantCreateObject, "ClassRegistry", "No class is registered as '" + name + "'");
  }
  return it->second;
}

const ClassRegistry::Registered& ClassRegistry::Find(const std::string& classId,
                                                     const char* source) const {
  auto it = byId_.find(NormalClassId(classId));
  if (it == byId_.end()) {
    Raise(err::CantCreateObject, source, "No class is registered as " + classId);
  }
  return it->second;
}

// The reference points into the registry's record and dangles once the class is unregistered or
// replaced.
const ClassFactory& ClassRegistry::GetClassObject(const std::string& classId) const {
  return Find(classId, "ClassRegistry").factory;
}

Object ClassRegistry::CreateInstance(const std::string& classId) const {
  return GetClassObject(classId).CreateInstance();
}

Object ClassRegistry::CreateObject(const std::string& name) const {
  return CreateInstance(ClassIdFromName(name));
}

std::vector<ClassEntry> ClassRegistry::Classes() const {
  std::vector<ClassEntry> out;
  for (const auto& [id, r] : byId_) {
    out.push_back(r.entry);
  }
  return out;
}

}  // namespace qor::com
