#include "Host/Live/Internal/ContentDisposition.h"

#include <cstdint>

namespace qor::live::detail {

std::string ContentDisposition(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string plain, exact;
  for (const char c : name) {
    const auto b = static_cast<uint8_t>(c);
    plain += b < 0x20 || b >= 0x7F || c == '"' || c == '\\' ? '_' : c;
    // The characters a header's extended value may hold as they are (RFC 8187's attr-char).
    const bool attr = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      std::string_view("!#$&+-.^_`|~").find(c) != std::string_view::npos;
    if (attr) {
      exact += c;
    } else {
      exact += '%';
      exact += kHex[b >> 4];
      exact += kHex[b & 15];
    }
  }
  return "attachment; filename=\"" + plain + "\"; filename*=UTF-8''" + exact;
}

}  // namespace qor::live::detail
