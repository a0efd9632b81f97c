/*
 * Turns bytes into padded Base64 text and back, the decoder passing over blanks and line breaks
 * but refusing malformed text.
 */
#include "Platform/Runtime/Base64.h"

namespace qor {

namespace {

constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Bytes past the end count as zero: the single byte 0x4D gives n = 0x4D0000, digits 19 and 16,
    // so "TQ==".
    const std::uint32_t n = (static_cast<std::uint32_t>(bytes[i]) << 16) |
                            (i + 1 < bytes.size() ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0) |
                            (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += kBase64Digits[(n >> 18) & 63];
    out += kBase64Digits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64Digits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64Digits[n & 63] : '=';
  }
  return out;
}

std::string EncodeBase64(std::string_view bytes) {
  return EncodeBase64(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Decoded bytes are appended to what out already holds, and those before a failure stay there; a
// null out only checks the text.
bool DecodeBase64(std::string_view text, std::vector<std::uint8_t>* out) {
  std::uint32_t acc = 0;
  int bits = 0, count = 0, padding = 0;
  for (char c : text) {
    if (IsBase64Space(c)) continue;
    if (c == '=') {
      ++padding;
      ++count;
      continue;
    }
    const int v = Base64Value(c);
    // A digit after '=' fails, so padding can only end the text.
    if (v < 0 || padding > 0) return false;
    ++count;
    // Older bits fall off the top of acc harmlessly, as only the lowest few are still unread.
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      if (out) out->push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  // Leftover bits must be zero: "TQ==" passes, while "TR==" leaves 0001 and is refused.
  return count % 4 == 0 && padding <= 2 && (acc & ((1u << bits) - 1)) == 0;
}

}  // namespace qor
