#include "Platform/Runtime/VariantCompare.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Utf8.h"

namespace qor {

namespace {

// The byte each ASCII character compares as in text mode.
struct AsciiLower {
  unsigned char map[128];
  constexpr AsciiLower() : map() {
    for (int c = 0; c < 128; ++c) map[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
};
constexpr AsciiLower kAsciiLower;

int32_t CompareNoCase(std::string_view a, std::string_view b) noexcept {
  size_t i = 0, j = 0;
  const size_t na = a.size(), nb = b.size();
  while (i < na && j < nb) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[j]);
    if (ca == cb && ca < 0x80) {
      ++i;
      ++j;
      continue;
    }
    if ((ca | cb) < 0x80) {
      const unsigned char la = kAsciiLower.map[ca], lb = kAsciiLower.map[cb];
      if (la != lb) return la < lb ? -1 : 1;
      ++i;
      ++j;
      continue;
    }
    // Same rule as the string functions: a stray byte sorts after every character.
    const utf8::Decoded dx = utf8::Decode(a, i), dy = utf8::Decode(b, j);
    const char32_t x = dx.valid ? utf8::Fold(dx.code) : 0x110000 + dx.code;
    const char32_t y = dy.valid ? utf8::Fold(dy.code) : 0x110000 + dy.code;
    if (x != y) return x < y ? -1 : 1;
    i += dx.length;
    j += dy.length;
  }
  return i < na ? 1 : j < nb ? -1 : 0;
}

// One side of a comparison: no value, a number held exactly (whole kinds and Currency,
// in ten-thousandths), a number held as a Double, a text, or a kind that cannot compare.
enum class Side { Empty, Null, Exact, Real, Text, Bad };

struct Operand {
  Side side;
  int64_t exact = 0;
  double real = 0;
};

// The index was just switched on, so the reads need no checks.
inline Operand Classify(const Variant& v) {
  const auto& s = v.storage();
  switch (s.index()) {
    case 0: return {Side::Empty};
    case 1: return {Side::Null};
    case 2: return {Side::Exact, *std::get_if<bool>(&s) ? -10000 : 0};
    case 3: return {Side::Exact, int64_t{*std::get_if<uint8_t>(&s)} * 10000};
    case 4: return {Side::Exact, int64_t{*std::get_if<int16_t>(&s)} * 10000};
    case 5: return {Side::Exact, int64_t{*std::get_if<int32_t>(&s)} * 10000};
    case 6: return {Side::Real, 0, *std::get_if<float>(&s)};
    case 7: return {Side::Real, 0, *std::get_if<double>(&s)};
    case 8: return {Side::Exact, std::get_if<Currency>(&s)->scaled};
    case 9: return {Side::Real, 0, std::get_if<Date>(&s)->serial};
    case 10: return {Side::Text};
    default: return {Side::Bad};
  }
}

VariantOrder FromSign(int32_t sign) {
  return sign < 0 ? VariantOrder::Less : sign > 0 ? VariantOrder::Greater : VariantOrder::Equal;
}

double AsReal(const Operand& o) { return o.side == Side::Real ? o.real : static_cast<double>(o.exact) / 10000.0; }

}  // namespace

int32_t VariantCompare::CompareText(std::string_view a, std::string_view b, CompareMethod method) noexcept {
  if (method == vbTextCompare) return CompareNoCase(a, b);
  // Byte order of UTF-8 is code point order.
  const int r = a.compare(b);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

std::vector<size_t> VariantCompare::StableOrder(const std::vector<std::string_view>& texts, CompareMethod method) {
  struct Key {
    std::string_view text;
    size_t at;
    bool ascii;
  };
  std::vector<Key> keys;
  keys.reserve(texts.size());
  std::string folded;
  if (method == vbTextCompare) {
    size_t room = 0;
    for (std::string_view t : texts) room += t.size();
    folded.resize(room);
    // A text with its ASCII letters folded compares under CompareNoCase as the text itself
    // does (both sides of a pair are folded there anyway, ASCII or not).
    char* out = folded.data();
    for (std::string_view t : texts) {
      unsigned char any = 0;
      for (const char c : t) {
        const auto u = static_cast<unsigned char>(c);
        any |= u;
        *out++ = u < 0x80 ? static_cast<char>(kAsciiLower.map[u]) : c;
      }
      const size_t from = static_cast<size_t>(out - folded.data()) - t.size();
      keys.push_back(Key{std::string_view(folded).substr(from, t.size()), keys.size(), any < 0x80});
    }
    // Folded ASCII compares as its bytes do: CompareNoCase maps each byte to itself.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
      return a.ascii && b.ascii ? a.text < b.text : CompareNoCase(a.text, b.text) < 0;
    });
  } else {
    for (std::string_view t : texts) keys.push_back(Key{t, keys.size(), true});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.text < b.text; });
  }
  std::vector<size_t> order;
  order.reserve(keys.size());
  for (const Key& k : keys) order.push_back(k.at);
  return order;
}

VariantOrder VariantCompare::Compare(const Variant& a, const Variant& b, CompareMethod method) {
  // Keys of one kind are the common case in a sort: answer those without classifying.
  const auto& sa = a.storage();
  const auto& sb = b.storage();
  if (sa.index() == sb.index()) {
    if (const auto* x = std::get_if<std::string>(&sa)) return FromSign(CompareText(*x, *std::get_if<std::string>(&sb), method));
    if (const auto* x = std::get_if<int32_t>(&sa)) {
      const int32_t y = *std::get_if<int32_t>(&sb);
      return *x < y ? VariantOrder::Less : *x > y ? VariantOrder::Greater : VariantOrder::Equal;
    }
    if (const auto* x = std::get_if<double>(&sa)) {
      const double y = *std::get_if<double>(&sb);
      return *x < y ? VariantOrder::Less : *x > y ? VariantOrder::Greater : *x == y ? VariantOrder::Equal : VariantOrder::NoAnswer;
    }
  }
  const auto* ta = std::get_if<std::string>(&sa);
  const auto* tb = std::get_if<std::string>(&sb);

  const Operand x = Classify(a), y = Classify(b);
  if (x.side == Side::Null || y.side == Side::Null) return VariantOrder::NoAnswer;
  if (x.side == Side::Bad || y.side == Side::Bad) Raise(err::TypeMismatch);
  if (ta) return y.side == Side::Empty ? FromSign(ta->empty() ? 0 : 1) : VariantOrder::Greater;
  if (tb) return x.side == Side::Empty ? FromSign(tb->empty() ? 0 : -1) : VariantOrder::Less;
  // Both are numbers or Empty; Empty counts as 0.
  if (x.side != Side::Real && y.side != Side::Real) return FromSign(x.exact < y.exact ? -1 : x.exact > y.exact ? 1 : 0);
  const double p = AsReal(x), q = AsReal(y);
  if (p < q) return VariantOrder::Less;
  if (p > q) return VariantOrder::Greater;
  return p == q ? VariantOrder::Equal : VariantOrder::NoAnswer;
}

bool VariantCompare::Equal(const Variant& a, const Variant& b, CompareMethod method) {
  return Compare(a, b, method) == VariantOrder::Equal;
}

}  // namespace qor
