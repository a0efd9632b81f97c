#include "Platform/Forms/DTPicker.h"

#include <algorithm>
#include <optional>
#include <cctype>
#include <cmath>

#include "Platform/Forms/DateFieldFormat.h"
#include "Platform/Forms/DropDownCalendar.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/RegionalSettings.h"

namespace qor::forms {
namespace {

constexpr int kCheckBoxWidth = 18;
int64_t DayOf(Date d) { return static_cast<int64_t>(d.serial); }

}  // namespace

DTPicker::DTPicker(Control& container, std::string name) : DTPicker(container, std::move(name), "DTPicker") {}

DTPicker::DTPicker(Control& container, std::string name, std::string className)
    : Control(container, std::move(name), std::move(className)) {
  min_ = DateSerial(1601, 1, 1);
  max_ = DateSerial(9999, 12, 31);
  value_ = Clock::Now();
  SetBackColor(gfx::vbWindowBackground);
  SetForeColor(gfx::vbWindowText);
  MoveTwips({}, {}, 1935, 315);
  // As the platform's picker, the calendar closes when the focus goes elsewhere.
  LostFocus.Connect([this] { CloseCalendar(); });
}

DTPicker::~DTPicker() = default;

DropDownCalendar* DTPicker::DroppedCalendar() const { return dropped_ ? calendar_.get() : nullptr; }

void DTPicker::SetVisible(bool v) {
  Control::SetVisible(v);
  if (!v) CloseCalendar();
}

void DTPicker::SetEnabled(bool v) {
  Control::SetEnabled(v);
  if (!v) CloseCalendar();
}

Variant DTPicker::Value() const {
  if (checkBox_ && !checked_) return Variant::Null();
  return Variant(value_);
}

void DTPicker::SetValue(const Variant& v) {
  if (v.IsNull()) {
    if (!checkBox_) Raise(err::InvalidPropertyValue, Name() + ".Value");
    SetShown(checked_, false);
    return;
  }
  const Date d = CDate(v);
  if (DayOf(d) < DayOf(min_) || DayOf(d) > DayOf(max_)) Raise(err::InvalidPropertyValue, Name() + ".Value");
  SetShown(value_, d);
  SetShown(checked_, true);
}

void DTPicker::SetCheckBox(bool v) {
  SetShown(checkBox_, v);
  if (!v) SetShown(checked_, true);
}

void DTPicker::SetFormat(int v) {
  if (v < dtpLongDate || v > dtpCustom) Raise(err::InvalidPropertyValue, Name() + ".Format");
  SetShown(format_, v);
  MoveToField(0);
}

void DTPicker::SetCustomFormat(std::string v) {
  if (SetShown(customFormat_, std::move(v))) MoveToField(0);
}

void DTPicker::SetMinDate(const Variant& v) {
  const Date d = DatePartOnly(CDate(v));
  if (DayOf(d) > DayOf(max_)) Raise(err::InvalidPropertyValue, Name() + ".MinDate");
  min_ = d;
  if (DayOf(value_) < DayOf(min_)) SetShown(value_, Date{min_.serial + TimePartOnly(value_).serial});
}

void DTPicker::SetMaxDate(const Variant& v) {
  const Date d = DatePartOnly(CDate(v));
  if (DayOf(d) < DayOf(min_)) Raise(err::InvalidPropertyValue, Name() + ".MaxDate");
  max_ = d;
  if (DayOf(value_) > DayOf(max_)) SetShown(value_, Date{max_.serial + TimePartOnly(value_).serial});
}

std::string DTPicker::PictureInEffect() const {
  const RegionalSettings& rs = RegionalSettings::Current();
  switch (format_) {
    case dtpLongDate: return rs.longDate;
    case dtpTime: return rs.timeFormat;
    case dtpCustom: return customFormat_.empty() ? rs.shortDate : customFormat_;
    default: return rs.shortDate;
  }
}

std::string DTPicker::Text() const { return FormatPicture(value_, PictureInEffect()); }

void DTPicker::PersonSets(Date d, bool checked) {
  const bool changed = d != value_ || checked != checked_;
  SetShown(value_, d);
  SetShown(checked_, checked);
  if (changed) Change.Raise();
}

void DTPicker::PersonSetsWithin(Date d) {
  // A date past a bound stops at the bound.
  if (DayOf(d) < DayOf(min_)) d = Date{min_.serial + TimePartOnly(d).serial};
  if (DayOf(d) > DayOf(max_)) d = Date{max_.serial + TimePartOnly(d).serial};
  PersonSets(d, true);
}

namespace {
// The field the keys act on: the index's in the picture, the last when the index lies past it;
// none for a picture without fields.
std::optional<datefield::Field> FieldAt(const std::string& picture, int index) {
  const std::vector<datefield::Field> fields = datefield::Fields(picture);
  if (fields.empty()) return std::nullopt;
  return fields[std::min(static_cast<size_t>(std::max(index, 0)), fields.size() - 1)];
}
}  // namespace

void DTPicker::Step(int delta) {
  const std::optional<datefield::Field> field = FieldAt(PictureInEffect(), field_);
  if (!field || (checkBox_ && !checked_)) return;
  typed_.clear();
  advanced_ = false;
  PersonSetsWithin(datefield::Step(value_, field->kind, delta));
}

void DTPicker::MoveToField(int field) {
  typed_.clear();
  advanced_ = false;
  const int count = static_cast<int>(datefield::Fields(PictureInEffect()).size());
  field = std::clamp(field, 0, std::max(0, count - 1));
  if (field == field_) return;
  field_ = field;
  Invalidate();
}

void DTPicker::TypeDigit(char digit) {
  const std::optional<datefield::Field> field = FieldAt(PictureInEffect(), field_);
  if (!field || (checkBox_ && !checked_)) return;
  std::string typed = typed_;
  const datefield::TypedDigit t = datefield::TypeDigit(value_, *field, typed, digit);
  advanced_ = false;
  if (t.date) PersonSetsWithin(*t.date);
  if (t.full) MoveToField(field_ + 1);
  typed_ = t.full ? std::string() : typed;
  advanced_ = t.full;
}

void DTPicker::OpenCalendar() {
  if (dropped_) return;
  if (!calendar_) {
    calendar_ = std::make_unique<DropDownCalendar>(*this);
    calendar_->DateClick.Connect([this](Date day) { PickFromCalendar(day); });
  }
  dropped_ = true;
  typed_.clear();
  Invalidate();
  calendar_->Open();
  // The calendar is a window of the screen of its own, in front; the picker holds the mouse for it.
  InputRouter::SetCapture(*this);
  DropDown.Raise();
}

void DTPicker::CloseCalendar() {
  if (!std::exchange(dropped_, false)) return;
  if (InputRouter::Capture() == this) InputRouter::ReleaseCapture();
  if (calendar_) calendar_->SetVisible(false);
  Invalidate();
  CloseUp.Raise();
}

void DTPicker::PickFromCalendar(Date day) {
  if (!dropped_) return;
  const Date d = DatePartOnly(day);
  // The calendar changes the date and keeps the time of day.
  if (DayOf(d) >= DayOf(min_) && DayOf(d) <= DayOf(max_)) PersonSets(Date{d.serial + TimePartOnly(value_).serial}, true);
  CloseCalendar();
}

int DTPicker::ButtonWidth() const { return std::min(PixelWidth() / 2, 17); }

gfx::Rect DTPicker::ButtonRect() const { return {PixelWidth() - ButtonWidth(), 0, PixelWidth(), PixelHeight()}; }

LResult DTPicker::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  if (DroppedCalendar()) {
    switch (m) {
      case msg::WM_MOUSEMOVE: case msg::WM_LBUTTONDOWN: case msg::WM_LBUTTONDBLCLK: case msg::WM_RBUTTONDOWN:
      case msg::WM_MBUTTONDOWN: case msg::WM_MOUSEWHEEL:
        calendar_->PickerMouse(m, wParam, lParam);
        return 0;
      case msg::WM_LBUTTONUP:
        calendar_->PickerMouse(m, wParam, lParam);
        // The release of the press that dropped the calendar is the picker's own.
        return Control::WindowMessage(m, wParam, lParam);
      default:
        break;
    }
  }
  if (m != msg::WM_LBUTTONDOWN) return Control::WindowMessage(m, wParam, lParam);
  const LResult r = Control::WindowMessage(m, wParam, lParam);
  if (!HasFocus()) return r;  // a Validate kept the focus elsewhere
  const int x = LowWordSigned(lParam), y = HighWordSigned(lParam);
  if (checkBox_ && x < kCheckBoxWidth) {
    PersonSets(value_, !checked_);
  } else if (x >= PixelWidth() - ButtonWidth()) {
    if (upDown_) Step(y < PixelHeight() / 2 ? 1 : -1);
    else OpenCalendar();
  }
  return r;
}

void DTPicker::KeyDownAction(int keyCode, int shift) {
  const bool alt = (shift & vbAltMask) != 0;
  if (!upDown_ && (keyCode == vbKeyF1 + 3 || (alt && (keyCode == vbKeyDown || keyCode == vbKeyUp)))) {
    if (dropped_) CloseCalendar();
    else if (keyCode != vbKeyUp) OpenCalendar();
    return;
  }
  if (DroppedCalendar()) {
    switch (keyCode) {
      case vbKeyLeft: case vbKeyRight: case vbKeyUp: case vbKeyDown: case vbKeyPageUp: case vbKeyPageDown:
        calendar_->Key(keyCode);
        return;
      case vbKeyReturn: PickFromCalendar(calendar_->Value()); return;
      case vbKeyEscape: CloseCalendar(); return;
      default: return;
    }
  }
  switch (keyCode) {
    case vbKeyUp: Step(1); return;
    case vbKeyDown: Step(-1); return;
    case vbKeyLeft: MoveToField(field_ - 1); return;
    case vbKeyRight: MoveToField(field_ + 1); return;
    case vbKeySpace: if (checkBox_) PersonSets(value_, !checked_); return;
    default: return;
  }
}

void DTPicker::KeyPressAction(int keyAscii) {
  if (dropped_ || keyAscii == vbKeySpace) return;
  if (keyAscii >= '0' && keyAscii <= '9') return TypeDigit(static_cast<char>(keyAscii));
  const std::optional<datefield::Field> field = FieldAt(PictureInEffect(), field_);
  if (!field) return;
  const int letter = keyAscii | 0x20;
  if (field->kind == datefield::Kind::AmPm && (letter == 'a' || letter == 'p')) {
    if ((checkBox_ && !checked_) || (Hour(value_) >= 12) == (letter == 'p')) return;
    return PersonSetsWithin(datefield::Step(value_, datefield::Kind::AmPm, 1));
  }
  // A separator goes on to the next field, unless the field before filled itself and went on
  // already ("12/25": the month's 12 took the picker to the day).
  if (keyAscii > vbKeySpace && keyAscii < 127 && !std::isalnum(keyAscii) && !std::exchange(advanced_, false))
    MoveToField(field_ + 1);
}

namespace {
float Twips(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }
}  // namespace

bool DTPicker::ClickDropDown() {
  if (upDown_) return false;
  return UserInput::ClickAt(*this, Twips(PixelWidth() - ButtonWidth() / 2 - 1), Twips(PixelHeight() / 2));
}

bool DTPicker::PickDate(const Variant& day) {
  if (!DroppedCalendar() || !IsVisibleOnScreen() || !IsEnabledInTree()) return false;
  const Date d = DatePartOnly(CDate(day));
  DropDownCalendar& calendar = *calendar_;
  // The person's input comes in at the calendar's window, as the page sends it.
  auto click = [&](gfx::Point p) {
    InputRouter::MouseMove(calendar, 0, 0, p.X, p.Y);
    InputRouter::MouseDown(calendar, vbLeftButton, 0, p.X, p.Y);
    InputRouter::MouseUp(calendar, vbLeftButton, 0, p.X, p.Y);
  };
  // Turned to the day's month by the title's arrows first (a month without a day in the
  // bounds does not come).
  for (int turns = 0; turns < 12 * 100 && DroppedCalendar(); ++turns) {
    const int shown = calendar.Year() * 12 + calendar.Month(), wanted = Year(d) * 12 + Month(d);
    if (shown == wanted) break;
    const gfx::Rect arrow = calendar.ArrowRect(wanted > shown);
    click({(arrow.Left + arrow.Right) / 2, (arrow.Top + arrow.Bottom) / 2});
    if (calendar.Year() * 12 + calendar.Month() == shown) break;
  }
  const gfx::Rect cell = calendar.DateRect(Variant(d));
  if (!DroppedCalendar() || cell.IsEmpty()) return false;
  click({(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
  // The click picked the day when it closed the calendar (what the handlers of Change made of
  // the date is theirs).
  return !DroppedCalendar();
}

bool DTPicker::ClickCheckBox() {
  if (!checkBox_) return false;
  return UserInput::ClickAt(*this, Twips(kCheckBoxWidth / 2), Twips(PixelHeight() / 2));
}

bool DTPicker::ClickUpDown(bool up) {
  if (!upDown_) return false;
  const int h = PixelHeight();
  return UserInput::ClickAt(*this, Twips(PixelWidth() - ButtonWidth() / 2 - 1), Twips(up ? h / 4 : h * 3 / 4));
}

void DTPicker::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  const bool enabled = IsEnabledInTree();
  gfx::Rect inner{0, 0, w, h};
  inner = flat::Edge(dc, inner, gfx::EDGE_SUNKEN, gfx::BF_RECT);
  flat::Fill(dc, inner, enabled ? BackColor() : gfx::vbButtonFace);
  int textLeft = inner.Left + 2;
  if (checkBox_) {
    const int box = 13, top = (h - box) / 2, left = inner.Left + 2;
    const gfx::Rect r{left, top, left + box, top + box};
    flat::Fill(dc, r, gfx::vbWindowBackground);
    flat::Frame(dc, r, flat::kFrame);
    if (checked_) {
      gfx::DcGuard keep(dc);
      dc.SelectPen(gfx::Pen::Solid(enabled ? gfx::vbWindowText : gfx::vbGrayText, 2));
      dc.MoveTo(left + 3, top + 6);
      dc.LineTo(left + 5, top + 9);
      dc.LineTo(left + 10, top + 3);
    }
    textLeft = left + box + 4;
  }
  const int bw = ButtonWidth();
  const gfx::Rect button{inner.Right - bw, inner.Top, inner.Right, inner.Bottom};
  const gfx::Rect text{textLeft, inner.Top, button.Left - 1, inner.Bottom};
  const bool showsDate = !checkBox_ || checked_;
  flat::Text(dc, Text(), text, gfx::DT_VCENTER | gfx::DT_SINGLELINE, Font(),
             enabled && showsDate ? ForeColor() : gfx::vbGrayText, true);
  if (HasFocus()) {
    const gfx::Rect at = flat::CaptionBounds(dc, Text(), text, Font());
    dc.DrawFocusRect({at.Left - 1, std::max(inner.Top, at.Top - 1), std::min(text.Right, at.Right + 1),
                      std::min(inner.Bottom, at.Bottom + 1)});
  }
  const gfx::Color arrow = enabled ? gfx::vbButtonText : gfx::vbGrayText;
  if (upDown_) {
    const int mid = (button.Top + button.Bottom) / 2;
    const gfx::Rect upper{button.Left, button.Top, button.Right, mid}, lower{button.Left, mid, button.Right, button.Bottom};
    for (const gfx::Rect& r : {upper, lower}) {
      flat::Fill(dc, r, gfx::vbButtonFace);
      flat::Frame(dc, r, flat::kFrame);
    }
    flat::Arrow(dc, upper, 1, arrow);
    flat::Arrow(dc, lower, 0, arrow);
  } else {
    flat::Fill(dc, button, gfx::vbButtonFace);
    flat::Frame(dc, button, flat::kFrame);
    flat::Arrow(dc, button, 0, arrow);
  }
}

}  // namespace qor::forms
