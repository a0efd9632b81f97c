#pragma once
// The runtime's string functions over UTF-8 text. Positions and lengths count
// characters (code points), not bytes; positions are 1-based as the platform's are.
// A byte that does not start a valid UTF-8 sequence counts as one character and is
// kept as it is. Bad arguments raise Error 5 (invalid procedure call or argument).

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

// How two texts are compared: by character code, or without regard to letter case.
enum CompareMethod : int32_t {
  vbBinaryCompare = 0,
  vbTextCompare = 1,
};

// Number of characters of text.
int32_t Len(std::string_view text);

// The first length characters (all of them when text is shorter); length < 0 raises 5.
std::string Left(std::string_view text, int32_t length);
// The last length characters (all of them when text is shorter); length < 0 raises 5.
std::string Right(std::string_view text, int32_t length);
// From character start (1-based) on, length characters or to the end when omitted;
// a start past the end gives ""; start < 1 or length < 0 raises 5.
std::string Mid(std::string_view text, int32_t start, std::optional<int32_t> length = std::nullopt);

// Position (1-based) of the first find in text at or after start, 0 when absent.
// Empty text answers 0; an empty find answers start (0 when start > Len(text) + 1).
// start < 1 raises 5.
int32_t InStr(int32_t start, std::string_view text, std::string_view find,
              CompareMethod compare = vbBinaryCompare);
// InStr from the first character.
int32_t InStr(std::string_view text, std::string_view find, CompareMethod compare = vbBinaryCompare);
// Position of the last find that ends at or before character start (-1: the end),
// 0 when absent or start > Len(text); an empty find answers start (Len(text) for -1).
// start 0 or below -1 raises 5.
int32_t InStrRev(std::string_view text, std::string_view find, int32_t start = -1,
                 CompareMethod compare = vbBinaryCompare);

// text from character start on, with up to count (-1: every) non-overlapping finds,
// searched left to right, replaced by replacement. An empty find replaces nothing.
// The characters before start are not part of the result, as on the platform.
// start < 1 or count < -1 raises 5.
std::string Replace(std::string_view text, std::string_view find, std::string_view replacement,
                    int32_t start = 1, int32_t count = -1, CompareMethod compare = vbBinaryCompare);

// The pieces of text between delimiters, empty pieces kept. An empty text gives no
// pieces; an empty delimiter gives the whole text as one piece. With limit > 0 the
// last piece holds the rest of the text; limit 0 gives no pieces; limit < -1 raises 5.
std::vector<std::string> Split(std::string_view text, std::string_view delimiter = " ",
                               int32_t limit = -1, CompareMethod compare = vbBinaryCompare);
// Calls f with each piece Split(text, delimiter) gives (a one-character delimiter, no limit,
// binary compare), as a view into text, without copying them; answers the number of pieces.
template <class F>
size_t ForEachPiece(std::string_view text, char delimiter, F f) {
  if (text.empty()) return 0;
  size_t count = 1;
  for (size_t pos = 0;; ++count) {
    const size_t at = text.find(delimiter, pos);
    f(text.substr(pos, at == std::string_view::npos ? std::string_view::npos : at - pos));
    if (at == std::string_view::npos) return count;
    pos = at + 1;
  }
}
// The first N of those pieces (empty views past the last) and the number of all of them.
template <size_t N>
struct FirstPieces {
  std::string_view piece[N];
  size_t count = 0;
  FirstPieces(std::string_view text, char delimiter)
      : count(ForEachPiece(text, delimiter, [this, at = size_t{0}](std::string_view p) mutable {
          if (at < N) piece[at] = p;
          ++at;
        })) {}
};
// The number of those pieces.
size_t PieceCount(std::string_view text, char delimiter);
// The pieces joined with delimiter between them.
std::string Join(const std::vector<std::string>& pieces, std::string_view delimiter = " ");
// The pieces appended to out, which grows once for all of them.
void AppendPieces(std::string& out, std::initializer_list<std::string_view> pieces);
// The pieces one after another.
std::string Concat(std::initializer_list<std::string_view> pieces);

// Without leading and/or trailing spaces (only U+0020, as the platform trims).
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
std::string Trim(std::string_view text);

// Upper and lower case of the letters of ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic; other characters unchanged. The byte length never changes.
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);

// -1, 0 or 1 as a sorts before, equal to or after b: by code point (binary) or by
// code point of the case-folded characters (text).
int32_t StrComp(std::string_view a, std::string_view b, CompareMethod compare = vbBinaryCompare);
// A text's key for sorting many times: keys compared byte by byte order as StrComp's text
// compare orders the texts (an ASCII text's key is its lower case).
std::string TextCompareKey(std::string_view text);

// count spaces; count < 0 raises 5.
std::string Space(int32_t count);
// count copies of the character ch (a code point); count < 0 or an invalid code raises 5.
std::string String(int32_t count, char32_t ch);
// count copies of the first character of text; count < 0 or empty text raises 5.
std::string String(int32_t count, std::string_view text);

// Code point of the first character of text; empty text raises 5.
int32_t Asc(std::string_view text);
// The character of a code point as UTF-8; a negative code, a surrogate or a code
// beyond U+10FFFF raises 5.
std::string Chr(int32_t code);

// The key form of a text for comparisons without regard to letter case: every letter
// in lower case (same mapping as LCase). Two texts are equal under vbTextCompare
// exactly when their folded forms are equal.
std::string FoldCase(std::string_view text);
// True when FoldCase(text) == text (no copy is needed to use text as a folded key).
bool IsFolded(std::string_view text) noexcept;
// Equality without regard to letter case (vbTextCompare), without allocating.
bool TextEquals(std::string_view a, std::string_view b) noexcept;
// Equality under a compare mode.
inline bool TextEquals(std::string_view a, std::string_view b, CompareMethod compare) noexcept {
  return compare == vbBinaryCompare ? a == b : TextEquals(a, b);
}

// The text with &, <, >, " and ' written as HTML character references.
std::string HtmlEscape(std::string_view text);

}  // namespace qor
