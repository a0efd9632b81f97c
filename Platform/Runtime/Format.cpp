/*
 * Turns a value into display text by a named format, a placeholder pattern, or digit-count
 * options. Format handles an empty pattern first, then the named formats, and after that splits
 * the pattern into sections and picks a number, date or text renderer. Number patterns and the
 * FormatNumber/FormatPercent pair share one route: the magnitude becomes a string of decimal
 * digits with a point position, scaling moves the point, rounding edits the digits, and separators
 * go in last. Separators, names and symbols come from RegionalSettings::Current(), read during the
 * call, so a change of settings shows in the next result.
 */
#include "Platform/Runtime/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Platform/Runtime/Utf8.h"

namespace qor {

namespace {


// Compares ASCII letters without case, but folds s alone, so word must be given in lower case. at
// must not exceed s.size(), since the subtraction is unsigned and would wrap round.
bool StartsWithNoCase(std::string_view s, size_t at, std::string_view word) {
  if (s.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[at + i])) != word[i]) return false;
  return true;
}

// ---- Decimal digits of a magnitude -------------------------------------------------

// A non-negative number as decimal digits: the digits without leading or trailing
// zeros (empty for zero) and how many of them stand before the decimal point.
struct Decimal {
  std::string digits;
  // Goes negative for small values and may pass the end of digits for large ones: 0.05 is "5" with
  // point -1, 1200 is "12" with point 4.
  int point = 0;
};

// The magnitude to sig significant digits, as the platform's text conversion sees it;
// rounding later works on these decimal digits, so 2.675 rounds to 2.68.
Decimal ToDecimal(double magnitude, int sig) {
  Decimal d;
  // Infinity and NaN have to leave here too: printf writes them without an exponent, so the search
  // for 'e' below would find nothing.
  if (magnitude == 0 || !std::isfinite(magnitude)) return d;
  char buf[64];
  // Scientific form puts one digit before the point, hence sig - 1 decimals and the + 1 on the
  // exponent below. 2.675 to 15 digits prints as 2.67500000000000e+00, which becomes digits "2675"
  // and point 1.
  std::snprintf(buf, sizeof buf, "%.*e", sig - 1, magnitude);
  const char* e = std::strchr(buf, 'e');
  for (const char* p = buf; p != e; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  d.point = std::atoi(e + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Rounds half away from zero, keeping `keep` leading digit positions (counted from the
// first significant digit's position as `point` places it).
void RoundAt(Decimal& d, int keep) {
  // With no digit beyond the kept ones there is nothing to round; callers that want more places
  // get zeros from IntPart and FracPart.
  if (d.digits.empty() || keep >= static_cast<int>(d.digits.size())) return;
  // The first digit lies more than one place below the last kept position, so the value rounds to
  // zero whatever that digit is. 0.05 to no decimals has point -1 and lands here; 0.5 has keep 0
  // and goes on, to round up to 1.
  if (keep < 0) {
    d = Decimal{};
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    // The carry runs left through nines. 2.675 to two decimals keeps "267", and the dropped 5
    // makes it "268".
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<size_t>(i)];
    } else {
      // The carry ran off the front, so the number gained a digit: 9.99 to one decimal goes from
      // "99" to "00" to "100" with point 2, trimmed to "1", which is 10.
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Resets the point as well, so that zero has a single form.
  if (d.digits.empty()) d = Decimal{};
}

// Digits before the point ("" for a magnitude below 1).
std::string IntPart(const Decimal& d) {
  // Returning nothing instead of "0" leaves the leading zero to the caller, where the pattern or
  // the options decide it.
  if (d.point <= 0 || d.digits.empty()) return {};
  std::string s = d.digits.substr(0, std::min(d.digits.size(), static_cast<size_t>(d.point)));
  // Puts back the trailing zeros that the digits do not store: "12" with point 4 gives "1200".
  s.append(static_cast<size_t>(d.point) - s.size(), '0');
  return s;
}

// The first count digits after the point.
std::string FracPart(const Decimal& d, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    // Positions outside the stored digits read as zero on both sides: "5" with point -1 and count
    // 2 gives "05".
    const int idx = d.point + i;
    s += idx < 0 || idx >= static_cast<int>(d.digits.size()) ? '0' : d.digits[static_cast<size_t>(idx)];
  }
  return s;
}

// Takes plain digits without sign or decimals and puts a separator wherever the number of digits
// still to come is a multiple of the group size: "1234567" by threes gives 1,234,567. A group size
// of zero or less turns grouping off.
std::string Group(const std::string& digits) {
  const RegionalSettings& rs = RegionalSettings::Current();
  const int size = rs.digitsPerGroup;
  if (size <= 0 || static_cast<int>(digits.size()) <= size) return digits;
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % static_cast<size_t>(size) == 0) out += rs.groupSeparator;
    out += digits[i];
  }
  return out;
}

// True for an empty string too, which the minus-sign tests rely on when a whole or fraction part
// is absent.
bool AllZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

// ---- Values as numbers, dates, text ---------------------------------------------------

// A number text as the strict conversions read it (regional separators, sign,
// exponent, currency symbol); false for any other text.
bool ParseNumberText(const std::string& text, double& out) {
  const Variant v(text);
  if (!IsNumeric(v)) return false;
  try {
    out = CDbl(v);
  } catch (const Error&) {
    return false;  // beyond the Double range
  }
  return true;
}

// The flag remembers that the value came from a float, so that it is shown with 7 significant
// digits and not 15.
struct Number {
  double value;
  bool single;
};


// The value as a number: numbers, dates (their serial), Boolean (-1/0), Empty (0), a
// text that reads as a number or a date.
std::optional<Number> AsNumber(const Variant& v) {
  const auto& s = v.storage();
  // Objects and arrays raise here, while a value that merely has no number, such as Null or
  // unreadable text, comes back as nullopt and lets the caller choose what to do.
  if (v.IsObject() || v.IsArray()) Raise(err::TypeMismatch);
  if (v.IsEmpty()) return Number{0, false};
  if (auto* p = std::get_if<bool>(&s)) return Number{*p ? -1.0 : 0.0, false};
  if (auto* p = std::get_if<uint8_t>(&s)) return Number{static_cast<double>(*p), false};
  if (auto* p = std::get_if<int16_t>(&s)) return Number{static_cast<double>(*p), false};
  if (auto* p = std::get_if<int32_t>(&s)) return Number{static_cast<double>(*p), false};
  if (auto* p = std::get_if<float>(&s)) return Number{static_cast<double>(*p), true};
  if (auto* p = std::get_if<double>(&s)) return Number{*p, false};
  // Currency is held as an integer count of ten-thousandths: scaled 12345 is 1.2345.
  if (auto* p = std::get_if<Currency>(&s)) return Number{static_cast<double>(p->scaled) / 10000.0, false};
  if (auto* p = std::get_if<Date>(&s)) return Number{p->serial, false};
  if (auto* p = std::get_if<std::string>(&s)) {
    double n = 0;
    // The number reading goes first, so text that could be read both ways counts as a number here;
    // AsDate tries the two in the opposite order.
    if (ParseNumberText(*p, n)) return Number{n, false};
    Date d;
    if (TryParseDate(*p, d)) return Number{d.serial, false};
  }
  return std::nullopt;
}

// Written as a negated range test so that NaN, for which both comparisons are false, is refused as
// well. The upper bound is exclusive, which lets a time of day on the last day through.
void CheckDateRange(double serial) {
  if (!(serial >= kMinDateSerial && serial < 2958466.0)) Raise(err::InvalidProcedureCall);
}

// The value as a date: dates, numbers as serials, a text that reads as a date or number.
std::optional<Date> AsDate(const Variant& v) {
  if (v.IsDateValue()) return v.AsDate();
  if (v.IsString()) {
    Date d;
    if (TryParseDate(v.AsString(), d)) return d;
  }
  if (v.IsNull() || v.IsError()) return std::nullopt;
  // Text that did not read as a date gets a second chance as a number, and the serial then has to
  // pass the range check. Values that already are dates returned above without that check.
  auto n = AsNumber(v);
  if (!n) return std::nullopt;
  CheckDateRange(n->value);
  return Date{n->value};
}

// Narrowing back to float matters: 0.1 held as a float and widened is about 0.10000000149, and the
// double conversion would show the extra digits.
std::string GeneralNumber(double v, bool single) {
  return single ? SingleToText(static_cast<float>(v)) : DoubleToText(v);
}

// The general text of any value (the empty pattern).
std::string GeneralText(const Variant& v) {
  const auto& s = v.storage();
  if (v.IsEmpty() || v.IsNull()) return {};
  if (auto* p = std::get_if<std::string>(&s)) return *p;
  if (auto* p = std::get_if<bool>(&s)) return *p ? "True" : "False";
  if (auto* p = std::get_if<Date>(&s)) return DateToText(*p);
  if (v.IsError()) return "Error " + std::to_string(v.AsErrorCode());
  // The earlier tests have taken Empty, Null, text, Boolean, dates and errors, so what reaches
  // AsNumber is a numeric type, or an object or array, which raises.
  auto n = AsNumber(v);
  return GeneralNumber(n->value, n->single);
}

// ---- Patterns ------------------------------------------------------------------------

// Splits a pattern at ";" outside quotes and escapes.
std::vector<std::string_view> Sections(std::string_view pattern) {
  std::vector<std::string_view> out;
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '"') quoted = !quoted;
    else if (c == '\\' && !quoted) ++i;
    else if (c == ';' && !quoted) {
      out.push_back(pattern.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(pattern.substr(start));
  return out;
}

enum class PatternKind { Number, Date, Text };

// The kind one section's placeholders make it; nullopt for a section of literals
// only. Of text placeholders (@ &) and date letters, the first one seen decides.
std::optional<PatternKind> ClassifySection(std::string_view p) {
  bool digits = false, textCase = false;
  for (size_t i = 0; i < p.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(p[i])));
    if (c == '"') {
      const size_t close = p.find('"', i + 1);
      // An unclosed quote makes the rest of the section literal, so the scan stops with what it
      // has found so far.
      if (close == std::string_view::npos) break;
      i = close;
      continue;
    }
    if (c == '\\') {
      ++i;
      continue;
    }
    switch (c) {
      case 'd': case 'm': case 'y': case 'h': case 'n': case 's': case 'w': case 'q': case 'c':
        return PatternKind::Date;
      case 't':
        // Fewer than five t's are plain letters, as RenderDate treats them.
        if (StartsWithNoCase(p, i, "ttttt")) return PatternKind::Date;
        break;
      case 'a':
        if (StartsWithNoCase(p, i, "am/pm") || StartsWithNoCase(p, i, "a/p") || StartsWithNoCase(p, i, "ampm"))
          return PatternKind::Date;
        break;
      case '@': case '&': return PatternKind::Text;
      case '<': case '>': case '!': textCase = true; break;
      // Digit placeholders are noted but do not end the scan, because a date letter or text
      // placeholder further on outranks them: "0 d" is a date pattern.
      case '0': case '#': digits = true; break;
      default: break;
    }
  }
  // Case and direction marks make a text pattern when no digit placeholder is present: ">" is
  // text, ">0" is a number pattern in which ">" is a literal.
  if (textCase && !digits) return PatternKind::Text;
  if (digits) return PatternKind::Number;
  return std::nullopt;
}

// The first section with placeholders decides the pattern's kind; the later
// sections are read under it, so the words of a text pattern's empty-text section
// ("(@@@)&&&-&&&&;No Phone") or of a number pattern's Null section ("0.00;;;Nil")
// are literals, not date letters. A pattern of literals only is a number pattern.
PatternKind Classify(const std::vector<std::string_view>& sections) {
  for (std::string_view section : sections)
    if (auto kind = ClassifySection(section)) return *kind;
  return PatternKind::Number;
}

// One number section read into placeholders and literals.
struct NumberLayout {
  struct Item {
    enum PatternKind { Literal, IntDigit, Point, FracDigit, Exponent } kind;
    std::string text;  // literal text; the exponent's "E+"-style marker
    char placeholder = 0;
  };
  std::vector<Item> items;
  int intCount = 0;
  int minInt = 0;      // placeholders from the first '0' of the whole part on
  int fracCount = 0;
  int fracForced = 0;  // fraction digits up to the last '0'
  // Counts the percent signs; each moves the decimal point two places to the right.
  int percent = 0;
  int scale = 0;       // thousands dropped by commas right of the whole part
  bool grouping = false;
  bool exponent = false;
  // The '0' placeholders after the exponent marker, which set the least number of exponent digits
  // shown.
  int expMinDigits = 0;
};

// Reads the section once, left to right. What a comma means depends on the placeholders that
// follow it, so commas are noted during the scan and settled after it. Characters with no role in
// their position, such as a second point or a comma in the fraction, become literals.
NumberLayout ReadNumberSection(std::string_view s) {
  NumberLayout L;
  std::vector<int> commas;  // whole-part placeholders seen before each comma
  bool inFraction = false;
  int firstZero = -1;
  // Joins neighbouring literals into one item.
  auto literal = [&](std::string text) {
    if (!L.items.empty() && L.items.back().kind == NumberLayout::Item::Literal) L.items.back().text += text;
    else L.items.push_back({NumberLayout::Item::Literal, std::move(text)});
  };
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      size_t close = s.find('"', i + 1);
      if (close == std::string_view::npos) close = s.size();
      literal(std::string(s.substr(i + 1, close - i - 1)));
      i = close;
    } else if (c == '\\') {
      if (i + 1 < s.size()) literal(std::string(1, s[++i]));
    } else if ((c == '0' || c == '#') && !L.exponent) {
      if (inFraction) {
        L.items.push_back({NumberLayout::Item::FracDigit, {}, c});
        ++L.fracCount;
        // A '0' also forces the places before it: "0.#0" has two forced decimals.
        if (c == '0') L.fracForced = L.fracCount;
      } else {
        // Once a '0' has been seen, the whole-part placeholders to its right count as forced too,
        // so the first one is enough to set minInt.
        if (c == '0' && firstZero < 0) firstZero = L.intCount;
        L.items.push_back({NumberLayout::Item::IntDigit, {}, c});
        ++L.intCount;
      }
    } else if (c == '.' && !inFraction && !L.exponent) {
      inFraction = true;
      L.items.push_back({NumberLayout::Item::Point, {}, 0});
    } else if (c == ',' && !inFraction && !L.exponent) {
      commas.push_back(L.intCount);
    } else if (c == '%') {
      ++L.percent;
      literal("%");
    } else if ((c == 'E' || c == 'e') && !L.exponent && i + 2 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') &&
               (s[i + 2] == '0' || s[i + 2] == '#')) {
      L.exponent = true;
      L.items.push_back({NumberLayout::Item::Exponent, std::string{c, s[i + 1]}, 0});
      i += 2;
      while (i < s.size() && (s[i] == '0' || s[i] == '#')) {
        if (s[i] == '0') ++L.expMinDigits;
        ++i;
      }
      // Steps back because the for loop advances i again.
      --i;
    } else {
      literal(std::string(1, c));
    }
  }
  // "#,##0,," notes its commas after 1, 4 and 4 of 4 placeholders: the first turns grouping on and
  // the other two drop three digits each, so 1234567 shows as 1. A comma before the first
  // placeholder has no effect.
  for (int before : commas) {
    if (before > 0 && before < L.intCount) L.grouping = true;
    else if (before > 0 && before == L.intCount) ++L.scale;
  }
  L.minInt = firstZero < 0 ? 0 : L.intCount - firstZero;
  return L;
}

// Lays out one section. showMinus is false for the sections that stand for negative, zero or Null
// values, where the section's own literals carry the meaning.
std::string RenderNumber(double value, bool single, std::string_view section, bool showMinus) {
  const RegionalSettings& rs = RegionalSettings::Current();
  const NumberLayout L = ReadNumberSection(section);
  Decimal d = ToDecimal(std::fabs(value), single ? 7 : 15);
  // Percent and thousands scaling move the point and leave the digits alone, so no binary
  // arithmetic disturbs the rounding: 0.125 under "0.0%" has point 0, then 2, and shows 12.5%.
  if (!d.digits.empty()) d.point += 2 * L.percent - 3 * L.scale;

  std::string whole, frac, expText;
  if (L.exponent) {
    // The whole-part placeholders set how many digits stand before the point, at least one. 12345
    // under "0.00E+00" has point 5 and lead 1, so the exponent is 4 and the result is 1.23E+04.
    const int lead = std::max(L.intCount, 1);
    int exp10 = 0;
    if (!d.digits.empty()) {
      exp10 = d.point - lead;
      d.point = lead;
      RoundAt(d, lead + L.fracCount);
      // Rounding added a digit: 9.999 under "0.00E+00" becomes 10.00, so the point moves back and
      // the exponent takes the step, giving 1.00E+01.
      if (d.point > lead) {
        d.point = lead;
        ++exp10;
      }
    }
    whole = IntPart(d);
    const NumberLayout::Item* marker = nullptr;
    for (const auto& it : L.items)
      if (it.kind == NumberLayout::Item::Exponent) marker = &it;
    std::string digits = std::to_string(std::abs(exp10));
    if (static_cast<int>(digits.size()) < L.expMinDigits)
      digits.insert(0, static_cast<size_t>(L.expMinDigits) - digits.size(), '0');
    // Reading the marker is sound because L.exponent is set together with its item. "E+" shows a
    // sign in both directions, "E-" shows it for negative exponents alone.
    expText = std::string(1, marker->text[0]) + (exp10 < 0 ? "-" : marker->text[1] == '+' ? "+" : "") + digits;
  } else {
    // RoundAt counts from the first significant digit, so the digits before the point are added to
    // the decimals wanted; for values below 0.1 that point is negative.
    RoundAt(d, d.point + L.fracCount);
    whole = IntPart(d);
  }
  // 5 under "000" becomes "005", while "##0" asks for one digit and leaves "5".
  if (static_cast<int>(whole.size()) < L.minInt) whole.insert(0, static_cast<size_t>(L.minInt) - whole.size(), '0');
  frac = FracPart(d, L.fracCount);
  while (static_cast<int>(frac.size()) > L.fracForced && frac.back() == '0') frac.pop_back();
  // A value that rounds to nothing shows no minus sign ("-0.00" would be wrong).
  const bool negative = showMinus && value < 0 && !(AllZero(whole) && AllZero(frac));

  // The minus goes in front of the whole section, literals included: -5 under "$0" gives "-$5".
  std::string out = negative ? "-" : "";
  const std::string grouped = L.grouping ? Group(whole) : whole;
  int intIndex = 0, fracIndex = 0;
  for (const auto& it : L.items) {
    switch (it.kind) {
      case NumberLayout::Item::Literal: out += it.text; break;
      case NumberLayout::Item::IntDigit: {
        if (L.grouping) {
          // A grouped number is written in one piece at the first placeholder, and the later ones
          // add nothing, so a literal placed between them comes out after the whole part.
          if (intIndex == 0) out += grouped;
        } else {
          // Digits fill the placeholders from the right; extra ones go to the first.
          const int j = static_cast<int>(whole.size()) - L.intCount + intIndex;
          // Under "00-00", 1234 gives 12-34 and 12345 gives 123-45, the first placeholder taking
          // "12". A negative j means the number is shorter than the placeholders, and that '#'
          // shows nothing.
          if (intIndex == 0 && j >= 0) out += whole.substr(0, static_cast<size_t>(j) + 1);
          else if (j >= 0) out += whole[static_cast<size_t>(j)];
        }
        ++intIndex;
        break;
      }
      case NumberLayout::Item::Point:
        // With no placeholder left of the point the whole part has no other place to go: 12.5
        // under ".00" shows 12.50.
        if (L.intCount == 0) out += whole;
        out += rs.decimalSeparator;
        break;
      case NumberLayout::Item::FracDigit:
        // Optional decimals that were trimmed leave frac shorter than its placeholders; the
        // separator above stays, so 5 under "0.##" shows "5.".
        if (fracIndex < static_cast<int>(frac.size())) out += frac[static_cast<size_t>(fracIndex)];
        ++fracIndex;
        break;
      case NumberLayout::Item::Exponent: out += expText; break;
    }
  }
  return out;
}

// Chooses the section by the value before rounding: 0.001 under "0.00;;none" is not zero, so it
// takes the first section and shows 0.00. An empty second or third section falls back to the
// first, with a minus for negative values.
std::string FormatNumberPattern(double value, bool single, std::string_view pattern) {
  const auto sections = Sections(pattern);
  if (value < 0 && sections.size() >= 2 && !sections[1].empty()) return RenderNumber(value, single, sections[1], false);
  if (value == 0 && sections.size() >= 3 && !sections[2].empty()) return RenderNumber(value, single, sections[2], false);
  if (sections[0].empty()) return GeneralNumber(value, single);
  return RenderNumber(value, single, sections[0], true);
}

// ---- Date patterns ---------------------------------------------------------------------

std::string Two(int v) {
  std::string s = std::to_string(v);
  if (v >= 0 && v < 10) s.insert(s.begin(), '0');
  return s;
}


// Walks the pattern a run of equal letters at a time, ignoring case. Each token consumes up to its
// longest form and the rest of the run is read as a new token: "yyy" gives the two-digit year,
// then the day of the year.
std::string RenderDate(Date d, std::string_view p, int32_t firstDayOfWeek, int32_t firstWeekOfYear) {
  const RegionalSettings& rs = RegionalSettings::Current();
  // A designator may stand after the hour it affects, so the pattern is searched for one before
  // rendering starts.
  const bool twelve = DatePatternHasDesignator(p);
  const int hour = Hour(d);
  std::string out;
  bool afterHour = false;
  size_t i = 0;
  while (i < p.size()) {
    const char c = p[i];
    const char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == '"') {
      size_t close = p.find('"', i + 1);
      if (close == std::string_view::npos) close = p.size();
      out += p.substr(i + 1, close - i - 1);
      i = close + 1;
      continue;
    }
    if (c == '\\') {
      if (i + 1 < p.size()) out += p[i + 1];
      i += 2;
      continue;
    }
    size_t run = 1;
    while (i + run < p.size() && std::tolower(static_cast<unsigned char>(p[i + run])) == lc) ++run;
    size_t used = 1;
    bool token = true;
    switch (lc) {
      case ':': out += rs.timeSeparator; token = false; break;
      case '/': out += rs.dateSeparator; token = false; break;
      case 'c': out += DateToText(d); break;
      case 'd':
        used = std::min<size_t>(run, 6);
        switch (used) {
          case 1: out += std::to_string(Day(d)); break;
          case 2: out += Two(Day(d)); break;
          // Names are looked up by the weekday without firstDayOfWeek, which affects the 'w'
          // tokens only.
          case 3: out += rs.dayAbbrevs[Weekday(d) - 1]; break;
          case 4: out += rs.dayNames[Weekday(d) - 1]; break;
          case 5: out += ShortDateText(d); break;
          default: out += LongDateText(d); break;
        }
        break;
      case 'w':
        used = std::min<size_t>(run, 2);
        out += std::to_string(used == 1 ? Weekday(d, firstDayOfWeek) : WeekOfYear(d, firstDayOfWeek, firstWeekOfYear));
        break;
      case 'm':
        used = std::min<size_t>(run, 4);
        // One or two m's mean minutes when the last token was an hour, so "hh:mm" shows the time;
        // three or more are a month name wherever they stand.
        if (used <= 2 && afterHour) out += used == 1 ? std::to_string(Minute(d)) : Two(Minute(d));
        else if (used == 1) out += std::to_string(Month(d));
        else if (used == 2) out += Two(Month(d));
        else if (used == 3) out += rs.monthAbbrevs[Month(d) - 1];
        else out += rs.monthNames[Month(d) - 1];
        break;
      case 'y':
        used = run >= 4 ? 4 : run >= 2 ? 2 : 1;
        if (used == 1) out += std::to_string(DayOfYear(d));
        else if (used == 2) out += Two(Year(d) % 100);
        else {
          std::string y = std::to_string(Year(d));
          out += std::string(y.size() < 4 ? 4 - y.size() : 0, '0') + y;
        }
        break;
      case 'h': {
        used = std::min<size_t>(run, 2);
        // On the 12-hour clock midnight and noon both show as 12, and 13 shows as 1.
        const int h = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
        out += used == 1 ? std::to_string(h) : Two(h);
        break;
      }
      case 'n':
        used = std::min<size_t>(run, 2);
        out += used == 1 ? std::to_string(Minute(d)) : Two(Minute(d));
        break;
      case 's':
        used = std::min<size_t>(run, 2);
        out += used == 1 ? std::to_string(Second(d)) : Two(Second(d));
        break;
      case 'q': out += std::to_string((Month(d) - 1) / 3 + 1); break;
      case 't':
        if (run >= 5) {
          used = 5;
          out += LongTimeText(d);
        } else {
          // A short run of t's is copied in one step with its own letter case.
          used = run;
          out.append(p.substr(i, run));
          token = false;
        }
        break;
      case 'a': {
        // The case of the first letter decides for the whole designator; "ampm" ignores it and
        // uses the regional symbols.
        const bool upper = c == 'A';
        const bool pm = hour >= 12;
        if (StartsWithNoCase(p, i, "am/pm")) {
          used = 5;
          out += upper ? (pm ? "PM" : "AM") : (pm ? "pm" : "am");
        } else if (StartsWithNoCase(p, i, "a/p")) {
          used = 3;
          out += upper ? (pm ? "P" : "A") : (pm ? "p" : "a");
        } else if (StartsWithNoCase(p, i, "ampm")) {
          used = 4;
          out += pm ? rs.pmSymbol : rs.amSymbol;
        } else {
          out += c;
          token = false;
        }
        break;
      }
      default:
        out += c;
        token = false;
        break;
    }
    // Separators and literals leave the flag as it was, so the ':' in "hh:mm" does not break the
    // link between hour and minutes. Any other token clears it: the second "mm" in "hh:mm mm" is
    // the month.
    if (token) afterHour = lc == 'h';
    i += used;
  }
  return out;
}

// ---- Text patterns ---------------------------------------------------------------------

std::vector<std::string> CodePoints(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = 1;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    n = std::min(n, s.size() - i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string RenderText(const std::string& text, const std::vector<std::string_view>& sections) {
  std::string_view s = sections[0];
  // Null arrives here as empty text, so it takes the second section as well.
  if (text.empty() && sections.size() >= 2) s = sections[1];

  struct Item {
    bool placeholder;
    char kind;  // '@' or '&'
    std::string literal;
  };
  std::vector<Item> items;
  int caseMode = 0;  // -1 lower, +1 upper
  bool leftToRight = false;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      size_t close = s.find('"', i + 1);
      if (close == std::string_view::npos) close = s.size();
      items.push_back({false, 0, std::string(s.substr(i + 1, close - i - 1))});
      i = close;
    } else if (c == '\\') {
      if (i + 1 < s.size()) items.push_back({false, 0, std::string(1, s[++i])});
    } else if (c == '@' || c == '&') {
      items.push_back({true, c, {}});
      // The total has to be known before filling starts, because right-aligned filling depends on
      // how many placeholders there are.
      ++count;
    } else if (c == '<') {
      // Case marks apply to the whole text wherever they stand, and the last one wins.
      caseMode = -1;
    } else if (c == '>') {
      caseMode = 1;
    } else if (c == '!') {
      leftToRight = true;
    } else {
      items.push_back({false, 0, std::string(1, c)});
    }
  }
  std::string cased = text;
  for (char& ch : cased) {
    if (caseMode < 0) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (caseMode > 0) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  const auto chars = CodePoints(cased);
  const int n = static_cast<int>(chars.size());
  std::string out;
  // With no placeholders the text follows the literals: "abc" under ">" gives ABC. For the
  // empty-text section of "@;None" the text adds nothing and None is shown.
  if (count == 0) {
    for (const auto& it : items) out += it.literal;
    return out + cased;
  }
  int k = 0;
  for (const auto& it : items) {
    if (!it.placeholder) {
      out += it.literal;
      continue;
    }
    std::string fill;
    if (leftToRight) {
      if (k < n) fill = chars[static_cast<size_t>(k)];
      // The last placeholder takes what is left, so long text is not cut: "abcd" under "!@@" gives
      // "a", then "bcd".
      if (k == count - 1)
        for (int j = k + 1; j < n; ++j) fill += chars[static_cast<size_t>(j)];
    } else {
      // Right-aligned, the surplus goes to the first placeholder: "abcd" under "@@" gives "abc",
      // then "d". With short text j starts negative and the leading placeholders stay empty:
      // 5551234 under "(@@@) @@@-@@@@" gives "(   ) 555-1234".
      const int j = n - count + k;
      if (k == 0)
        for (int x = 0; x <= j; ++x) fill += chars[static_cast<size_t>(x)];
      else if (j >= 0)
        fill = chars[static_cast<size_t>(j)];
    }
    // An unfilled '@' holds its place with a space; an unfilled '&' disappears.
    out += fill.empty() && it.kind == '@' ? " " : fill;
    ++k;
  }
  return out;
}

// ---- Named formats ---------------------------------------------------------------------

std::string NumberDigitsPattern(bool grouping, bool leadingZero) {
  const RegionalSettings& rs = RegionalSettings::Current();
  std::string p = grouping ? "#,##" : "";
  p += leadingZero ? "0" : "#";
  if (rs.decimalDigits > 0) {
    p += '.';
    p.append(static_cast<size_t>(rs.decimalDigits), '0');
  }
  return p;
}

// Makes text literal within a pattern: a currency symbol containing '.' would otherwise start the
// fraction.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Expects name in lower case and answers nullopt when it is not a named format, so Format goes on
// to read it as a pattern. A value that gives no number or date is shown as its general text
// instead of raising.
std::optional<std::string> Named(const Variant& value, const std::string& name) {
  const RegionalSettings& rs = RegionalSettings::Current();
  auto number = [&](const std::string& pattern) -> std::string {
    auto n = AsNumber(value);
    if (!n) return GeneralText(value);
    return FormatNumberPattern(n->value, n->single, pattern);
  };
  auto date = [&](auto render) -> std::string {
    auto d = AsDate(value);
    if (!d) return GeneralText(value);
    return render(*d);
  };
  auto words = [&](const char* yes, const char* no) -> std::string {
    auto n = AsNumber(value);
    if (!n) return GeneralText(value);
    return n->value != 0 ? yes : no;
  };
  if (name == "general number") {
    auto n = AsNumber(value);
    return n ? GeneralNumber(n->value, n->single) : GeneralText(value);
  }
  if (name == "currency") {
    const std::string digits = NumberDigitsPattern(true, true);
    // The second section puts negatives in parentheses: with symbol "$" and two decimals, -1234.5
    // gives ($1,234.50).
    return number(Quoted(rs.currencySymbol) + digits + ";(" + Quoted(rs.currencySymbol) + digits + ")");
  }
  if (name == "fixed") return number(NumberDigitsPattern(false, true));
  if (name == "standard") return number(NumberDigitsPattern(true, true));
  if (name == "percent") return number("0.00%");
  if (name == "scientific") return number("0.00E+00");
  if (name == "yes/no") return words("Yes", "No");
  if (name == "true/false") return words("True", "False");
  if (name == "on/off") return words("On", "Off");
  if (name == "general date") return date([](Date d) { return DateToText(d); });
  if (name == "long date") return date([](Date d) { return LongDateText(d); });
  if (name == "short date") return date([](Date d) { return ShortDateText(d); });
  if (name == "long time") return date([](Date d) { return LongTimeText(d); });
  if (name == "medium date") return date([](Date d) { return RenderDate(d, "dd-mmm-yy", vbSunday, vbFirstJan1); });
  // The designator in this pattern is also what switches the hour to the 12-hour clock.
  if (name == "medium time") return date([](Date d) { return RenderDate(d, "hh:nn AMPM", vbSunday, vbFirstJan1); });
  if (name == "short time") return date([](Date d) { return RenderDate(d, "hh:nn", vbSunday, vbFirstJan1); });
  return std::nullopt;
}

// vbUseDefault takes the fallback the caller passes; other values count as true unless they equal
// vbFalse.
int32_t TriState(int32_t v, bool regional) { return v == vbUseDefault ? regional : v != vbFalse; }

// Common body of FormatNumber and FormatPercent. shift moves the decimal point before rounding, so
// 0.12345 with shift 2 and two digits rounds to 12.35. Text that is not a number raises here,
// whereas Format returns it unchanged.
std::string FormatRegionalNumber(const Variant& value, int shift, int32_t numDigits, int32_t leading, int32_t parens,
                                 int32_t group) {
  // Must precede AsNumber, whose nullopt for Null would otherwise raise.
  if (value.IsNull()) return {};
  auto n = AsNumber(value);
  if (!n) Raise(err::TypeMismatch);
  const RegionalSettings& rs = RegionalSettings::Current();
  const int digits = numDigits < 0 ? rs.decimalDigits : numDigits;
  Decimal d = ToDecimal(std::fabs(n->value), n->single ? 7 : 15);
  if (!d.digits.empty()) d.point += shift;
  RoundAt(d, d.point + digits);
  std::string whole = IntPart(d);
  const std::string frac = FracPart(d, digits);
  const bool zero = AllZero(whole) && AllZero(frac);
  // The whole part is empty for magnitudes that stay below 1 after rounding, so this decides
  // between 0.50 and .50.
  if (whole.empty() && TriState(leading, rs.leadingZero)) whole = "0";
  std::string text = TriState(group, true) ? Group(whole) : whole;
  if (digits > 0) text += rs.decimalSeparator + frac;
  // The sign is judged after rounding: -0.001 with two digits counts as zero and gets neither
  // minus nor parentheses.
  if (n->value < 0 && !zero) text = TriState(parens, false) ? "(" + text + ")" : "-" + text;
  return text;
}

}  // namespace

std::string Format(const Variant& value, std::string_view pattern, int32_t firstDayOfWeek, int32_t firstWeekOfYear) {
  if (value.IsObject() || value.IsArray()) Raise(err::TypeMismatch);
  if (pattern.empty()) return GeneralText(value);
  // Names go before pattern reading because their letters would match placeholders: the 'c' of
  // "currency" alone would make it a date pattern.
  if (auto named = Named(value, utf8::AsciiLower(pattern))) return *named;

  const auto sections = Sections(pattern);
  switch (Classify(sections)) {
    case PatternKind::Text:
      // Null takes the second section; with none it stays empty, as under the other kinds.
      if (value.IsNull() && sections.size() < 2) return {};
      return RenderText(GeneralText(value), sections);
    case PatternKind::Date: {
      if (value.IsNull()) return {};
      auto d = AsDate(value);
      if (!d) return GeneralText(value);
      // The renderer gets the whole pattern and not its first section, so a ';' in a date pattern
      // is copied to the output.
      return RenderDate(*d, pattern, firstDayOfWeek, firstWeekOfYear);
    }
    case PatternKind::Number: {
      if (value.IsNull())
        return sections.size() >= 4 ? RenderNumber(0, false, sections[3], false) : std::string();
      auto n = AsNumber(value);
      if (!n) return GeneralText(value);
      return FormatNumberPattern(n->value, n->single, pattern);
    }
  }
  return GeneralText(value);
}

std::string FormatNumber(const Variant& value, int32_t numDigitsAfterDecimal, int32_t includeLeadingDigit,
                         int32_t useParensForNegativeNumbers, int32_t groupDigits) {
  return FormatRegionalNumber(value, 0, numDigitsAfterDecimal, includeLeadingDigit, useParensForNegativeNumbers,
                              groupDigits);
}

std::string FormatPercent(const Variant& value, int32_t numDigitsAfterDecimal, int32_t includeLeadingDigit,
                          int32_t useParensForNegativeNumbers, int32_t groupDigits) {
  // Checked here as well, since the empty result for Null would otherwise come out as a lone "%".
  if (value.IsNull()) return {};
  // The percent sign follows the closing parenthesis: -0.05 with two digits and parentheses gives
  // (5.00)%.
  return FormatRegionalNumber(value, 2, numDigitsAfterDecimal, includeLeadingDigit, useParensForNegativeNumbers,
                              groupDigits) +
         "%";
}

// Skips quoted and escaped text just as RenderDate does, so the two agree on what is a designator.
// After an unclosed quote the rest is literal and cannot hold one.
bool DatePatternHasDesignator(std::string_view p) {
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '"') {
      const size_t close = p.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (p[i] == '\\') {
      ++i;
    } else if (StartsWithNoCase(p, i, "am/pm") || StartsWithNoCase(p, i, "a/p") || StartsWithNoCase(p, i, "ampm")) {
      return true;
    }
  }
  return false;
}

}  // namespace qor
