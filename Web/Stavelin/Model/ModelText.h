#pragma once
// Text forms the model writes into web-data rows and reads back from them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qor::stavelin::ModelText {

// A number as decimal text with "." as the decimal point and no exponent, as short as reads
// back to the same double through the lenient reader (Val): coordinates keep their precision
// under every regional setting.
std::string InvariantNumber(double value);
// The same text written into buffer (the view lies in it), made without a string of its own.
constexpr size_t kInvariantNumberSize = 400;
std::string_view InvariantNumber(double value, char (&buffer)[kInvariantNumberSize]);
// Whether text is InvariantNumber(value); a short plain decimal is judged without writing the
// number out.
bool IsInvariantNumber(std::string_view text, double value);
// The same for a text known to read as value through Val (the number was read from it): a
// short plain decimal is judged from the text alone.
bool IsInvariantNumberRead(std::string_view text, double value);
// What a field holding text is to be written with for value: nothing (an empty view) where
// text is InvariantNumber(value) already, judged as IsInvariantNumberRead when read says the
// number was read from text and as IsInvariantNumber otherwise; else InvariantNumber(value),
// written into buffer (the view lies in it) and so worked out once for the judgement and the
// write.
std::string_view InvariantNumberOver(std::string_view text, double value, bool read,
                                     char (&buffer)[kInvariantNumberSize]);
// The number Val reads from text, and whether text is InvariantNumber of that number as far
// as its form alone tells (a short plain decimal; false says nothing), for a field read and
// written back.
double ReadNumber(std::string_view text, bool& invariant);
// A whole number as decimal text.
std::string WholeNumber(int64_t value);
// The same text written into buffer (the view lies in it).
constexpr size_t kWholeNumberSize = 24;
std::string_view WholeNumber(int64_t value, char (&buffer)[kWholeNumberSize]);
// The whole number a text holds, strictly (the regional conversion): an empty or non-numeric
// text raises 13, a value outside 32 bits 6; fractions round half to even.
int32_t StrictLong(std::string_view text);
// The number of a text of at most 9 plain digits, as StrictLong reads it; false for any other
// text (StrictLong may still read it, or fail).
bool TryPlainWhole(std::string_view text, int32_t& value);
// Whether text is WholeNumber of a number of at most 9 digits, not negative (no sign, no
// leading zero), and that number, which StrictLong and LenientLong read from it too.
bool TryWholeNumberText(std::string_view text, int32_t& value);
// The leading number of a text rounded half to even to 32 bits (6 outside).
int32_t LenientLong(std::string_view text);

}  // namespace qor::stavelin::ModelText
