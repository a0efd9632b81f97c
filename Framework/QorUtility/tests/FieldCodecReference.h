#pragma once
// A literal, step-by-step reading of the field codec's decoding rules, slow and plain, and a
// check of every fast decoding form against it. Shared by the unit tests (tricky rows and a
// generated sweep) and the fuzz target (arbitrary rows).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Framework/QorUtility/FieldCodec.h"

namespace qor::FieldCodecReference {

// Decoding one comma at a time: a field that begins with a double quote stays open over
// commas while its count of double quotes is odd; enclosing quotes are dropped, then quote
// pairs undoubled.
inline std::vector<std::string> Split(std::string_view row) {
  std::vector<std::string> out;
  std::string f;
  auto emit = [&] {
    std::string_view v = f;
    if (v.size() > 1 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    std::string field;
    for (size_t i = 0; i < v.size(); ++i) {
      field.push_back(v[i]);
      if (v[i] == '"' && i + 1 < v.size() && v[i + 1] == '"') ++i;
    }
    out.push_back(std::move(field));
    f.clear();
  };
  size_t p = 0;
  for (;;) {
    const size_t c = row.find(',', p);
    if (c == std::string_view::npos) {
      f.append(row.substr(p));
      emit();
      return out;
    }
    f.append(row.substr(p, c - p));
    p = c + 1;
    size_t quotes = 0;
    for (char ch : f) quotes += ch == '"';
    if (!f.empty() && f.front() == '"' && quotes % 2 == 1) {
      f.push_back(',');
      continue;
    }
    emit();
  }
}

// The first decoding form that reads row otherwise than the reference (Split, SplitInto
// over stale values, SplitSeparated, PlainFieldEnds (both forms, the second telling carriage
// returns), AppendDecodedFields picking the last,
// the first and one past the last field), or the empty text when they all agree.
inline std::string Disagreement(std::string_view row) {
  const std::vector<std::string> fields = FieldCodec::Split(row);
  if (fields.empty() || fields != Split(row)) return "Split";
  std::vector<std::string> reused = {"stale", "values"};
  FieldCodec::SplitInto(row, reused);
  if (reused != fields) return "SplitInto";
  std::vector<uint32_t> ends = {99};
  std::string separated = "stale";
  const bool asItStands = FieldCodec::SplitSeparated(row, separated, ends);
  if (ends.size() != fields.size() || separated.size() != ends.back()) return "SplitSeparated";
  if (asItStands != (row.find('"') == std::string_view::npos) || (asItStands && separated != row)) return "SplitSeparated";
  for (size_t i = 0, from = 0; i < ends.size(); from = ends[i++] + 1) {
    if (i > 0 && separated[from - 1] != ',') return "SplitSeparated";
    if (separated.compare(from, ends[i] - from, fields[i]) != 0) return "SplitSeparated";
  }
  std::vector<uint32_t> plainEnds = {99};
  if (FieldCodec::PlainFieldEnds(row, plainEnds) != asItStands || (asItStands && plainEnds != ends)) return "PlainFieldEnds";
  std::vector<uint32_t> room(row.size() + 1, 99);
  bool carriageReturn = false;
  const size_t count = FieldCodec::PlainFieldEnds(row, room.data(), carriageReturn);
  if ((count != 0) != asItStands) return "PlainFieldEnds into room";
  if (asItStands && (std::vector<uint32_t>(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(count)) != ends ||
                     carriageReturn != (row.find('\r') != std::string_view::npos)))
    return "PlainFieldEnds into room";
  const size_t picks[] = {fields.size() - 1, 0, fields.size()};
  std::string picked;
  FieldCodec::AppendDecodedFields(row, picks, '\n', picked);
  if (picked != fields.back() + "\n" + fields.front() + "\n\n") return "AppendDecodedFields";
  return {};
}

}  // namespace qor::FieldCodecReference
