#include "Framework/QorXMLMessage/Internal/FolderSettingsHold.h"

#include <map>

namespace qor::MsgFolders {
namespace {

struct Held {
  int depth = 0;
  std::map<std::string, std::string> folders;
};

Held& State() {
  thread_local Held held;
  return held;
}

}  // namespace

FolderSettingsHold::FolderSettingsHold() { ++State().depth; }

FolderSettingsHold::~FolderSettingsHold() {
  Held& held = State();
  if (--held.depth == 0) held.folders.clear();
}

bool FolderSettingsHold::Find(const std::string& settingName, std::string& folder) {
  const Held& held = State();
  if (held.depth == 0) return false;
  const auto at = held.folders.find(settingName);
  if (at == held.folders.end()) return false;
  folder = at->second;
  return true;
}

void FolderSettingsHold::Keep(const std::string& settingName, const std::string& folder) {
  Held& held = State();
  if (held.depth > 0) held.folders[settingName] = folder;
}

}  // namespace qor::MsgFolders
