#pragma once
// CalHeader: the day-column header over the calendar grid's day area: seven captions, Sunday
// to Saturday, of one week, each knowing its date ("yyyy-mm-dd" in its tag). The grid tells
// it where the day columns are (LeftWeekHeader, WidthWeekHeader, twips) and the current date
// (Today); it tells the grid when it shows a week (WeekShown, which the grid answers with
// GetHeaderText) or needs its short captions (ShortHeaderNeeded). Captions are long (day,
// month abbreviation, day of month) when the first caption is at least 1120 twips wide,
// else short (the day alone); with a translator the day and month names are its phrases.
// FirstDate and LastDate are short-date texts of the regional profile.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Event.h"

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class CalHeader : public forms::UserControl {
 public:
  CalHeader(forms::Control& container, std::string name);
  ~CalHeader() override;
  std::string TypeName() const override { return "CalHeader"; }

  // The date of the caption clicked last ("yyyy-mm-dd"), and its index (0 before a click).
  const std::string& Text() const { return text_; }
  int16_t IndexDay() const { return indexDay_; }
  // The current date as a short-date text; writing "" means today; the text is read as
  // "yyyy-mm-dd", "yyyy/mm/dd" or a short date (else 13), then WeekShown announces its week.
  std::string Today() const;
  void SetToday(const std::string& Value);
  Date TodayDate() const { return today_; }
  int32_t LeftWeekHeader() const { return left_; }
  void SetLeftWeekHeader(int32_t Value);
  int32_t WidthWeekHeader() const { return width_; }
  // Sizes the frame and arranges the captions (short form or WeekShown).
  void SetWidthWeekHeader(int32_t Value);
  // The shown week, as short-date texts and as dates.
  std::string FirstDate() const;
  std::string LastDate() const;
  Date FirstDay() const { return first_; }
  Date LastDay() const { return last_; }
  bool ShortForm() const { return short_; }

  // Shows the week of Today.
  void SetCalendarFirstDisplay();
  // Long captions and dates for the week from First to Last (an empty one: the current
  // bound, handed back); answers eight texts, index 0 empty.
  std::vector<std::string> GetHeaderText(std::string& First, std::string& Last);
  // The short captions; the dates stay.
  void GetShortHeaderText();
  // Raises WeekShown with the week of Today.
  void ResetControl();
  // Lays the seven captions out in the frame and chooses the form.
  void PlaceHeader();
  // The date of caption 1..7, read from its tag; 13 before any GetHeaderText.
  Date GetDate(int16_t Index) const;
  const std::string& Caption(int16_t Index) const;
  void SetTranslation(std::shared_ptr<const kit::Translate> Translator) { translator_ = std::move(Translator); }
  // The caption's click (what a person's click on it runs).
  void CaptionClicked(int16_t Index);

  Event<> DayClick;
  Event<std::string&, std::string&> WeekShown;  // first, last
  Event<> ShortHeaderNeeded;

  forms::Frame fraCalTitle{*this, "fraCalTitle"};

 private:
  void Arrange();
  std::vector<std::string> DayNames() const;
  std::vector<std::string> MonthNames() const;

  std::vector<std::unique_ptr<forms::Label>> lblWeekHeader;  // 1..7 at 0..6
  std::string text_;
  int16_t indexDay_ = 0;
  Date today_{};
  Date first_{}, last_{};
  int32_t left_ = 0, width_ = 0;
  bool short_ = false;
  std::shared_ptr<const kit::Translate> translator_;
};

}  // namespace qor::marrowby
