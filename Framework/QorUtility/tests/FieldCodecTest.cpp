#include "Framework/QorUtility/FieldCodec.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Framework/QorUtility/tests/FieldCodecReference.h"

namespace qor {
namespace {

using Fields = std::vector<std::string>;

// The fields SplitSeparated decodes, one text each (each after the first past one ',').
Fields SeparatedFields(std::string_view row) {
  std::string text = "stale";
  std::vector<uint32_t> ends = {99};
  FieldCodec::SplitSeparated(row, text, ends);
  Fields fields;
  uint32_t from = 0;
  for (uint32_t end : ends) {
    if (from > 0) {
      EXPECT_EQ(text[from - 1], ',') << row;
    }
    fields.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  EXPECT_EQ(text.size() + 1, from) << row;
  return fields;
}

TEST(FieldCodecTest, EncodesAndDecodesTheDocumentedExample) {
  const Fields values = {"a", "b,c", "say \"hi\"", "", "x\r\ny"};
  const std::string line = FieldCodec::Join(values);
  EXPECT_EQ(line, "a,\"b,c\",\"say \"\"hi\"\"\",,xy");
  EXPECT_EQ(FieldCodec::Split(line), (Fields{"a", "b,c", "say \"hi\"", "", "xy"}));
}

TEST(FieldCodecTest, DecodesMalformedInputWithoutRefusing) {
  struct Case { const char* row; Fields fields; };
  const Case cases[] = {
      {"", {""}},
      {"a,b,", {"a", "b", ""}},
      {",", {"", ""}},
      {"a,,b", {"a", "", "b"}},
      {"\"a,b", {"\"a,b"}},           // never closed: runs to the end, keeps its quote
      {"\"a,b\"", {"a,b"}},
      {"\"a\"b,c", {"\"a\"b", "c"}},  // balanced before its end: quotes stay
      {"ab\"\"c", {"ab\"c"}},         // pairs are undoubled in unquoted fields too
      {"\"a\"\"b\",c", {"a\"b", "c"}},
      {"\"\"", {""}},
      {"\"", {"\""}},
      {"\"\"\"\"", {"\""}},
      {" \"a,b\"", {" \"a", "b\""}},  // a blank first makes the field unquoted
      {" a , b", {" a ", " b"}},
      {"a\rb,c\nd", {"a\rb", "c\nd"}},
      {"\"x,\"\"y\"\",z\",w", {"x,\"y\",z", "w"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldCodec::Split(c.row), c.fields) << "row: " << c.row;
    EXPECT_EQ(SeparatedFields(c.row), c.fields) << "row: " << c.row;
  }
}

TEST(FieldCodecTest, EncodesEdgeValues) {
  struct Case { Fields values; const char* line; };
  const Case cases[] = {
      {{}, ""},
      {{""}, ""},
      {{"\""}, "\"\"\"\""},
      {{"\r\n"}, ""},
      {{"a\rb", "c\nd"}, "a\rb,c\nd"},
      {{" a ", " b"}, " a , b"},
      {{"a\r\n,b"}, "\"a,b\""},
      {{"a\r\r\n\nb"}, "ab"},  // pairs brought together by a removal go too
      {{"\r\r\r\nx\n"}, "\r\rx\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldCodec::Join(c.values), c.line);
  // An empty list comes back as one empty value; one empty value comes back unchanged.
  EXPECT_EQ(FieldCodec::Split(FieldCodec::Join({})), (Fields{""}));
  EXPECT_EQ(FieldCodec::Split(FieldCodec::Join({""})), (Fields{""}));
}

TEST(FieldCodecTest, RoundTripsValuesWithoutCrLf) {
  const Fields values = {"\"", ",", "\"\"", "a\"", "\"a", "  ", "é,ü", "x\ry"};
  EXPECT_EQ(FieldCodec::Split(FieldCodec::Join(values)), values);
}

}  // namespace
}  // namespace qor

namespace qor {
namespace {

TEST(FieldCodecTest, SeparatedSplitAndSingleFieldHoldTheSameFields) {
  // Long fields too: words of eight bytes are decoded at once, the rest byte by byte.
  for (const char* row : {"", "a,\"b,c\",\"say \"\"hi\"\"\",,xy", "\"a,b", " \"a,b\"", ",,",
                          "0123456789,\"abcdefgh,ijklmnop\",\"q\"\"rstuvwxyz\"\"\",0123456789abcdef\"x,\"abcdefghijk\"tail,"
                          "\"\"\"\"\"\"\"\"\"\",\"unterminated field, long enough"}) {
    const Fields fields = SeparatedFields(row);
    EXPECT_EQ(fields, FieldCodec::Split(row)) << row;
    // Fields picked by position, one at a time and all at once in reverse order; a position
    // past the last field appends only the separator.
    std::string all = "<";
    std::vector<size_t> reversed;
    std::string expected = "<";
    for (size_t pos = fields.size() + 1; pos-- > 0;) {
      reversed.push_back(pos);
      expected += (pos < fields.size() ? fields[pos] : std::string()) + "|";
      std::string one = "<";
      const size_t positions[] = {pos};
      FieldCodec::AppendDecodedFields(row, positions, '|', one);
      EXPECT_EQ(one, "<" + (pos < fields.size() ? fields[pos] : std::string()) + "|") << row;
    }
    FieldCodec::AppendDecodedFields(row, reversed, '|', all);
    EXPECT_EQ(all, expected) << row;
  }
}

}  // namespace
}  // namespace qor

namespace qor {
namespace {

// A row made printable for a failure message: quotes, commas and other bytes as they are,
// control and high bytes as \xNN.
std::string Shown(std::string_view row) {
  std::string out;
  for (unsigned char c : row) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      const char* hex = "0123456789ABCDEF";
      out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
    }
  }
  return out;
}

// The fast forms scan sixteen bytes at a time (with SSE2), then eight, then one: the rows
// put quotes and commas on both sides of those steps.
TEST(FieldCodecReferenceTest, FastFormsAgreeOnTrickyRows) {
  const std::string b15(15, 'a'), b16(16, 'b'), b17(17, 'c'), b32(32, 'd');
  const std::string rows[] = {
      b15 + ",", b16 + ",", b17 + ",", b15 + "\"", b16 + "\"\"", b17 + "\"x\"",
      "\"" + b15 + "\"", "\"" + b16 + "\"", "\"" + b15 + "\"\"" + b16 + "\"",   // doubled quote on a block edge
      "\"" + b16 + "," + b15 + "\"," + b16,                                      // comma inside a long quoted field
      "\"" + b32 + ",",                                                          // never closed, long
      "\"" + b15 + "\"" + b16 + "," + b17,                                       // closed early, field goes on
      std::string(16, ','), std::string(17, ','), std::string(33, ','),
      std::string(16, '"'), std::string(17, '"'), std::string(32, '"'), std::string(33, '"'),
      std::string(15, '"') + "," + std::string(16, '"'),
      b16 + std::string("\0,\0\"", 4) + b16,                                     // NUL bytes are text
      "\xC3\xA9\xFF\x80" + b15 + ",\"\xE2\x82\xAC," + b16 + "\"",               // high bytes are text
      "a\"\"," + b32 + "\"\"\"," + b17 + "\"",
  };
  for (const std::string& row : rows) EXPECT_EQ(FieldCodecReference::Disagreement(row), "") << Shown(row);
}

// Rows of lengths around the block sizes (and shorter than one) with two separators, quotes
// or carriage returns placed at every pair of offsets up to 40, as they are and inside a
// quoted first field.
TEST(FieldCodecReferenceTest, FastFormsAgreeWithSeparatorsAtEveryOffset) {
  const char marks[] = {',', '"', '\r'};
  for (size_t length : {1, 9, 15, 16, 17, 31, 32, 33, 41, 48}) {
    std::string base(length, ' ');
    for (size_t i = 0; i < length; ++i) base[i] = static_cast<char>('a' + i % 26);
    const size_t last = std::min<size_t>(length, 41);
    for (size_t i = 0; i < last; ++i) {
      for (size_t j = i; j < last; ++j) {
        for (char first : marks) {
          for (char second : marks) {
            std::string row = base;
            row[i] = first;
            row[j] = second;
            for (const std::string& r : {row, "\"" + row}) {
              const std::string wrong = FieldCodecReference::Disagreement(r);
              if (!wrong.empty()) FAIL() << wrong << " differs on " << Shown(r);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace qor
