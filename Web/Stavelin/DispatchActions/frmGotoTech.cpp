#include "Web/Stavelin/DispatchActions/frmGotoTech.h"

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"

namespace qor::stavelin {

frmGotoTech::frmGotoTech() : forms::Form("frmGotoTech", "frmGotoTech") {
  SetShowInTaskbar(false);
  SetBorderStyle(forms::vbFixedDialog);
  Move(0, 0, 4800, 2100);
  lblTitle.Move(180, 150, 4300, 300);
  cmbTechs.Move(180, 480, 4300, 315);
  cmbTechs.SetSorted(true);
  cmdOK.Move(1500, 1080, 1400, 400);
  cmdCancel.Move(3080, 1080, 1400, 400);
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] { cmdCancel_Click(); });
}

std::string frmGotoTech::P(const std::string& key, const std::string& text) const {
  return translator_ ? translator_->Phrase(key, text) : text;
}

std::string frmGotoTech::GotoTech(std::shared_ptr<FSRList>& Techs, std::shared_ptr<kit::Translate>& Translator) {
  translator_ = Translator;
  if (!Techs || Techs->Count() == 0) {
    forms::MsgBox(P("frmGotoTech-NoTechMsgBox", "No Techs in List"),
                  forms::vbExclamation + forms::vbOKOnly + forms::vbSystemModal,
                  P("frmGotoTech-NoTechMsgBoxTitle", "No Techs"));
    return {};
  }
  SetCaptions();
  FillTechList(*Techs);
  ok_ = false;
  Show(forms::vbModal, owner_ ? owner_->Parent() : nullptr);
  if (!ok_) return {};
  return chosen_.substr(0, chosen_.find(' '));
}

void frmGotoTech::SetCaptions() {
  const kit::DialogCaptions x(translator_);
  x.Caption(*this, "frmGotoTech-Caption", "Go To Tech");
  x.Caption(lblTitle, "frmGotoTech-lblTitle", "Enter Tech to Select:");
  x.Caption(cmdOK, "frmGotoTech-cmdOK", "Go To");
  x.Caption(cmdCancel, "Cancel", "Cancel");
}

void frmGotoTech::FillTechList(FSRList& Techs) {
  cmbTechs.Clear();
  for (const auto& tech : Techs)
    cmbTechs.AddItem(tech->LoginID() + " (" + tech->FirstName() + " " + tech->LastName() + ")");
  search_.SetClient(&cmbTechs);
  cmbTechs.SetListIndex(0);
}

void frmGotoTech::cmdOK_Click() {
  chosen_ = cmbTechs.Text();
  if (Trim(chosen_).empty()) {
    forms::MsgBox(P("frmGotoTech-SelectTech", "Please select Technician"), forms::vbOKOnly + forms::vbSystemModal);
    ok_ = false;
    return;
  }
  ok_ = true;
  forms::Unload(*this);
}

void frmGotoTech::cmdCancel_Click() {
  ok_ = false;
  forms::Unload(*this);
}

}  // namespace qor::stavelin
