#include "Platform/Forms/ComboListWindow.h"

#include <algorithm>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Internal/ControlMetrics.h"
#include "Platform/Forms/Internal/DropDownPlace.h"
#include "Platform/Forms/PaintContext.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"

namespace qor::forms {

namespace {
constexpr int kBarWidth = kScrollBar;  // the scroll bar's width, as the box's button
constexpr int kRowPadding = 2;  // above and below an entry's text
}  // namespace

ComboListWindow::ComboListWindow(ComboBox& box)
    : Control(nullptr, box.Name() + ".List", "ComboLBox"), box_(box) {
  SetVisible(false);
  SetBackColor(gfx::vbWindowBackground);
  Font() = box.Font();
}

ComboListWindow::~ComboListWindow() {
  if (InputRouter::Capture() == this) InputRouter::ReleaseCapture();
}

int ComboListWindow::Rows() const { return std::clamp(box_.ListCount(), 1, ComboBox::kListRows); }

int ComboListWindow::RowHeight() const {
  return std::max(1, const_cast<ComboBox&>(box_).Font().Metrics().Height) + 2 * kRowPadding;
}

bool ComboListWindow::HasScrollBar() const { return box_.ListCount() > ComboBox::kListRows; }

gfx::Rect ComboListWindow::EntryRect(int index) const {
  const int row = index - box_.TopIndex();
  if (index < 0 || index >= box_.ListCount() || row < 0 || row >= Rows()) return {};
  const int right = PixelWidth() - 1 - (HasScrollBar() ? kBarWidth : 0);
  return {1, 1 + row * RowHeight(), right, 1 + (row + 1) * RowHeight()};
}

int ComboListWindow::EntryAt(int px, int py) const {
  for (int i = box_.TopIndex(); i < box_.ListCount() && i < box_.TopIndex() + Rows(); ++i)
    if (EntryRect(i).Contains(px, py)) return i;
  return -1;
}

void ComboListWindow::Place() {
  const int w = std::max(box_.PixelWidth(), box_.DroppedWidth()), h = Rows() * RowHeight() + 2;
  const gfx::Point at = DropDownPlace(box_, w, h);
  Move(static_cast<double>(at.X * kTwipsPerPixel), static_cast<double>(at.Y * kTwipsPerPixel),
       static_cast<double>(w * kTwipsPerPixel), static_cast<double>(h * kTwipsPerPixel));
}

void ComboListWindow::Follow() {
  const int chosen = box_.ListIndex();
  if (chosen >= 0 && (chosen < box_.TopIndex() || chosen >= box_.TopIndex() + Rows())) box_.SetTopIndex(chosen);
  hot_ = chosen;
  if (!Visible()) {
    Font() = box_.Font();
    Place();
  }
  Invalidate();
}

void ComboListWindow::ScrollBy(int rows) {
  const int last = std::max(0, box_.ListCount() - Rows());
  const int to = std::clamp(box_.TopIndex() + rows, 0, last);
  if (to == box_.TopIndex()) return;
  box_.SetTopIndex(to);
  Invalidate();
}

void ComboListWindow::BoxMouse(uint32_t m, WParam wParam, LParam lParam) {
  const gfx::Point d = DropDownOffset(box_, *this);
  // The list is under the pointer only when the input came in at its window: input at the
  // box's window is over that window, wherever the list stands on the screen. (The wheel
  // carries the point in the window's pixels; it only scrolls here.)
  Mouse(m, wParam, LowWordSigned(lParam) + d.X, HighWordSigned(lParam) + d.Y, InputRouter::PointerWindow() == this);
}

void ComboListWindow::Mouse(uint32_t m, WParam wParam, int px, int py, bool over) {
  const bool inside = over && px >= 0 && py >= 0 && px < PixelWidth() && py < PixelHeight();
  if (!over) px = py = -1;
  switch (m) {
    case msg::WM_MOUSEMOVE:
      if (const int at = EntryAt(px, py); at >= 0 && at != hot_) {
        hot_ = at;
        Invalidate();
      }
      return;
    case msg::WM_LBUTTONDOWN:
    case msg::WM_LBUTTONDBLCLK:
    case msg::WM_RBUTTONDOWN:
    case msg::WM_MBUTTONDOWN: {
      if (inside) {
        if (HasScrollBar() && px >= PixelWidth() - 1 - kBarWidth) {
          // The bar's arrows scroll a row, its track a page.
          const int rows = Rows(), h = PixelHeight();
          ScrollBy(py < kBarWidth ? -1 : py >= h - kBarWidth ? 1 : py < h / 2 ? -(rows - 1) : rows - 1);
        }
        return;
      }
      PressOutsideDropDown(box_, *this, m, ShiftOf(wParam), [this] { box_.CloseList(); });
      return;
    }
    case msg::WM_LBUTTONUP:
      if (const int at = EntryAt(px, py); inside && at >= 0) box_.PickFromList(at);
      return;
    case msg::WM_MOUSEWHEEL:
      ScrollBy(-3 * (HighWordSigned(static_cast<LParam>(wParam)) / msg::WHEEL_DELTA));
      return;
    default:
      return;
  }
}

LResult ComboListWindow::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  switch (m) {
    case msg::WM_MOUSEMOVE:
    case msg::WM_LBUTTONDOWN:
    case msg::WM_LBUTTONDBLCLK:
    case msg::WM_RBUTTONDOWN:
    case msg::WM_MBUTTONDOWN:
    case msg::WM_LBUTTONUP:
      Mouse(m, wParam, LowWordSigned(lParam), HighWordSigned(lParam), true);
      return 0;
    case msg::WM_MOUSEWHEEL:
      Mouse(m, wParam, 0, 0, true);
      return 0;
    case msg::WM_KEYDOWN:
    case msg::WM_KEYUP:
    case msg::WM_CHAR:
      // The box keeps the keys while its list is open.
      return Window::SendMessage(box_.hWnd(), m, wParam, lParam);
    default:
      return Control::WindowMessage(m, wParam, lParam);
  }
}

void ComboListWindow::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  flat::Fill(dc, {0, 0, w, h}, BackColor());
  flat::Frame(dc, {0, 0, w, h}, flat::kFrame);
  for (int i = box_.TopIndex(); i < box_.ListCount() && i < box_.TopIndex() + Rows(); ++i) {
    const gfx::Rect r = EntryRect(i);
    gfx::Color color = box_.ForeColor();
    if (i == hot_) {
      flat::Fill(dc, r, gfx::vbHighlight);
      color = gfx::vbHighlightText;
    }
    flat::Text(dc, box_.List(i), {r.Left + 2, r.Top, r.Right - 2, r.Bottom}, gfx::DT_SINGLELINE | gfx::DT_VCENTER,
               Font(), color, true);
  }
  if (HasScrollBar())
    flat::VScrollBar(dc, {w - 1 - kBarWidth, 1, w - 1, h - 1}, box_.TopIndex(), Rows(), box_.ListCount());
}

}  // namespace qor::forms
