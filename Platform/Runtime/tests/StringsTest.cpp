/*
 * Runs the string functions, and the UTF-8 to UTF-16 conversions at the end, on literal inputs and
 * compares the results. Tables of cases drive the larger tests: one loop takes the rows in turn
 * and puts the inputs into the failure message, so that a broken row can be found. Positions start
 * at 1 and count characters, so a function that counted bytes would fail on the rows with accented
 * letters. Related functions share rows, which holds Split against the view-based pieces and
 * StrComp against TextEquals, FoldCase and TextCompareKey.
 */
#include "Platform/Runtime/Strings.h"

#include <gtest/gtest.h>

#include "testing/QorTesting.h"

#include <functional>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Utf8.h"

namespace qor {
namespace {

// "Zürich €5" is 9 characters in 12 bytes: ü is two bytes, € three.
const std::string kZ = "Z\xC3\xBCrich \xE2\x82\xAC" "5";

using qor::test::ErrorOf;

TEST(StringsTest, LengthAndCutsCountCharacters) {
  EXPECT_EQ(Len(""), 0);
  EXPECT_EQ(Len("abc"), 3);
  EXPECT_EQ(Len(kZ), 9);
  EXPECT_EQ(Len("\xF0\x9F\x98\x80"), 1);  // one character outside the BMP
  // The literal is split because a hex escape takes in the hex digits that follow it, so a b
  // written directly after \xFF would become part of the escape.
  EXPECT_EQ(Len("a\xFF" "b"), 3);         // a stray byte is one character

  // Without a length, Mid runs to the end of the text. Start 2 with length 3 takes ü, r and i,
  // which are four bytes, and start 10, just past the ninth character, gives an empty text instead
  // of an error, as does 50.
  struct Case { int32_t start; std::optional<int32_t> length; const char* mid; };
  const Case cases[] = {
      {1, std::nullopt, "Z\xC3\xBCrich \xE2\x82\xAC" "5"},
      {2, 1, "\xC3\xBC"},
      {2, 3, "\xC3\xBCri"},
      {8, std::nullopt, "\xE2\x82\xAC" "5"},
      {9, 5, "5"},
      {10, std::nullopt, ""},
      {50, 2, ""},
      {3, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mid(kZ, c.start, c.length), c.mid) << c.start;
  }
  EXPECT_EQ(Left(kZ, 2), "Z\xC3\xBC");
  EXPECT_EQ(Left(kZ, 0), "");
  EXPECT_EQ(Left(kZ, 99), kZ);
  EXPECT_EQ(Right(kZ, 2), "\xE2\x82\xAC" "5");
  EXPECT_EQ(Right(kZ, 99), kZ);
  EXPECT_EQ(Right("abc", 0), "");
}

TEST(StringsTest, BadArgumentsRaiseInvalidProcedureCall) {
  // Where -1 is a valid value, as for the start of InStrRev, the count of Replace and the limit of
  // Split, -2 is the value that must be refused. 0xD800 and 0xDC00 are surrogates, which are not
  // characters, and 0x110000 is one past the last code point.
  const std::function<void()> calls[] = {
      [] { Mid("abc", 0); },
      [] { Mid("abc", -1, 2); },
      [] { Mid("abc", 1, -1); },
      [] { Left("abc", -1); },
      [] { Right("abc", -1); },
      [] { InStr(0, "abc", "a"); },
      [] { InStrRev("abc", "a", 0); },
      [] { InStrRev("abc", "a", -2); },
      [] { Replace("abc", "a", "b", 0); },
      [] { Replace("abc", "a", "b", 1, -2); },
      [] { Split("a b", " ", -2); },
      [] { Space(-1); },
      [] { String(-1, U'x'); },
      [] { String(2, ""); },
      [] { String(2, char32_t{0xD800}); },
      [] { Asc(""); },
      [] { Chr(-1); },
      [] { Chr(0x110000); },
      [] { Chr(0xDC00); },
  };
  int i = 0;
  for (const auto& call : calls) {
    EXPECT_EQ(ErrorOf(call), err::InvalidProcedureCall) << "call " << i;
    ++i;
  }
}

TEST(StringsTest, InStrFindsCharacterPositions) {
  // An at of 0 means no match. The position is counted from the beginning of the text even when
  // the search starts later, so looking for bc in abcabc from 3 answers 5 and not 3.
  struct Case { int32_t start; const char* text; const char* find; CompareMethod cmp; int32_t at; };
  const Case cases[] = {
      {1, "abcabc", "bc", vbBinaryCompare, 2},
      {3, "abcabc", "bc", vbBinaryCompare, 5},
      {6, "abcabc", "bc", vbBinaryCompare, 0},
      {1, "abcabc", "BC", vbBinaryCompare, 0},
      {1, "abcabc", "BC", vbTextCompare, 2},
      {1, kZ.c_str(), "rich", vbBinaryCompare, 3},
      {1, kZ.c_str(), "\xE2\x82\xAC", vbBinaryCompare, 8},
      {1, kZ.c_str(), "Z\xC3\x9CR", vbTextCompare, 1},  // ZÜR finds Zür
      {3, kZ.c_str(), "5", vbBinaryCompare, 9},
      // An empty find answers start while start is within the text (or just after).
      {1, "abc", "", vbBinaryCompare, 1},
      {4, "abc", "", vbBinaryCompare, 4},
      {5, "abc", "", vbBinaryCompare, 0},
      {1, "", "", vbBinaryCompare, 0},
      {1, "", "a", vbBinaryCompare, 0},
      {9, "abc", "a", vbBinaryCompare, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InStr(c.start, c.text, c.find, c.cmp), c.at) << c.text << " / " << c.find << " @" << c.start;
  }
  EXPECT_EQ(InStr("x|y", "|"), 2);
}

TEST(StringsTest, InStrRevSearchesBackwardWithinStart) {
  // The answer is where the match begins, although start limits where it may end. With start 5 in
  // abcabc, the bc at 5 to 6 reaches too far, so the one at 2 is found. A start of -1 searches the
  // whole text, while one beyond its end, such as 4 for abc, finds nothing.
  struct Case { const char* text; const char* find; int32_t start; CompareMethod cmp; int32_t at; };
  const Case cases[] = {
      {"abcabc", "bc", -1, vbBinaryCompare, 5},
      {"abcabc", "bc", 6, vbBinaryCompare, 5},
      {"abcabc", "bc", 5, vbBinaryCompare, 2},  // the match must end by start
      {"abcabc", "bc", 2, vbBinaryCompare, 0},
      {"abcabc", "BC", -1, vbTextCompare, 5},
      {"abcabc", "BC", -1, vbBinaryCompare, 0},
      {"abc", "a", 4, vbBinaryCompare, 0},
      {"abc", "", 2, vbBinaryCompare, 2},
      {"", "a", -1, vbBinaryCompare, 0},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9", -1, vbBinaryCompare, 3},  // été
      {"\xC3\x89t\xC3\x89", "\xC3\xA9", -1, vbTextCompare, 3},    // ÉtÉ, é
      {"\xC3\x89t\xC3\x89", "\xC3\xA9", 2, vbTextCompare, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InStrRev(c.text, c.find, c.start, c.cmp), c.at) << c.text << " / " << c.find;
  }
}

TEST(StringsTest, ReplaceHonoursStartCountAndCompare) {
  // A count of -1 replaces every match and 0 none. The search goes on behind each match: in aaa
  // the first two letters become b and the last a is left without a partner. An empty find changes
  // nothing.
  struct Case { const char* text; const char* find; const char* with; int32_t start; int32_t count;
                CompareMethod cmp; const char* result; };
  const Case cases[] = {
      {"a|b|c", "|", ",", 1, -1, vbBinaryCompare, "a,b,c"},
      {"a|b|c", "|", ",", 1, 1, vbBinaryCompare, "a,b|c"},
      {"a|b|c", "|", ",", 1, 0, vbBinaryCompare, "a|b|c"},
      {"a|b|c", "|", ",", 3, -1, vbBinaryCompare, "b,c"},  // text before start is dropped
      {"a|b|c", "|", ",", 6, -1, vbBinaryCompare, ""},
      {"aaa", "aa", "b", 1, -1, vbBinaryCompare, "ba"},  // left to right, no overlap
      {"xAx", "a", "-", 1, -1, vbBinaryCompare, "xAx"},
      {"xAxa", "a", "-", 1, -1, vbTextCompare, "x-x-"},
      {"l\xC3\xB6sen", "\xC3\x96", "oe", 1, -1, vbTextCompare, "loesen"},  // Ö finds ö
      {"abc", "", "x", 1, -1, vbBinaryCompare, "abc"},
      {"", "a", "b", 1, -1, vbBinaryCompare, ""},
      {"line\r\nnext", "\r\n", " ", 1, -1, vbBinaryCompare, "line next"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Replace(c.text, c.find, c.with, c.start, c.count, c.cmp), c.result) << c.text;
  }
}

TEST(StringsTest, SplitKeepsEmptyPiecesAndEmptyTextHasNone) {
  using V = std::vector<std::string>;
  // A limit caps the number of pieces and the last one keeps the rest unsplit, so a|b|c with limit
  // 2 gives a and b|c; -1 sets no cap and 0 gives no pieces. In a%%b%%%c the second delimiter
  // takes the first two of three percent signs, which leaves %c.
  struct Case { const char* text; const char* delimiter; int32_t limit; CompareMethod cmp; V pieces; };
  const Case cases[] = {
      {"", "|", -1, vbBinaryCompare, {}},
      {"a", "|", -1, vbBinaryCompare, {"a"}},
      {"a|b", "|", -1, vbBinaryCompare, {"a", "b"}},
      {"a|b|", "|", -1, vbBinaryCompare, {"a", "b", ""}},
      {"|", "|", -1, vbBinaryCompare, {"", ""}},
      {"||a", "|", -1, vbBinaryCompare, {"", "", "a"}},
      {"a%%b%%%c", "%%", -1, vbBinaryCompare, {"a", "b", "%c"}},
      {"a b", "", -1, vbBinaryCompare, {"a b"}},
      {"a|b|c", "|", 2, vbBinaryCompare, {"a", "b|c"}},
      {"a|b|c", "|", 1, vbBinaryCompare, {"a|b|c"}},
      {"a|b|c", "|", 0, vbBinaryCompare, {}},
      {"1x2X3", "x", -1, vbBinaryCompare, {"1", "2X3"}},
      {"1x2X3", "x", -1, vbTextCompare, {"1", "2", "3"}},
      {"a b  c", " ", -1, vbBinaryCompare, {"a", "b", "", "c"}},
      {"\xC3\xA9~\xE2\x82\xAC", "~", -1, vbBinaryCompare, {"\xC3\xA9", "\xE2\x82\xAC"}},
      {"a\xC3\x89" "b\xC3\xA9" "c", "\xC3\xA9", -1, vbTextCompare, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Split(c.text, c.delimiter, c.limit, c.cmp), c.pieces) << c.text << " / " << c.delimiter;
    // The view form gives the same pieces for a one-character delimiter.
    if (std::string_view(c.delimiter).size() != 1 || c.limit != -1 || c.cmp != vbBinaryCompare) continue;
    V viewed;
    const size_t count = ForEachPiece(c.text, c.delimiter[0], [&](std::string_view p) { viewed.emplace_back(p); });
    EXPECT_EQ(viewed, c.pieces) << c.text;
    EXPECT_EQ(count, c.pieces.size()) << c.text;
    EXPECT_EQ(PieceCount(c.text, c.delimiter[0]), c.pieces.size()) << c.text;
    // The two slots hold the first pieces, but count covers all of them. For ||a the count is 3
    // with two empty pieces kept, and for an empty text it is 0 and both slots read as empty.
    const FirstPieces<2> first(c.text, c.delimiter[0]);
    EXPECT_EQ(first.count, c.pieces.size()) << c.text;
    for (size_t i = 0; i < 2; ++i)
      EXPECT_EQ(first.piece[i], i < c.pieces.size() ? c.pieces[i] : "") << c.text << " piece " << i;
  }
  EXPECT_EQ(Join(Split("a|b||c", "|"), "|"), "a|b||c");
  EXPECT_EQ(Join({}, ","), "");
  EXPECT_EQ(Join({"x"}, ","), "x");
  EXPECT_EQ(Join({"x", "", "y"}, " - "), "x -  - y");
  // The explicit lengths are needed because a zero byte would end a plain literal early; the
  // pieces add up to 2 + 0 + 1 + 3 = 6 bytes.
  EXPECT_EQ(Concat({"ab", "", "c", std::string_view("d\0e", 3)}), std::string("abcd\0e", 6));
  EXPECT_EQ(Concat({}), "");
  std::string kept = "Feld, ";
  AppendPieces(kept, {"Jonas", " (", "jfeld", ")"});
  EXPECT_EQ(kept, "Feld, Jonas (jfeld)");
}

TEST(StringsTest, TrimRemovesSpacesOnly) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(LTrim("  a b  "), "a b  ");
  EXPECT_EQ(RTrim("  a b  "), "  a b");
  EXPECT_EQ(Trim("    "), "");
  EXPECT_EQ(LTrim(" "), "");
  EXPECT_EQ(RTrim(""), "");
  // Tabs and line ends are not trimmed, and they also shield the spaces behind them: the space
  // after the leading tab stays.
  EXPECT_EQ(Trim("\t a \r\n"), "\t a \r\n");
}

TEST(StringsTest, CaseMappingCoversAccentedLetters) {
  struct Case { const char* lower; const char* upper; };
  const Case cases[] = {
      {"abc xyz 09_", "ABC XYZ 09_"},
      {"\xC3\xA0\xC3\xA9\xC3\xB1\xC3\xB8\xC3\xBE", "\xC3\x80\xC3\x89\xC3\x91\xC3\x98\xC3\x9E"},  // àéñøþ
      {"\xC3\xBF", "\xC5\xB8"},                                                                // ÿ Ÿ
      {"\xC5\x82\xC5\xBE\xC4\x8D", "\xC5\x81\xC5\xBD\xC4\x8C"},                                // łžč
      {"\xCE\xB1\xCF\x89", "\xCE\x91\xCE\xA9"},                                                // αω
      {"\xD0\xB6\xD1\x91", "\xD0\x96\xD0\x81"},                                                // жё
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UCase(c.lower), c.upper) << c.lower;
    EXPECT_EQ(LCase(c.upper), c.lower) << c.upper;
  }
  // No case partner of the same length: left alone (ß, ÷, ×, µ, İ, ı).
  for (const char* same : {"\xC3\x9F", "\xC3\xB7", "\xC3\x97", "\xC2\xB5", "\xC4\xB0", "\xC4\xB1", "\xE2\x82\xAC"}) {
    EXPECT_EQ(UCase(same), same);
    EXPECT_EQ(LCase(same), same);
  }
  EXPECT_EQ(UCase("a\xFF" "b"), "A\xFF" "B");  // a stray byte survives
}

TEST(StringsTest, StrCompAndTextEquality) {
  struct Case { const char* a; const char* b; int32_t binary; int32_t text; };
  const Case cases[] = {
      {"abc", "abc", 0, 0},
      {"abc", "ABC", 1, 0},
      {"ABC", "abd", -1, -1},
      {"a", "ab", -1, -1},
      {"", "", 0, 0},
      {"", "a", -1, -1},
      {"b", "A", 1, 1},
      {"_", "a", -1, -1},
      {"Z\xC3\xBC", "Z\xC3\x9C", 1, 0},  // Zü vs ZÜ
      {"\xC3\xA9", "f", 1, 1},           // by code point, not by locale
      {"a\xFF", "a\xF4\x8F\xBF\xBF", 1, 1},  // a stray byte after every character
      {"\xCE\xA3x", "\xCF\x82y", -1, -1},  // Σ and final ς fold alike
      {"[", "a", -1, -1},                  // only letters fold: "[" stays below "a"
      {"Ab\xC3\xA9", "aB\xC3\x89", -1, 0},  // Abé vs aBÉ: the letters after ASCII ones fold too
      {"aB\xC3\xA9", "Abf", 1, 1},          // é after f once the ASCII letters agree
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrComp(c.a, c.b, vbBinaryCompare), c.binary) << c.a << " " << c.b;
    // Swapping the arguments must turn the sign round, or a sort built on the comparison would
    // have no consistent order.
    EXPECT_EQ(StrComp(c.b, c.a, vbBinaryCompare), -c.binary) << c.a << " " << c.b;
    EXPECT_EQ(StrComp(c.a, c.b, vbTextCompare), c.text) << c.a << " " << c.b;
    EXPECT_EQ(TextEquals(c.a, c.b), c.text == 0) << c.a << " " << c.b;
    EXPECT_EQ(TextEquals(c.a, c.b, vbBinaryCompare), c.binary == 0) << c.a << " " << c.b;
    EXPECT_EQ(FoldCase(c.a) == FoldCase(c.b), c.text == 0) << c.a << " " << c.b;
    // The keys are compared as plain strings and must give the order of the text comparison. The
    // result of compare may be any positive or negative number, so it is reduced to -1, 0 or 1
    // first.
    const int byKey = TextCompareKey(c.a).compare(TextCompareKey(c.b));
    EXPECT_EQ(byKey < 0 ? -1 : byKey > 0 ? 1 : 0, c.text) << c.a << " " << c.b;
  }
  EXPECT_TRUE(TextEquals("\xCE\xA3", "\xCF\x82"));  // Σ and final ς
  // A single capital is enough to make a text count as not folded, whether it is ASCII or
  // accented.
  EXPECT_TRUE(IsFolded("abc-\xC3\xA9"));
  EXPECT_FALSE(IsFolded("abC"));
  EXPECT_FALSE(IsFolded("\xC3\x89"));
}

TEST(StringsTest, CharactersAndCodes) {
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(Space(0), "");
  EXPECT_EQ(String(3, U'-'), "---");
  EXPECT_EQ(String(2, U'\u20AC'), "\xE2\x82\xAC\xE2\x82\xAC");
  // Given a text, String repeats its first character and not its first byte: étude taken twice
  // gives four bytes.
  EXPECT_EQ(String(2, "\xC3\xA9tude"), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(String(0, "x"), "");
  struct Case { int32_t code; const char* text; };
  const Case cases[] = {{65, "A"}, {0xE9, "\xC3\xA9"}, {0x20AC, "\xE2\x82\xAC"}, {0x1F600, "\xF0\x9F\x98\x80"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Chr(c.code), c.text);
    EXPECT_EQ(Asc(c.text), c.code);
  }
  // The count constructor is needed here, since a literal holding only a zero byte would compare
  // as an empty text.
  EXPECT_EQ(Chr(0), std::string(1, '\0'));
  EXPECT_EQ(Chr(1), "\x01");
  EXPECT_EQ(Asc("abc"), 97);
}

}  // namespace
}  // namespace qor

// UTF-16 code units: plain, two- and three-byte characters one unit each, a character above
// U+FFFF as its surrogate pair, and a stray byte as the one character it stands for.
TEST(Utf16Test, CodeUnitsOfEachKindOfCharacter) {
  EXPECT_EQ(qor::utf8::ToUtf16(""), u"");
  EXPECT_EQ(qor::utf8::ToUtf16("Aé€"), (std::u16string{u'A', u'\u00E9', u'\u20AC'}));
  // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, are added to 0xD800 and its lower
  // ten, 0x200, to 0xDC00, which gives D83D and DE00.
  EXPECT_EQ(qor::utf8::ToUtf16("\xF0\x9F\x98\x80"), (std::u16string{char16_t(0xD83D), char16_t(0xDE00)}));
  EXPECT_EQ(qor::utf8::ToUtf16("a\xFFz"), (std::u16string{u'a', char16_t(0xFF), u'z'}));
  // As bytes, low byte first, a pair's units each so.
  EXPECT_EQ(qor::utf8::ToUtf16LE("A\xE2\x82\xAC\xF0\x9F\x98\x80"), std::string("A\0\xAC\x20\x3D\xD8\x00\xDE", 8));
}

// And back: each kind of character round trips; a surrogate without its partner (alone, at
// the end, or reversed) is U+FFFD.
TEST(Utf16Test, TextOfCodeUnits) {
  for (const char* text : {"", "Aé€", "\xF0\x9F\x98\x80z"}) EXPECT_EQ(qor::utf8::FromUtf16(qor::utf8::ToUtf16(text)), text);
  // Only the lone surrogate is replaced; the z after it is still read as a character of its own.
  EXPECT_EQ(qor::utf8::FromUtf16(std::u16string{u'a', char16_t(0xD83D), u'z'}), "a\xEF\xBF\xBDz");
  EXPECT_EQ(qor::utf8::FromUtf16(std::u16string{u'a', char16_t(0xD83D)}), "a\xEF\xBF\xBD");
  EXPECT_EQ(qor::utf8::FromUtf16(std::u16string{char16_t(0xDE00), char16_t(0xD83D)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
