#include "Platform/Dom/Internal/XdrTypes.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include <libxml/tree.h>

#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/Internal/Libxml.h"
#include "Platform/Runtime/Base64.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Utf8.h"

namespace qor::dom::detail {

namespace {

struct TypeName {
  std::string_view name;
  XdrType type;
};

constexpr TypeName kTypes[] = {
    {"string", XdrType::String},       {"number", XdrType::Number},       {"int", XdrType::Int},
    {"float", XdrType::Float},         {"fixed.14.4", XdrType::Fixed14_4}, {"boolean", XdrType::Boolean},
    {"date", XdrType::Date},           {"dateTime", XdrType::DateTime},   {"dateTime.tz", XdrType::DateTimeTz},
    {"time", XdrType::Time},           {"time.tz", XdrType::TimeTz},      {"i1", XdrType::I1},
    {"i2", XdrType::I2},               {"i4", XdrType::I4},               {"i8", XdrType::I8},
    {"ui1", XdrType::UI1},             {"ui2", XdrType::UI2},             {"ui4", XdrType::UI4},
    {"ui8", XdrType::UI8},             {"r4", XdrType::R4},               {"r8", XdrType::R8},
    {"uuid", XdrType::Uuid},           {"uri", XdrType::Uri},             {"char", XdrType::Char},
    {"bin.base64", XdrType::BinBase64}, {"bin.hex", XdrType::BinHex},     {"enumeration", XdrType::Enumeration},
    {"id", XdrType::Id},               {"idref", XdrType::Idref},         {"idrefs", XdrType::Idrefs},
    {"entity", XdrType::Entity},       {"entities", XdrType::Entities},   {"nmtoken", XdrType::Nmtoken},
    {"nmtokens", XdrType::Nmtokens},   {"notation", XdrType::Notation},
};

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsXmlSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsXmlSpace(s.back())) s.remove_suffix(1);
  return s;
}

using utf8::IsDigit;

// Whole numbers: an optional sign and digits.
bool ReadInteger(std::string_view s, std::int64_t* value, bool* overflow) {
  *overflow = false;
  if (s.empty()) return false;
  std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (std::size_t k = i; k < s.size(); ++k)
    if (!IsDigit(s[k])) return false;
  std::string_view digits = s.substr(i);
  std::string text(s[0] == '-' ? "-" : "");
  text += digits;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  if (ec == std::errc::result_out_of_range) *overflow = true;
  return ec == std::errc() || ec == std::errc::result_out_of_range;
}

bool ReadUnsigned(std::string_view s, std::uint64_t* value, bool* overflow) {
  *overflow = false;
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  for (char c : s)
    if (!IsDigit(c)) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *value);
  if (ec == std::errc::result_out_of_range) *overflow = true;
  return true;
}

// Real numbers: sign, digits with an optional point, an optional exponent; no "INF" or "NaN".
bool ReadReal(std::string_view s, double* value) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exp = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exp;
    if (exp == 0) return false;
  }
  if (i != s.size()) return false;
  std::string_view t = s[0] == '+' ? s.substr(1) : s;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), *value);
  return ec == std::errc() && std::isfinite(*value);
}

// fixed.14.4: at most 14 digits before the point and 4 after it, no exponent.
bool ReadFixed(std::string_view s, qor::Currency* value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::int64_t whole = 0, frac = 0;
  std::size_t wholeDigits = 0, fracDigits = 0;
  while (i < s.size() && IsDigit(s[i])) {
    if (++wholeDigits > 14) return false;
    whole = whole * 10 + (s[i++] - '0');
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      if (++fracDigits > 4) return false;
      frac = frac * 10 + (s[i++] - '0');
    }
  }
  if (i != s.size() || wholeDigits + fracDigits == 0) return false;
  for (std::size_t k = fracDigits; k < 4; ++k) frac *= 10;
  value->scaled = (negative ? -1 : 1) * (whole * 10000 + frac);
  return true;
}

struct DateParts {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  double fraction = 0;
  bool hasDate = false, hasTime = false;
};

bool Digits(std::string_view s, std::size_t at, std::size_t n, int* out) {
  if (at + n > s.size()) return false;
  int v = 0;
  for (std::size_t k = at; k < at + n; ++k) {
    if (!IsDigit(s[k])) return false;
    v = v * 10 + (s[k] - '0');
  }
  *out = v;
  return true;
}

// "hh:mm[:ss[.f...]]" from at; answers the position after it, or npos.
std::size_t ReadClock(std::string_view s, std::size_t at, DateParts* p) {
  if (!Digits(s, at, 2, &p->hour) || at + 2 >= s.size() || s[at + 2] != ':' || !Digits(s, at + 3, 2, &p->minute))
    return std::string_view::npos;
  at += 5;
  if (at < s.size() && s[at] == ':') {
    if (!Digits(s, at + 1, 2, &p->second)) return std::string_view::npos;
    at += 3;
    if (at < s.size() && s[at] == '.') {
      std::size_t start = ++at;
      double scale = 0.1;
      while (at < s.size() && IsDigit(s[at])) {
        p->fraction += (s[at++] - '0') * scale;
        scale /= 10;
      }
      if (at == start) return std::string_view::npos;
    }
  }
  if (p->hour > 23 || p->minute > 59 || p->second > 59) return std::string_view::npos;
  p->hasTime = true;
  return at;
}

// A zone "Z", "+hh:mm" or "-hh:mm" from at; answers the position after it, or npos.
std::size_t ReadZone(std::string_view s, std::size_t at) {
  if (at < s.size() && s[at] == 'Z') return at + 1;
  int h = 0, m = 0;
  if (at < s.size() && (s[at] == '+' || s[at] == '-') && Digits(s, at + 1, 2, &h) && at + 3 < s.size() &&
      s[at + 3] == ':' && Digits(s, at + 4, 2, &m) && h <= 14 && m <= 59)
    return at + 6;
  return std::string_view::npos;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The date and time forms of a type: date "yyyy-mm-dd"; dateTime "yyyy-mm-dd[Thh:mm[:ss[.f]]]";
// time "hh:mm[:ss[.f]]"; the .tz forms with an optional zone.
bool ReadDate(XdrType type, std::string_view s, DateParts* p) {
  std::size_t at = 0;
  const bool wantsDate = type == XdrType::Date || type == XdrType::DateTime || type == XdrType::DateTimeTz;
  if (wantsDate) {
    if (!Digits(s, 0, 4, &p->year) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, &p->month) || s[7] != '-' ||
        !Digits(s, 8, 2, &p->day))
      return false;
    if (p->month < 1 || p->month > 12 || p->day < 1 || p->day > DaysInMonth(p->year, p->month)) return false;
    // The platform's dates run from the year 100 to 9999.
    if (p->year < 100) return false;
    p->hasDate = true;
    at = 10;
    if (type != XdrType::Date && at < s.size() && s[at] == 'T') {
      at = ReadClock(s, at + 1, p);
      if (at == std::string_view::npos) return false;
    }
  } else {
    at = ReadClock(s, 0, p);
    if (at == std::string_view::npos) return false;
  }
  if ((type == XdrType::DateTimeTz || type == XdrType::TimeTz) && at < s.size()) {
    at = ReadZone(s, at);
    if (at == std::string_view::npos) return false;
  }
  return at == s.size();
}

qor::Date SerialOf(const DateParts& p) {
  const double time = (p.hour * 3600 + p.minute * 60 + p.second + p.fraction) / 86400.0;
  if (!p.hasDate) return qor::Date{time};
  const double day = qor::DateSerial(p.year, p.month, p.day).serial;
  return qor::Date{day >= 0 ? day + time : day - time};
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool DecodeHex(std::string_view s, std::vector<std::uint8_t>* out) {
  if (s.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < s.size(); i += 2) {
    const int hi = HexValue(s[i]), lo = HexValue(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    if (out) out->push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return true;
}

std::string EncodeHex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Length in UTF-16 code units, as the platform counts characters.
std::int64_t TextLength(std::string_view s) {
  std::int64_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {  // one character, one unit
      ++n;
      ++i;
      continue;
    }
    const utf8::Decoded d = utf8::Decode(s, i);
    n += d.code >= 0x10000 ? 2 : 1;
    i += d.length;
  }
  return n;
}

bool IsName(std::string_view s) {
  std::string t(s);
  return !t.empty() && t.find('\0') == std::string::npos && xmlValidateName(BAD_CAST t.c_str(), 0) == 0;
}

bool IsNmtoken(std::string_view s) {
  std::string t(s);
  return !t.empty() && t.find('\0') == std::string::npos && xmlValidateNMToken(BAD_CAST t.c_str(), 0) == 0;
}

// A list of one or more items separated by white space, each passing test.
template <class Test>
bool IsList(std::string_view s, Test test) {
  bool any = false;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsXmlSpace(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !IsXmlSpace(s[i])) ++i;
    if (i > start) {
      if (!test(s.substr(start, i - start))) return false;
      any = true;
    }
  }
  return any;
}

bool IsUuid(std::string_view s) {
  int hex = 0;
  for (char c : s) {
    if (c == '-') continue;
    if (HexValue(c) < 0) return false;
    ++hex;
  }
  return hex == 32;
}

bool IsText(XdrType t) { return t == XdrType::None || t == XdrType::String || t == XdrType::Uri; }
bool IsBinary(XdrType t) { return t == XdrType::BinBase64 || t == XdrType::BinHex; }

struct IntRange {
  std::int64_t low;
  std::int64_t high;
};

bool IntegerRange(XdrType t, IntRange* r) {
  switch (t) {
    case XdrType::Int:
    case XdrType::I4: *r = {INT32_MIN, INT32_MAX}; return true;
    case XdrType::I1: *r = {-128, 127}; return true;
    case XdrType::I2: *r = {-32768, 32767}; return true;
    case XdrType::I8: *r = {INT64_MIN, INT64_MAX}; return true;
    case XdrType::UI1: *r = {0, 255}; return true;
    case XdrType::UI2: *r = {0, 65535}; return true;
    case XdrType::UI4: *r = {0, 4294967295LL}; return true;
    default: return false;
  }
}

// Raises ValueInvalid for text, the value of what, for type: why it is not a value of it.
[[noreturn]] void Invalid(const XdrDataType& type, std::string_view text, std::string_view what, const std::string& why) {
  Raise(kDomErrors, err::ValueInvalid,
        "The value '" + std::string(text) + "' of " + std::string(what) + " is not valid for the data type '" +
            std::string(XdrTypeName(type.type)) + "': " + why);
}

std::string Pad(int v, int width) {
  std::string s = std::to_string(v);
  return std::string(s.size() < static_cast<std::size_t>(width) ? width - s.size() : 0, '0') + s;
}

std::string DateText(XdrType type, qor::Date d) {
  // Whole seconds, as the platform's dates hold them.
  std::string date = Pad(qor::Year(d), 4) + "-" + Pad(qor::Month(d), 2) + "-" + Pad(qor::Day(d), 2);
  std::string time = Pad(qor::Hour(d), 2) + ":" + Pad(qor::Minute(d), 2) + ":" + Pad(qor::Second(d), 2);
  switch (type) {
    case XdrType::Date: return date;
    case XdrType::Time:
    case XdrType::TimeTz: return time;
    default: return date + "T" + time;
  }
}

template <class T>
std::string ShortestText(T v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

std::vector<std::uint8_t> BytesOf(const qor::Variant& value, const XdrDataType& type, std::string_view what) {
  std::vector<std::uint8_t> bytes;
  if (value.IsArray()) {
    const qor::VariantArray& a = value.AsArray();
    bytes.reserve(a.Count());
    for (const qor::Variant& item : a.Items()) {
      try {
        bytes.push_back(qor::CByte(item));
      } catch (const qor::Error&) {
        Invalid(type, "(array)", what, "its elements must be bytes.");
      }
    }
    return bytes;
  }
  if (value.IsString()) {
    const std::string& s = value.AsString();
    const bool ok = type.type == XdrType::BinBase64 ? DecodeBase64(s, &bytes) : DecodeHex(Trim(s), &bytes);
    if (!ok) Invalid(type, s, what, "it is not encoded binary data.");
    return bytes;
  }
  Invalid(type, value.IsEmpty() ? "" : qor::CStr(value), what, "a binary value must be a byte array.");
}

}  // namespace

bool ParseXdrTypeName(std::string_view name, XdrType* type) {
  for (const TypeName& t : kTypes) {
    if (t.name == name) {
      *type = t.type;
      return true;
    }
  }
  return false;
}

std::string_view XdrTypeName(XdrType type) {
  for (const TypeName& t : kTypes)
    if (t.type == type) return t.name;
  return "";
}

std::string CheckXdrText(const XdrDataType& type, std::string_view raw) {
  const XdrType t = type.type;
  // Empty text is no value, for every type.
  if (raw.empty()) return {};
  if (IsText(t)) {
    if (type.minLength < 0 && type.maxLength < 0) return {};  // any length will do
    const std::int64_t n = TextLength(raw);
    if (type.minLength >= 0 && n < type.minLength) return "it is shorter than " + std::to_string(type.minLength) + " characters.";
    if (type.maxLength >= 0 && n > type.maxLength) return "it is longer than " + std::to_string(type.maxLength) + " characters.";
    return {};
  }
  const std::string_view s = Trim(raw);
  if (s.empty()) return {};
  IntRange range{};
  if (IntegerRange(t, &range)) {
    std::int64_t v = 0;
    bool overflow = false;
    if (!ReadInteger(s, &v, &overflow)) return "it is not a whole number.";
    if (overflow || v < range.low || v > range.high)
      return "it lies outside " + std::to_string(range.low) + " to " + std::to_string(range.high) + ".";
    return {};
  }
  switch (t) {
    case XdrType::UI8: {
      std::uint64_t v = 0;
      bool overflow = false;
      if (!ReadUnsigned(s, &v, &overflow)) return "it is not a whole number without sign.";
      if (overflow) return "it lies outside 0 to 18446744073709551615.";
      return {};
    }
    case XdrType::Number:
    case XdrType::Float:
    case XdrType::R8: {
      double v = 0;
      return ReadReal(s, &v) ? std::string() : "it is not a number.";
    }
    case XdrType::R4: {
      double v = 0;
      if (!ReadReal(s, &v)) return "it is not a number.";
      if (std::fabs(v) > std::numeric_limits<float>::max()) return "it lies outside the range of r4.";
      return {};
    }
    case XdrType::Fixed14_4: {
      qor::Currency c;
      return ReadFixed(s, &c) ? std::string() : "it needs at most 14 digits before the point and 4 after it.";
    }
    case XdrType::Boolean: return s == "0" || s == "1" ? std::string() : "a Boolean is 0 or 1.";
    case XdrType::Date:
    case XdrType::DateTime:
    case XdrType::DateTimeTz:
    case XdrType::Time:
    case XdrType::TimeTz: {
      DateParts p;
      return ReadDate(t, s, &p) ? std::string() : "it is not a date or time in the ISO 8601 form of this type.";
    }
    case XdrType::Uuid: return IsUuid(s) ? std::string() : "it is not 32 hexadecimal digits.";
    case XdrType::Char: {
      const utf8::Decoded d = utf8::Decode(s, 0);
      return d.length == s.size() ? std::string() : "it is not one character.";
    }
    case XdrType::BinBase64:
    case XdrType::BinHex: {
      std::vector<std::uint8_t> bytes;
      if (!(t == XdrType::BinBase64 ? DecodeBase64(s, &bytes) : DecodeHex(s, &bytes))) return "it is not encoded binary data.";
      const auto n = static_cast<std::int64_t>(bytes.size());
      if (type.minLength >= 0 && n < type.minLength) return "it is shorter than " + std::to_string(type.minLength) + " bytes.";
      if (type.maxLength >= 0 && n > type.maxLength) return "it is longer than " + std::to_string(type.maxLength) + " bytes.";
      return {};
    }
    case XdrType::Enumeration:
    case XdrType::Notation:
      for (const std::string& v : type.values)
        if (v == s) return {};
      return "it is not one of the values of the list.";
    case XdrType::Id:
    case XdrType::Idref:
    case XdrType::Entity: return IsName(s) ? std::string() : "it is not an XML name.";
    case XdrType::Idrefs:
    case XdrType::Entities: return IsList(s, IsName) ? std::string() : "it is not a list of XML names.";
    case XdrType::Nmtoken: return IsNmtoken(s) ? std::string() : "it is not a name token.";
    case XdrType::Nmtokens: return IsList(s, IsNmtoken) ? std::string() : "it is not a list of name tokens.";
    default: return {};
  }
}

qor::Variant XdrTypedValue(const XdrDataType& type, std::string_view raw, std::string_view what) {
  const XdrType t = type.type;
  if (IsText(t)) return qor::Variant(raw);
  const std::string why = CheckXdrText(type, raw);
  if (!why.empty()) Invalid(type, raw, what, why);
  const std::string_view s = Trim(raw);
  if (IsBinary(t)) {
    std::vector<std::uint8_t> bytes;
    if (t == XdrType::BinBase64) DecodeBase64(s, &bytes);
    else DecodeHex(s, &bytes);
    qor::VariantArray a(0, static_cast<std::int32_t>(bytes.size()) - 1);
    for (std::size_t i = 0; i < bytes.size(); ++i) a[static_cast<std::int32_t>(i)] = qor::Variant(bytes[i]);
    return qor::Variant(std::move(a));
  }
  if (s.empty()) return qor::Variant::Null();
  std::int64_t whole = 0;
  bool overflow = false;
  double real = 0;
  switch (t) {
    case XdrType::Int:
    case XdrType::I4:
    case XdrType::UI2: ReadInteger(s, &whole, &overflow); return qor::Variant(static_cast<std::int32_t>(whole));
    case XdrType::I1:
    case XdrType::I2: ReadInteger(s, &whole, &overflow); return qor::Variant(static_cast<std::int16_t>(whole));
    case XdrType::UI1: ReadInteger(s, &whole, &overflow); return qor::Variant(static_cast<std::uint8_t>(whole));
    case XdrType::I8:
    case XdrType::UI4: ReadInteger(s, &whole, &overflow); return qor::Variant(static_cast<double>(whole));
    case XdrType::UI8: {
      std::uint64_t u = 0;
      ReadUnsigned(s, &u, &overflow);
      return qor::Variant(static_cast<double>(u));
    }
    case XdrType::Number:
    case XdrType::Float:
    case XdrType::R8: ReadReal(s, &real); return qor::Variant(real);
    case XdrType::R4: ReadReal(s, &real); return qor::Variant(static_cast<float>(real));
    case XdrType::Fixed14_4: {
      qor::Currency c;
      ReadFixed(s, &c);
      return qor::Variant(c);
    }
    case XdrType::Boolean: return qor::Variant(s == "1");
    case XdrType::Date:
    case XdrType::DateTime:
    case XdrType::DateTimeTz:
    case XdrType::Time:
    case XdrType::TimeTz: {
      DateParts p;
      ReadDate(t, s, &p);
      return qor::Variant(SerialOf(p));
    }
    case XdrType::Char: return qor::Variant(static_cast<std::int32_t>(utf8::Decode(s, 0).code));
    default: return qor::Variant(s);
  }
}

std::string XdrTextOf(const XdrDataType& type, const qor::Variant& value, std::string_view what) {
  const XdrType t = type.type;
  if (value.IsEmpty() || value.IsNull()) return {};
  std::string text;
  try {
    IntRange range{};
    if (IsBinary(t)) {
      std::vector<std::uint8_t> bytes = BytesOf(value, type, what);
      text = t == XdrType::BinBase64 ? EncodeBase64(bytes) : EncodeHex(bytes);
    } else if (value.IsString() || IsText(t)) {
      // Text is stored as it stands when it is a value of the type (CheckXdrText below).
      text = value.IsString() ? value.AsString() : qor::CStr(value);
      if (t == XdrType::Boolean) {
        const std::size_t n = Trim(text).size();
        if (n == 4 || n == 5) text.assign(1, qor::CBool(value) ? '1' : '0');  // "True", "False"
      }
    } else if (IntegerRange(t, &range) || t == XdrType::UI8) {
      const double v = std::nearbyint(qor::CDbl(value));  // halves to even, as the platform rounds
      const double high = t == XdrType::UI8 ? 18446744073709551615.0 : static_cast<double>(range.high);
      const double low = t == XdrType::UI8 ? 0.0 : static_cast<double>(range.low);
      if (!(v >= low && v <= high)) Invalid(type, qor::CStr(value), what, "it lies outside the range of the type.");
      text = t == XdrType::UI8 ? std::to_string(static_cast<std::uint64_t>(v)) : std::to_string(static_cast<std::int64_t>(v));
    } else if (t == XdrType::Number || t == XdrType::Float || t == XdrType::R8) {
      text = ShortestText(qor::CDbl(value));
    } else if (t == XdrType::R4) {
      text = ShortestText(qor::CSng(value));
    } else if (t == XdrType::Fixed14_4) {
      const qor::Currency c = qor::CCur(value);
      const std::int64_t whole = c.scaled / 10000;
      std::int64_t frac = c.scaled % 10000;
      text.clear();
      if (c.scaled < 0) text += '-';
      text += std::to_string(whole < 0 ? -whole : whole);
      if (frac != 0) {
        std::string f = Pad(static_cast<int>(frac < 0 ? -frac : frac), 4);
        while (f.back() == '0') f.pop_back();
        text += '.';
        text += f;
      }
    } else if (t == XdrType::Boolean) {
      text.assign(1, qor::CBool(value) ? '1' : '0');
    } else if (t == XdrType::Date || t == XdrType::DateTime || t == XdrType::DateTimeTz || t == XdrType::Time ||
               t == XdrType::TimeTz) {
      text = DateText(t, qor::CDate(value));
    } else if (t == XdrType::Char && value.IsNumberValue()) {
      const std::int32_t code = qor::CLng(value);
      if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        Invalid(type, qor::CStr(value), what, "it is not the code of a character.");
      const auto c = static_cast<std::uint32_t>(code);
      if (c < 0x80) {
        text += static_cast<char>(c);
      } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
      }
    } else {
      text = qor::CStr(value);
    }
  } catch (const qor::Error& e) {
    if (e.Number() == err::ValueInvalid) throw;
    Invalid(type, value.IsString() ? value.AsString() : std::string(), what, e.Description());
  }
  std::string why = CheckXdrText(type, text);
  if (!why.empty() && value.IsString() && !IsText(t) && !IsBinary(t) && t != XdrType::Char && t != XdrType::Uuid &&
      t < XdrType::Enumeration) {
    // A text in the platform's own forms of numbers and dates ("1,5", "2026-12-17 10:00")
    // is read as a value of its kind and stored in the form of the type.
    qor::Variant converted;
    try {
      const bool dates = t >= XdrType::Date && t <= XdrType::TimeTz;
      converted = dates ? qor::Variant(qor::CDate(value)) : t == XdrType::Boolean ? qor::Variant(qor::CBool(value))
                                                                                : qor::Variant(qor::CDbl(value));
    } catch (const qor::Error&) {
      Invalid(type, text, what, why);
    }
    return XdrTextOf(type, converted, what);
  }
  if (!why.empty()) Invalid(type, text, what, why);
  return text;
}

}  // namespace qor::dom::detail
