#pragma once
// Files for fuzz targets whose readers take a path: a folder of this process, removed when
// the process ends, and the input written into it.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace qor::fuzz {

// The process's folder for the target's files ("/dev/shm/<target>_<pid>", or under /tmp where
// there is no memory file system): the queue and settings readers sync their databases,
// which on a disk costs a target most of its time.
inline const std::string& Folder(const char* target) {
  // Never destroyed, so the removal at exit can still read it.
  static const std::string* dir = [target] {
    const char* base = ::access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm/" : "/tmp/";
    auto* d = new std::string(base + std::string(target) + "_" + std::to_string(getpid()));
    ::mkdir(d->c_str(), 0700);
    std::atexit([] { std::filesystem::remove_all(*dir); });
    return d;
  }();
  return *dir;
}

// Writes bytes as the whole file; false when it cannot be written.
inline bool WriteFile(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // An empty view may hold no pointer at all, which fwrite must not be given.
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// The text as the text-file readers see it: without a leading UTF-8 byte-order mark.
inline std::string_view WithoutBom(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

}  // namespace qor::fuzz
