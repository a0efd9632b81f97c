#pragma once
// Base64 as RFC 4648 gives it: the standard alphabet ("+" and "/"), "=" padding to whole
// groups of four, written on one line (no line breaks), as both XML's bin.base64 values and
// the live page's data addresses take it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

// The bytes as base64 text on one line; "" for none.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// The same for bytes held in a string (a PNG's bytes, say).
std::string EncodeBase64(std::string_view bytes);

// Reads MIME base64: white space (space, tab, CR, LF) may stand anywhere and is skipped, "="
// padding only at the end (at most two), the groups whole and the bits past the last byte
// zero. Appends the bytes to out (nullptr: only checks); false when the text is not base64,
// and then out may hold the bytes read before the fault.
bool DecodeBase64(std::string_view text, std::vector<std::uint8_t>* out);

}  // namespace qor
