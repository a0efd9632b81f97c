#pragma once
// VersionInfo: the version block of a file, as our build stamps it beside the file
// ("<file>.version", Platform/System/FileVersionInfo.h), and its entries per language and
// code page. The session server advertises FileVersion(1) of its client installer.

#include <cstdint>
#include <string>

namespace qor {

class VersionInfo {
 public:
  // Reads the file's version block. A file without one keeps the new path but leaves the
  // former block and the initialized flag as they were.
  void Initialize(const std::string& FilePath);
  // The number of translation entries (language and code page pairs).
  int32_t CodePageCount() const;
  bool Initialized() const { return initialized_; }
  // Language identifier and code page of entry CodePageIndex (from 1). Outside 1 ..
  // CodePageCount both are 0 and the string entries are empty.
  int16_t Language(int32_t CodePageIndex) const;
  int16_t CodePage(int32_t CodePageIndex) const;
  std::string ProductName(int32_t CodePageIndex) const { return QueryString(CodePageIndex, "ProductName"); }
  std::string Comments(int32_t CodePageIndex) const { return QueryString(CodePageIndex, "Comments"); }
  std::string InternalName(int32_t CodePageIndex) const { return QueryString(CodePageIndex, "InternalName"); }
  std::string CompanyName(int32_t CodePageIndex) const { return QueryString(CodePageIndex, "CompanyName"); }
  std::string LegalCopyright(int32_t CodePageIndex) const { return QueryString(CodePageIndex, "LegalCopyright"); }
  std::string ProductVersion(int32_t CodePageIndex) const { return QueryString(CodePageIndex, "ProductVersion"); }
  std::string FileDescription(int32_t CodePageIndex) const { return QueryString(CodePageIndex, "FileDescription"); }
  std::string LegalTrademarks(int32_t CodePageIndex) const { return QueryString(CodePageIndex, "LegalTrademarks"); }
  std::string PrivateBuild(int32_t CodePageIndex) const { return QueryString(CodePageIndex, "PrivateBuild"); }
  // "FileVersion" with each of exactly three parts written as its leading number (5.12.0009
  // gives 5.12.9); another number of parts is returned as it stands.
  std::string FileVersion(int32_t CodePageIndex) const;
  std::string OriginalFilename(int32_t CodePageIndex) const { return QueryString(CodePageIndex, "OriginalFilename"); }
  std::string SpecialBuild(int32_t CodePageIndex) const { return QueryString(CodePageIndex, "SpecialBuild"); }

  const std::string& FilePath() const { return path_; }

 private:
  // The entry's text ("" when missing); raises -1 "Not Inited" before a block was read.
  std::string QueryString(int32_t CodePageIndex, const std::string& name) const;
  // "\StringFileInfo\" + language and code page as four upper-case hex digits each + "\" + name.
  std::string StringEntryPath(int32_t CodePageIndex, const std::string& name) const;
  void CheckInitialized() const;
  uint16_t Half(int32_t CodePageIndex, int offset) const;

  std::string path_;
  std::string block_;
  std::string translation_;  // 4-byte entries
  bool initialized_ = false;
};

}  // namespace qor
