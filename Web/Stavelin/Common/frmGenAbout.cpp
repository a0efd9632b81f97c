#include "Web/Stavelin/Common/frmGenAbout.h"

#include <algorithm>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Font.h"
#include "Platform/Gfx/Surface.h"
#include "Web/Stavelin/Common/Translate.h"

namespace qor::stavelin {
namespace {

// The product's name as a picture: the name in dark blue bold italic on the face.
gfx::Picture NameImage() {
  gfx::Surface surface(120, 28, gfx::TranslateColor(gfx::vbButtonFace));
  gfx::DeviceContext dc(surface);
  const gfx::Font font("Arial", 16, true, true);
  dc.SelectFont(font);
  dc.SetBkMode(gfx::TRANSPARENT);
  dc.SetTextColor(gfx::RGB(0, 0, 128));
  dc.TextOut(2, 1, "Stavelin");
  return gfx::Picture::FromSurface(surface);
}

}  // namespace

frmGenAbout::frmGenAbout() : Form("frmGenAbout", "frmGenAbout") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetStartUpPosition(forms::vbStartUpOwner);
  SetCaption("About Stavelin");
  const gfx::Font plain("MS Sans Serif", 8.25);
  for (forms::Label* label : {&lblVersion, &lblVerText, &lblCopyright, &lblComments}) label->SetFont(plain);
  lblCopyright.SetAutoSize(true);
  lblComments.SetAutoSize(true);
  // The version texts stand in a column as wide as the OK button under them.
  lblVerText.Move(0, 0, 1215, 195);
  lblVersion.Move(0, 0, 1215, 195);
  lblDescription.SetFont(gfx::Font("Times New Roman", 12, false));
  lblTitle.SetFont(gfx::Font("Arial", 18, true));
  lblTitle.SetAutoSize(true);
  lblDescription.SetAutoSize(true);
  // The comments and the copyright keep the width they are given and grow downwards.
  lblComments.SetWordWrap(true);
  lblCopyright.SetWordWrap(true);
  lblVersion.SetCaption("X.X.X");
  lblVerText.SetCaption("Version");
  lblCopyright.SetCaption("Copyright Notice");
  lblTitle.SetCaption("Title");
  // One etched line: a shadow line with a highlight line under it.
  Line1(0).SetBorderColor(gfx::vbButtonShadow);
  Line1(1).SetBorderColor(gfx::vb3DHighlight);
  imgName.SetPicture(NameImage());
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdOK.SetCancel(true);
  cmdOK.Move(0, 0, 1215, 345);
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
}

void frmGenAbout::SetParent(forms::Control& Owner, std::function<void(bool)> DoEnable) {
  owner_ = &Owner;
  doEnable_ = std::move(DoEnable);
}

void frmGenAbout::ShowAbout(const std::string& Title, const std::string& Description, const std::string& Comments,
                            const std::string& Copyright, const std::string& Version, const gfx::Picture& Logo,
                            const gfx::Picture& Icon, std::shared_ptr<Translate>& Translator) {
  if (!Translator) Translator = std::make_shared<Translate>();
  lblVersion.SetCaption(Version);
  lblCopyright.SetCaption(Copyright);
  lblComments.SetCaption(Comments);
  if (!Icon.IsEmpty()) SetIcon(Icon);
  lblTitle.SetCaption(Title);
  lblDescription.SetCaption(Description);
  imgLogo.SetPicture(Logo);
  SetCaption(Translator->Phrase("SV-Ctl-tbMain20", "About Stavelin"));
  lblVerText.SetCaption(Translator->Phrase("Version", "Version"));
  Layout();
  EnableOwner(false);
  forms::Form* ownerForm = owner_ ? (owner_->Parent() ? owner_->Parent() : dynamic_cast<forms::Form*>(owner_)) : nullptr;
  try {
    Show(forms::vbModal, ownerForm);
  } catch (...) {
    EnableOwner(true);
    throw;
  }
  EnableOwner(true);
}

void frmGenAbout::cmdOK_Click() { forms::Unload(*this); }

void frmGenAbout::EnableOwner(bool on) {
  if (doEnable_) {
    doEnable_(on);
  } else if (owner_) {
    owner_->SetEnabled(on);
  }
}

void frmGenAbout::Layout() {
  const double borderW = Width() - ScaleWidth();
  const double contentW =
      std::max(lblTitle.Width() + imgLogo.Width(), imgName.Width() + cmdOK.Width() + 100);
  SetWidth(contentW + borderW + 100);

  imgLogo.Move(50, 50);
  lblTitle.Move(Width() - lblTitle.Width(), 0);
  lblDescription.Move(lblTitle.Left(), lblTitle.Top() + lblTitle.Height());
  if (lblDescription.Caption().empty()) lblDescription.SetHeight(0);

  const double textTop = std::max(imgLogo.Height(), lblTitle.Height() + lblDescription.Height());
  // A word-wrapped label fits its height to its text when told again after a new width.
  lblComments.Move(0, textTop, Width());
  lblComments.SetAutoSize(true);
  lblCopyright.Move(0, lblComments.Top() + lblComments.Height(), lblComments.Width());
  lblCopyright.SetAutoSize(true);

  const double lineY = lblCopyright.Top() + lblCopyright.Height() + 20;
  for (int i = 0; i < 2; ++i) {
    forms::Line& line = Line1(i);
    line.SetX1(50);
    line.SetX2(static_cast<int>(lblCopyright.Width()));
    line.SetY1(static_cast<int>(lineY) + i * 15);
    line.SetY2(static_cast<int>(lineY) + i * 15);
  }

  imgName.Move(50, lineY + 60);
  lblVerText.Move(lblCopyright.Width() - 100 - lblVerText.Width(), imgName.Top());
  lblVersion.Move(lblVerText.Left(), lblVerText.Top() + lblVerText.Height() + 60);
  cmdOK.Move(lblVerText.Left(), lblVersion.Top() + lblVersion.Height() + 60);

  const double borderH = Height() - ScaleHeight();
  const double bottom = std::max(imgName.Top() + imgName.Height(), cmdOK.Top() + cmdOK.Height());
  SetHeight(bottom + borderH + 100 + 60);
  SetWidth(lblComments.Width() + borderW + 100);
}

}  // namespace qor::stavelin
