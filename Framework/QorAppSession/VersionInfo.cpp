#include "Framework/QorAppSession/VersionInfo.h"

#include <cmath>
#include <cstdio>

#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/System/FileVersionInfo.h"

namespace qor {

using sys::FileVersionInfo;

void VersionInfo::Initialize(const std::string& FilePath) {
  path_ = FilePath;
  const uint32_t size = FileVersionInfo::GetFileVersionInfoSize(FilePath);
  if (size == 0) return;
  block_.clear();
  FileVersionInfo::GetFileVersionInfo(FilePath, size, block_);
  translation_ = FileVersionInfo::VerQueryValue(block_, "\\VarFileInfo\\Translation").value_or(std::string());
  initialized_ = true;
}

void VersionInfo::CheckInitialized() const {
  if (!initialized_) Raise(qoraserrVersionNotInited, "VersionInfo", "Not Inited");
}

int32_t VersionInfo::CodePageCount() const {
  CheckInitialized();
  return static_cast<int32_t>(translation_.size() / 4);
}

uint16_t VersionInfo::Half(int32_t CodePageIndex, int offset) const {
  CheckInitialized();
  if (CodePageIndex < 1 || CodePageIndex > static_cast<int32_t>(translation_.size() / 4)) return 0;
  const size_t at = static_cast<size_t>(CodePageIndex - 1) * 4 + static_cast<size_t>(offset);
  return static_cast<uint16_t>(static_cast<unsigned char>(translation_[at]) |
                               static_cast<unsigned char>(translation_[at + 1]) << 8);
}

int16_t VersionInfo::Language(int32_t CodePageIndex) const { return static_cast<int16_t>(Half(CodePageIndex, 0)); }
int16_t VersionInfo::CodePage(int32_t CodePageIndex) const { return static_cast<int16_t>(Half(CodePageIndex, 2)); }

std::string VersionInfo::StringEntryPath(int32_t CodePageIndex, const std::string& name) const {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%04X%04X", Half(CodePageIndex, 0), Half(CodePageIndex, 2));
  return std::string("\\StringFileInfo\\") + hex + "\\" + name;
}

std::string VersionInfo::QueryString(int32_t CodePageIndex, const std::string& name) const {
  CheckInitialized();
  if (CodePageIndex < 1 || CodePageIndex > CodePageCount()) return {};
  const auto value = FileVersionInfo::VerQueryValue(block_, StringEntryPath(CodePageIndex, name));
  return value && !value->empty() ? *value : std::string();
}

std::string VersionInfo::FileVersion(int32_t CodePageIndex) const {
  const std::string text = QueryString(CodePageIndex, "FileVersion");
  const std::vector<std::string> parts = Split(text, ".");
  if (parts.size() != 3) return text;
  std::string result;
  for (const std::string& part : parts) {
    if (!result.empty()) result += ".";
    char number[64];
    std::snprintf(number, sizeof number, "%.15g", Val(part));
    result += number;
  }
  return result;
}

}  // namespace qor
