#pragma once
// The frame header's hexadecimal fields, eight digits at a time. Every packet's header holds
// three of them and each one is read and written on the path of every packet, so the usual
// case (eight digits, as every writer puts them) takes a few word operations instead of a
// loop over the digits; anything else is read digit by digit, with the same result.

#include <bit>
#include <cstdint>
#include <cstring>

namespace qor::HexField {

// The value of a byte as a hexadecimal digit (either case), -1 for any other byte.
inline int DigitOf(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The number of width digits at p, up to the first byte that is no digit (none give 0); eight
// digits from 8 up read as a negative number.
inline int32_t ReadDigits(const char* p, int32_t width) {
  uint32_t v = 0;
  for (int32_t i = 0; i < width; ++i) {
    const int d = DigitOf(static_cast<unsigned char>(p[i]));
    if (d < 0) break;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  return static_cast<int32_t>(v);
}

// ReadDigits(p, 8) for a field that is not eight decimal digits, kept out of Read8's way.
[[gnu::noinline]] inline int32_t ReadOther8(const char* p) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHigh = 0x8080808080808080u;
    uint64_t x = 0;
    std::memcpy(&x, p, 8);
    // Each byte below 0x80 is tested for the ranges 0-9, A-F and a-f at once: adding 0x80 - n
    // sets a byte's top bit exactly when the byte is n or more.
    const uint64_t lower = x | (kOnes * 0x20);
    const uint64_t digit = ((x + kOnes * (0x80 - '0')) & ~(x + kOnes * (0x80 - '9' - 1)));
    const uint64_t letter = ((lower + kOnes * (0x80 - 'a')) & ~(lower + kOnes * (0x80 - 'f' - 1)));
    if (((digit | letter) & kHigh) == kHigh && (x & kHigh) == 0) {
      // A digit's value is its low four bits, plus 9 for a letter (bit 6 set).
      uint64_t n = (x & (kOnes * 0x0F)) + ((x >> 6) & kOnes) * 9;
      // The first byte is the most significant digit: pairs, then fours, then all eight.
      n = ((n << 4) | (n >> 8)) & 0x00FF00FF00FF00FFu;
      n = ((n << 8) | (n >> 16)) & 0x0000FFFF0000FFFFu;
      n = ((n << 16) | (n >> 32)) & 0xFFFFFFFFu;
      return static_cast<int32_t>(static_cast<uint32_t>(n));
    }
  }
  return ReadDigits(p, 8);
}

// ReadDigits(p, 8).
[[gnu::always_inline]] inline int32_t Read8(const char* p) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    uint64_t x = 0;
    std::memcpy(&x, p, 8);
    // Eight decimal digits (the lengths of most packets): each byte is 0x30 to 0x39, so its
    // high half is 3 and stays 3 when 6 is added.
    constexpr uint64_t kHalf = kOnes * 0xF0;
    if ((x & kHalf) == kOnes * 0x30 && ((x + kOnes * 6) & kHalf) == kOnes * 0x30) {
      uint64_t n = x & (kOnes * 0x0F);
      n = ((n << 4) | (n >> 8)) & 0x00FF00FF00FF00FFu;
      n = ((n << 8) | (n >> 16)) & 0x0000FFFF0000FFFFu;
      n = ((n << 16) | (n >> 32)) & 0xFFFFFFFFu;
      return static_cast<int32_t>(static_cast<uint32_t>(n));
    }
  }
  return ReadOther8(p);
}

// The last eight-digit field read (or written) at one place and its value. A stream of
// packets of one size reads and writes the same length field again and again: the field's
// eight bytes compared as one word then stand for reading or writing its digits. One memo
// serves one direction (a read's bytes need not be the digits a write puts).
struct Memo {
  uint64_t digits = 0x3030303030303030u;  // "00000000"
  uint32_t value = 0;
};

// Read8(p), the last field read through memo answered from it.
[[gnu::always_inline]] inline int32_t Read8(const char* p, Memo& memo) {
  uint64_t x = 0;
  std::memcpy(&x, p, 8);
  if (x == memo.digits) return static_cast<int32_t>(memo.value);
  const int32_t value = Read8(p);
  memo.digits = x;
  memo.value = static_cast<uint32_t>(value);
  return value;
}

// Writes value's rightmost width upper-case digits, "0"-padded, at out.
inline void WriteDigits(char* out, uint32_t value, int width) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = width - 1; i >= 0; --i) {
    out[i] = kDigits[value & 0xF];
    value >>= 4;
  }
}

// Each byte's two upper-case digits, for Write8.
struct DigitPairs {
  char pair[256][2];
  constexpr DigitPairs() : pair() {
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) pair[b][0] = kDigits[b >> 4], pair[b][1] = kDigits[b & 0xF];
  }
};
inline constexpr DigitPairs kDigitPairs{};

// WriteDigits(out, value, 8): the digits of each of the value's four bytes, the most
// significant first.
[[gnu::always_inline]] inline void Write8(char* out, uint32_t value) {
  std::memcpy(out, kDigitPairs.pair[value >> 24], 2);
  std::memcpy(out + 2, kDigitPairs.pair[(value >> 16) & 0xFF], 2);
  std::memcpy(out + 4, kDigitPairs.pair[(value >> 8) & 0xFF], 2);
  std::memcpy(out + 6, kDigitPairs.pair[value & 0xFF], 2);
}

// Write8(out, value), the last value written through memo copied from it.
[[gnu::always_inline]] inline void Write8(char* out, uint32_t value, Memo& memo) {
  if (value != memo.value) {
    char digits[8];
    Write8(digits, value);
    std::memcpy(&memo.digits, digits, 8);
    memo.value = value;
  }
  std::memcpy(out, &memo.digits, 8);
}

}  // namespace qor::HexField
