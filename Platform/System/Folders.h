#pragma once
// Folders the platform names for a program: the settings folder (where the registry's files
// live, and the folder of INI files named without a path, which the platform keeps in its
// Windows folder), the shell's special folders mapped to the XDG folders of the user, and the
// temporary folder with its unique file names.

#include <cstdint>
#include <string>

namespace qor::sys {

// Special folder numbers of the shell, and the flag that asks for the folder to be made.
inline constexpr int32_t CSIDL_DESKTOP = 0x0000;        // the desktop: XDG_DESKTOP_DIR
inline constexpr int32_t CSIDL_PERSONAL = 0x0005;       // documents: XDG_DOCUMENTS_DIR
inline constexpr int32_t CSIDL_DESKTOPDIRECTORY = 0x0010;  // the desktop folder: XDG_DESKTOP_DIR too
inline constexpr int32_t CSIDL_APPDATA = 0x001A;        // application data: XDG_DATA_HOME
inline constexpr int32_t CSIDL_LOCAL_APPDATA = 0x001C;  // local application data: XDG_DATA_HOME too
inline constexpr int32_t CSIDL_FLAG_CREATE = 0x8000;
inline constexpr int32_t CSIDL_FLAG_MASK = 0xFF00;

// Results of SHGetFolderPath.
inline constexpr int32_t S_OK = 0;
inline constexpr int32_t S_FALSE = 1;  // a known folder that does not exist (and was not to be made)
inline constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t E_INVALIDARG = static_cast<int32_t>(0x80070057u);

class Folders {
 public:
  // The settings folder: the one SetSettingsFolder gave, else $QOR_SETTINGS_DIR, else
  // $XDG_CONFIG_HOME/qorland, else ~/.config/qorland. Not made here; its users make it with
  // mode 0700 when they first write.
  static std::string SettingsFolder();
  // Replaces the settings folder for this process (tests give a temporary folder); the
  // empty text goes back to the default. The registry reopens its files from the new folder.
  static void SetSettingsFolder(std::string path);
  // A number that changes with every SetSettingsFolder, so users can tell the folder moved.
  static uint64_t SettingsGeneration();
  // Makes the folder and the folders above it that are missing, new ones with mode 0700;
  // false when that fails.
  static bool MakeFolders(const std::string& path);

  // The shell's SHGetFolderPath: the path of special folder csidl (flag bits aside) without
  // a closing "/". With CSIDL_FLAG_CREATE a missing folder is made; without it a missing
  // folder answers S_FALSE (the path is still given). An unknown number answers E_INVALIDARG
  // and leaves path empty; a folder that cannot be made answers E_FAIL.
  static int32_t SHGetFolderPath(int32_t csidl, std::string& path);

  // The temporary folder with a closing "/": $TMPDIR when set, else /tmp.
  static std::string GetTempPath();
  // A new folder in the temporary folder, named prefix and six random characters, mode 0700
  // and made by this call alone (never one that was there); "" when none could be made.
  static std::string MakeTempFolder(const std::string& prefix);
  // The platform's GetTempFileName: path + "/" + up to three characters of prefix + the
  // number in upper-case hexadecimal + ".TMP". With unique 0 a number is chosen and the file is
  // made (empty, mode 0600, never one that already exists) and the number answered; with any
  // other unique that name is only built. 0 when no file could be made.
  static uint32_t GetTempFileName(const std::string& path, const std::string& prefix, uint32_t unique,
                                  std::string& fileName);
};

}  // namespace qor::sys
