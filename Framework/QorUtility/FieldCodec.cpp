#include "FieldCodec.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace qor::FieldCodec {

namespace {

// The first of the bytes a or b in [p, end); end when neither is there. Rows are short and
// their fields shorter, so eight bytes are tested at once in a word instead of calling memchr
// per field.
template <char A, char B>
const char* FindEither(const char* p, const char* const end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    constexpr uint64_t kA = kOnes * static_cast<unsigned char>(A), kB = kOnes * static_cast<unsigned char>(B);
    for (; end - p >= 8; p += 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      const uint64_t a = word ^ kA, b = word ^ kB;
      // A high bit for each zero byte of a or b; the lowest one marks the first match exactly.
      const uint64_t hits = (((a - kOnes) & ~a) | ((b - kOnes) & ~b)) & kHighs;
      if (hits != 0) return p + (std::countr_zero(hits) >> 3);
    }
  }
  while (p < end && *p != A && *p != B) ++p;
  return p;
}

// Appends an accumulated field to out: drops enclosing quotes, then undoubles quote pairs. A
// field without any double quote (hasQuote false) is appended as it is.
void Decode(std::string_view f, bool hasQuote, std::string& out) {
  if (!hasQuote) {
    out.append(f);
    return;
  }
  if (f.size() > 1 && f.front() == '"' && f.back() == '"') f = f.substr(1, f.size() - 2);
  // Copies up to and including each quote, then skips the quote that doubles it.
  for (size_t from = 0; from < f.size();) {
    const size_t q = f.find('"', from);
    if (q == std::string_view::npos) {
      out.append(f.substr(from));
      return;
    }
    out.append(f.substr(from, q + 1 - from));
    from = q + 1 < f.size() && f[q + 1] == '"' ? q + 2 : q + 1;
  }
}

// Cuts a row into its accumulated fields and hands each to emit(field, hasQuote), in order,
// while emit answers true. A field that does not begin with a double quote ends at the next
// comma. One that does stays open over commas while its count of double quotes is odd.
template <class Emit>
void Cut(std::string_view row, Emit&& emit) {
  const char* p = row.data();
  const char* const end = p + row.size();
  for (;;) {
    const char* start = p;
    bool hasQuote = false;
    if (p < end && *p == '"') {
      hasQuote = true;
      ++p;  // an odd count: commas are text until the next quote
      for (;;) {
        p = FindEither<'"', '"'>(p, end);
        if (p == end) break;
        ++p;  // an even count: a comma ends the field, a quote makes the count odd again
        p = FindEither<',', '"'>(p, end);
        if (p == end || *p == ',') break;
        ++p;
      }
    } else {
      for (;;) {
        p = FindEither<',', '"'>(p, end);
        if (p == end || *p == ',') break;
        hasQuote = true;
        ++p;
      }
    }
    if (!emit(std::string_view(start, static_cast<size_t>(p - start)), hasQuote) || p == end) return;
    ++p;  // past the comma
  }
}

}  // namespace

void SplitInto(std::string_view row, std::vector<std::string>& out) {
  out.clear();
  Cut(row, [&](std::string_view f, bool hasQuote) {
    Decode(f, hasQuote, out.emplace_back());
    return true;
  });
}

void SplitFlat(std::string_view row, std::string& text, std::vector<uint32_t>& ends) {
  text.clear();
  ends.clear();
  // Callers that decode many rows keep the buffers, which then need no growing.
  text.reserve(row.size());
  Cut(row, [&](std::string_view f, bool hasQuote) {
    Decode(f, hasQuote, text);
    ends.push_back(static_cast<uint32_t>(text.size()));
    return true;
  });
}

bool AppendDecodedField(std::string_view row, size_t pos, std::string& out) {
  size_t at = 0;
  bool found = false;
  Cut(row, [&](std::string_view f, bool hasQuote) {
    if (at++ < pos) return true;
    Decode(f, hasQuote, out);
    found = true;
    return false;
  });
  return found;
}

std::vector<std::string> Split(std::string_view row) {
  std::vector<std::string> out;
  SplitInto(row, out);
  return out;
}

void AppendField(std::string& line, std::string_view value) {
  if (value.empty()) return;
  bool hasQuote = value.find('"') != std::string_view::npos;
  bool hasComma = value.find(',') != std::string_view::npos;
  bool hasCrLf = value.find("\r\n") != std::string_view::npos;
  if (!hasQuote && !hasComma && !hasCrLf) {
    line.append(value);
    return;
  }
  std::string clean;
  if (hasCrLf) {
    // Removing the pairs can bring a CR and an LF together ("\r\r\n\n"); they go too, so
    // an encoded line never holds a line end.
    clean.assign(value);
    for (size_t at; (at = clean.find("\r\n")) != std::string::npos;) {
      size_t from = at;
      while (from > 0 && clean[from - 1] == '\r') --from;
      size_t to = at + 2;
      while (to < clean.size() && clean[to] == '\n') ++to;
      // A run of k CRs and m LFs around the pair loses min(k, m) of each.
      const size_t pairs = std::min(at + 1 - from, to - at - 1);
      clean.erase(at + 1 - pairs, 2 * pairs);
    }
    value = clean;
    hasComma = value.find(',') != std::string_view::npos;
  }
  bool quoted = hasQuote || hasComma;
  if (quoted) line.push_back('"');
  for (char ch : value) {
    line.push_back(ch);
    if (ch == '"') line.push_back('"');
  }
  if (quoted) line.push_back('"');
}

std::string Join(const std::vector<std::string>& values) {
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) line.push_back(',');
    AppendField(line, values[i]);
  }
  return line;
}

}  // namespace qor::FieldCodec
