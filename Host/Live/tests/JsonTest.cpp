/*
 * Runs one table of byte strings through Json::Quote and compares the result with the exact
 * literal expected, quotes included. The rows go from plain text through escapes to well-formed
 * and malformed UTF-8.
 */
#include "Host/Live/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace qor::live {
namespace {

// Every text, whatever its bytes, becomes a literal a browser takes: the socket carries text
// frames only as UTF-8, and one bad frame ends the whole socket.
TEST(JsonTest, QuotesAnyBytesAsAStringLiteralOfUtf8) {
  struct Case {
    const char* name;
    std::string text;
    std::string literal;
  };
  const Case cases[] = {
      {"plain", "Board 1", R"("Board 1")"},
      {"empty", "", R"("")"},
      {"quotes and backslashes", R"(a "b" \c)", R"("a \"b\" \\c")"},
      {"line ends and tabs", "a\r\nb\tc", R"("a\r\nb\tc")"},
      {"other control characters", std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
      {"DEL stays", "\x7f", "\"\x7f\""},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {"line and paragraph separators", "\xE2\x80\xA8\xE2\x80\xA9", R"("\u2028\u2029")"},
      {"a stray continuation byte", "a\x80" "b", R"("a\ufffdb")"},
      {"a Latin-1 byte", "caf\xE9", R"("caf\ufffd")"},
      {"a cut sequence at the end", "\xE2\x82", R"("\ufffd\ufffd")"},
      {"a cut sequence before ASCII", "\xF0\x9F" "a", R"("\ufffd\ufffda")"},
      {"an overlong slash", "\xC0\xAF", R"("\ufffd\ufffd")"},
      {"an overlong three-byte form", "\xE0\x80\xAF", R"("\ufffd\ufffd\ufffd")"},
      {"a surrogate", "\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
      {"bytes no sequence starts with", "\xF8\xFF", R"("\ufffd\ufffd")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Json::Quote(c.text), c.literal);
  }
}

}  // namespace
}  // namespace qor::live
