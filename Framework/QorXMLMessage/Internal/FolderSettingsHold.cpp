#include "Framework/QorXMLMessage/Internal/FolderSettingsHold.h"

#include <string>
#include <vector>

namespace qor::MsgFolders {
namespace {

// The settings held; an entry the outermost hold let go stays (unused) with its storage, so a
// hold per message load allocates nothing once the folders' texts have been seen.
struct Entry {
  std::string setting, folder;
  bool held = false;
};

struct Held {
  int depth = 0;
  std::vector<Entry> entries;
};

Held& State() {
  thread_local Held held;
  return held;
}

}  // namespace

FolderSettingsHold::FolderSettingsHold() { ++State().depth; }

FolderSettingsHold::~FolderSettingsHold() {
  Held& held = State();
  if (--held.depth > 0) return;
  for (Entry& entry : held.entries) entry.held = false;
}

bool FolderSettingsHold::Find(const std::string& settingName, std::string& folder) {
  const Held& held = State();
  if (held.depth == 0) return false;
  for (const Entry& entry : held.entries) {
    if (entry.held && entry.setting == settingName) {
      folder = entry.folder;
      return true;
    }
  }
  return false;
}

void FolderSettingsHold::Keep(const std::string& settingName, const std::string& folder) {
  Held& held = State();
  if (held.depth == 0) return;
  Entry* free = nullptr;
  for (Entry& entry : held.entries) {
    if (entry.setting == settingName) {
      entry.folder = folder;
      entry.held = true;
      return;
    }
    if (!entry.held && free == nullptr) free = &entry;
  }
  if (free == nullptr) free = &held.entries.emplace_back();
  free->setting = settingName;
  free->folder = folder;
  free->held = true;
}

}  // namespace qor::MsgFolders
