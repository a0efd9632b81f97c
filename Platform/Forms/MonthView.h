#pragma once
// The month view: one month of days in seven columns, a title with the month and year
// between two arrows that turn the month, the weekday names, and a line for today.
// A person picks a day with the mouse (Shift extends a range when MultiSelect is on)
// or moves the selection with the keys (the arrows by a day or a week, PageUp and
// PageDown to the same day of the month before or after); the selection always lies between
// MinDate and MaxDate and spans at most MaxSelCount days.
//
// Events: a person's press on a day moves the selection and raises SelChange (its
// Cancel puts the old selection back); the release over the same day raises
// DateClick with that day, after MouseUp and before Click. Setting Value, SelStart or
// SelEnd from code raises neither, as the platform's messages that set the selection
// send no notification.
//
// Dates are whole days: a time part given to a setter is dropped.

#include <set>
#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Runtime/Variant.h"

namespace qor::forms {

class MonthView : public Control {
 public:
  MonthView(Control& container, std::string name);
  std::string TypeName() const override { return "MonthView"; }

  // The selected day (the start of a range). Setting it selects that one day and shows
  // its month; a date outside MinDate..MaxDate is error 380, a value that is not a date
  // error 13 (texts are read as CDate reads them).
  Date Value() const { return selStart_; }
  void SetValue(const Variant& v);
  // The earliest and latest days a person can pick (default 1753-01-01 and
  // 9999-12-31). A bound past the other is error 380; a selection outside the new
  // bounds is moved inside them.
  Date MinDate() const { return min_; }
  void SetMinDate(const Variant& v);
  Date MaxDate() const { return max_; }
  void SetMaxDate(const Variant& v);
  // Whether a range can be picked; turning it off leaves the start day selected.
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  // The longest range in days, 1 or more (else 380); default 7. A longer selection is
  // cut to it from its start.
  int MaxSelCount() const { return maxSelCount_; }
  void SetMaxSelCount(int v);
  // The first and last day of the selection (the same day without MultiSelect). SelStart
  // keeps the range's length where it can; SelEnd before SelStart, a range longer than
  // MaxSelCount or a day outside the bounds is 380. Without MultiSelect either selects
  // the one day.
  Date SelStart() const { return selStart_; }
  void SetSelStart(const Variant& v);
  Date SelEnd() const { return selEnd_; }
  void SetSelEnd(const Variant& v);
  // Whether a day is drawn bold.
  bool DayBold(const Variant& day) const;
  void SetDayBold(const Variant& day, bool bold);
  // The first day of the week, vbSunday (1, default) to vbSaturday (7), else 380.
  int StartOfWeek() const { return startOfWeek_; }
  void SetStartOfWeek(int v);
  // The month shown (1..12) and its year.
  int Month() const { return shownMonth_; }
  int Year() const { return shownYear_; }
  // Whether the today line is shown (default true).
  bool ShowToday() const { return showToday_; }
  void SetShowToday(bool v) { SetShown(showToday_, v); }
  // Colours: the title's band and text, the days' background, days of the months
  // before and after; ForeColor is the colour of the month's own days.
  OleColor TitleBackColor() const { return titleBack_; }
  void SetTitleBackColor(OleColor c) { SetShown(titleBack_, c); }
  OleColor TitleForeColor() const { return titleFore_; }
  void SetTitleForeColor(OleColor c) { SetShown(titleFore_, c); }
  OleColor MonthBackColor() const { return monthBack_; }
  void SetMonthBackColor(OleColor c) { SetShown(monthBack_, c); }
  OleColor TrailingForeColor() const { return trailingFore_; }
  void SetTrailingForeColor(OleColor c) { SetShown(trailingFore_, c); }

  // A person's actions, routed as mouse input at the day's cell or the title's arrow;
  // false when the day is not shown, the control is hidden or disabled. ClickDate with
  // vbShiftMask extends the range.
  bool ClickDate(const Variant& day, int shift = 0);
  // The day's cell in the calendar's pixels; empty when the shown month does not draw it.
  gfx::Rect DateRect(const Variant& day) const;
  bool ClickNextMonth();
  bool ClickPreviousMonth();
  // The title's arrow that turns to the next month (or the previous one), in pixels.
  gfx::Rect ArrowRect(bool next) const;

  // The day under a point of the control (pixels), or nullopt (title, names, today).
  std::optional<Date> HitDate(int x, int y) const;

  Event<Date> DateClick;                // DateClicked
  Event<Date, Date, bool&> SelChange;   // StartDate, EndDate, Cancel

  void Draw(const PaintContext& pc) override;
  bool DrawsFocus() const override { return true; }

 protected:
  MonthView(Control& container, std::string name, std::string className);
  // A month view that is a top-level window of its own (a picker's dropped calendar).
  MonthView(std::nullptr_t, std::string name, std::string className);
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  void UserClicked() override;
  void KeyDownAction(int keyCode, int shift) override;
  // Turns the shown month by delta when that month still holds a day in the bounds.
  bool Turn(int delta);

 private:
  void Init();
  struct Layout {
    int cellW, cellH, titleH, namesTop, gridTop, todayTop;
  };
  Layout Geometry() const;
  // The first day drawn: a week or part of one before the first of the month.
  int64_t FirstShownDay() const;
  gfx::Rect CellOf(int64_t day) const;
  void Show(int year, int month);
  // A person's choice of a range: SelChange, Cancel undoes it; answers whether it stood.
  bool PersonSelects(int64_t start, int64_t end);
  void SetRange(int64_t start, int64_t end);
  int64_t Clamp(int64_t day) const;

  int64_t min_day() const { return static_cast<int64_t>(min_.serial); }
  int64_t max_day() const { return static_cast<int64_t>(max_.serial); }

  Date selStart_{}, selEnd_{};
  Date min_{}, max_{};
  bool multiSelect_ = false;
  int maxSelCount_ = 7;
  int startOfWeek_ = 1;
  bool showToday_ = true;
  int shownYear_ = 0, shownMonth_ = 0;
  std::set<int64_t> bold_;
  OleColor titleBack_ = gfx::vbActiveTitleBar;
  OleColor titleFore_ = gfx::vbTitleBarText;
  OleColor monthBack_ = gfx::vbWindowBackground;
  OleColor trailingFore_ = gfx::vbGrayText;
  // The day a press went down on (a release over it is a DateClick) and the anchor of
  // a Shift range.
  std::optional<int64_t> pressed_;
  int64_t anchor_ = 0;
};

}  // namespace qor::forms
