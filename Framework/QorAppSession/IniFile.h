#pragma once
// IniFile: keys of one INI file whose path is built from a shell special folder, a subfolder
// and a file name. Reads and writes go to the file every time (no cache). Paths use "/"; the
// "\" of a subfolder or folder given the platform's way is taken as "/".

#include <cstdint>
#include <string>

namespace qor {

class IniFile {
 public:
  // The folder number that means "the subfolder is the folder itself".
  static constexpr int32_t kNoSpecialFolder = 255;

  // Builds the path (special folder, "/", subfolder, "/", file name; for kNoSpecialFolder the
  // subfolder alone is the folder) and makes every folder of it that is missing. A special
  // folder the platform cannot name gives the root of the user's home folder ($HOME).
  void Initialize(int32_t FolderType, const std::string& CustomOrPartialFolder, const std::string& FileName);
  // The key's value in Section ("Default" when empty), at most 1023 characters; DefaultValue
  // when the key is missing or empty.
  std::string Property(const std::string& PropName, const std::string& Section, const std::string& DefaultValue) const;
  // Writes the key; a refused write is not reported.
  void SetProperty(const std::string& PropName, const std::string& Section, const std::string& NewVal);
  // The file's full path ("" before Initialize).
  const std::string& Path() const { return path_; }

 private:
  static std::string SpecialFolderPath(int32_t folder);

  std::string path_;
};

}  // namespace qor
