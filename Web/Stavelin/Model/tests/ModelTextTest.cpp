#include "Web/Stavelin/Model/ModelText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"

namespace qor::stavelin {
namespace {

TEST(ModelTextTest, InvariantNumberIsJudgedAsWritingItOutWouldJudgeIt) {
  // Texts of every shape near the plain decimals the rows hold, each against the number it
  // reads as, its neighbours and the zeros: the quick judgement (and the text a write puts
  // over the field) must be the written one.
  const char* const fixed[] = {"0", "-0", "0.0", "00", "0.5", ".5", "5.", "-5", "41.0712", "-70.4344", "41.07120",
                               "007", "1e3", "123456789012345", "1234567890123456", "0.000000000000001",
                               "99999999999999.9", "-0.1", "+1", "1.5 ", "", "-", "."};
  std::mt19937 random(7);
  std::vector<std::string> texts(std::begin(fixed), std::end(fixed));
  for (int i = 0; i < 4000; ++i) {
    std::string t = random() % 3 == 0 ? "-" : "";
    const int whole = static_cast<int>(random() % 9);
    for (int d = 0; d < whole; ++d) t += static_cast<char>('0' + random() % 10);
    if (whole == 0 || random() % 2) {
      t += '.';
      const int fraction = 1 + static_cast<int>(random() % 12);
      for (int d = 0; d < fraction; ++d) t += static_cast<char>('0' + random() % 10);
    }
    texts.push_back(t);
  }
  size_t plain = 0;
  for (const std::string& text : texts) {
    const double read = Val(text);
    EXPECT_EQ(ModelText::IsInvariantNumberRead(text, read), ModelText::InvariantNumber(read) == text) << text;
    // The text a write puts over the field: none where the field is the number's text already.
    char buffer[ModelText::kInvariantNumberSize];
    EXPECT_EQ(ModelText::InvariantNumberOver(text, read, true, buffer),
              ModelText::InvariantNumber(read) == text ? std::string() : ModelText::InvariantNumber(read))
        << text;
    // The one-pass reading reads as Val, to the bit, and claims the invariant text only where
    // it is.
    bool invariant = false;
    EXPECT_EQ(std::bit_cast<uint64_t>(ModelText::ReadNumber(text, invariant)), std::bit_cast<uint64_t>(read)) << text;
    if (invariant) {
      EXPECT_EQ(ModelText::InvariantNumber(read), text);
    }
    plain += invariant;
    for (double value : {read, std::nextafter(read, 1e300), std::nextafter(read, -1e300), -read, 0.0, -0.0}) {
      SCOPED_TRACE(text + " against " + ModelText::InvariantNumber(value));
      EXPECT_EQ(ModelText::IsInvariantNumber(text, value), ModelText::InvariantNumber(value) == text);
      EXPECT_EQ(ModelText::InvariantNumberOver(text, value, false, buffer),
                ModelText::InvariantNumber(value) == text ? std::string() : ModelText::InvariantNumber(value));
    }
  }
  EXPECT_GT(plain, texts.size() / 2);
  for (const char* text : {"41.0712", "-70.4344", "0", "-0.5", "123456789012345"}) {
    bool invariant = false;
    ModelText::ReadNumber(text, invariant);
    EXPECT_TRUE(invariant) << text;
  }
  for (const char* text : {"+5", ".5", "-.5", "5.", "-0", "-0.0", "007", "1.50", "0.0", "1e3", " 1"}) {
    bool invariant = true;
    ModelText::ReadNumber(text, invariant);
    EXPECT_FALSE(invariant) << text;
  }
}

TEST(ModelTextTest, WholeNumbersReadQuicklyAsTheGeneralReadingsReadThem) {
  // Each text: LenientLong is CLng of Val (or both raise); a text taken for its number's own
  // text is that, and reads so strictly.
  const struct {
    const char* text;
    bool own;
  } cases[] = {{"480", true},      {"0", true},           {"123456789", true},   {"0480", false}, {"00", false},
               {"", false},        {"-5", false},         {"+5", false},         {" 5", false},   {"5 ", false},
               {"4.5", false},     {"5.5", false},        {"1e3", false},        {"1234567890", false},
               {"2147483648", false}, {"99999999999", false}, {"&H10", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<int32_t> general;
    try {
      general = CLng(Val(c.text));
    } catch (const Error&) {
    }
    if (general) {
      EXPECT_EQ(ModelText::LenientLong(c.text), *general);
    } else {
      EXPECT_THROW(ModelText::LenientLong(c.text), Error);
    }
    int32_t value = -1;
    ASSERT_EQ(ModelText::TryWholeNumberText(c.text, value), c.own);
    if (c.own) {
      EXPECT_EQ(ModelText::WholeNumber(value), c.text);
      EXPECT_EQ(ModelText::StrictLong(c.text), value);
    }
  }
}

TEST(ModelTextTest, BufferFormsWriteTheTextsOfTheStringForms) {
  for (int64_t value : {int64_t{0}, int64_t{-7}, int64_t{600000}, INT64_MIN, INT64_MAX}) {
    char buffer[ModelText::kWholeNumberSize];
    EXPECT_EQ(ModelText::WholeNumber(value, buffer), ModelText::WholeNumber(value));
  }
  for (double value : {0.0, -0.0, 0.30000000000000004, -70.4344, 1e300, -1e-300}) {
    char buffer[ModelText::kInvariantNumberSize];
    EXPECT_EQ(ModelText::InvariantNumber(value, buffer), ModelText::InvariantNumber(value)) << value;
  }
}

}  // namespace
}  // namespace qor::stavelin
