#include "Host/Live/Json.h"

#include <cstdint>

namespace qor::live::Json {

namespace {

// The length of the well-formed UTF-8 sequence at text[at], or 0 when the byte there starts
// none (the ranges of the Unicode standard's table of well-formed byte sequences).
size_t SequenceAt(std::string_view text, size_t at) {
  const auto b = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
  const size_t left = text.size() - at;
  const uint8_t lead = b(0);
  if (lead < 0x80) return 1;
  const auto tail = [&](size_t i, uint8_t lo = 0x80, uint8_t hi = 0xBF) { return i < left && b(i) >= lo && b(i) <= hi; };
  if (lead >= 0xC2 && lead <= 0xDF) return tail(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const uint8_t lo = lead == 0xE0 ? 0xA0 : 0x80, hi = lead == 0xED ? 0x9F : 0xBF;
    return tail(1, lo, hi) && tail(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const uint8_t lo = lead == 0xF0 ? 0x90 : 0x80, hi = lead == 0xF4 ? 0x8F : 0xBF;
    return tail(1, lo, hi) && tail(2) && tail(3) ? 4 : 0;
  }
  return 0;
}

}  // namespace

std::string Quote(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    const size_t n = SequenceAt(text, at);
    if (n == 0) {
      out += "\\ufffd";
      ++at;
      continue;
    }
    if (n == 3 && text.compare(at, 2, "\xE2\x80") == 0 && (text[at + 2] == '\xA8' || text[at + 2] == '\xA9')) {
      // Line and paragraph separators end a line in older script readers.
      out += text[at + 2] == '\xA8' ? "\\u2028" : "\\u2029";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (static_cast<uint8_t>(c) < 0x20) {
      out += "\\u00";
      out += kHex[static_cast<uint8_t>(c) >> 4];
      out += kHex[c & 15];
    } else {
      out.append(text, at, n);
    }
    at += n;
  }
  out += '"';
  return out;
}

}  // namespace qor::live::Json
