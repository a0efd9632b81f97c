#include "Host/HostLib/Common/CommandOptions.h"

#include <cstdlib>

namespace qor::host {

bool CommandOptions::Next(std::string& name) {
  if (next_ >= args_.size()) return false;
  name = args_[next_++];
  return true;
}

bool CommandOptions::Text(std::string& into) {
  if (next_ >= args_.size()) return false;
  into = args_[next_++];
  return true;
}

bool CommandOptions::Number(int32_t& into, int32_t low, int32_t high) {
  std::string text;
  if (!Text(text)) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || v < low || v > high) return false;
  into = static_cast<int32_t>(v);
  return true;
}

}  // namespace qor::host
