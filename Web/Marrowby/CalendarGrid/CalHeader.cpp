#include "Web/Marrowby/CalendarGrid/CalHeader.h"

#include <algorithm>
#include <cmath>

#include "Platform/Gfx/Constants.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/MasterData/modFormats.h"

namespace qor::marrowby {
namespace {

const char* const kDayKeys[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthDefaults[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr double kLongFormWidth = 1120;

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// "yyyy-mm-dd" or "yyyy/mm/dd", else a short date of the regional profile (13 when neither).
Date ReadDate(const std::string& Text) {
  Date day{};
  if (modFormats::ReadIsoDate(Replace(Text, "/", "-"), day)) return day;
  return CDate(Variant(Text));
}

}  // namespace

CalHeader::CalHeader(forms::Control& container, std::string name)
    : forms::UserControl(container, std::move(name), "CalHeader") {
  SetScaleMode(gfx::vbTwips);
  fraCalTitle.SetBorderStyle(0);
  for (int16_t i = 1; i <= 7; ++i) {
    auto label = std::make_unique<forms::Label>(fraCalTitle, "lblWeekHeader");
    label->SetAlignment(2);
    label->SetBorderStyle(1);
    label->SetMousePointer(1);
    label->Click.Connect([this, i] { CaptionClicked(i); });
    lblWeekHeader.push_back(std::move(label));
  }
  today_ = Clock::Today();
  first_ = modFormats::WeekStartDate(today_);
  last_ = modFormats::WeekEndDate(today_);
  Resize.Connect([this] { TryStep([&] { Arrange(); }); });
}

CalHeader::~CalHeader() = default;

std::string CalHeader::Today() const { return ShortDateText(today_); }

void CalHeader::SetToday(const std::string& Value) {
  today_ = Value.empty() ? Clock::Today() : ReadDate(Value);
  ResetControl();
  PropertyChanged("Today");
}

void CalHeader::SetLeftWeekHeader(int32_t Value) {
  left_ = Value;
  fraCalTitle.SetLeft(Value);
  PropertyChanged("LeftWeekHeader");
}

void CalHeader::SetWidthWeekHeader(int32_t Value) {
  width_ = Value;
  fraCalTitle.SetWidth(Value);
  Arrange();
}

std::string CalHeader::FirstDate() const { return ShortDateText(first_); }
std::string CalHeader::LastDate() const { return ShortDateText(last_); }

void CalHeader::Arrange() {
  fraCalTitle.SetTop(0);
  fraCalTitle.SetLeft(left_);
  PlaceHeader();
  if (short_) {
    GetShortHeaderText();
  } else {
    std::string first = FirstDate(), last = LastDate();
    WeekShown.Raise(first, last);
  }
}

void CalHeader::PlaceHeader() {
  const double w = std::round(fraCalTitle.Width() / 7);
  const double h = ScaleHeight();
  fraCalTitle.SetHeight(h);
  double left = 0;
  for (size_t i = 0; i < lblWeekHeader.size(); ++i) {
    forms::Label& caption = *lblWeekHeader[i];
    caption.Move(left, 0, w, h);
    if (i == 0) short_ = caption.Width() < kLongFormWidth;
    left = caption.Left() + caption.Width();
  }
}

void CalHeader::SetCalendarFirstDisplay() {
  first_ = modFormats::WeekStartDate(today_);
  last_ = modFormats::WeekEndDate(today_);
  PlaceHeader();
  if (!short_) {
    std::string first = FirstDate(), last = LastDate();
    GetHeaderText(first, last);
  } else {
    ShortHeaderNeeded.Raise();
  }
}

void CalHeader::ResetControl() {
  std::string first = ShortDateText(modFormats::WeekStartDate(today_));
  std::string last = ShortDateText(modFormats::WeekEndDate(today_));
  WeekShown.Raise(first, last);
}

std::vector<std::string> CalHeader::DayNames() const {
  std::vector<std::string> names;
  for (const char* key : kDayKeys) names.push_back(translator_->Phrase(key, key));
  return names;
}

std::vector<std::string> CalHeader::MonthNames() const {
  std::vector<std::string> names;
  for (int m = 1; m <= 12; ++m)
    names.push_back(qor::Left(translator_->Phrase("CalTitle-Month" + std::to_string(m), kMonthDefaults[m - 1]), 3));
  return names;
}

std::vector<std::string> CalHeader::GetHeaderText(std::string& First, std::string& Last) {
  if (First.empty()) First = FirstDate(); else first_ = ReadDate(First);
  if (Last.empty()) Last = LastDate(); else last_ = ReadDate(Last);
  std::vector<Date> dates(7);
  dates[0] = first_;
  for (int16_t i = 2; i <= 6; ++i) modFormats::ReadIsoDate(modFormats::WeekdayIsoDate(first_, i), dates[i - 1]);
  dates[6] = last_;
  std::vector<std::string> days, months;
  if (translator_) {
    days = DayNames();
    months = MonthNames();
  }
  std::vector<std::string> texts(8);
  for (int i = 0; i < 7; ++i) {
    const Date d = dates[static_cast<size_t>(i)];
    const std::string dd = TwoDigits(modFormats::DayOfMonth(d));
    std::string caption;
    if (translator_) {
      caption = days[static_cast<size_t>(i)] + ",  " + months[static_cast<size_t>(Month(d) - 1)] + " " + dd;
    } else {
      caption = std::string(kDayKeys[i]) + ",  " + MonthName(Month(d), true) + " " + dd;
    }
    lblWeekHeader[static_cast<size_t>(i)]->SetCaption(caption);
    lblWeekHeader[static_cast<size_t>(i)]->SetTag(modFormats::FormatIsoDate(d));
    texts[static_cast<size_t>(i) + 1] = caption;
  }
  return texts;
}

void CalHeader::GetShortHeaderText() {
  const std::vector<std::string> days = translator_ ? DayNames() : std::vector<std::string>{};
  for (size_t i = 0; i < 7; ++i)
    lblWeekHeader[i]->SetCaption(translator_ ? days[i] : std::string(kDayKeys[i]) + "  ");
}

Date CalHeader::GetDate(int16_t Index) const {
  if (Index < 1 || Index > 7) qor::Raise(err::SubscriptOutOfRange, "CalHeader.GetDate");
  Date day{};
  const std::string& tag = lblWeekHeader[static_cast<size_t>(Index - 1)]->Tag();
  if (!modFormats::ReadIsoDate(tag, day)) qor::Raise(err::TypeMismatch, "CalHeader.GetDate");
  return day;
}

const std::string& CalHeader::Caption(int16_t Index) const {
  return lblWeekHeader[static_cast<size_t>(std::clamp<int16_t>(Index, 1, 7) - 1)]->Caption();
}

void CalHeader::CaptionClicked(int16_t Index) {
  text_ = lblWeekHeader[static_cast<size_t>(Index - 1)]->Tag();
  indexDay_ = Index;
  DayClick.Raise();
}

}  // namespace qor::marrowby
