#pragma once
// Helpers of the web-data tests: the error a call raises, and a temporary folder.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "Error.h"

namespace qor::testing {

struct Raised {
  int32_t number = 0;  // 0 when nothing was raised
  std::string text;
};

// Runs f and answers the error it raised.
inline Raised RaisedBy(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return {e.Number(), e.Description()};
  }
  return {};
}

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qorwebdata-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace qor::testing
