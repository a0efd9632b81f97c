/*
 * Asks for one profile name on a form that lives only as long as the static GetNewProfile call.
 * That call sets the captions and the starting name, shows the form modally and reads the text box
 * once Show returns. OK and Cancel both unload the form, but its unload handler turns this into a
 * hide until the tag reads "Unload", so the typed text is still there to read. mOK carries the
 * outcome from the click to the caller.
 */
#include "Web/Pellory/Scorecard/frmNewProfile.h"

#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/DialogLayout.h"
#include "Web/Pellory/Model/Globals.h"

namespace qor::pellory {

frmNewProfile::frmNewProfile() : Form("frmNewProfile", "frmNewProfile") {
  using L = kit::DialogLayout;
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  lblIntro.SetWordWrap(true);
  txtName.SetTabIndex(0);
  cmdOK.SetTabIndex(1);
  cmdCancel.SetTabIndex(2);
  // Selects the whole text on focus, so typing replaces a starting name.
  txtName.GotFocus.Connect([this] {
    txtName.SetSelStart(0);
    txtName.SetSelLength(static_cast<int>(txtName.Text().size()));
  });
  Timer1.SetInterval(200);
  Timer1.Tick.Connect([this] { cmdOK.SetEnabled(!txtName.Text().empty()); });
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] {
    mOK = false;
    forms::Unload(*this);
  });
  // Closing only hides the form; GetNewProfile unloads it for good (tag "Unload").
  Unload.Connect([this](int& cancel) {
    if (mContainer) mContainer->SetEnabled(true);
    if (Tag() == "Unload") return;
    cancel = 1;
    Hide();
  });
  L::PlacePx(lblIntro, 12, 12, 296, 30);
  L::PlacePx(txtName, 12, 46, 296, 21);
  L::PlacePx(cmdOK, 152, 80, 75, 23);
  L::PlacePx(cmdCancel, 233, 80, 75, 23);
  L::SetClientSizePx(*this, 320, 115);
}

std::string frmNewProfile::Phrase(const std::string& code) const {
  return translator_ ? translator_->Translate(code, "") : code;
}

void frmNewProfile::cmdOK_Click() {
  const std::string text = txtName.Text();
  // The timer enables OK for text of spaces alone, so the trimmed text is tested here; a refusal
  // leaves mOK false and the form open.
  if (Trim(text).empty() || !CheckRestricted(text)) {
    forms::MsgBox(Phrase("EnterValidProfile"), forms::vbOKOnly, Caption());
    return;
  }
  mOK = true;
  forms::Unload(*this);
}

bool frmNewProfile::GetNewProfile(std::string& Name, const QorTranslator* Translator, const std::string& CaptionKey,
                                  const std::string& IntroKey, forms::Form* OwnerForm, forms::Control* Container) {
  frmNewProfile form;
  form.translator_ = Translator;
  form.SetCaption(form.Phrase(CaptionKey));
  form.lblIntro.SetCaption(form.Phrase(IntroKey));
  form.cmdOK.SetCaption(form.Phrase("OK"));
  form.cmdCancel.SetCaption(form.Phrase("Cancel"));
  form.txtName.SetText(Name);
  form.cmdOK.SetEnabled(!Name.empty());
  form.Timer1.SetEnabled(true);
  forms::Form* owner = OwnerForm;
  // Container counts only without an OwnerForm; otherwise mContainer stays null and nothing is
  // disabled or enabled again.
  if (!OwnerForm) {
    form.mContainer = Container;
    if (Container) {
      Container->SetEnabled(false);
      owner = Container->Parent();
    }
  }
  form.Show(forms::vbModal, owner);
  form.Timer1.SetEnabled(false);
  const std::string name = Trim(form.txtName.Text());
  if (form.mOK && !name.empty()) Name = name;
  // The tag has to be set before this unload, or the handler would cancel it and merely hide the
  // form again.
  form.SetTag("Unload");
  if (form.Loaded()) forms::Unload(form);
  if (form.mContainer) form.mContainer->SetEnabled(true);
  return form.mOK;
}

}  // namespace qor::pellory
