#include "Platform/System/FileVersionInfo.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "Platform/Runtime/Strings.h"
#include "Platform/System/Internal/IniDocument.h"

namespace qor::sys {

namespace {

// Opens the version block of filePath when it is a regular file; its size in size.
std::optional<std::ifstream> OpenBlock(const std::string& filePath, off_t& size) {
  struct stat st {};
  const std::string path = FileVersionInfo::BlockPath(filePath);
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  size = st.st_size;
  return in;
}

// Reads a regular file's bytes; nullopt for anything else.
std::optional<std::string> ReadBlock(const std::string& filePath) {
  off_t size = 0;
  auto in = OpenBlock(filePath, size);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>());
}

bool HexDigits(const std::string& text, uint32_t& value) {
  if (text.size() != 8) return false;
  value = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    value = value * 16 + static_cast<uint32_t>(d);
  }
  return true;
}

}  // namespace

// The size is the file's: the block is read once, by GetFileVersionInfo.
uint32_t FileVersionInfo::GetFileVersionInfoSize(const std::string& filePath) {
  off_t size = 0;
  return OpenBlock(filePath, size) ? static_cast<uint32_t>(size) : 0;
}

bool FileVersionInfo::GetFileVersionInfo(const std::string& filePath, uint32_t size, std::string& block) {
  auto read = ReadBlock(filePath);
  if (!read || read->empty()) return false;
  if (read->size() > size) read->resize(size);
  block = std::move(*read);
  return true;
}

std::optional<std::string> FileVersionInfo::VerQueryValue(const std::string& block, const std::string& subBlock) {
  // "\A\B\Key": the section is "A\B", the key the last part.
  std::string path = subBlock;
  while (!path.empty() && path.front() == '\\') path.erase(0, 1);
  const size_t cut = path.rfind('\\');
  if (cut == std::string::npos || cut == 0 || cut + 1 == path.size()) return std::nullopt;
  const std::string section = path.substr(0, cut), key = path.substr(cut + 1);
  const IniDocument doc = IniDocument::Parse(block);
  const auto s = doc.FindSection(section);
  if (!s) return std::nullopt;
  const auto e = doc.FindEntry(*s, key);
  if (!e) return std::nullopt;
  const std::string& value = doc.Lines()[*e].value;
  const bool translation = UCase(section) == "VARFILEINFO" && UCase(key) == "TRANSLATION";
  if (!translation) return value;
  std::string table;
  std::istringstream words(value);
  for (std::string word; words >> word;) {
    uint32_t entry;
    if (!HexDigits(word, entry)) break;
    const uint16_t language = static_cast<uint16_t>(entry >> 16), codePage = static_cast<uint16_t>(entry & 0xFFFF);
    for (uint16_t half : {language, codePage}) {
      table.push_back(static_cast<char>(half & 0xFF));
      table.push_back(static_cast<char>(half >> 8));
    }
  }
  return table;
}

}  // namespace qor::sys
