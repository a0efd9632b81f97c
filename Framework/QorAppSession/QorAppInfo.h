#pragma once
// The host's application information object: what the session library reads of the host
// application (its version, product name, folder and program file).

#include <cstdint>
#include <string>

namespace qor {

struct QorAppInfo {
  int32_t Major = 0;
  int32_t Minor = 0;
  int32_t Revision = 0;
  std::string ProductName;
  std::string Path;     // the application's folder
  std::string EXEName;  // the program file's name without its folder
};

}  // namespace qor
