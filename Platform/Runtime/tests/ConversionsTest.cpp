/*
 * Checks how numbers, texts, dates, currency and truth values convert into one another, and the
 * rounding and whole-number arithmetic built on the same rules. Nearly each test is a table of
 * inputs with the expected value or error number; ErrorOf turns a raised error into its number, so
 * results and failures run through one loop. Val is the lenient reader that takes a leading
 * number, while the other text conversions demand that the whole text be a number. Regional
 * settings are shared state: a test that needs other separators installs them through
 * ScopedRegionalSettings, and what follows in that scope is read and written under them.
 */
#include "Platform/Runtime/Conversions.h"

#include <gtest/gtest.h>

#include "testing/QorTesting.h"

#include <cmath>
#include <functional>
#include <limits>

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/RegionalSettings.h"

namespace qor {
namespace {

// Adds nothing to Object, so a Variant holding one gives the conversions an object with no value
// to read. They are expected to raise ObjectDoesNotSupport for it, whereas a null object raises
// ObjectVariableNotSet.
struct Thing : Object {};

// The error number a call raises, 0 when it succeeds.
using qor::test::ErrorOf;

// How a case shows in a failure message.
std::string Label(const Variant& v) {
  // The quotes keep empty texts and surrounding blanks visible, as in "" or " 12 ".
  if (v.IsString()) return '"' + v.AsString() + '"';
  // CStr is called just for numbers and booleans, because it raises for Null, objects and arrays,
  // and a label must not fail the case it describes.
  if (v.IsNumberValue() || v.IsBoolean()) return v.TypeName() + " " + CStr(v);
  return v.TypeName();
}

// Swaps the roles of comma and point and changes the currency symbol; the remaining fields keep
// their defaults. Building the value changes nothing until it is handed to ScopedRegionalSettings.
RegionalSettings German() {
  RegionalSettings rs;
  rs.decimalSeparator = ",";
  rs.groupSeparator = ".";
  rs.currencySymbol = "\u20AC";
  return rs;
}

// NaN lies neither below nor above a range limit in a comparison, so a range check written as two
// plain comparisons would let it through. CInt must raise Overflow for it.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ConversionsTest, ValReadsTheLeadingNumber) {
  struct Case { const char* text; double expected; };
  // Blanks, tabs and line ends are skipped even between digits: "    1615 198th Street N.E." gives
  // 1615198 and stops at the "t". An exponent mark without digits is dropped, so "1e+" is 1.
  // Hexadecimal and octal values that fit 16 bits are signed 16-bit numbers: &H8000 is -32768, but
  // &H10000 is 65536.
  const Case cases[] = {
      {"2457", 2457}, {" 2 45 7", 2457}, {"24 and 57", 24}, {"    1615 198th Street N.E.", 1615198},
      {"45 minutes", 45}, {"007", 7}, {"00", 0}, {"", 0}, {"x", 0}, {"$5", 0}, {"--1", 0}, {".", 0},
      {"1.5", 1.5}, {"1,5", 1}, {".5", 0.5}, {"-.5", -0.5}, {"- 3", -3}, {"+4", 4}, {"1.2.3", 1.2},
      {"\t\n12\n3", 123}, {"12\r3", 12}, {"1e3", 1000}, {"1E+3", 1000}, {"2.5e-1", 0.25}, {"1D2", 100},
      {"1 e 2", 100}, {"1e", 1}, {"1e+", 1}, {"3E-x", 3}, {"0.1", 0.1}, {"1e-400", 0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"&HFFFF", -1}, {"&H7FFF", 32767}, {"&H8000", -32768}, {"&H10000", 65536}, {"&HFFFFFFFF", -1},
      {"&h1f", 31}, {"&O17", 15}, {"&o177777", -1}, {"&H", 0}, {"&", 0}, {"&HG", 0}, {"&Q1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
  // Zero and negative zero compare equal, so the table above could not tell them apart; the sign
  // bit has to be tested by itself.
  EXPECT_FALSE(std::signbit(Val("-0")));
  EXPECT_FALSE(std::signbit(Val("-0.000")));
  // Plain decimal text reads as the general reading reads it with a blank in front.
  for (const char* text : {"41.0712", "-70.5", "480", "5.", "-.25", "+3.75", "0.1", "-0", "007.50",
                           "123456789012345678901234567890.5", "9007199254740993", "1.7976931348623157",
                           "999999999999999", "0.00000000000001", "-0.000000000000001", ".123456789012345",
                           "12345678.9012345", "1234567890123456", "0.1000000000000001", "2.2250738585072014",
                           "4.35", "-41.0712", "0.3", "17.", "1.000000000000000"})
    EXPECT_EQ(Val(text), Val(std::string(" ") + text)) << '"' << text << '"';

  // A text far longer than any Double needs still rounds correctly and never fails.
  std::string longText = "0." + std::string(5000, '0') + "1";
  // The text stands for 1e-5001, far below the smallest Double, so it becomes 0 without an error.
  EXPECT_EQ(Val(longText), 0);
  // The 400 digits alone exceed the largest Double; only together with the exponent do they come
  // to about 1.11. Converting the digits first and scaling afterwards would overflow.
  EXPECT_EQ(Val(std::string(400, '1') + "e-399"), Val("1.111111111111111111111111"));

  // The decimal point is "." whatever the regional profile says.
  ScopedRegionalSettings german(German());
  // The comma ends the number here although it is the decimal separator of the active profile, so
  // the result is 1 and not 1.5.
  EXPECT_EQ(Val("1,5"), 1);
  EXPECT_EQ(Val("1.5"), 1.5);
}

// A whole number of up to 15 digits is below 2 to the 53rd, so a Double holds it exactly. Zeros
// count towards the limit: 0.000000000000001 is refused although it has a single significant
// digit.
TEST(ConversionsTest, TryPlainDecimalTakesOnlyWholePlainTextsOfUpTo15Digits) {
  for (const char* text : {"41.0712", "-70.5", "+3.75", "5.", ".5", "-0", "007.50", "999999999999999",
                           "12345678.9012345"}) {
    double value = 0;
    EXPECT_TRUE(TryPlainDecimal(text, value)) << text;
    // TryPlainDecimal refuses a text with a blank in front, so the expected value comes from Val
    // reading a text that is not plain.
    EXPECT_EQ(value, Val(std::string(" ") + text)) << text;
  }
  for (const char* text : {"", "-", "+", ".", "-.", "1.2.3", " 1", "1 ", "1e3", "&H10", "--1", "1,5",
                           "1234567890123456", "0.000000000000001", "12a"}) {
    // The 7 is a marker: a refused text must leave the caller's variable untouched, even when, as
    // with "12a", some digits were read before the refusal.
    double value = 7;
    EXPECT_FALSE(TryPlainDecimal(text, value)) << text;
    EXPECT_EQ(value, 7) << text;
  }
}

TEST(ConversionsTest, ValOverflowsOnlyBeyondDoubleAndThirtyTwoBits) {
  // Only results that are too large raise; 1e-400 in the first table quietly becomes 0.
  // &H100000000 needs 33 bits, one more than is allowed.
  EXPECT_EQ(ErrorOf([] { Val("1e400"); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { Val("&H100000000"); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { Val("1e308"); }), 0);
}

TEST(ConversionsTest, IsNumericFollowsTheRegionalNumberForm) {
  struct Case { const char* text; bool numeric; };
  // The whole text must be one number, so "12abc" fails here although Val reads 12 from it. One
  // sign is allowed, in front or behind, and parentheses count as that sign, which is why "(-1)"
  // and "-1-" fail. Values out of range, such as "1e400", are not numeric either.
  const Case cases[] = {
      {"1", true}, {" 1 ", true}, {"\t7\n", true}, {"-1", true}, {"+1", true}, {"1-", true}, {"1+", true},
      {"- 1", true}, {"(1)", true}, {"( 1 )", true}, {"(1", false}, {"1)", false}, {"(-1)", false}, {"(1)-", false},
      {"-1-", false}, {"1,000.5", true}, {"1,2", true}, {",5", false}, {".5", true}, {"5.", true},
      {"1.5.5", false}, {".", false}, {"", false}, {" ", false}, {"-", false}, {"1 2", false},
      {"12abc", false}, {"abc", false}, {"1e5", true}, {"1E-5", true}, {"1d5", true}, {"1e", false},
      {"1e+", false}, {"$5", true}, {"5$", true}, {"-$5", true}, {"$-5", true}, {"$ 5", true}, {"$$5", false},
      {"&H1F", true}, {"&O17", true}, {"&H", false}, {"&HG", false}, {"&H1FFFFFFFF", false}, {"1e400", false},
      {"True", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumeric(Variant(c.text)), c.numeric) << '"' << c.text << '"';

  // Empty counts as numeric because it converts to 0. A Date does not, even though CDbl accepts
  // one, so IsNumeric being false does not mean that a conversion will raise.
  struct KindCase { Variant v; bool numeric; };
  const KindCase kinds[] = {
      {Variant(), true}, {Variant::Null(), false}, {Variant(true), true}, {Variant(uint8_t{1}), true},
      {Variant(int16_t{1}), true}, {Variant(1), true}, {Variant(1.5f), true}, {Variant(1.5), true},
      {Variant(Currency{1}), true}, {Variant(Date{1}), false}, {Variant::Error(5), false},
      {Variant::Missing(), false}, {Variant(nullptr), false}, {Variant(VariantArray(0, 1)), false},
  };
  for (const auto& k : kinds) EXPECT_EQ(IsNumeric(k.v), k.numeric) << k.v.TypeName();
}

TEST(ConversionsTest, TextUsesTheRegionalSeparatorsAndCurrencySymbol) {
  ScopedRegionalSettings german(German());
  struct Case { const char* text; double expected; };
  // "1.5" becomes 15 because the point is now the group separator and is skipped without checking
  // that three digits follow it.
  const Case cases[] = {
      {"1,5", 1.5}, {"1.000,5", 1000.5}, {"1.5", 15}, {"-0,25", -0.25}, {"\u20AC 3", 3}, {"3 \u20AC", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(CDbl(Variant(c.text)), c.expected) << c.text;
  // With the roles swapped, a group separator would follow the decimal separator here, which is
  // not a number form.
  EXPECT_FALSE(IsNumeric(Variant("1,000.5")));
  EXPECT_FALSE(IsNumeric(Variant("$5")));
  // A Currency is a whole count of ten-thousandths, so 1234.5678 is held as 12345678.
  EXPECT_EQ(CCur(Variant("1.234,5678")).scaled, 12345678);
}

struct WholeCase {
  Variant in;
  int64_t expected;  // when error is 0
  // Error number the conversion must raise, or 0 when it must succeed.
  int32_t error;
};

// Runs one whole-number conversion over a table. The result is widened to 64 bits so that CInt,
// CLng and CByte can share the function without narrowing.
void CheckWhole(const char* name, const std::vector<WholeCase>& cases, const std::function<int64_t(const Variant&)>& f) {
  for (const auto& c : cases) {
    const std::string label = std::string(name) + "(" + Label(c.in) + ")";
    int64_t got = 0;
    EXPECT_EQ(ErrorOf([&] { got = f(c.in); }), c.error) << label;
    // After an expected error there is no result to compare; got still holds its initial 0.
    if (c.error == 0) { EXPECT_EQ(got, c.expected) << label; }
  }
}

TEST(ConversionsTest, CIntRoundsHalfToEvenAndOverflowsOutsideSixteenBits) {
  auto thing = std::make_shared<Thing>();
  CheckWhole("CInt",
             {
                 {480.5, 480, 0}, {481.5, 482, 0}, {2.5, 2, 0}, {3.5, 4, 0}, {-2.5, -2, 0}, {-3.5, -4, 0},
                 {0.5, 0, 0}, {-0.5, 0, 0}, {0.51, 1, 0}, {32767.0, 32767, 0}, {32767.4, 32767, 0},
                 {32767.5, 0, err::Overflow}, {32768, 0, err::Overflow}, {-32768.0, -32768, 0},
                 {-32768.5, -32768, 0}, {-32768.6, 0, err::Overflow}, {kNaN, 0, err::Overflow},
                 {2.5f, 2, 0}, {Currency{25000}, 2, 0}, {Currency{35000}, 4, 0}, {Currency{-25001}, -3, 0},
                 {Date{1.5}, 2, 0}, {true, -1, 0}, {false, 0, 0}, {Variant(), 0, 0},
                 {"12", 12, 0}, {" 12 ", 12, 0}, {"12.5", 12, 0}, {"13.5", 14, 0}, {"1e3", 1000, 0},
                 {"-32,768", -32768, 0}, {"32768", 0, err::Overflow}, {"&HFFFF", -1, 0}, {"&H8000", -32768, 0},
                 {"&H10000", 0, err::Overflow}, {"", 0, err::TypeMismatch}, {"abc", 0, err::TypeMismatch},
                 {"12abc", 0, err::TypeMismatch}, {Variant::Null(), 0, err::InvalidUseOfNull},
                 {Variant::Error(5), 0, err::TypeMismatch}, {Variant(nullptr), 0, err::ObjectVariableNotSet},
                 {Variant(thing), 0, err::ObjectDoesNotSupport}, {Variant(VariantArray(0, 1)), 0, err::TypeMismatch},
             },
             [](const Variant& v) { return CInt(v); });
}

TEST(ConversionsTest, CLngAndCByteKeepTheirRanges) {
  // Hexadecimal text is read as 32 bits here, so "&HFFFF" is 65535, where CInt and Val give -1.
  // Halves at the limits behave as in CInt: 2147483647.5 rounds up to the even 2147483648 and
  // overflows, -2147483648.5 rounds to the lowest Long.
  CheckWhole("CLng",
             {
                 {2147483647.0, 2147483647, 0}, {2147483647.5, 0, err::Overflow}, {-2147483648.0, INT32_MIN, 0},
                 {-2147483648.5, INT32_MIN, 0}, {-2147483649.0, 0, err::Overflow}, {12.5, 12, 0}, {13.5, 14, 0},
                 {"12.5", 12, 0}, {"2147483648", 0, err::Overflow}, {"-2,147,483,648", INT32_MIN, 0},
                 {"1e10", 0, err::Overflow}, {"&HFFFF", 65535, 0}, {"&HFFFFFFFF", -1, 0},
                 {"&H80000000", INT32_MIN, 0}, {"(7)", -7, 0}, {"7-", -7, 0},
                 {Currency{INT64_MAX}, 0, err::Overflow}, {"x", 0, err::TypeMismatch},
             },
             [](const Variant& v) { return CLng(v); });
  // True is -1 and becomes 255, its low eight bits, yet the number -1 overflows, so booleans need
  // a path of their own. -0.5 rounds to 0 before the range check and therefore fits.
  CheckWhole("CByte",
             {
                 {255.0, 255, 0}, {254.5, 254, 0}, {255.5, 0, err::Overflow}, {-0.5, 0, 0}, {-1, 0, err::Overflow},
                 {"256", 0, err::Overflow}, {"&HFF", 255, 0}, {true, 255, 0}, {Variant::Null(), 0, err::InvalidUseOfNull},
             },
             [](const Variant& v) { return CByte(v); });

  // The plain-number forms follow the same rules.
  EXPECT_EQ(CInt(480.5), 480);
  EXPECT_EQ(CLng(-2.5), -2);
  EXPECT_EQ(CByte(3.5), 4);
  EXPECT_EQ(ErrorOf([] { CInt(-32768.6); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { CLng(2147483647.5); }), err::Overflow);
}

TEST(ConversionsTest, CBoolReadsTruthTexts) {
  struct Case { Variant in; bool expected; int32_t error; };
  // The words match in any letter case but without surrounding blanks, so " True" raises while the
  // number text " 1 " is accepted. An empty text raises, whereas an Empty Variant is false.
  const Case cases[] = {
      {"True", true, 0}, {"true", true, 0}, {"TRUE", true, 0}, {"False", false, 0}, {"fALSE", false, 0},
      {"0", false, 0}, {"1", true, 0}, {"-1", true, 0}, {"0.0", false, 0}, {"2.5", true, 0}, {" 1 ", true, 0},
      {" True", false, err::TypeMismatch}, {"yes", false, err::TypeMismatch}, {"", false, err::TypeMismatch},
      {Variant(), false, 0}, {0, false, 0}, {5, true, 0}, {0.5, true, 0}, {Currency{0}, false, 0},
      {Date{2}, true, 0}, {Variant::Null(), false, err::InvalidUseOfNull},
  };
  for (const auto& c : cases) {
    // Starting from the opposite value means that a match can come only from what CBool returned.
    bool got = !c.expected;
    EXPECT_EQ(ErrorOf([&] { got = CBool(c.in); }), c.error) << Label(c.in);
    if (c.error == 0) { EXPECT_EQ(got, c.expected) << Label(c.in); }
  }
}

TEST(ConversionsTest, CDblAndCSngReadNumbersStrictly) {
  auto thing = std::make_shared<Thing>();
  struct Case { Variant in; double expected; int32_t error; };
  const Case cases[] = {
      {"1.5", 1.5, 0}, {" -1,234.5 ", -1234.5, 0}, {"(2)", -2, 0}, {"2-", -2, 0}, {"$3.25", 3.25, 0},
      {"1e308", 1e308, 0}, {"1e309", 0, err::Overflow}, {"1e-400", 0, 0}, {"&HFFFF", 65535, 0},
      {"abc", 0, err::TypeMismatch}, {"1.5x", 0, err::TypeMismatch}, {true, -1, 0}, {Variant(), 0, 0},
      {Currency{12345}, 1.2345, 0}, {Date{2.25}, 2.25, 0}, {int16_t{-7}, -7, 0},
      {Variant::Null(), 0, err::InvalidUseOfNull}, {Variant(thing), 0, err::ObjectDoesNotSupport},
  };
  for (const auto& c : cases) {
    double got = 0;
    EXPECT_EQ(ErrorOf([&] { got = CDbl(c.in); }), c.error) << Label(c.in);
    if (c.error == 0) { EXPECT_EQ(got, c.expected) << Label(c.in); }
  }

  EXPECT_EQ(CSng(Variant(0.1)), 0.1f);
  EXPECT_EQ(CSng(Variant("12.5")), 12.5f);
  // As a Double this literal is slightly above the largest Single but rounds to it. A check that
  // compares the Double with that limit before rounding would wrongly raise.
  EXPECT_EQ(CSng(3.4028235e38), std::numeric_limits<float>::max());
  EXPECT_EQ(ErrorOf([] { CSng(Variant(1e39)); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { CSng(Variant("-3.5e38")); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { CSng(Variant::Null()); }), err::InvalidUseOfNull);
}

TEST(ConversionsTest, CCurRoundsTextExactlyToFourDecimals) {
  struct Case { Variant in; int64_t scaled; int32_t error; };
  // Text is rounded half to even on its own decimal digits: "1.00005" is 10000.5 units and gives
  // 10000, "1.00015" is 10001.5 and gives 10002, and the extra digit in "1.000050001" lifts it
  // above the half to 10001. The limits have 19 digits, more than a Double can hold, so a detour
  // through Double would lose them.
  const Case cases[] = {
      {"0.1", 1000, 0}, {"1.00005", 10000, 0}, {"1.00015", 10002, 0}, {"1.000050001", 10001, 0},
      {"0.00005", 0, 0}, {"-1.00015", -10002, 0}, {"922337203685477.5807", INT64_MAX, 0},
      {"922337203685477.58075", 0, err::Overflow}, {"922337203685477.5808", 0, err::Overflow},
      {"-922337203685477.5808", INT64_MIN, 0}, {"-922337203685477.5809", 0, err::Overflow},
      {"1e3", 10000000, 0}, {"1.23456e2", 1234560, 0}, {"12345678901234567890", 0, err::Overflow},
      {"$1,234.56", 12345600, 0}, {"&H10", 160000, 0}, {"1e-30", 0, 0}, {"", 0, err::TypeMismatch},
      {2.5, 25000, 0}, {-2.5, -25000, 0}, {1234.56789, 12345679, 0}, {1e15, 0, err::Overflow}, {true, -10000, 0}, {7, 70000, 0},
      {Variant::Null(), 0, err::InvalidUseOfNull},
  };
  for (const auto& c : cases) {
    Currency got;
    EXPECT_EQ(ErrorOf([&] { got = CCur(c.in); }), c.error) << Label(c.in);
    if (c.error == 0) { EXPECT_EQ(got.scaled, c.scaled) << Label(c.in); }
  }
}

TEST(ConversionsTest, CDateTakesSerialsInRangeAndDateTexts) {
  EXPECT_EQ(CDate(Variant(1.5)).serial, 1.5);
  EXPECT_EQ(CDate(Variant()).serial, 0);
  // A fraction below -657434 is still accepted; the error starts at the next whole number,
  // -657435. A lower limit placed at -657434 would refuse this value.
  EXPECT_EQ(CDate(Variant(-657434.5)).serial, -657434.5);
  EXPECT_EQ(CDate(Variant(Date{3})).serial, 3);
  EXPECT_EQ(CDate(Variant("2000-01-01")).serial, 36526);
  EXPECT_EQ(ErrorOf([] { CDate(Variant(-657435.0)); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { CDate(Variant(2958466.0)); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { CDate(Variant("no date")); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { CDate(Variant::Null()); }), err::InvalidUseOfNull);
}

TEST(ConversionsTest, CStrWritesEveryKind) {
  auto thing = std::make_shared<Thing>();
  struct Case { Variant in; const char* expected; int32_t error; };
  // Currency{-1} must keep its sign although its whole part is 0, and the lowest Currency has no
  // positive counterpart in 64 bits, so it cannot simply be negated before its digits are written.
  const Case cases[] = {
      {Variant(), "", 0}, {true, "True", 0}, {false, "False", 0}, {uint8_t{7}, "7", 0}, {int16_t{-5}, "-5", 0},
      {INT32_MIN, "-2147483648", 0}, {0.1, "0.1", 0}, {1.0 / 3, "0.333333333333333", 0},
      {20.833334f, "20.83333", 0}, {Currency{125000}, "12.5", 0}, {Currency{-1}, "-0.0001", 0},
      {Currency{INT64_MIN}, "-922337203685477.5808", 0}, {"abc", "abc", 0}, {Variant::Error(5), "Error 5", 0},
      {Variant::Missing(), "Error 448", 0}, {Variant::Null(), "", err::InvalidUseOfNull},
      {Variant(nullptr), "", err::ObjectVariableNotSet}, {Variant(thing), "", err::ObjectDoesNotSupport},
      {Variant(VariantArray(0, 1)), "", err::TypeMismatch},
  };
  for (const auto& c : cases) {
    std::string got;
    // The type name serves as the label because CStr is itself under test here and raises for
    // several of these values.
    EXPECT_EQ(ErrorOf([&] { got = CStr(c.in); }), c.error) << c.in.TypeName();
    if (c.error == 0) { EXPECT_EQ(got, c.expected) << c.in.TypeName(); }
  }
  EXPECT_EQ(CStr(Variant(Date{36526.5})), DateToText(Date{36526.5}));
}

TEST(ConversionsTest, ErrorsCarryThePlatformTexts) {
  struct Case { const char* text; int32_t number; const char* description; };
  // "99999" is a valid number that CInt cannot hold, so it reports Overflow and not a type
  // mismatch.
  const Case cases[] = {{"abc", 13, "Type mismatch"}, {"99999", 6, "Overflow"}};
  for (const auto& c : cases) {
    try {
      CInt(Variant(c.text));
      // Reached only if no error was raised; without it a conversion that succeeded would pass
      // unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_EQ(e.Description(), c.description);
    }
  }
  try {
    CLng(Variant::Null());
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Description(), "Invalid use of Null");
  }
}

TEST(ConversionsTest, NumberTextsUseTheGeneralForm) {
  struct DoubleCase { double x; const char* text; };
  // Doubles are written with at most 15 significant digits, which hides binary residue: 0.1 + 0.2
  // shows as 0.3. The exponent form starts at 1E+15 upwards and below 0.0001 downwards, with at
  // least two exponent digits.
  const DoubleCase doubles[] = {
      {0, "0"}, {-0.0, "0"}, {0.1, "0.1"}, {-1.5, "-1.5"}, {100, "100"}, {7.5, "7.5"}, {0.1 + 0.2, "0.3"},
      {2.0 / 3, "0.666666666666667"}, {123456789012345.0, "123456789012345"}, {1e15, "1E+15"},
      {1e16, "1E+16"}, {1234567890123456789.0, "1.23456789012346E+18"}, {0.0001, "0.0001"},
      {0.00001, "1E-05"}, {-1.5e-5, "-1.5E-05"}, {1e100, "1E+100"}, {1e-100, "1E-100"},
      {1.7976931348623157e308, "1.79769313486232E+308"},
  };
  for (const auto& c : doubles) EXPECT_EQ(DoubleToText(c.x), c.text);

  struct SingleCase { float x; const char* text; };
  // Singles keep seven significant digits, so 1234567 is written plainly and 12345678 becomes
  // 1.234568E+07.
  const SingleCase singles[] = {
      {0.1f, "0.1"}, {20.833334f, "20.83333"}, {1023.57f, "1023.57"}, {62.5f, "62.5"}, {33.33f, "33.33"},
      {1234567.0f, "1234567"}, {1e7f, "1E+07"}, {12345678.0f, "1.234568E+07"}, {-1.5e-5f, "-1.5E-05"},
      {3.4028235e38f, "3.402823E+38"}, {0.0f, "0"},
  };
  for (const auto& c : singles) EXPECT_EQ(SingleToText(c.x), c.text);

  ScopedRegionalSettings german(German());
  EXPECT_EQ(DoubleToText(12.5), "12,5");
  EXPECT_EQ(DoubleToText(-1.5e-5), "-1,5E-05");
  EXPECT_EQ(SingleToText(0.25f), "0,25");
  EXPECT_EQ(CStr(Variant(Currency{125000})), "12,5");
  EXPECT_EQ(CStr(Variant(7.5)), "7,5");
  // What CStr writes, the strict conversions read back under the same profile.
  EXPECT_EQ(CDbl(Variant(CStr(Variant(0.1)))), 0.1);
  // Seven digits do not bring back 20.833334f exactly, so the result is compared with the reading
  // of the written text and not with the original value.
  EXPECT_EQ(CSng(Variant(CStr(Variant(20.833334f)))), CSng(Variant("20,83333")));
}

TEST(ConversionsTest, RoundFixAndIntFollowThePlatform) {
  struct Case { double x; int32_t digits; double expected; };
  const Case cases[] = {
      {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {4.5, 0, 4}, {7.5, 0, 8}, {0.125, 2, 0.12}, {0.375, 2, 0.38},
      // The halves are those of the scaled Double: 2.675 x 100 is exactly 267.5, 0.285 x 100 just below 28.5.
      {2.675, 2, 2.68}, {0.285, 2, 0.28}, {1.005, 2, 1}, {123.456, 2, 123.46}, {12.345, 1, 12.3},
      {1e300, 5, 1e300}, {-0.5, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Round(c.x, c.digits), c.expected) << c.x << " " << c.digits;
  EXPECT_EQ(ErrorOf([] { Round(1.5, -1); }), err::InvalidProcedureCall);

  struct FixCase { double x; double fix; double integer; };
  // Fix cuts towards zero and Int goes down to the next whole number, so they differ only for
  // negative fractions: -2.5 gives -2 and -3.
  const FixCase wholes[] = {{2.5, 2, 2}, {-2.5, -2, -3}, {-0.1, 0, -1}, {7, 7, 7}, {-7.9, -7, -8}};
  for (const auto& c : wholes) {
    EXPECT_EQ(Fix(c.x), c.fix) << c.x;
    EXPECT_EQ(Int(c.x), c.integer) << c.x;
  }
}

TEST(ConversionsTest, IntegerDivisionAndModRoundOperandsFirst) {
  struct Case { double a, b; int32_t quotient, remainder; int32_t error; };
  const Case cases[] = {
      {7, 2, 3, 1, 0}, {-7, 2, -3, -1, 0}, {7, -2, -3, 1, 0}, {7.5, 2, 4, 0, 0}, {6.5, 2, 3, 0, 0},
      {10, 2.5, 5, 0, 0}, {10, 3.5, 2, 2, 0}, {5.5, 2, 3, 0, 0}, {4.5, 2, 2, 0, 0},
      {5, 0.4, 0, 0, err::DivisionByZero}, {5, 0, 0, 0, err::DivisionByZero},
      {2147483648.0, 1, 0, 0, err::Overflow}, {1, -2147483649.0, 0, 0, err::Overflow},
      {INT32_MIN, 1, INT32_MIN, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t q = 0, r = 0;
    EXPECT_EQ(ErrorOf([&] { q = IntDiv(c.a, c.b); }), c.error) << c.a << " \\ " << c.b;
    EXPECT_EQ(ErrorOf([&] { r = Mod(c.a, c.b); }), c.error) << c.a << " Mod " << c.b;
    if (c.error == 0) {
      EXPECT_EQ(q, c.quotient) << c.a << " \\ " << c.b;
      EXPECT_EQ(r, c.remainder) << c.a << " Mod " << c.b;
    }
  }
  // The quotient would be 2147483648, one more than 32 bits can hold.
  EXPECT_EQ(ErrorOf([] { IntDiv(INT32_MIN, -1); }), err::Overflow);
  // The remainder is a plain 0, but in C++ this pair of operands is undefined for % as well as for
  // /, so it must not reach the built-in operator as 32-bit values.
  EXPECT_EQ(Mod(INT32_MIN, -1), 0);
}

}  // namespace
}  // namespace qor
