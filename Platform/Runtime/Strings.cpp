#include "Platform/Runtime/Strings.h"

#include <algorithm>
#include <cstring>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Utf8.h"

namespace qor {

namespace {


// Byte offset reached after skipping `chars` characters from byte `from` (at most
// the end of the text).
size_t Advance(std::string_view s, size_t from, size_t chars) {
  size_t i = from;
  while (chars > 0 && i < s.size()) {
    i += utf8::Decode(s, i).length;
    --chars;
  }
  return i < s.size() ? i : s.size();
}

// Applies a code point mapping that keeps the UTF-8 length (every mapping of ours
// stays within one- or two-byte characters).
template <class Map>
std::string MapCase(std::string_view text, Map map) {
  std::string out(text);
  size_t i = 0;
  while (i < out.size()) {
    auto b = static_cast<unsigned char>(out[i]);
    if (b < 0x80) {
      out[i] = static_cast<char>(map(b));
      ++i;
      continue;
    }
    utf8::Decoded d = utf8::Decode(out, i);
    if (d.valid && d.length == 2) {
      char32_t m = map(d.code);
      out[i] = static_cast<char>(0xC0 | (m >> 6));
      out[i + 1] = static_cast<char>(0x80 | (m & 0x3F));
    }
    i += d.length;
  }
  return out;
}

// Byte offset of the first needle in hay at or after from. Folding keeps byte
// lengths, so a case-blind match covers exactly needle.size() bytes of hay and no
// folded copy is needed.
size_t Find(std::string_view hay, std::string_view needle, size_t from, CompareMethod compare) {
  if (compare != vbTextCompare) return hay.find(needle, from);
  if (needle.size() > hay.size()) return std::string_view::npos;
  for (size_t i = from; i <= hay.size() - needle.size(); ++i) {
    if (TextEquals(hay.substr(i, needle.size()), needle)) return i;
  }
  return std::string_view::npos;
}

// Byte offset of the last needle in hay.
size_t FindLast(std::string_view hay, std::string_view needle, CompareMethod compare) {
  if (compare != vbTextCompare) return hay.rfind(needle);
  if (needle.size() > hay.size()) return std::string_view::npos;
  for (size_t i = hay.size() - needle.size() + 1; i-- > 0;) {
    if (TextEquals(hay.substr(i, needle.size()), needle)) return i;
  }
  return std::string_view::npos;
}

}  // namespace

int32_t Len(std::string_view text) {
  if (utf8::IsAscii(text)) return static_cast<int32_t>(text.size());
  return static_cast<int32_t>(utf8::Count(text));
}

std::string Left(std::string_view text, int32_t length) {
  if (length < 0) Raise(err::InvalidProcedureCall);
  return std::string(text.substr(0, Advance(text, 0, static_cast<size_t>(length))));
}

std::string Right(std::string_view text, int32_t length) {
  if (length < 0) Raise(err::InvalidProcedureCall);
  const int32_t total = Len(text);
  if (length >= total) return std::string(text);
  return std::string(text.substr(Advance(text, 0, static_cast<size_t>(total - length))));
}

std::string Mid(std::string_view text, int32_t start, std::optional<int32_t> length) {
  if (start < 1 || (length && *length < 0)) Raise(err::InvalidProcedureCall);
  const size_t from = Advance(text, 0, static_cast<size_t>(start) - 1);
  if (!length) return std::string(text.substr(from));
  const size_t to = Advance(text, from, static_cast<size_t>(*length));
  return std::string(text.substr(from, to - from));
}

int32_t InStr(int32_t start, std::string_view text, std::string_view find, CompareMethod compare) {
  if (start < 1) Raise(err::InvalidProcedureCall);
  if (text.empty()) return 0;
  if (find.empty()) return start <= Len(text) + 1 ? start : 0;
  const size_t from = Advance(text, 0, static_cast<size_t>(start) - 1);
  const size_t at = Find(text, find, from, compare);
  if (at == std::string_view::npos) return 0;
  return start + Len(text.substr(from, at - from));
}

int32_t InStr(std::string_view text, std::string_view find, CompareMethod compare) {
  return InStr(1, text, find, compare);
}

int32_t InStrRev(std::string_view text, std::string_view find, int32_t start, CompareMethod compare) {
  if (start == 0 || start < -1) Raise(err::InvalidProcedureCall);
  if (text.empty()) return 0;
  const int32_t total = Len(text);
  if (start == -1) start = total;
  if (start > total) return 0;
  if (find.empty()) return start;
  const size_t end = Advance(text, 0, static_cast<size_t>(start));
  const size_t at = FindLast(text.substr(0, end), find, compare);
  if (at == std::string_view::npos) return 0;
  return Len(text.substr(0, at)) + 1;
}

std::string Replace(std::string_view text, std::string_view find, std::string_view replacement,
                    int32_t start, int32_t count, CompareMethod compare) {
  if (start < 1 || count < -1) Raise(err::InvalidProcedureCall);
  const size_t from = Advance(text, 0, static_cast<size_t>(start) - 1);
  const std::string_view rest = text.substr(from);
  if (find.empty() || count == 0) return std::string(rest);
  std::string out;
  out.reserve(rest.size());
  size_t pos = 0;
  for (int32_t done = 0; count == -1 || done < count; ++done) {
    const size_t at = Find(rest, find, pos, compare);
    if (at == std::string_view::npos) break;
    out.append(rest.substr(pos, at - pos)).append(replacement);
    pos = at + find.size();
  }
  out.append(rest.substr(pos));
  return out;
}

std::vector<std::string> Split(std::string_view text, std::string_view delimiter, int32_t limit,
                               CompareMethod compare) {
  if (limit < -1) Raise(err::InvalidProcedureCall);
  std::vector<std::string> pieces;
  if (text.empty() || limit == 0) return pieces;
  if (delimiter.empty() || limit == 1) {
    pieces.emplace_back(text);
    return pieces;
  }
  size_t pos = 0;
  while (limit == -1 || static_cast<int32_t>(pieces.size()) < limit - 1) {
    const size_t at = Find(text, delimiter, pos, compare);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(text.substr(pos, at - pos));
    pos = at + delimiter.size();
  }
  pieces.emplace_back(text.substr(pos));
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view delimiter) {
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out.append(delimiter);
    out.append(pieces[i]);
  }
  return out;
}

void AppendPieces(std::string& out, std::initializer_list<std::string_view> pieces) {
  size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  size_t at = out.size();
  out.resize(at + size);
  for (const std::string_view piece : pieces) {
    piece.copy(out.data() + at, piece.size());
    at += piece.size();
  }
}

std::string Concat(std::initializer_list<std::string_view> pieces) {
  std::string out;
  AppendPieces(out, pieces);
  return out;
}

size_t PieceCount(std::string_view text, char delimiter) {
  return text.empty() ? 0 : static_cast<size_t>(std::count(text.begin(), text.end(), delimiter)) + 1;
}

std::string LTrim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string RTrim(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string UCase(std::string_view text) { return MapCase(text, utf8::ToUpper); }

std::string LCase(std::string_view text) { return MapCase(text, utf8::ToLower); }

std::string FoldCase(std::string_view text) { return MapCase(text, utf8::Fold); }

bool IsFolded(std::string_view text) noexcept {
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if (b >= 'A' && b <= 'Z') return false;
      ++i;
      continue;
    }
    utf8::Decoded d = utf8::Decode(text, i);
    if (d.valid && utf8::Fold(d.code) != d.code) return false;
    i += d.length;
  }
  return true;
}

bool TextEquals(std::string_view a, std::string_view b) noexcept {
  // Folding keeps byte lengths, so texts of different sizes never match.
  if (a.size() != b.size()) return false;
  size_t i = 0;
  while (i < a.size()) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x < 0x80 && y < 0x80) {
      if (utf8::Fold(x) != utf8::Fold(y)) return false;
      ++i;
      continue;
    }
    utf8::Decoded dx = utf8::Decode(a, i);
    utf8::Decoded dy = utf8::Decode(b, i);
    if (dx.length != dy.length || dx.valid != dy.valid) return false;
    if (dx.valid ? utf8::Fold(dx.code) != utf8::Fold(dy.code)
                 : std::memcmp(a.data() + i, b.data() + i, dx.length) != 0) {
      return false;
    }
    i += dx.length;
  }
  return true;
}

int32_t StrComp(std::string_view a, std::string_view b, CompareMethod compare) {
  // UTF-8 byte order is code point order, so byte comparison is the binary compare.
  if (compare != vbTextCompare) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  size_t i = 0;
  size_t j = 0;
  // ASCII letters fold to lower case byte by byte; the first other byte goes the long way.
  const size_t shorter = std::min(a.size(), b.size());
  while (i < shorter) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if ((x | y) >= 0x80) break;
    const auto fx = static_cast<unsigned char>(static_cast<unsigned>(x - 'A') < 26u ? x + 32 : x);
    const auto fy = static_cast<unsigned char>(static_cast<unsigned>(y - 'A') < 26u ? y + 32 : y);
    if (fx != fy) return fx < fy ? -1 : 1;
    ++i;
  }
  j = i;
  while (i < a.size() && j < b.size()) {
    const utf8::Decoded x = utf8::Decode(a, i);
    const utf8::Decoded y = utf8::Decode(b, j);
    // A stray byte sorts after every character.
    const char32_t cx = x.valid ? utf8::Fold(x.code) : 0x110000 + x.code;
    const char32_t cy = y.valid ? utf8::Fold(y.code) : 0x110000 + y.code;
    if (cx != cy) return cx < cy ? -1 : 1;
    i += x.length;
    j += y.length;
  }
  if (i < a.size()) return 1;
  return j < b.size() ? -1 : 0;
}

std::string TextCompareKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      key += static_cast<char>(utf8::Fold(b));
      ++i;
      continue;
    }
    // Each folded character in UTF-8's byte order pattern, stray bytes above every code point
    // as StrComp ranks them (21 bits, four bytes at most).
    const utf8::Decoded d = utf8::Decode(text, i);
    const char32_t c = d.valid ? utf8::Fold(d.code) : 0x110000 + d.code;
    if (c < 0x800) {
      key += static_cast<char>(0xC0 | (c >> 6));
    } else {
      if (c < 0x10000) {
        key += static_cast<char>(0xE0 | (c >> 12));
      } else {
        key += static_cast<char>(0xF0 | (c >> 18));
        key += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      }
      key += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    key += static_cast<char>(0x80 | (c & 0x3F));
    i += d.length;
  }
  return key;
}

std::string Space(int32_t count) {
  if (count < 0) Raise(err::InvalidProcedureCall);
  return std::string(static_cast<size_t>(count), ' ');
}

std::string String(int32_t count, char32_t ch) {
  if (count < 0 || !utf8::IsScalar(ch)) Raise(err::InvalidProcedureCall);
  const std::string one = utf8::Encode(ch);
  std::string out;
  out.reserve(one.size() * static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) out.append(one);
  return out;
}

std::string String(int32_t count, std::string_view text) {
  if (count < 0 || text.empty()) Raise(err::InvalidProcedureCall);
  const std::string_view one = text.substr(0, utf8::Decode(text, 0).length);
  std::string out;
  out.reserve(one.size() * static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) out.append(one);
  return out;
}

int32_t Asc(std::string_view text) {
  if (text.empty()) Raise(err::InvalidProcedureCall);
  return static_cast<int32_t>(utf8::Decode(text, 0).code);
}

std::string Chr(int32_t code) {
  if (code < 0 || !utf8::IsScalar(static_cast<char32_t>(code))) Raise(err::InvalidProcedureCall);
  return utf8::Encode(static_cast<char32_t>(code));
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace qor
