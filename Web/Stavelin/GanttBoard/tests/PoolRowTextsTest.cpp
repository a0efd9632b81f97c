#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/PoolRowTexts.h"
#include "Web/Stavelin/Model/ModelText.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin::test {
namespace {

// A fill's texts with the phrases it was asked for counted.
struct Fill {
  explicit Fill(const std::string& date = "", const std::string& dateTime = "")
      : dateFormat(date), dateTimeFormat(dateTime),
        texts(dateFormat, dateTimeFormat, [this](const std::string& code, const std::string& text) {
          ++asked[code];
          return code == "ReworkFlag1" ? std::string("Yes") : text;
        }) {}
  std::string dateFormat, dateTimeFormat;
  std::map<std::string, int> asked;
  PoolRowTexts texts;
};

TEST(PoolRowTextsTest, EachDateFieldGetsItsOwnTextAsTheOrderShowsItWhetherKeptOrNot) {
  for (const auto& [dateTimeFormat, what] : std::vector<std::pair<std::string, const char*>>{
           {"", "no format"}, {" ", "a blank format"}, {"mm-dd-yyyy hh:nn", "a format"}}) {
    Fill fill("", dateTimeFormat);
    // Fields that share their date, their time, their length or nothing at all: each keeps
    // its own text, the first time and every time after.
    const std::vector<std::string> fields = {"2025-03-11 11:21:00", "2025-03-11 11:22:00", "2025-03-12 11:21:00",
                                             "2025-03-11 11:21:00", "2025-03-18",          "2025-3-1",
                                             "",                    "2025-03-12 11:21:00"};
    for (const std::string& field : fields) {
      const std::string expected =
          GantScheds::RegionalText(Workorder::RegionalDateTimeText(field), dateTimeFormat);
      EXPECT_EQ(fill.texts.DateTime(field), expected) << what << ": " << field;
    }
    EXPECT_EQ(fill.texts.DateTime("2025-3-1"), "") << "nine characters or fewer show nothing";
  }
}

TEST(PoolRowTextsTest, AFieldThatIsNoDateFailsAtEveryRowAndIsNotKept) {
  Fill fill("", "mm-dd-yyyy");
  for (int row = 0; row < 2; ++row) {
    try {
      fill.texts.DateTime("not a date at all");
      ADD_FAILURE() << "row " << row << " was given a text";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), err::TypeMismatch);
    }
  }
  EXPECT_EQ(fill.texts.DateTime("2025-03-11 11:21:00"), "03-11-2025");
}

TEST(PoolRowTextsTest, ScheduleDatesSlotTimesAndReworkFlags) {
  Fill plain;
  EXPECT_EQ(plain.texts.SchedDate(Date{0}), "");
  EXPECT_EQ(plain.texts.SchedDate(DateSerial(2025, 3, 18)), "3/18/2025");
  EXPECT_EQ(plain.texts.SchedDate(DateSerial(2025, 3, 19)), "3/19/2025");
  EXPECT_EQ(plain.texts.SchedDate(DateSerial(2025, 3, 18)), "3/18/2025");
  Fill formatted("yyyy.mm.dd");
  EXPECT_EQ(formatted.texts.SchedDate(DateSerial(2025, 3, 18)), "2025.03.18");
  EXPECT_EQ(formatted.texts.SchedDate(Date{0}), "");

  const std::vector<std::pair<int32_t, const char*>> slots = {
      {480, "08:00"}, {0, "00:00"}, {-5, "00:00"}, {1439, "23:59"}, {480, "08:00"}, {2000, "33:20"}};
  for (const auto& [minutes, text] : slots) EXPECT_EQ(plain.texts.SlotTime(minutes), text) << minutes;

  for (const char* flag : {"1", "", "0", "1", "2"})
    EXPECT_EQ(plain.texts.Rework(flag), std::string(flag) == "1" ? "Yes" : "No") << flag;
  // Each phrase is asked for once per fill, and only when a row needs it.
  EXPECT_EQ(plain.asked, (std::map<std::string, int>{{"ReworkFlag0", 1}, {"ReworkFlag1", 1}}));
  EXPECT_TRUE(formatted.asked.empty());
}

// A position's cell is the number's general text, at the edges of the fixed-point range, at
// 15 and 16 digits, for the odd values, for numbers spread over every magnitude and for
// coordinates of five and six decimals, under a point and a comma separator; and the same from
// the value's invariant text (its shortest fixed-point text) wherever it has one.
TEST(PoolRowTextsTest, APositionsTextIsTheNumbersGeneralText) {
  std::vector<double> values = {0.0, -0.0, 1e-4, 9.9999999999999e-5, 0.00012, 1e-5, 1e15, 999999999999999.0,
                                9.999999999999999e14, 99999999999999.9, 123456789012345.0, 0.1 + 0.2, 1.0 / 3,
                                41.1234, -70.0001, 1200.0, 2e14, std::pow(2.0, 53), 1e-300, 4.9e-324, 1.5e300,
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  uint64_t seed = 88172645463325252ull;
  auto next = [&seed] { return seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17, seed; };
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = next();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    values.push_back(any);
    values.push_back(std::ldexp(static_cast<double>(next() % 1000000007) / 1000000007.0, static_cast<int>(next() % 120) - 40));
    values.push_back(static_cast<double>(static_cast<int64_t>(next() % 36000000) - 18000000) / 100000.0);
    values.push_back(static_cast<double>(static_cast<int64_t>(next() % 360000000) - 180000000) / 1000000.0);
  }
  RegionalSettings comma = RegionalSettings::UnitedStates();
  comma.decimalSeparator = ",";
  for (const RegionalSettings& profile : {RegionalSettings::UnitedStates(), comma}) {
    ScopedRegionalSettings pinned(profile);
    int wrong = 0;
    int invariants = 0;
    for (double value : values) {
      const std::string expected = Format(Variant(value));
      // The same cell from the value's shortest text, where that is an invariant text.
      char digits[400];
      const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
      const std::string_view shortest(digits, written.ec == std::errc() ? static_cast<size_t>(written.ptr - digits) : 0);
      // Any such text, not only the short plain ones a row may bring: an order's load writes its
      // position back as this text (of up to 17 digits) and then hands it out with the number.
      bool invariant = false;
      if (!shortest.empty()) ModelText::ReadNumber(shortest, invariant);
      invariants += invariant ? 1 : 0;
      if (!shortest.empty()) {
        if (PoolRowTexts::Number(value, shortest) != expected && ++wrong <= 5)
          ADD_FAILURE() << "separator " << profile.decimalSeparator << ": " << PoolRowTexts::Number(value, shortest)
                        << " from " << shortest << " for " << expected;
      }
      if (PoolRowTexts::Number(value, {}) != expected && ++wrong <= 5)
        ADD_FAILURE() << "separator " << profile.decimalSeparator << ": " << PoolRowTexts::Number(value, {})
                      << " without a text for " << expected;
      if (PoolRowTexts::Number(value) == expected) continue;
      if (++wrong <= 5)
        ADD_FAILURE() << "separator " << profile.decimalSeparator << ": " << PoolRowTexts::Number(value)
                      << " for " << expected;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(invariants, 40000);
  }
}

}  // namespace
}  // namespace qor::stavelin::test
