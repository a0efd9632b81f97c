#pragma once
// What a failed parse reports, with the fields of the platform's parse error.

#include <cstdint>
#include <string>

namespace qor::dom {

struct ParseError {
  int32_t errorCode = 0;   // 0 when the text parsed; else err::ParseBase + the parser's code, or err::FileUnreadable
  std::string reason;      // the parser's message, without a line end
  int32_t line = 0;        // 1-based line of the failure; 0 when unknown
  int32_t linepos = 0;     // 1-based position in that line; 0 when unknown
  std::string srcText;     // the text of that line, without its line end
  int32_t filepos = 0;     // 0-based byte offset of the failure in the text
  std::string url;         // the file that was parsed; empty for a text

  // True when the parse failed.
  bool Failed() const noexcept { return errorCode != 0; }
  // Throws qor::Error(errorCode, reason); does nothing when the parse succeeded.
  void Raise() const;
};

}  // namespace qor::dom
