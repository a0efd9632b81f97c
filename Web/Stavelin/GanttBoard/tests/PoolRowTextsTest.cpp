#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/PoolRowTexts.h"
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

}  // namespace
}  // namespace qor::stavelin::test
