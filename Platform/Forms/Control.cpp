#include "Platform/Forms/Control.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "Platform/Gfx/Canvas.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Region.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/UserInput.h"

namespace qor::forms {
namespace {

constexpr int kDragThresholdPixels = 4;  // a drag starts once the pointer moved this far

// Whole pixels of a length in twips, rounded down (a hair of slack absorbs the rounding
// of a scale's conversion: 10 pixels in a user scale are 150 twips, not 149.99...).
int TwipsToPixels(double twips) { return static_cast<int>(std::floor(twips / kTwipsPerPixel + 1e-6)); }


int ButtonsOf(WParam wParam) {
  int buttons = 0;
  if (wParam & msg::MK_LBUTTON) buttons |= vbLeftButton;
  if (wParam & msg::MK_RBUTTON) buttons |= vbRightButton;
  if (wParam & msg::MK_MBUTTON) buttons |= vbMiddleButton;
  return buttons;
}

}  // namespace

int Control::ShiftOf(WParam wParam) {
  int shift = 0;
  if (wParam & msg::MK_SHIFT) shift |= vbShiftMask;
  if (wParam & msg::MK_CONTROL) shift |= vbCtrlMask;
  if (UserInput::IsKeyDown(vbKeyMenu)) shift |= vbAltMask;
  return shift;
}

WindowProc Control::ClassProc(std::shared_ptr<Control*> self) {
  return [self](HWnd hWnd, uint32_t m, WParam wp, LParam lp) -> LResult {
    if (!*self) return Window::DefWindowProc(hWnd, m, wp, lp);
    return (*self)->WindowMessage(m, wp, lp);
  };
}

int Control::PixelsFromScaleX(float x) const { return static_cast<int>(std::lround(x / kTwipsPerPixel)); }
int Control::PixelsFromScaleY(float y) const { return static_cast<int>(std::lround(y / kTwipsPerPixel)); }

Control::Control(Control& container, std::string name, std::string className)
    : name_(std::move(name)), container_(&container), self_(std::make_shared<Control*>(this)) {
  hWnd_ = Window::Create(className, "", ClassProc(self_), container.hWnd_);
  Attach();
}

Control::Control(std::nullptr_t, std::string name, std::string className)
    : name_(std::move(name)), self_(std::make_shared<Control*>(this)) {
  hWnd_ = Window::Create(className, "", ClassProc(self_), 0);
  LiveScreen::Opened(*this);
}

Control::~Control() {
  if (!container_) LiveScreen::Closed(*this);
  // Controls still inside this one (created at run time and kept elsewhere) become
  // orphans rather than pointing at a destroyed container.
  for (Control* child : children_) child->container_ = nullptr;
  focused_ = nullptr;
  InputRouter::Forget(*this);
  Detach();
  *self_ = nullptr;
  try {
    Window::Destroy(hWnd_);
  } catch (...) {
    // A procedure failing on WM_DESTROY cannot stop the control from going.
  }
}

void Control::Attach() {
  container_->children_.push_back(this);
  TopLevel().tabOrder_.push_back(this);
}

void Control::Detach() {
  if (!container_) return;
  Control& top = TopLevel();
  std::erase(top.tabOrder_, this);
  if (top.focused_ == this) top.focused_ = nullptr;
  if (top.focusGiven_ == this) top.focusGiven_ = nullptr;
  // Controls inside this one leave the tab order with it.
  for (Control* c : AllControls()) {
    std::erase(top.tabOrder_, c);
    if (top.focused_ == c) top.focused_ = nullptr;
    if (top.focusGiven_ == c) top.focusGiven_ = nullptr;
  }
  std::erase(container_->children_, this);
  container_ = nullptr;
}

double Control::Left() const {
  const gfx::Canvas* scale = container_ ? container_->ChildScale() : nullptr;
  return scale ? scale->XFromTwips(left_) : left_;
}
double Control::Top() const {
  const gfx::Canvas* scale = container_ ? container_->ChildScale() : nullptr;
  return scale ? scale->YFromTwips(top_) : top_;
}
double Control::Width() const {
  const gfx::Canvas* scale = container_ ? container_->ChildScale() : nullptr;
  return scale ? scale->WidthFromTwips(width_) : width_;
}
double Control::Height() const {
  const gfx::Canvas* scale = container_ ? container_->ChildScale() : nullptr;
  return scale ? scale->HeightFromTwips(height_) : height_;
}

int Control::PixelWidth() const { return TwipsToPixels(width_); }
int Control::PixelHeight() const { return TwipsToPixels(height_); }

void Control::Move(double left, std::optional<double> top, std::optional<double> width,
                   std::optional<double> height) {
  // Values in the container's scale become twips from its inner corner.
  const gfx::Canvas* scale = container_ ? container_->ChildScale() : nullptr;
  if ((width && *width < 0) || (height && *height < 0)) Raise(err::InvalidPropertyValue, name_);
  MoveTwips(scale ? scale->TwipsFromX(left) : left, top && scale ? scale->TwipsFromY(*top) : top,
            width && scale ? scale->TwipsFromWidth(*width) : width,
            height && scale ? scale->TwipsFromHeight(*height) : height);
}

void Control::MoveTwips(std::optional<double> left, std::optional<double> top, std::optional<double> width,
                        std::optional<double> height) {
  if ((width && *width < 0) || (height && *height < 0)) Raise(err::InvalidPropertyValue, name_);
  const double l = left.value_or(left_), t = top.value_or(top_);
  const double w = width.value_or(width_), h = height.value_or(height_);
  const bool resized = w != width_ || h != height_;
  const bool moved = l != left_ || t != top_;
  if (!resized && !moved) return;
  // The old place and the new one need painting; a top-level window moved on the screen
  // keeps its pixels.
  if (container_) Mark(ScreenPixelRect(), true);
  left_ = l;
  top_ = t;
  width_ = w;
  height_ = h;
  if (container_ || resized) Invalidate();
  if (!container_) LiveScreen::Changed();
  if (moved && !container_) Moved();
  if (resized) Resized();
}

void Control::SetBoundsRaw(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void Control::SetVisible(bool v) {
  if (visible_ == v) return;
  if (!v) Invalidate();
  visible_ = v;
  if (!container_ && v) LiveScreen::Shown(*this);
  if (!container_ && !v) LiveScreen::Changed();
  if (v) Invalidate();
  if (!v) MoveFocusAway();
}

void Control::SetEnabled(bool v) {
  // A disabled control (and what it holds) is drawn greyed.
  if (!SetShown(enabled_, v)) return;
  if (!v) MoveFocusAway();
}

void Control::SetFont(const gfx::Font& font) {
  if (ShowsForeColorAndFont()) SetShown(font_, font);
  else font_ = font;
}

void Control::SetForeColor(OleColor c) {
  if (ShowsForeColorAndFont()) SetShown(foreColor_, c);
  else foreColor_ = c;
}

bool Control::IsVisibleOnScreen() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->visible_) return false;
  return true;
}

bool Control::IsEnabledInTree() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_) return false;
  return true;
}

void Control::SetMousePointer(int v) {
  if (!IsMousePointer(v)) Raise(err::InvalidPropertyValue, name_ + ".MousePointer");
  mousePointer_ = v;
  LiveScreen::Changed();  // the pointer a person sees may be this one
}

void Control::ZOrder(int position) {
  if (!container_) return;
  auto& siblings = container_->children_;
  std::erase(siblings, this);
  if (position == vbSendToBack)
    siblings.insert(siblings.begin(), this);
  else
    siblings.push_back(this);
  Invalidate();  // what overlaps it is drawn in a new order
}

// ---------------------------------------------------------------- painting

void Control::Invalidate() {
  // Lists call this for every item they add: a hidden window answers before its size is read.
  if (DrawsNothing() || !TopLevel().visible_) return;
  Invalidate(gfx::Rect{0, 0, PixelWidth(), PixelHeight()});
}

void Control::Invalidate(const gfx::Rect& area) {
  // A window that is not shown records nothing (Mark): its place is not worked out either.
  if (DrawsNothing() || !TopLevel().visible_) return;
  const gfx::Rect at = ScreenPixelRect();
  Mark(area.Offset(at.Left, at.Top), true);
}

void Control::Damage(const gfx::Rect& area) {
  if (!TopLevel().visible_) return;
  const gfx::Rect at = ScreenPixelRect();
  Mark(area.Offset(at.Left, at.Top), false);
}

// Records an area of the top-level window: as damage while it is shown, and to be
// painted on the event loop (one posted WM_PAINT however many areas come before it).
void Control::Mark(const gfx::Rect& screenArea, bool paint) {
  Control& top = TopLevel();
  if (!top.visible_) return;
  const gfx::Rect area = screenArea.Intersect(gfx::Rect{0, 0, top.PixelWidth(), top.PixelHeight()});
  if (area.IsEmpty()) return;
  top.damage_ = top.damage_.Union(area);
  if (paint) {
    top.pending_ = top.pending_.Union(area);
    if (!top.paintPosted_) top.paintPosted_ = Window::PostMessage(top.hWnd_, msg::WM_PAINT);
  }
  // After the WM_PAINT, so the live screen's turn finds the area painted.
  LiveScreen::Changed();
}

void Control::Repaint() {
  ++repaintCount_;
  // Repaint paints even in a window not shown yet: the program asked for it.
  Control& top = TopLevel();
  const gfx::Rect at = ScreenPixelRect();
  top.pending_ = top.pending_.Union(gfx::Rect{0, 0, PixelWidth(), PixelHeight()}.Offset(at.Left, at.Top));
  Damage(gfx::Rect{0, 0, PixelWidth(), PixelHeight()});
  Update();
}

void Control::Update() {
  Control& top = TopLevel();
  const gfx::Rect area = std::exchange(top.pending_, gfx::Rect{});
  if (!area.IsEmpty()) top.PaintTree(area);
}

gfx::Rect Control::TakeDamage() { return std::exchange(TopLevel().damage_, gfx::Rect{}); }

// Each control whose inner area meets the area gets Painting for the part its own
// windowed children do not cover (they paint themselves), then its children get theirs.
void Control::PaintTree(const gfx::Rect& screenArea) {
  const gfx::Rect at = ScreenPixelRect();
  const gfx::Rect client = ClientRect().Offset(at.Left, at.Top);
  const gfx::Rect inside = screenArea.Intersect(client);
  if (inside.IsEmpty()) return;
  gfx::Region own = gfx::Region::FromRect(inside);
  for (Control* child : children_)
    if (child->visible_ && !child->Windowless())
      own.Combine(gfx::Region::FromRect(child->ScreenPixelRect()), gfx::RGN_DIFF);
  if (!own.IsEmpty()) Painting(own.Box().Offset(-at.Left, -at.Top));
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->visible_) children_[i]->PaintTree(inside);
}

Control& Control::TopLevel() {
  Control* c = this;
  while (c->container_) c = c->container_;
  return *c;
}

const Control& Control::TopLevel() const {
  const Control* c = this;
  while (c->container_) c = c->container_;
  return *c;
}

Form* Control::Parent() const { return dynamic_cast<Form*>(const_cast<Control*>(&TopLevel())); }

std::vector<Control*> Control::AllControls() const {
  std::vector<Control*> all;
  for (Control* child : children_) {
    all.push_back(child);
    auto inner = child->AllControls();
    all.insert(all.end(), inner.begin(), inner.end());
  }
  return all;
}

std::vector<Control*> Control::PaintOrder() const {
  std::vector<Control*> order = children_;
  std::stable_partition(order.begin(), order.end(), [](const Control* c) { return c->Windowless(); });
  return order;
}

gfx::Rect Control::ClientRect() const {
  const int ox = ClientOffsetX(), oy = ClientOffsetY();
  return gfx::Rect{ox, oy, std::max(ox, PixelWidth() - ox), std::max(oy, PixelHeight() - oy)};
}

gfx::Rect Control::ScreenPixelRect() const {
  int x = 0, y = 0;
  for (const Control* c = this; c->container_; c = c->container_) {
    const gfx::Rect inner = c->container_->ClientRect();
    x += TwipsToPixels(c->left_) + inner.Left;
    y += TwipsToPixels(c->top_) + inner.Top;
  }
  return gfx::Rect{x, y, x + PixelWidth(), y + PixelHeight()};
}

LResult Control::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  switch (m) {
    case msg::WM_SETFOCUS:
      GotFocus.Raise();
      return 0;
    case msg::WM_PAINT:
      paintPosted_ = false;
      Update();
      return 0;
    case msg::WM_KILLFOCUS:
      LostFocus.Raise();
      return 0;
    case msg::WM_KEYDOWN:
    case msg::WM_KEYUP:
    case msg::WM_CHAR:
      KeyMessage(m, wParam);
      return 0;
    case msg::WM_MOUSEMOVE:
    case msg::WM_LBUTTONDOWN:
    case msg::WM_LBUTTONUP:
    case msg::WM_LBUTTONDBLCLK:
    case msg::WM_RBUTTONDOWN:
    case msg::WM_RBUTTONUP:
    case msg::WM_RBUTTONDBLCLK:
    case msg::WM_MBUTTONDOWN:
    case msg::WM_MBUTTONUP:
    case msg::WM_MBUTTONDBLCLK:
      MouseMessage(m, wParam, lParam);
      return 0;
    default:
      return Window::DefWindowProc(hWnd_, m, wParam, lParam);
  }
}

// Keys reach the form first when it previews them, then each previewing user control around
// the control, outermost first; a handler that sets the code to 0 swallows the key for
// everything after it.
void Control::KeyMessage(uint32_t m, WParam wParam) {
  Form* form = Parent();
  std::vector<Control*> first;
  for (Control* c = container_; c && c != form; c = c->Container())
    if (c->PreviewsKeys()) first.insert(first.begin(), c);
  if (form && form != this && form->KeyPreview()) first.insert(first.begin(), form);
  int shift = UserInput::ShiftState();
  int code = static_cast<int>(wParam);
  switch (m) {
    case msg::WM_KEYDOWN:
      for (Control* c : first)
        if (code != 0) c->KeyDown.Raise(code, shift);
      if (code == 0) return;
      KeyDown.Raise(code, shift);
      if (code != 0) KeyDownAction(code, shift);
      return;
    case msg::WM_CHAR:
      for (Control* c : first)
        if (code != 0) c->KeyPress.Raise(code);
      if (code == 0) return;
      KeyPress.Raise(code);
      if (code != 0) KeyPressAction(code);
      return;
    case msg::WM_KEYUP:
      for (Control* c : first)
        if (code != 0) c->KeyUp.Raise(code, shift);
      if (code == 0) return;
      KeyUp.Raise(code, shift);
      return;
    default:
      return;
  }
}

void Control::MouseMessage(uint32_t m, WParam wParam, LParam lParam) {
  const int px = LowWordSigned(lParam);
  const int py = HighWordSigned(lParam);
  const float x = ScaleFromPixelsX(px);
  const float y = ScaleFromPixelsY(py);
  const int shift = ShiftOf(wParam);
  int button = 0;
  switch (m) {
    case msg::WM_LBUTTONDOWN: case msg::WM_LBUTTONUP: case msg::WM_LBUTTONDBLCLK: button = vbLeftButton; break;
    case msg::WM_RBUTTONDOWN: case msg::WM_RBUTTONUP: case msg::WM_RBUTTONDBLCLK: button = vbRightButton; break;
    case msg::WM_MBUTTONDOWN: case msg::WM_MBUTTONUP: case msg::WM_MBUTTONDBLCLK: button = vbMiddleButton; break;
    default: break;
  }
  switch (m) {
    case msg::WM_MOUSEMOVE: {
      MouseMove.Raise(ButtonsOf(wParam), shift, x, y);
      bool moved = std::abs(px - downX_) >= kDragThresholdPixels || std::abs(py - downY_) >= kDragThresholdPixels;
      if ((buttonsDown_ & vbLeftButton) && (wParam & msg::MK_LBUTTON) && moved &&
          oleDragMode_ == vbOLEDragAutomatic && !UserInput::Dragging()) {
        buttonsDown_ &= ~vbLeftButton;  // the drag session owns the button from here
        OLEDrag();
      }
      return;
    }
    case msg::WM_LBUTTONDOWN:
    case msg::WM_RBUTTONDOWN:
    case msg::WM_MBUTTONDOWN:
      // A press on a control that takes focus moves the focus first; a Validate that
      // cancels keeps it where it was and the press goes no further.
      if (button == vbLeftButton && CanReceiveFocus() && Focusable() && !HasFocus() && !FocusTo(this)) return;
      buttonsDown_ |= button;
      afterDoubleClick_ = false;
      downX_ = px;
      downY_ = py;
      MouseDown.Raise(button, shift, x, y);
      return;
    case msg::WM_LBUTTONUP:
    case msg::WM_RBUTTONUP:
    case msg::WM_MBUTTONUP: {
      bool wasDown = (buttonsDown_ & button) != 0;
      buttonsDown_ &= ~button;
      if (!wasDown) return;
      // The release that ends a double click is no click of its own.
      const bool ending = std::exchange(afterDoubleClick_, false);
      const bool inside = px >= 0 && py >= 0 && px < PixelWidth() && py < PixelHeight();
      const bool click = button == vbLeftButton && inside && !ending;
      // A push button clicks on the release, before its MouseUp.
      if (click && IsPushButton()) UserClicked();
      MouseUp.Raise(button, shift, x, y);
      if (click && !IsPushButton()) UserClicked();
      return;
    }
    case msg::WM_LBUTTONDBLCLK:
      // A push button takes the second press of a double click as a plain press.
      if (IsPushButton()) return MouseMessage(msg::WM_LBUTTONDOWN, wParam, lParam);
      buttonsDown_ |= button;
      afterDoubleClick_ = true;
      UserDoubleClicked();
      return;
    default:
      return;  // other buttons' double clicks raise nothing
  }
}

void Control::Draw(const PaintContext& pc) {
  pc.dc.FillRect(gfx::Rect{0, 0, PixelWidth(), PixelHeight()}, gfx::Brush::Solid(backColor_));
}

void Control::OLEDrag() { UserInput::RunDrag(*this); }

}  // namespace qor::forms
