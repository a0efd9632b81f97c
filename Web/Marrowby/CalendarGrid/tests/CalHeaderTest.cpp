// The day header: long captions across a month end with and without a translator, the short
// form below 1120 twips a caption, the dates behind the captions, Today's forms, a click.
#include "Web/Marrowby/CalendarGrid/tests/GridTesting.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/MasterData/modFormats.h"

namespace qor::marrowby::test {
namespace {

class CalHeaderTest : public GridTest {
 protected:
  std::vector<std::string> Captions() {
    std::vector<std::string> texts;
    for (int16_t i = 1; i <= 7; ++i) texts.push_back(grid.CalHeader1.Caption(i));
    return texts;
  }
  CalHeader& header = grid.CalHeader1;
};

TEST_F(CalHeaderTest, CaptionsAcrossAMonthEndAndTheShortForm) {
  header.SetWidthWeekHeader(7 * 1500);
  grid.SetToday("2026-03-31");
  EXPECT_EQ(modFormats::FormatIsoDate(header.FirstDay()), "2026-03-29");
  EXPECT_EQ(modFormats::FormatIsoDate(header.LastDay()), "2026-04-04");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Sun,  Mar 29", "Mon,  Mar 30", "Tue,  Mar 31", "Wed,  Apr 01",
                                                  "Thu,  Apr 02", "Fri,  Apr 03", "Sat,  Apr 04"}));
  EXPECT_EQ(grid.HeaderTexts().size(), 8u);
  EXPECT_EQ(grid.HeaderTexts()[7], "Sat,  Apr 04");
  EXPECT_EQ(modFormats::FormatIsoDate(header.GetDate(4)), "2026-04-01");

  struct Case {
    int32_t width;
    bool shortForm;
    const char* first;
  };
  for (const Case& c : {Case{7 * 1120, false, "Sun,  Mar 29"}, Case{7 * 1119, true, "Sun  "}}) {
    SCOPED_TRACE(c.width);
    header.SetWidthWeekHeader(c.width);
    EXPECT_EQ(header.ShortForm(), c.shortForm);
    EXPECT_EQ(header.Caption(1), c.first);
  }
  // The short captions keep the dates.
  EXPECT_EQ(modFormats::FormatIsoDate(header.GetDate(7)), "2026-04-04");

  // Translated day and month names, cut to three letters; July's default is "July".
  auto phrases = std::make_shared<QorWebData>();
  AddTable(*phrases, "TranslationTable", "PhraseCode,PhraseText", {"Sun,Zo", "Sat,Za", "CalTitle-Month3,Maart"}, false);
  auto translator = std::make_shared<kit::Translate>();
  translator->Initialize(*phrases);
  header.SetTranslation(translator);
  header.SetWidthWeekHeader(7 * 1500);
  EXPECT_EQ(header.Caption(1), "Zo,  Maa 29");
  EXPECT_EQ(header.Caption(7), "Za,  Apr 04");
  grid.SetToday("2026/07/08");
  EXPECT_EQ(header.Caption(1), "Zo,  Jul 05");
  header.SetWidthWeekHeader(7 * 1000);
  EXPECT_EQ(header.Caption(1), "Zo");
  EXPECT_EQ(header.Caption(2), "Mon");
}

TEST_F(CalHeaderTest, TodaysFormsAndAClickOnACaption) {
  header.SetWidthWeekHeader(7 * 1500);
  struct Case {
    const char* today;
    const char* sunday;
  };
  // The clock stands on Monday 2026-03-09.
  for (const Case& c : {Case{"", "2026-03-08"}, Case{"2026-03-11", "2026-03-08"}, Case{"2026/03/14", "2026-03-08"},
                        Case{"2026-03-15", "2026-03-15"}}) {
    SCOPED_TRACE(c.today);
    grid.SetToday(c.today);
    EXPECT_EQ(modFormats::FormatIsoDate(header.FirstDay()), c.sunday);
  }
  EXPECT_THROW(grid.SetToday("the 9th"), Error);

  int clicks = 0;
  header.DayClick.Connect([&] { ++clicks; });
  header.CaptionClicked(4);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(header.IndexDay(), 4);
  EXPECT_EQ(header.Text(), "2026-03-18");
}

}  // namespace
}  // namespace qor::marrowby::test
