#pragma once
// While one lives on a thread, each folder setting ("SchemaPath", "MsgPath") is read from the
// registry (and written back) once, and later locations of the same work use that value: one
// message load resolves several schema locations, and each registry reading costs a store
// lookup. Holds nest; the values go when the outermost one does.

#include <string>

namespace qor::MsgFolders {

class FolderSettingsHold {
 public:
  FolderSettingsHold();
  ~FolderSettingsHold();
  FolderSettingsHold(const FolderSettingsHold&) = delete;
  FolderSettingsHold& operator=(const FolderSettingsHold&) = delete;

  // The folder held for the setting; false when none is held (or no hold lives).
  static bool Find(const std::string& settingName, std::string& folder);
  // Keeps the folder read for the setting while a hold lives; nothing otherwise.
  static void Keep(const std::string& settingName, const std::string& folder);
};

}  // namespace qor::MsgFolders
