#include "FieldCodec.h"

#include <algorithm>
#include <cstring>

namespace qor::FieldCodec {

namespace {

// Appends an accumulated field to out: drops enclosing quotes, then undoubles quote pairs.
void Decode(std::string_view f, std::string& out) {
  if (f.size() > 1 && f.front() == '"' && f.back() == '"') f = f.substr(1, f.size() - 2);
  if (f.find('"') == std::string_view::npos) {
    out.append(f);
    return;
  }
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

// Cuts a row into its accumulated fields and hands each to emit, in order, while emit answers
// true. A field that does not begin with a double quote ends at the next comma. One that does
// stays open over commas while its count of double quotes is odd.
template <class Emit>
void Cut(std::string_view row, Emit&& emit) {
  const char* p = row.data();
  const char* const end = p + row.size();
  for (;;) {
    const char* start = p;
    if (p < end && *p == '"') {
      size_t quotes = 0;
      for (; p < end; ++p) {
        if (*p == '"') ++quotes;
        else if (*p == ',' && quotes % 2 == 0) break;
      }
    } else if (p < end) {
      p = static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(end - p)));
      if (p == nullptr) p = end;
    }
    if (!emit(std::string_view(start, static_cast<size_t>(p - start))) || p == end) return;
    ++p;  // past the comma
  }
}

}  // namespace

void SplitInto(std::string_view row, std::vector<std::string>& out) {
  out.clear();
  Cut(row, [&](std::string_view f) {
    Decode(f, out.emplace_back());
    return true;
  });
}

void SplitFlat(std::string_view row, std::string& text, std::vector<uint32_t>& ends) {
  text.clear();
  ends.clear();
  // Callers that decode many rows keep the buffers, which then need no growing.
  text.reserve(row.size());
  Cut(row, [&](std::string_view f) {
    Decode(f, text);
    ends.push_back(static_cast<uint32_t>(text.size()));
    return true;
  });
}

bool AppendDecodedField(std::string_view row, size_t pos, std::string& out) {
  size_t at = 0;
  bool found = false;
  Cut(row, [&](std::string_view f) {
    if (at++ < pos) return true;
    Decode(f, out);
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
