#include "Framework/QorUtility/FieldCodec.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qor::FieldCodec {

namespace {

// The first of the bytes A or B in [p, end); end when neither is there. With kCopy, the bytes
// before it are copied to out, which moves past them; blocks are copied whole, so out then
// needs as much room after it as the row has after p. Rows are short and their fields
// shorter, so sixteen bytes (with SSE2) or eight (in a word) are tested at once instead of
// calling memchr per field, and a field is copied in the same pass that finds its end.
template <char A, char B, bool kCopy>
const char* Scan(const char* p, const char* const end, char*& out) {
#ifdef __SSE2__
  const __m128i a16 = _mm_set1_epi8(A), b16 = _mm_set1_epi8(B);
  for (; end - p >= 16; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if constexpr (kCopy) _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
    const unsigned hits =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, a16), _mm_cmpeq_epi8(block, b16))));
    if (hits != 0) {
      const int n = std::countr_zero(hits);
      if constexpr (kCopy) out += n;
      return p + n;
    }
    if constexpr (kCopy) out += 16;
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    constexpr uint64_t kA = kOnes * static_cast<unsigned char>(A), kB = kOnes * static_cast<unsigned char>(B);
    for (; end - p >= 8; p += 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      if constexpr (kCopy) std::memcpy(out, &word, 8);
      const uint64_t a = word ^ kA, b = word ^ kB;
      // A high bit for each zero byte of a or b; the lowest one marks the first match exactly.
      const uint64_t hits = (((a - kOnes) & ~a) | ((b - kOnes) & ~b)) & kHighs;
      if (hits != 0) {
        const int n = std::countr_zero(hits) >> 3;
        if constexpr (kCopy) out += n;
        return p + n;
      }
      if constexpr (kCopy) out += 8;
    }
  }
  for (; p < end && *p != A && *p != B; ++p)
    if constexpr (kCopy) *out++ = *p;
  return p;
}

template <char A, char B>
const char* FindEither(const char* p, const char* const end) {
  char* none = nullptr;
  return Scan<A, B, false>(p, end, none);
}

template <char A, char B>
const char* CopyUntil(const char* p, const char* const end, char*& out) {
  return Scan<A, B, true>(p, end, out);
}

// Writes an accumulated field at out and answers the end of what it wrote (never more than
// f.size() bytes): drops enclosing quotes, then undoubles quote pairs. A field without any
// double quote (hasQuote false) is copied as it is.
char* Decode(std::string_view f, bool hasQuote, char* out) {
  if (!hasQuote) return std::copy(f.begin(), f.end(), out);
  if (f.size() > 1 && f.front() == '"' && f.back() == '"') f = f.substr(1, f.size() - 2);
  // Copies each quote, then skips the quote that doubles it.
  for (size_t i = 0; i < f.size(); ++i) {
    *out++ = f[i];
    if (f[i] == '"' && i + 1 < f.size() && f[i + 1] == '"') ++i;
  }
  return out;
}

// Appends the decoded field to out.
void AppendDecoded(std::string_view f, bool hasQuote, std::string& out) {
  const size_t at = out.size();
  out.resize(at + f.size());
  out.resize(static_cast<size_t>(Decode(f, hasQuote, out.data() + at) - out.data()));
}

// The end of the accumulated field that begins at p, and in hasQuote whether it holds a double
// quote. A field that does not begin with a double quote ends at the next comma. One that
// does stays open over commas while its count of double quotes is odd.
const char* FieldEnd(const char* p, const char* const end, bool& hasQuote) {
  hasQuote = false;
  if (p < end && *p == '"') {
    hasQuote = true;
    ++p;  // an odd count: commas are text until the next quote
    for (;;) {
      p = FindEither<'"', '"'>(p, end);
      if (p == end) return p;
      ++p;  // an even count: a comma ends the field, a quote makes the count odd again
      p = FindEither<',', '"'>(p, end);
      if (p == end || *p == ',') return p;
      ++p;
    }
  }
  for (;;) {
    p = FindEither<',', '"'>(p, end);
    if (p == end || *p == ',') return p;
    hasQuote = true;
    ++p;
  }
}

// Cuts a row into its accumulated fields and hands each to emit(field, hasQuote), in order,
// while emit answers true.
template <class Emit>
void Cut(std::string_view row, Emit&& emit) {
  const char* p = row.data();
  const char* const end = p + row.size();
  for (;;) {
    const char* start = p;
    bool hasQuote = false;
    p = FieldEnd(p, end, hasQuote);
    if (!emit(std::string_view(start, static_cast<size_t>(p - start)), hasQuote) || p == end) return;
    ++p;  // past the comma
  }
}

// Decodes the field at p into out in one pass when it has the usual form: no quote at all, or
// enclosed in quotes with inner quotes doubled. Answers its end, or null for any other form
// (out then holds garbage to be overwritten).
const char* CopyUsualField(const char* p, const char* const end, char*& out) {
  if (p == end || *p != '"') {
    p = CopyUntil<',', '"'>(p, end, out);
    return p == end || *p == ',' ? p : nullptr;
  }
  ++p;
  for (;;) {
    p = CopyUntil<'"', '"'>(p, end, out);
    if (p == end) return nullptr;  // never closed
    if (p + 1 < end && p[1] == '"') {
      *out++ = '"';
      p += 2;
      continue;
    }
    ++p;  // the closing quote
    return p == end || *p == ',' ? p : nullptr;
  }
}

}  // namespace

void SplitInto(std::string_view row, std::vector<std::string>& out) {
  out.clear();
  Cut(row, [&](std::string_view f, bool hasQuote) {
    AppendDecoded(f, hasQuote, out.emplace_back());
    return true;
  });
}

namespace {

// Decodes the fields from p on into out (text sized to the row, first its start), each after
// the first preceded by one ',', and appends the end offset of each to ends. The bytes before
// p have already been written.
void SplitFrom(const char* p, const char* const end, char* const first, char* out, std::vector<uint32_t>& ends) {
  for (;;) {
    char* const fieldOut = out;
    const char* next = CopyUsualField(p, end, out);
    if (next == nullptr) {
      bool hasQuote = false;
      next = FieldEnd(p, end, hasQuote);
      out = Decode(std::string_view(p, static_cast<size_t>(next - p)), hasQuote, fieldOut);
    }
    ends.push_back(static_cast<uint32_t>(out - first));
    if (next == end) return;
    *out++ = ',';
    p = next + 1;  // past the comma
  }
}

}  // namespace

namespace {

// Hands emit the offset of each comma of row, in order, until the first quote: answers false
// when there is one (the commas of the sixteen bytes that hold it and after it are not
// handed), else true with cr telling whether the row holds a carriage return. Sixteen bytes
// are tested at once (a shorter row or the last bytes of a longer one as one block), so the
// cost is one pass however the fields fall.
template <class Emit>
bool ScanPlain(std::string_view row, bool& cr, Emit&& emit) {
  const char* const begin = row.data();
  const size_t size = row.size();
#ifdef __SSE2__
  const __m128i comma16 = _mm_set1_epi8(','), quote16 = _mm_set1_epi8('"'), cr16 = _mm_set1_epi8('\r');
  __m128i crs = _mm_setzero_si128();
  // Tests one block; skip is the number of its first bytes already tested.
  auto block = [&](__m128i bytes, size_t at, unsigned skip) {
    const unsigned keep = 0xFFFFu << skip;
    if ((static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quote16))) & keep) != 0) return false;
    crs = _mm_or_si128(crs, _mm_cmpeq_epi8(bytes, cr16));
    for (unsigned commas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma16))) & keep;
         commas != 0; commas &= commas - 1)
      emit(static_cast<uint32_t>(at + static_cast<size_t>(std::countr_zero(commas))));
    return true;
  };
  if (size < 16) {
    // Copied into a block of zero bytes, which hold none of the three.
    alignas(16) char padded[16] = {};
    if (size > 0) std::memcpy(padded, begin, size);
    if (!block(_mm_load_si128(reinterpret_cast<const __m128i*>(padded)), 0, 0)) return false;
  } else {
    size_t at = 0;
    for (; size - at >= 16; at += 16)
      if (!block(_mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + at)), at, 0)) return false;
    // The last sixteen bytes, those tested above left out.
    if (at < size && !block(_mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + size - 16)), size - 16,
                            static_cast<unsigned>(16 - (size - at))))
      return false;
  }
  cr = _mm_movemask_epi8(crs) != 0;
  return true;
#else
  cr = false;
  for (size_t at = 0; at < size; ++at) {
    if (begin[at] == '"') return false;
    if (begin[at] == '\r') cr = true;
    if (begin[at] == ',') emit(static_cast<uint32_t>(at));
  }
  return true;
#endif
}

}  // namespace

bool PlainFieldEnds(std::string_view row, std::vector<uint32_t>& ends) {
  ends.clear();
  bool cr = false;
  if (!ScanPlain(row, cr, [&](uint32_t at) { ends.push_back(at); })) return false;
  ends.push_back(static_cast<uint32_t>(row.size()));
  return true;
}

size_t PlainFieldEnds(std::string_view row, uint32_t* ends, bool& carriageReturn) {
  uint32_t* out = ends;
  if (!ScanPlain(row, carriageReturn, [&](uint32_t at) { *out++ = at; })) return 0;
  *out++ = static_cast<uint32_t>(row.size());
  return static_cast<size_t>(out - ends);
}

bool SplitSeparated(std::string_view row, std::string& text, std::vector<uint32_t>& ends) {
  // Decoded text is never longer than the row (a separator takes the place of a comma), and a
  // block is copied whole only where as many bytes of the row are left, so the row's length is
  // room enough. Callers that decode many rows keep the buffers, which then need no growing.
  text.resize(row.size());
  // Most rows hold no quote: their text is the row as it stands.
  if (PlainFieldEnds(row, ends)) {
    if (!row.empty()) std::memcpy(text.data(), row.data(), row.size());
    return true;
  }
  // The commas found lie before the first quote: the fields before the last of them stand as
  // they are, and from the field after it on they are decoded one by one.
  const char* const begin = row.data();
  const size_t start = ends.empty() ? 0 : ends.back() + 1;
  if (start > 0) std::memcpy(text.data(), begin, start);
  SplitFrom(begin + start, begin + row.size(), text.data(), text.data() + start, ends);
  text.resize(ends.back());
  return false;
}

void AppendDecodedFields(std::string_view row, std::span<const size_t> positions, char after, std::string& out) {
  if (positions.empty()) return;
  const size_t last = *std::max_element(positions.begin(), positions.end());
  // The fields up to the last one asked for, cut once (kept by the thread: no allocation per
  // row when a table builds sort keys).
  struct Cutout {
    std::string_view text;
    bool hasQuote;
  };
  thread_local std::vector<Cutout> fields;
  fields.clear();
  const char* p = row.data();
  const char* const end = p + row.size();
  for (;;) {
    bool hasQuote = false;
    const char* const fieldEnd = FieldEnd(p, end, hasQuote);
    fields.push_back({std::string_view(p, static_cast<size_t>(fieldEnd - p)), hasQuote});
    if (fields.size() > last || fieldEnd == end) break;
    p = fieldEnd + 1;
  }
  for (size_t pos : positions) {
    if (pos < fields.size()) AppendDecoded(fields[pos].text, fields[pos].hasQuote, out);
    out.push_back(after);
  }
}

std::vector<std::string> Split(std::string_view row) {
  std::vector<std::string> out;
  SplitInto(row, out);
  return out;
}

bool IsPlain(std::string_view value) {
  for (const char c : value)
    if (c == '"' || c == ',' || c == '\r') return false;
  return true;
}

void AppendField(std::string& line, std::string_view value) {
  if (value.empty()) return;
  // Most fields hold none of the characters that need encoding: one pass tells.
  if (IsPlain(value)) {
    line.append(value);
    return;
  }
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
