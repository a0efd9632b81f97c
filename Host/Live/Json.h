#pragma once
// Json: the few pieces of JSON the live page's messages are written with. Every message to
// the page is a text frame, and a browser drops the whole socket on a frame that is not
// UTF-8, so what goes into a string is made UTF-8 here whatever bytes it came as.

#include <string>
#include <string_view>

namespace qor::live::Json {

// text as a JSON string literal, quotes included: '"', '\' and control characters escaped
// ("\n", "\u001f"), U+2028 and U+2029 escaped too, and each byte that does not belong to a
// well-formed UTF-8 sequence (a stray continuation, a cut sequence, an overlong form, a
// surrogate) written as U+FFFD. Never fails.
std::string Quote(std::string_view text);

}  // namespace qor::live::Json
