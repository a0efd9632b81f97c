#include "Platform/Forms/Form.h"

#include <cmath>

#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Window.h"
#include "Platform/Forms/WindowStyles.h"

namespace qor::forms {
namespace {

constexpr int kTitleBarPixels = 19;
constexpr int kToolTitleBarPixels = 16;
constexpr int kMenuBarPixels = 19;
// Space left and right of each caption on the menu bar.
constexpr int kMenuCaptionPadding = 6;

}  // namespace

Form::Form(std::string name, std::string className)
    : CanvasControl(nullptr, name, "Form"), className_(className.empty() ? name : std::move(className)) {
  visible_ = false;
  SetBoundsRaw(0, 0, 4800, 3600);
}

Form::~Form() {
  // A form going away leaves the loaded list and the screen without events.
  if (loaded_) Forms::Remove(*this);
  Screen::Forget(*this);
  for (Form* f : Forms::All())
    if (f->owner_ == this) f->owner_ = nullptr;
}

void Form::SetCaption(std::string caption) {
  const bool changed = caption != caption_;
  caption_ = std::move(caption);
  Window::SetText(hWnd(), caption_);
  if (!changed) return;
  Invalidate(TitleBar());
  LiveScreen::Changed();  // a page shows the caption too
}

void Form::SetFont(const gfx::Font& font) {
  if (font == Font()) return;
  CanvasControl::SetFont(font);
  Invalidate(TitleBar());
}

gfx::Rect Form::TitleBar() const {
  const int b = BorderPixels(), c = TitleBarPixels();
  return c > 0 ? gfx::Rect{b, b, PixelWidth() - b, b + c} : gfx::Rect{};
}

gfx::Rect Form::MenuBar() const {
  const int b = BorderPixels(), top = b + TitleBarPixels(), m = MenuBarPixels();
  return m > 0 ? gfx::Rect{b, top, PixelWidth() - b, top + m} : gfx::Rect{};
}

std::vector<Menu*> Form::MenuBarItems() const {
  std::vector<Menu*> items;
  for (Control* c : Controls())
    if (auto* m = dynamic_cast<Menu*>(c); m && m->Visible()) items.push_back(m);
  return items;
}

int Form::MenuBarPixels() const {
  if (borderStyle_ == vbBSNone) return 0;
  return MenuBarItems().empty() ? 0 : kMenuBarPixels;
}

std::vector<std::pair<Menu*, gfx::Rect>> Form::MenuBarLayout() const {
  std::vector<std::pair<Menu*, gfx::Rect>> cells;
  const gfx::Rect bar = MenuBar();
  if (bar.IsEmpty()) return cells;
  const gfx::Font font;  // menus are drawn in the system font, not the form's
  int x = bar.Left;
  for (Menu* m : MenuBarItems()) {
    const int w = static_cast<int>(std::ceil(font.TextWidthExact(m->PlainCaption()) - 1e-9)) + 2 * kMenuCaptionPadding;
    cells.push_back({m, gfx::Rect{x, bar.Top, x + w, bar.Bottom}});
    x += w;
  }
  return cells;
}

bool Form::PressMenuBar(int x, int y) {
  for (const auto& [menu, cell] : MenuBarLayout()) {
    if (!cell.Contains(x, y)) continue;
    if (Screen::ActiveForm() != this) Activated();
    if (!menu->Enabled()) return true;
    // The menu drops down from the caption's lower left corner.
    if (menu->Items().empty()) {
      menu->Choose();
    } else {
      const double px = cell.Left - ClientOffsetX(), py = cell.Bottom - ClientOffsetY();
      PopupMenu(*this, *menu, 0, static_cast<float>(ScaleLeft() + ScaleX(px, gfx::vbPixels, ScaleMode())),
                static_cast<float>(ScaleTop() + ScaleY(py, gfx::vbPixels, ScaleMode())));
    }
    return true;
  }
  return false;
}

void Form::DrawMenuBar(gfx::DeviceContext& dc) const {
  using namespace gfx;
  const Rect bar = MenuBar();
  if (bar.IsEmpty()) return;
  dc.FillRect(bar, Brush::Solid(vbMenuBar));
  const gfx::Font font;
  dc.SelectFont(font);
  dc.SetBkMode(TRANSPARENT);
  // The caption starts on a whole pixel row, as a label's does, so its access key's
  // underline lands on the pixels.
  const int lineH = dc.GetTextMetrics().Height;
  for (const auto& [menu, cell] : MenuBarLayout()) {
    dc.SetTextColor(menu->Enabled() ? vbMenuText : vbGrayText);
    Rect text{cell.Left, cell.Top + (cell.Height() - lineH) / 2, cell.Right, cell.Bottom};
    dc.DrawText(menu->Caption(), text, DT_CENTER | DT_SINGLELINE);
  }
}

void Form::SetBorderStyle(int style) {
  if (style < vbBSNone || style > vbSizableToolWindow) Raise(err::InvalidPropertyValue, Name() + ".BorderStyle");
  const double innerW = std::max(0.0, Width() - 2 * BorderPixels() * kTwipsPerPixel);
  const double innerH = std::max(0.0, Height() - (2 * BorderPixels() + CaptionPixels()) * kTwipsPerPixel);
  borderStyle_ = style;
  thickFrame_ = style == vbSizable || style == vbSizableToolWindow;
  captionBits_ = style == vbBSNone ? 0 : ws::WS_CAPTION;
  SetClientSize(innerW, innerH);
}

uint32_t Form::WindowStyle() const {
  uint32_t style = otherStyle_ | captionBits_;
  if (thickFrame_) style |= ws::WS_THICKFRAME;
  if (controlBox_) style |= ws::WS_SYSMENU;
  if (minButton_) style |= ws::WS_MINIMIZEBOX;
  if (maxButton_) style |= ws::WS_MAXIMIZEBOX;
  return style;
}

void Form::SetWindowStyle(uint32_t style) {
  constexpr uint32_t kDriven = ws::WS_CAPTION | ws::WS_THICKFRAME | ws::WS_SYSMENU | ws::WS_MINIMIZEBOX |
                               ws::WS_MAXIMIZEBOX;
  captionBits_ = style & ws::WS_CAPTION;
  thickFrame_ = (style & ws::WS_THICKFRAME) != 0;
  controlBox_ = (style & ws::WS_SYSMENU) != 0;
  minButton_ = (style & ws::WS_MINIMIZEBOX) != 0;
  maxButton_ = (style & ws::WS_MAXIMIZEBOX) != 0;
  otherStyle_ = style & ~kDriven;
  Invalidate();
}

uint32_t Form::WindowExStyle() const {
  uint32_t style = otherExStyle_;
  if (showInTaskbar_) style |= ws::WS_EX_APPWINDOW;
  if (Window::IsTopMost(hWnd())) style |= ws::WS_EX_TOPMOST;
  return style;
}

void Form::SetWindowExStyle(uint32_t style) {
  showInTaskbar_ = (style & ws::WS_EX_APPWINDOW) != 0;
  otherExStyle_ = style & ~(ws::WS_EX_APPWINDOW | ws::WS_EX_TOPMOST);
  Invalidate();
}

LResult Form::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  switch (m) {
    case ws::WM_POPUPSYSTEMMENU:
      systemMenuRequests_.push_back({LowWordSigned(lParam), HighWordSigned(lParam)});
      return 0;
    case ws::WM_NCLBUTTONDOWN:
      if (wParam == ws::HTCAPTION) {
        moving_ = true;
        InputRouter::SetCapture(*this);
      }
      return 0;
    case msg::WM_LBUTTONDOWN:
      lastDownX_ = LowWordSigned(lParam);
      lastDownY_ = HighWordSigned(lParam);
      break;
    case msg::WM_MOUSEMOVE:
      if (moving_) {
        Move(Left() + (LowWordSigned(lParam) - lastDownX_) * kTwipsPerPixel,
             Top() + (HighWordSigned(lParam) - lastDownY_) * kTwipsPerPixel);
        return 0;
      }
      break;
    case msg::WM_LBUTTONUP:
      if (moving_) {
        moving_ = false;
        InputRouter::ReleaseCapture();
        return 0;
      }
      break;
    default:
      break;
  }
  return CanvasControl::WindowMessage(m, wParam, lParam);
}

void Form::SetStartUpPosition(int position) {
  if (position < vbStartUpManual || position > vbStartUpWindowsDefault)
    Raise(err::InvalidPropertyValue, Name() + ".StartUpPosition");
  startUpPosition_ = position;
}

int Form::BorderPixels() const {
  if (thickFrame_) return 4;
  return borderStyle_ == vbBSNone ? 0 : 3;
}

int Form::CaptionPixels() const { return TitleBarPixels() + MenuBarPixels(); }

int Form::TitleBarPixels() const {
  if (captionBits_ != ws::WS_CAPTION) return 0;
  switch (borderStyle_) {
    case vbBSNone: return 0;
    case vbFixedToolWindow:
    case vbSizableToolWindow: return kToolTitleBarPixels;
    default: return kTitleBarPixels;
  }
}

gfx::Rect Form::ClientRect() const {
  const int b = BorderPixels(), c = CaptionPixels();
  return gfx::Rect{b, b + c, std::max(b, PixelWidth() - b), std::max(b + c, PixelHeight() - b)};
}

void Form::SetClientSize(double width, double height) {
  if (width < 0 || height < 0) Raise(err::InvalidPropertyValue, Name());
  Move(Left(), Top(), width + 2 * BorderPixels() * kTwipsPerPixel,
       height + (2 * BorderPixels() + CaptionPixels()) * kTwipsPerPixel);
}

void Form::SetWindowState(int state) {
  if (state != vbNormal && state != vbMinimized && state != vbMaximized)
    Raise(err::InvalidPropertyValue, Name() + ".WindowState");
  if (state == windowState_) return;
  if (windowState_ == vbNormal) normal_ = NormalPlace();
  windowState_ = state;
  if (state == vbMaximized) Move(0, 0, Screen::Width(), Screen::Height());
  if (state == vbNormal) Move(normal_.left, normal_.top, normal_.width, normal_.height);
}

Form::Place Form::NormalPlace() const {
  if (windowState_ != vbNormal) return normal_;
  return Place{Left(), Top(), Width(), Height()};
}

void Form::SetNormalPlace(const Place& place) {
  if (place.width < 0 || place.height < 0) Raise(err::InvalidPropertyValue, Name() + ".NormalPlace");
  placed_ = true;
  if (windowState_ == vbNormal) Move(place.left, place.top, place.width, place.height);
  else normal_ = place;
}

void Form::Resized() {
  ResizeImage();
  if (loaded_) Resize.Raise();
}

void Form::DoLoad() {
  if (loaded_) return;
  if (!initialized_) {
    initialized_ = true;
    Initialize.Raise();
  }
  loaded_ = true;
  Forms::Add(*this);
  try {
    Load.Raise();
  } catch (...) {
    // A form whose Load failed is not left half loaded.
    loaded_ = false;
    Forms::Remove(*this);
    throw;
  }
}

void Load(Form& form) { form.DoLoad(); }

void Form::Centre(const Form* owner) {
  int areaLeft = 0, areaTop = 0, areaW = Screen::Width(), areaH = Screen::Height();
  if (owner) {
    areaLeft = owner->Left();
    areaTop = owner->Top();
    areaW = owner->Width();
    areaH = owner->Height();
  }
  // Whole twips, as the platform centres; the move places nothing of the form's own.
  const bool placed = placed_;
  Move(areaLeft + (areaW - static_cast<int>(Width())) / 2, areaTop + (areaH - static_cast<int>(Height())) / 2);
  placed_ = placed;
}

void Form::Moved() { placed_ = true; }

void Form::Show(int modal, Form* owner) {
  if (modal != vbModeless && modal != vbModal) Raise(err::InvalidProcedureCall, Name() + ".Show");
  if (modal == vbModal && (modal_ || visible_))
    Raise(err::FormAlreadyDisplayed, Name() + ".Show");
  if (modal == vbModeless && Screen::ModalForm() && Screen::ModalForm() != this)
    Raise(err::NonModalWhileModal, Name() + ".Show");
  DoLoad();
  if (!loaded_) Raise(err::ObjectWasUnloaded, Name() + ".Show");  // the Load handler unloaded it
  if (owner == this) owner = nullptr;
  if (owner || modal == vbModal) owner_ = owner;
  const bool firstShow = !shownOnce_;
  if (!visible_) {
    const bool byDefault = startUpPosition_ == vbStartUpWindowsDefault && firstShow && !placed_;
    if (startUpPosition_ == vbStartUpOwner || byDefault)
      Centre(owner_ ? owner_ : Screen::ActiveForm() != this ? Screen::ActiveForm() : nullptr);
    else if (startUpPosition_ == vbStartUpScreen && firstShow)
      Centre(nullptr);
    visible_ = true;
    LiveScreen::Shown(*this);
    shownOnce_ = true;
    if (firstShow) Resize.Raise();
    Invalidate();  // painted on the event loop (Paint without AutoRedraw)
  }
  if (modal == vbModal) {
    modal_ = true;
    Screen::PushModal(*this);
  }
  Activated();
  if (modal == vbModal) RunModal();
}

void Form::Activated() {
  if (!visible_) return;
  Screen::Activate(this);
  if (!FocusedControl()) {
    if (Control* first = NextTabStop()) FocusTo(first, false);
  }
}

void Form::RunModal() {
  // The loop ends when the form is hidden or unloaded, whatever ends it.
  try {
    Driver::RunModal(*this);
  } catch (...) {
    if (modal_) {
      modal_ = false;
      Screen::PopModal(*this);
    }
    throw;
  }
  if (modal_) {
    modal_ = false;
    Screen::PopModal(*this);
  }
}

void Form::Hide() {
  if (!loaded_) DoLoad();  // the platform loads a form to hide it
  if (!visible_) return;
  visible_ = false;
  if (modal_) {
    modal_ = false;
    Screen::PopModal(*this);
  }
  Screen::FormGone(*this);
}

std::vector<Form*> Form::OwnedForms() const {
  std::vector<Form*> owned;
  for (Form* f : Forms::All())
    if (f != this && f->owner_ == this) owned.push_back(f);
  return owned;
}

bool Form::QueryUnloadTree(int unloadMode) {
  if (!loaded_) return true;
  int cancel = 0;
  QueryUnload.Raise(cancel, unloadMode);
  if (cancel != 0) return false;
  for (Form* f : OwnedForms())
    if (!f->QueryUnloadTree(vbFormOwner)) return false;
  return true;
}

bool Form::DoUnload(int unloadMode) {
  // Every form asked first, the form then the forms it owns; a cancel there leaves all
  // of them loaded. Then the owned forms go before the form.
  if (!QueryUnloadTree(unloadMode)) return false;
  return UnloadTree();
}

bool Form::UnloadTree() {
  if (!loaded_) return true;
  for (Form* f : OwnedForms())
    if (!f->UnloadTree()) return false;
  int cancel = 0;
  Unload.Raise(cancel);
  if (cancel != 0) return false;
  if (!loaded_) return true;  // a handler unloaded it already
  visible_ = false;
  loaded_ = false;
  if (modal_) {
    modal_ = false;
    Screen::PopModal(*this);
  }
  Forms::Remove(*this);
  Screen::FormGone(*this);
  // The next load starts as a recreated window does: no focused control, and its
  // first showing raises Resize again.
  focused_ = nullptr;
  focusGiven_ = nullptr;
  shownOnce_ = false;
  return true;
}

bool Unload(Form& form, int unloadMode) { return form.DoUnload(unloadMode); }

Control* Form::ActiveControl() const {
  Control* focused = FocusedControl();
  for (const Control* k = focused ? focused->Container() : nullptr; k; k = k->Container())
    if (k == focusGiven_) return focusGiven_;
  return focused;
}

bool Form::ValidateControls() {
  Control* focused = FocusedControl();
  if (!focused) return true;
  bool cancel = false;
  focused->Validate.Raise(cancel);
  return !cancel;
}

void Form::Draw(const PaintContext& pc) {
  using namespace gfx;
  DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  if (BorderPixels() > 0) {
    dc.FillRect(Rect{0, 0, w, h}, Brush::Solid(vbActiveBorder));
    dc.FrameRect(Rect{0, 0, w, h}, Brush::Solid(vbWindowFrame));
  }
  if (const Rect bar = TitleBar(); !bar.IsEmpty()) {
    const bool active = Screen::ActiveForm() == this;
    dc.FillRect(bar, Brush::Solid(active ? vbActiveTitleBar : vbInactiveTitleBar));
    gfx::Font titleFont = this->Font();
    titleFont.SetBold(true);
    dc.SelectFont(titleFont);
    dc.SetTextColor(active ? vbTitleBarText : vbInactiveCaptionText);
    dc.SetBkMode(TRANSPARENT);
    Rect text{bar.Left + 4, bar.Top, bar.Right - 4, bar.Bottom};
    dc.DrawText(caption_, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  DrawMenuBar(dc);
  DrawImage(pc);
}

}  // namespace qor::forms
