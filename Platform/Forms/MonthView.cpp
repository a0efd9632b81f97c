#include "Platform/Forms/MonthView.h"

#include <algorithm>

#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {
namespace {

// The whole day of a serial: its whole part, as the platform reads a date's day.
int64_t DayOf(Date d) { return static_cast<int64_t>(d.serial); }
Date DateOf(int64_t day) { return Date{static_cast<double>(day)}; }
int64_t DayOf(const Variant& v) { return DayOf(CDate(v)); }

constexpr int kArrowBox = 20;

}  // namespace

MonthView::MonthView(Control& container, std::string name) : MonthView(container, std::move(name), "MonthView") {}

MonthView::MonthView(Control& container, std::string name, std::string className)
    : Control(container, std::move(name), std::move(className)) {
  Init();
}

MonthView::MonthView(std::nullptr_t, std::string name, std::string className)
    : Control(nullptr, std::move(name), std::move(className)) {
  Init();
}

void MonthView::Init() {
  min_ = DateSerial(1753, 1, 1);
  max_ = DateSerial(9999, 12, 31);
  const int64_t today = DayOf(Clock::Today());
  selStart_ = selEnd_ = DateOf(today);
  anchor_ = today;
  Show(qor::Year(selStart_), qor::Month(selStart_));
  SetBackColor(gfx::vbWindowBackground);
  SetForeColor(gfx::vbWindowText);
  MoveTwips({}, {}, 178 * kTwipsPerPixel, 158 * kTwipsPerPixel);
}

int64_t MonthView::Clamp(int64_t day) const { return std::clamp(day, min_day(), max_day()); }

void MonthView::Show(int year, int month) {
  if (shownYear_ == year && shownMonth_ == month) return;
  shownYear_ = year;
  shownMonth_ = month;
  Invalidate();
}

void MonthView::SetRange(int64_t start, int64_t end) {
  const bool changed = DayOf(selStart_) != start || DayOf(selEnd_) != end;
  selStart_ = DateOf(start);
  selEnd_ = DateOf(end);
  anchor_ = start;
  if (changed) Invalidate();
}

void MonthView::SetValue(const Variant& v) {
  const int64_t day = DayOf(v);
  if (day < min_day() || day > max_day()) Raise(err::InvalidPropertyValue, Name() + ".Value");
  SetRange(day, day);
  Show(qor::Year(selStart_), qor::Month(selStart_));
}

void MonthView::SetMinDate(const Variant& v) {
  const int64_t day = DayOf(v);
  if (day > max_day()) Raise(err::InvalidPropertyValue, Name() + ".MinDate");
  min_ = DateOf(day);
  SetRange(Clamp(DayOf(selStart_)), Clamp(DayOf(selEnd_)));
  Invalidate();  // days before the bound are drawn grey
}

void MonthView::SetMaxDate(const Variant& v) {
  const int64_t day = DayOf(v);
  if (day < min_day()) Raise(err::InvalidPropertyValue, Name() + ".MaxDate");
  max_ = DateOf(day);
  SetRange(Clamp(DayOf(selStart_)), Clamp(DayOf(selEnd_)));
  Invalidate();
}

void MonthView::SetMultiSelect(bool v) {
  multiSelect_ = v;
  if (!v) SetRange(DayOf(selStart_), DayOf(selStart_));
}

void MonthView::SetMaxSelCount(int v) {
  if (v < 1) Raise(err::InvalidPropertyValue, Name() + ".MaxSelCount");
  maxSelCount_ = v;
  const int64_t start = DayOf(selStart_);
  SetRange(start, std::min(DayOf(selEnd_), start + v - 1));
}

void MonthView::SetSelStart(const Variant& v) {
  const int64_t day = DayOf(v);
  if (day < min_day() || day > max_day()) Raise(err::InvalidPropertyValue, Name() + ".SelStart");
  const int64_t length = multiSelect_ ? DayOf(selEnd_) - DayOf(selStart_) : 0;
  SetRange(day, std::min(day + length, max_day()));
  Show(qor::Year(selStart_), qor::Month(selStart_));
}

void MonthView::SetSelEnd(const Variant& v) {
  const int64_t day = DayOf(v);
  if (day < min_day() || day > max_day()) Raise(err::InvalidPropertyValue, Name() + ".SelEnd");
  if (!multiSelect_) return SetValue(DateOf(day));
  const int64_t start = DayOf(selStart_);
  if (day < start || day - start + 1 > maxSelCount_) Raise(err::InvalidPropertyValue, Name() + ".SelEnd");
  SetRange(start, day);
}

bool MonthView::DayBold(const Variant& day) const { return bold_.count(DayOf(day)) != 0; }

void MonthView::SetDayBold(const Variant& day, bool bold) {
  const int64_t d = DayOf(day);
  const bool changed = bold ? bold_.insert(d).second : bold_.erase(d) != 0;
  if (changed) Invalidate();
}

void MonthView::SetStartOfWeek(int v) {
  if (v < vbSunday || v > vbSaturday) Raise(err::InvalidPropertyValue, Name() + ".StartOfWeek");
  SetShown(startOfWeek_, v);
}

MonthView::Layout MonthView::Geometry() const {
  Layout g{};
  g.titleH = kArrowBox;
  g.namesTop = g.titleH + 2;
  g.gridTop = g.namesTop + 17;
  const int todayH = showToday_ ? 18 : 0;
  g.cellW = std::max(1, (PixelWidth() - 2) / 7);
  g.cellH = std::max(1, (PixelHeight() - g.gridTop - todayH - 2) / 6);
  g.todayTop = g.gridTop + 6 * g.cellH + 1;
  return g;
}

int64_t MonthView::FirstShownDay() const {
  const Date first = DateSerial(shownYear_, shownMonth_, 1);
  int lead = Weekday(first, startOfWeek_) - 1;
  if (lead == 0) lead = 7;  // a month starting a week shows the week before it too
  return DayOf(first) - lead;
}

gfx::Rect MonthView::CellOf(int64_t day) const {
  const Layout g = Geometry();
  const int64_t i = day - FirstShownDay();
  if (i < 0 || i >= 42) return {};
  const int col = static_cast<int>(i % 7), row = static_cast<int>(i / 7);
  const int left = 1 + col * g.cellW, top = g.gridTop + row * g.cellH;
  return {left, top, left + g.cellW, top + g.cellH};
}

std::optional<Date> MonthView::HitDate(int x, int y) const {
  const Layout g = Geometry();
  if (x < 1 || x >= 1 + 7 * g.cellW || y < g.gridTop || y >= g.gridTop + 6 * g.cellH) return std::nullopt;
  const int col = (x - 1) / g.cellW, row = (y - g.gridTop) / g.cellH;
  return DateOf(FirstShownDay() + row * 7 + col);
}

bool MonthView::Turn(int delta) {
  const Date first = DateSerial(shownYear_, shownMonth_ + delta, 1);
  const int64_t last = DayOf(DateSerial(shownYear_, shownMonth_ + delta + 1, 0));
  if (last < min_day() || DayOf(first) > max_day()) return false;
  Show(qor::Year(first), qor::Month(first));
  return true;
}

bool MonthView::PersonSelects(int64_t start, int64_t end) {
  const int64_t oldStart = DayOf(selStart_), oldEnd = DayOf(selEnd_), oldAnchor = anchor_;
  if (start == oldStart && end == oldEnd) return true;
  SetRange(start, end);
  bool cancel = false;
  SelChange.Raise(selStart_, selEnd_, cancel);
  if (!cancel) return true;
  SetRange(oldStart, oldEnd);
  anchor_ = oldAnchor;
  return false;
}

LResult MonthView::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  if (m != msg::WM_LBUTTONDOWN && m != msg::WM_LBUTTONDBLCLK) return Control::WindowMessage(m, wParam, lParam);
  pressed_.reset();
  const LResult r = Control::WindowMessage(m, wParam, lParam);
  if (CanReceiveFocus() && !HasFocus()) return r;  // a Validate kept the focus elsewhere
  const int x = LowWordSigned(lParam), y = HighWordSigned(lParam);
  if (y < kArrowBox) {
    if (x < kArrowBox) Turn(-1);
    else if (x >= PixelWidth() - kArrowBox) Turn(1);
    return r;
  }
  const std::optional<Date> hit = HitDate(x, y);
  if (!hit) return r;
  const int64_t day = DayOf(*hit);
  if (day < min_day() || day > max_day()) return r;
  int64_t start = day, end = day;
  const int64_t anchor = anchor_;
  if (multiSelect_ && (wParam & msg::MK_SHIFT)) {
    // The range runs from the anchor toward the day, no longer than MaxSelCount.
    start = std::min(anchor, day);
    end = std::max(anchor, day);
    if (end - start + 1 > maxSelCount_) {
      if (day < anchor) start = anchor - maxSelCount_ + 1;
      else end = anchor + maxSelCount_ - 1;
    }
  }
  if (!PersonSelects(start, end)) return r;
  if (multiSelect_ && (wParam & msg::MK_SHIFT)) anchor_ = anchor;
  // A day of the month before or after brings its month in.
  if (qor::Month(*hit) != shownMonth_ || qor::Year(*hit) != shownYear_) Show(qor::Year(*hit), qor::Month(*hit));
  pressed_ = day;
  return r;
}

void MonthView::UserClicked() {
  if (const auto day = std::exchange(pressed_, std::nullopt)) DateClick.Raise(DateOf(*day));
  Click.Raise();
}

void MonthView::KeyDownAction(int keyCode, int /*shift*/) {
  int64_t step = 0;
  switch (keyCode) {
    case vbKeyLeft: step = -1; break;
    case vbKeyRight: step = 1; break;
    case vbKeyUp: step = -7; break;
    case vbKeyDown: step = 7; break;
    case vbKeyPageUp:
    case vbKeyPageDown: {
      // The same day of the month before or after (its last day when it is shorter).
      const int delta = keyCode == vbKeyPageUp ? -1 : 1;
      const Date first = DateSerial(qor::Year(selStart_), qor::Month(selStart_) + delta, 1);
      const int last = qor::Day(DateSerial(qor::Year(first), qor::Month(first) + 1, 0));
      step = DayOf(first) + std::min(qor::Day(selStart_), last) - 1 - DayOf(selStart_);
      break;
    }
    default: return;
  }
  const int64_t day = Clamp(DayOf(selStart_) + step);
  if (PersonSelects(day, day)) Show(qor::Year(selStart_), qor::Month(selStart_));
}

gfx::Rect MonthView::DateRect(const Variant& day) const { return CellOf(DayOf(day)); }

bool MonthView::ClickDate(const Variant& day, int shift) {
  const gfx::Rect cell = DateRect(day);
  if (cell.IsEmpty()) return false;
  return UserInput::ClickAt(*this, static_cast<float>((cell.Left + cell.Right) / 2 * kTwipsPerPixel),
                            static_cast<float>((cell.Top + cell.Bottom) / 2 * kTwipsPerPixel), shift);
}

gfx::Rect MonthView::ArrowRect(bool next) const {
  return next ? gfx::Rect{PixelWidth() - kArrowBox, 0, PixelWidth(), kArrowBox} : gfx::Rect{0, 0, kArrowBox, kArrowBox};
}

namespace {
bool ClickMiddle(Control& c, const gfx::Rect& r) {
  return UserInput::ClickAt(c, static_cast<float>((r.Left + r.Right) / 2 * kTwipsPerPixel),
                            static_cast<float>((r.Top + r.Bottom) / 2 * kTwipsPerPixel));
}
}  // namespace

bool MonthView::ClickNextMonth() { return ClickMiddle(*this, ArrowRect(true)); }

bool MonthView::ClickPreviousMonth() { return ClickMiddle(*this, ArrowRect(false)); }

void MonthView::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  const Layout g = Geometry();
  const bool enabled = IsEnabledInTree();
  flat::Fill(dc, {0, 0, w, h}, monthBack_);
  // The title: month and year between the arrows.
  const gfx::Rect title{0, 0, w, g.titleH};
  flat::Fill(dc, title, titleBack_);
  gfx::Font bold = Font();
  bold.SetBold(true);
  const std::string caption = MonthName(shownMonth_) + " " + std::to_string(shownYear_);
  flat::Text(dc, caption, title, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE, bold,
             enabled ? titleFore_ : gfx::vbGrayText, true);
  flat::Arrow(dc, {0, 0, kArrowBox, g.titleH}, 2, titleFore_);
  flat::Arrow(dc, {w - kArrowBox, 0, w, g.titleH}, 3, titleFore_);
  // The weekday names over a line.
  for (int col = 0; col < 7; ++col) {
    const int weekday = (startOfWeek_ - 1 + col) % 7 + 1;
    const gfx::Rect r{1 + col * g.cellW, g.namesTop, 1 + (col + 1) * g.cellW, g.gridTop - 2};
    flat::Text(dc, WeekdayName(weekday, true), r, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE, Font(),
               enabled ? titleBack_ : gfx::vbGrayText, true);
  }
  flat::Fill(dc, {1, g.gridTop - 2, 1 + 7 * g.cellW, g.gridTop - 1}, gfx::vbButtonShadow);
  // The days: the selection highlighted, bold days in bold, today framed in red.
  const int64_t first = FirstShownDay(), today = DayOf(Clock::Today());
  const int64_t selFrom = DayOf(selStart_), selTo = DayOf(selEnd_);
  for (int64_t day = first; day < first + 42; ++day) {
    const gfx::Rect cell = CellOf(day);
    if (cell.Intersect(pc.invalid).IsEmpty()) continue;
    const Date d = DateOf(day);
    const bool own = qor::Month(d) == shownMonth_;
    const bool selected = day >= selFrom && day <= selTo;
    const bool inBounds = day >= min_day() && day <= max_day();
    gfx::Color color = own ? ForeColor() : trailingFore_;
    if (!inBounds || !enabled) color = gfx::vbGrayText;
    if (selected) {
      flat::Fill(dc, cell, enabled ? gfx::vbHighlight : gfx::vbButtonFace);
      if (enabled) color = gfx::vbHighlightText;
    }
    const gfx::Font& font = bold_.count(day) ? bold : Font();
    flat::Text(dc, std::to_string(qor::Day(d)), cell, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE, font,
               color, true);
    if (day == today) flat::Frame(dc, cell, gfx::vbRed);
    if (selected && day == selFrom && HasFocus()) dc.DrawFocusRect({cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1});
  }
  if (showToday_) {
    const gfx::Rect line{1, g.todayTop, w - 1, h - 1};
    flat::Text(dc, "Today: " + ShortDateText(DateOf(today)), line, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE,
               bold, enabled ? ForeColor() : gfx::vbGrayText, true);
  }
  flat::Frame(dc, {0, 0, w, h}, flat::kFrame);
}

}  // namespace qor::forms
