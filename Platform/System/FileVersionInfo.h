#pragma once
// The platform's version information of a file (GetFileVersionInfoSize, GetFileVersionInfo,
// VerQueryValue). Our build stamps a file's version block beside it, as the text file
// "<file>.version" (cmake: qor_stamp_version), in the INI form the private-profile functions
// read:
//
//   [VarFileInfo]
//   Translation=040904B0 0C0A04B0        one LLLLCCCC entry per language and code page
//   [StringFileInfo\040904B0]
//   FileVersion=5.12.0009
//   ProductName=qorhost
//
// The block is that file's bytes. A query path names a section and a key the way the platform
// names them: "\VarFileInfo\Translation" gives the translation table as 4-byte entries (16-bit
// language, then 16-bit code page, little-endian), "\StringFileInfo\040904B0\FileVersion" the
// text of that entry. Names compare without regard to letter case.

#include <cstdint>
#include <optional>
#include <string>

namespace qor::sys {

class FileVersionInfo {
 public:
  // The size in bytes of the file's version block; 0 when the file has none (or is missing).
  static uint32_t GetFileVersionInfoSize(const std::string& filePath);
  // The file's version block (at most size bytes); false when there is none.
  static bool GetFileVersionInfo(const std::string& filePath, uint32_t size, std::string& block);
  // The value at subBlock in the block: the translation table's bytes or an entry's text
  // (without a terminating NUL); nullopt when the block has no such value. An entry of the
  // translation table that is not eight hexadecimal digits ends the table.
  static std::optional<std::string> VerQueryValue(const std::string& block, const std::string& subBlock);
  // The path of the version block of filePath.
  static std::string BlockPath(const std::string& filePath) { return filePath + ".version"; }
};

}  // namespace qor::sys
