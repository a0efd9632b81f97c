#include "Web/Stavelin/Common/StateLabel.h"

#include <array>
#include <utility>

#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Pen.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"

namespace qor::stavelin {
namespace {

constexpr int kGap = 20;  // twips between the icon and the caption
constexpr std::array<forms::OleColor, 3> kForeDefaults{0, 0, 255};
constexpr std::array<const char*, 3> kCaptionDefaults{"Green Caption", "Yellow Caption", "Red Caption"};
constexpr std::array<const char*, 3> kFreshCaptions{"Good State", "Warning State", "Fail State"};
constexpr forms::OleColor kBackDefault = gfx::vbButtonFace;

std::string Digit(int i) { return std::to_string(i); }

// The state's shape on a 16 x 16 picture; pressed, it sits one pixel lower right in
// a sunken square.
gfx::Picture StateIcon(int state, bool pressed) {
  gfx::Surface surface(16, 16, gfx::TranslateColor(gfx::vbButtonFace));
  gfx::DeviceContext dc(surface);
  const int o = pressed ? 1 : 0;
  if (pressed) {
    dc.SelectPen(gfx::Pen::Solid(gfx::TranslateColor(gfx::vbButtonShadow)));
    dc.MoveTo(0, 15);
    dc.LineTo(0, 0);
    dc.LineTo(15, 0);
    dc.SelectPen(gfx::Pen::Solid(gfx::RGB(255, 255, 255)));
    dc.MoveTo(15, 1);
    dc.LineTo(15, 15);
    dc.LineTo(0, 15);
  }
  switch (state) {
    case 0:
      dc.SelectPen(gfx::Pen::Solid(gfx::RGB(0, 96, 0)));
      dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(0, 176, 0)));
      dc.Ellipse({1 + o, 1 + o, 15 + o, 15 + o});
      // The light from the upper left.
      dc.SelectPen(gfx::Pen::Solid(gfx::RGB(144, 238, 144)));
      dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(144, 238, 144)));
      dc.Ellipse({4 + o, 4 + o, 8 + o, 8 + o});
      break;
    case 1: {
      dc.SelectPen(gfx::Pen::Solid(gfx::RGB(128, 112, 0)));
      dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(255, 220, 0)));
      const gfx::Point points[] = {{7 + o, 1 + o}, {14 + o, 14 + o}, {0 + o, 14 + o}};
      dc.Polygon(points);
      break;
    }
    default:
      dc.SelectPen(gfx::Pen::Solid(gfx::RGB(128, 0, 0)));
      dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(224, 0, 0)));
      dc.Rectangle({2 + o, 2 + o, 14 + o, 14 + o});
      break;
  }
  return gfx::Picture::FromSurface(surface);
}

}  // namespace

StateLabel::StateLabel(forms::Control& container, std::string name)
    : UserControl(container, std::move(name), "StateLabel") {
  for (int i = 0; i < 3; ++i) {
    picMain(i).SetPicture(StateIcon(i, false));
    picDown(i).SetPicture(StateIcon(i, true));
    forms::Label& label = lblMain(i);
    label.SetFont(Ambient().Font);
    label.SetBackColor(kBackDefault);
    label.SetForeColor(i == 2 ? gfx::RGB(255, 0, 0) : 0);
    label.SetCaption(kFreshCaptions[static_cast<size_t>(i)]);
  }
  WireParts();
  ReadProperties.Connect([this](forms::PropertyBag& bag) { UserControl_ReadProperties(bag); });
  WriteProperties.Connect([this](forms::PropertyBag& bag) { UserControl_WriteProperties(bag); });
  Resize.Connect([this] { ShowCurrentState(); });
  ShowCurrentState();
}

void StateLabel::WireParts() {
  // The caption.
  lblMain.Connect(&forms::Label::Click, [this](int) { Click.Raise(); });
  lblMain.Connect(&forms::Label::DblClick, [this](int i) {
    SwapToPressed(i);
    DblClick.Raise();
    dblClicked_ = true;
  });
  lblMain.Connect(&forms::Label::MouseDown, [this](int i, int b, int s, float x, float y) {
    SwapToPressed(i);
    MouseDown.Raise(b, s, x, y);
  });
  lblMain.Connect(&forms::Label::MouseMove, [this](int, int b, int s, float x, float y) { MouseMove.Raise(b, s, x, y); });
  lblMain.Connect(&forms::Label::MouseUp, [this](int i, int b, int s, float x, float y) {
    SwapToUp(i);
    MouseUp.Raise(b, s, x, y);
    if (dblClicked_) Click.Raise();
    dblClicked_ = false;
  });
  // The up image.
  // The release of a press on the icon has raised Click already; the toolkit's click
  // of that same press (it reaches the hidden icon, which had the mouse) is not a second.
  picMain.Connect(&forms::Image::Click, [this](int) {
    if (std::exchange(clickedOnRelease_, false)) return;
    Click.Raise();
  });
  picMain.Connect(&forms::Image::DblClick, [this](int i) {
    SwapToPressed(i);
    dblClicked_ = true;
  });
  picMain.Connect(&forms::Image::MouseDown, [this](int i, int b, int s, float x, float y) {
    SwapToPressed(i);
    MouseDown.Raise(b, s, x, y);
  });
  picMain.Connect(&forms::Image::MouseMove, [this](int, int b, int s, float x, float y) { MouseMove.Raise(b, s, x, y); });
  picMain.Connect(&forms::Image::MouseUp, [this](int i, int b, int s, float x, float y) {
    SwapToUp(i);
    MouseUp.Raise(b, s, x, y);
    if (!dblClicked_) {
      clickedOnRelease_ = true;
      Click.Raise();
    }
    dblClicked_ = false;
  });
  // The pressed image.
  picDown.Connect(&forms::Image::Click, [this](int) { Click.Raise(); });
  picDown.Connect(&forms::Image::MouseUp, [this](int i, int b, int s, float x, float y) {
    SwapToUp(i);
    MouseUp.Raise(b, s, x, y);
    if (dblClicked_) Click.Raise();
    dblClicked_ = false;
  });
  // The control's own area and keys.
  UserControl::MouseDown.Connect([this](int b, int s, float x, float y) { MouseDown.Raise(b, s, x, y); });
  UserControl::MouseMove.Connect([this](int b, int s, float x, float y) { MouseMove.Raise(b, s, x, y); });
  UserControl::MouseUp.Connect([this](int b, int s, float x, float y) { MouseUp.Raise(b, s, x, y); });
  UserControl::KeyDown.Connect([this](int& k, int s) { KeyDown.Raise(k, s); });
  UserControl::KeyPress.Connect([this](int& k) { KeyPress.Raise(k); });
  UserControl::KeyUp.Connect([this](int& k, int s) { KeyUp.Raise(k, s); });
}

void StateLabel::SetCurrentState(int32_t state) {
  currentState_ = state;
  ShowCurrentState();
}

void StateLabel::SetBackColor(int i, forms::OleColor color) {
  lblMain(i).SetBackColor(color);
  PropertyChanged("BackColor" + Digit(i));
  ShowCurrentState();
}

void StateLabel::SetForeColor(int i, forms::OleColor color) {
  lblMain(i).SetForeColor(color);
  PropertyChanged("ForeColor" + Digit(i));
}

void StateLabel::SetEnabled(bool on) {
  UserControl::SetEnabled(on);
  PropertyChanged("Enabled");
}

void StateLabel::SetFont(int i, const gfx::Font& font) {
  lblMain(i).SetFont(font);
  PropertyChanged("Font" + Digit(i));
}

void StateLabel::SetBackStyle(int16_t style) {
  backStyle_ = style;
  PropertyChanged("BackStyle");
  Invalidate();
}

void StateLabel::SetBorderStyle(int16_t style) {
  PictureBox::SetBorderStyle(style);
  PropertyChanged("BorderStyle");
}

void StateLabel::SetCaption(int i, const std::string& caption) {
  forms::Label& label = lblMain(i);
  label.SetCaption(caption);
  label.SetToolTipText(caption);
  PropertyChanged("Caption" + Digit(i));
}

void StateLabel::ShowCurrentState() {
  const int s = currentState_;
  // Each step on its own: a state outside 0..2 or a control too narrow for its caption
  // skips the step and goes on.
  TryStep([&] { picMain(s).Move(0, 0); });
  TryStep([&] { picDown(s).Move(0, 0); });
  TryStep([&] {
    const double left = picMain(s).Width() + kGap;
    lblMain(s).Move(left, 0, UserControl::Width() - left, UserControl::Height());
  });
  for (int i = 0; i < 3; ++i) {
    if (i == s) {
      TryStep([&] { picMain(i).SetVisible(true); });
      TryStep([&] { lblMain(i).SetVisible(true); });
      TryStep([&] { UserControl::SetBackColor(lblMain(i).BackColor()); });
    } else {
      TryStep([&] { picMain(i).SetVisible(false); });
      TryStep([&] { lblMain(i).SetVisible(false); });
    }
    TryStep([&] { picDown(i).SetVisible(false); });
  }
}

void StateLabel::SwapToPressed(int i) {
  picMain(i).SetVisible(false);
  picDown(i).SetVisible(true);
}

void StateLabel::SwapToUp(int i) {
  picDown(i).SetVisible(false);
  picMain(i).SetVisible(true);
}

void StateLabel::UserControl_ReadProperties(forms::PropertyBag& bag) {
  for (int i = 0; i < 3; ++i) {
    const size_t k = static_cast<size_t>(i);
    const std::string d = Digit(i);
    SetBackColor(i, static_cast<forms::OleColor>(CLng(bag.ReadProperty("BackColor" + d, Variant(int32_t(kBackDefault))))));
    SetForeColor(i, static_cast<forms::OleColor>(CLng(bag.ReadProperty("ForeColor" + d, Variant(int32_t(kForeDefaults[k]))))));
    SetCaption(i, CStr(bag.ReadProperty("Caption" + d, Variant(kCaptionDefaults[k]))));
    SetFont(i, bag.ReadFont("Font" + d, Ambient().Font));
  }
  SetEnabled(CBool(bag.ReadProperty("Enabled", Variant(true))));
  SetBackStyle(CInt(bag.ReadProperty("BackStyle", Variant(int16_t(1)))));
  SetBorderStyle(CInt(bag.ReadProperty("BorderStyle", Variant(int16_t(0)))));
}

void StateLabel::UserControl_WriteProperties(forms::PropertyBag& bag) {
  for (int i = 0; i < 3; ++i) {
    const size_t k = static_cast<size_t>(i);
    const std::string d = Digit(i);
    bag.WriteProperty("BackColor" + d, Variant(int32_t(BackColor(i))), Variant(int32_t(kBackDefault)));
    bag.WriteProperty("ForeColor" + d, Variant(int32_t(ForeColor(i))), Variant(int32_t(kForeDefaults[k])));
    bag.WriteFont("Font" + d, Font(i), Ambient().Font);
    bag.WriteProperty("Caption" + d, Variant(Caption(i)), Variant(kCaptionDefaults[k]));
  }
  bag.WriteProperty("Enabled", Variant(Enabled()), Variant(true));
  bag.WriteProperty("BackStyle", Variant(backStyle_), Variant(int16_t(1)));
  bag.WriteProperty("BorderStyle", Variant(BorderStyle()), Variant(int16_t(0)));
}

}  // namespace qor::stavelin
