#include "Platform/Queue/Internal/ImpOptions.h"

#include "Platform/Runtime/Strings.h"

namespace qor::queue {

ImpOptions ImpOptions::Parse(const std::string& text) {
  ImpOptions options;
  size_t start = 0;
  bool first = true;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string part = Trim(text.substr(start, end - start));
    if (first) {
      options.Name = part;
      first = false;
    } else if (!part.empty()) {
      size_t eq = part.find('=');
      std::string key = LCase(Trim(part.substr(0, eq)));
      std::string value = eq == std::string::npos ? std::string() : Trim(part.substr(eq + 1));
      options.Values[key] = value;
    }
    start = end + 1;
  }
  return options;
}

std::string ImpOptions::Get(const std::string& key, const std::string& fallback) const {
  auto it = Values.find(key);
  return it == Values.end() || it->second.empty() ? fallback : it->second;
}

}  // namespace qor::queue
