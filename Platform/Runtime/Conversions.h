#pragma once
// The platform's number conversions: the lenient leading-number reader (Val), the
// numeric test (IsNumeric), the strict conversions of a Variant (CBool .. CStr),
// rounding half to even, integer division and the general text of Double and Single.
//
// Strict conversions read text under the regional profile (RegionalSettings::Current):
// blanks around the number, a sign before or after it, parentheses for a negative,
// the group separator in the whole part, the decimal separator, an exponent
// (E or D), the currency symbol before or after, and "&H"/"&O" hexadecimal and octal
// whole numbers. They raise 13 (type mismatch) for text that is not a number, 6
// (overflow) for a value outside the target's range, 94 (invalid use of Null) for
// Null, 91 for Nothing, 438 for another object and 13 for arrays and Error values.
// Empty converts to 0, False or "".

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Runtime/Variant.h"

namespace qor {

// The leading number of text, as the platform's Val reads it: blanks, tabs and line
// feeds are skipped anywhere; then an optional sign, digits, "." (never the regional
// separator), digits and an exponent (E or D, optional sign, digits); reading stops
// at the first other character. "&H"/"&O" read a hexadecimal or octal whole number
// (up to FFFF as a 16-bit and up to FFFFFFFF as a 32-bit signed value: "&HFFFF" is -1).
// No number gives 0. Raises 6 only for a value beyond the Double range or a
// hexadecimal/octal number beyond 32 bits.
double Val(std::string_view text);
// A plain decimal read at once: the whole text is an optional sign, then digits with at most
// one "." among them, 1 to 15 digits in all ("-12.5", "41.0712", "480", "5."). value is then
// what Val reads (the digits as a whole number over the power of ten of the point's place,
// both exact, so the quotient is correctly rounded); false for any other text.
bool TryPlainDecimal(std::string_view text, double& value);

// The platform's IsNumeric: true for Empty, Boolean and the number kinds, and for a
// text that a strict conversion reads as a number under the regional settings; false
// for Null, dates, Error values, objects, arrays and any other text. Never raises.
bool IsNumeric(const Variant& v);

// Truth value: a number is True when not 0; text "True"/"False" in any letter case,
// or a numeric text. Other text raises 13.
bool CBool(const Variant& v);
// Whole numbers, rounded half to even (2.5 -> 2, 3.5 -> 4); outside the range raises
// 6: Byte 0..255, Integer -32768..32767, Long -2147483648..2147483647.
uint8_t CByte(const Variant& v);
int16_t CInt(const Variant& v);
int32_t CLng(const Variant& v);
// Single precision; a magnitude beyond the Single range raises 6.
float CSng(const Variant& v);
// Double precision; text beyond the Double range raises 6.
double CDbl(const Variant& v);
// Fixed-point money, rounded half to even to 4 decimals (text exactly, from its
// digits); beyond +-922337203685477.5807 raises 6.
Currency CCur(const Variant& v);
// A date: numbers are day serials (outside 100-01-01..9999-12-31 raises 6); text is
// read as DateTime's TryParseDate reads it, and raises 13 when it is not a date.
Date CDate(const Variant& v);
// Text: Booleans "True"/"False", whole numbers in decimal, Single and Double in the
// general form (SingleToText, DoubleToText), Currency with up to 4 decimals, dates as
// DateTime's DateToText, Error values "Error N", Empty "". Null raises 94.
std::string CStr(const Variant& v);

// The same conversions of a plain number (no Variant built). A bool argument is
// refused at compile time: convert Variant(b), so True counts as -1.
uint8_t CByte(double x);
int16_t CInt(double x);
int32_t CLng(double x);
float CSng(double x);
Currency CCur(double x);
template <std::same_as<bool> B> uint8_t CByte(B) = delete;
template <std::same_as<bool> B> int16_t CInt(B) = delete;
template <std::same_as<bool> B> int32_t CLng(B) = delete;
template <std::same_as<bool> B> float CSng(B) = delete;
template <std::same_as<bool> B> Currency CCur(B) = delete;

// x rounded to the nearest whole number, halves to the even neighbour; no range check.
double RoundHalfEven(double x);
// The platform's Round: x rounded to digits decimals, halves to even on the scaled
// value (Round(2.5) = 2, Round(0.125, 2) = 0.12). digits < 0 raises 5.
double Round(double x, int32_t digits = 0);
// Whole part toward zero (Fix(-2.5) = -2) and toward minus infinity (Int(-2.5) = -3).
double Fix(double x);
double Int(double x);
// The platform's "\" and Mod: both operands rounded half to even to 32-bit whole
// numbers first (outside raises 6), then a division truncated toward zero; Mod has
// the sign of a. A divisor of 0 raises 11; -2147483648 \ -1 raises 6.
int32_t IntDiv(double a, double b);
int32_t Mod(double a, double b);

// The general text of a Double: up to 15 significant digits, no trailing zeros, an
// exponent when the decimal exponent is below -4 or above 14 ("1E+16", "-1.5E-05"),
// the regional decimal separator.
std::string DoubleToText(double x);
// The same for a Single with up to 7 significant digits ("20.83333", "1E+07").
std::string SingleToText(float x);
// Currency text: the whole part, then the regional decimal separator and up to 4
// decimals without trailing zeros ("12.5", "-0.0001", "100").
std::string CurrencyToText(Currency c);

}  // namespace qor
