#include "Web/Stavelin/Common/frmError.h"

#include <string>

#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Pen.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Common/Translate.h"

namespace qor::stavelin {
namespace {

// The fixed texts: phrase key and English text (also the design-time text), in the
// order they are set.
struct FixedText {
  const char* key;
  const char* text;
};
constexpr FixedText kCaption{"frmError-Caption", "An Error Has Occurred"};
constexpr FixedText kLabel1{"fraError-Label1", "Fenmark has experienced the following problem:"};
constexpr FixedText kLabel2{"fraError-Label2", "Error:"};
constexpr FixedText kLabel3{"fraError-Label3", "Description:"};
constexpr FixedText kLabel4{"fraError-Label4", "Function:"};
constexpr FixedText kLabel5{"fraError-Label5",
                            "If you continue to experience problems with Fenmark, please reload the application.  "
                            "If problems persist, contact your system administrator."};
constexpr FixedText kCmdCont{"fraError-cmdCont", "Continue"};

int Px(int pixels) { return pixels * 15; }

// The dialog's picture: a red disc with a white cross, 32 x 32 pixels.
gfx::Picture ErrorIcon() {
  gfx::Surface surface(32, 32, gfx::TranslateColor(gfx::vbButtonFace));
  gfx::DeviceContext dc(surface);
  dc.SelectPen(gfx::Pen::Solid(gfx::RGB(160, 0, 0)));
  dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(220, 0, 0)));
  dc.Ellipse({1, 1, 31, 31});
  dc.SelectPen(gfx::Pen::Solid(gfx::RGB(255, 255, 255), 3));
  dc.MoveTo(10, 10);
  dc.LineTo(22, 22);
  dc.MoveTo(22, 10);
  dc.LineTo(10, 22);
  return gfx::Picture::FromSurface(surface);
}

std::weak_ptr<frmError>& SharedSlot() {
  thread_local std::weak_ptr<frmError> slot;
  return slot;
}

// The shared dialog, kept from its creation until ShowError finds it closed.
std::shared_ptr<frmError>& SharedHold() {
  thread_local std::shared_ptr<frmError> hold;
  return hold;
}

}  // namespace

frmError::frmError() : Form("frmError", "frmError") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetStartUpPosition(forms::vbStartUpOwner);
  SetCaption(kCaption.text);
  const gfx::Font plain("MS Sans Serif", 8.25);
  const gfx::Font bold("MS Sans Serif", 8.25, true);
  for (forms::Label* label : {&lblErrLoc, &Label4, &lblErrNum, &Label3, &Label2}) label->SetFont(plain);
  Label1.SetFont(bold);
  Label5.SetFont(bold);
  Label1.SetCaption(kLabel1.text);
  Label2.SetCaption(kLabel2.text);
  Label3.SetCaption(kLabel3.text);
  Label4.SetCaption(kLabel4.text);
  Label5.SetCaption(kLabel5.text);
  Label5.SetWordWrap(true);
  cmdCont.SetCaption(kCmdCont.text);
  Frame1.SetCaption("");
  cmdCont.SetDefault(true);
  cmdCont.SetCancel(true);
  lblErrStr.SetMultiLine(true);
  lblErrStr.SetLocked(true);
  lblErrStr.SetScrollBars(2);  // vertical
  Image1.SetPicture(ErrorIcon());
  cmdCont.Click.Connect([this] { cmdCont_Click(); });
  Layout();
}

frmError::~frmError() = default;

std::shared_ptr<frmError> frmError::Shared() {
  std::shared_ptr<frmError> shared = SharedSlot().lock();
  if (shared && shared->Visible()) return std::make_shared<frmError>();
  if (!shared) {
    shared = std::make_shared<frmError>();
    SharedSlot() = shared;
    SharedHold() = shared;
  }
  return shared;
}

void frmError::ShowError(int32_t ErrorNumber, const std::string& ErrorText, const std::string& Location,
                         const std::shared_ptr<Translate>& Translator, forms::Control* Owner) {
  if (Translator) {
    const Translate& t = *Translator;
    TryStep([&] { SetCaption(t.Phrase(kCaption.key, kCaption.text)); });
    TryStep([&] { Label1.SetCaption(t.Phrase(kLabel1.key, kLabel1.text)); });
    TryStep([&] { Label2.SetCaption(t.Phrase(kLabel2.key, kLabel2.text)); });
    TryStep([&] { Label3.SetCaption(t.Phrase(kLabel3.key, kLabel3.text)); });
    TryStep([&] { Label4.SetCaption(t.Phrase(kLabel4.key, kLabel4.text)); });
    TryStep([&] { Label5.SetCaption(t.Phrase(kLabel5.key, kLabel5.text)); });
    TryStep([&] { cmdCont.SetCaption(t.Phrase(kCmdCont.key, kCmdCont.text)); });
  }
  TryStep([&] { lblErrNum.SetCaption(std::to_string(ErrorNumber)); });
  TryStep([&] { lblErrStr.SetText(ErrorText); });
  TryStep([&] { lblErrLoc.SetCaption(Location); });
  TryStep([&] { Show(forms::vbModal, Owner ? Owner->Parent() : nullptr); });
  // Closed (by Continue, or hidden some other way): the dialog is discarded, so the next
  // report makes a fresh one with its own texts.
  if (Visible()) return;
  if (Loaded()) TryStep([&] { forms::Unload(*this); });
  if (SharedHold().get() == this) SharedHold().reset();
}

void frmError::cmdCont_Click() {
  forms::Unload(*this);
}

void frmError::Layout() {
  Image1.Move(Px(12), Px(12), Px(32), Px(32));
  Label1.Move(Px(56), Px(20), Px(352), Px(16));
  Frame1.Move(Px(12), Px(52), Px(396), Px(132));
  Label2.Move(Px(10), Px(20), Px(76), Px(14));
  lblErrNum.Move(Px(90), Px(20), Px(294), Px(14));
  Label3.Move(Px(10), Px(42), Px(76), Px(14));
  lblErrStr.Move(Px(90), Px(40), Px(294), Px(56));
  Label4.Move(Px(10), Px(106), Px(76), Px(14));
  lblErrLoc.Move(Px(90), Px(106), Px(294), Px(14));
  Label5.Move(Px(12), Px(192), Px(396), Px(28));
  cmdCont.Move(Px(172), Px(228), Px(75), Px(23));
  SetClientSize(Px(420), Px(263));
}

}  // namespace qor::stavelin
