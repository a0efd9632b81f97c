#include "FieldCodec.h"

#include <algorithm>

namespace qor::FieldCodec {

namespace {

// Emits an accumulated field: drops enclosing quotes, then undoubles quote pairs.
void Emit(std::string_view f, std::vector<std::string>& out) {
  if (f.size() > 1 && f.front() == '"' && f.back() == '"') f = f.substr(1, f.size() - 2);
  std::string& field = out.emplace_back();
  if (f.find('"') == std::string_view::npos) {
    field.assign(f);
    return;
  }
  field.reserve(f.size());
  for (size_t i = 0; i < f.size(); ++i) {
    field.push_back(f[i]);
    if (f[i] == '"' && i + 1 < f.size() && f[i + 1] == '"') ++i;
  }
}

}  // namespace

void SplitInto(std::string_view row, std::vector<std::string>& out) {
  out.clear();
  size_t p = 0;
  // Start of the field being accumulated and its count of double quotes so far; a field
  // that begins with a quote stays open over commas while that count is odd.
  size_t start = 0;
  size_t quotes = 0;
  for (;;) {
    size_t c = row.find(',', p);
    std::string_view piece = row.substr(p, c == std::string_view::npos ? std::string_view::npos : c - p);
    quotes += static_cast<size_t>(std::count(piece.begin(), piece.end(), '"'));
    if (c == std::string_view::npos) {
      Emit(row.substr(start), out);
      return;
    }
    p = c + 1;
    if (row[start] == '"' && quotes % 2 == 1) continue;  // the comma belongs to the field
    Emit(row.substr(start, c - start), out);
    start = p;
    quotes = 0;
  }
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
    clean.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
        ++i;
        continue;
      }
      clean.push_back(value[i]);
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
