#pragma once
// CalTitle: the bar between the calendar's toolbar and its grid. It holds the week the
// calendar shows (Sunday to Saturday) and lets the user move it: the month and year combo
// boxes jump to the week of the first day of a month, "<" and ">" move one week, and a
// label shows the week as "<month> <day> - <month> <day>". The week stays inside the
// calendar's bounds (ConfigGlobals' CalendarMinDate and CalendarMaxDate: a step past them
// is taken back one week) and every change is told by events.
//
// Captions go through the translator given with SetTranslate ("CalTitle-Month",
// "CalTitle-Year", "CalTitle-Month<n>"); without one the month names are the regional
// profile's. The date of a chosen month is built from the numbers of the combo boxes,
// never parsed from a text.
//
// Stored properties: "Font" (read and written) and "Today" (read, default today; never
// written, so every load starts at today's week).

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/ControlKit/Translate.h"

namespace qor::marrowby {

class ConfigGlobals;

class CalTitle : public forms::UserControl {
 public:
  CalTitle(forms::Control& container, std::string name, const ConfigGlobals& globals);

  void SetTranslate(std::shared_ptr<const kit::Translate> translator) { translator_ = std::move(translator); }
  // Nothing sets it: always empty.
  const std::string& startDate() const { return startDate_; }
  const gfx::Font& Font() const override { return font_; }
  void SetFont(const gfx::Font& font) override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) override;
  // The current date as short date text; writing a date text ("" for today) shows its week.
  std::string Today() const;
  void SetToday(const std::string& text);
  // The Sunday and the Saturday of the current date's week, as short date text.
  std::string FirstDate() const;
  std::string LastDate() const;
  Date CurDate() const { return curDate_; }

  // The first display after loading: fills the combo boxes, shows InitialDate's week.
  void SetCalendarFirstDisplay();
  // The week of the month and year chosen in the combo boxes.
  void CalculateCalendar();
  // Brings the combo boxes and texts in line with the current date; raises PeriodChanged.
  void ResetControl();
  // Keeps the week inside the calendar's bounds (one week's step).
  void GetNewCurDate();

  // A month was chosen: the week's Sunday and Saturday, before the label changes.
  Event<Date&, Date&> PeriodChanging;
  Event<> HeaderClick;
  Event<> PeriodChanged;

  forms::CommandButton cmdCalHeader{*this, "cmdCalHeader"};
  forms::Frame fraCalTitle{*this, "fraCalTitle"};
  forms::Label lblCurMonth{fraCalTitle, "lblCurMonth"};
  forms::Label lblMonth{fraCalTitle, "lblMonth"};
  forms::ComboBox cboMonth{fraCalTitle, "cboMonth"};
  forms::Label lblYear{fraCalTitle, "lblYear"};
  forms::ComboBox cboYear{fraCalTitle, "cboYear"};
  forms::CommandButton cmdScrollBack{fraCalTitle, "cmdScroll"};     // cmdScroll(1), "<"
  forms::CommandButton cmdScrollForward{fraCalTitle, "cmdScroll"};  // cmdScroll(2), ">"

 private:
  std::string Phrase(const std::string& code, const std::string& fallback) const;
  // The label's name of month 1..12.
  std::string MonthCaption(int month) const;
  void ShowWeekLabel();
  void Scroll(int days);
  void LayoutTitleBar();
  void RefreshTitleCaptions();
  void UserControl_Initialize();
  void UserControl_ReadProperties(forms::PropertyBag& bag);
  void UserControl_WriteProperties(forms::PropertyBag& bag);

  const ConfigGlobals& globals_;
  gfx::Font font_;
  bool enabled_ = true;
  Date initialDate_;
  std::string startDate_;
  bool busy_ = false;
  Date curDate_;
  std::shared_ptr<const kit::Translate> translator_;
  std::string firstMonthName_, lastMonthName_;
  bool laying_ = false;
};

}  // namespace qor::marrowby
