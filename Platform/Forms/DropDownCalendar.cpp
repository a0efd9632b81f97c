#include "Platform/Forms/DropDownCalendar.h"

#include "Platform/Forms/DTPicker.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Internal/DropDownPlace.h"
#include "Platform/Runtime/DateTime.h"

namespace qor::forms {

DropDownCalendar::DropDownCalendar(DTPicker& picker)
    : MonthView(nullptr, picker.Name() + ".Calendar", "SysMonthCal32"), picker_(picker) {
  SetVisible(false);
}

DropDownCalendar::~DropDownCalendar() = default;

void DropDownCalendar::Open() {
  // The latest day opened up first, so that the picker's bounds never pass the ones before.
  SetMaxDate(Variant(DateSerial(9999, 12, 31)));
  SetMinDate(Variant(picker_.MinDate()));
  SetMaxDate(Variant(picker_.MaxDate()));
  SetValue(Variant(DatePartOnly(picker_.value_)));
  SetBackColor(picker_.CalendarBackColor());
  SetMonthBackColor(picker_.CalendarBackColor());
  SetForeColor(picker_.CalendarForeColor());
  SetTitleBackColor(picker_.CalendarTitleBackColor());
  SetTitleForeColor(picker_.CalendarTitleForeColor());
  SetTrailingForeColor(picker_.CalendarTrailingForeColor());
  Font() = picker_.Font();
  Place();
  Invalidate();
  SetVisible(true);
}

void DropDownCalendar::Place() {
  const int w = PixelWidth(), h = PixelHeight();
  const gfx::Point at = DropDownPlace(picker_, w, h);
  Move(static_cast<double>(at.X * kTwipsPerPixel), static_cast<double>(at.Y * kTwipsPerPixel),
       static_cast<double>(w * kTwipsPerPixel), static_cast<double>(h * kTwipsPerPixel));
}

void DropDownCalendar::PickerMouse(uint32_t m, WParam wParam, LParam lParam) {
  // The calendar is under the pointer only when the input came in at its window: input at the
  // picker's window is over that window, wherever the calendar stands on the screen.
  const bool over = InputRouter::PointerWindow() == this;
  const gfx::Point d = DropDownOffset(picker_, *this);
  const int px = over ? LowWordSigned(lParam) + d.X : -1, py = over ? HighWordSigned(lParam) + d.Y : -1;
  const bool inside = over && gfx::Rect{0, 0, PixelWidth(), PixelHeight()}.Contains(px, py);
  switch (m) {
    case msg::WM_LBUTTONDOWN:
    case msg::WM_LBUTTONDBLCLK:
    case msg::WM_RBUTTONDOWN:
    case msg::WM_MBUTTONDOWN:
      if (!inside) {
        PressOutsideDropDown(picker_, *this, m, ShiftOf(wParam), [this] { picker_.CloseCalendar(); });
        return;
      }
      // Each press of a double click is a press on the calendar: the first one's click
      // already chose and closed it.
      if (m == msg::WM_LBUTTONDOWN || m == msg::WM_LBUTTONDBLCLK)
        Window::SendMessage(hWnd(), msg::WM_LBUTTONDOWN, wParam, MakeLParam(px, py));
      return;
    case msg::WM_MOUSEMOVE:
    case msg::WM_LBUTTONUP:
      Window::SendMessage(hWnd(), m, wParam, MakeLParam(px, py));
      return;
    case msg::WM_MOUSEWHEEL:
      // A notch away from the person turns back a month, as the arrows do.
      Turn(HighWordSigned(static_cast<LParam>(wParam)) > 0 ? -1 : 1);
      return;
    default:
      return;
  }
}

LResult DropDownCalendar::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  switch (m) {
    case msg::WM_KEYDOWN:
    case msg::WM_KEYUP:
    case msg::WM_CHAR:
      // The picker keeps the keys while its calendar is open.
      return Window::SendMessage(picker_.hWnd(), m, wParam, lParam);
    default:
      return MonthView::WindowMessage(m, wParam, lParam);
  }
}

}  // namespace qor::forms
